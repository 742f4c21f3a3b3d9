#pragma once
// The root of a screen-space UI tree, and groups that fade and gate a subtree.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// Lays its subtree out over the whole screen. Its object is placed at the screen centre with the scale
// factor as its scale, so world positions below it are screen pixels (y up) and local positions are UI
// units. ScaleWithScreen compares the screen with the reference resolution (1920x1080 against 1280x720
// gives 1.5); ConstantPixelSize keeps UI units equal to pixels, for trees whose panels are scaled by hand
// (the same factor applied to a panel gives the same picture, never both at once).
class Canvas : public Component {
    HC_COMPONENT(Canvas)
public:
    enum ScaleMode { ConstantPixelSize = 0, ScaleWithScreen = 1 };
    int scaleMode = ScaleWithScreen;
    glm::vec2 referenceResolution{1280.f, 720.f};
    float match = 0.f;   // 0: follow the width, 1: follow the height, between: blend (logarithmic)
    int sortOrder = 0;   // higher draws later (on top) and is hit first

    // Screen pixels per UI unit for a screen of this size.
    float ScaleFactorFor(glm::vec2 screen) const;
    float scaleFactor() const { return scale_; }
    glm::vec2 size() const { return size_; } // in UI units, after the last layout

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Canvas>& t);

private:
    friend class UiSystem;
    float scale_ = 1.f;
    glm::vec2 size_{1280.f, 720.f};
};

// Alpha multiplies down the subtree. Alpha 0 hides but does not stop input: only blocksRaycasts does.
class CanvasGroup : public Component {
    HC_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    void SetAlpha(float a) { alpha = a; }
    static void Describe(TypeBuilder<CanvasGroup>& t);
};

// Clips the drawing of its descendants to its rectangle (as seen on screen), and input outside it.
class RectMask : public Component {
    HC_COMPONENT(RectMask)
public:
    void Awake() override;
};

// True when every enabled group above o (and on it) lets its elements be used.
bool GroupsAllowInteraction(const GameObject* o);

} // namespace eng::ui
