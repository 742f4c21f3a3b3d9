/*
 * Computes lengths, angles, projections and curves on glm vectors, with guards for input near
 * zero. The functions are pure, and SignedAngle adds only a sign to what Angle returns.
 */
#include "engine/core/base/Vec.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/base/Mathf.h"

namespace eng::Vec {

glm::vec3 Normalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Zero;
}

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flatten(a - b)); }

float Angle(const glm::vec3& a, const glm::vec3& b) {
    if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot product does not.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * Mathf::Rad2Deg;
}

float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis) {
    // The cross product points along axis when a turns towards b that way round: Forward x Right
    // is +Up.
    return Angle(a, b) * Mathf::Sign(glm::dot(axis, glm::cross(a, b)));
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    const float nn = glm::dot(planeNormal, planeNormal);
    if (nn < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - planeNormal * (glm::dot(v, planeNormal) / nn);
}

glm::vec3 Bezier(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t) {
    // t is not clamped. At 0.5 the weights are 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * control + t * t * end;
}

glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t), Mathf::Lerp(a.z, b.z, t)};
}

} // namespace eng::Vec
