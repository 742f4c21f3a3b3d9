#pragma once
// Points the player to enemies off the screen, in either fight form: for every live enemy of the level in
// charge (FightLevel::LiveEnemies) the camera does not show, one marker (a copy of the container's first
// child) sits at the screen's edge where the enemy lies, with the distance from the fighter ("6.5m"). Markers of enemies in view are hidden. Projection and
// clamping follow the free mode's aim overlay: x kept in [0.02, 0.98], y in [0.1, 0.8], an enemy
// behind the camera at the bottom band.
#include "engine/core/Registry.h"

namespace FightingSpace {

class EdgeMarkers : public eng::Component {
    HC_COMPONENT(EdgeMarkers)
public:
    void LateUpdate() override;
    // The markers now shown (for the HUD's tests and the state dump's readers).
    int shown = 0;

    static void Describe(eng::TypeBuilder<EdgeMarkers>& t) { t.field("shown", &EdgeMarkers::shown); }
};

} // namespace FightingSpace
