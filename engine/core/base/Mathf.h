#pragma once
// Scalar maths used all over the engine and the game: clamping, interpolation, angles in degrees, rounding.
#include <glm/vec3.hpp>

namespace eng::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// Values outside [lo, hi] are brought to the nearer end (lo wins if the range is reversed).
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Exact at both ends: t = 0 gives a, t = 1 gives b.
inline float LerpUnclamped(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where v lies between a and b, in 0..1 (0 when a == b).
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// Equal within a few float steps (relative for large values).
bool Approximately(float a, float b);

float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Remainder with the dividend's sign: FMod(-10, 360) == -10.
float FMod(float a, float b);
// Wraps t into [0, length).
float Repeat(float t, float length);

// Degrees into (-180, 180].
float NormalizeAngle(float degrees);
// Shortest signed turn from a to b, in (-180, 180].
float DeltaAngle(float a, float b);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Halves go away from zero: 2.5 -> 3, -7.5 -> -8. Results beyond int saturate; NaN gives 0.
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

} // namespace eng::Mathf
