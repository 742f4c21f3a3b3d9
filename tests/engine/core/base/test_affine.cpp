// The four-lane affine helpers give the plain glm results to the bit (replays depend on it), for poses of
// every kind: rotated, mirrored, tiny, huge, with negative zeros.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/base/Affine.h"

using namespace eng;

namespace {

// Builds a random rotation whose columns are each scaled by a factor between -scaleOf and scaleOf,
// so some poses are mirrored. The translation stays within 100 on each axis.
glm::mat4 Pose(std::mt19937& rng, float scaleOf) {
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    glm::quat q = glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng)));
    glm::mat3 r = glm::mat3_cast(q);
    glm::mat4 m(1.f);
    for (int j = 0; j < 3; ++j) m[j] = glm::vec4(r[j] * (scaleOf * u(rng)), 0.f);
    m[3] = glm::vec4(u(rng) * 100.f, u(rng) * 100.f, u(rng) * 100.f, 1.f);
    return m;
}

// Comparing bytes tells -0 from +0, which == would treat as equal.
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

TEST(Affine, ComposeAndBoxMatchGlmToTheBit) {
    std::mt19937 rng(7);
    // The extremes stay within float range when multiplied: 3e18 squared is 9e36, while 1e-20
    // squared falls among the subnormals.
    const float scales[] = {1.f, -1.f, 1e-20f, 3e18f, 0.f};
    for (float sp : scales)
        for (float sl : scales)
            for (int k = 0; k < 40; ++k) {
                glm::mat4 p = Pose(rng, sp), l = Pose(rng, sl);
                if (k == 0) l[3] = glm::vec4(-0.f, 0.f, -0.f, 1.f);
                glm::mat4 want;
                const glm::mat3 p3(p);
                for (int j = 0; j < 3; ++j) want[j] = glm::vec4(p3 * glm::vec3(l[j]), 0.f);
                want[3] = glm::vec4(p3 * glm::vec3(l[3]) + glm::vec3(p[3]), 1.f);
                // Starts with 5 on the diagonal, so an element there that Compose failed to write
                // would show.
                glm::mat4 got(5.f);
                Affine::Compose(p, l, got);
                ASSERT_TRUE(SameBits(&want, &got, sizeof want)) << "scales " << sp << " " << sl << " case " << k;

                // Case 1 turns all the half extents into negative zeros.
                glm::vec3 c(l[3]), e = glm::abs(glm::vec3(l[0])) * (k == 1 ? -0.f : 1.f);
                glm::vec3 wantC = glm::vec3(p * glm::vec4(c, 1)), wantH(0);
                // p[j][i] is column j, row i. Absolute values make each axis add up the reach of
                // all three box sides.
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) wantH[i] += std::abs(p[j][i]) * e[j];
                glm::vec3 gotC, gotH;
                Affine::Box(p, c, e, gotC, gotH);
                ASSERT_TRUE(SameBits(&wantC, &gotC, sizeof wantC)) << "centre, scales " << sp << " " << sl << " case " << k;
                ASSERT_TRUE(SameBits(&wantH, &gotH, sizeof wantH)) << "half, scales " << sp << " " << sl << " case " << k;
            }
}

} // namespace
