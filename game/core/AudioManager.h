#pragma once
// Plays every sound: looping menu music, button clicks and short effect sounds, each a sound kind
// resolved to a clip through the configuration asset. Created once, survives scene loads.
#include <map>
#include <memory>

#include "engine/audio/Audio.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/GameEnums.h"

class AudioManager : public BaseMonoManger<AudioManager> {
    HC_COMPONENT(AudioManager)
public:
    using SoundType = AudioSpace::SoundType;

    eng::Ref<eng::AudioSource> bgAduio;
    eng::Ref<eng::AudioSource> btnAduio;
    eng::Ref<eng::AudioSource> effectAduio;
    // Per timing group: the timed effect sounds now playing, plus one once the group has been used.
    std::map<int, int> auList;

    void Awake() override;

    std::shared_ptr<eng::AudioClip> GetAudio(SoundType audioType);
    void PlayBgAudio(SoundType soundType);
    void PlayBtnAudio(SoundType soundType);
    void AudioPlay(eng::AudioSource* audioSource, SoundType soundType);
    void AudioPlayerEffectPlayEffectAudio(SoundType soundType);
    void AudioMute(float val);
    void AudioPlayerEffect(SoundType soundType, int auType);
    eng::Task AudioPlayerEffectA(SoundType soundType, int auType);

    static void Describe(eng::TypeBuilder<AudioManager>& t) {
        t.field("bgAduio", &AudioManager::bgAduio)
            .field("btnAduio", &AudioManager::btnAduio)
            .field("effectAduio", &AudioManager::effectAduio);
    }

private:
    eng::AudioSource* MakeSource(const char* name, bool loop);
};
