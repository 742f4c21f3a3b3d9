#pragma once
// The city's tank: it rolls at the hero with the ground mover, turns its turret on him and fires its
// cannon from the muzzle at the turret's end; hurt it smokes, wrecked it blows up and its parts fly apart.
// Its gun barrel can be torn off by the strong hero, which kills it; the barrel stays as a throwable.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseEnemy.h"

namespace Modularity {

class GroundPosMove;
class BornEnemySystem;

class TankEnemyCtrl : public BaseEnemy {
    HC_COMPONENT(TankEnemyCtrl)
public:
    eng::Ref<GroundPosMove> _groundPosMove;
    int defaultHp = 150;
    glm::vec3 _bloodScale{1.f};
    float _bloodhideTime = 10;
    float _bloodInvokeTime = 0.2f;
    float _bloodLoseTime = 0.2f;
    eng::Ref<eng::GameObject> horPaoKou; // the turret
    bool _bloodDoMoving = false;
    bool isTerminates = false; // killed by having a part torn off
    std::vector<eng::Ref<eng::GameObject>> ex; // the parts that fly apart
    glm::vec2 fitArea{3, 5};
    glm::vec2 fitDamageArea{5, 10};
    float fitFrequency = 1;
    float horzontalRotateTime = 1;
    bool isFitPlayer = false;
    eng::Ref<BornEnemySystem> bornEnemySystem;

    static constexpr const char* kMuzzle = "SM_Veh_Tank_USA_Turret_01/FX_CannonShot_01 (1)";
    static constexpr int kTornOff = 10000;
    static constexpr int kBoomExp = 2;
    static constexpr float kPartMass = 3;
    static constexpr float kPartsLast = 5;      // seconds the parts lie about
    static constexpr float kRemoveAfter = 0.2f; // a tank left behind goes this long after it is hidden

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void BeAttack(int idamager) override;
    void BeAttackTerminates();
    void FitPlayer(float speed);
    void SetInfo(BornEnemySystem* system) { bornEnemySystem = system; }

    static void Describe(eng::TypeBuilder<TankEnemyCtrl>& t);

private:
    void Boom();
    eng::Task Shot();
    // The parts that sit on the turret (the barrel) turn with it: where each sits on it.
    struct OnTurret {
        eng::Ref<eng::GameObject> part;
        glm::vec3 at{0.f};
        glm::quat turn{1, 0, 0, 0};
    };
    std::vector<OnTurret> onTurret_;
    eng::SequenceHandle bloodHide_;
};

} // namespace Modularity
