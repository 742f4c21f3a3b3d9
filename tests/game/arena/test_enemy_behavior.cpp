#include <gtest/gtest.h>

#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "ArenaKit.h"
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
    eng::GameObject* fighter = t.Make("Player");
    Lane() {
        lv = MakeIdleLvCtrl(t);
        lv->player = fighter;
        t.Frames(1);
    }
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
        l.fighter->transform().SetPosition({0, 0, 2.0f - c.distance});
        l.t.Frames(1);
        EXPECT_EQ(e->moveType, c.expected) << "distance " << c.distance;
        const float z0 = e->transform().position().z;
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
    l.t.Make("hulk attack", e->gameObject())->SetActive(false);
    l.t.Frames(1);
    ASSERT_EQ(l.lv->enemylist.size(), 1u);
    auto sparks = [&] {
        int n = 0;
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
    EXPECT_EQ(l.lv->playerATKCounts, 2);
    l.t.Seconds(4.5);
    EXPECT_FALSE(l.t->Find("Enemy")); // sunk away and gone
}

TEST(EnemyBehavior, RangedEnemyTakesTheRoleAfterStandingThreeSeconds) {
    Lane l;
    auto* e = l.Enemy(EnemyType::Away, 2.5f);
    e->_keepDis = 1;
    e->_keepDis2 = {1, 1};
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
    EXPECT_EQ(e->behavior, BehaviorType::Lock);
    l.t.Seconds(1.9);
    EXPECT_EQ(e->behavior, BehaviorType::Lock);
    l.t.Seconds(0.2);
    EXPECT_EQ(e->behavior, BehaviorType::IDEL);
}
