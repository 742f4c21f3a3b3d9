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
