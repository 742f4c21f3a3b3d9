#pragma once
// The boss's segmented health bar: one segment per child of UIBlood, each an image whose child 0 is
// the segment's inner image. The boss sets `enemy`, shows the bar and calls UIShow after each hit.
// A child Back behind the segments is the bar's backing; a child HpText shows the hit points left.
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
    // The hit points left, in numbers over the bar (its child HpText, when it has one).
    void ShowAmount(int hp);

    // Tweens of the bar still running; stopped when the bar resets.
    std::vector<eng::Tween> tweens_;

    static void Describe(eng::TypeBuilder<HPBloodShow>& t) {
        t.field("enemy", &HPBloodShow::enemy).field("UIBlood", &HPBloodShow::UIBlood).op("UIShow", &HPBloodShow::UIShow);
    }
};
