#pragma once
// What every gun's shot does in flight, in the city and in the fights alike: it flies on its rigid body
// (a missile steering onto the object tagged "Target"), turns along its way, blows up on its timer when
// it has one, and lives 2 s. Each kind decides what the things it sweeps through receive.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"

namespace eng {
class Rigidbody;
}

class ExplodingProjectileBase : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(ExplodingProjectileBase)
public:
    eng::Asset<eng::Template> impactTemplate, explosionTemplate;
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

    static constexpr float kLife = 2;

    void Start() override;
    void Update() override;
    static void Describe(eng::TypeBuilder<ExplodingProjectileBase>& t);

protected:
    // The missile's push and the turn along the way, for this physics step.
    void Steer();
    // What the shot went through since the last step, nearest first (never the shot itself).
    std::vector<eng::RaycastHit> StepHits();
    // The hit effect where the shot struck, turned along the normal; null without one.
    eng::GameObject* Impact(const glm::vec3& at, const glm::vec3& normal);
    // A missile stops where it struck, its trail goes out, and it goes 5 s later.
    void StopMissile();
};
