/*
 * Places enemies by hand around a fighter, steps the world by frames or seconds, and checks who
 * attacks, when blows land and what they leave behind. The cases act by setting a component's
 * fields, calling it directly or sending an object a message, then read the enemy's state, the
 * fighter's HP or the animator's state. Each case builds its own world, so nothing carries over
 * between them. Many timed checks look shortly before and shortly after the expected moment, so a
 * changed delay in the game means moving both waits.
 */
#include <gtest/gtest.h>

#include "engine/render/ModelRenderer.h"

#include "BrawlerKit.h"
#include "engine/render/Renderer.h"
#include "game/brawler/BrawlerHits.h"
#include "game/brawler/DistancePlayer.h"
#include "game/brawler/FSMForTree.h"
#include "kit/MessageProbe.h"

using FIGHT3D::BehavorState;

// The gunner is placed first and takes index 0, the boxers 1 and 2. A first turn of 1 therefore
// shows that the choice skips a ranged enemy instead of starting at the front of the list.
TEST(BrawlerEnemies, AttackerTurnPassesFromMeleeToMeleeAndBack) {
    BrawlerBench b;
    auto* ranged = b.Enemy("Gunner", 0, 8);
    auto* a = b.Enemy("Boxer", 3, 3);
    auto* c = b.Enemy("Boxer", -3, 3);
    b.t.Frames(1);
    EXPECT_EQ(b.center()->atkEnemyID, 1);
    EXPECT_EQ(b.B(a)->behavorState, BehavorState::ATK);
    EXPECT_EQ(b.B(c)->behavorState, BehavorState::IDEL);
    EXPECT_EQ(b.B(ranged)->behavorState, BehavorState::IDEL);
    // A steps up and strikes: the turn passes to B the next frame.
    a->transform().SetPosition({0.5f, 0, 0});
    b.t.Frames(2);
    EXPECT_TRUE(b.B(a)->isATK);
    EXPECT_EQ(b.center()->atkEnemyID, 2);
    EXPECT_EQ(b.B(c)->behavorState, BehavorState::ATK);
    // After B the choice starts again from the first melee enemy.
    c->transform().SetPosition({-0.5f, 0, 0});
    b.t.Frames(3);
    EXPECT_TRUE(b.B(c)->isATK);
    EXPECT_EQ(b.center()->atkEnemyID, 1);
}

TEST(BrawlerEnemies, NoAttackerAndNoStrikeWhileTheFighterIsDownRollingOrDead) {
    // A new bench for each state, because the enemy, the log and the fighter's machine would
    // otherwise keep what the previous state left.
    for (const char* state : {"FallGround", "getup", "froward", "Die"}) {
        BrawlerBench b;
        auto* a = b.Enemy("Boxer", 0.5f, 0);
        b.FighterIn(state);
        // The centre names no attacker in these states, so the attack state is forced here. At 0.5
        // the boxer is close enough to strike, which leaves the fighter's state as the reason it
        // does not.
        b.B(a)->behavorState = BehavorState::ATK;
        // Cleared after the fighter has entered the state, so the lock message must come from the
        // three frames that follow.
        b.t.log.clear();
        b.t.Frames(3);
        EXPECT_EQ(b.center()->atkEnemyID, -1) << state;
        EXPECT_TRUE(b.t.log.contains("PLAYER IS LOCK")) << state;
        EXPECT_FALSE(b.B(a)->isATK) << state << ": walks up but does not strike";
    }
}

