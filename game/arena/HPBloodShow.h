#pragma once
// The boss's segmented health bar: one segment per child of UIBlood, each an image whose child 0 is
// the segment's inner image. The boss sets `enemy`, shows the bar and calls UIShow after each hit.
#include "engine/core/Registry.h"
#include <vector>

#include "engine/tween/Tween.h"

class HPBloodShow : public eng::Component {
    HC_COMPONENT(HPBloodShow)
public:
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<eng::GameObject> UIBlood;

    void OnEnable() override;
    void Update() override;
    void UIShow();

    // Tweens of the bar still running; stopped when the bar resets.
    std::vector<eng::Tween> tweens_;

    static void Describe(eng::TypeBuilder<HPBloodShow>& t) {
        t.field("enemy", &HPBloodShow::enemy).field("UIBlood", &HPBloodShow::UIBlood).op("UIShow", &HPBloodShow::UIShow);
    }
};
