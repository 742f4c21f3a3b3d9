/*
 * Exercises the older enemy controllers: their random state picks, which state may replace
 * another, walking directions, damage and death, and the ranged variant's differences. Most tests
 * spawn a template into a Lane, call the controller or send it messages, and compare its state id,
 * hp and animator with the level controller's enemy list. The last test loads the real fight scene
 * instead and plays a whole level in which older and newer enemies are mixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "game/arena/ArenaMessages.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/EnemyCtrl.h"
#include "game/arena/LvCtrl.h"
#include "ArenaKit.h"
#include "kit/TestWorld.h"

using FightingSpace::EnemyCtrl;
using FightingSpace::FarAttackEnemyCtrl;
using FightingSpace::LvCtrl;
using S = FightingSpace::StateAnimTypeEnemy;

namespace {
// A level controller that fights nothing, its fighter at the lane's start, and older enemies made from
// their wave templates.
struct Lane {
    // Declared first because the initializers of the next two members use it, and members are
    // initialized in declaration order.
    eng::test::TestWorld t;
    LvCtrl* lv = MakeIdleLvCtrl(t);
    eng::GameObject* fighter = t.Make("Player");
    Lane() {
        // Assigned before the first frame and before any enemy is spawned.
        lv->player = fighter;
        fighter->transform().SetPosition({12, 0, 0});
        t.Frames(1);
    }
    // The default position is 4 units in front of the fighter along z, with an identity rotation,
    // so yaw starts at 0. No frame has run on the new enemy when this returns, and the result is
    // null if the template lacks a T.
    template <class T = EnemyCtrl> T* Spawn(const std::string& tpl, glm::vec3 at = {12, 0, 4}) {
        auto asset = eng::Resources::Load<eng::Template>(tpl);
        EXPECT_TRUE(asset) << tpl;
        eng::GameObject* o = t->Instantiate(*asset, at, glm::quat(1, 0, 0, 0));
        return o->GetComponent<T>();
    }
    eng::Animator* Anim(EnemyCtrl* e) { return e->gameObject()->GetComponent<eng::Animator>(); }
};
} // namespace

TEST(OlderEnemies, FirstRandomStateOnTheFirstFrameAndOneEntryInTheRegistry) {
    for (const char* tpl : {"Arena/Iron", "Arena/FarIron"}) {
        Lane l;
        auto* e = l.Spawn(tpl);
        ASSERT_TRUE(e) << tpl;
        auto* behavior = e->gameObject()->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
        ASSERT_TRUE(behavior) << "wave templates also carry the rotation's component";
        l.t.Frames(1);
        EXPECT_EQ(e->moveTime, 0) << tpl << ": moveTime starts at 5, so the first pick is at once";
        EXPECT_TRUE(e->animID == int(S::IDEL) || e->animID == int(S::WALK)) << tpl;
        // The next state is the one being faded to, so the pick is visible while the transition is
        // still running.
        const auto next = l.Anim(e)->GetNextStateInfo(0);
        EXPECT_TRUE(next.IsName("iron idle") || next.IsName("iron-walking")) << tpl << ": " << next.name;
        EXPECT_EQ(l.lv->enemylist.size(), 1u) << tpl << ": registered once";
        // The template carries both controllers; the rotation's one has to be off so that only the
        // older one drives the body.
        EXPECT_FALSE(behavior->enabled());
        // moveTime restarted from 0 at the first pick, so a value above 2.7 after 2.8 s means that
        // no other pick has reset it.
        l.t.Seconds(2.8);
        EXPECT_GT(e->moveTime, 2.7f) << "the next pick comes 3 s later";
    }
}

TEST(OlderEnemies, StateChangeRefusedBelowAShotOrMore) {
    struct Case {
        S now, asked;
        bool taken;
    };
    // Idle and walk replace each other freely. From a shot upwards a lower state is refused, the
    // rows ranking them Shoot, BEHIT, FALLGROUND, DIE: a hit interrupts no fall, and nothing here
    // brings back the dead.
    const Case cases[] = {
        {S::WALK, S::IDEL, true},        {S::IDEL, S::WALK, true},        {S::Shoot, S::WALK, false},
        {S::Shoot, S::Shoot, true},      {S::BEHIT, S::Shoot, false},     {S::BEHIT, S::FALLGROUND, true},
        {S::FALLGROUND, S::BEHIT, false}, {S::RunAttack, S::DIE, true},   {S::DIE, S::BEHIT, false},
    };
    Lane l;
    auto* e = l.t.Add<EnemyCtrl>("Old");
    for (const Case& c : cases) {
        // Written directly to bypass the rule under test, so one enemy can serve all the rows
        // whatever state the previous one left.
        e->animID = int(c.now);
        e->SetAnimCtrl(c.asked, 0);
        EXPECT_EQ(e->animID, int(c.taken ? c.asked : c.now)) << int(c.now) << " -> " << int(c.asked);
    }
}

TEST(OlderEnemies, WalkDirectionsAndTheFarRule) {
    struct Case {
        int i;
        float fighterZ;
        float yaw; // expected local yaw; the fighter is straight behind (-z) or ahead (+z)
    };
    // The enemy stands at z 4, so a fighter at z 0 lies at yaw 180 and one at z 8 or 20 at yaw 0.
    // Values 4 and 5 turn the enemy sideways instead of towards the fighter.
    const Case cases[] = {{0, 0, 180}, {3, 0, 180}, {4, 0, 90}, {5, 0, -90}, {7, 8, 0}, {2, 20, 0}};
    for (const Case& c : cases) {
        Lane l;
        l.fighter->transform().SetPosition({12, 0, c.fighterZ});
        auto* e = l.Spawn("Arena/Iron");
        // The yaw is read with no frame in between, so the turn has to be applied inside this
        // call.
        e->SetAnimCtrl(S::WALK, c.i);
        EXPECT_NEAR(e->transform().localEulerAngles().y, c.yaw, 0.01f) << "i " << c.i << ", fighter at " << c.fighterZ;
    }
}

TEST(OlderEnemies, KilledRemovedAndDestroyedThreeSecondsLaterThenDeaf) {
    Lane l;
    auto* e = l.Spawn("Arena/Iron");
    l.t.Frames(1);
    l.t.Send(e->gameObject(), "BeAttack", 30);
    EXPECT_EQ(e->hp, 20);
    EXPECT_TRUE(l.t.log.contains("敌人受到攻击30"));
    l.t.Send(e->gameObject(), "BeHit", true); // a punch's argument is ignored
    EXPECT_EQ(e->animID, int(S::BEHIT));
    // 20 - 30 would be -10, but hp stops at 0. The same blow also takes the enemy off the list and
    // starts the death state.
    l.t.Send(e->gameObject(), "BeAttack", 30);
    EXPECT_EQ(e->hp, 0);
    EXPECT_TRUE(l.lv->enemylist.empty());
    EXPECT_EQ(e->animID, int(S::DIE));
    EXPECT_TRUE(l.Anim(e)->GetNextStateInfo(0).IsName("iron die"));
    EXPECT_EQ(l.lv->playerATKCounts, 0) << "these controllers do not count the combo";

    // Cleared so that the lines logged by the earlier blows cannot match the checks below.
    l.t.log.clear();
    for (const char* msg : {"BeAttack", "BeHit", "BeHitBig"}) l.t.Send(e->gameObject(), msg, 10);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->animID, int(S::DIE));
    EXPECT_FALSE(l.t.log.contains("敌人受到攻击"));
    EXPECT_FALSE(l.t.log.contains("播放敌人受击"));

    // 2.9 s and then 3.1 s bracket the three-second delay. The body is looked up by name because e
    // dangles once it is destroyed.
    l.t.Seconds(2.9);
    EXPECT_TRUE(l.t->Find("Iron(Clone)"));
    l.t.Seconds(0.2);
    EXPECT_FALSE(l.t->Find("Iron(Clone)"));
}

TEST(OlderEnemies, FarControllerFadesIdleInEarlyAndEndsItsWalkByClip) {
    Lane l;
    auto* near = l.Spawn("Arena/Iron");
    auto* far = l.Spawn<FarAttackEnemyCtrl>("Arena/FarIron", {13, 0, 4});
    ASSERT_TRUE(far);
    l.t.Frames(1);
    for (auto* e : {near, static_cast<EnemyCtrl*>(far)}) {
        // Overwrites whatever the first frame picked at random, so both enemies take the idle
        // request from the same state.
        e->animID = 0;
        e->SetAnimCtrl(S::IDEL);
    }
    EXPECT_NEAR(l.Anim(near)->GetNextStateInfo(0).normalizedTime, 0.f, 1e-4f);
    // A negative time starts the fade a fifth of a clip before the idle's beginning.
    EXPECT_NEAR(l.Anim(far)->GetNextStateInfo(0).normalizedTime, -0.2f, 1e-4f);

    far->SetAnimCtrl(S::WALK, 5);
    ASSERT_EQ(far->animID, int(S::WALK));
    // Counting up from -10 to the 3 s threshold takes 13 s, far beyond this wait, so the return to
    // idle can only come from the clip's end.
    far->moveTime = -10; // no random pick meanwhile
    l.t.Seconds(1.2);     // one pass of its walk clip
    EXPECT_EQ(far->animID, int(S::IDEL)) << "MoveCallBack() at the end of the stride";
}

// Level 2 of the scene's table sends one of each older enemy among its melee and ranged enemies:
// each body is listed once, the melee rotation still turns, and killing everything wins the level.
TEST(OlderEnemies, LevelTwoWithOlderEnemiesIsWon) {
    eng::test::TestWorld t;
    // Has to be stored before the scene loads. The 1 after the underscore comes out as lvID 2.
    t.prefs().SetString("archiveFight", "True-True-True_1");
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t.Load("FightingScence_9.14");
    t.Frames(2);
    LvCtrl* lv = LvCtrl::Instance();
    ASSERT_EQ(lv->lvID, 2);
    lv->GameStart();
    t.Frames(2);
    std::set<std::string> kinds;
    bool olderSeen = false, roleGiven = false;
    // At 30 frames a second this allows 40 s of fighting; the loop ends early once the win panel
    // exists.
    for (int frame = 0; frame < 30 * 40 && !t->Find("Maincanvas/GameWinrPanel"); ++frame) {
        std::set<eng::GameObject*> unique;
        for (auto& e : lv->enemylist) {
            if (!e.alive()) continue; // destroyed at the end of the last frame, dropped at the next
            unique.insert(e.get());
            kinds.insert(e->name());
            olderSeen |= e->GetComponent<EnemyCtrl>() != nullptr;
            // Older enemies carry this component disabled, so the check keeps their unused role
            // from counting as a turn.
            if (auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>(); b && b->enabled())
                roleGiven |= b->behaviorType == FightingSpace::Enemy::BehaviorType::ATKING_ACTIVE;
        }
        // The set holds bodies and this counts entries, so one enemy listed twice would give 1
        // against 2.
        const auto listed = std::count_if(lv->enemylist.begin(), lv->enemylist.end(), [](auto& e) { return e.alive(); });
        ASSERT_EQ(unique.size(), size_t(listed)) << "a body listed twice";
        // The blows go over a copy of the list, because a killing blow removes its target from
        // enemylist and would invalidate the iteration.
        if (frame % 30 == 29) // a blow a second on everything that is listed
            for (auto e : std::vector(lv->enemylist))
                if (e.alive()) e->SendMessage(Msg::BeAttack, 100);
        t.Frames(1);
    }
    // These were gathered frame by frame, since the enemies are gone by the time the level is won.
    EXPECT_TRUE(olderSeen);
    EXPECT_TRUE(kinds.count("Iron(Clone)") && kinds.count("FarIron(Clone)"));
    EXPECT_TRUE(roleGiven) << "the melee enemies still take turns";
    EXPECT_TRUE(t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << lv->enemylist.size();
}
