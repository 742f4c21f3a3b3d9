/*
 * Forwards each hero call to one shared StoredChoiceOf object, so parsing, choosing and applying
 * see the same state.
 */
#include "game/core/CityHero.h"

#include "game/core/StoredChoice.h"

namespace CityHero {

namespace {
StoredChoiceOf<Hero>& Choice() {
    // Built on the first call and kept afterwards; the names follow the order of Hero's
    // enumerators.
    static StoredChoiceOf<Hero> c(kPrefKey, kScene, {"hulk", "iron", "spider"});
    return c;
}
} // namespace

bool Parse(const std::string& text, Hero& hero) { return Choice().Parse(text, hero); }
const char* Name(Hero hero) { return Choice().Name(hero); }
std::string Listed() { return Choice().Listed(); }
Hero Current() { return Choice().Current(); }
void SetOverride(std::optional<Hero> hero) { Choice().SetOverride(hero); }
void Choose(Hero hero) { Choice().Choose(hero); }
void Apply(eng::World& world) { Choice().Apply(world); }

} // namespace CityHero
