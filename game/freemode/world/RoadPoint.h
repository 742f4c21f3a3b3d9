#pragma once
// A point on the road where a squad may send a new member: isBeLook while a camera sees its marker, so
// members appear out of sight where there is a choice.
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace Modularity {

class RoadPoint : public eng::Component, public eng::VisibilityListener {
    HC_COMPONENT(RoadPoint)
public:
    bool isBeLook = false;
    void OnBecameVisible() override { isBeLook = true; }
    void OnBecameInvisible() override { isBeLook = false; }
    static void Describe(eng::TypeBuilder<RoadPoint>& t) { t.field("isBeLook", &RoadPoint::isBeLook); }
};

} // namespace Modularity
