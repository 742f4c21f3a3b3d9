#pragma once
// Registers the component and record types of hc_anim (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterAnimTypes();
} // namespace eng
