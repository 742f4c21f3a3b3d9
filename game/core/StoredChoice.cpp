/*
 * Turns a stored name into an index in names_, and that index into a scene variant. Current
 * resolves the index, with the run's override ahead of the preference, and Apply hands the result
 * to the world. Apply has to run before the scene is loaded to affect it.
 */
#include "game/core/StoredChoice.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Prefs.h"

StoredChoice::StoredChoice(const char* prefKey, const char* scene, std::vector<const char*> names)
    : key_(prefKey), scene_(scene), names_(std::move(names)) {}

bool StoredChoice::Parse(const std::string& text, int& value) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (text == names_[i]) {
            value = static_cast<int>(i);
            return true;
        }
    return false;
}

const char* StoredChoice::Name(int value) const {
    // Out-of-range values fall back to the first name, so names_ must not be empty.
    return value >= 0 && value < static_cast<int>(names_.size()) ? names_[value] : names_[0];
}

std::string StoredChoice::Listed() const {
    std::string s;
    for (size_t i = 0; i < names_.size(); ++i) {
        // With three names, i = 1 adds a comma and i = 2 adds "or".
        if (i > 0) s += i + 1 == names_.size() ? " or " : ", ";
        s += std::string("\"") + names_[i] + "\"";
    }
    return s;
}

int StoredChoice::Current() const {
    if (override_) return *override_;
    eng::Prefs& prefs = eng::Prefs::Current();
    if (!prefs.HasKey(key_)) return 0;
    const std::string stored = prefs.GetString(key_);
    int v = 0;
    // A failed Parse leaves v untouched, so it stays 0, the default.
    if (!Parse(stored, v))
        eng::Log::Warning(std::string("preference \"") + key_ + "\": \"" + stored + "\" is not " + Listed() + "; playing \"" +
                          names_[0] + "\"");
    return v;
}

void StoredChoice::Choose(int value) {
    override_.reset();
    eng::Prefs::Current().SetString(key_, Name(value));
}

void StoredChoice::Apply(eng::World& world) const {
    const int v = Current();
    world.SetSceneVariant(scene_, v == 0 ? "" : names_[v]);
    // Asked after the variant is set, so the check covers the variant's file.
    if (v != 0 && !world.HasScene(scene_)) {
        eng::Log::Warning(std::string("\"") + scene_ + "\" has no variant for \"" + names_[v] + "\" (" + world.SceneFile(scene_) +
                          " is missing); playing \"" + names_[0] + "\"");
        world.SetSceneVariant(scene_, "");
    }
}
