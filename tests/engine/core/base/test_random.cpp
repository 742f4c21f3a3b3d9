/*
 * Checks the random generator from fixed seeds, so that a failing run repeats exactly. Equal seeds
 * must give equal sequences across the different kinds of draw, ranges must reach both of their
 * ends, and shapes and picks must stay within bounds. The tests draw from Random objects of their
 * own, except for the last part of the first one, which reseeds the shared generator behind
 * Rand().
 */
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/base/Error.h"
#include "engine/core/base/Random.h"

using namespace eng;

TEST(Random, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        EXPECT_EQ(a.Range(-100, 100), b.Range(-100, 100));
        // A generator that ignored its seed would pass the comparisons of a with b, so c must
        // differ at least once.
        differs |= va != c.Value();
    }
    EXPECT_TRUE(differs);

    // Reseeding restarts the sequence, and the engine is the standard 64-bit Mersenne twister.
    a.Seed(7);
    Random fresh(7);
    EXPECT_EQ(fresh.Next(), a.Next());
    // The C++ standard names this number as the 10000th output of mt19937_64 seeded with 5489,
    // hence the 9999 discarded draws.
    Random standard(5489);
    for (int i = 1; i < 10000; ++i) standard.Next();
    EXPECT_EQ(9981545732273789042ull, standard.Next());

    SetRandomSeed(99);
    const float first = Rand().Value();
    SetRandomSeed(99);
    EXPECT_EQ(first, Rand().Value());
}

TEST(Random, RangesIncludeBothEnds) {
    EXPECT_EQ(0.0f, Random::UnitFloat(0));
    EXPECT_EQ(1.0f, Random::UnitFloat(UINT64_MAX));
    // 2^40 out of 2^64 is 2^-24, the gap between 1.0f and the next float below it, so this input
    // must not round up to 1.
    EXPECT_LT(Random::UnitFloat(UINT64_MAX - (std::uint64_t{1} << 40)), 1.0f);

    Random r(1);
    struct Case { int a, b; };
    // The second case passes its bounds reversed and must still cover 2 to 5; the third has a
    // single possible value.
    for (const Case c : {Case{0, 3}, Case{5, 2}, Case{-2, -2}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(r.Range(c.a, c.b));
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        EXPECT_EQ(static_cast<std::size_t>(hi - lo + 1), seen.size());
        EXPECT_EQ(lo, *seen.begin());
        EXPECT_EQ(hi, *seen.rbegin());
    }
    for (int i = 0; i < 200; ++i) {
        const int wide = r.Range(INT_MIN, INT_MAX);
        (void)wide; // any int is fine; must not overflow
        const float f = r.Range(3.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 3.0f);
        const float v = r.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LT(r.Index(3), 3u);
    }
    EXPECT_EQ(2.5f, r.Range(2.5f, 2.5f));
    EXPECT_THROW(r.Index(0), GameError);
}

TEST(Random, ShapesAndPicks) {
    Random r(3);
    bool sawTrue = false, sawFalse = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(1.0f, glm::length(r.OnUnitSphere()), 1e-5f);
        EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.0f + 1e-6f);
        (r.Bool() ? sawTrue : sawFalse) = true;
    }
    EXPECT_TRUE(sawTrue && sawFalse);

    const std::vector<int> items{10, 20, 30};
    std::set<int> picked;
    for (int i = 0; i < 100; ++i) picked.insert(r.Pick(items));
    EXPECT_EQ((std::set<int>{10, 20, 30}), picked);
    EXPECT_THROW(r.Pick(std::vector<int>{}), GameError);
}
