#pragma once
// The scene's directional light (the first shown, enabled one; it shines along its object's forward) and
// the scene-wide settings: ambient light and fog.
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderWorld.h"

namespace eng {

class Light : public Component {
    HC_COMPONENT(Light)
public:
    glm::vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;
    void Awake() override { slot_.Join(this, RenderKind::Light); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<Light>& t);

private:
    RenderSlot slot_;
};

class RenderSettings : public Component {
    HC_COMPONENT(RenderSettings)
public:
    glm::vec3 ambientLight{0.4f, 0.4f, 0.45f};
    bool fog = false;
    glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogStart = 20;  // linear fog, world units from the camera
    float fogEnd = 120;
    void Awake() override { slot_.Join(this, RenderKind::Settings); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<RenderSettings>& t);

private:
    RenderSlot slot_;
};

} // namespace eng
