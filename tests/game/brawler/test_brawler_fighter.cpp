/*
 * Drives the fighter and its follow camera and checks movement, damage given and taken, and how
 * the camera answers. Most cases call the fighter or send it a message on a bare bench, where the
 * enemies are placed by hand. The last two load the authored scene, since they need its panels,
 * camera, sounds, navigation mesh and pillars. Messages take effect during the send, so hit points
 * can be read at once, while animator states need a few frames to change.
 */
#include <gtest/gtest.h>

#include "BrawlerKit.h"
#include "engine/core/base/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMesh.h"

using FIGHT3D::CamFloowTarget;

// The enemy at z 3 faces the fighter, so the spot one unit in front of it is z 2, and the fighter
// must cover that distance within 0.2 s.
TEST(BrawlerFighter, PunchDashesToTheNearestEnemyAndFreezesIt) {
    BrawlerBench b;
    auto* e = b.Enemy("Boxer", 0, 3);
    e->transform().SetRotation(eng::Rot::Euler(0, 180, 0)); // facing the fighter
    b.t.Frames(1);
    b.p->OnFit();
    // Checked before a frame runs: the freeze comes with the punch itself, not on arrival, so the
    // enemy cannot walk off while the fighter is on its way.
    EXPECT_TRUE(b.B(e)->lockAction);
    b.t.Seconds(0.2);
    const glm::vec3 front = e->transform().position() + e->transform().forward();
    EXPECT_NEAR(glm::distance(b.p->transform().position(), front), 0.f, 0.05f);
    EXPECT_EQ(b.p->anim->anim->GetInteger("AnimAndex"), 1);
}

TEST(BrawlerFighter, PunchNextToAnEnemyStepsInAtOnceAndWithoutOneIsAPlainPunch) {
    {
        BrawlerBench b;
        auto* e = b.Enemy("Boxer", 0, 0.6f);
        b.p->OnFit();
        // No frame runs between the punch and this check, so the fighter must be moved inside the
        // call. A dash spread over frames would still be at its start.
        EXPECT_NEAR(glm::distance(b.p->transform().position(), e->transform().position() + e->transform().forward()), 0.f, 1e-4f);
    }
    {
        BrawlerBench b;
        const glm::vec3 before = b.p->transform().position();
        b.p->OnFit();
        b.t.Seconds(0.2);
        // Compared exactly after the same 0.2 s the dash is given: with nobody to reach, the punch
        // must not move the fighter at all.
        EXPECT_EQ(b.p->transform().position(), before);
        EXPECT_EQ(b.p->anim->anim->GetInteger("AnimAndex"), 1);
    }
}

TEST(BrawlerFighter, StickMovesAlongTheCameraAndSetsTheCameraFollowSpeed) {
    BrawlerBench b;
    auto* cam = b.t.Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // The downward tilt matters: a direction taken from the camera without flattening it would
    // have an x of cos 20, about 0.94, and fail the checks against 1 below.
    cam->transform().SetRotation(eng::Rot::Euler(20, 90, 0)); // looking along +x, a little down
    auto* target = b.t.Add<CamFloowTarget>("Camera Track Targets");
    b.p->camFloowTarget = target;
    b.p->m_Cam = cam;
    b.p->Move(0, 1, 0);
    EXPECT_NEAR(b.p->transform().forward().x, 1.f, 1e-4f);
    // The follow speed depends on the stick: 1 when walking away from the camera, 0.1 when walking
    // toward it, and 10 with the stick at rest.
    EXPECT_FLOAT_EQ(target->rotateSpeed, 1);
    b.p->Move(0, -1, 0);
    EXPECT_NEAR(b.p->transform().forward().x, -1.f, 1e-4f);
    EXPECT_FLOAT_EQ(target->rotateSpeed, 0.1f);
    b.p->Move(0, 0, 0);
    EXPECT_FLOAT_EQ(target->rotateSpeed, 10);
}

