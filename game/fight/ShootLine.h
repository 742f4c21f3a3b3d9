#pragma once
// The aim line a ranged arena enemy shows while it aims: from its start point to the fighter's chest.
#include "engine/core/Registry.h"
#include "engine/render/Effects.h"

class ShootLine : public eng::Component {
    HC_COMPONENT(ShootLine)
public:
    eng::Ref<eng::GameObject> posStart;
    eng::Ref<eng::LineRenderer> line;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();

    static void Describe(eng::TypeBuilder<ShootLine>& t) { t.field("posStart", &ShootLine::posStart); }
};
