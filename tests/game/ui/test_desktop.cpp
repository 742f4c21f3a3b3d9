// The desktop layer over the authored scenes: Escape / B on each panel, the string table over the
// content, the settings screen (volumes, language, rebinding that lasts to the next start).
#include <filesystem>
#include <fstream>
#include <cctype>
#include <regex>

#include <gtest/gtest.h>

#include "../menu/MenuScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Strings.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/SettingsScreen.h"
#include "engine/settings/UserSettings.h"
#include "engine/ui/Navigator.h"
#include "kit/TextFit.h"
#include "game/arena/AnimCtrl.h"
#include "game/core/AudioManager.h"
#include "game/ui/ManueMainPane.h"
#include "game/freemode/heroes/FreeCamera.h"

namespace fs = std::filesystem;
using eng::ui::Navigator;

namespace {
// The arena with its input map, the roll owned, its first level started by Return.
void StartArena(eng::test::TestWorld& t) {
    // The first flag False means the roll is owned, and the 0 after the underscore means no level
    // is won yet. Both must be stored before the scene loads.
    t.prefs().SetString("archiveFight", "False-True-True_0");
    // The menu scene is in the list because the game-over panel's home button leads there from the
    // arena.
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t.Load("FightingScence_9.14");
    eng::input::InputSystem::Of(t.world());
    // The scene gets two frames to start before Return is pressed, and two more for the level to
    // begin.
    t.Frames(2);
    t.Press("return");
    t.Frames(2);
}

std::string BackName(eng::World& w) {
    // With no back button the result is "-", so a comparison fails with a readable text instead of
    // reading through a null pointer.
    auto* b = Navigator::Of(w).BackButton();
    return b ? b->gameObject()->path() : "-";
}
} // namespace

TEST(PanelBack, EachMenuPanelGoesBackByItsCloseOrBackButton) {
    menu_test::MenuScene m;
    eng::input::InputSystem::Of(m.t.world());
    struct Case {
        const char* panel;
        const char* back;
        int frames; // until its back button shows (the gift panels hold theirs back a while)
    } cases[] = {{"SignInPanel", "/MenuCanvas/SignInPanel/CloseBtn", 1},
                 {"ActivePanel", "/MenuCanvas/ActivePanel/CloseBtn", 1},
                 {"GiftPanel", "/MenuCanvas/GiftPanel/CloseBtn", 30 * 4},
                 {"GiftPanelGame", "/MenuCanvas/GiftPanelGame/CloseBtn", 30 * 4},
                 {"ChoseRolePanel", "/MenuCanvas/ChoseRolePanel/BackBtn", 1},
                 {"ChoseLevelPanel", "/MenuCanvas/ChoseLevelPanel/BackBtn", 1}};
    auto* canvas = m.t->Find("MenuCanvas");
    // The panels share one canvas, so all six are switched off before the next one opens; a panel
    // left open could supply the back button in its place.
    auto hideAll = [&] {
        // The lookup goes through the canvas's transform because that also finds children that are
        // switched off.
        for (auto& c : cases) canvas->transform().Find(c.panel)->gameObject()->SetActive(false);
    };
    for (auto& c : cases) {
        hideAll();
        auto* panel = canvas->transform().Find(c.panel)->gameObject();
        panel->SetActive(true);
        m.t.Frames(c.frames);
        EXPECT_EQ(BackName(m.t.world()), c.back) << c.panel;
        // The wrap in std::string makes this compare the characters; two const char pointers would
        // be compared by address.
        if (std::string(c.panel) != "ChoseLevelPanel") { // its back button waits for its map to settle
            m.t.Press("escape");
            m.t.Frames(15); // panels that close by a timed switch
            EXPECT_FALSE(panel->activeSelf()) << c.panel << " closes by Escape";
        }
    }
    hideAll();
    m.t.Frames(1);
    EXPECT_EQ(BackName(m.t.world()), "-") << "the main menu has no back: Escape does not quit";
    // The key is pressed as well as the missing button checked, since Escape could ask to quit
    // without going through the navigator.
    m.t.Press("escape");
    EXPECT_FALSE(m.t->quitRequested());
}

