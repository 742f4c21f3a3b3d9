// Street objects: picked up in reach, carried, thrown to fly and land, hurting what they hit while armed.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/physics/Collider.h"
#include "game/freemode/panels/RankUPPanel.h"

using namespace Modularity;
using city_test::City;

namespace {
// The bin nearest the origin, with the hero standing just in front of it, facing it.
eng::GameObject* StandAtABin(City& c) {
    eng::GameObject* bin = nullptr;
    for (auto* tag : c.t->FindObjectsOfType<ArticalTag>())
        if (tag->gameObject()->name().rfind("Bin", 0) == 0 &&
            (!bin || glm::length(tag->transform().position()) < glm::length(bin->transform().position())))
            bin = tag->gameObject();
    if (!bin) return nullptr;
    const glm::vec3 at = bin->transform().position();
    const glm::vec3 fwd = bin->transform().forward(); // props face the street
    c.Place({at.x + fwd.x * 1.6f, 0.25f, at.z + fwd.z * 1.6f}, glm::degrees(std::atan2(-fwd.x, -fwd.z)));
    c.t.Frames(3);
    return bin;
}
// Picks up what is in reach by the HUD's button and waits until it is in his hands.
void Lift(City& c) {
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    c.t.Seconds(1);
}
} // namespace

TEST(CityCarry, ABinInReachIsPickedUpCarriedAndThrownAndItFliesAndLands) {
    City c;
    eng::GameObject* bin = StandAtABin(c);
    ASSERT_TRUE(bin);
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

TEST(CityCarry, AfterAThrowLiftWithNothingInReachOffersTheSkillAndLeavesTheHandsFree) {
    City c;
    ASSERT_TRUE(StandAtABin(c));
    Lift(c);
    ASSERT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 1); // carrying
    Lift(c); // with full hands: no offer, and he carries on
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel"));
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 1);
    c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    c.t.Seconds(2); // thrown and gone
    ASSERT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 2);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn"); // nothing in reach now
    EXPECT_TRUE(c.t->Find("/Canvas/GameWinrPanel")); // the carry skill is offered, as before the first lift
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/ThrowBtn"));
    c.Click("/Canvas/GameWinrPanel/CloseBtn");
    c.t.Seconds(1);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 2); // no carrying pose with empty hands
    EXPECT_NE(c.hulk()->fitType, FitType::持有道具);
}

TEST(CityCarry, ABinThrownAtAWallCloseByStaysOutOfTheBuildingAndOnTheGround) {
    City c;
    // A building's wall on the street side, and the hero on the pavement in front of it, close by.
    eng::GameObject* house = c.t->Find("/City/Block_1_0/Building_0");
    ASSERT_TRUE(house);
    const glm::vec3 centre = house->transform().position();
    const glm::vec3 size = house->GetComponent<eng::BoxCollider>()->size();
    const float wall = centre.z - size.z / 2;
    for (float gap : {0.55f, 1.2f, 2.f}) {
        SCOPED_TRACE(gap);
        c.t.Seconds(2); // the last one thrown is gone
        eng::Ref<eng::GameObject> thrown(StandAtABin(c));
        ASSERT_TRUE(thrown.alive());
        Lift(c);
        ASSERT_EQ(thrown->transform().parent(), &c.hulk()->catchTargetPos->transform());
        c.Place({centre.x, 0.25f, wall - gap}, 0);
        c.t.Frames(2);
        c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
        for (int k = 0; k < 40 && thrown.alive(); ++k) {
            c.t.Frames(1);
            if (!thrown.alive() || thrown->transform().parent()) continue;
            const glm::vec3 p = thrown->transform().position();
            const glm::vec3 in = glm::abs(p - centre) - size / 2.f + 0.15f; // the give of a knock on the wall
            EXPECT_FALSE(in.x < 0 && in.y < 0 && in.z < 0) << k << ": inside the building at " << p.x << " " << p.y << " " << p.z;
            EXPECT_GT(p.y, 0.15f) << k << ": under the pavement";
        }
    }
}
