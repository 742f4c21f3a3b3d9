#pragma once
// The city's helicopter: it keeps its distance from the hero and its height over him, climbs over the
// houses in its way and circles round one below it, faces him and fires every few tenths of a second.
// Every helicopter of the city looks about in one batch of rays each physics step.
#include <glm/glm.hpp>

#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseEnemy.h"

namespace eng {
struct RaycastHit;
}

namespace Modularity {

class BornEnemySystem;

class AirMove : public BaseEnemy {
    HC_COMPONENT(AirMove)
public:
    AirMove() { HP = 10, cirValue = 1, expValue = 1; }

    int defaultHp = 10;
    glm::vec3 _bloodScale{1.f};
    float _bloodhideTime = 10;
    float _bloodInvokeTime = 0.2f;
    float _bloodLoseTime = 0.2f;
    bool _bloodDoMoving = false;
    eng::Ref<BornEnemySystem> bornEnemySystem;
    eng::Ref<eng::GameObject> moveTargetr; // what it follows and shoots (the hero)
    float disPlayer = 18;                  // kept across the ground from it
    float disBuilding = 3;
    float height = 5;                      // over the ground
    glm::vec2 plyerHeight{6, 12};          // least and most over the target
    float disBuildingHeight = 18;          // over a house
    int groundLayer = 0, buildingLayer = 0;
    glm::vec3 targetMovePos{0.f};
    glm::vec2 attackArea{0, 30}; // y: the gun's reach
    glm::vec2 attackDamage{1, 3};
    float attackFrequencyDefacult = 0.2f; // seconds between shots
    eng::Ref<eng::GameObject> fitCtrl;    // the gun's fire
    float attackFrequency = 0;            // to the next shot

    static constexpr float kStep = 0.1f;        // across, each physics step, toward the target
    static constexpr float kWall = 2;           // a wall this close ahead is climbed over
    static constexpr float kWallClimb = 10;     // a second
    static constexpr float kHeightChange = 4;   // a second
    static constexpr float kOrbit = 30;         // degrees a second round the target, over a house
    static constexpr float kProbeSpread = 2;    // the down rays behind and ahead of it
    static constexpr float kFall = 6;           // a second, wrecked
    static constexpr float kRemoveAfter = 0.2f; // hidden, it goes this long after

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void BeAttack(int idamager) override;
    void SetInfo(BornEnemySystem* system) { bornEnemySystem = system; }

    static void Describe(eng::TypeBuilder<AirMove>& t);

private:
    static void FlyAll(eng::World& w);
    // One step with what its rays found: ahead, and down from behind, its place and ahead.
    void Fly(float dt, bool aheadHit, const eng::RaycastHit& ahead, const bool downHit[3], const eng::RaycastHit down[3]);
    void Shoot();
    eng::SequenceHandle bloodHide_;
};

} // namespace Modularity
