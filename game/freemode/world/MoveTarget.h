#pragma once
// A destination marker: keeps its pointer turned toward it and shown; when the pointer (which goes with
// the hero) comes within 2 of it, the marker's two visible children, the pointer and this component go,
// and the object to show on arrival appears.
#include "engine/core/Registry.h"

class MoveTarget : public eng::Component {
    HC_COMPONENT(MoveTarget)
public:
    static constexpr float kArrive = 2.f;

    eng::Ref<eng::GameObject> tartget; // the pointer
    eng::Ref<eng::GameObject> mession; // shown on arrival (may be empty)

    void Update() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<MoveTarget>& t) {
        t.field("tartget", &MoveTarget::tartget).field("mession", &MoveTarget::mession);
    }
};
