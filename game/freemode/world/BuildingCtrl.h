#pragma once
// A building that breaks: every blow ("Broken") takes 50 of its 450 and shakes it; the blow that takes the
// last shows its shattered pieces (the child "DesGroup", whose BuildingBroken hides the building) and
// leaves it without colliders, its count back at 450 for when it stands again.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/core/Messages.h"

class BuildingCtrl : public eng::Component {
    HC_COMPONENT(BuildingCtrl)
public:
    static constexpr int kFullBlood = 450, kBlowDamage = 50, kCrime = 1;
    static constexpr const char* kMession = "Destroy Enemy Building";

    glm::vec3 pos{0.f};
    glm::vec3 eur{0.f};
    int blood = kFullBlood;

    void Awake() override;
    void Broken();
    // Shatters at once.
    void Brokened();
    // Stands as it stood at first, solid again.
    void InitPos();
    static void Describe(eng::TypeBuilder<BuildingCtrl>& t);

private:
    void SetColliders(bool on);
    eng::Tween shake_;
};
