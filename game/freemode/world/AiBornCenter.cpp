/*
 * Reads the game mode once, at Start, so a later change of GameType neither hides nor restores the
 * traffic roots.
 */
#include "game/freemode/world/AiBornCenter.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

HC_REGISTER(AiBornCenter, eng::Component)

void AiBornCenter::Start() {
    if (GameManager::Instance()->manager->GameType != kMissionMode) return;
    for (const char* root : {"Traffic_NPC", "Traffic_Car"})
        if (eng::Transform* t = transform().Find(root)) t->gameObject()->SetActive(false);
}
