/*
 * Holds the enemy list that EnemyCtrl fills and empties, and puts one melee enemy at a time into
 * its attack state. The turn is an index into that list, with -1 for nobody; Update chooses or
 * skips ahead, and NextAttacker moves it on. One controller serves the scene through instance_,
 * which Instance creates on demand.
 */
#include "game/brawler/EnemyCenterController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "game/brawler/BaseBehavor.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/LVCtrl.h"
#include "game/brawler/PlayerCtrl.h"

HC_REGISTER(FIGHT3D::EnemyCenterController, eng::Component)

namespace FIGHT3D {

EnemyCenterController* EnemyCenterController::Find() {
    // A controller already being destroyed does not count, so the world is searched instead.
    if (auto* c = instance_.get(); c && !c->gameObject()->isDestroying()) return c;
    eng::World* w = eng::World::CurrentOrNull();
    return w ? w->FindObjectOfType<EnemyCenterController>() : nullptr;
}

EnemyCenterController* EnemyCenterController::Instance() {
    if (auto* c = Find()) return c;
    eng::GameObject* o = eng::World::Current().CreateObject("EnemyCenterController");
    return o->AddComponent<EnemyCenterController>();
}

void EnemyCenterController::Awake() {
    if (auto* other = instance_.get(); other && other != this && !other->gameObject()->isDestroying()) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void EnemyCenterController::OnDestroy() {
    // A duplicate destroyed by Awake also gets here and must not clear the reference to the real
    // controller.
    if (instance_.get() == this) instance_.reset();
}

// An object already listed is not added twice, which would give it two turns.
void EnemyCenterController::AddEnemy(eng::GameObject* go) {
    if (std::none_of(enemy.begin(), enemy.end(), [go](const eng::Ref<eng::GameObject>& e) { return e.raw() == go; })) enemy.emplace_back(go);
}

void EnemyCenterController::RemoveEnemy(eng::GameObject* go) {
    auto it = std::find_if(enemy.begin(), enemy.end(), [go](const eng::Ref<eng::GameObject>& e) { return e.raw() == go; });
    if (it != enemy.end()) enemy.erase(it);
}

eng::GameObject* EnemyCenterController::player() const {
    LVCtrl* lv = LVCtrl::Find();
    return lv && lv->player.alive() ? lv->player.get() : nullptr;
}

bool EnemyCenterController::PlayerCanBeHit() const {
    eng::GameObject* p = player();
    auto* a = p ? p->GetComponent<AnimCtrl>() : nullptr;
    // Without a fighter or its AnimCtrl nothing blocks the attack.
    if (!a) return true;
    const std::string s = a->CurrentState();
    return s != "FallGround" && s != "getup" && s != "froward" && s != "Die";
}

void EnemyCenterController::Update() {
    // Dead references go first, since the code below dereferences entries by index.
    std::erase_if(enemy, [](const eng::Ref<eng::GameObject>& e) { return !e.alive(); });
    auto melee = [this](int k) {
        auto* c = enemy[size_t(k)]->GetComponent<EnemyCtrl>();
        return c && c->enemyType == EnemyCtrl::EnemyType::近战;
    };
    const int n = int(enemy.size());
    if (!PlayerCanBeHit()) {
        eng::Log::Debug("PLAYER IS LOCK");
    } else {
        bool choose = true;
        // Example with ranged, melee, melee: -1 becomes 1, NextAttacker makes it 2, then 3, which
        // is past the end and resets to -1; the next frame starts again at 1.
        if (atkEnemyID == -1) {
            for (int k = 0; k < n && atkEnemyID == -1; ++k)
                if (melee(k)) atkEnemyID = k;
            choose = atkEnemyID != -1;
        }
        if (choose) {
            if (atkEnemyID >= n) {
                atkEnemyID = -1;
            } else {
                while (atkEnemyID < n && !melee(atkEnemyID)) ++atkEnemyID;
                // The state is set again every frame for as long as the turn stays with this
                // enemy.
                if (atkEnemyID >= n) atkEnemyID = -1;
                else if (auto* b = enemy[size_t(atkEnemyID)]->GetComponent<BaseBehavor>()) b->behavorState = BehavorState::ATK;
            }
        }
    }
    eng::Log::Debug("EXCIT ATK");
}

} // namespace FIGHT3D
