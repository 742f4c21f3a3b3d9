#pragma once
// An enemy bullet or missile: flies on its rigid body, sweeps between physics steps so it cannot pass
// through thin things, and damages whichever close-combat fighter the scene has.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "game/core/ManagerVars.h"

namespace eng { class Rigidbody; }

namespace FightingSpace::Enemy {

class ExplodingProjectileEnemy : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(ExplodingProjectileEnemy)
public:
    TemplateRef impactTemplate, explosionTemplate;
    float thrust = 0;
    eng::Ref<eng::Rigidbody> thisRigidbody;
    eng::Ref<eng::GameObject> particleKillGroup;
    eng::Ref<eng::Collider> thisCollider;
    bool LookRotation = true;
    bool Missile = false;
    eng::Ref<eng::GameObject> missileTarget;
    float projectileSpeed = 0, projectileSpeedMultiplier = 0;
    bool ignorePrevRotation = false;
    bool explodeOnTimer = false;
    float explosionTimer = 0, timer = 0;
    glm::vec3 previousPosition{0.f};
    int damage = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;

    static void Describe(eng::TypeBuilder<ExplodingProjectileEnemy>& t);

private:
    void DamageFighter();
    void Impact(const glm::vec3& at, const glm::vec3& normal);
    void StopMissile();
};

} // namespace FightingSpace::Enemy
