#pragma once
// Which hero the city "FreeModeGame" holds: the strong one, the flying one or the web-slinging one. The
// player chooses on the hero-selection panel and the choice is kept in the preference store ("cityHero");
// a command-line choice holds for one run without being stored. Each hero's city is a variant of the city
// scene (scenes/FreeModeGame.iron.json, scenes/FreeModeGame.spider.json), written by the city generator.
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace CityHero {

// In the order of the heroes' PlayerType (HULK 0, IRON 1, SPRITE 2).
enum class Hero { Hulk, Iron, Spider };

inline constexpr const char* kPrefKey = "cityHero";
inline constexpr const char* kScene = "FreeModeGame";

// "hulk" / "iron" / "spider"; false for anything else.
bool Parse(const std::string& text, Hero& hero);
const char* Name(Hero hero);
// "\"hulk\", \"iron\" or \"spider\"", for messages.
std::string Listed();
// The run's choice if one was given, else the stored one (the strong hero without one).
Hero Current();
// For this run only (the command line); nullopt goes back to the stored choice.
void SetOverride(std::optional<Hero> hero);
// Stores the player's choice (and drops a run's choice).
void Choose(Hero hero);
// The city scene's file follows the current hero (the strong hero's city when the chosen one's is missing).
void Apply(eng::World& world);

} // namespace CityHero
