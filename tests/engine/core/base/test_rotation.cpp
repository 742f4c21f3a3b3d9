/*
 * Pins down the conventions of the rotation helpers: angles in degrees, which way a positive
 * pitch, yaw or roll turns, and the order in which the three combine. The first test fixes these
 * against known vectors, and the later ones use Rot::Euler as their yardstick, so a failure there
 * is best read after the first test passes. Quaternions are compared by the angle between them and
 * vectors by component. Degenerate input such as a zero axis or a zero direction must give the
 * identity rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/base/Rotation.h"
#include "ExpectVec.h"

using namespace eng;

namespace {
void ExpectSameRotation(const glm::quat& expected, const glm::quat& actual, float tolDeg = 1e-3f) {
    // Comparing by angle instead of by component lets q and -q count as equal, since both stand
    // for the same turn.
    EXPECT_LT(Rot::Angle(expected, actual), tolDeg);
}
} // namespace

TEST(Rotation, AxisConventions) {
    struct Case { glm::vec3 euler, axis, expected; };
    // Roll acts first, then pitch, then yaw. In the last case roll 90 takes right (1, 0, 0) to up
    // (0, 1, 0), and pitch 90 then takes up to forward (0, 0, 1).
    const Case cases[] = {
        {{0, 90, 0}, Vec::Forward, Vec::Right},      // yaw right
        {{0, -90, 0}, Vec::Forward, -Vec::Right},
        {{90, 0, 0}, Vec::Forward, -Vec::Up},        // pitch down
        {{-90, 0, 0}, Vec::Forward, Vec::Up},
        {{0, 0, 90}, Vec::Right, Vec::Up},           // roll
        {{0, 180, 0}, Vec::Right, -Vec::Right},
        // Pitch is applied before yaw: down 30 first, then turned to face +x.
        {{30, 90, 0}, Vec::Forward, {0.8660254f, -0.5f, 0}},
        // Roll before pitch: the right axis rolled up, then pitched (pitch leaves it alone only without roll).
        {{90, 0, 90}, Vec::Right, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectVec(c.expected, Rot::Euler(c.euler) * c.axis);
    }
    const glm::quat q = Rot::Euler(10, 20, 30);
    ExpectVec(q * Vec::Forward, Rot::Forward(q));
    ExpectVec(q * Vec::Right, Rot::Right(q));
    ExpectVec(q * Vec::Up, Rot::Up(q));
    ExpectSameRotation(glm::quat(1, 0, 0, 0), q * Rot::Inverse(q));
}

TEST(Rotation, EulerRoundTrip) {
    // These have pitch strictly between -90 and 90 and yaw and roll above -180 up to 180, so the
    // very same numbers must come back.
    const glm::vec3 exact[] = {{0, 0, 0},     {10, 20, 30},    {-45, 170, -120}, {89, -179, 179},
                               {-89.5f, 5, 0}, {0, 180, 0},    {0, 0, 180},      {30, -90, 180},
                               {60, 135, -45}, {0.001f, 0, 0}, {-12.5f, 359.0f - 360.0f, 90}};
    for (const glm::vec3& e : exact) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::vec3 back = Rot::ToEuler(Rot::Euler(e));
        ExpectVec(e, back, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(back[i], -180.0f);
            EXPECT_LE(back[i], 180.0f);
        }
    }
    // Angles that are not the canonical form come back as another set for the same rotation.
    const glm::vec3 other[] = {{120, 0, 0}, {0, 540, 0}, {-180, -180, -180}, {200, 30, 40}, {0, 0, -180}};
    // Comparing numbers would fail here: pitch 120 alone is the same turn as pitch 60 with yaw 180
    // and roll 180. The test therefore rebuilds the rotation from the result and compares the
    // turns.
    for (const glm::vec3& e : other) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::vec3 back = Rot::ToEuler(Rot::Euler(e));
        ExpectSameRotation(Rot::Euler(e), Rot::Euler(back));
        EXPECT_GE(back.x, -90.0f);
        EXPECT_LE(back.x, 90.0f);
        for (int i = 0; i < 3; ++i) EXPECT_GT(back[i], -180.0f);
    }
    // The range is open at -180 and closed at 180, so a half turn has one spelling.
    EXPECT_FLOAT_EQ(180.0f, Rot::ToEuler(Rot::Euler(0, -180, 0)).y);
}

TEST(Rotation, GimbalPitchKeepsTheTurnInYaw) {
    const glm::vec3 cases[] = {{90, 30, 0}, {90, 30, 20}, {-90, -45, 60}, {90, 0, 180}, {89.9999f, 10, 10}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        // With pitch at 90 or -90, yaw and roll turn about the same vertical line and only their
        // combination can be recovered. Looking down it is yaw minus roll, so (90, 30, 20) becomes
        // yaw 10; looking up it is the sum, so (-90, -45, 60) becomes yaw 15.
        const glm::vec3 back = Rot::ToEuler(Rot::Euler(e));
        EXPECT_FLOAT_EQ(e.x > 0 ? 90.0f : -90.0f, back.x);
        EXPECT_EQ(0.0f, back.z);
        // The wider tolerance leaves room for pitch 89.9999 being snapped to exactly 90.
        ExpectSameRotation(Rot::Euler(e), Rot::Euler(back), 0.01f);
    }
    // Looking down: the yaw of the turn is kept.
    EXPECT_NEAR(30.0f, Rot::ToEuler(Rot::Euler(90, 30, 0)).y, 1e-3f);
}

TEST(Rotation, LookRotation) {
    ExpectSameRotation(Rot::Euler(0, 90, 0), Rot::LookRotation(Vec::Right));
    // Straight down and straight up run along world up, which then says nothing about the heading;
    // the result must still be a pure pitch.
    ExpectSameRotation(Rot::Euler(90, 0, 0), Rot::LookRotation(-Vec::Up));
    ExpectSameRotation(Rot::Euler(-90, 0, 0), Rot::LookRotation(Vec::Up));
    ExpectSameRotation(Rot::Euler(0, 180, 0), Rot::LookRotation({0, 0, -5}));
    ExpectSameRotation(glm::quat(1, 0, 0, 0), Rot::LookRotation(Vec::Zero));

    const glm::vec3 f = glm::normalize(glm::vec3(1, 2, 3));
    // The hint is not perpendicular to f, so the up axis can only lean towards it, not equal it.
    const glm::vec3 hint{0, 1, 0.2f};
    const glm::quat q = Rot::LookRotation(f * 4.0f, hint);
    ExpectVec(f, Rot::Forward(q));
    EXPECT_GT(glm::dot(Rot::Up(q), hint), 0.0f);
    EXPECT_NEAR(0.0f, glm::dot(Rot::Right(q), hint), 1e-5f); // up stays in the plane of forward and the hint

    // Forward along the given up falls back to world up, then to world right.
    const glm::quat side = Rot::LookRotation(Vec::Right, Vec::Right);
    ExpectVec(Vec::Right, Rot::Forward(side));
    ExpectVec(Vec::Up, Rot::Up(side));
}

TEST(Rotation, FromToRotation) {
    struct Case { glm::vec3 a, b; };
    // For opposite vectors the cross product is zero and gives no axis, so these cases need one
    // chosen another way. Others differ in length, which must not matter.
    const Case cases[] = {{Vec::Forward, Vec::Right},  {Vec::Forward, -Vec::Forward}, {Vec::Up, -Vec::Up},
                          {{1, 2, 3}, {1, 2, 3}},      {{2, 0, 0}, {0, 0, 7}},        {{1, 1, 0}, {-1, -1, 0}},
                          {{1, 2, 3}, {-3, 0.5f, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << "," << c.a.z);
        const glm::quat q = Rot::FromToRotation(c.a, c.b);
        ExpectVec(glm::normalize(c.b), q * glm::normalize(c.a));
        // Many rotations take a to b if a twist about b is added; matching the angle between the
        // vectors proves that the shortest one was chosen.
        EXPECT_NEAR(Vec::Angle(c.a, c.b), Rot::Angle(glm::quat(1, 0, 0, 0), q), 1e-2f);
    }
    ExpectSameRotation(glm::quat(1, 0, 0, 0), Rot::FromToRotation(Vec::Zero, Vec::Up));
}

TEST(Rotation, StepsAndOrbits) {
    const glm::quat id(1, 0, 0, 0);
    const glm::quat target = Rot::Euler(0, 90, 0);
    EXPECT_NEAR(90.0f, Rot::Angle(id, target), 1e-3f);
    EXPECT_NEAR(90.0f, Rot::Angle(id, -target), 1e-3f); // q and -q are the same turn
    ExpectSameRotation(Rot::Euler(0, 30, 0), Rot::RotateTowards(id, target, 30.0f));
    // A step larger than the remaining 90 degrees stops at the target instead of overshooting.
    ExpectSameRotation(target, Rot::RotateTowards(id, target, 200.0f));
    ExpectSameRotation(Rot::Euler(0, 45, 0), Rot::Slerp(id, target, 0.5f));
    // The blend factor is clamped, so 4 acts as 1.
    ExpectSameRotation(target, Rot::Slerp(id, target, 4.0f));
    // The short way round, through 180 rather than 0.
    ExpectSameRotation(Rot::Euler(0, 180, 0), Rot::Slerp(Rot::Euler(0, 170, 0), Rot::Euler(0, -170, 0), 0.5f));
    ExpectSameRotation(Rot::Euler(0, 0, 45), Rot::AngleAxis(45, {0, 0, 3}));
    ExpectSameRotation(id, Rot::AngleAxis(45, Vec::Zero));

    glm::vec3 pos{1, 0, 0};
    glm::quat rot = id;
    // Both pos and rot are changed in place: the object moves around the pivot and turns by the
    // same angle.
    Rot::RotateAround(pos, rot, {0, 0, 0}, Vec::Up, 90.0f);
    ExpectVec({0, 0, -1}, pos);
    ExpectSameRotation(target, rot);
    pos = {2, 5, 0};
    // The offset from the pivot is (1, 5, 0); half a turn about up makes it (-1, 5, 0), and adding
    // the pivot back gives (0, 5, 0).
    Rot::RotateAround(pos, rot, {1, 0, 0}, Vec::Up, 180.0f);
    ExpectVec({0, 5, 0}, pos);
}
