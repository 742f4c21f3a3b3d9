// The mapping layer (keys and pads driving on-screen controls), user bindings, and SDL event translation.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "kit/TestWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;
using namespace eng;
using eng::input::InputSystem;

namespace {
// A missing file gives an empty string rather than an error, so a comparison with its text fails
// instead of throwing.
std::string ReadAll(const std::string& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Creates the folders first, because SetUp deletes the whole config tree. The stream is a
// temporary, so the text is flushed and the file closed before the next statement reads it.
void WriteAll(const std::string& f, const std::string& s) {
    fs::create_directories(fs::path(f).parent_path());
    std::ofstream(f) << s;
}
} // namespace

class MappingTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    std::string config = (fs::temp_directory_path() / ("hc_input_cfg_" + std::to_string(::getpid()))).string();
    test::TestWorld t{std::string(HEROCITY_TEST_DIR) + "/fixtures"};
    // The world in t owns what these four pointers refer to. They are null until Start fills them
    // from the loaded scene.
    InputSystem* in = nullptr;
    ui::Joystick* stick = nullptr;
    ui::DragArea* look = nullptr;
    ui::Button* jump = nullptr;
    int jumps = 0;

    // XDG_CONFIG_HOME must point at the emptied folder before Start, or the user's own bindings
    // could change the keys these tests expect.
    void SetUp() override {
        fs::remove_all(config);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        Start();
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(config);
    }
    // The 1280 x 720 screen is what the pointer and finger positions in the SDL test are worked
    // out from. The HUD lookups are not checked, so the scene must keep these three paths and
    // component types.
    void Start() {
        t.Load("MapTest");
        in = &InputSystem::Of(t.world());
        ui::UiSystem::Of(t.world()).SetScreenSize(1280, 720);
        stick = t->Find("HUD/Stick")->GetComponent<ui::Joystick>();
        look = t->Find("HUD/Look")->GetComponent<ui::DragArea>();
        jump = t->Find("HUD/Jump")->GetComponent<ui::Button>();
        jump->AddListener([this] { ++jumps; });
        t.Frames(1);
    }
    // Sets the key's level and runs no frame. The key stays down until it is set to false.
    void Hold(const std::string& k, bool on) { t->input().SetKey(k, on); }
};

TEST_F(MappingTest, KeysAndThePadMoveTheStick) {
    Hold("w", true);
    Hold("d", true);
    t.Frames(1);
    // Two keys give (1, 1), which is cut to length 1: 1 / sqrt(2) = 0.7071 on each axis, so a
    // diagonal is no faster than a straight push.
    EXPECT_NEAR(stick->value().x, 0.70710678f, 1e-4);
    EXPECT_NEAR(stick->value().y, 0.70710678f, 1e-4);
    EXPECT_TRUE(stick->held());
    Hold("w", false);
    t.Frames(1);
    EXPECT_NEAR(stick->value().x, 1, 1e-4);
    EXPECT_NEAR(stick->value().y, 0, 1e-4);
    Hold("d", false);
    t.Frames(1);
    EXPECT_EQ(stick->value(), glm::vec2(0, 0));
    EXPECT_FALSE(stick->held());
    in->SetPadAxis(3, 0, -0.5f);
    t.Frames(1);
    // Past the dead zone the raw value goes through as it is: -0.5 stays -0.5 and is not rescaled.
    EXPECT_NEAR(stick->value().x, -0.5f, 1e-4);
    in->SetPadAxis(3, 0, -0.1f); // inside the dead zone
    t.Frames(1);
    EXPECT_EQ(stick->value(), glm::vec2(0, 0));
}

