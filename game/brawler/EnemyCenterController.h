#pragma once
// Keeps the brawler's live enemies and hands the attacker's turn from one melee enemy to the next.
#include <vector>

#include "engine/core/Registry.h"

namespace FIGHT3D {

class EnemyCenterController : public eng::Component {
    HC_COMPONENT(EnemyCenterController)
public:
    std::vector<eng::Ref<eng::GameObject>> enemy;
    int atkEnemyID = -1;

    // The scene's controller, made when there is none.
    static EnemyCenterController* Instance();
    static EnemyCenterController* Find();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void AddEnemy(eng::GameObject* go);
    void RemoveEnemy(eng::GameObject* go);
    std::vector<eng::Ref<eng::GameObject>>& Enemy() { return enemy; }
    // The fighter's object, from the level controller.
    eng::GameObject* player() const;
    // False while the fighter is down, getting up, rolling or dead.
    bool PlayerCanBeHit() const;
    // Passes the attacker's turn on.
    void NextAttacker() { ++atkEnemyID; }

    static void Describe(eng::TypeBuilder<EnemyCenterController>& t) {
        t.field("enemy", &EnemyCenterController::enemy).field("atkEnemyID", &EnemyCenterController::atkEnemyID);
    }

private:
    static inline eng::Ref<EnemyCenterController> instance_;
};

} // namespace FIGHT3D
