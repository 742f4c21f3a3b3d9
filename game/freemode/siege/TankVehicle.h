#pragma once
// The siege family's tank: closes in on the hero (after two seconds out of his reach) and stops thirty
// off, turns its turret after him and fires a shell when he is within its range and cone: a hit on a
// breakable building breaks it, a clear line hits the hero. Burns as it is damaged, blows up when killed.
#include "engine/physics/Physics.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/SiegeAgent.h"

namespace Modularity {
class PlayerEvent;
}

enum class TankType { 美式坦克 = 0 };

class TankVehicle : public Enemy, public eng::ContactListener {
    HC_COMPONENT(TankVehicle)
public:
    TankType tankType = TankType::美式坦克;
    float speed = 1;
    float moveDis = 30;
    float attackRangMax = 10;
    float attackRangMin = 1;
    float muzzleHorSpeed = 0.1f;
    eng::Ref<eng::GameObject> muzzleHorGameobject; // the turret; its child "PaoKou" is the barrel's end
    float muzzleVerSpeed = 0.1f;
    eng::Ref<eng::GameObject> muzzleVerGameobject;
    float shakeTime = 0.5f;
    float attackAngle = 15; // the whole cone it fires in, degrees
    eng::Ref<Modularity::PlayerEvent> playerEvents;
    eng::Ref<eng::GameObject> bullect, bullectTrans;
    bool isFindPlayer = false;
    eng::Ref<SiegeAgent> nav;
    float _moveTime = 0;
    bool isAttack = false;
    int lostPlayerCount = 10;
    bool isEffecTwoTime = false;
    bool Stop = false;

    static constexpr int kShellDamage = 50;     // what a shell costs the hero
    static constexpr int kLoseTrack = 250;      // shots at a building before it stops breaking it
    static constexpr float kGiveUp = 75;
    static constexpr float kReload = 4;
    static constexpr int kSiegeLayer = 12;       // the family's own bodies, which the shell passes through

    void Start() override;
    void Update() override;
    // Touching a vehicle nearer the hero, it waits behind it.
    void OnTriggerStay(eng::Collider& other) override;

    void BeAttack(int damage);
    void Executions(int damage);
    void BeDestory();
    bool IsInFitArea();
    void InitInvoke();

    static void Describe(eng::TypeBuilder<TankVehicle>& t);

private:
    eng::Task Shoot();
    void Stages();
    void Explode(float after);
    void Boom();
    eng::GameObject* Shell();
};
