#pragma once
// A choice the player makes once and the game keeps in the preference store (the fight's form, the hero
// the city holds), with a run's choice from the command line that holds without being stored. Each value
// plays a variant of one scene: the first value, the default, plays the scene itself; value i plays the
// scene's variant named after it (scenes/<scene>.<name>.json).
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

class StoredChoice {
public:
    StoredChoice(const char* prefKey, const char* scene, std::vector<const char*> names);

    // The value `text` names; false for anything else.
    bool Parse(const std::string& text, int& value) const;
    const char* Name(int value) const;
    // "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"": for messages.
    std::string Listed() const;
    // The run's choice if one was given, else the stored one (the default without one; a stored value
    // that names nothing is warned about and plays the default).
    int Current() const;
    // For this run only; nullopt goes back to the stored choice.
    void SetOverride(std::optional<int> value) { override_ = value; }
    // Stores the player's choice (and drops a run's choice).
    void Choose(int value);
    // The scene's file follows the current choice. A variant whose file is not there is warned about and
    // the scene itself is played.
    void Apply(eng::World& world) const;

    const char* key() const { return key_; }
    const char* scene() const { return scene_; }

private:
    const char* key_;
    const char* scene_;
    std::vector<const char*> names_;
    std::optional<int> override_;
};

// The same choice over an enum whose values count from 0 in the order of the names.
template <class E> class StoredChoiceOf : public StoredChoice {
public:
    using StoredChoice::StoredChoice;
    bool Parse(const std::string& text, E& value) const {
        int v = 0;
        if (!StoredChoice::Parse(text, v)) return false;
        value = static_cast<E>(v);
        return true;
    }
    const char* Name(E value) const { return StoredChoice::Name(static_cast<int>(value)); }
    E Current() const { return static_cast<E>(StoredChoice::Current()); }
    void SetOverride(std::optional<E> value) {
        StoredChoice::SetOverride(value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt);
    }
    void Choose(E value) { StoredChoice::Choose(static_cast<int>(value)); }
};
