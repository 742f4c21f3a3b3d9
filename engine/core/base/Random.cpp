/*
 * Maps raw 64-bit draws to floats, integers and points. Integers go through Below, which rejects
 * some draws to stay unbiased; points in the sphere or circle are drawn from the enclosing cube or
 * square until one falls inside, so the number of draws used varies.
 */
#include "engine/core/base/Random.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/base/Mathf.h"

namespace eng {

float Random::UnitFloat(std::uint64_t raw) {
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(raw >> 40) / kMax;
}

float Random::Range(float a, float b) {
    const float v = Mathf::Lerp(a, b, Value());
    return Mathf::Clamp(v, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    // Counted in 64 bits because the full int range has 2^32 values, more than an int can hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

std::size_t Random::Index(std::size_t n) {
    if (n == 0) throw GameError("Random::Index of an empty range");
    return static_cast<std::size_t>(Below(n));
}

std::uint64_t Random::Below(std::uint64_t n) {
    // Reject the top sliver of draws that would make low values more likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    // limit is a multiple of n, so every remainder is equally likely.
    return r % n;
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Points within 0.01 of the centre are drawn again, which keeps the division away from a
        // zero length.
        if (len2 > 1e-4f) return p / std::sqrt(len2);
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Rand() {
    static Random shared(12345);
    return shared;
}

void SetRandomSeed(std::uint64_t seed) { Rand().Seed(seed); }

} // namespace eng
