/*
 * Adds up the isLock flags of the player's skins and shows its object from three upwards.
 */
#include "game/ui/ShowHutuiUI.h"

#include "engine/core/GameObject.h"
#include "game/ui/ChoseLevelPanel.h"

HC_REGISTER(ShowHutuiUI, eng::Component)

void ShowHutuiUI::Start() {
    int owned = 0;
    for (const SkinInfo& s : MenuUi::Vars().playerInfo.skinInfos) owned += s.isLock;
    gameObject()->SetActive(owned >= kSkinsNeeded);
}
