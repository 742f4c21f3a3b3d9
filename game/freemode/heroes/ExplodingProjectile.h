#pragma once
// A shot of the city's guns: it flies on its rigid body (steering onto the object tagged "Target" when it
// is a missile), sweeps the way it went each physics step so it cannot pass through a thin enemy, hurts
// the enemies it meets ("BeAttack" with its power + 1) and, fired by an enemy, the hero. It lives 2 s.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"

namespace eng {
class Rigidbody;
}

namespace Modularity {

class ExplodingProjectile : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(ExplodingProjectile)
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
    bool isPlayer = true;
    int fitPower = 0;
    int fitIndex = 0; // -1: passes through the ground

    static constexpr float kLife = 2, kImpactLife = 1;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    static void Describe(eng::TypeBuilder<ExplodingProjectile>& t);

private:
    void Impact(const glm::vec3& at, const glm::vec3& normal);
    void StopMissile();
    // Ends the shot where it struck: gone at once, a missile after its trail has faded.
    void Struck();
    bool stopped_ = false;
};

} // namespace Modularity
