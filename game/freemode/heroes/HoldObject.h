#pragma once
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace Modularity {

// The pick-up volume ("CatchCube"): notices a grabbable object in reach.
class HoldObject : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(HoldObject)
public:
    eng::Ref<eng::GameObject> BeGrabable;
    eng::Ref<eng::GameObject> HasGrabable;
    // Takes what is in reach into the hands (null when nothing is).
    eng::GameObject* Take();
    // Lets go of what the hands hold; the HUD hears whether anything is left in reach.
    eng::Ref<eng::GameObject> Release();
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<HoldObject>& t) {
        t.field("BeGrabable", &HoldObject::BeGrabable).field("HasGrabable", &HoldObject::HasGrabable);
    }
};

} // namespace Modularity
