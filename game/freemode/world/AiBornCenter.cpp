#include "game/freemode/world/AiBornCenter.h"

#include "game/core/GameManager.h"

HC_REGISTER(AiBornCenter, eng::Component)

void AiBornCenter::Start() {
    if (GameManager::Instance()->manager->GameType != 3) return;
    for (const char* name : {"Traffic_NPC", "Traffic_Car"})
        if (eng::Transform* t = transform().Find(name)) t->gameObject()->SetActive(false);
}
