/*
 * Turns button state into calls on the hero's PlayerSkillCtrlBase. Update polls the fire button
 * and reports only the press and the release, using holding to remember which came last; the two
 * switches work by click listeners that Start adds. The choices live in the hero's skill
 * component, looked up anew through skills() for each use, and ShowChoices reads them back for the
 * captions.
 */
#include "game/freemode/world/WeaponButtons.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"

HC_REGISTER(WeaponButtons, eng::Component)

using Modularity::PlayerSkillCtrlBase;

void WeaponButtons::Describe(eng::TypeBuilder<WeaponButtons>& t) {
    t.field("fireBtn", &WeaponButtons::fireBtn).field("gunBtn", &WeaponButtons::gunBtn);
    t.field("specialBtn", &WeaponButtons::specialBtn).field("holding", &WeaponButtons::holding);
    t.op("OnGunBtnClick", &WeaponButtons::OnGunBtnClick).op("OnSpecialBtnClick", &WeaponButtons::OnSpecialBtnClick);
}

namespace {
void Caption(const eng::Ref<eng::ui::Button>& btn, const char* text) {
    if (!btn.alive()) return;
    if (eng::Transform* c = btn->transform().Find("Caption"))
        if (auto* t = c->gameObject()->GetComponent<eng::ui::Text>()) t->SetText(text);
}
} // namespace

PlayerSkillCtrlBase* WeaponButtons::skills() const {
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return nullptr;
    return gm->player->GetComponent<PlayerSkillCtrlBase>();
}

void WeaponButtons::Start() {
    if (gunBtn.alive()) gunBtn->AddListener([this] { OnGunBtnClick(); });
    if (specialBtn.alive()) specialBtn->AddListener([this] { OnSpecialBtnClick(); });
    ShowChoices();
}

void WeaponButtons::Update() {
    PlayerSkillCtrlBase* s = skills();
    // Losing the hero, or the button turning non-interactable in mid-press, counts as letting go.
    const bool held = s && fireBtn.alive() && fireBtn->isPressed() && fireBtn->IsInteractable();
    if (held) {
        // The gun and the rockets go for what the hero aims at (nothing in view: straight ahead).
        s->target = Modularity::Gamemanager::Existing()->outEnemy;
        // The target is refreshed on each held frame above; firing is started once per press.
        if (!holding) {
            holding = true;
            s->isFiring = true;
            s->OnPutingFireOn();
        }
    } else if (holding) {
        Release();
    }
}

void WeaponButtons::OnDisable() {
    // A press still held when the component goes off is ended here, not left to a later Update.
    if (holding) Release();
}

void WeaponButtons::Release() {
    // Cleared even without a hero, so the next press starts afresh.
    holding = false;
    if (PlayerSkillCtrlBase* s = skills()) {
        s->isFiring = false;
        s->OnPutingFireOff();
    }
}

void WeaponButtons::OnGunBtnClick() {
    if (PlayerSkillCtrlBase* s = skills()) s->isJiateLinFit = !s->isJiateLinFit;
    ShowChoices();
}

void WeaponButtons::OnSpecialBtnClick() {
    // Any type other than 火箭弹 switches to 火箭弹, so two clicks from there lead to 机器人 and back.
    if (PlayerSkillCtrlBase* s = skills())
        s->specialSkillType = s->specialSkillType == Modularity::SpecialSkillType::火箭弹 ? Modularity::SpecialSkillType::机器人
                                                                                           : Modularity::SpecialSkillType::火箭弹;
    ShowChoices();
}

void WeaponButtons::ShowChoices() {
    PlayerSkillCtrlBase* s = skills();
    // No hero reads as false for both, giving the 加特林 and 火箭弹 captions.
    const bool laser = s && s->isJiateLinFit;
    const bool wingmen = s && s->specialSkillType == Modularity::SpecialSkillType::机器人;
    Caption(gunBtn, laser ? "激光" : "加特林");
    Caption(specialBtn, wingmen ? "机器人" : "火箭弹");
}
