/*
 * Checks the hero's distance every frame until he is close enough once, then wakes the children
 * and switches itself off.
 */
#include "game/freemode/world/EnemyCtrlMession.h"

#include "engine/anim/Animator.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/GroundPosMove.h"

HC_REGISTER(EnemyCtrlMession, eng::Component)

void EnemyCtrlMession::Update() {
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return;
    // Measured along the street: where the hero's feet rest a little over it does not count.
    const glm::vec3 d = gm->player->transform().position() - transform().position();
    // Exactly ten still wakes them: offsets of 6 and 8 give 10, which is not greater.
    if (glm::length(glm::vec2(d.x, d.z)) > kWakeDis) return;
    for (eng::Transform* child : transform().children()) {
        eng::GameObject* soldier = child->gameObject();
        if (auto* move = soldier->GetComponent<Modularity::GroundPosMove>()) move->SetEnabled(true);
        if (auto* anim = soldier->GetComponent<eng::Animator>()) anim->Play(kWakeState);
    }
    // Ends the polling, so the waking state is not played again on later frames.
    SetEnabled(false);
}
