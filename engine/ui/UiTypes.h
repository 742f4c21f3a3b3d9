#pragma once
// Registers the component and record types of hc_ui (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterUiTypes();
} // namespace eng
