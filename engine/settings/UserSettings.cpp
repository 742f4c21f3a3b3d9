/*
 * Reads, checks, stores and applies the player's settings. At start LoadAndApply runs the whole
 * path: Load parses the file into a fresh value, an empty language is filled in from the locale,
 * and Apply hands the result to audio, strings, shadows and the window. Apply also copies it into
 * one process-wide instance, the only thing Current reads, so a value that was merely loaded or
 * saved doesn't show there until it is applied.
 */
#include "engine/settings/UserSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"

namespace eng {

using json = nlohmann::json;

std::string UserSettings::File() { return Paths::ConfigDir() + "/settings.json"; }

UserSettings UserSettings::Load(std::string* error) {
    UserSettings s;
    std::string file = File(), text, err;
    if (!Files::Present(file)) return s; // first start
    // Returns a fresh value instead of s, so fields already read are dropped too: a good "music"
    // followed by a bad "vsync" gives all defaults, never a mix.
    auto fail = [&](const std::string& where, const std::string& what) {
        std::string msg = file + ": " + where + ": " + what + " (the default settings are used)";
        if (error) *error = msg;
        Log::Error(msg);
        return UserSettings{};
    };
    if (!Resources::ReadFile(file, text, err)) return fail("/", err);
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        return fail("/", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!j.is_object()) return fail("/", "expected an object");
    // A missing key counts as success and leaves the default in out; out is written only once type
    // and range have passed.
    auto number = [&](const char* k, float lo, float hi, float& out) {
        if (!j.contains(k)) return true;
        if (!j[k].is_number() || j[k].get<double>() < lo || j[k].get<double>() > hi) return false;
        out = j[k].get<float>();
        return true;
    };
    auto flag = [&](const char* k, bool& out) {
        if (!j.contains(k)) return true;
        if (!j[k].is_boolean()) return false;
        out = j[k].get<bool>();
        return true;
    };
    // The sizes pass through floats because number writes a float. Whole numbers up to 16384 are
    // exact there, and int() cuts a fraction: 1280.7 becomes 1280.
    float w = float(s.width), h = float(s.height);
    if (!number("music", 0, 1, s.music)) return fail("/music", "expected a number from 0 to 1");
    if (!number("effects", 0, 1, s.effects)) return fail("/effects", "expected a number from 0 to 1");
    if (!flag("fullscreen", s.fullscreen)) return fail("/fullscreen", "expected true or false");
    if (!flag("vsync", s.vsync)) return fail("/vsync", "expected true or false");
    if (!number("width", 320, 16384, w)) return fail("/width", "expected a width in pixels");
    if (!number("height", 180, 16384, h)) return fail("/height", "expected a height in pixels");
    s.width = int(w), s.height = int(h);
    if (j.contains("shadows") && (!j["shadows"].is_string() || !ParseShadowQuality(j["shadows"].get<std::string>(), s.shadows)))
        return fail("/shadows", "expected one of off, low, high");
    if (!number("lookSpeed", kLookSpeedMin, kLookSpeedMax, s.lookSpeed))
        return fail("/lookSpeed", "expected a number from 0.1 to 1.5 (degrees a pixel)");
    if (j.contains("language")) {
        bool known = false;
        // The type is tested first because get<std::string> throws on any other type, and this is
        // outside the try block.
        if (j["language"].is_string())
            for (auto& l : Strings::Languages()) known = known || l == j["language"].get<std::string>();
        if (!known) return fail("/language", "expected one of zh, en");
        s.language = j["language"].get<std::string>();
    }
    return s;
}

bool UserSettings::Save(std::string& error) const {
    auto tidy = [](float v) { return std::round(double(v) * 100) / 100; }; // 0.8, not 0.800000011920929
    json j = {{"music", tidy(music)}, {"effects", tidy(effects)}, {"fullscreen", fullscreen}, {"width", width},
              {"height", height}, {"vsync", vsync}, {"shadows", ShadowQualityName(shadows)},
              {"lookSpeed", tidy(lookSpeed)}};
    // Left out while empty, so the next Load gives an empty language again and LoadAndApply can
    // still choose by locale.
    if (!language.empty()) j["language"] = language;
    if (!Paths::EnsureDir(Paths::ConfigDir(), &error)) return false;
    return Files::Replace(File(), j.dump(2) + "\n", error);
}

namespace {
UserSettings& Applied() {
    static UserSettings s;
    return s;
}
} // namespace

const UserSettings& UserSettings::Current() { return Applied(); }

void UserSettings::Apply(Window* window) const {
    Applied() = *this;
    audio::AudioSystem::SetVolumes(music, effects);
    if (!language.empty()) Strings::SetLanguage(language);
    SetShadowQuality(shadows);
    if (!window || window->offscreen()) return;
    // Fullscreen is settled before the size, so the size goes to a window that has already left
    // fullscreen.
    if (window->fullscreen() != fullscreen) window->SetFullscreen(fullscreen);
    if (!fullscreen) window->SetSize(width, height);
    if (window->vsync() != vsync) window->SetVsync(vsync);
}

UserSettings UserSettings::LoadAndApply(Window* window, bool store) {
    std::string error;
    UserSettings s = Load(&error);
    if (s.language.empty()) {
        s.language = Strings::LocaleLanguage();
        // A load error blocks the save, which would otherwise replace the damaged file with
        // defaults. A failed save is only logged; the settings are applied all the same.
        if (store && error.empty() && !s.Save(error)) Log::Warning(error);
    }
    s.Apply(window);
    return s;
}

} // namespace eng