TEST(PanelBack, TheArenaPausePanelsGoBackAndEscapeClosesTheSettingsAgain) {
    eng::test::TestWorld t;
    StartArena(t);
    // Taken from the canvas's transform, as the settings panel is still switched off at this
    // point.
    auto* set = t->Find("Maincanvas")->transform().Find("SetPanel")->gameObject();
    t.Press("escape"); // the settings (pause)
    t.Frames(20);
    ASSERT_TRUE(set->activeSelf());
    EXPECT_EQ(BackName(t.world()), "/Maincanvas/SetPanel/CloseBtn");
    t.Press("escape"); // and Escape again closes them
    t.Frames(2);
    EXPECT_FALSE(set->activeSelf());
    // Closing has to lift the pause too: a panel that went away with another time scale would
    // leave the fight at the wrong speed.
    EXPECT_EQ(t->time().timeScale, 1);
    // The game-over panel goes home.
    auto* over = t->Find("Maincanvas")->transform().Find("GameOverPanel")->gameObject();
    over->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(BackName(t.world()), "/Maincanvas/GameOverPanel/HomeBTn");
    // Escape was used above, the pad's B here: both must reach the button the navigator names.
    t.Press("pad_b");
    t.Frames(3);
    EXPECT_EQ(t->activeScene().name, "ManueScence");
}

TEST(StringTable, EveryTextTheContentShowsHasBothLanguages) {
    // Texts of the scenes and templates, hero names and mission lines of the configuration asset.
    std::regex cjk("[\\xE3-\\xE9][\\x80-\\xBF][\\x80-\\xBF]|\\xEF\\xBC[\\x80-\\xBF]");
    std::vector<std::string> missing;
    int checked = 0;
    // A std::function and not auto, because the lambda calls itself by name and has to be captured
    // by reference.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object()) {
            // Configuration objects may use "type" for something other than a string, so the kind
            // is checked before get, which would throw.
            std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
            auto consider = [&](const nlohmann::json& v) {
                // Empty and non-string values leave before the count, so checked holds just the
                // texts that were really compared.
                if (!v.is_string() || v.get<std::string>().empty()) return;
                ++checked;
                for (auto& lang : eng::Strings::Languages()) {
                    const std::string& s = v.get_ref<const std::string&>();
                    // The text itself tells which language it was written in: one with a Chinese
                    // character needs an entry for en, as "开始游戏" does, and one without needs an
                    // entry for zh, as "Close" does.
                    bool authoredIn = lang == "zh" ? std::regex_search(s, cjk) : !std::regex_search(s, cjk);
                    if (!authoredIn && !eng::Strings::Has(s, lang)) missing.push_back(file + ": \"" + s + "\" in " + lang);
                }
            };
            if ((type == "eng.ui.Text" || type == "Text") && j.contains("fields") && j["fields"].contains("text"))
                consider(j["fields"]["text"]);
            if (j.contains("messionInfo")) consider(j["messionInfo"]);
            // A hero entry is recognised by three keys together; "name" alone would also pick up
            // scene objects and other things whose names are not shown.
            if (j.contains("name") && j.contains("isLock") && j.contains("coinPay")) consider(j["name"]);
            // The walk goes on below an object that matched, since texts can be nested inside one
            // another's objects.
            for (auto& [k, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (auto& v : j) walk(v, file);
        }
    };
    for (auto& e : fs::recursive_directory_iterator(HEROCITY_CONTENT_DIR)) {
        // The strings folder holds the table being checked against, not content, so it is left
        // out.
        if (e.path().extension() != ".json" || e.path().parent_path().filename() == "strings") continue;
        std::ifstream in(e.path());
        walk(nlohmann::json::parse(in), e.path().lexically_relative(HEROCITY_CONTENT_DIR).string());
    }
    // Without this floor a wrong content folder or a changed file layout would find no texts and
    // the test would pass.
    EXPECT_GT(checked, 100);
    // The gaps are gathered and reported one by one, so a single run lists them all.
    for (auto& m : missing) ADD_FAILURE() << m;
}