TEST_F(MappingTest, AKeyOrPadButtonPressesTheButton) {
    Hold("space", true);
    t.Frames(1);
    EXPECT_TRUE(jump->isPressed());
    EXPECT_EQ(jumps, 1); // keys act when pressed
    // Pressed is true for the frame that sees the key go down. Held lasts until the release, as
    // the checks after three more frames show.
    EXPECT_TRUE(in->Pressed("jump"));
    t.Frames(3); // held: nothing more
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(in->Pressed("jump"));
    EXPECT_TRUE(in->Held("jump"));
    Hold("space", false);
    t.Frames(1);
    EXPECT_EQ(jumps, 1) << "the release clicks nothing";
    EXPECT_FALSE(jump->isPressed());
    in->SetPadButton(0, "a", true);
    // A pad button is stored as a key named "pad_" plus its own name, so pads and keyboard share
    // one key state and one path to the button.
    EXPECT_TRUE(t->input().GetKey("pad_a"));
    t.Frames(1);
    EXPECT_EQ(jumps, 2);
    in->SetPadButton(0, "a", false);
    t.Frames(1);
    EXPECT_EQ(jumps, 2);
    // The mapped key respects interactable just as a click would: the count stays at 2.
    jump->interactable = false;
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 2);
}

TEST_F(MappingTest, WalkingOnThePadsStickLeavesTheButtonsFocusAlone) {
    int others = 0; // the buttons no key is bound to, which a menu's focus moves between
    for (const char* b : {"HUD/Crouch", "HUD/Sit"}) t->Find(b)->GetComponent<ui::Button>()->AddListener([&] { ++others; });
    for (int walk = 0; walk < 2; ++walk) { // off and on again: as a menu's stick would show, then move its focus
        in->SetPadAxis(3, 0, 1.f);
        t.Frames(5);
        EXPECT_NE(stick->value(), glm::vec2(0, 0));
        in->SetPadAxis(3, 0, 0);
        t.Frames(2);
    }
    t.Press("pad_a");
    t.Frames(1);
    EXPECT_EQ(jumps, 1); // A still does what it is bound to
    EXPECT_EQ(others, 0);
}

// Two shown buttons on one key: the one listed later in the map (the button that comes with a moment,
// like a defuse button beside a car door) takes the press, by key and by pad; hidden, it leaves it.
TEST_F(MappingTest, OfTwoShownButtonsOnOneKeyTheLaterListedIsPressed) {
    int defused = 0;
    GameObject* defuse = t->Find("HUD")->transform().Find("Defuse")->gameObject();
    defuse->GetComponent<ui::Button>()->AddListener([&] { ++defused; });
    defuse->SetActive(true);
    t.Frames(1); // shown a frame before the press, as it is when the hero comes near
    t.Press("space");
    t.Frames(1);
    t.Press("pad_a");
    t.Frames(1);
    EXPECT_EQ(defused, 2);
    EXPECT_EQ(jumps, 0);
    defuse->SetActive(false);
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(defused, 2);
}

// The pad's left stick tilted reads as the keys "pad_stickleft" ... (menus move their focus by them): while
// it drives a shown stick they are that stick's, so the focus stays put and A still presses the button.
TEST_F(MappingTest, TheLeftSticksTiltKeysBelongToTheStickItDrives) {
    in->SetPadAxis(0, 0, -1);
    t.Frames(1);
    EXPECT_TRUE(t->input().GetKey("pad_stickleft"));
    EXPECT_TRUE(in->Reserves("pad_stickleft"));
    EXPECT_NEAR(stick->value().x, -1, 1e-4);
    in->SetPadButton(0, "a", true);
    t.Frames(1);
    in->SetPadButton(0, "a", false);
    t.Frames(1);
    EXPECT_EQ(jumps, 1);
    stick->gameObject()->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(in->Reserves("pad_stickleft")) << "no shown stick: a menu may move by them";
}

// A scene played in a variant with a map of its own (input/MapTest.alt.json) plays with that map; a variant
// without one shares the scene's.
TEST_F(MappingTest, AVariantWithAMapOfItsOwnPlaysWithIt) {
    EXPECT_EQ(InputSystem::MapName(t.world(), "MapTest"), "MapTest");
    t->SetSceneVariant("MapTest", "alt");
    EXPECT_EQ(InputSystem::MapName(t.world(), "MapTest"), "MapTest.alt");
    t.Press("k");
    t.Frames(1);
    EXPECT_EQ(jumps, 1) << "its jump on K";
    EXPECT_FALSE(in->HasBinding("look"));
    t->SetSceneVariant("MapTest", "other");
    EXPECT_EQ(InputSystem::MapName(t.world(), "MapTest"), "MapTest");
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 2) << "the scene's map again: jump on Space";
    EXPECT_TRUE(in->HasBinding("look"));
}

