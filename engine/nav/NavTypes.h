#pragma once
// Registers the component and record types of hc_nav (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterNavTypes();
} // namespace eng
