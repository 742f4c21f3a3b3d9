#pragma once
// A lightning strike's damage area: for its first half second every enemy its trigger touches takes
// `diamage`; then its box collider goes off.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace Modularity {

class LightingCtrl : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(LightingCtrl)
public:
    int diamage = 400;
    static constexpr float kLive = 0.5f;

    void Start() override { Invoke("CloseCollider", kLive); }
    void CloseCollider();
    void OnTriggerEnter(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<LightingCtrl>& t) {
        t.field("diamage", &LightingCtrl::diamage).op("CloseCollider", &LightingCtrl::CloseCollider);
    }
};

} // namespace Modularity
