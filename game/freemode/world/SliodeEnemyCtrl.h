#pragma once
// The city's foot soldier: its hit points and health bar, its shots at the hero from inside its attack
// band, and its death (two coins, experience, crime).
#include <glm/glm.hpp>

#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseEnemy.h"

namespace Modularity {

class GroundPosMove;
class SoldierEnemyAnimCtrl;
class BornEnemyGroup;
class BornEnemySystem;

class SliodeEnemyCtrl : public BaseEnemy {
    HC_COMPONENT(SliodeEnemyCtrl)
public:
    eng::Ref<GroundPosMove> _groundPosMove;
    eng::Ref<SoldierEnemyAnimCtrl> _soldierEnemyAnimCtrl;
    int defaultHp = 10;
    glm::vec3 _bloodScale{1.f};
    float _bloodhideTime = 10;
    float _bloodInvokeTime = 0.2f;
    float _bloodLoseTime = 0.2f;
    bool _bloodDoMoving = false;
    glm::vec2 fitArea{3, 5};
    glm::vec2 fitDamageArea{5, 10};
    float fitFrequency = 1;
    bool fitWithAnim = false;
    eng::Ref<eng::GameObject> fitCtrl; // the shot effect, shown while a shot is in flight
    int fitType = 2;
    bool isFitPlayer = false;
    eng::Ref<BornEnemyGroup> bornEnemyGroup;
    eng::Ref<BornEnemySystem> bornEnemySystem;

    static constexpr int kCarDamage = 100000;
    static constexpr float kRemoveAfter = 0.2f; // a soldier shot dead goes this long after the blow

    void OnEnable() override;
    void OnDisable() override;

    void BeAttack(int idamager) override;
    void BeAttackCar();
    void Die() override;
    void FitPlayer(float speed);
    void FitCallBack();
    void SetInfo(BornEnemyGroup* group);
    void SetInfo(BornEnemySystem* system);

    // A shot's damage: a whole number drawn from fitDamageArea, both ends included.
    static int Damage(const glm::vec2& range, float draw01);

    static void Describe(eng::TypeBuilder<SliodeEnemyCtrl>& t);

private:
    void ShowBlood();
    eng::Task Shot();
    void HitPlayer();
    eng::SequenceHandle bloodHide_;
};

} // namespace Modularity
