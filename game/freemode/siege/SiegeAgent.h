#pragma once
// How the siege family gets about on the ground: where it is sent, how fast it goes, and whether it is
// stopped (a stopped agent still stands on the ground, or falls onto it). Every agent of a world walks at once each frame: one batch of ground rays, one batch of moves.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

class SiegeAgent : public eng::Component {
    HC_COMPONENT(SiegeAgent)
public:
    float speed = 3.5f;
    float turnRate = 360; // degrees a second toward where it walks
    bool isStopped = false;

    static constexpr int kGroundLayer = 10;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetDestination(const glm::vec3& p) { destination_ = p, hasDestination_ = true; }
    const glm::vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }

    static void Describe(eng::TypeBuilder<SiegeAgent>& t) {
        t.field("speed", &SiegeAgent::speed).field("turnRate", &SiegeAgent::turnRate);
    }

private:
    static void WalkAll(eng::World& w);
    glm::vec3 destination_{0.f};
    bool hasDestination_ = false;
    float fallSpeed_ = 0;
};
