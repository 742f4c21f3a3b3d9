#pragma once
// The homing rocket a boss launches; lives on child 0 of the rocket body.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "game/core/ManagerVars.h"

namespace FightingSpace {

// Flight: homes on `flloow` (set once the rocket reaches its launch point), pushing its body forward
// with a growing force and turning towards the target every other whole second; blows up on the fighter
// or on the ground.
class RocketEnemy : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(RocketEnemy)
public:
    eng::Ref<eng::GameObject> flloow;
    bool isPlayer = true;
    TemplateRef expor;
    float floowDeviation = 0;
    glm::vec3 _floowDeviation{0.f};
    int damage = 0;
    bool look = false;
    float force = 1;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void StopRocket();

    static void Describe(eng::TypeBuilder<RocketEnemy>& t) {
        t.field("flloow", &RocketEnemy::flloow).field("isPlayer", &RocketEnemy::isPlayer).field("expor", &RocketEnemy::expor);
        t.field("floowDeviation", &RocketEnemy::floowDeviation).field("_floowDeviation", &RocketEnemy::_floowDeviation);
        t.field("damage", &RocketEnemy::damage).field("look", &RocketEnemy::look).field("force", &RocketEnemy::force);
    }
};

} // namespace FightingSpace