TEST(StringTable, TextsAreShownInTheChosenLanguageAndKeepTheirAuthoredForm) {
    struct Case {
        const char* authored;
        const char* en;
        const char* zh;
    } cases[] = {{"开始游戏", "Start game", "开始游戏"},
                 {"<Size=72>英雄城</Size>\n超级英雄大战", "<Size=72>Hero City</Size>\nSuper Hero Battle", nullptr},
                 {"前往港口仓库\n潜入军事基地\n", "Go to the harbour warehouse\nSneak into the military base\n", nullptr},
                 {"点击次数：12", "Clicks: 12", nullptr},
                 {"主页\n1000", "Home\n1000", nullptr}, // a line of only a number keeps the others translated
                 {"Close\n3\n", "Close\n3\n", "关闭\n3\n"},
                 {"Finish\n前往港口仓库\n", "Finish\nGo to the harbour warehouse\n", nullptr}, // an English line stands
                 {"Close", "Close", "关闭"},
                 {"+100", "+100", "+100"},
                 {"Level 3", "Level 3", "关卡 3"},
                 {"Bomb 1:05", "Bomb 1:05", "炸弹 1:05"}, // the bomb's countdown
                 {"没有这句", "没有这句", "没有这句"}};
    for (auto& c : cases) {
        EXPECT_EQ(eng::Strings::Tr(c.authored, "en"), c.en) << c.authored;
        EXPECT_EQ(eng::Strings::Tr(c.authored, "zh"), c.zh ? c.zh : c.authored) << c.authored;
    }
    for (auto [locale, lang] : {std::pair{"zh_CN.UTF-8", "zh"}, {"en_GB.UTF-8", "en"}, {"C", "en"}}) {
        ::setenv("LC_ALL", locale, 1);
        EXPECT_EQ(eng::Strings::LocaleLanguage(), lang) << locale;
    }
    ::unsetenv("LC_ALL");
}