TEST(BrawlerFighter, ShoulderOffsetFollowsThePitch) {
    struct Case {
        float pitch;
        glm::vec3 offset;
    };
    // The third case is halfway between the first two: pitch 2.5 lies midway from -15 to 20, and
    // its offset is their average, (0.32 + 2.01) / 2 = 1.165 and (1.21 - 2.51) / 2 = -0.65. The
    // offset must therefore change evenly with the pitch.
    for (Case c : {Case{-15, {0, 0.32f, 1.21f}}, Case{20, {0, 2.01f, -2.51f}}, Case{2.5f, {0, 1.165f, -0.65f}}}) {
        const glm::vec3 o = CamFloowTarget::ShoulderOffset(c.pitch);
        EXPECT_NEAR(glm::distance(o, c.offset), 0.f, 1e-4f) << c.pitch;
    }
    // A drag turns the target, clamps the pitch and moves the virtual camera's shoulder.
    eng::test::TestWorld t;
    auto* vcam = t.Add<eng::VirtualCamera>("CM vcam");
    auto* target = t.Add<CamFloowTarget>("Camera Track Targets");
    target->virtualCamera = vcam;
    target->CameraRotate(2, 50, false); // pitch 50 * blockY (-1): down to the lower limit
    EXPECT_FLOAT_EQ(target->rotateX, -27);
    EXPECT_FLOAT_EQ(target->rotateY, 6 + 9);
    // The shoulder must come from the clamped pitch of -27; using the unclamped one would let the
    // camera go on moving after the pitch has stopped.
    EXPECT_NEAR(glm::distance(vcam->shoulderOffset, CamFloowTarget::ShoulderOffset(-27)), 0.f, 1e-5f);
    // A drag refills the hold time, which delays the drift back to the resting view.
    EXPECT_FLOAT_EQ(target->_moveTime, target->moveTime);
}

// Rolling gives no protection: 200 - 30 leaves 170. The second blow is larger than what is left,
// and the hit points stop at 0 instead of going negative.
TEST(BrawlerFighter, DamageTakenWhileRollingAndDeathShowsGameOver) {
    BrawlerBench b;
    b.FighterIn("froward");
    b.t.Send(b.p->gameObject(), Msg::BeAttack, 30);
    EXPECT_FLOAT_EQ(b.p->HP, 170);
    b.t.Send(b.p->gameObject(), Msg::BeAttack, 500);
    EXPECT_FLOAT_EQ(b.p->HP, 0);
    b.t.Frames(8);
    EXPECT_EQ(b.anim->GetCurrentStateInfo(0).name, "Die");
}

TEST(BrawlerFighter, ABigBlowSentAsAMessageThrowsTheFighterDownWithoutHitPoints) {
    BrawlerBench b;
    b.t.Send(b.p->gameObject(), Msg::BeHitBig); // as the arena's rockets and skills send it: no attacker
    b.t.Frames(6);
    EXPECT_EQ(b.anim->GetCurrentStateInfo(0).name, "FallGround");
    EXPECT_FLOAT_EQ(b.p->HP, 200);
    // A message whose arguments match no handler is reported in the log, so this shows that the
    // form without an attacker was accepted.
    EXPECT_FALSE(b.t.log.contains("fits no overload"));
}

// Blow 3 takes 30 from the boxer's 60. Blow 5 takes 40, as the variant's fall from 60 to 20 shows,
// so the boxer's last 30 stop at 0. The boxer at z 4 is out of reach and keeps its 60.
TEST(BrawlerFighter, StrikesHitEveryEnemyInReachAndSkillsHitAroundTheArea) {
    BrawlerBench b;
    auto* near1 = b.Enemy("Boxer", 0, 0.8f);
    auto* near2 = b.Enemy("Variant", 0.5f, 0.5f);
    auto* far = b.Enemy("Boxer", 0, 4);
    b.t.Send(b.p->gameObject(), Msg::CallBackAttack, 3);
    EXPECT_EQ(near1->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 30);
    EXPECT_EQ(near2->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 60);
    EXPECT_EQ(far->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 60);
    b.t.Send(b.p->gameObject(), Msg::CallBackAttack, 5);
    EXPECT_EQ(near1->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 0);
    EXPECT_EQ(near2->GetComponent<FIGHT3D::EnemyCtrl>()->hp, 20);
}

