#pragma once
// Registers the component and record types of hc_bt (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterBtTypes();
} // namespace eng
