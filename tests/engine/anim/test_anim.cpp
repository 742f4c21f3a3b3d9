/*
 * Drives an Animator frame by frame through a fixture controller and checks its parameters,
 * transitions, clip events, root motion, layers and IK, then feeds broken content to the parsers.
 * The fixture builds one object with an Animator and a Receiver; the tests set parameters or call
 * Play, advance the world with Frames, and read states, bones or the Receiver's list. Frame counts
 * are worked out from 30 frames per second, so a changed step or clip length in the fixtures
 * shifts many of the expected numbers. The content tests need no animated object: they parse text
 * and look for the file name and the place in the error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/base/Rotation.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {

// Takes the clip events and the IK pass of the animated object.
class Receiver : public Component, public IKListener {
    HC_COMPONENT(Receiver)
public:
    std::vector<std::string> got;
    // Set by a test that wants the IK pass; while it is empty the pass is ignored, so the other
    // tests run without IK goals.
    std::function<void(Animator&, int)> ik;
    void Step() { got.push_back("Step"); }
    // The argument becomes part of the recorded name, so a count of Hit7 checks both the call and
    // the 7 passed with it.
    void Hit(int d) { got.push_back("Hit" + std::to_string(d)); }
    void PunchEnd() { got.push_back("PunchEnd"); }
    void Mark(int) { got.push_back("Mark"); }
    void OnAnimatorIK(int layer) override {
        if (ik) ik(*gameObject()->GetComponent<Animator>(), layer);
    }
    int count(const std::string& s) const { return int(std::count(got.begin(), got.end(), s)); }
    // Binds the operation names to methods; clip events name their target by such text, so a
    // renamed entry here would no longer match the clips.
    static void Describe(TypeBuilder<Receiver>& t) {
        t.op("Step", &Receiver::Step).op("Hit", &Receiver::Hit).op("PunchEnd", &Receiver::PunchEnd).op("Mark", &Receiver::Mark);
    }
};

// Sums the root motion it is told about without moving the object, so a test can tell reported
// motion from applied motion.
class Mover : public Component, public RootMotionListener {
    HC_COMPONENT(Mover)
public:
    glm::vec3 total{0};
    void OnAnimatorMove() override { total += gameObject()->GetComponent<Animator>()->deltaPosition(); }
};

struct AnimTest : ::testing::Test {
    // Declared before hero, since members are initialised in order and hero is made in this world.
    test::TestWorld t{ANIM_FIXTURES};
    GameObject* hero = t.Make("Hero");
    Animator* anim = nullptr;
    Receiver* rx = nullptr;
    // The controller is checked before the Receiver is added; a failed assertion here is fatal, so
    // the test body does not run with a missing controller.
    void SetUp() override {
        anim = hero->AddComponent<Animator>();
        std::string err;
        anim->SetController(Resources::Load<AnimatorController>("Test", err));
        ASSERT_TRUE(anim->controller) << err;
        rx = hero->AddComponent<Receiver>();
    }
    // During a transition this is still the state being left; the one being entered is read
    // through GetNextStateInfo.
    std::string current(int layer = 0) { return anim->GetCurrentStateInfo(layer).name; }
};

} // namespace

HC_REGISTER(Receiver, eng::Component)
HC_REGISTER(Mover, eng::Component)

TEST_F(AnimTest, ParametersReadBackAtOnceAndConvertOrRefuse) {
    anim->SetFloat("Speed", 0.7f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.7f);
    anim->SetFloat("DieType", 4.9f);
    EXPECT_EQ(anim->GetInteger("DieType"), 4) << "a float written to an int parameter is truncated";
    anim->SetInteger("Speed", 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.0f);
    anim->SetBool("Fit", true);
    EXPECT_TRUE(anim->GetBool("Fit"));

    struct Bad {
        std::function<void()> call;
        const char* log;
    } bad[] = {
        {[&] { anim->SetBool("Speed", true); }, "\"Speed\" is not a bool"},
        {[&] { anim->SetFloat("Fit", 1); }, "\"Fit\" is not a number"},
        {[&] { anim->SetTrigger("Fit"); }, "\"Fit\" is not a trigger"},
        {[&] { anim->SetFloat("Nope", 1); }, "no parameter \"Nope\""},
    };
    // The log is cleared before each call, so a message left by an earlier case cannot satisfy the
    // check.
    for (auto& b : bad) {
        t.log.clear();
        b.call();
        EXPECT_TRUE(t.log.contains(b.log)) << b.log;
    }
    // Refused writes leave the old values: Speed keeps the 2 written through SetInteger, and Fit
    // stays true.
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(anim->GetBool("Fit"));
}

TEST_F(AnimTest, TransitionsKeepTheSourceCurrentUntilTheyEnd) {
    // A first frame with Speed untouched, so that the next one starts the transition from Idle.
    t.Frames(1);
    anim->SetFloat("Speed", 0.5f);
    t.Frames(1);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_TRUE(anim->GetNextStateInfo().IsName("Base Layer.MoveBlend"));
    t.Frames(6); // 0.25 of the walk's 1 s is 7.5 frames
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Idle"));
    // Six frames into the fade were short of 7.5; with these two it is eight, so the fade has
    // ended.
    t.Frames(2);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("MoveBlend"));
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Base Layer.MoveBlend"));
    // A name matches bare or with its own layer in front; the same state name under another layer
    // does not.
    EXPECT_FALSE(anim->GetCurrentStateInfo().IsName("Arms.MoveBlend"));

    // Int and bool conditions: DieType 4 leads to Die only while Fit is false.
    anim->Play("Idle", 0, 0);
    // Back to zero, so that the move to MoveBlend cannot start and hide whether Die was taken.
    anim->SetFloat("Speed", 0);
    anim->SetBool("Fit", true);
    anim->SetInteger("DieType", 4);
    t.Frames(2);
    EXPECT_EQ(current(), "Idle");
    anim->SetBool("Fit", false);
    t.Frames(1);
    // One frame is enough: Die is already current, not merely the next state.
    EXPECT_EQ(current(), "Die");
}

// Follows one trigger from being set, through the punch, to the way back into Idle.
TEST_F(AnimTest, TriggersFireFromAnyStateOnceAndExitTimeReturns) {
    t.Frames(3);
    anim->SetTrigger("Attack");
    // A trigger reads as true through GetBool until a transition uses it up.
    EXPECT_TRUE(anim->GetBool("Attack"));
    t.Frames(1);
    EXPECT_EQ(current(), "Punch");
    EXPECT_FALSE(anim->GetBool("Attack")) << "consumed by the transition";
    // 95 % of the punch's 0.6 s is 17.1 frames.
    t.Frames(17);
    // The punch lasts 18 frames, so 17 of them give about 0.944, just under the limit; the next
    // frame brings it to 1.
    EXPECT_LT(anim->GetCurrentStateInfo().normalizedTime, 0.95f);
    t.Frames(1);
    EXPECT_GE(anim->GetCurrentStateInfo().normalizedTime, 0.95f);
    EXPECT_TRUE(anim->GetNextStateInfo().IsName("Idle")) << "exit time 1 starts the way back";
    t.Frames(3);
    EXPECT_EQ(current(), "Idle");
    // Exactly one of each: neither the entry through Any nor the fade back may repeat an event or
    // drop it.
    EXPECT_EQ(rx->count("Hit7"), 1);
    EXPECT_EQ(rx->count("PunchEnd"), 1);
}

TEST_F(AnimTest, PlayKeepsAPlayingStateUnlessTimedAndSpeedZeroFreezes) {
    t.Frames(9);
    float nt = anim->GetCurrentStateInfo().normalizedTime;
    // Nine frames are 0.3 s, which is 0.3 of the one-second idle clip.
    EXPECT_NEAR(nt, 0.3f, 1e-4f);
    anim->Play("Idle");
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, nt) << "no restart";
    // An explicit time moves the state even though it is already playing, unlike the plain call
    // above.
    anim->Play("Idle", -1, 0.2f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.2f);
    anim->Play("Base Layer.Punch");
    EXPECT_EQ(current(), "Punch");
    t.Frames(5);
    // The pose is kept along with the time, since a frozen clock alone would not show that the
    // bones hold still too.
    glm::quat arm = anim->GetBoneTransform(HumanBone::RightUpperArm)->localRotation();
    nt = anim->GetCurrentStateInfo().normalizedTime;
    anim->speed = 0;
    t.Frames(30);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, nt);
    EXPECT_LT(Rot::Angle(arm, anim->GetBoneTransform(HumanBone::RightUpperArm)->localRotation()), 1e-3f);
    anim->speed = 1;
    anim->SetEnabled(false);
    t.Frames(30);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, nt) << "a disabled animator holds";
    anim->SetEnabled(true);
    t.Frames(1);
    // Time goes on from where it was held; the 30 disabled frames are not caught up.
    EXPECT_GT(anim->GetCurrentStateInfo().normalizedTime, nt);
    anim->Play("Nowhere");
    EXPECT_TRUE(t.log.contains("no state \"Nowhere\""));
}

// The fade length scales with the punch's 0.6 s: 0.5 gives 0.3 s or 9 frames, 0.2 gives 0.12 s or
// 3.6 frames, which ends on the fourth. A duration of 0 switches at once.
TEST_F(AnimTest, CrossFadesAreFractionsOfTheTargetLengthWithOffsets) {
    struct Case {
        float duration, offset;
        int framesInFade;
        // The offset is the target's starting point in normalized time, and it may be negative.
        float startNt;
    } cases[] = {{0.5f, 0, 9, 0}, {0.2f, -0.2f, 4, -0.2f}, {0, 0.5f, 0, 0.5f}};
    for (auto& c : cases) {
        // Restarts Idle, because the previous case left Punch as the current state.
        anim->Play("Idle", 0, 0);
        anim->CrossFade("Punch", c.duration, 0, c.offset);
        // No frame is advanced in this branch: the switch and the starting time must show directly
        // after the call.
        if (c.framesInFade == 0) {
            EXPECT_EQ(current(), "Punch");
            EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, c.startNt);
            continue;
        }
        EXPECT_FLOAT_EQ(anim->GetNextStateInfo().normalizedTime, c.startNt);
        // One frame short of the end the source is still current, which pins the fade's length
        // from both sides.
        t.Frames(c.framesInFade - 1);
        EXPECT_EQ(current(), "Idle");
        t.Frames(1);
        EXPECT_EQ(current(), "Punch");
        EXPECT_FALSE(anim->IsInTransition());
    }
}

TEST_F(AnimTest, ClipEventsFireOncePerPassEvenBetweenFrames) {
    anim->Play("MoveBlend");
    anim->SetFloat("Speed", 0.5f);
    t.Frames(90); // three passes of the walk; its event sits between two frames
    EXPECT_EQ(rx->count("Step"), 3);
    // Mark belongs to the idle clip, which has not advanced yet, so no event may leak in from it.
    EXPECT_EQ(rx->count("Mark"), 0);
    rx->got.clear();
    // One frame carries the one-second clip from 0.49 to about 0.523, a stretch that contains the
    // Mark event.
    anim->Play("Idle", 0, 0.49f);
    t.Frames(1);
    anim->Play("Idle", 0, 0.49f); // a replay of the same stretch is a new pass
    t.Frames(1);
    EXPECT_EQ(rx->count("Mark"), 2);
}

TEST_F(AnimTest, RootMotionMovesTheObjectWhenOnAndReportsItAlways) {
    // A yaw of 90 degrees turns the forward +z into +x, so the motion is expected along x.
    hero->transform().SetEulerAngles({0, 90, 0});
    anim->Play("MoveBlend");
    anim->SetFloat("Speed", 1); // run: 4 m/s
    t.Frames(30);
    EXPECT_NEAR(glm::length(hero->transform().position()), 0, 1e-5f) << "root motion is off";
    // One frame of the run covers 4/30 m, about 0.133, and is reported although nothing moves the
    // object.
    EXPECT_NEAR(anim->deltaPosition().x, 4.0f / 30, 1e-4f);

    anim->applyRootMotion = true;
    t.Frames(15);
    // Fifteen frames are half a second, so 4 m/s gives 2 m.
    EXPECT_NEAR(hero->transform().position().x, 2, 1e-3f);

    int moved = 0;
    // The hook returns true on each call to say it has taken the motion, which is why the object
    // stays at 2 m below.
    Animator::RootMotionMover() = [&](GameObject&, const glm::vec3&, const glm::quat&) { return ++moved > 0; };
    t.Frames(3);
    // The hook is shared by all animators and its lambda refers to a local counter, so it has to
    // be cleared before the test ends.
    Animator::RootMotionMover() = nullptr;
    EXPECT_EQ(moved, 3);
    EXPECT_NEAR(hero->transform().position().x, 2, 1e-3f);

    auto* m = hero->AddComponent<Mover>();
    t.Frames(30);
    // A full second of running adds up to 4 m in the listener.
    EXPECT_NEAR(m->total.x, 4, 1e-3f);
    EXPECT_NEAR(hero->transform().position().x, 2, 1e-3f) << "the listener took the motion";
}

TEST_F(AnimTest, LayersOverrideTheirMaskedBonesByWeight) {
    t.Frames(1);
    Transform* arm = anim->GetBoneTransform(HumanBone::RightUpperArm);
    Transform* head = anim->GetBoneTransform(HumanBone::Head);
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Arms"), 1);
    // The Arms layer has no effect yet: the arm still has its identity rotation until the weight
    // is raised.
    EXPECT_LT(Rot::Angle(arm->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    for (float w : {0.5f, 1.0f}) {
        anim->SetLayerWeight(1, w);
        t.Frames(1);
        // The wave turns the arm by 150 degrees at full weight, so a weight of 0.5 gives 75.
        EXPECT_NEAR(Rot::Angle(arm->localRotation(), glm::quat(1, 0, 0, 0)), 150 * w, 0.1f);
        EXPECT_LT(Rot::Angle(head->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f) << "the head is outside the mask";
    }
    EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Arms.Wave"));
}

TEST_F(AnimTest, IKPassTurnsTheHeadAndReachesLimbGoals) {
    Transform* hand = anim->GetBoneTransform(HumanBone::RightHand);
    Transform* head = anim->GetBoneTransform(HumanBone::Head);
    EXPECT_EQ(anim->GetBoneTransform(HumanBone::LeftFoot)->gameObject()->name(), "LeftFoot");
    // Taken before any frame, as the reference for both the unset goal and the reach target.
    glm::vec3 restHand = hand->position();
    EXPECT_NEAR(glm::length(anim->GetIKPosition(IKGoal::RightHand) - restHand), 0, 1e-5f)
        << "an unset goal is where the bone is";

    // The hand goal lies about 0.4 m from the rest position, close enough for the arm to reach
    // exactly.
    glm::vec3 look(3, 1.7f, 1), reach = restHand + glm::vec3(0.1f, 0.25f, 0.3f);
    std::vector<int> layers;
    rx->ik = [&](Animator& a, int layer) {
        layers.push_back(layer);
        a.SetLookAtPosition(look);
        // The whole turn is given to the head, and the last argument, the clamp, is 0, so nothing
        // limits it.
        a.SetLookAtWeight(1, 0, 1, 0, 0);
        a.SetIKPosition(IKGoal::RightHand, reach);
        a.SetIKPositionWeight(IKGoal::RightHand, 1);
    };
    t.Frames(1);
    EXPECT_EQ(layers, std::vector<int>{0}) << "only the base layer has the IK pass";
    glm::vec3 fwd = head->rotation() * glm::vec3(0, 0, 1);
    // A dot product above 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(fwd, glm::normalize(look - head->position())), 0.9999f);
    EXPECT_NEAR(glm::length(hand->position() - reach), 0, 1e-3f);

    // Clamped: half the range at most.
    rx->ik = [&](Animator& a, int) {
        // The target is straight behind the head, 180 degrees away, so the clamp of 0.5 stops the
        // turn at 90.
        a.SetLookAtPosition(head->position() + glm::vec3(0, 0, -5));
        a.SetLookAtWeight(1, 0, 1, 0, 0.5f);
    };
    t.Frames(1);
    fwd = head->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(Vec::Angle(fwd, {0, 0, 1}), 90, 0.5f);
}

TEST(AnimContent, BadContentNamesFileAndPlace) {
    test::TestWorld t{ANIM_FIXTURES};
    struct Case {
        const char* text;
        // The place in the document, then the reason. Numbers fail at different stages: 1e400
        // overflows a double, so the JSON parser stops with no place but the root, while -1e39 is
        // valid JSON yet beyond a float, and 4294967296 is 2^32, beyond a 32-bit int.
        const char* where;
    } cases[] = {
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Test/Nope"}]}]})",
         "/layers/0/states/0/clip: clip set \"Test\" has no clip \"Nope\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Test/Idle"}],
             "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "/layers/0/transitions/0/to: no state named \"B\""},
        {R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "L",
             "states": [{"name": "A", "clip": "Test/Idle"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [["S", "true"]]}]}]})",
         "/layers/0/transitions/0/conditions/0/1: operator \"true\" does not fit"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Test/Idle"}],
             "transitions": [{"from": "A", "to": "A"}]}]})",
         "/layers/0/transitions/0: a transition needs conditions or an exit time"},
        {R"({"layers": [{"name": "L", "mask": ["Tail"], "states": [{"name": "A", "clip": "Test/Idle"}]}]})",
         "/layers/0/mask/0: unknown bone \"Tail\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Test/Idle", "speed": 1e400}]}]})",
         "/: not usable JSON: number overflow parsing '1e400'"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Test/Idle", "speed": -1e39}]}]})",
         "/layers/0/states/0/speed: number out of range"},
        {R"({"parameters": [{"name": "N", "type": "int", "default": 4294967296}], "layers": []})",
         "/parameters/0/default: integer out of range"},
    };
    for (auto& c : cases) {
        try {
            ParseController("ctl.json", c.text, "ctl");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            // A substring search, so the error may carry more text, but the file name and the
            // place must stand together in this order.
            EXPECT_NE(std::string(e.what()).find(std::string("ctl.json: ") + c.where), std::string::npos) << e.what();
        }
    }
    // Pairs of text and expected error. The second key time, 0.2, comes after 0.5 and is refused;
    // 1e-320 fits a double only as a subnormal and is far below the float range; -2147483649 is
    // one less than the smallest 32-bit int.
    const char* clipCases[][2] = {
        {R"({"clips": [{"name": "A", "keys": {"Head": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}]})",
         "/clips/0/keys/Head/1/0: key times must increase"},
        {R"({"clips": [{"name": "A", "events": [{"time": 0.1, "op": "X", "int": 1, "string": "s"}]}]})",
         "/clips/0/events/0: an event takes one argument at most"},
        {R"({"clips": [{"name": "A", "cycle": {"Head": {"spin": [0, 1, 0]}}}]})", "/clips/0/cycle/Head/spin: expected pitch"},
        {R"({"clips": [{"name": "A", "lenght": 1}]})", "/clips/0/lenght: unknown clip key"},
        {R"({"clips": [{"name": "A", "length": 1e400}]})", "/: not usable JSON: number overflow parsing '1e400'"},
        {R"({"clips": [{"name": "A", "length": 1e-320}]})", "/clips/0/length: number too close to zero"},
        {R"({"clips": [{"name": "A", "events": [{"time": 0, "op": "X", "int": -2147483649}]}]})",
         "/clips/0/events/0/int: integer out of range"},
    };
    for (auto& c : clipCases) {
        try {
            ParseClipSet("set.json", c[0], "set");
            ADD_FAILURE() << "accepted: " << c[0];
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("set.json: ") + c[1]), std::string::npos) << e.what();
        }
    }
}

// Events play in time order; each keeps the place it is written, for a check to name.
TEST(AnimContent, EachClipEventKeepsWhereItIsWritten) {
    auto set = ParseClipSet("set.json", R"({"clips": [{"name": "A"}, {"name": "B", "events": [
        {"time": 0.6, "op": "Late"}, {"time": 0.2, "op": "Early", "int": 3}]}]})", "set");
    const auto& events = set->clips[1]->events;
    // Fatal on a wrong count, since the lines below index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].op, "Early");
    EXPECT_EQ(events[0].arg.asInt(), 3);
    EXPECT_EQ(events[0].file, "set.json");
    // Early plays first but is written second, so its path keeps index 1 while it sits at position
    // 0 here.
    EXPECT_EQ(events[0].path, "/clips/1/events/1");
    EXPECT_EQ(events[1].op, "Late");
    EXPECT_EQ(events[1].path, "/clips/1/events/0");
}
