/*
 * Stateless helpers for floats, vectors and angles: the angle functions build on NormalizeAngle,
 * and the conversions to int pass their rounded value through SaturateToInt.
 */
#include "engine/core/base/Mathf.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace eng::Mathf {
namespace {
int SaturateToInt(float v) {
    if (std::isnan(v)) return 0;
    // 2147483648 is 2^31, one past the largest int and exact as a float. Casting a float outside
    // the int range is undefined behaviour, so these tests come before the cast.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
} // namespace

bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The fixed floor, about 9.5e-7, takes over when both values are below roughly 0.95, as a
    // purely relative tolerance would shrink to nothing near zero.
    return std::fabs(b - a) <= std::fmax(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float FMod(float a, float b) { return std::fmod(a, b); }

float Repeat(float t, float length) {
    const float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}

float NormalizeAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    else if (r <= -180.0f) r += 360.0f;
    return r + 0.0f; // no -0
}

float DeltaAngle(float a, float b) { return NormalizeAngle(b - a); }

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    // The goal may lie outside (-180, 180]: from 170 towards -170 by 5, delta is 20, the goal 190
    // and the result 175.
    return MoveTowards(current, current + delta, maxDelta);
}

float Round(float v) { return std::round(v); }
int RoundToInt(float v) { return SaturateToInt(std::round(v)); }
int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }

} // namespace eng::Mathf
