#pragma once
// Rotations as quaternions, with Euler angles in degrees (pitch x, yaw y, roll z).
// An Euler rotation applies roll first, then pitch, then yaw: yaw +90 turns forward (+z) into +x,
// pitch +90 turns forward into -y (looking down), roll +90 turns right (+x) into +y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/base/Vec.h"

namespace eng::Rot {

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float pitch, float yaw, float roll) { return Euler(glm::vec3(pitch, yaw, roll)); }
// Angles that give q back, each in (-180, 180], pitch in [-90, 90]. At pitch +-90 yaw and roll turn
// about the same axis; roll is then 0 and the yaw carries the whole turn.
glm::vec3 ToEuler(const glm::quat& q);

// Turn of `degrees` about axis (any length; a zero axis gives identity).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward is `forward` and whose up leans to `up`. Zero forward gives identity; a forward
// along up keeps the world's right as right.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Vec::Up);
// Shortest rotation taking direction a onto direction b (half a turn about a perpendicular axis if opposite).
glm::quat FromToRotation(const glm::vec3& a, const glm::vec3& b);
// Turns from towards to by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Shortest-path spherical interpolation, t clamped to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Angle in degrees (0..180) of the turn between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);

glm::vec3 Forward(const glm::quat& q);
glm::vec3 Right(const glm::quat& q);
glm::vec3 Up(const glm::quat& q);
glm::quat Inverse(const glm::quat& q);

// Orbits pos about the line through point along axis, turning rot with it.
void RotateAround(glm::vec3& pos, glm::quat& rot, const glm::vec3& point, const glm::vec3& axis, float degrees);

} // namespace eng::Rot
