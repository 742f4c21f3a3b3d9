#pragma once
// Registers the component and record types of hc_render (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterRenderTypes();
} // namespace eng