TEST(BrawlerFighter, DraggingTheScreenTurnsTheShoulderCameraWhichDriftsBack) {
    BrawlerScene s;
    s.Play();
    auto* target = s.t->Find("Camera Track Targets")->GetComponent<CamFloowTarget>();
    const float yaw = target->rotateY;
    ASSERT_TRUE(s.t.Play("at 0.1 drag /Maincanvas/MainPanel/CameraDrag 60 0\nat 0.3 quit\n", s.error)) << s.error;
    EXPECT_GT(target->rotateY, yaw + 5) << "a drag to the right turns the camera";
    EXPECT_GT(target->_moveTime, 0) << "and holds it a while";
    const glm::quat turned = target->transform().rotation();
    // Waits out the hold and then three seconds more for the drift. The check below asks just for
    // a smaller angle to the reference than after the drag, not for a full return.
    s.t.Seconds(target->moveTime + 3);
    const glm::quat rest = s.t->Find("Camera Reference")->transform().rotation();
    EXPECT_LT(eng::Rot::Angle(target->transform().rotation(), rest), eng::Rot::Angle(turned, rest)) << "then drifts back";
}

// The fighter's blows push the enemy struck away from the fighter, as the camera draws it: the punch a
// short way, the combo's last blow further (and heard as a heavy one); with a pillar just behind it, it
// stops short of the pillar.
TEST(BrawlerFighter, LandedBlowsPushTheEnemyAwayTheLastBlowFurtherNeverIntoAPillar) {
    struct Case {
        const char* what;
        int blow;
        bool byPillar;
        float lo, hi; // how far it goes from the fighter (its agent stepping a little too)
        const char* sound;
    } cases[] = {{"a punch", 3, false, 0.12f, 0.4f, "Hit_Punch"}, {"the last blow", 5, false, 0.4f, 0.7f, "Hit_Heavy"},
                 {"the last blow by a pillar", 5, true, -0.1f, 0.16f, "Hit_Heavy"}};
    // By the pillar the enemy starts 0.45 west of this face, at x 10.95, and may end no further
    // than 11.11. That leaves 0.16 of room, which is also the upper limit in the case table.
    const float pillarFace = 12.f - 0.6f; // Pillar_0's west side, at z 3
    for (const Case& c : cases) {
        BrawlerScene s;
        s.Play();
        // A copy of the list, so the loop below does not depend on the level's own list while
        // enemies are being killed.
        auto enemies = s.enemies();
        ASSERT_FALSE(enemies.empty());
        eng::GameObject* e = enemies.front().get();
        for (auto& other : enemies) // the rest out of the way
            if (other.get() != e) s.t.Send(other.get(), Msg::BeHit, 100000);
        eng::GameObject* p = s.t->Find("Player");
        const glm::vec3 at = c.byPillar ? glm::vec3(pillarFace - 0.45f, 0, 3) : glm::vec3(-6, 0, 10);
        p->transform().SetPosition(at - glm::vec3(0.8f, 0, 0));
        // The agent is warped because it drives the enemy's position; setting the transform alone
        // could be undone by its next step.
        if (auto* agent = e->GetComponent<eng::NavMeshAgent>()) agent->Warp(at);
        s.t.Frames(1);
        const glm::vec3 before = e->transform().position();
        const float d0 = glm::distance(before, p->transform().position());
        auto* cam = eng::Camera::main(s.t.world());
        ASSERT_TRUE(cam);
        // The gap as seen on screen: both points are projected and their depth is dropped. A push
        // straight along the view would widen the distance in the world and hardly show here.
        const auto drawnGap = [&] {
            return glm::length(glm::vec2(cam->WorldToViewportPoint(e->transform().position())) -
                               glm::vec2(cam->WorldToViewportPoint(p->transform().position())));
        };
        const float drawn0 = drawnGap();
        s.t.Send(p, Msg::CallBackAttack, c.blow);
        bool heard = false;
        // Looked up before a frame runs, while the sound started by the blow is still among the
        // playing voices.
        for (const auto& v : eng::audio::AudioSystem::Of(s.t.world()).voices()) heard |= v.clip && v.clip->name == c.sound;
        EXPECT_TRUE(heard) << c.what << " sounds as " << c.sound;
        s.t.Frames(10);
        // The change in the gap to the fighter, not the path travelled. It can be slightly
        // negative by the pillar, where there is little room and the enemy may step toward the
        // fighter.
        const float moved = glm::distance(e->transform().position(), p->transform().position()) - d0;
        EXPECT_GT(moved, c.lo) << c.what;
        EXPECT_LT(moved, c.hi) << c.what;
        if (!c.byPillar) EXPECT_GT(drawnGap(), drawn0 + 0.005f) << c.what << ": drawn further from the fighter";
        else EXPECT_LE(e->transform().position().x, pillarFace - 0.29f) << c.what << ": a body's half width short of it";
    }
}
