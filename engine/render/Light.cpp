/*
 * Gives each public value of the light and the scene settings a name in the type builder; the
 * slots that join them to the render world are in the header.
 */
#include "engine/render/Light.h"

HC_REGISTER(eng::Light, eng::Component)
HC_REGISTER(eng::RenderSettings, eng::Component)

namespace eng {

void Light::Describe(TypeBuilder<Light>& t) { t.field("color", &Light::color).field("intensity", &Light::intensity); }

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
}

} // namespace eng
