/*
 * Forwards each fight-form call to one shared StoredChoiceOf object, made on first use from the
 * preference key and the scene name.
 */
#include "game/core/FightForm.h"

#include "game/core/StoredChoice.h"

namespace FightForm {

namespace {
StoredChoiceOf<Form>& Choice() {
    // The two texts stand in the order of the Form enumerators.
    static StoredChoiceOf<Form> c(kPrefKey, kScene, {"arena", "brawler"});
    return c;
}
} // namespace

bool Parse(const std::string& text, Form& form) { return Choice().Parse(text, form); }
const char* Name(Form form) { return Choice().Name(form); }
Form Current() { return Choice().Current(); }
void SetOverride(std::optional<Form> form) { Choice().SetOverride(form); }
void Choose(Form form) { Choice().Choose(form); }
void Apply(eng::World& world) { Choice().Apply(world); }

} // namespace FightForm
