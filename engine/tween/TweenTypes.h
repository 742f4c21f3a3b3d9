#pragma once
// Registers the component and record types of hc_tween (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterTweenTypes();
} // namespace eng
