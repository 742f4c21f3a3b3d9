#pragma once
// The city's armed jeep: it drives at the hero with the ground mover, turns its gun on him and fires from
// inside its band, smokes as it is hurt and blows up when wrecked.
#include <glm/glm.hpp>

#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseEnemy.h"

namespace Modularity {

class GroundPosMove;
class BornEnemySystem;

class JiPuCarEnemyCtrl : public BaseEnemy {
    HC_COMPONENT(JiPuCarEnemyCtrl)
public:
    eng::Ref<GroundPosMove> _groundPosMove;
    int defaultHp = 150;
    glm::vec3 _bloodScale{1.f};
    float _bloodhideTime = 10;
    float _bloodInvokeTime = 0.2f;
    float _bloodLoseTime = 0.2f;
    bool _bloodDoMoving = false;
    glm::vec2 fitArea{3, 5};
    glm::vec2 fitDamageArea{5, 10};
    float fitFrequency = 1;
    eng::Ref<eng::GameObject> fitCtrl; // the gun's fire, shown while a shot is in flight
    bool isFitPlayer = false;
    eng::Ref<BornEnemySystem> bornEnemySystem;

    static constexpr float kTurnTime = 0.4f;    // to face the hero, on each decision
    static constexpr float kRemoveAfter = 0.2f; // a jeep left behind goes this long after it is hidden

    void OnEnable() override;
    void OnDisable() override;

    void BeAttack(int idamager) override;
    void FitPlayer(float speed);
    void SetInfo(BornEnemySystem* system) { bornEnemySystem = system; }

    static void Describe(eng::TypeBuilder<JiPuCarEnemyCtrl>& t);

private:
    void ShowBlood();
    eng::Task Shot();
    eng::SequenceHandle bloodHide_;
};

} // namespace Modularity