namespace {
// The menu with the settings screen open, its config folder of its own.
struct SettingsRun {
    std::string config = (fs::temp_directory_path() / ("hc_settings_" + std::to_string(::getpid()))).string();
    SettingsRun() {
        fs::remove_all(config);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    ~SettingsRun() {
        eng::Strings::SetLanguage("zh");
        eng::audio::AudioSystem::SetVolumes(1, 1);
        eng::SetShadowQuality(eng::UserSettings{}.shadows);
        fs::remove_all(config);
    }
};
eng::GameObject* Part(eng::World& w, const std::string& path) {
    return eng::Replay::ResolveTarget(w, "/SettingsScreen/Panel/" + path);
}
// The menu's settings button pressed, past the panels that open over the menu.
eng::World& OpenSettings(menu_test::MenuScene& m) {
    eng::input::InputSystem::Of(m.t.world());
    m.t.Frames(2);
    m.closeOpeningPanels();
    m.click(m.panel<ManueMainPane>()->settingsBtn);
    return m.t.world();
}
} // namespace

TEST(SettingsScreen, VolumesLanguageAndARebindThatLastsToTheNextStart) {
    SettingsRun run;
    {
        menu_test::MenuScene m;
        eng::input::InputSystem::Of(m.t.world());
        auto& w = m.t.world();
        m.t.Frames(2);
        auto* main = m.panel<ManueMainPane>();
        ASSERT_TRUE(main->settingsBtn.alive());
        m.closeOpeningPanels();
        m.click(main->settingsBtn);
        auto& screen = eng::ui::SettingsScreen::Of(w);
        ASSERT_TRUE(screen.shown());
        EXPECT_EQ(eng::ui::UiSystem::Of(w).modal(), screen.root());

        // Music down a step: the playing menu music's mixer volume follows.
        auto* bg = AudioManager::Instance()->bgAduio.get();
        ASSERT_TRUE(bg);
        auto& mixer = eng::audio::AudioSystem::Of(w);
        int before = mixer.MixerVolume(*bg);
        m.click(Part(w, "General/Music/Minus"));
        m.click(Part(w, "General/Music/Minus"));
        EXPECT_NEAR(eng::audio::AudioSystem::musicVolume(), 0.8f, 1e-5);
        EXPECT_GT(before, 0) << "the menu music plays on a mixer channel";
        EXPECT_LT(mixer.MixerVolume(*bg), before);
        m.click(Part(w, "General/Effects/Plus")); // already full
        EXPECT_EQ(eng::audio::AudioSystem::effectsVolume(), 1.f);

        // Shadows: low, then high and off as the toggle is pressed; the drawing follows.
        const char* shadows = "General/Shadows/Toggle";
        EXPECT_EQ(menu_test::MenuScene::text(Part(w, std::string(shadows) + "/Label")), "Low");
        for (auto [text, quality] : {std::pair{"High", eng::ShadowQuality::High}, {"Off", eng::ShadowQuality::Off}}) {
            m.click(Part(w, shadows));
            EXPECT_EQ(menu_test::MenuScene::text(Part(w, std::string(shadows) + "/Label")), text);
            EXPECT_EQ(eng::GetShadowQuality(), quality) << text;
        }
        // By keys and by pad: the focus moved down to the toggle, then Return and A press it.
        auto& nav = Navigator::Of(w);
        for (int i = 0; i < 12 && (!nav.Focused() || nav.Focused()->gameObject() != Part(w, shadows)); ++i) {
            m.t.Press(i % 2 ? "pad_dpdown" : "down");
            m.t.Frames(1);
        }
        ASSERT_TRUE(nav.Focused() && nav.Focused()->gameObject() == Part(w, shadows)) << "the focus reaches the toggle";
        for (auto [key, text] : {std::pair{"return", "Low"}, {"pad_a", "High"}}) {
            m.t.Press(key);
            m.t.Frames(1);
            EXPECT_EQ(menu_test::MenuScene::text(Part(w, std::string(shadows) + "/Label")), text) << key;
        }

        // Language: to the other one and back; the menu's texts follow, their authored form stays.
        std::string first = eng::Strings::Language();
        m.click(Part(w, "General/Language/Toggle"));
        EXPECT_NE(eng::Strings::Language(), first);
        m.click(Part(w, "General/Language/Toggle"));
        EXPECT_EQ(eng::Strings::Language(), first);
        m.click(Part(w, "General/Language/Toggle"));
        EXPECT_EQ(eng::Strings::Language(), first == "zh" ? "en" : "zh");

        // Punch to U, by choosing its key and pressing U; the conflict of the pad's A is shown.
        m.click(Part(w, "ControlsTab"));
        for (int i = 0; i < 4 && menu_test::MenuScene::text(Part(w, "Controls/Scene/Value/Label")) != "FightingScence_9.14"; ++i)
            m.click(Part(w, "Controls/Scene/Next")); // every scene with a map has its page
        m.t.Frames(1);
        m.click(Part(w, "Controls/Rows/Action_punch/Key"));
        m.t.Frames(1);
        m.t.Press("u");
        m.t.Frames(1);
        EXPECT_EQ(menu_test::MenuScene::text(Part(w, "Controls/Rows/Action_punch/Key/Label")), "U");
        EXPECT_NE(menu_test::MenuScene::text(Part(w, "Controls/Conflicts/Label"))
                      .find(eng::Strings::Tr("A button") + ": " + eng::Strings::Tr("dodge") + ", " + eng::Strings::Tr("play")),
                  std::string::npos)
            << "the pad's A starts and rolls; the names in the player's language";
        // Escape closes it (the focus's back button).
        m.t.Press("escape");
        EXPECT_FALSE(screen.shown());
        EXPECT_EQ(eng::ui::UiSystem::Of(w).modal(), nullptr);
    }
    // The next start reads it all back.
    eng::Strings::SetLanguage("zh");
    auto s = eng::UserSettings::LoadAndApply(nullptr, false);
    EXPECT_NEAR(s.music, 0.8f, 1e-5);
    EXPECT_EQ(eng::Strings::Language(), s.language);
    EXPECT_EQ(s.shadows, eng::ShadowQuality::High);
    eng::test::TestWorld t;
    StartArena(t);
    auto* anim = t->Find("Player")->GetComponent<FightingSpace::AnimCtrl>();
    t.Press("j");
    t.Frames(1);
    EXPECT_EQ(anim->animIndex, 0) << "J punches no more";
    t.Press("u");
    t.Frames(1);
    EXPECT_EQ(anim->animIndex, 1) << "U punches";
}

TEST(SettingsScreen, ADamagedSettingsFileIsNamedKeptAndTheDefaultsUsed) {
    SettingsRun run;
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {{"{\"music\": 3}", "/music"}, {"{\"language\": \"fr\"}", "/language"},
                 {"{\"shadows\": \"ultra\"}", "/shadows"}, {"{\"shadows\": 2}", "/shadows"}, {"{\"vsync\": 1", "not valid JSON"},
                 {"{\"lookSpeed\": 9}", "/lookSpeed"}};
    std::string file = eng::UserSettings::File();
    for (auto& c : cases) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file) << c.text;
        std::string error;
        auto s = eng::UserSettings::Load(&error);
        EXPECT_EQ(s, eng::UserSettings{}) << c.text;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        eng::UserSettings::LoadAndApply(nullptr, true);
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "left as it is";
    }
}

