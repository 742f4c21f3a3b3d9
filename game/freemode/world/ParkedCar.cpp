#include "game/freemode/world/ParkedCar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HulkEventCtrl.h"

HC_REGISTER(Modularity::ParkedCar, eng::Component)

namespace Modularity {

void ParkedCar::OnEnable() {
    if (!wrecked) Gamemanager::Instance()->AddCar(gameObject());
}

void ParkedCar::OnDisable() {
    if (Gamemanager* gm = Gamemanager::Existing()) gm->RemoveCar(gameObject());
}

void ParkedCar::BeAttack(int damage) {
    if (wrecked) return;
    blood -= damage;
    if (blood > 0) return;
    blood = 0;
    wrecked = true;
    Gamemanager::Instance()->RemoveCar(gameObject());
    GameManager::Instance()->CoinChange(kWreckCoins);
    GameManager::Instance()->AddExp(kWreckExp);
    // Burnt out: the paint black, everything else (glass, lamps, wheels) soot-dark, in the materials the
    // parts are drawn with (their authored colours only seeded those).
    for (auto* r : gameObject()->GetComponentsInChildren<eng::Renderer>(true)) {
        const std::string& part = r->gameObject()->name();
        glm::vec4& paint = r->material().color;
        if (part == "Body" || part == "Cabin") paint = {0.12f, 0.11f, 0.1f, 1};
        else paint = {paint.x * 0.3f, paint.y * 0.3f, paint.z * 0.3f, paint.w};
    }
    // No way in any more: the door's trigger goes, and a prompt shown at it with it.
    if (eng::Transform* door = transform().Find("Door")) door->gameObject()->SetActive(false);
    Gamemanager* gm = Gamemanager::Instance();
    if (gm->driveCar.get() == gameObject() && !gm->isDriving) {
        gm->driveCar = nullptr;
        if (gm->player.alive())
            if (auto* hulk = gm->player->GetComponent<HulkEventCtrl>()) hulk->SetCarPrompt(false);
    }
}

} // namespace Modularity
