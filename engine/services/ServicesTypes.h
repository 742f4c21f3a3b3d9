#pragma once
// Registers the component and record types of hc_services (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterServicesTypes();
} // namespace eng
