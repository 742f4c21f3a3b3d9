/*
 * Plays the fighter in a small test world and checks what its animator, hit points, reach and
 * weapon do. Input comes as animation requests, direct calls, or messages such as CallBackAttack,
 * whose number picks the blow or the weapon action. The tests then step frames or seconds and read
 * back the animator's index and state, the hit points and which objects are shown. The fixture
 * sets up the level controller before the fighter, and the enemy test reads its registry through
 * the same singleton.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/WeaponF3D.h"
#include "game/arena/PlayerCtrl.h"
#include "game/arena/RocketEnemy.h"
#include "engine/physics/Collider.h"
#include "game/core/UIManager.h"
#include "ArenaKit.h"
#include "game/arena/MainPanel.h"
#include "kit/TestWorld.h"

using FightingSpace::StateAnimType;

namespace {
// The fighter with its authored state machine, beside a level controller that fights nothing.
struct Fighter {
    eng::test::TestWorld t;
    eng::GameObject* o = nullptr;
    FightingSpace::PlayerCtrl* p = nullptr;
    FightingSpace::AnimCtrl* a = nullptr;
    eng::Animator* anim = nullptr;
    Fighter() {
        MakeIdleLvCtrl(t);
        o = t.Make("Player");
        anim = o->AddComponent<eng::Animator>();
        std::string err;
        anim->SetController(eng::Resources::Load<eng::AnimatorController>("ArenaFighter", err));
        // Reports a failed load but lets the constructor go on: gtest's fatal ASSERT macros can't
        // be used in a constructor.
        EXPECT_EQ(err, "");
        a = o->AddComponent<FightingSpace::AnimCtrl>();
        p = o->AddComponent<FightingSpace::PlayerCtrl>();
        // The base of the sums below: a blow of 200 ends exactly at 0, and a rocket of 25 leaves
        // 175.
        p->HP = 200;
        t.Frames(2);
    }
    std::string State() { return anim->GetCurrentStateInfo(0).name; }
    // Steps one frame after asking, so a second request meets the first one already in force.
    void Request(StateAnimType s) {
        a->PlayerAnim(s);
        t.Frames(1);
    }
};
} // namespace

TEST(ArenaFighter, ActionPriorities) {
    struct Case {
        StateAnimType first, second;
        int index; // "AnimAndex" after both requests
    };
    // An index that stays at the first request's own value means the second was refused: the skill
    // holds 5, the dodge 7 and the punch 1.
    const Case cases[] = {
        {StateAnimType::SK_1, StateAnimType::Dodge, 7},     // a dodge interrupts a skill
        {StateAnimType::SK_1, StateAnimType::BEHIT, 5},     // a hit reaction during a skill is ignored
        {StateAnimType::Dodge, StateAnimType::FALLGROUND, 7}, // no knock-down during the roll
        {StateAnimType::ATK_1, StateAnimType::BEHIT, 3},    // hits interrupt punches
        {StateAnimType::ATK_1, StateAnimType::Pick_Up, 1},  // pick-up only from idle or run
    };
    for (const Case& c : cases) {
        Fighter f;
        f.Request(c.first);
        f.Request(c.second);
        EXPECT_EQ(f.anim->GetInteger("AnimAndex"), c.index) << int(c.first) << " then " << int(c.second);
    }
}

TEST(ArenaFighter, PunchDuringThePunchChainsTheSecondPunch) {
    Fighter f;
    f.p->OnFit();
    f.t.Frames(4);
    EXPECT_EQ(f.State(), "attack-0");
    f.p->OnFit(); // during the first punch: the second one is asked for
    EXPECT_TRUE(f.anim->GetBool("Atk2"));
    bool second = false;
    // Polls frame by frame and stops at the first match, since the second punch may come on any
    // frame; the limit of 60 ends the test if it never comes.
    for (int k = 0; k < 60 && !second; ++k) {
        f.t.Frames(1);
        second = f.State() == "attack-2";
    }
    EXPECT_TRUE(second);
}

TEST(ArenaFighter, RollIgnoresDamageAndZeroHpOpensGameOverTwoSecondsLater) {
    Fighter f;
    auto* over = f.t.Make("GameOverPanel");
    UIManager::Instance()->AddPanel(ScencePanemlType::ScenceType::GAME, ScencePanemlType::PanelType::GAMEOVER, over);
    f.Request(StateAnimType::Dodge);
    f.t.Frames(2);
    // Fatal, because the damage check below proves something only while the roll state is playing.
    ASSERT_EQ(f.State(), "froward");
    f.t.Send(f.o, "BeAttack", 50);
    EXPECT_FLOAT_EQ(f.p->HP, 200);
    // Long enough for the roll to end, so the next blow counts.
    f.t.Seconds(1.5);
    f.t.Send(f.o, "BeAttack", 200); // exactly to 0
    EXPECT_FLOAT_EQ(f.p->HP, 0);
    // The two checks bracket the delay: still closed 1.9 s after the fatal blow, open at 2.1 s.
    f.t.Seconds(1.9);
    EXPECT_FALSE(over->activeSelf());
    f.t.Seconds(0.2);
    EXPECT_TRUE(over->activeSelf());
    EXPECT_EQ(f.t->time().timeScale, 0);
}

TEST(ArenaFighter, KilledDuringAHitReactionStaysDown) {
    Fighter f;
    f.t.Send(f.o, "BeHit", true);
    f.t.Frames(3);
    ASSERT_GT(f.anim->GetInteger("AnimAndex"), 0); // the reaction's index, its ending event not reached
    f.t.Send(f.o, "BeAttack", 200);
    // The first "death" frame sets down; after that a frame in another state means the fighter
    // stood up. Frames before the fall don't count.
    bool down = false, stoodUp = false;
    for (int i = 0; i < 90; ++i) { // until the game-over panel would hold time
        f.t.Frames(1);
        if (f.State() == "death") down = true;
        else if (down) stoodUp = true;
    }
    EXPECT_TRUE(down);
    EXPECT_FALSE(stoodUp) << "the corpse got up and fell again";
}

TEST(ArenaFighter, PunchHitsEveryEnemyInReach) {
    Fighter f;
    auto* lv = FightingSpace::LvCtrl::Instance();
    std::vector<FightingSpace::Enemy::EnemyBehaviorBase*> enemies;
    // Two enemies inside the punch's reach and one beyond it, so the blow must strike more than
    // one but not all.
    for (float z : {0.5f, 0.9f, 1.5f}) {
        auto* o = f.t.Make("Enemy");
        o->transform().SetPosition({0, 0, z});
        auto* e = o->AddComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
        e->hpDefcult = 100;
        enemies.push_back(e);
    }
    f.t.Frames(1);
    ASSERT_EQ(lv->enemylist.size(), 3u);
    // Event 3 is a punch worth 30: 100 becomes 70 for the two in reach.
    f.t.Send(f.o, "CallBackAttack", 3);
    EXPECT_EQ(enemies[0]->hp, 70);
    EXPECT_EQ(enemies[1]->hp, 70);
    EXPECT_EQ(enemies[2]->hp, 100);
    EXPECT_EQ(enemies[1]->behaviorType, FightingSpace::Enemy::BehaviorType::BEHIT);
}

TEST(ArenaFighter, WeaponReachIsThreeWhileHeldAndOneAndAHalfAfterTheThrow) {
    Fighter f;
    auto* canvas = f.t.Make("Maincanvas");
    auto* hud = f.t.Make("MainPanel", canvas);
    hud->AddComponent<FightingSpace::MainPanel>();
    auto* pickBtn = f.t.Make("PickUpBtn", hud);
    auto* throwBtn = f.t.Make("ThrowBtn", hud);
    // Both buttons start hidden, so seeing one later proves the weapon logic showed it.
    pickBtn->SetActive(false);
    throwBtn->SetActive(false);
    auto* carried = f.t.Make("Bat_hand", f.o);
    carried->AddComponent<WeaponF3D>()->SetEnabled(false);
    carried->SetActive(false);
    f.p->getGoS = {carried};
    auto* ground = f.t.Make("Bat_1");
    ground->AddComponent<WeaponF3D>();
    ground->transform().SetPosition({0, 0, 0.8f});
    f.t.Frames(1);
    ASSERT_EQ(f.p->getGo.get(), ground);
    EXPECT_TRUE(pickBtn->activeSelf());

    // Event 8 takes the weapon: the ground one disappears, the one in the hand appears, and the
    // buttons swap.
    f.t.Send(f.o, "CallBackAttack", 8);
    EXPECT_FLOAT_EQ(f.p->atkDis, 3);
    EXPECT_TRUE(carried->activeSelf());
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_FALSE(pickBtn->activeSelf());
    EXPECT_TRUE(throwBtn->activeSelf());
    EXPECT_FLOAT_EQ(f.anim->GetFloat("Idle"), 1);

    f.t.Send(f.o, "CallBackAttack", 9);
    EXPECT_FLOAT_EQ(f.p->atkDis, 1.5f);
    EXPECT_FALSE(carried->activeSelf());
    EXPECT_FALSE(throwBtn->activeSelf());
    // The throw puts a new copy into the world, while the one in the hand is only hidden.
    auto* thrown = f.t->Find("Bat_hand(Clone)");
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(thrown->GetComponent<WeaponF3D>()->isGet);
}

TEST(ArenaFighter, RocketOnTheFighterKnocksDownAndDamages) {
    Fighter f;
    auto* col = f.o->AddComponent<eng::BoxCollider>();
    f.o->SetTag("Player");
    auto* body = f.t.Make("Rocket");
    auto* head = f.t.Make("Head", body);
    auto* flame = f.t.Make("Flame", head);
    auto* blast = f.t.Make("Blast", head);
    blast->SetActive(false);

    auto* rocket = head->AddComponent<FightingSpace::RocketEnemy>();
    rocket->damage = 25;
    rocket->flloow = f.o;
    f.t.Frames(1);
    // Called by hand with the fighter's collider, so the test needs no flight and no physics
    // contact.
    rocket->OnTriggerEnter(*col);
    EXPECT_FLOAT_EQ(f.p->HP, 175);
    EXPECT_EQ(f.anim->GetInteger("AnimAndex"), 4); // knocked down
    EXPECT_FALSE(rocket->flloow.alive());
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_EQ(blast->transform().parent(), nullptr); // the blast stays where it went off
}
