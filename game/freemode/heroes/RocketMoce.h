#pragma once
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace eng {
class Rigidbody;
}

namespace Modularity {

// The head of a homing rocket (the rocket's first child; the rocket body, its parent, carries the rigid
// body). With a target it turns toward it now and then and is pushed along; without one it flies straight
// on. On touching an enemy (fired by the hero), the hero (fired by an enemy) or the ground it bursts: its
// blast (child 1, which does the damage) stays where it burst, its flame (child 0) goes out. The body goes
// after 10 s.
class RocketMoce : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(RocketMoce)
public:
    eng::Ref<eng::GameObject> flloow;
    bool isPlayer = true;
    eng::Asset<eng::Template> expor;
    bool look = false;
    float force = 1;

    static constexpr float kLife = 10, kNear = 5, kTurnTime = 0.7f, kHomingPush = 200, kStraightPush = 500;
    static constexpr float kBlastLife = 2; // the blast left where the rocket burst

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void DesThis();
    static void Describe(eng::TypeBuilder<RocketMoce>& t);

private:
    eng::Transform& body();
    eng::Rigidbody* bodyRb();
    void Blast();
    bool burst_ = false;
    eng::Tween turn_;
};

} // namespace Modularity
