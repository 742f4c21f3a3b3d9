/*
 * Resolves the fight's form in order: the run's override, then the stored preference, then the
 * arena. Apply passes the result to the world at the time of the call, so a later choice needs
 * another Apply.
 */
#include "game/core/FightForm.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Prefs.h"

namespace FightForm {

namespace {
std::optional<Form> g_override;
}

bool Parse(const std::string& text, Form& form) {
    if (text == "arena") form = Form::Arena;
    else if (text == "brawler") form = Form::Brawler;
    else return false;
    return true;
}

const char* Name(Form form) { return form == Form::Brawler ? "brawler" : "arena"; }

Form Current() {
    if (g_override) return *g_override;
    eng::Prefs& prefs = eng::Prefs::Current();
    if (!prefs.HasKey(kPrefKey)) return Form::Arena;
    const std::string stored = prefs.GetString(kPrefKey);
    // Parse leaves f unchanged on failure, so unreadable text yields the arena.
    Form f = Form::Arena;
    if (!Parse(stored, f)) eng::Log::Warning(std::string("preference \"") + kPrefKey + "\": \"" + stored + "\" is neither \"arena\" nor \"brawler\"; playing the arena");
    return f;
}

void SetOverride(std::optional<Form> form) { g_override = form; }

void Choose(Form form) {
    // An override left in place would hide the new choice from Current.
    g_override.reset();
    eng::Prefs::Current().SetString(kPrefKey, Name(form));
}

void Apply(eng::World& world) { world.SetSceneVariant(kScene, Current() == Form::Brawler ? "brawler" : ""); }

} // namespace FightForm
