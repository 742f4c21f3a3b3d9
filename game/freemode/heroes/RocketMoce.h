#pragma once
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"

namespace Modularity {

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

} // namespace Modularity
