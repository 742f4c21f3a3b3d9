// Street objects: picked up in reach, carried, thrown to fly and land, hurting what they hit while armed.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "game/freemode/panels/RankUPPanel.h"

using namespace Modularity;
using city_test::City;

TEST(CityCarry, ABinInReachIsPickedUpCarriedAndThrownAndItFliesAndLands) {
    City c;
    // The bin nearest the origin, and the hero just in front of it.
    eng::GameObject* bin = nullptr;
    for (auto* tag : c.t->FindObjectsOfType<ArticalTag>())
        if (tag->gameObject()->name().rfind("Bin", 0) == 0 &&
            (!bin || glm::length(tag->transform().position()) < glm::length(bin->transform().position())))
            bin = tag->gameObject();
    ASSERT_TRUE(bin);
    const glm::vec3 at = bin->transform().position();
    const glm::vec3 fwd = bin->transform().forward(); // props face the street
    c.Place({at.x + fwd.x * 1.6f, 0.25f, at.z + fwd.z * 1.6f}, glm::degrees(std::atan2(-fwd.x, -fwd.z)));
    c.t.Frames(3);
    HoldObject* hold = c.hulk()->holdObject.get();
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->BeGrabable.get(), bin);
    EXPECT_TRUE(c.hud()->canGet);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/ThrowBtn"));
    c.t.Seconds(1);
    EXPECT_EQ(hold->HasGrabable.get(), bin);
    EXPECT_EQ(bin->transform().parent(), &c.hulk()->catchTargetPos->transform());
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 1);
    // Carrying, the blow reach is doubled.
    EXPECT_EQ(c.hulk()->fitType, FitType::持有道具);
    eng::Ref<eng::GameObject> thrown(bin);
    const glm::vec3 from = c.hero()->transform().position();
    c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    c.t.Seconds(0.6); // the throw clip's release
    ASSERT_TRUE(thrown.alive());
    EXPECT_FALSE(hold->HasGrabable.alive());
    EXPECT_TRUE(thrown->GetComponent<ArticalTag>()->isFit);
    float top = 0, far = 0;
    for (int k = 0; k < 30 && thrown.alive(); ++k) {
        c.t.Frames(1);
        if (!thrown.alive()) break;
        const glm::vec3 p = thrown->transform().position();
        top = std::max(top, p.y);
        far = std::max(far, glm::distance(glm::vec2(p.x, p.z), glm::vec2(from.x, from.z)));
    }
    EXPECT_GT(top, 1.6f);  // it flew up
    EXPECT_GT(far, 6.f);   // and forward
    c.t.Seconds(1.5);
    EXPECT_FALSE(thrown.alive()); // gone 1.4 s after the throw
}

TEST(CityCarry, AThrownObjectHurtsEnemiesAndCarsWhileArmed) {
    City c;
    auto* enemy = c.Target("Soldier", {0, 0, 0});
    auto* car = c.Target("Van", {0, 0, 0}, "Car");
    auto* other = c.Target("Lamp", {0, 0, 0}, "Untagged");
    auto* bin = c.t->FindObjectOfType<ArticalTag>();
    bin->Hit(enemy); // not armed
    bin->isFit = true;
    bin->Hit(enemy);
    bin->Hit(car);
    bin->Hit(other);
    EXPECT_EQ(c.Taken(enemy), ArticalTag::kEnemyDamage);
    EXPECT_EQ(c.Taken(car), ArticalTag::kCarDamage);
    EXPECT_EQ(c.Hits(other), 0);
}

TEST(CityCarry, ThePickUpButtonWithNothingInReachOffersTheCarrySkill) {
    City c;
    c.Place({0, 0, 0});
    c.t.Frames(2);
    ASSERT_FALSE(c.hud()->canGet);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, 4);
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    c.Click("/Canvas/GameWinrPanel/CloseBtn");
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}
