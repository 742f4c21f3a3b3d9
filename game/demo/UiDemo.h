#pragma once
// Demo: the UI panel's behaviour. Its button is bound in content to Clicked; the counter text, the
// progress bar and the radial fill are driven by named messages, so this needs nothing but the core.
#include "engine/core/Registry.h"

class UiDemo : public eng::Component {
    HC_COMPONENT(UiDemo)
public:
    eng::Ref<eng::GameObject> counterText;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::GameObject> radial;
    float radialSeconds = 4; // one turn of the radial fill
    int clicks = 0;

    void Clicked();
    void Update() override;

    static void Describe(eng::TypeBuilder<UiDemo>& t) {
        t.field("counterText", &UiDemo::counterText)
            .field("progress", &UiDemo::progress)
            .field("radial", &UiDemo::radial)
            .field("radialSeconds", &UiDemo::radialSeconds)
            .field("clicks", &UiDemo::clicks)
            .op("Clicked", &UiDemo::Clicked);
    }
};
