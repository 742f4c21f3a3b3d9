// Blows given and taken: the strong hero's combo window, blows landing on the clip event and reaching
// farther with an object in hand, and blows sent to the hero.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace Modularity;
using city_test::City;

namespace {
// The hero at the origin, no cars about, a soldier 2.5 ahead.
eng::GameObject* SoldierAhead(City& c) {
    c.Place({0, 0, 0});
    c.gm()->carList.clear();
    auto* enemy = c.Target("Soldier", {0, 0, 2.5f});
    c.gm()->AddEnemy(enemy);
    return enemy;
}
} // namespace

TEST(CityFight, PressesKeepOneComboWindowThatClosesASecondAfterTheLast) {
    City c;
    HulkEventCtrl* h = c.hulk();
    h->OnFitClick();
    EXPECT_TRUE(h->isNextFit);
    EXPECT_EQ(c.anim()->GetInteger("FitType"), 1);
    EXPECT_EQ(c.anim()->GetInteger("FitIndex"), 3);
    c.t.Seconds(0.5);
    h->OnFitClick();
    c.t.Seconds(0.5);
    h->OnFitClick(); // 1 s after the first press, still the same window
    EXPECT_TRUE(h->isNextFit);
    EXPECT_EQ(h->fitIndex, 3);
    c.t.Seconds(0.8);
    EXPECT_TRUE(h->isNextFit);
    c.t.Seconds(0.4);
    EXPECT_FALSE(h->isNextFit);
    EXPECT_EQ(c.anim()->GetInteger("FitType"), 0);
    EXPECT_EQ(c.anim()->GetInteger("FitIndex"), 0);
    EXPECT_EQ(h->isFit, 0);
}

TEST(CityFight, BlowsLandOnTheClipEventAndReachFartherWithAnObjectInHand) {
    City c;
    auto* enemy = SoldierAhead(c);
    c.hulk()->OnFitClick();
    EXPECT_EQ(c.Hits(enemy), 0); // not at the press
    c.t.Seconds(0.5); // the punch clip's blow event
    EXPECT_EQ(c.Taken(enemy), c.hulk()->attackIdamage);
    EXPECT_EQ(c.probe.Of(enemy, Msg::BeAttack)[0].sender, "Modularity.HulkEventCtrl");
    // Enemy at 7 and car at 3: the unarmed blow hits the car.
    enemy->transform().SetPosition({0, 0, 7});
    auto* car = c.Target("Car", {3, 0, 0}, "Car");
    c.gm()->AddCar(car);
    c.hulk()->AttackEnemy();
    EXPECT_EQ(c.Hits(enemy), 1);
    EXPECT_EQ(c.Hits(car), 1);
    // Carrying doubles the reach: the enemy at 5 is hit.
    enemy->transform().SetPosition({0, 0, 5});
    c.hulk()->fitType = FitType::持有道具;
    c.hulk()->AttackEnemy();
    EXPECT_EQ(c.Hits(enemy), 2);
}

TEST(CityHero, BlowsSentToTheHeroTakeTheGlobalBloodUnlessSuperPowerGuardsIt) {
    City c;
    GameManager* g = GameManager::Instance();
    const int blood = g->blood;
    c.t.Send(c.hero(), "BeAttack", 100);
    EXPECT_EQ(g->blood, blood - 100);
    EXPECT_TRUE(c.t.log.contains("受到了攻击"));
    c.t.Frames(1); // the HUD was told
    EXPECT_FLOAT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>()->fillAmount,
                    float(blood - 100) / float(g->defcultBlood));
    g->wuDi = true;
    c.t.Send(c.hero(), "BeAttack", 100);
    EXPECT_EQ(g->blood, blood - 100);
}

// A punch that lands in the street is felt: the fight stands still a moment, the amount rises over the
// soldier on the HUD, and the soldier is pushed away from the hero.
TEST(CityFight, APunchThatLandsPausesShowsItsDamageAndPushesTheSoldierAway) {
    City c;
    auto* enemy = SoldierAhead(c);
    c.hulk()->AttackEnemy();
    EXPECT_TRUE(c.t->hitPaused());
    eng::GameObject* layer = c.t->Find("DamageNumbers");
    ASSERT_TRUE(layer);
    auto numbers = layer->GetComponentsInChildren<eng::ui::Text>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, std::to_string(c.hulk()->attackIdamage));
    c.t.Seconds(0.5);
    EXPECT_GT(enemy->transform().position().z, 2.6f) << "pushed back, away from the hero";
    EXPECT_LT(enemy->transform().position().z, 3.f) << "a little";
    EXPECT_NEAR(enemy->transform().position().x, 0, 1e-3f);
}