TEST_F(MappingTest, ATriggerPulledPastHalfWayHoldsItsButton) {
    std::string err;
    ASSERT_TRUE(in->Rebind("MapTest", "jump", {{"pad", "righttrigger"}}, err)) << err;
    in->SetPadAxis(0, 5, 0.4f); // not yet half way
    t.Frames(1);
    EXPECT_FALSE(jump->isPressed());
    EXPECT_EQ(jumps, 0);
    in->SetPadAxis(0, 5, 0.9f);
    t.Frames(3);
    EXPECT_TRUE(jump->isPressed()) << "held as long as it is pulled";
    EXPECT_EQ(jumps, 1);
    in->SetPadAxis(0, 4, 1.f); // the other trigger is another button
    in->SetPadAxis(0, 5, 0.f);
    t.Frames(1);
    EXPECT_FALSE(jump->isPressed());
    EXPECT_TRUE(t->input().GetKey("pad_lefttrigger"));
    EXPECT_FALSE(t->input().GetKey("pad_righttrigger"));
    EXPECT_EQ(input::KeyLabel("pad_righttrigger"), "Right trigger");
    EXPECT_TRUE(input::IsReplayName("lefttrigger", true));
}

TEST_F(MappingTest, ATapBetweenTwoFramesActsOnce) {
    // Pressed and released before the frame that reads them, by a key and by a pad button.
    for (const char* key : {"space", "pad_a"}) {
        // Both passes share one button and one counter, so each starts from zero.
        jumps = 0;
        t->input().SetKey(key, true);
        // By the time the frame runs the key is already up. Reading just the current level would
        // lose the tap, so the press itself has to be remembered, and used up by one frame.
        t->input().SetKey(key, false);
        t.Frames(1);
        EXPECT_EQ(jumps, 1) << key;
        t.Frames(2);
        EXPECT_EQ(jumps, 1) << key;
        EXPECT_FALSE(jump->isPressed()) << key;
    }
}

TEST_F(MappingTest, RightStickAndHeldRightMouseDragTheArea) {
    in->SetPadAxis(1, 2, 1.f);
    t.Frames(3);
    // Full deflection drags 900 units a second, and a frame is 1/30 s: 3 frames give 900 * 3 / 30
    // = 90. TakeDelta also empties the total, which is why the next check can expect zero.
    EXPECT_NEAR(look->TakeDelta().x, 900.f * 3 / 30, 1e-3);
    in->SetPadAxis(1, 2, 0.f);
    in->MouseMotion({5, 7}); // right button not held
    t.Frames(1);
    EXPECT_EQ(look->TakeDelta(), glm::vec2(0, 0));
    in->SetMouseButton(1, true);
    // The earlier motion was dropped, not saved up: the result is (5, 7), not (10, 14).
    in->MouseMotion({5, 7});
    t.Frames(1);
    EXPECT_EQ(look->TakeDelta(), glm::vec2(5, 7));
}

TEST_F(MappingTest, ARecordingHasThePadsAxesAndTheMouseLookNotWhatTheMapMakesOfThem) {
    std::vector<std::string> recorded;
    t->input().onEvent = [&](const std::string& line) { recorded.push_back(line); };
    in->SetPadAxis(1, 2, 1.f);
    in->SetMouseButton(1, true);
    in->MouseMotion({5, 7});
    t.Frames(1);
    t->input().onEvent = nullptr;
    const glm::vec2 played = look->TakeDelta();
    const std::string path = look->gameObject()->path();
    EXPECT_EQ(recorded, (std::vector<std::string>{"padaxis rightx 1", "drag " + path + " 5 7"}));
    in->SetPadAxis(1, 2, 0.f);
    in->SetMouseButton(1, false);
    t.Frames(1);
    look->TakeDelta();
    std::string replay, err;
    for (auto& line : recorded) replay += "at 0 " + line + "\n";
    ASSERT_TRUE(t.Play(replay + "at 0.03 quit\n", err)) << err;
    EXPECT_EQ(look->TakeDelta(), played);
}