// The controls page as drawn, in each language: actions, keys, pad buttons and sticks by the names a
// player reads, never the input map's own ("leftshoulder", "pad_b", "skill1").
TEST(SettingsScreen, TheControlsPageNamesKeysPadButtonsAndActionsAsAPlayerReadsThem) {
    SettingsRun run;
    menu_test::MenuScene m;
    auto& w = OpenSettings(m);
    m.click(Part(w, "ControlsTab"));
    auto drawn = [&](const std::string& part) { return Part(w, part)->GetComponent<eng::ui::Text>()->shownText(); };
    auto showLanguage = [&](const char* lang) {
        eng::Strings::SetLanguage(lang);
        m.click(Part(w, "ControlsTab")); // the page is written again
        m.t.Frames(1);
    };
    std::vector<std::string> scenes;
    for (int i = 0; i < 6; ++i) { // every page: each scene with an input map
        std::string scene = menu_test::MenuScene::text(Part(w, "Controls/Scene/Value/Label"));
        if (!scenes.empty() && scene == scenes.front()) break;
        scenes.push_back(scene);
        for (const char* lang : {"zh", "en"}) {
            showLanguage(lang);
            // The page's name as a player reads it, not its map's file name.
            EXPECT_EQ(drawn("Controls/Scene/Value/Label").find('.'), std::string::npos) << scene << " [" << lang << "]";
            // The city's own keys shared by design (on foot and driving, the bomb's button over the door's)
            // are not told as used twice.
            if (scene.rfind("FreeModeGame", 0) == 0)
                EXPECT_EQ(drawn("Controls/Conflicts/Label"), "") << scene << " [" << lang << "]";
            for (eng::Transform* row : Part(w, "Controls/Rows")->transform().children()) {
                std::string path = "Controls/Rows/" + row->gameObject()->name() + "/";
                std::string name = drawn(path + "Name/Label");
                std::string where = scene + " [" + lang + "] " + path + ": ";
                if (std::string(lang) == "zh") EXPECT_GE((unsigned char)name[0], 0x80) << where << name;
                else EXPECT_TRUE(std::isupper((unsigned char)name[0])) << where << name;
                for (const char* cell : {"Key/Label", "Pad/Label"}) {
                    std::string label = drawn(path + cell);
                    EXPECT_FALSE(label.empty() || label.find('_') != std::string::npos || std::islower((unsigned char)label[0]))
                        << where << cell << " \"" << label << "\"";
                }
            }
            // Every text of the page is drawn inside its rect (the list of keys used twice too).
            for (auto* text : Part(w, "Controls")->GetComponentsInChildren<eng::ui::Text>())
                EXPECT_EQ(eng::test::Overflow(*text), "") << scene << " [" << lang << "]";
        }
        m.click(Part(w, "Controls/Scene/Next"));
        m.t.Frames(1);
    }
    EXPECT_GE(scenes.size(), 2u) << "the arena's and the city's maps";

    while (menu_test::MenuScene::text(Part(w, "Controls/Scene/Value/Label")) != "FightingScence_9.14")
        m.click(Part(w, "Controls/Scene/Next"));
    struct Case {
        const char* part;
        const char* en;
        const char* zh;
    } cases[] = {{"Controls/Rows/Action_dodge/Name/Label", "Roll", "翻滚"},
                 {"Controls/Rows/Action_dodge/Key/Label", "Space", "空格键"},
                 {"Controls/Rows/Action_dodge/Pad/Label", "A button", "A 键"},
                 {"Controls/Rows/Action_punch/Key/Label", "J", "J"},
                 {"Controls/Rows/Action_skill2/Pad/Label", "B button", "B 键"},
                 {"Controls/Rows/Action_pickup/Pad/Label", "Left shoulder", "左肩键"},
                 {"Controls/Rows/Action_move_up/Pad/Label", "Left stick", "左摇杆"},
                 {"Controls/Conflicts/Label", "Used twice: A button: Roll, Start", "重复使用： A 键: 翻滚, 开始"}};
    for (const char* lang : {"zh", "en"}) {
        showLanguage(lang);
        for (const auto& c : cases) EXPECT_EQ(drawn(c.part), std::string(lang) == "zh" ? c.zh : c.en) << lang << " " << c.part;
    }
}