// Watches the gunner for 12 seconds at 30 frames a second: 5 for the first wait, 5 for the second,
// and about 2 to spare for the shot between them.
TEST(BrawlerEnemies, RangedEnemyAsksToShootFiveSecondsAfterItsStartAndAfterEachShot) {
    BrawlerBench b;
    auto* g = b.Enemy("Gunner", 0, 3);
    auto* beh = b.B(g);
    std::vector<double> asks, shots;
    double now = 0;
    BehavorState last = beh->behavorState;
    for (int f = 0; f < 30 * 12; ++f) {
        b.t.Frames(1);
        now += 1.0 / 30;
        // Records changes, not states: entering ATK is a request to shoot, and leaving it counts
        // as the shot. Without the comparison with the last frame, every frame spent in ATK would
        // add an entry.
        if (beh->behavorState == BehavorState::ATK && last != BehavorState::ATK) asks.push_back(now);
        if (beh->behavorState != BehavorState::ATK && last == BehavorState::ATK) shots.push_back(now);
        last = beh->behavorState;
    }
    ASSERT_GE(asks.size(), 2u);
    ASSERT_GE(shots.size(), 1u);
    EXPECT_NEAR(asks[0], 5.0, 0.1);
    // Measured from the end of the first shot, not from the first request, so the time taken to
    // shoot is not part of the five seconds.
    EXPECT_NEAR(asks[1] - shots[0], 5.0, 0.1);
}

