#pragma once
// The scene's directional light (the first shown, enabled one; it shines along its object's forward) and
// the scene-wide settings: ambient light and fog. The light casts shadows (see Graphics.cpp) from every
// shown mesh or model renderer that casts (Renderer::castShadows, opaque materials; a model skinned as it
// is drawn, its blended parts left out) onto the lit surfaces near the main camera, at the process's
// shadow quality.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderWorld.h"

namespace eng {

class Light : public Component {
    HC_COMPONENT(Light)
public:
    glm::vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;
    bool shadows = true; // whether it casts shadows (when the quality is not Off)
    // The share of its light a shadow takes away (1: shadows get the ambient light only).
    float shadowStrength = 0.7f;
    void Awake() override { slot_.Join(this, RenderKind::Light); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<Light>& t);

private:
    RenderSlot slot_;
};

// How the sun's shadows are drawn, for every Graphics of the process (the player's settings choose it).
//   Off   none
//   Low   one shadow map of 1024x1024 texels over the view up to 25 m, one filtered tap (2x2 texels)
//   High  two maps (the view up to 12 m and from there to 50 m), four filtered taps (4x4 texels)
enum class ShadowQuality { Off = 0, Low = 1, High = 2 };
constexpr ShadowQuality kDefaultShadowQuality = ShadowQuality::Low; // the player's settings' default
ShadowQuality GetShadowQuality();
void SetShadowQuality(ShadowQuality q);
const char* ShadowQualityName(ShadowQuality q); // "off", "low", "high"
// false (and q unchanged) for a name that is none of those.
bool ParseShadowQuality(std::string_view name, ShadowQuality& q);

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
