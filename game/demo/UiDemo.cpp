/*
 * Drives three widgets by message: clicks update the counter and bar, while unscaled time turns
 * the radial fill.
 */
#include "game/demo/UiDemo.h"
#include "game/demo/DemoTypes.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiMessages.h"

void UiDemo::Clicked() {
    ++clicks;
    if (counterText) counterText->SendMessage(eng::Msg::SetText, "点击次数：" + std::to_string(clicks));
    // The bar wraps every 11 clicks: click 10 gives 1.0, click 11 gives 0.
    if (progress) progress->SendMessage(eng::Msg::SetValue, float(clicks % 11) / 10.f);
}

void UiDemo::Update() {
    if (!radial || radialSeconds <= 0) return;
    float t = float(std::fmod(world().time().unscaledTime, double(radialSeconds))) / radialSeconds;
    radial->SendMessage(eng::Msg::SetFillAmount, t);
}

HC_REGISTER(UiDemo, eng::Component)

void RegisterUiDemoTypes() {
    eng::Register<UiDemo>();
}