TEST_F(MappingTest, UserBindingsOverrideAndRebindKeepsTheRestOfTheFile) {
    std::string file = InputSystem::BindingsFile();
    EXPECT_EQ(file, config + "/herocity/bindings.json");
    // Written after the scene has loaded, so nothing here applies until Rebind reads the file.
    // "Other" stands for a different map whose entry must survive, and "*" applies to every map.
    WriteAll(file, R"({"Other": {"jump": {"key": "x"}}, "*": {"move": {"keys": {"up": "up"}}}})");
    std::string err;
    // Rebind changes the file and the running bindings together, so no reload is needed before the
    // next key press.
    ASSERT_TRUE(in->Rebind("MapTest", "jump", {{"key", "k"}}, err)) << err;
    // The new key replaces the old one instead of joining it, so Space does nothing now.
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 0);
    t.Press("k");
    t.Frames(1);
    EXPECT_EQ(jumps, 1);
    Hold("up", true); // from "*"
    t.Frames(1);
    EXPECT_NEAR(stick->value().y, 1, 1e-4);
    auto doc = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(doc["Other"]["jump"]["key"], "x");
    EXPECT_EQ(doc["MapTest"]["jump"]["key"], "k");
    // An unknown field name is refused, just as an unknown key name is.
    EXPECT_FALSE(in->Rebind("MapTest", "jump", {{"colour", "red"}}, err)); // not a binding field
}

TEST_F(MappingTest, UnknownNamesInTheUserFileAreNamedAndThatActionKeepsItsDefault) {
    // Each case pairs one action that has a bad name with one that is good, to show that the good
    // one still applies.
    struct Case {
        const char* change;
        const char* named;
        const char* broken; // the action that keeps its default
    } cases[] = {{R"({"jump": {"key": "spacebar"}, "move": {"keys": {"up": "i"}}})", "spacebar", "jump"},
                 {R"({"jump": {"pad": "z"}, "move": {"keys": {"up": "i"}}})", "\"z\"", "jump"},
                 {R"({"move": {"keys": {"up": "i", "left": "qq"}}, "jump": {"key": "k"}})", "qq", "move"}};
    for (auto& c : cases) {
        // Puts the change under the map's name, giving for example {"MapTest": {"jump": {"pad":
        // "z"}, ...}}.
        WriteAll(InputSystem::BindingsFile(), std::string(R"({"MapTest": )") + c.change + "}");
        std::string err;
        // Without this, a warning from an earlier case would satisfy the log checks below.
        t.log.clear();
        // A bad name in the user's file does not fail the load. It is reported through userErrors
        // and the log, and exactly one error per case shows that the list starts afresh with each
        // load.
        ASSERT_TRUE(in->LoadMap("MapTest", err)) << err;
        ASSERT_EQ(in->userErrors().size(), 1u) << c.change;
        EXPECT_NE(in->userErrors()[0].find(c.named), std::string::npos) << in->userErrors()[0];
        EXPECT_TRUE(t.log.contains(InputSystem::BindingsFile()));
        EXPECT_TRUE(t.log.contains("keeps its default"));
        for (auto& b : in->bindings()) {
            bool broken = b.name == c.broken;
            if (b.name == "jump") EXPECT_EQ(b.key, broken ? "space" : "k") << c.change;
            if (b.name == "jump" && broken) EXPECT_EQ(b.pad, "a");
            // An action is taken whole or not at all. In the third case "left": "qq" is bad, so
            // the valid "up": "i" beside it is dropped too and up stays "w", while jump still
            // becomes "k".
            if (b.name == "move") EXPECT_EQ(b.up, broken ? "w" : "i") << c.change;
        }
    }
    // The in-game rebinding refuses such names and leaves the file alone.
    std::string before = ReadAll(InputSystem::BindingsFile()), err;
    // The name is checked before anything is written, so the file still holds the third case's
    // text.
    EXPECT_FALSE(in->Rebind("MapTest", "jump", {{"key", "nokey"}}, err));
    EXPECT_NE(err.find("nokey"), std::string::npos);
    EXPECT_EQ(ReadAll(InputSystem::BindingsFile()), before);
    // Every action, Space included, can take another key, and the defaults come back.
    ASSERT_TRUE(in->Rebind("MapTest", "jump", {{"key", "return"}}, err)) << err;
    t.Press("space");
    EXPECT_EQ(jumps, 0);
    t.Press("return");
    EXPECT_EQ(jumps, 1);
    ASSERT_TRUE(in->ResetToDefaults("MapTest", err)) << err;
    t.Press("space");
    EXPECT_EQ(jumps, 2);
}

