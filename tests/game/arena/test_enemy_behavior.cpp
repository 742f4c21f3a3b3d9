/*
 * Runs arena enemies against a motionless fighter and checks distance keeping, damage, hit
 * recovery, speed and the boss's rockets. Most tests place a hand-built enemy in a small lane, set
 * its fields, advance time by frames or seconds and read its state; the rocket tests load boss
 * templates instead. Blows arrive as named messages, and waits are chosen just before and just
 * after a time limit to pin it down.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/RocketEnemy.h"
#include "ArenaKit.h"
#include "kit/MessageProbe.h"
#include "kit/TestWorld.h"

using FightingSpace::LvCtrl;
using FightingSpace::Enemy::BehaviorType;
using FightingSpace::Enemy::EnemyBehaviorBase;
using FightingSpace::Enemy::EnemyType;
using MoveType = EnemyBehaviorBase::MoveType;

namespace {
// A lane with a level controller that fights nothing of its own, a fighter at the origin and enemies
// placed along z.
struct Lane {
    eng::test::TestWorld t;
    LvCtrl* lv = nullptr;
    // Built from t, so t must stay declared above it: members are initialised in declaration
    // order.
    eng::GameObject* fighter = t.Make("Player");
    Lane() {
        lv = MakeIdleLvCtrl(t);
        lv->player = fighter;
        t.Frames(1);
    }
    // Returns an active enemy that has not yet run a frame, so callers advance time before
    // checking its state. The defaults are a distance band of 1.5 to 2.5 and a 0.5 s delay before
    // moving.
    EnemyBehaviorBase* Enemy(EnemyType kind, float z, int hp = 60) {
        auto* o = t.Make("Enemy");
        o->SetActive(false);
        o->transform().SetPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyBehaviorBase>();
        e->enemyType = kind;
        e->hpDefcult = hp;
        e->keepDis = {1.5f, 2.5f};
        e->moveBehavior.moveTime = 0.5f;
        o->SetActive(true);
        return e;
    }
};
} // namespace

TEST(EnemyBehavior, MeleeBandEdgesCountAsOutsideAndMoveAfterTheDelay) {
    struct Case {
        float distance;
        MoveType expected;
    };
    const Case cases[] = {{1.5f, MoveType::KEEP_AWAY}, {2.0f, MoveType::STAND}, {2.5f, MoveType::KEEP_AWAY}};
    for (const Case& c : cases) {
        Lane l;
        auto* e = l.Enemy(EnemyType::CloseEnemy, 2.0f); // inside its band: it stands
        l.t.Frames(1);
        l.lv->enemylist.clear(); // out of the attacker rotation: it only keeps its band
        e->behaviorType = BehaviorType::ATKING_UNACTIVE;
        l.t.Frames(1);
        ASSERT_EQ(e->moveType, MoveType::STAND);
        // The enemy stands at z = 2, so a distance of 1.5 puts the fighter at 0.5 and 2.5 puts it
        // at -0.5. These values are exact in a float, so the edges are hit precisely and not by
        // rounding.
        l.fighter->transform().SetPosition({0, 0, 2.0f - c.distance});
        l.t.Frames(1);
        EXPECT_EQ(e->moveType, c.expected) << "distance " << c.distance;
        const float z0 = e->transform().position().z;
        // 0.4 s stays short of the 0.5 s delay; the further 0.3 s below goes past it.
        l.t.Seconds(0.4);
        EXPECT_FLOAT_EQ(e->transform().position().z, z0) << "no move before moveBehavior.moveTime";
        if (c.expected != MoveType::KEEP_AWAY) continue;
        l.t.Seconds(0.3);
        EXPECT_NE(e->transform().position().z, z0) << "distance " << c.distance;
    }
}

TEST(EnemyBehavior, DamageCountsTheComboAndOnlyNonKillingBlowsSpark) {
    Lane l;
    auto* e = l.Enemy(EnemyType::CloseEnemy, 5, 60);
    // The inactive child is the pattern for the spark: each spark is found as a clone carrying
    // this name.
    l.t.Make("hulk attack", e->gameObject())->SetActive(false);
    l.t.Frames(1);
    ASSERT_EQ(l.lv->enemylist.size(), 1u);
    auto sparks = [&] {
        int n = 0;
        // Each matching object adds one; those already on their way out are skipped, so a finished
        // spark is not counted.
        for (auto* o : l.t->AllObjects()) n += o->name() == "hulk attack(Clone)" && !o->isDestroying();
        return n;
    };
    l.t.Send(e->gameObject(), "BeAttack", 30);
    EXPECT_EQ(e->hp, 30);
    EXPECT_EQ(sparks(), 1);
    l.t.Send(e->gameObject(), "BeAttack", 30);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(sparks(), 1); // the killing blow adds none
    EXPECT_TRUE(l.lv->enemylist.empty());
    EXPECT_EQ(e->behaviorType, BehaviorType::DIE);
    l.t.Send(e->gameObject(), "BeAttack", 30); // a body is not hit again
    // Three blows were sent but the combo is 2, since the third reached an enemy already at 0.
    EXPECT_EQ(l.lv->playerATKCounts, 2);
    l.t.Seconds(4.5);
    EXPECT_FALSE(l.t->Find("Enemy")); // sunk away and gone
}

TEST(EnemyBehavior, RangedEnemyTakesTheRoleAfterStandingThreeSeconds) {
    Lane l;
    auto* e = l.Enemy(EnemyType::Away, 2.5f);
    e->_keepDis = 1;
    e->_keepDis2 = {1, 1};
    // 2.8 s falls short of the three seconds and 3.2 s in total goes past them, so the change of
    // role must happen between the two checks.
    l.t.Seconds(2.8);
    EXPECT_EQ(e->behaviorType, BehaviorType::ATKING_UNACTIVE);
    EXPECT_EQ(e->moveType, MoveType::STAND);
    l.t.Seconds(0.4);
    EXPECT_EQ(e->behaviorType, BehaviorType::ATKING_ACTIVE);
}

TEST(EnemyBehavior, HitTakesTheEnemyOutOfTheRotationForTwoSeconds) {
    Lane l;
    auto* e = l.Enemy(EnemyType::CloseEnemy, 2);
    l.t.Frames(2);
    l.t.Send(e->gameObject(), "BeHit", true);
    EXPECT_EQ(e->behaviorType, BehaviorType::BEHIT);
    // Two separate fields are checked: behaviorType tells of the hit, while behavior holds the
    // lock, still there at 1.9 s and gone by 2.1 s.
    EXPECT_EQ(e->behavior, BehaviorType::Lock);
    l.t.Seconds(1.9);
    EXPECT_EQ(e->behavior, BehaviorType::Lock);
    l.t.Seconds(0.2);
    EXPECT_EQ(e->behavior, BehaviorType::IDEL);
}

TEST(EnemyBehavior, UnseenEnemyMovesThreeTimesAsFast) {
    Lane l;
    auto* cam = l.t.Make("Main Camera");
    cam->transform().SetPosition({0, 1, -10}); // looks along +z, at the lane
    cam->AddComponent<eng::Camera>();
    auto* e = l.Enemy(EnemyType::CloseEnemy, 8);
    // The renderer sits two levels below the enemy, so being seen has to be noticed from a deeper
    // part and not from the enemy's own object.
    auto* part = l.t.Make("Body", l.t.Make("Hips", e->gameObject())); // drawn by a part under a bone
    part->AddComponent<eng::MeshRenderer>();
    l.t.Frames(2);
    l.lv->enemylist.clear(); // out of the attacker rotation: it keeps its band, approaching at 4 x moveSpeed
    e->behaviorType = BehaviorType::ATKING_UNACTIVE;
    // With no delay left, the enemy moves from the next frame on. Starting at 8, it stays well
    // outside its 2.5 limit for the few frames measured, so it keeps approaching.
    e->moveBehavior.moveTime = 0;
    e->_moveTime = 0;
    // Runs one frame and returns the distance covered towards the fighter, positive because the
    // enemy comes down along z.
    auto stride = [&] {
        const float z0 = e->transform().position().z;
        l.t.Frames(1);
        return z0 - e->transform().position().z;
    };
    l.t.Frames(1);
    EXPECT_EQ(e->moveSpeed, 1);
    const float seen = stride();
    // Speed 4 x 1 over a thirtieth of a second is about 0.133; unseen, 4 x 3 gives 0.4.
    EXPECT_NEAR(seen, 4.f / 30.f, 1e-3f);
    cam->transform().SetEulerAngles({0, 180, 0}); // no camera renders it now
    // The turned camera needs a frame to take effect before the speed is read.
    l.t.Frames(1);
    EXPECT_EQ(e->moveSpeed, 3);
    EXPECT_NEAR(stride(), 3 * seen, 1e-3f);
    cam->transform().SetEulerAngles({0, 0, 0});
    l.t.Frames(1);
    EXPECT_EQ(e->moveSpeed, 1);
}

TEST(EnemyBehavior, BossClipLaunchesARocketThatHomesThenFliesStraightIntoTheFighter) {
    Lane l;
    l.fighter->SetTag("Player");
    l.fighter->AddComponent<eng::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
    eng::test::MessageProbe probe(l.t.world());
    // Watching starts before any rocket exists, so the first message recorded is the first blow.
    probe.Watch(l.fighter);
    auto boss = eng::Resources::Load<eng::Template>("Arena/Boss_1");
    ASSERT_TRUE(boss);
    eng::GameObject* b = l.t->Instantiate(*boss, {0, 0, 11}, glm::quat(1, 0, 0, 0));
    l.t.Frames(1);
    auto* anim = b->GetComponent<eng::Animator>();
    anim->Play("RocketAttack", 0, 0.f); // as its machine does after a slam
    auto rockets = [&] {
        std::vector<FightingSpace::RocketEnemy*> out;
        for (auto* r : l.t->FindObjectsOfType<FightingSpace::RocketEnemy>())
            if (!r->gameObject()->isDestroying()) out.push_back(r);
        return out;
    };
    l.t.Seconds(0.55);
    ASSERT_EQ(rockets().size(), 1u) << "RocketStart(0) at the clip's 0.5 s";
    FightingSpace::RocketEnemy* r = rockets()[0];
    // The rocket component sits on a child and its parent is the body that is followed. A Ref is
    // held because the body may be destroyed during the flight, and the loop asks whether it is
    // still alive.
    eng::Ref<eng::GameObject> body = r->transform().parent()->gameObject();
    l.t.Seconds(0.5); // the climb to its target point
    EXPECT_EQ(r->flloow.get(), l.fighter) << "homing once it reached its launch target";
    EXPECT_EQ(rockets().size(), 2u) << "OnFeiDanSkill(1) 0.3 s after the first";

    // Negative means the rocket has not let go yet; only the first release is recorded.
    float letGo = -1;
    // Ends at the first message to the fighter, when the body is gone, or after 240 frames, which
    // is 8 s, so a rocket that misses cannot hang the test.
    for (int f = 0; f < 30 * 8 && probe.Of(l.fighter).empty() && body.alive(); ++f) {
        const bool homing = r->flloow.alive();
        // Measured before the frame runs, so at release the value is one frame old and somewhat
        // large. That is why the limit below is 5.5 and not 5.
        const float d = glm::distance(body->transform().position(), l.fighter->transform().position());
        l.t.Frames(1);
        if (homing && !r->flloow.alive() && letGo < 0) letGo = d;
    }
    EXPECT_GT(letGo, 0) << "it stopped homing";
    EXPECT_LT(letGo, 5.5f) << "within 5 units (measured a frame before)";
    const auto got = probe.Of(l.fighter);
    // Must stop the test here if it fails, as the lines below index the first two messages.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].text(), "BeHitBig");
    EXPECT_EQ(got[1].text(), "BeAttack 15");
    for (int k : {0, 1}) EXPECT_EQ(got[k].sender, "FightingSpace.RocketEnemy") << "the rocket's own blow, " << k;
}

TEST(EnemyBehavior, SecondRocketWithinATenthOfASecondIsDropped) {
    Lane l;
    auto boss = eng::Resources::Load<eng::Template>("Arena/Boss_2");
    eng::GameObject* b = l.t->Instantiate(*boss, {0, 0, 11}, glm::quat(1, 0, 0, 0));
    l.t.Frames(1);
    auto count = [&] { return l.t->FindObjectsOfType<FightingSpace::RocketEnemy>().size(); };
    l.t.Send(b, "RocketStart", 0);
    // Sent with no frame in between, so it falls inside the tenth of a second and the count stays
    // at 1.
    l.t.Send(b, "OnFeiDanSkill", 1);
    EXPECT_EQ(count(), 1u);
    // Three frames of a thirtieth of a second make up the 0.1 s, after which the same message
    // launches a second rocket.
    l.t.Frames(3);
    l.t.Send(b, "OnFeiDanSkill", 1);
    EXPECT_EQ(count(), 2u);
    l.t.Send(b, "RocketStart", 7); // no such target: nothing, and no guard taken
    EXPECT_EQ(count(), 2u);
}
