#pragma once
// Registers the component and record types of hc_input (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterInputTypes();
} // namespace eng
