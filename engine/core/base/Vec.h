#pragma once
// Vector helpers in world terms: +y up, +z forward, +x right.
#include <glm/vec3.hpp>

namespace eng::Vec {

inline constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 One{1.0f, 1.0f, 1.0f};

// Unit length; vectors shorter than 1e-5 give zero instead of NaN.
glm::vec3 Normalize(const glm::vec3& v);
// Drops the height: (x, 0, z).
inline glm::vec3 Flatten(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
float Distance(const glm::vec3& a, const glm::vec3& b);
// Distance on the ground plane, ignoring height.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);
// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
float Angle(const glm::vec3& a, const glm::vec3& b);
// Angle from a to b, with the sign of a rotation about axis that turns a towards b, as Euler angles
// use it: SignedAngle(Forward, Right, Up) == 90, like a yaw of +90. Opposite vectors give +180.
float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis);
// v without its component along the plane normal (v unchanged for a zero normal).
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
// Quadratic curve through start and end, pulled towards control.
glm::vec3 Bezier(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t);
glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b);
// t clamped to 0..1, exact at both ends.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

} // namespace eng::Vec
