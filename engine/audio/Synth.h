#pragma once
// Our sounds are made, not recorded: a recipe (content/sounds/<name>.json) names a kind and a few
// parameters, and the synthesizer turns it into 16-bit mono samples. The same recipe always gives the same
// samples.
//
//   {"kind": "punch", "duration": 0.25, "pitch": 150, "volume": 0.9, "seed": 1}
//
// Kinds: click, punch, shot, explosion, hum (loops seamlessly), music (a loop of "bars" bars at "bpm"),
// tone. Every parameter is optional.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::audio {

constexpr int kSampleRate = 22050;

struct Recipe {
    std::string kind = "tone";
    float duration = 0;  // seconds; 0: the kind's own length
    float pitch = 0;     // Hz; 0: the kind's own
    float volume = 0.8f; // peak, 0..1
    uint32_t seed = 1;
    float bpm = 110;
    int bars = 4;
};

// Throws ContentError naming file and place on a bad recipe.
Recipe ParseRecipe(const nlohmann::json& j, const std::string& file);
std::vector<int16_t> Synthesize(const Recipe& r);
const std::vector<std::string>& SoundKinds();

} // namespace eng::audio
