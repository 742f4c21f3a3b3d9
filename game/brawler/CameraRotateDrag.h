/*
 * Takes only drag events from the pointer system and hands them to the camera target it refers to;
 * while that reference is not alive, drags have no effect.
 */
#pragma once
// The drag area that turns the brawler's camera.
#include "engine/core/Registry.h"
#include "engine/ui/Pointer.h"
#include "game/brawler/CamFloowTarget.h"

namespace FIGHT3D {

class CameraRotateDrag : public eng::Component, public eng::ui::PointerListener {
    HC_COMPONENT(CameraRotateDrag)
public:
    eng::Ref<CamFloowTarget> cameraFollow;
    unsigned PointerKindsTaken() const override { return eng::ui::kPointerDrag; }
    void OnDrag(const eng::ui::PointerEvent& e) override;
    static void Describe(eng::TypeBuilder<CameraRotateDrag>& t) { t.field("cameraFollow", &CameraRotateDrag::cameraFollow); }
};

} // namespace FIGHT3D
