// The city's hero chosen on the hero selection: the row of the three heroes in the city's modes only,
// the choice kept in the preference store, and the menu's display showing the chosen hero.
#include <gtest/gtest.h>

#include "../menu/MenuScene.h"
#include "game/core/CityHero.h"

namespace {
bool Shown(menu_test::MenuScene& m, const char* path) {
    eng::GameObject* o = m.t->Find(path);
    return o && o->activeInHierarchy();
}
const char* kRow = "/MenuCanvas/ChoseRolePanel/CityHero";
} // namespace

TEST(CityHeroChoice, TheCitysModesOfferTheThreeHeroesAndTheDisplayShowsTheChosenOne) {
    menu_test::MenuScene m;
    m.closeOpeningPanels();
    auto open = [&](int gameType) {
        m.vars().GameType = gameType;
        m.panelOf(ScencePanemlType::PanelType::CHOSEROLE)->SetActive(true);
        m.t.Frames(1);
    };
    open(2);
    ASSERT_TRUE(Shown(m, kRow));
    EXPECT_TRUE(Shown(m, "/MenuCanvas/ChoseRolePanel/CityHero/Hero_hulk/Check")); // none stored: the strong hero
    EXPECT_TRUE(Shown(m, "/CameraTrans/HeroDisplay"));
    m.click(m.t->Find("/MenuCanvas/ChoseRolePanel/CityHero/Hero_iron"));
    EXPECT_EQ(m.t.prefs().GetString(CityHero::kPrefKey), "iron");
    EXPECT_TRUE(Shown(m, "/MenuCanvas/ChoseRolePanel/CityHero/Hero_iron/Check"));
    EXPECT_FALSE(Shown(m, "/MenuCanvas/ChoseRolePanel/CityHero/Hero_hulk/Check"));
    EXPECT_FALSE(Shown(m, "/CameraTrans/HeroDisplay"));
    EXPECT_TRUE(Shown(m, "/CameraTrans/CityHeroes/Hero_iron"));
    EXPECT_FALSE(Shown(m, "/CameraTrans/CityHeroes/Hero_spider"));
    // back to the menu: its display shows the skins' figure again
    m.click(m.panel<ChoseRolePanel>()->backBtn);
    EXPECT_TRUE(Shown(m, "/CameraTrans/HeroDisplay"));
    EXPECT_FALSE(Shown(m, "/CameraTrans/CityHeroes/Hero_iron"));
    // siege and mission modes offer the row with the stored choice; the fight game does not
    for (int gameType : {1, 3}) {
        open(gameType);
        EXPECT_TRUE(Shown(m, kRow)) << gameType;
        EXPECT_TRUE(Shown(m, "/CameraTrans/CityHeroes/Hero_iron")) << gameType;
        m.click(m.panel<ChoseRolePanel>()->backBtn);
    }
    open(4);
    EXPECT_FALSE(Shown(m, kRow));
    EXPECT_TRUE(Shown(m, "/CameraTrans/HeroDisplay"));
    EXPECT_FALSE(Shown(m, "/CameraTrans/CityHeroes/Hero_iron"));
    m.t.prefs().DeleteKey(CityHero::kPrefKey);
}

// Whatever skin the display shows (owned: the start button; not owned: its price and the video), no two
// shown buttons of the hero selection cover each other, nor the city's heroes' row.
TEST(CityHeroChoice, TheShownButtonsOfTheHeroSelectionStandClearOfEachOther) {
    menu_test::MenuScene m;
    m.closeOpeningPanels();
    m.vars().GameType = 2;
    eng::GameObject* panel = m.panelOf(ScencePanemlType::PanelType::CHOSEROLE);
    panel->SetActive(true);
    m.t.Frames(1);
    struct Box {
        std::string path;
        glm::vec2 min, max;
    };
    for (int skin = 0; skin < 4; ++skin) {
        m.click(m.t->Find("/MenuCanvas/ChoseRolePanel/DownInfo/Role" + std::to_string(skin)));
        m.t.Frames(2);
        std::vector<Box> shown;
        std::function<void(eng::GameObject*)> collect = [&](eng::GameObject* o) {
            if (!o->activeInHierarchy()) return;
            if (o->GetComponent<eng::ui::Button>()) {
                const auto& rt = eng::ui::RectOf(o);
                const glm::vec2 a = rt.LocalToScreen(rt.rect().min), b = rt.LocalToScreen(rt.rect().max());
                shown.push_back({o->path(), glm::min(a, b), glm::max(a, b)});
            }
            for (auto* c : o->transform().children()) collect(c->gameObject());
        };
        collect(panel);
        ASSERT_GE(shown.size(), 8u) << skin; // the back button, the skins, the heroes, the start or the price
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Box &a = shown[i], &b = shown[j];
                const bool cover = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(cover) << "skin " << skin << ": " << a.path << " and " << b.path;
            }
    }
}
