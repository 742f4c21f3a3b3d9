#pragma once
// Sounds on objects. An AudioSource plays its clip (looping or not) and any number of overlapping
// one-shots; hiding, disabling or destroying it cuts everything it plays. Clips are recorded sounds,
// content/sounds/<name>.wav, or synthesized from a recipe, content/sounds/<name>.json (never both for one
// name). Sound follows real frames of play, not the time scale.
//
// The device is opened once per process through SDL2_mixer; headless runs, and runs where no device
// opens, use SDL's dummy driver, so everything works (and is tested) without a sound card.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    // Mono samples. A clip loaded from a recipe is synthesised on a thread of its own from the moment it is
    // loaded (at scene or asset load, off the frames of play); the first use waits for it if need be.
    const std::vector<int16_t>& samples() const;
    float length() const { return sampleRate > 0 ? float(samples().size()) / float(sampleRate) : 0.f; }

    // Loads by name (cached): content/sounds/<name>.wav or <name>.json. nullptr and a message naming the
    // file otherwise (missing, damaged, a format SDL cannot convert, or both files there).
    static std::shared_ptr<AudioClip> Find(const std::string& name, std::string& error);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int rate = 22050);
    // A clip whose samples make starts making now, on a thread of its own (make must only read what it
    // captured). preparedAside() tells whether they were made there rather than on the thread asking.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::function<std::vector<int16_t>()> make, int rate = 22050);
    bool preparedAside() const {
        samples();
        return preparedAside_;
    }

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();
    void* chunk = nullptr; // the mixer's copy, made on first play

private:
    mutable std::vector<int16_t> samples_;
    mutable bool preparedAside_ = false; // written by the making thread, before pending_ is ready
    mutable std::future<std::vector<int16_t>> pending_; // last: its end waits for that thread
};

class AudioSource : public Component {
    HC_COMPONENT(AudioSource)
public:
    Asset<AudioClip> clip;
    bool loop = false;
    float volume = 1.f;
    bool playOnAwake = true; // plays the clip when first shown, if it has one

    void Play();
    void Stop(); // the clip and every one-shot
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.f);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
    void PlayOneShotNamed(const std::string& clipName) { PlayOneShot(clipName, 1.f); } // the "PlayOneShot" message
    void SetClip(const std::shared_ptr<AudioClip>& c);
    void SetClip(const std::string& name); // empty: none; unknown logs an error and clears it
    void SetVolume(float v);
    void SetLoop(bool on) { loop = on; }
    bool isPlaying() const; // the clip or any one-shot
    int voices() const;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<AudioSource>& t);
};

namespace audio {

// Every sound playing in a world.
class AudioSystem {
public:
    explicit AudioSystem(World& w);
    ~AudioSystem();
    static AudioSystem& Of(World& w) { return w.Extension<AudioSystem>(); }

    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        int channel = -1;      // mixer channel, -1 without a device
        double started = 0;    // unscaled seconds of play
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1.f;
        bool expired = false;  // its length has passed; kept while the mixer still plays its tail
    };
    // Starts a voice; the clip one (not a one-shot) replaces the source's previous clip voice.
    void Start(AudioSource& s, std::shared_ptr<AudioClip> clip, bool loop, bool oneShot, float volumeScale);
    void StopSource(const AudioSource& s, bool oneShotsToo = true);
    void UpdateVolume(const AudioSource& s);
    int CountVoices(const AudioSource* s) const; // nullptr: all
    const std::vector<Voice>& voices() const { return voices_; } // what plays now
    // Voices of clips that have run their length stop counting (each frame); the mixer's channel is
    // still cut with its source until it has really finished.
    void Expire();
    // Channels the mixer is playing right now (0 without a device).
    static int MixerChannelsPlaying();

    // The process's device: opened on first use, with the dummy driver when headless or when the real
    // one fails. False when even that fails (sources then only keep time).
    static bool DeviceOpen();
    static std::string DriverName();
    static void SetHeadless(bool headless); // before the first world with sound
    // The player's volumes in [0, 1], over every source's own: music (looping sounds) and effects (the
    // rest). They apply at once to what is playing in the current world.
    static void SetVolumes(float music, float effects);
    static float musicVolume();
    static float effectsVolume();
    // The mixer's volume (0..128) of the source's playing voice, -1 when it plays on no channel.
    int MixerVolume(const AudioSource& s) const;

private:
    World& world_;
    std::vector<Voice> voices_;
};

} // namespace audio
} // namespace eng
