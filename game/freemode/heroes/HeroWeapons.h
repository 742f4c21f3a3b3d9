#pragma once
// What the hero's skills hurt with: the gun that fires the normal skill's projectiles, the homing rocket,
// the wingman's shooter, the damage area inside skill effects and thrown shells; and the parked car,
// which registers with the city's car list and takes blows.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/Messages.h"

namespace Modularity {

struct RebortClass;

// The hero's gun: FireStart launches one projectile of kind `bombType` from `spawnLocator` (or the gun
// itself) along its forward axis; every projectile carries `fitPower` damage.
class projectileActor : public eng::Component {
    HC_COMPONENT(projectileActor)
public:
    eng::Ref<eng::GameObject> spawnLocator;
    std::vector<eng::Asset<eng::Template>> bombList;
    int bombType = 0;
    int fitPower = 10;
    float projectileSpeed = 60;
    bool isPlayer = true;
    int shots = 0; // projectiles fired so far

    void FireStart();
    void FireEnd() {}
    static void Describe(eng::TypeBuilder<projectileActor>& t);
};

// A projectile or rocket head: flies (homing on `flloow` when set), and on its first contact with
// anything but the hero it shows its blast and damages what it hit.
class RocketMoce : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(RocketMoce)
public:
    eng::Ref<eng::GameObject> flloow;
    bool isPlayer = true;
    eng::Asset<eng::Template> expor;
    float force = 1;
    float speed = 30;
    int idamage = 30;
    float life = 5;
    bool flying = false; // set when launched

    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override { Explode(other.gameObject()); }
    void Explode(eng::GameObject* hit);
    static void Describe(eng::TypeBuilder<RocketMoce>& t);

private:
    float age_ = 0;
    bool done_ = false;
};

// A damage area: on appearing it hurts what stands inside `radius` once — "Enemy" and "Vehicle" by
// `idamage`, cars by twice that; "BuildingCanBroken" objects are told "Broken".
class EffectCtrl : public eng::Component {
    HC_COMPONENT(EffectCtrl)
public:
    int idamage = 50;
    float radius = 4;
    void Start() override;
    static void Describe(eng::TypeBuilder<EffectCtrl>& t) {
        t.field("idamage", &EffectCtrl::idamage).field("radius", &EffectCtrl::radius);
    }
};

// A wingman: holds its formation slot beside the hero and shoots at the nearest enemy within reach.
class ComPanionPlaneBaseShotting : public eng::Component {
    HC_COMPONENT(ComPanionPlaneBaseShotting)
public:
    eng::Ref<eng::GameObject> transClose;
    std::vector<eng::Asset<eng::Template>> Shots;
    eng::Ref<eng::GameObject> player;
    int ShotIndex = 0;
    float fireTime = 0.5f;
    float floowTime = 0.1f;
    int blood = 30;
    float changeEnemyTime = 9;
    int slot = -1; // index of its formation slot in the hero's squadron

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void BeAttack(int) {} // the city wingman ignores hits
    static void Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t);

private:
    eng::Task Shoot();
};

enum class ShoppingItemType { 血包 = 0, 毒液蛛丝 = 1, 冰冻蛛丝 = 2, 爆炸蛛丝 = 3, None = 4 };

// The hero's hit handler: blows sent to the hero ("BeAttack") go to the guarded global blood change; a
// touched destructible building is reported to the hero's parent.
class PlayerEvent : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(PlayerEvent)
public:
    eng::Ref<eng::GameObject> mirror;
    int fitPuTongNumberCount = 30;
    int fitTeShuNumberCount = 15;
    ShoppingItemType fitType = ShoppingItemType::None;
    float _recoverFitTime = 0;
    bool isTeShuFit = false;
    void BeAttack(int amount);
    void OnTriggerEnter(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<PlayerEvent>& t);
};

// A car parked in the street: in the city's car list while shown; blows wear it down to a wreck, which
// pays coins and experience.
class ParkedCar : public eng::Component {
    HC_COMPONENT(ParkedCar)
public:
    static constexpr int kWreckCoins = 100, kWreckExp = 5;
    int blood = 1000;
    bool wrecked = false;
    void OnEnable() override;
    void OnDisable() override;
    void BeAttack(int damage);
    void StopCar() {}
    void ReStart() {}
    static void Describe(eng::TypeBuilder<ParkedCar>& t) {
        t.field("blood", &ParkedCar::blood).field("wrecked", &ParkedCar::wrecked);
        t.op(Msg::BeAttack, &ParkedCar::BeAttack).op(Msg::StopCar, &ParkedCar::StopCar).op(Msg::ReStart, &ParkedCar::ReStart);
    }
};

} // namespace Modularity