TEST(BrawlerEnemies, BossChargeChecksTenTimesHalfASecondApart) {
    BrawlerBench b;
    eng::test::MessageProbe probe(b.t.world());
    probe.Watch(b.p->gameObject());
    auto* beh = b.BossAttacking("Boss_2", 1.5f, 0);
    ASSERT_TRUE(beh->isStartSkill);
    EXPECT_TRUE(beh->_lockLookat);
    // The wind-up first: the boss stands glowing red, its path marked on the ground ahead of it, and
    // nobody is hurt until it has passed.
    eng::GameObject* mark = b.t->Find("ChargeMark");
    ASSERT_TRUE(mark) << "the charge's path is marked";
    const glm::vec3 at = beh->transform().position(), ahead = beh->transform().forward();
    const glm::vec3 toMark = mark->transform().position() - at;
    // The offset is flattened and projected on the boss's forward direction. The mark's centre
    // must lie half the charge length ahead, so that a mark as long as the charge starts at the
    // boss and ends where the charge does.
    EXPECT_NEAR(glm::dot(glm::vec3(toMark.x, 0, toMark.z), ahead), beh->chargeLength / 2, 0.1f) << "along the way it will go";
    EXPECT_NEAR(mark->transform().position().y, at.y, 0.1f) << "on the ground";
    bool glowing = false;
    // Red must be strong and also clearly above green: plain white (1, 1, 1) passes the first test
    // but fails the second, since 1 is not above 1.3.
    for (auto* r : beh->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
        if (const glm::vec4 c = r->material().color; c.x > 0.6f && c.x > c.y + 0.3f) glowing = true;
    for (auto* r : beh->gameObject()->GetComponentsInChildren<eng::ModelRenderer>()) // a model: its tint
        if (const glm::vec4 c = r->material().color; c.x > 0.6f && c.x > c.y + 0.3f) glowing = true;
    EXPECT_TRUE(glowing) << "the boss's body is drawn red";
    b.t.Seconds(beh->chargeWindUp - 0.05);
    EXPECT_EQ(probe.Count(b.p->gameObject(), Msg::BeAttack), 0) << "no blow during the wind-up";
    EXPECT_EQ(beh->chargeChecks, 0);
    EXPECT_EQ(beh->transform().position(), at) << "it stands still";
    // The wait before stopped 0.05 s short of the charge, so this ends about 0.25 s into it: after
    // the first check, before the second at 0.5 s.
    b.t.Seconds(0.3);
    EXPECT_EQ(beh->chargeChecks, 1) << "the first check comes as the charge starts";
    EXPECT_FLOAT_EQ(b.p->HP, 190);
    // Now about 4.75 s into the charge. Checks at 0, 0.5 and so on up to 4.5 s make ten, and ten
    // blows of 10 take the fighter from 200 to 100.
    b.t.Seconds(4.5);
    EXPECT_EQ(beh->chargeChecks, 10);
    EXPECT_FLOAT_EQ(b.p->HP, 100);
    // Runs past 5 s, where an eleventh check would fall if the charge did not end itself.
    b.t.Seconds(1);
    EXPECT_EQ(beh->chargeChecks, 10);
    EXPECT_FALSE(beh->isStartSkill);
    EXPECT_EQ(beh->behavorState, BehavorState::IDEL);
    // Each check is a blow of 10 with a fall, sent by the boss half a second after the one before.
    const auto blows = probe.Of(b.p->gameObject(), Msg::BeAttack);
    ASSERT_EQ(blows.size(), 10u);
    EXPECT_EQ(probe.Count(b.p->gameObject(), Msg::OnFallGround), 10);
    for (size_t k = 0; k < blows.size(); ++k) {
        EXPECT_EQ(blows[k].text(), "BeAttack 10") << k;
        EXPECT_EQ(blows[k].senderObject.get(), beh->gameObject()) << k;
        // Neighbouring blows are compared with almost no tolerance: half a second is exactly 15
        // frames of 1/30 s, so a check that slips by one frame fails here.
        if (k > 0) EXPECT_NEAR(blows[k].time - blows[k - 1].time, 0.5, 1e-6) << k;
    }
}

// A blow during the charge ends it: no more charge blows from where the boss stands struck, and after the
// freeze it charges again (the fighter kept in its way is hurt again).
TEST(BrawlerEnemies, ABossStruckDuringItsChargeStopsHurtingAndChargesAgain) {
    BrawlerBench b;
    eng::test::MessageProbe probe(b.t.world());
    probe.Watch(b.p->gameObject());
    auto* beh = b.BossAttacking("Boss_2", 1.5f, 0);
    // Long enough for the first blow and short of the second, due 0.5 s into the charge, so the
    // boss is struck with nine checks still to come.
    b.t.Seconds(beh->chargeWindUp + 0.3);
    ASSERT_EQ(probe.Count(b.p->gameObject(), Msg::BeAttack), 1) << "the charge's first blow";
    b.t.Send(beh->gameObject(), Msg::BeHit, 10);
    b.t.Seconds(2.9); // struck, frozen where it stands with the fighter in reach
    EXPECT_EQ(probe.Count(b.p->gameObject(), Msg::BeAttack), 1) << "no charge blows from the struck boss";
    EXPECT_FLOAT_EQ(b.p->HP, 190);
    // The fighter stands in the boss's way for the next 15 s.
    for (int f = 0; f < 30 * 15 && probe.Count(b.p->gameObject(), Msg::BeAttack) == 1; ++f) {
        eng::Transform& boss = beh->transform();
        b.p->transform().SetPosition(boss.position() + boss.forward());
        b.t.Frames(1);
    }
    EXPECT_GT(probe.Count(b.p->gameObject(), Msg::BeAttack), 1) << "the boss attacks again";
    EXPECT_LT(b.p->HP, 190);
}

// The counterpart of the charge tests, which pass 0: with 2 the boss goes straight to an ordinary
// strike and no skill starts.
TEST(BrawlerEnemies, BossWithIOfTwoUsesItsNormalAttack) {
    BrawlerBench b;
    auto* beh = b.BossAttacking("Boss_AntiHulk", 3, 2);
    EXPECT_FALSE(beh->isStartSkill);
    EXPECT_TRUE(beh->isATK);
}

// The boxer has 60 hit points, so the second blow of 30 kills it. The blow counter stays at 2
// after the third, which shows that a dead enemy neither loses hit points nor adds to the player's
// count.
TEST(BrawlerEnemies, KillingBlowLeavesTheListHalfASecondLaterAndTheBodyAtThree) {
    BrawlerBench b;
    auto* e = b.Enemy("Boxer", 0, 3);
    // The body is destroyed before the test ends, so its end is checked through this reference;
    // the plain pointer must not be used after that.
    eng::Ref<eng::GameObject> ref = e;
    b.t.Send(e, Msg::BeHit, 30);
    EXPECT_EQ(e->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 30);
    EXPECT_EQ(b.lv->playerATKCounts, 1);
    b.t.Send(e, Msg::BeHit, 30);
    EXPECT_EQ(e->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 0);
    b.t.Send(e, Msg::BeHit, 30); // the dead ignore blows
    EXPECT_EQ(b.lv->playerATKCounts, 2);
    b.t.Seconds(0.4);
    EXPECT_EQ(b.center()->Enemy().size(), 1u);
    b.t.Seconds(0.2);
    EXPECT_TRUE(b.center()->Enemy().empty());
    EXPECT_TRUE(ref.alive());
    // About 3.1 s after the killing blow in total, just past the moment the body goes.
    b.t.Seconds(2.5);
    EXPECT_FALSE(ref.alive());
}

TEST(BrawlerEnemies, MeleeBlowsKnockTheFighterAboutWithoutHitPoints) {
    BrawlerBench b;
    auto* e = b.Enemy("Boxer", 0, 1);
    auto* ctrl = e->GetComponent<FIGHT3D::EnemyCtrl>();
    // Called directly, in place of the enemy's own attack, so the result does not depend on whose
    // turn it is.
    ctrl->ATKPlayerHit();
    b.t.Frames(6);
    EXPECT_EQ(b.anim->GetCurrentStateInfo(0).name, "BeHit");
    ctrl->ATKPlayerHitBig();
    b.t.Frames(6);
    EXPECT_EQ(b.anim->GetCurrentStateInfo(0).name, "FallGround");
    EXPECT_FLOAT_EQ(b.p->HP, 200);
    // Out of reach: nothing.
    e->transform().SetPosition({0, 0, 5});
    // Gives the fighter time to leave FallGround; otherwise the last check would still see the
    // fall from the blow before.
    b.t.Seconds(2);
    ctrl->ATKPlayerHitBig();
    b.t.Frames(2);
    EXPECT_NE(b.anim->GetCurrentStateInfo(0).name, "FallGround");
}

TEST(BrawlerEnemies, PunchedAtEnemyFreezesForThreeSeconds) {
    BrawlerBench b;
    auto* e = b.Enemy("Boxer", 0, 3);
    b.B(e)->Idel();
    EXPECT_TRUE(b.B(e)->lockAction);
    b.t.Seconds(2.9);
    EXPECT_TRUE(b.B(e)->lockAction);
    b.t.Seconds(0.2);
    EXPECT_FALSE(b.B(e)->lockAction);
}

TEST(BrawlerEnemies, TheUnfinishedTreeTasksFindTheirHolderAndTheDistanceConditionReadsItsFields) {
    eng::test::TestWorld t;
    auto* o = t.Make("Enemy");
    auto* tree = o->AddComponent<eng::BehaviorTree>();
    auto* holder = o->AddComponent<FIGHT3D::FSMForTree>();
    EXPECT_EQ(holder->behaviorTree.get(), tree);
    auto root = std::make_unique<FIGHT3D::DistancePlayer>();
    // The tree takes ownership of the task below, so this pointer is kept to reach its fields and
    // holds only as long as the tree keeps the task.
    auto* cond = root.get();
    cond->checkDistance = 3;
    tree->SetRoot(std::move(root));
    EXPECT_EQ(tree->Tick(), eng::bt::Status::Failure) << "nothing sets the distance";
    EXPECT_EQ(cond->fsm, holder);
    cond->distanceToPlayer = 4;
    // The condition succeeds when the distance is beyond the limit: 4 against 3. It reads its
    // fields again on each tick, so the new value counts without rebuilding the tree.
    EXPECT_EQ(tree->Tick(), eng::bt::Status::Success);
}

// A big blow pushes a man back, away from the fighter; a boss stands its ground.
TEST(BrawlerEnemies, ABigBlowKnocksAManBackButNotABoss) {
    // Both stand 1.2 from the fighter, the man along z and the boss along x, so one blow reaches
    // both. A push straight away from the fighter must raise the man's z and leave his x alone.
    BrawlerBench b;
    auto* man = b.Enemy("Boxer", 0, 1.2f);
    auto* boss = b.Enemy("Boss_2", 1.2f, 0);
    b.t.Frames(1);
    const glm::vec3 manAt = man->transform().position(), bossAt = boss->transform().position();
    FIGHT3D::HitAround(b.p->transform().position(), 2, 10, true);
    b.t.Seconds(0.5);
    EXPECT_GT(man->transform().position().z, manAt.z + 0.3f) << "pushed away from the fighter";
    EXPECT_NEAR(man->transform().position().x, manAt.x, 0.05f);
    EXPECT_NEAR(glm::distance(boss->transform().position(), bossAt), 0, 0.05f);
}
