#pragma once
// Which form the fight scene "FightingScence_9.14" takes: the lane arena or the free brawler. The player
// chooses on the fight's start panel and the choice is kept in the preference store ("fightForm"); a
// command-line choice holds for one run without being stored. Each form keeps its own save.
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace FightForm {

enum class Form { Arena, Brawler };

inline constexpr const char* kPrefKey = "fightForm";
inline constexpr const char* kScene = "FightingScence_9.14";

// "arena" / "brawler"; false for anything else.
bool Parse(const std::string& text, Form& form);
const char* Name(Form form);
// The run's choice if one was given, else the stored one (arena without one).
Form Current();
// For this run only (the command line); nullopt goes back to the stored choice.
void SetOverride(std::optional<Form> form);
// Stores the player's choice (and drops a run's choice).
void Choose(Form form);
// The fight scene's file follows the current form.
void Apply(eng::World& world);

} // namespace FightForm
