#pragma once
// A web bullet: it turns toward its target (or a point) for half a second, pushes itself at it and
// bursts in reach of it, or on what it runs into. Children: 0 the burst (shown on impact: it carries the
// damage), 1 the visible bullet, 2 the trail (hidden on impact). Its collider is off until it steers.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Physics.h"

namespace eng {
class Renderer;
class Rigidbody;
} // namespace eng

class BullectSpider : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(BullectSpider)
public:
    static constexpr float kLife = 10, kReach = 3, kBurstAtTarget = 0.75f, kBurstOnContact = 1.75f;
    static constexpr float kPush = 100;

    eng::Ref<eng::Renderer> meshRenderer;
    eng::Ref<eng::Rigidbody> rig;
    eng::Ref<eng::GameObject> target;
    glm::vec3 targetPos{0.f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void DestroyThis();
    eng::Task ColStart();
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;

    // It burst (and is over once hidden).
    bool burst() const { return burst_; }

    static void Describe(eng::TypeBuilder<BullectSpider>& t);

private:
    glm::vec3 Aim() const;
    void Burst(float hideAfter);
    eng::Collider* collider() const;
    bool burst_ = false;
};
