#pragma once
// Keeps the cross-promotion banner hidden until the player owns more than two skins.
#include "engine/core/Registry.h"

class ShowHutuiUI : public eng::Component {
    HC_COMPONENT(ShowHutuiUI)
public:
    static constexpr int kSkinsNeeded = 3;

    void Start() override;

    static void Describe(eng::TypeBuilder<ShowHutuiUI>&) {}
};
