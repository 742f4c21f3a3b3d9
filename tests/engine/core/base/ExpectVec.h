#pragma once
// Component-wise vector comparison shared by the base tests.
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

inline void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}