TEST_F(MappingTest, ActionsTargetsAndSpeedsThatCannotBeAreNamedAndTheRestApplies) {
    struct Case {
        const char* file;
        const char* named;
        const char* jumpKey; // what jumps afterwards
    } cases[] = {{R"({"MapTest": {"jupm": {"key": "k"}, "jump": {"key": "k"}}})", "/MapTest/jupm: unknown action \"jupm\"", "k"},
                 {R"({"*": {"fly": {"key": "f"}}, "MapTest": {"jump": {"key": "k"}}})", "/*/fly: unknown action \"fly\"", "k"},
                 {R"({"MapTest": {"jump": {"target": "/HUD/Nope", "key": "x"}}})",
                  "/MapTest/jump/target: unknown target \"/HUD/Nope\"", "space"},
                 {R"({"MapTest": {"look": {"speed": -900}, "jump": {"key": "k"}}})",
                  "/MapTest/look/speed: expected a speed of 0 or more", "k"}};
    for (auto& c : cases) {
        WriteAll(InputSystem::BindingsFile(), c.file);
        std::string err;
        t.log.clear();
        ASSERT_TRUE(in->LoadMap("MapTest", err)) << err;
        EXPECT_TRUE(t.log.contains(InputSystem::BindingsFile() + ": " + c.named)) << c.file;
        // What is right in the file applies; the rest keeps the scene's own binding.
        jumps = 0;
        t.Press(c.jumpKey);
        t.Frames(1);
        EXPECT_EQ(jumps, 1) << c.file;
        in->SetPadAxis(1, 2, 1.f);
        t.Frames(3);
        EXPECT_NEAR(look->TakeDelta().x, 900.f * 3 / 30, 1e-3) << c.file;
        in->SetPadAxis(1, 2, 0.f);
        t.Frames(1);
        look->TakeDelta();
    }
}

TEST_F(MappingTest, ABindingsFileThatIsALinkInACircleIsNamedAndLeftAlone) {
    std::string file = InputSystem::BindingsFile(), err;
    fs::create_directories(fs::path(file).parent_path());
    fs::create_symlink(file, file);
    t.log.clear();
    ASSERT_TRUE(in->LoadMap("MapTest", err)) << err;
    EXPECT_TRUE(t.log.contains(file + ": Too many levels of symbolic links"));
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 1); // the scene's own key
    EXPECT_FALSE(in->Rebind("MapTest", "jump", {{"key", "k"}}, err));
    EXPECT_NE(err.find(file), std::string::npos) << err;
    EXPECT_FALSE(in->ResetToDefaults("MapTest", err));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
}

TEST_F(MappingTest, DamagedUserFileIsNamedKeptAndIgnored) {
    std::string file = InputSystem::BindingsFile();
    // The JSON breaks off in the middle of an object, so no part of it can be used.
    WriteAll(file, "{\"MapTest\": {\"jump\": ");
    std::string err;
    t.log.clear();
    ASSERT_TRUE(in->LoadMap("MapTest", err));
    EXPECT_TRUE(t.log.contains(file));
    t.Press("space");
    t.Frames(1);
    EXPECT_EQ(jumps, 1); // the scene's own key still works
    // Saving would mean replacing text that could not be parsed, and the user's other bindings
    // with it. Rebind refuses, names the file and leaves its bytes as they were.
    EXPECT_FALSE(in->Rebind("MapTest", "jump", {{"key", "k"}}, err));
    EXPECT_NE(err.find(file), std::string::npos);
    EXPECT_EQ(ReadAll(file), "{\"MapTest\": {\"jump\": ");
}

