/*
 * Registers the audio clip loader first, then the AudioSource component type with the engine.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/core/GameObject.h"
#include "engine/audio/Audio.h"

namespace eng {
void RegisterAudioClipLoader(); // Audio.cpp
}

void eng::RegisterAudioTypes() {
    RegisterAudioClipLoader();
    eng::Register<eng::AudioSource>();
}
