#pragma once
// Registers the component and record types of hc_control (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterControlTypes();
} // namespace eng