TEST_F(MappingTest, BadMapsNameTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {{R"({"bindings": 3})", "/bindings"},
                 {R"({"bindings": [{"name": "m", "kind": "joy", "target": "/HUD/Stick"}]})", "/bindings/0/kind"},
                 {R"({"bindings": [{"name": "m", "kind": "stick"}]})", "/bindings/0/target"},
                 {R"({"bindings": [{"name": "m", "kind": "drag", "target": "/HUD", "speed": "fast"}]})", "/bindings/0/speed"},
                 {R"({"bindings": [{"name": "m", "kind": "drag", "target": "/HUD", "speed": 1e300}]})",
                  "/bindings/0/speed: number out of range"},
                 {R"({"bindings": [{"name": "m", "kind": "drag", "target": "/HUD", "speed": 1e400}]})",
                  "number overflow parsing '1e400'"},
                 {R"({"bindings": [{"name": "m", "kind": "button", "target": "/HUD", "shares": "n"}]})", "/bindings/0/shares"},
                 {R"({"bindings": [{"name": "m", "kind": "button", "target": "/HUD", "shares": [1]}]})", "/bindings/0/shares/0"},
                 {R"({"bindings": [)", "malformed JSON"}};
    std::string dir = config + "/content";
    Resources::SetContentDir(dir);
    for (auto& c : cases) {
        WriteAll(dir + "/input/Bad.json", c.text);
        std::string err;
        EXPECT_FALSE(in->LoadMap("Bad", err)) << c.text;
        EXPECT_NE(err.find("input/Bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.where), std::string::npos) << err;
        EXPECT_TRUE(in->bindings().empty());
    }
}

// Keys two bindings share by design (either names the other) are not told as used twice; every other
// pair on one key is, the first user named first.
TEST_F(MappingTest, KeysSharedByDesignAreNotToldAsUsedTwice) {
    using B = input::Binding;
    const B move{.kind = B::Stick, .name = "move", .up = "w", .left = "a", .down = "s", .right = "d"};
    const B drive{.kind = B::Stick, .name = "drive", .up = "w", .left = "a", .down = "s", .right = "d", .shares = {"move"}};
    const B enter{.name = "enter", .key = "f", .pad = "a"};
    const B defuse{.name = "defuse", .key = "f", .pad = "a", .shares = {"enter"}};
    const B punch{.name = "punch", .key = "w"};
    struct Case {
        std::vector<B> map;
        std::vector<std::string> told;
    } cases[] = {{{move, drive, enter, defuse}, {}},
                 {{defuse, enter}, {}},
                 {{move, drive, punch}, {"w: move, punch"}},
                 {{enter, defuse, B{.name = "jump", .pad = "a"}}, {"pad_a: enter, jump"}}};
    for (auto& c : cases) EXPECT_EQ(input::InputSystem::Conflicts(c.map), c.told) << c.map.size();
}

// A scene played in a variant plays with the variant's own map where it has one, else with the scene's.
TEST_F(MappingTest, AVariantOfTheScenePlaysWithItsOwnMap) {
    t->SetSceneVariant("MapTest", "alt");
    Start();
    EXPECT_EQ(InputSystem::MapName(t.world()), "MapTest.alt");
    for (const char* key : {"space", "k"}) {
        Hold(key, true);
        t.Frames(1);
        Hold(key, false);
        t.Frames(1);
    }
    EXPECT_EQ(jumps, 1); // k, not the scene's own space
    EXPECT_FALSE(in->HasBinding("look")); // the variant's map, not the scene's
    t->SetSceneVariant("MapTest", "nomap");
    EXPECT_EQ(InputSystem::MapName(t.world()), "MapTest");
}

TEST_F(MappingTest, SdlEventsReachKeysPointersAndPads) {
    // Hands the event straight to the translator without SDL's queue, so its effect can be checked
    // before any frame runs.
    auto send = [&](SDL_Event e) { input::HandleSdlEvent(t.world(), e); };
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    send(e);
    e.key.keysym.sym = SDLK_RETURN;
    send(e);
    EXPECT_TRUE(t->input().GetKey("space"));
    EXPECT_TRUE(t->input().GetKey("return"));
    EXPECT_EQ(input::KeyName(SDLK_a), "a");
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_SPACE;
    send(e);
    EXPECT_FALSE(t->input().GetKey("space"));
    e.key.keysym.sym = SDLK_RETURN;
    send(e);
    // Lets a frame use up the Space press sent above. The counter is then cleared so that it
    // counts pointer clicks alone.
    t.Frames(1);
    jumps = 0;

    // Window y runs down: the button's centre (1140, 110 up) is at y 610 in window terms.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 1140;
    m.button.y = 610;
    send(m);
    m.type = SDL_MOUSEBUTTONUP;
    send(m);
    EXPECT_EQ(jumps, 0); // right button
    m.button.button = SDL_BUTTON_LEFT;
    m.type = SDL_MOUSEBUTTONDOWN;
    send(m);
    m.type = SDL_MOUSEBUTTONUP;
    send(m);
    EXPECT_EQ(jumps, 1);

    // Fingers get the lowest free id: two down (0, 1), the first up, a new one takes 0.
    SDL_Event f{};
    // SDL gives finger positions as fractions of the window with y running down. This one is 400
    // left of the middle, 240 / 1280 = 0.1875, and 160 up from the bottom, 1 - 160 / 720 = 0.778.
    f.tfinger.x = (640.f - 400.f) / 1280.f;
    f.tfinger.y = 1.f - (360.f - 200.f) / 720.f;
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    send(f);
    EXPECT_EQ(stick->ownerId(), 0);
    f.tfinger.fingerId = 78;
    // The second finger lands 300 right of the middle, away from the stick. It keeps id 1 while
    // the first one lifts, so the third finger can show that 0 is handed out again and not 2.
    f.tfinger.x = (640.f + 300.f) / 1280.f;
    send(f);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    send(f);
    EXPECT_FALSE(stick->held());
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 79;
    f.tfinger.x = (640.f - 400.f) / 1280.f;
    send(f);
    EXPECT_EQ(stick->ownerId(), 0);

    SDL_Event p{};
    p.type = SDL_CONTROLLERAXISMOTION;
    p.caxis.which = 5;
    p.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's y axis is negative upwards, so the sign is turned round. The result must be exactly 1,
    // although -32768 / 32767 would come to slightly more.
    p.caxis.value = -32768; // pushed up
    send(p);
    EXPECT_EQ(in->padStick(false), glm::vec2(0, 1));
    p.type = SDL_CONTROLLERBUTTONDOWN;
    // SDL_Event is a union, so the pad's id is set again through the member that fits the new
    // type. It has to be 5 each time for the removal to release this pad's button.
    p.cbutton.which = 5;
    p.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    send(p);
    EXPECT_TRUE(t->input().GetKey("pad_a"));
    p.type = SDL_CONTROLLERDEVICEREMOVED; // unplugged: its buttons let go, its sticks are gone
    p.cdevice.which = 5;
    send(p);
    EXPECT_FALSE(t->input().GetKey("pad_a"));
    EXPECT_EQ(in->padStick(false), glm::vec2(0, 0));
}

TEST_F(MappingTest, ThePadsLeftStickTiltIsTheStickBindingsWhileItsControlIsShown) {
    // The tilt reads as keys for menus; while the walking stick is there, the focus must not take them.
    for (const char* k : {"pad_stickup", "pad_stickdown", "pad_stickleft", "pad_stickright"}) EXPECT_TRUE(in->Reserves(k)) << k;
    EXPECT_FALSE(in->Reserves("pad_dpup"));
    t->Find("HUD/Stick")->SetActive(false);
    EXPECT_FALSE(in->Reserves("pad_stickup")) << "a hidden stick leaves the tilt to the menus";
}
