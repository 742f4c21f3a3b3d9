/*
 * Plays background, button and effect sounds through three shared sources made on creation, and
 * timed effects through a short-lived object each. A sound kind becomes a clip by a scan of the
 * game manager's audio list, so the play calls depend on GameManager having its configuration.
 * auList carries the count of running timed effects from one coroutine to the next.
 */
#include "game/core/AudioManager.h"

#include <string>

#include "game/core/GameManager.h"

HC_REGISTER(AudioManager, eng::Component)

void AudioManager::Awake() {
    // The base routine either registers this instance or destroys the object as a duplicate
    // without reporting which, hence the comparison after it.
    BaseMonoManger<AudioManager>::Awake();
    if (_instance.get() != this) return; // a duplicate on its way out
    bgAduio = MakeSource("BgSource", true);
    btnAduio = MakeSource("BtnSouces", false);
    effectAduio = MakeSource("EffectSouces", false);
}

eng::AudioSource* AudioManager::MakeSource(const char* name, bool loop) {
    eng::GameObject* o = world().CreateObject(name, gameObject());
    auto* s = o->AddComponent<eng::AudioSource>();
    s->loop = loop;
    s->playOnAwake = false;
    return s;
}

std::shared_ptr<eng::AudioClip> AudioManager::GetAudio(SoundType audioType) {
    for (const auto& info : GameManager::Instance()->manager->audioInfo)
        if (info.audioType == audioType) return info.audioClip.ptr;
    return nullptr;
}

void AudioManager::PlayBgAudio(SoundType soundType) {
    if (!bgAduio.alive()) return;
    bgAduio->SetClip(GetAudio(soundType));
    bgAduio->SetVolume(0.2f);
    bgAduio->SetLoop(true);
    bgAduio->Play();
}

void AudioManager::PlayBtnAudio(SoundType soundType) { AudioPlay(btnAduio.get(), soundType); }

void AudioManager::AudioPlay(eng::AudioSource* audioSource, SoundType soundType) {
    if (!audioSource) return;
    if (auto clip = GetAudio(soundType)) audioSource->PlayOneShot(clip);
}

void AudioManager::AudioPlayerEffectPlayEffectAudio(SoundType soundType) { AudioPlay(effectAduio.get(), soundType); }

void AudioManager::AudioMute(float val) {
    for (auto* s : {bgAduio.get(), btnAduio.get(), effectAduio.get()})
        if (s) s->SetVolume(val);
}

void AudioManager::AudioPlayerEffect(SoundType soundType, int auType) { StartCoroutine(AudioPlayerEffectA(soundType, auType)); }

eng::Task AudioManager::AudioPlayerEffectA(SoundType soundType, int auType) {
    auto [it, added] = auList.emplace(auType, 1);
    int n = it->second;
    // The count starts at 1, so groups up to 4 admit four sounds at a time (n = 1 to 4) and group
    // 5 admits five; a group above 5 is refused.
    bool allowed = (n <= 4 && auType <= 4) || (auType == 5 && n <= 5);
    if (!allowed) co_return;
    auList[auType] = n + 1;
    std::string name = "EquireMent_" + std::to_string(transform().childCount());
    eng::GameObject* o = world().CreateObject(name);
    auto* src = o->AddComponent<eng::AudioSource>();
    src->loop = false;
    src->playOnAwake = false;
    if (auto clip = GetAudio(soundType)) src->PlayOneShot(clip);
    src->SetVolume(auType == 5 ? 0.1f : 0.2f);
    o->transform().SetParent(&transform());
    // The object can be destroyed during the wait, so it is held by a reference that can tell
    // whether it is alive; the count drops in either case.
    eng::Ref<eng::GameObject> keep(o);
    co_await eng::Wait(0.5);
    if (keep.alive()) world().Destroy(keep.get());
    auList[auType] -= 1;
}
