/*
 * Pins down the scalar helpers in Mathf and the vector helpers in Vec with worked values. Exact
 * comparison is used where the result must match to the last digit, such as the ends of Lerp, and
 * a tolerance where rounding is expected. Angles are in degrees.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/base/Mathf.h"
#include "engine/core/base/Vec.h"
#include "ExpectVec.h"

using namespace eng;

TEST(Mathf, RoundsHalvesAwayFromZero) {
    struct Case { float v; int rounded, floor, ceil; };
    // 0.49999997 is the largest float below one half. Adding 0.5 to it rounds up to 1, so rounding
    // by floor(v + 0.5) would wrongly give 1.
    const Case cases[] = {{7.5f, 8, 7, 8},     {-7.5f, -8, -8, -7}, {2.5f, 3, 2, 3},  {0.5f, 1, 0, 1},
                          {-0.5f, -1, -1, 0}, {0.49999997f, 0, 0, 1}, {1.4f, 1, 1, 2}, {-1.6f, -2, -2, -1},
                          {3.0f, 3, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(c.rounded, Mathf::RoundToInt(c.v));
        EXPECT_EQ(static_cast<float>(c.rounded), Mathf::Round(c.v));
        EXPECT_EQ(c.floor, Mathf::FloorToInt(c.v));
        EXPECT_EQ(c.ceil, Mathf::CeilToInt(c.v));
    }
    // Converting an out-of-range float to int is undefined in C++, so the helpers must stop at the
    // int limits and turn NaN into 0.
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::RoundToInt(1e20f));
    EXPECT_EQ(std::numeric_limits<int>::min(), Mathf::FloorToInt(-1e20f));
    EXPECT_EQ(0, Mathf::RoundToInt(std::nanf("")));
}

TEST(Mathf, RemainderAndAngleWrapping) {
    EXPECT_FLOAT_EQ(-10.0f, Mathf::FMod(-10.0f, 360.0f));
    EXPECT_FLOAT_EQ(10.0f, Mathf::FMod(370.0f, 360.0f));
    // The remainder keeps the sign of the first argument: -7.5 = -2 * 3 - 1.5. Repeat instead
    // wraps upwards, -10 + 360 = 350.
    EXPECT_FLOAT_EQ(-1.5f, Mathf::FMod(-7.5f, 3.0f));
    EXPECT_FLOAT_EQ(350.0f, Mathf::Repeat(-10.0f, 360.0f));

    struct Case { float in, out; };
    // The range is open at -180 and closed at 180, so both half turns come out as 180. 725 - 720
    // gives 5.
    const Case angles[] = {{-180, 180}, {180, 180}, {540, 180}, {-190, 170}, {190, -170},
                           {360, 0},    {-360, 0},  {0, 0},     {-179.5f, -179.5f}, {725, 5}};
    for (const Case& c : angles) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(c.out, Mathf::NormalizeAngle(c.in));
    }
    // -0 equals 0 in the table's comparison, so the sign is checked on its own.
    EXPECT_FALSE(std::signbit(Mathf::NormalizeAngle(-360.0f)));

    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350.0f, 10.0f));
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10.0f, 350.0f));
    EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0.0f, 180.0f));
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f));
    EXPECT_FLOAT_EQ(355.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f));
    // The step of 45 exceeds the 20 left, so the target itself is returned.
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 45.0f));
}

TEST(Mathf, InterpolationAndSteps) {
    EXPECT_FLOAT_EQ(0.5f, Mathf::Clamp(0.5f, 0.0f, 1.0f));
    EXPECT_EQ(10, Mathf::Clamp(12, 0, 10));
    EXPECT_EQ(0.0f, Mathf::Clamp01(-3.0f));
    // Ends are exact, outside t is clamped.
    EXPECT_EQ(0.7f, Mathf::Lerp(0.1f, 0.7f, 1.0f));
    EXPECT_EQ(0.7f, Mathf::Lerp(0.1f, 0.7f, 3.0f));
    EXPECT_EQ(0.1f, Mathf::Lerp(0.1f, 0.7f, -1.0f));
    EXPECT_FLOAT_EQ(20.0f, Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(10.0f, 20.0f, 12.5f));
    // Equal ends would divide by zero, and the answer is 0.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(5.0f, 5.0f, 5.0f));

    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.1f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));

    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(1.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowards(9.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(-1.0f, Mathf::MoveTowards(1.0f, -10.0f, 2.0f));
    ExpectVec({0, 0, 2}, Mathf::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 2.0f));
    ExpectVec({0, 0, 10}, Mathf::MoveTowards(glm::vec3(0, 0, 9), glm::vec3(0, 0, 10), 2.0f));
}

TEST(Vec, DirectionsAndDistances) {
    ExpectVec({0, 0, 0}, Vec::Normalize(glm::vec3(0)));
    ExpectVec({0.6f, 0, 0.8f}, Vec::Normalize({3, 0, 4}));
    ExpectVec({1, 0, 3}, Vec::Flatten({1, 2, 3}));
    EXPECT_FLOAT_EQ(5.0f, Vec::HorizontalDistance({0, 100, 0}, {3, -7, 4}));
    EXPECT_FLOAT_EQ(3.0f, Vec::Distance({0, 0, 0}, {0, 3, 0}));

    EXPECT_NEAR(90.0f, Vec::Angle(Vec::Forward, Vec::Right), 1e-4f);
    EXPECT_NEAR(180.0f, Vec::Angle(Vec::Forward, -Vec::Forward), 1e-4f);
    EXPECT_NEAR(45.0f, Vec::Angle({1, 0, 0}, {5, 5, 0}), 1e-4f);
    // The true angle is about 0.0057 degrees. A cosine one float step below 1 would read as about
    // 0.02 and fail.
    EXPECT_NEAR(0.0f, Vec::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.01f);
    EXPECT_EQ(0.0f, Vec::Angle(Vec::Zero, Vec::Up));
    // Same sense as yaw: turning forward to the right about up is +90.
    EXPECT_NEAR(90.0f, Vec::SignedAngle(Vec::Forward, Vec::Right, Vec::Up), 1e-4f);
    EXPECT_NEAR(-90.0f, Vec::SignedAngle(Vec::Right, Vec::Forward, Vec::Up), 1e-4f);

    // The normal is not of unit length, so its squared length must divide: 2 - 5 * (10 / 25) = 0.
    ExpectVec({1, 0, 3}, Vec::ProjectOnPlane({1, 2, 3}, {0, 5, 0}));
    ExpectVec({1, 2, 3}, Vec::ProjectOnPlane({1, 2, 3}, Vec::Zero));
    ExpectVec(Vec::Up, Vec::Cross(Vec::Forward, Vec::Right));
    ExpectVec({-3, 6, -3}, Vec::Cross({1, 2, 3}, {4, 5, 6}));
    ExpectVec({0, 1, 0}, Vec::Lerp({0, 0, 0}, {0, 2, 0}, 0.5f));
    ExpectVec({0, 2, 0}, Vec::Lerp({0, 0, 0}, {0, 2, 0}, 7.0f));
}

TEST(Vec, BezierPassesEndsAndBendsToControl) {
    const glm::vec3 s{0, 0, 0}, c{1, 2, 0}, e{2, 0, 0};
    ExpectVec(s, Vec::Bezier(s, c, e, 0.0f));
    ExpectVec(e, Vec::Bezier(s, c, e, 1.0f));
    // Halfway the weights are 1/4, 1/2 and 1/4, so y is half of the control point's 2.
    ExpectVec({1, 1, 0}, Vec::Bezier(s, c, e, 0.5f));
    ExpectVec({0.5f, 0.75f, 0}, Vec::Bezier(s, c, e, 0.25f));
}
