#pragma once
// How a city enemy gets about on the ground: it patrols the waypoints of its group, chases the hero when
// told to (or once hit), keeps its distance and stops near him, and decides every 0.2 s. The walking
// itself is done for every mover of the city at once each frame: one batch of ground and obstacle rays
// and one batch of character moves.
#include <glm/glm.hpp>

#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseMove.h"

namespace eng {
class CharacterController;
}

namespace Modularity {

class SoldierEnemyAnimCtrl;
class SliodeEnemyCtrl;
class JiPuCarEnemyCtrl;
class TankEnemyCtrl;

class GroundPosMove : public BaseMove {
    HC_COMPONENT(GroundPosMove)
public:
    enum class EnemyType { HUMAN = 0, JIPUCHE = 1, TANK = 2 };

    bool isMovePlayer = false;
    eng::Ref<eng::GameObject> moveDirGroup;
    bool isMoveOrder = true;
    int _intNextMoveIndex = 0;
    bool isBeAttack = false;
    float recoverSpeedTime = 3;
    float playerDis = 3, movePosDis = 3, moveTimelast = 3;
    bool _isBeAttack = false;
    bool _isStartTracking = false;
    eng::Ref<SoldierEnemyAnimCtrl> soldierEnemyAnimCtrl;
    eng::Ref<SliodeEnemyCtrl> sliodeEnemyCtrl;
    eng::Ref<JiPuCarEnemyCtrl> jiPuCarEnemyCtrl;
    eng::Ref<TankEnemyCtrl> tankEnemyCtrl;
    EnemyType enemyType = EnemyType::HUMAN;
    bool isStartRecoverSpeed = false;

    static constexpr float kTick = 0.2f;
    static constexpr int kGroundLayer = 10; // what it walks on and steers round
    static constexpr float kTurnRate = 540;  // degrees a second toward where it walks

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void SetSoldierDefacult(SoldierEnemyAnimCtrl* anim, SliodeEnemyCtrl* soldier);
    void SetJiPuCarDefacult(JiPuCarEnemyCtrl* jeep);
    void SetTankDefacult(TankEnemyCtrl* tank);
    void SetMoveDirGroup(eng::GameObject* group) { moveDirGroup = group; }
    void BeAttack() { isBeAttack = _isBeAttack = true; }
    void StopMove();
    void DestoryThis();

    // Something violent happened at `at`: every bystander of the world within kPanicRadius runs off.
    static void Alarm(eng::World& world, const glm::vec3& at);
    bool isPanicking() const { return panicLeft_ > 0; }
    static constexpr float kPanicRadius = 15;
    static constexpr float kPanicTime = 4;
    static constexpr float kPanicTurns = 2.5f; // speed multiplier while running off (a walk is 1)

    // The agent's part: where it walks to, and how fast.
    void SetDestination(const glm::vec3& p);
    bool hasDestination() const { return hasDestination_; }
    const glm::vec3& destination() const { return destination_; }
    float agentSpeed() const { return agentSpeed_; }

    static void Describe(eng::TypeBuilder<GroundPosMove>& t);

private:
    eng::Task Tick();
    eng::Task RecoverSpeed();
    void MoveTrack();
    void MoveForPos();
    void EndChase();
    eng::GameObject* Waypoint() const;
    void Status(int status);
    bool Bystander();
    void Panic(const glm::vec3& from);
    void PanicStep();
    void BackToRoute();
    static void WalkAll(eng::World& w);

    float trackTime_ = 0;
    glm::vec3 destination_{0.f};
    bool hasDestination_ = false;
    float agentSpeed_ = 0;
    float fallSpeed_ = 0;
    float panicLeft_ = 0;
    glm::vec3 panicFrom_{0.f};
    int bystander_ = -1; // not looked up yet
};

} // namespace Modularity
