#pragma once
// A coin dropped by a fallen enemy: it lies about for 10 s; the hero coming within its reach draws it in
// and is paid for it.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Modularity {

class Prop_Money : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(Prop_Money)
public:
    glm::vec2 coinMoney{60, 120};
    float pickDis = 5;

    static constexpr float kLife = 10, kFlyTime = 0.4f, kShrinkTime = 0.3f;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override { OnTriggerEnter(other); }

    static void Describe(eng::TypeBuilder<Prop_Money>& t) {
        t.field("coinMoney", &Prop_Money::coinMoney).field("pickDis", &Prop_Money::pickDis);
    }

private:
    bool picked_ = false;
};

} // namespace Modularity
