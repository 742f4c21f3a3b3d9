// The hero's skills: the dash and recovery, the head laser, the black hole, the ground pound, super power
// and the super laser, the energy ball, rockets and wingmen.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/world/CarCtrl.h"

using namespace Modularity;
using city_test::City;

namespace {
// A drawn part of the hero's model, by name.
eng::GameObject* Part(eng::Transform& t, const std::string& name) {
    if (t.gameObject()->name() == name) return t.gameObject();
    for (int k = 0; k < t.childCount(); ++k)
        if (eng::GameObject* o = Part(*t.GetChild(k), name)) return o;
    return nullptr;
}
} // namespace

TEST(CitySkills, TheDashLastsTenSecondsAndRecoveryHealsInFiftySteps) {
    City c;
    c.skills()->OnWuDiBtnClick();
    EXPECT_TRUE(c.gm()->wuDiTime);
    c.t.Seconds(9.8);
    EXPECT_TRUE(c.gm()->wuDiTime);
    c.t.Seconds(0.4);
    EXPECT_FALSE(c.gm()->wuDiTime);
    GameManager* g = GameManager::Instance();
    g->blood = 500;
    EXPECT_EQ(PlayerSkillCtrlBase::RecoverStep(1000, 500), 10);
    EXPECT_EQ(PlayerSkillCtrlBase::RecoverStep(1000, 1000), 0);
    c.skills()->OnGiftRecower();
    EXPECT_EQ(g->blood, 510); // the first heal at once
    c.t.Seconds(2.5);
    EXPECT_GT(g->blood, 510);
    EXPECT_LT(g->blood, 1000);
    c.t.Seconds(3);
    EXPECT_EQ(g->blood, 1000);
}

TEST(CitySkills, TheHeadLaserHurtsTheFirstTargetInViewTenAFrameForTenSeconds) {
    City c;
    c.gm()->carList.clear();
    c.Place({0, 0, 0});
    c.t.Frames(3);
    // In front of the camera and within 20 of the hero.
    auto* ahead = c.Target("Ahead", {0, 0, 8}, "Car");
    auto* behind = c.Target("Behind", {0, 0, -8}, "Car");
    c.gm()->AddCar(ahead);
    c.gm()->AddCar(behind);
    c.skills()->OnLayZerClick();
    c.t.Frames(30);
    const int hits = c.Hits(ahead);
    EXPECT_GE(hits, 28);
    EXPECT_EQ(c.Taken(ahead), hits * PlayerSkillCtrlBase::kHeadLaserDamage);
    const auto blows = c.probe.Of(ahead, Msg::BeAttack);
    for (size_t k = 1; k < blows.size(); ++k) // one a frame
        EXPECT_NEAR(blows[k].time - blows[k - 1].time, 1.0 / 30, 1e-6) << k;
    EXPECT_EQ(c.Hits(behind), 0);
    EXPECT_TRUE(c.skills()->isHeadLayer);
    c.t.Seconds(10);
    EXPECT_FALSE(c.skills()->isHeadLayer);
    EXPECT_FALSE(c.hero()->GetComponent<MouseAim>()->enabled());
    const int all = c.Hits(ahead);
    c.t.Frames(10);
    EXPECT_EQ(c.Hits(ahead), all); // over
}

TEST(CitySkills, TheBlackHoleCatchesCarsWithinFiftyAndCrushesThem) {
    City c;
    c.gm()->carList.clear();
    c.Place({0, 0, 0});
    auto* nearCar = c.Target("Near", {10, 0, 10}, "Car");
    auto* farCar = c.Target("Far", {80, 0, 0}, "Car");
    c.gm()->AddCar(nearCar);
    c.gm()->AddCar(farCar);
    c.skills()->InitDarkHole();
    c.t.Seconds(1.1);
    const glm::vec3 start = nearCar->transform().position();
    c.t.Seconds(1);
    EXPECT_GT(glm::distance(start, nearCar->transform().position()), 0.5f); // drawn in
    c.t.Seconds(2.2);
    EXPECT_EQ(c.Taken(nearCar), PlayerSkillCtrlBase::kBlackHoleDamage);
    EXPECT_EQ(c.Hits(farCar), 0);
    eng::Ref<eng::GameObject> caught(nearCar);
    c.t.Seconds(1.5);
    EXPECT_FALSE(caught.alive()); // shrunk away with the hole
}

