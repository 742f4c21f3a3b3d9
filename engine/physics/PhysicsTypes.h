#pragma once
// Registers the component and record types of hc_physics (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterPhysicsTypes();
} // namespace eng
