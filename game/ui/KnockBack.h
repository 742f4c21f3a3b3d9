#pragma once
// A push that reads: the body slides `distance` along `direction` (on the ground's plane) over `seconds`
// of the fight's time, quickly at first, then removes itself. A body walking on a navmesh is moved by
// its agent. With `walls` (a layer mask) the body stops short of what stands on those layers in its way:
// a push never takes it into or through a wall.
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

class KnockBack : public eng::Component {
    HC_COMPONENT(KnockBack)
public:
    glm::vec3 direction{0, 0, 1};
    float distance = 0.4f;
    float seconds = 0.15f;
    float done = 0; // share of the push made
    uint32_t walls = 0;
    float bodyRadius = 0.3f; // how far from a wall the body stops

    void Update() override;
    static void Describe(eng::TypeBuilder<KnockBack>& t) {
        t.field("direction", &KnockBack::direction).field("distance", &KnockBack::distance).field("seconds", &KnockBack::seconds).field("done", &KnockBack::done);
        t.field("walls", &KnockBack::walls).field("bodyRadius", &KnockBack::bodyRadius);
    }
};
