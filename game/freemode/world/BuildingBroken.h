#pragma once
// The shattered pieces of a breakable building (its child "DesGroup"). Each time they are shown the
// building's own look goes and its BuildingCtrl rests, the pieces start from where they stood in the
// whole building and burst out; 5 s on they are gone, and 75 s on the building stands again.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"

class BuildingBroken : public eng::Component {
    HC_COMPONENT(BuildingBroken)
public:
    static constexpr float kPiecesTime = 5, kRebuildTime = 75;
    // How fast the pieces burst out from the building's middle, and up.
    static constexpr float kBurst = 4, kBurstUp = 2;

    std::vector<glm::vec3> brokenListPos;

    void Awake() override;
    void OnEnable() override;
    void DestoryBroken();
    void InitBuilding();
    static void Describe(eng::TypeBuilder<BuildingBroken>& t);

private:
    // The building's look: its other children and its own renderers, shown or not.
    void ShowBuilding(bool on);
    eng::GameObject* building() const;
};
