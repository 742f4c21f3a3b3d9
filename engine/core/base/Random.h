#pragma once
// Seeded random numbers. The same seed gives the same sequence on every run of a build, so replays and
// tests can rely on it. Ranges are mapped by hand rather than through std distributions, whose output
// differs between standard libraries.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/base/Error.h"

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value() { return UnitFloat(Next()); }
    // Between a and b, both included (a > b is fine).
    float Range(float a, float b);
    int Range(int a, int b);
    bool Bool() { return (Next() >> 63) != 0; }
    // 0 .. n-1; throws GameError for n == 0.
    std::size_t Index(std::size_t n);
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        if (items.empty()) throw GameError("Random::Pick from an empty list");
        return items[Index(items.size())];
    }

    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();

    // The raw 64-bit draw everything else is built on.
    std::uint64_t Next() { return engine_(); }
    // How a raw draw becomes a float in [0, 1]: its top 24 bits over 2^24 - 1, so 0 and 1 both occur.
    static float UnitFloat(std::uint64_t raw);

private:
    // Unbiased 0 .. n-1 for n >= 1.
    std::uint64_t Below(std::uint64_t n);

    std::mt19937_64 engine_;
};

// The process's shared source, seeded with 12345 until SetRandomSeed.
Random& Rand();
void SetRandomSeed(std::uint64_t seed);

} // namespace eng
