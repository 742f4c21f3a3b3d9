/*
 * Registers the light and the scene settings as components with named fields, and keeps the
 * process's one shadow quality in an atomic.
 */
#include "engine/render/Light.h"

#include <atomic>

HC_REGISTER(eng::Light, eng::Component)
HC_REGISTER(eng::RenderSettings, eng::Component)

namespace eng {

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

namespace {
std::atomic<int> shadowQuality{int(kDefaultShadowQuality)};
// Indexed by the enum's value, so the order must follow ShadowQuality: High is 2 and gives "high".
constexpr const char* kQualityNames[] = {"off", "low", "high"};
} // namespace

// Relaxed order is enough, as no other data is published along with this value.
ShadowQuality GetShadowQuality() { return ShadowQuality(shadowQuality.load(std::memory_order_relaxed)); }
void SetShadowQuality(ShadowQuality q) { shadowQuality.store(int(q), std::memory_order_relaxed); }
const char* ShadowQualityName(ShadowQuality q) { return kQualityNames[int(q)]; }
bool ParseShadowQuality(std::string_view name, ShadowQuality& q) {
    // The match is exact and case-sensitive: "low" stops at i = 1 and gives Low, while "Low"
    // fails.
    for (int i = 0; i < 3; ++i)
        if (name == kQualityNames[i]) {
            q = ShadowQuality(i);
            return true;
        }
    return false;
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
}

} // namespace eng
