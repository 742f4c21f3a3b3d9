/*
 * Checks that bodies are drawn at a pose blended between their last two simulation steps, while
 * their transforms stay at the newest step. The first test tries the blending arithmetic alone,
 * for a body and for a child carried along with it. The second runs a falling ball with a child
 * and compares DisplayPoses with the same blend worked out by hand from the body's stored states,
 * then covers a teleport and an object without a body.
 */
#include "PhysTest.h"

#include "engine/core/base/Rotation.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/DisplayPose.h"

using namespace eng;

TEST(DisplayPose, BlendGoesFromTheOlderStateToTheNewerAndCarriesChildren) {
    glm::vec3 p0(0, 10, 0), p1(2, 8, 0);
    glm::quat r0 = Rot::Euler(0, 0, 0), r1 = Rot::Euler(0, 90, 0);
    struct Case {
        float alpha;
        glm::vec3 pos;
        float yaw;
    } cases[] = {{0, p0, 0}, {1, p1, 90}, {0.25f, {0.5f, 9.5f, 0}, 22.5f}, {-1, p0, 0}, {2, p1, 90}};
    // At 0.25 the pose is a quarter of the way: x = 0.25 * 2 = 0.5, y = 10 - 0.5 = 9.5 and yaw
    // 22.5. Values outside 0 to 1 are held at the nearer end.
    for (auto& c : cases) {
        BlendedPose b = BlendPose(p0, r0, p1, r1, c.alpha);
        EXPECT_LT(glm::length(b.position - c.pos), 1e-5f) << c.alpha;
        EXPECT_NEAR(Rot::Angle(b.rotation, Rot::Euler(0, c.yaw, 0)), 0.f, 1e-3f) << c.alpha;
    }
    // A point 1 ahead of the body (+z) at its newer state is drawn 1 ahead of the blended pose.
    glm::mat4 child = glm::translate(glm::mat4(1.f), p1 + r1 * glm::vec3(0, 0, 1));
    // Halfway is (1, 9, 0) at yaw 45, so the child is drawn near (1.71, 9, 0.71), not at the
    // midpoint of two child positions.
    BlendedPose half = BlendPose(p0, r0, p1, r1, 0.5f);
    glm::vec3 drawn = glm::vec3(CarryTo(child, p1, r1, half)[3]);
    EXPECT_LT(glm::length(drawn - (half.position + half.rotation * glm::vec3(0, 0, 1))), 1e-4f);
}

TEST(DisplayPose, FallingBodyIsDrawnBetweenItsLastTwoStepsWhileGameCodeReadsTheStep) {
    test::TestWorld t;
    auto* ball = phys::Ball(t, "Ball", {0, 10, 0});
    auto* shell = t.Make("Shell", ball);
    shell->transform().SetLocalPosition({0, 0, 1});
    auto& poses = DisplayPoses::Of(t.world());
    auto& pw = PhysicsWorld::Of(t.world());
    // A reference, so each pass of the loop reads the states left by the latest frame.
    const auto& bi = ball->GetComponent<Rigidbody>()->impl();
    int checked = 0;
    for (int f = 0; f < 12; ++f) {
        t.Frames(1);
        float a = pw.InterpolationAlpha();
        // Two equal heights would make every blend the same, and the checks below would prove
        // nothing.
        ASSERT_GT(bi.prevPos.y, bi.curPos.y);
        EXPECT_EQ(ball->transform().position(), bi.curPos) << "the simulation transform is untouched";
        float want = glm::mix(bi.prevPos.y, bi.curPos.y, a);
        EXPECT_NEAR(poses.Matrix(ball->transform())[3].y, want, 1e-4f) << f;
        EXPECT_NEAR(poses.Matrix(shell->transform())[3].y, want, 1e-4f) << "children ride along";
        // Near 0 or 1 the blend equals one of the two steps, so only frames well between them
        // count as a trial of the blending.
        checked += a > 0.01f && a < 0.99f;
    }
    EXPECT_GT(checked, 3) << "frames of 1/30 s fall between steps of 0.02 s";

    // Put somewhere by code: drawn there at once.
    ball->transform().SetPosition({5, 20, 0});
    // No frame runs between the move and this check, so a blend from the old place would show up
    // here.
    EXPECT_EQ(glm::vec3(poses.Matrix(ball->transform())[3]), glm::vec3(5, 20, 0));
    // Something that is not a body is drawn at its transform.
    auto* wall = phys::Box(t, "Wall", {3, 0, 0});
    EXPECT_EQ(poses.Matrix(wall->transform()), wall->transform().localToWorldMatrix());
}
