/*
 * Turns a JSON recipe into samples in two steps. ParseRecipe checks the keys and fills a Recipe,
 * leaving the defaults for what is absent; Synthesize has Make compute the waveform in floats at
 * no fixed level, then scales its loudest sample to the recipe's volume. Because of that scaling,
 * the gains inside Make only set the balance between the layers of a sound. Noise starts from the
 * recipe's seed on each call, so no state carries over between sounds.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/base/Error.h"
#include "engine/core/base/Text.h"

namespace eng::audio {

namespace {
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Small deterministic noise source (xorshift), independent of the game's random stream.
struct Noise {
    uint32_t s;
    // Xorshift never leaves zero, so seed 0 is replaced and sounds the same as seed 1.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on -1..1.
        return float(s) / 2147483648.f - 1.f;
    }
};

// One-pole low-pass.
struct LowPass {
    float a, y = 0;
    // The share of the gap to the input closed per sample: about 0.29 for a 1200 Hz cutoff, 0.017
    // for 60 Hz. Lower cutoffs pass less noise, hence the larger gains after them in Make.
    LowPass(float cutoff) : a(1.f - std::exp(-kTau * cutoff / kSampleRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

float DefaultLength(const std::string& kind) {
    if (kind == "click") return 0.03f;
    if (kind == "punch") return 0.25f;
    if (kind == "shot") return 0.35f;
    if (kind == "explosion") return 1.6f;
    if (kind == "hum") return 1.f;
    return 0.5f;
}

std::vector<float> Make(const Recipe& r) {
    float len = r.duration > 0 ? r.duration : DefaultLength(r.kind);
    // Music ignores duration: 4 bars at 110 bpm last 4 * 4 * 60 / 110 = 8.73 seconds.
    if (r.kind == "music") len = r.bars * 4 * 60.f / r.bpm;
    // At least one sample, however short the duration.
    int n = std::max(1, int(len * kSampleRate));
    std::vector<float> out(n);
    Noise noise(r.seed);
    auto t = [](int i) { return float(i) / kSampleRate; };
    if (r.kind == "click") {
        float f = r.pitch > 0 ? r.pitch : 2000;
        for (int i = 0; i < n; ++i) out[i] = (std::sin(kTau * f * t(i)) * 0.7f + noise.next() * 0.3f) * std::exp(-t(i) * 180);
    } else if (r.kind == "punch") {
        float f0 = r.pitch > 0 ? r.pitch : 150;
        LowPass lp(1200);
        float phase = 0;
        for (int i = 0; i < n; ++i) {
            float f = f0 * (0.35f + 0.65f * std::exp(-t(i) * 25)); // the thud drops in pitch
            // The phase is summed step by step because f changes: it falls from 150 Hz towards
            // 52.5 Hz by default, and sin(kTau * f * t) would bend the pitch wrongly.
            phase += kTau * f / kSampleRate;
            out[i] = std::sin(phase) * std::exp(-t(i) * 14) + lp(noise.next()) * 2.5f * std::exp(-t(i) * 40);
        }
    } else if (r.kind == "shot") {
        LowPass lp(r.pitch > 0 ? r.pitch : 3000);
        for (int i = 0; i < n; ++i) {
            // The unfiltered crack dies away far faster than the filtered body (rate 90 against
            // 12), so it is heard only at the onset.
            float crack = noise.next() * std::exp(-t(i) * 90);
            out[i] = lp(noise.next()) * 2.f * std::exp(-t(i) * 12) + crack;
        }
    } else if (r.kind == "explosion") {
        LowPass lp(r.pitch > 0 ? r.pitch : 400), rumble(60);
        for (int i = 0; i < n; ++i) {
            // A fast rise, 63% after 5 ms, times a slow decay that leaves about 2% at 1.6 seconds.
            float env = (1 - std::exp(-t(i) * 200)) * std::exp(-t(i) * 2.5f);
            out[i] = (lp(noise.next()) * 3.f + rumble(noise.next()) * 8.f) * env;
        }
    } else if (r.kind == "hum") {
        // Whole cycles of every partial over the length, so the loop joins without a click.
        float f = r.pitch > 0 ? r.pitch : 55;
        // The pitch gives way to the loop: 55 Hz over 0.5 s is 27.5 cycles, rounded to 28, so 56
        // Hz is played.
        float cycles = std::max(1.f, std::round(f * len));
        float base = cycles / len;
        for (int i = 0; i < n; ++i) {
            float x = kTau * base * t(i);
            // The wobble runs at about 4 Hz, also rounded to whole cycles over the length.
            float wobble = 1.f + 0.15f * std::sin(kTau * std::round(4 * len) / len * t(i));
            out[i] = (std::sin(x) * 0.6f + std::sin(2 * x) * 0.3f + std::sin(3 * x) * 0.15f + std::sin(5 * x) * 0.08f) * wobble;
        }
    } else if (r.kind == "music") {
        // A I-vi-IV-V progression: arpeggio on eighths and a bass on beats.
        const int chords[4][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}};
        float root = r.pitch > 0 ? r.pitch : 220;
        float beat = 60.f / r.bpm;
        for (int i = 0; i < n; ++i) {
            float time = t(i);
            int b = int(time / beat);
            // Four beats to a bar, and the four chords repeat: beat 17 is in bar 4, which uses
            // chord 0 again.
            int bar = (b / 4) % 4;
            int eighth = int(time / (beat / 2));
            // Time since the current eighth and beat began; the decays below restart from these
            // with every note.
            float te = time - eighth * beat / 2, tb = time - b * beat;
            const int* c = chords[bar];
            // Chord entries are semitones above the root: 4 gives 220 * 2^(4/12) = 277 Hz. The
            // count of eighths runs on across bars, so bar 1 starts at eighth 8, on the chord's
            // third note.
            float note = root * std::exp2(c[eighth % 3] / 12.f);
            float lead = (std::fmod(note * time, 1.f) < 0.5f ? 1.f : -1.f) * 0.25f * std::exp(-te * 8);
            float bass = std::sin(kTau * root / 2 * std::exp2(c[0] / 12.f) * time) * 0.6f * std::exp(-tb * 3);
            out[i] = lead + bass;
        }
    } else {
        float f = r.pitch > 0 ? r.pitch : 440;
        for (int i = 0; i < n; ++i) out[i] = std::sin(kTau * f * t(i));
    }
    // Short fades at the ends of one-off sounds keep them from clicking.
    if (r.kind != "hum" && r.kind != "music") {
        // 2 ms, or 44 samples, but never more than a quarter of the sound. The last sample becomes
        // exactly 0.
        int fade = std::min(n / 4, kSampleRate / 500);
        for (int i = 0; i < fade; ++i) out[n - 1 - i] *= float(i) / fade;
    }
    return out;
}
} // namespace

// The kinds ParseRecipe accepts. A kind added here also needs a branch in Make, or it plays as the
// plain sine of "tone".
const std::vector<std::string>& SoundKinds() {
    static const std::vector<std::string> k{"click", "punch", "shot", "explosion", "hum", "music", "tone"};
    return k;
}

Recipe ParseRecipe(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) throw ContentError(file, "/", "expected an object");
    Recipe r;
    for (auto& [key, v] : j.items()) {
        std::string where = "/" + key;
        if (key == "kind") {
            if (!v.is_string()) throw ContentError(file, where, "expected a string");
            r.kind = v.get<std::string>();
            auto& kinds = SoundKinds();
            if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end())
                throw ContentError(file, where, "unknown sound kind \"" + r.kind + "\"");
        } else if (key == "duration" || key == "pitch" || key == "volume" || key == "bpm") {
            if (!v.is_number() || v.get<double>() < 0) throw ContentError(file, where, "expected a number >= 0");
            if (const char* problem = Text::FloatProblem(v.get<double>())) throw ContentError(file, where, problem);
            float f = v.get<float>();
            (key == "duration" ? r.duration : key == "pitch" ? r.pitch : key == "volume" ? r.volume : r.bpm) = f;
        } else if (key == "seed" || key == "bars") {
            // The sign is tested before the unsigned read, where a negative number would pass for
            // a huge one.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<uint64_t>() > UINT32_MAX)
                throw ContentError(file, where, "expected a whole number from 0 to 4294967295");
            // A bar count of 0 is raised to 1.
            if (key == "seed") r.seed = v.get<uint32_t>();
            else r.bars = int(std::clamp<uint64_t>(v.get<uint64_t>(), 1, INT32_MAX));
        } else {
            throw ContentError(file, where, "unknown key");
        }
    }
    // Zero passes the shared check above, but Make divides by bpm.
    if (r.bpm <= 0) throw ContentError(file, "/bpm", "expected a number > 0");
    if (r.duration > 60) throw ContentError(file, "/duration", "at most 60 seconds");
    return r;
}

std::vector<int16_t> Synthesize(const Recipe& r) {
    std::vector<float> f = Make(r);
    float peak = 0;
    for (float x : f) peak = std::max(peak, std::abs(x));
    // Volume 0.8 puts the peak at about 26214, and the clamp keeps it within int16_t. A silent
    // waveform gets factor 0 instead of a division by zero.
    float k = peak > 0 ? std::clamp(r.volume, 0.f, 1.f) * 32767.f / peak : 0.f;
    std::vector<int16_t> out(f.size());
    for (size_t i = 0; i < f.size(); ++i) out[i] = int16_t(std::lround(f[i] * k));
    return out;
}

} // namespace eng::audio
