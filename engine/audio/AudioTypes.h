#pragma once
// Registers the component and record types of hc_audio (see "Registering types" in docs/engine.md).
namespace eng {
void RegisterAudioTypes();
} // namespace eng
