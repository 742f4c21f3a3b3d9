#include <gtest/gtest.h>

#include "game/core/CityHero.h"
#include "game/core/StoredChoice.h"
#include "kit/TestWorld.h"

// The hero the city holds is the player's stored choice, a run's choice holds without being stored, and a
// stored value that names no hero plays the strong one.
TEST(CityHero, StoredChoiceRunChoiceAndAWrongStoredValue) {
    eng::test::TestWorld t;
    EXPECT_EQ(CityHero::Current(), CityHero::Hero::Hulk);
    CityHero::Choose(CityHero::Hero::Spider);
    EXPECT_EQ(t.prefs().GetString(CityHero::kPrefKey), "spider");
    EXPECT_EQ(CityHero::Current(), CityHero::Hero::Spider);
    CityHero::SetOverride(CityHero::Hero::Iron);
    EXPECT_EQ(CityHero::Current(), CityHero::Hero::Iron);
    EXPECT_EQ(t.prefs().GetString(CityHero::kPrefKey), "spider");
    CityHero::SetOverride(std::nullopt);
    t.prefs().SetString(CityHero::kPrefKey, "batman");
    EXPECT_EQ(CityHero::Current(), CityHero::Hero::Hulk);
    CityHero::Hero h;
    EXPECT_FALSE(CityHero::Parse("Hulk", h));
    t.prefs().DeleteKey(CityHero::kPrefKey);
}

// Each choice plays its variant of the scene; a variant whose file is missing plays the scene itself
// rather than leaving the menu with nothing to load.
TEST(StoredChoice, AVariantWithoutItsFilePlaysTheSceneItself) {
    eng::test::TestWorld t;
    StoredChoice c("testChoice", "FightingScence_9.14", {"arena", "brawler", "nowhere"});
    c.SetOverride(1);
    c.Apply(t.world());
    EXPECT_EQ(t->SceneVariant("FightingScence_9.14"), "brawler");
    c.SetOverride(2);
    c.Apply(t.world());
    EXPECT_EQ(t->SceneVariant("FightingScence_9.14"), "");
    EXPECT_TRUE(t->HasScene("FightingScence_9.14"));
    c.SetOverride(0);
    c.Apply(t.world());
    EXPECT_EQ(t->SceneVariant("FightingScence_9.14"), "");
    EXPECT_EQ(c.Listed(), "\"arena\", \"brawler\" or \"nowhere\"");
}
