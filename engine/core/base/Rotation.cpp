#include "engine/core/base/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/base/Mathf.h"

namespace eng::Rot {
namespace {
glm::dquat AxisTurn(double degrees, const glm::dvec3& unitAxis) {
    return glm::angleAxis(glm::radians(degrees), unitAxis);
}
float Degrees(double radians) { return Mathf::NormalizeAngle(static_cast<float>(glm::degrees(radians))); }
} // namespace

glm::quat Euler(const glm::vec3& d) {
    // Composed in double so that round trips through ToEuler stay tight.
    const glm::dquat q = AxisTurn(d.y, {0, 1, 0}) * AxisTurn(d.x, {1, 0, 0}) * AxisTurn(d.z, {0, 0, 1});
    return glm::quat(glm::normalize(q));
}

glm::vec3 ToEuler(const glm::quat& qf) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(qf)));
    // Columns are the rotated axes: m[0] right, m[1] up, m[2] forward (m[col][row]).
    // forward = (cos p sin y, -sin p, cos p cos y); the y row of right and up is (sin r cos p, cos r cos p).
    const double horizontal = std::sqrt(m[2].x * m[2].x + m[2].z * m[2].z);
    if (horizontal < 1e-5) {
        // Looking straight down or up: yaw and roll are one turn; give it all to yaw.
        const float pitch = m[2].y < 0 ? 90.0f : -90.0f;
        return {pitch, Degrees(std::atan2(-m[0].z, m[0].x)), 0.0f};
    }
    return {Degrees(std::atan2(-m[2].y, horizontal)), Degrees(std::atan2(m[2].x, m[2].z)),
            Degrees(std::atan2(m[0].y, m[1].y))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 a = Vec::Normalize(axis);
    if (a == Vec::Zero) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), a);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = Vec::Normalize(forward);
    if (f == Vec::Zero) return glm::quat(1, 0, 0, 0);
    glm::vec3 r = Vec::Normalize(glm::cross(up, f));
    if (r == Vec::Zero) r = Vec::Normalize(glm::cross(Vec::Up, f));
    if (r == Vec::Zero) r = Vec::Right;
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat FromToRotation(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 na = Vec::Normalize(a), nb = Vec::Normalize(b);
    if (na == Vec::Zero || nb == Vec::Zero) return glm::quat(1, 0, 0, 0);
    const float d = glm::dot(na, nb);
    if (d < -0.999999f) {
        glm::vec3 axis = Vec::Normalize(glm::cross(na, Vec::Up));
        if (axis == Vec::Zero) axis = Vec::Normalize(glm::cross(na, Vec::Right));
        return glm::angleAxis(Mathf::Pi, axis);
    }
    // Half-way quaternion: (1 + cos, sin * axis), normalised.
    return glm::normalize(glm::quat(1.0f + d, glm::cross(na, nb)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    const float t = maxDegrees / angle;
    return glm::normalize(glm::slerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, Mathf::Clamp01(t)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::inverse(a) * b;
    const float s = glm::length(glm::vec3(d.x, d.y, d.z));
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

glm::vec3 Forward(const glm::quat& q) { return q * Vec::Forward; }
glm::vec3 Right(const glm::quat& q) { return q * Vec::Right; }
glm::vec3 Up(const glm::quat& q) { return q * Vec::Up; }
glm::quat Inverse(const glm::quat& q) { return glm::inverse(q); }

void RotateAround(glm::vec3& pos, glm::quat& rot, const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = AngleAxis(degrees, axis);
    pos = point + q * (pos - point);
    rot = glm::normalize(q * rot);
}

} // namespace eng::Rot
