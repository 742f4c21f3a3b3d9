#pragma once
// A number of damage rising from a struck body and fading: a text on the world's number layer (a
// canvas under the HUD), kept over the point it rose from as the camera moves. Made by Spawn.
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

class DamageNumber : public eng::Component {
    HC_COMPONENT(DamageNumber)
public:
    glm::vec3 at{0.f};      // where in the world it rose from
    float seconds = 0.8f;   // of unscaled time, so that it rises through a hit pause
    float rise = 1.2f;      // world units risen by the end
    float age = 0;

    // A number over `at`; heavy ones are bigger and warmer. Returns its object.
    static eng::GameObject* Spawn(eng::World& world, const glm::vec3& at, int amount, bool heavy);
    bool RunsThroughHitPause() const override { return true; }
    void LateUpdate() override;
    static void Describe(eng::TypeBuilder<DamageNumber>& t) {
        t.field("at", &DamageNumber::at).field("seconds", &DamageNumber::seconds).field("rise", &DamageNumber::rise).field("age", &DamageNumber::age);
    }

private:
    void place();
};