TEST(SettingsScreen, TheSettingsFileIsNeverWrittenThroughALinkNorWaitedOnAsAPipe) {
    SettingsRun run;
    std::string file = eng::UserSettings::File(), victim = run.config + "/victim";
    fs::create_directories(fs::path(file).parent_path());
    auto slurp = [](const std::string& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    eng::UserSettings changed;
    changed.music = 0.3f;
    std::string error;
    // Something planted at the old temporary name: a link to another file, or a pipe no one reads.
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, file + ".tmp");
    ASSERT_TRUE(changed.Save(error)) << error;
    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_NEAR(eng::UserSettings::Load().music, 0.3f, 1e-5);
    fs::remove(file + ".tmp");
    ASSERT_EQ(::mkfifo((file + ".tmp").c_str(), 0600), 0);
    changed.music = 0.6f;
    ASSERT_TRUE(changed.Save(error)) << error;
    EXPECT_NEAR(eng::UserSettings::Load().music, 0.6f, 1e-5);
    EXPECT_TRUE(fs::is_fifo(file + ".tmp"));
    fs::remove(file + ".tmp");
    for (auto& e : fs::directory_iterator(fs::path(file).parent_path())) // no temporary left behind
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // The settings file itself as a pipe, or as a link leading round in a circle: named, the defaults
    // used, and left as it is.
    struct Case {
        const char* what;
        const char* named;
    } cases[] = {{"pipe", "it is a pipe, not a regular file"}, {"loop", "Too many levels of symbolic links"}};
    for (auto& c : cases) {
        fs::remove(file);
        if (std::string(c.what) == "pipe") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else fs::create_symlink(file, file);
        error.clear();
        EXPECT_EQ(eng::UserSettings::Load(&error), eng::UserSettings{}) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_FALSE(changed.Save(error)) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_TRUE(std::string(c.what) == "pipe" ? fs::is_fifo(fs::symlink_status(file)) : fs::is_symlink(fs::symlink_status(file)));
    }
}