TEST(CitySkills, TheGroundPoundHurtsWhatStandsInItsAreaWhenTheFistsComeDownAndIsGoneAfterThreeSeconds) {
    City c;
    c.Place({0, 0, 0});
    auto* car = c.NearestCar();
    const glm::vec3 at = car->transform().position();
    c.Place({at.x, 0, at.z - 2.5f}, 0);
    const int before = car->GetComponent<CarCtrl>()->HP;
    c.probe.Watch(car);
    eng::GameObject* fist = Part(c.hero()->transform(), "RightFist");
    ASSERT_TRUE(fist);
    c.skills()->OnFitGroundClick();
    // The drawn fist, frame by frame: the blow comes in the frame it is lowest, not before.
    float lowest = 1e9f;
    double lowestAt = 0;
    for (int k = 0; k < 30; ++k) {
        c.t.Frames(1);
        const float y = fist->transform().position().y;
        if (y < lowest) lowest = y, lowestAt = c.t.world().time().time;
    }
    EXPECT_EQ(car->GetComponent<CarCtrl>()->HP, before - 2 * 150); // cars take twice the area's damage
    const auto blows = c.probe.Of(car, Msg::BeAttack);
    ASSERT_EQ(blows.size(), 1u); // in one blow, from the area's effect
    EXPECT_EQ(blows[0].sender, "Modularity.EffectCtrl");
    EXPECT_NEAR(blows[0].time, lowestAt, 1.5 / 30);
    EXPECT_EQ(c.t->FindObjectsOfType<EffectCtrl>().size(), 1u);
    c.t.Seconds(3.1);
    EXPECT_EQ(c.t->FindObjectsOfType<EffectCtrl>().size(), 0u);
}

TEST(CitySkills, SuperPowerAndTheSuperLaserSetTheirFlagsForTheirTime) {
    City c;
    PlayerSkillCtrlBase* s = c.skills();
    s->OnGiftSuperPower();
    EXPECT_TRUE(c.gm()->wuDi);
    EXPECT_EQ(s->fitLV, 2);
    EXPECT_EQ(s->fitPowerTotal, s->fitPower);
    EXPECT_TRUE(c.t->Find("/绿巨人/SuperPower"));
    c.t.Seconds(10.2);
    EXPECT_FALSE(c.gm()->wuDi);
    EXPECT_EQ(s->fitLV, 0);
    EXPECT_FALSE(c.t->Find("/绿巨人/SuperPower"));
    s->InitSuperLayzerSkill();
    EXPECT_TRUE(s->lockFit);
    s->InitSuperLayzerSkill(); // a second request while locked does nothing
    c.t.Seconds(0.5);
    EXPECT_TRUE(c.gm()->isLayzer);
    c.move()->Move(0, 1, 0); // moving ends it at the next step
    c.t.Seconds(0.2);
    EXPECT_FALSE(c.gm()->isLayzer);
    EXPECT_FALSE(s->lockFit);
    EXPECT_FALSE(c.gm()->lockSecoundUI);
}

TEST(CitySkills, TheEnergyBallChargesOnceAndFliesAtTheAimTarget) {
    City c;
    c.Place({0, 0, 0});
    PlayerSkillCtrlBase* s = c.skills();
    s->OnGiftAirburstBomb();
    s->OnGiftAirburstBomb(); // a second request while charging makes no second ball
    ASSERT_TRUE(s->yuanQidan.alive());
    EXPECT_TRUE(s->lockFit);
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>(true).size(), 1u);
    eng::Ref<eng::GameObject> ball = s->yuanQidan;
    EXPECT_NEAR(s->yuanQiDanPos.z, 10, 0.01); // no aim target: ten ahead of the hero
    c.t.Seconds(1.1);
    ASSERT_TRUE(ball.alive());
    EXPECT_FALSE(s->yuanQidan.alive());
    EXPECT_EQ(ball->transform().parent(), nullptr);
    c.t.Seconds(1.1);
    EXPECT_FALSE(s->lockFit);
}

TEST(CitySkills, RocketsAndWingmenLaunchFromTheirPoints) {
    City c;
    PlayerSkillCtrlBase* s = c.skills();
    s->OnFeiDanSkill();
    EXPECT_TRUE(s->isRocket);
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>().size(), 4u);
    s->OnFeiDanSkill(); // ignored during a salvo
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>().size(), 4u);
    c.t.Seconds(3.1);
    EXPECT_FALSE(s->isRocket);
    s->specialSkillType = SpecialSkillType::机器人;
    c.t.Seconds(4.5);
    EXPECT_EQ(c.gm()->liaoJiList.size(), 4u); // one a second into the four slots
    for (auto& slot : s->rebortClass.liaoJiTrans) EXPECT_TRUE(slot.isInit);
}

