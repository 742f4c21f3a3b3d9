/*
 * Loads sounds, prepares them for SDL_mixer and keeps a voice for each sound a source has started.
 * A name leads to a WAV recording or to a JSON recipe synthesized in a separate task; both end as
 * mono 16-bit samples, from which the mixer's chunk is made at the first play. Voices are timed by
 * the world's unscaled clock while the mixer runs on its own, so a channel number alone does not
 * prove that a voice still owns it: the chunk on the channel is compared too. A hook before each
 * frame removes voices that both clocks have finished with.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"

namespace eng {

// ---- clips --------------------------------------------------------------------------------------------

namespace {
// A recorded sound: a WAV file of any rate, channel count and sample format SDL reads, made mono 16-bit at
// the synthesizer's rate.
std::shared_ptr<AudioClip> LoadWav(const std::string& name, const std::string& file, std::string& error) {
    std::string bytes;
    if (!Resources::ReadFile(file, bytes, error)) return nullptr;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the memory stream itself. On success buf belongs to SDL and has to go
    // back through SDL_FreeWAV on each path below.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &buf, &len)) {
        error = file + ": not a WAV sound that can be read (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, audio::kSampleRate) < 0) {
        SDL_FreeWAV(buf);
        error = file + ": its sample format cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
    // input: 8-bit samples, for one, double in size as 16-bit ones.
    std::vector<Uint8> work(size_t(len) * size_t(std::max(1, cvt.len_mult)));
    if (len) std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = file + ": its samples cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    // Bytes to 16-bit samples: 88200 bytes give 44100. len_cvt is only set by a conversion, so a
    // file already in the right format uses its own length.
    const size_t count = size_t(cvt.needed ? cvt.len_cvt : cvt.len) / 2;
    if (count == 0) {
        error = file + ": no samples";
        return nullptr;
    }
    std::vector<int16_t> samples(count);
    std::memcpy(samples.data(), work.data(), count * 2);
    return AudioClip::FromSamples(name, std::move(samples), audio::kSampleRate);
}

std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::string& error) {
    const std::string base = Resources::ContentDir() + "/sounds/" + name;
    std::string file = base + ".json";
    const bool recorded = Files::Present(base + ".wav");
    // Neither form takes precedence: a name with both a recording and a recipe is refused, so a
    // leftover file cannot silently replace the other.
    if (recorded && Files::Present(file)) {
        error = base + ".wav: the sound is also a recipe (" + name + ".json); keep one of the two";
        return nullptr;
    }
    if (recorded) return LoadWav(name, base + ".wav", error);
    std::string text;
    if (!Resources::ReadFile(file, text, error)) {
        error = file + ": no such sound";
        return nullptr;
    }
    try {
        // The recipe is parsed here so that its mistakes become this load's error; only the
        // synthesis is deferred.
        auto j = Resources::ParseJson(file, text);
        auto recipe = audio::ParseRecipe(j, file);
        return AudioClip::Deferred(name, [recipe] { return audio::Synthesize(recipe); }, audio::kSampleRate);
    } catch (const ContentError& e) {
        // A ContentError already names the file and JSON path, while other exceptions need the
        // file put in front.
        error = e.what();
    } catch (const std::exception& e) {
        error = file + ": /: not valid JSON (" + e.what() + ")";
    }
    return nullptr;
}

// A WAV image of the samples, for the mixer to convert to the device's format.
std::vector<uint8_t> Wav(const AudioClip& c) {
    const std::vector<int16_t>& samples = c.samples();
    uint32_t data = uint32_t(samples.size() * 2);
    // 44 bytes of header, then the samples. ChunkOf calls this only for clips that have samples,
    // so the element at 44 exists.
    std::vector<uint8_t> w(44 + data);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&w[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. 1000 samples make 2000 bytes of data, a
    // 2044-byte image and a size of 2036.
    put32(4, 36 + data);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, uint32_t(c.sampleRate));
    put32(28, uint32_t(c.sampleRate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, data);
    std::memcpy(&w[44], samples.data(), data);
    return w;
}

// Makes the chunk once and keeps it on the clip, whose destructor frees it. The device must be
// open, since the mixer converts to the device's format. After a failure the chunk stays null and
// the next play tries again.
Mix_Chunk* ChunkOf(AudioClip& c) {
    if (!c.chunk && !c.samples().empty()) {
        auto wav = Wav(c);
        c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!c.chunk) Log::Error("cannot prepare sound " + c.name + ": " + Mix_GetError());
    }
    return static_cast<Mix_Chunk*>(c.chunk);
}

struct Device {
    bool tried = false, open = false, headless = false;
    std::string driver;
};
// One device state for the whole process, shared by the audio systems of all worlds.
Device& Dev() {
    static Device d;
    return d;
}
bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Undone so that a second attempt starts the subsystem afresh and picks up a changed
        // SDL_AUDIODRIVER.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At most 32 sounds are mixed at once; a further one gets no channel and its voice runs
    // silently.
    Mix_AllocateChannels(32);
    return true;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name, std::string& error) {
    return Resources::Load<AudioClip>(name, error);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->samples_ = std::move(samples);
    c->sampleRate = rate;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::function<std::vector<int16_t>()> make, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    const auto loader = std::this_thread::get_id();
    // The task writes to the clip through a plain pointer. That holds because a future from
    // std::async waits for its task when destroyed, so the clip's memory cannot go first. Anything
    // make throws comes out of the first samples() call.
    c->pending_ = std::async(std::launch::async, [make = std::move(make), loader, aside = &c->preparedAside_] {
        *aside = std::this_thread::get_id() != loader; // read only after get() below
        return make();
    });
    return c;
}

const std::vector<int16_t>& AudioClip::samples() const {
    // The first call waits for the synthesis to end. get() leaves the future invalid, so later
    // calls return the stored samples directly.
    if (pending_.valid()) samples_ = pending_.get();
    return samples_;
}

AudioClip::~AudioClip() {
    // Mix_FreeChunk also halts channels still playing the chunk. Voices share ownership of their
    // clip, so this cannot cut off a sound that still has a voice.
    if (chunk && Dev().open) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

namespace audio {

// ---- device -------------------------------------------------------------------------------------------

void AudioSystem::SetHeadless(bool headless) { Dev().headless = headless; }

// Opens the device on the first call and afterwards repeats that result, failure included.
// SetHeadless therefore only matters before this call.
bool AudioSystem::DeviceOpen() {
    Device& d = Dev();
    if (d.tried) return d.open;
    d.tried = true;
    const char* video = SDL_getenv("SDL_VIDEODRIVER");
    bool headless = d.headless || (video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0));
    // SDL reads the variable when the audio subsystem starts, so it must be set before TryOpen.
    // The dummy driver makes no sound but still lets the mixer run.
    if (headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    d.open = TryOpen();
    if (!d.open && !headless) {
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        d.open = TryOpen();
    }
    if (d.open) d.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    else Log::Warning(std::string("sound is off: ") + SDL_GetError());
    return d.open;
}

std::string AudioSystem::DriverName() { return Dev().driver; }

int AudioSystem::MixerChannelsPlaying() { return Dev().open ? Mix_Playing(-1) : 0; }

// ---- voices -------------------------------------------------------------------------------------------

AudioSystem::AudioSystem(World& w) : world_(w) {
    DeviceOpen();
    w.hooks().beforeFrame.Add([this] { Expire(); });
}

AudioSystem::~AudioSystem() {
    // The mixer's channels are shared by the whole process, so only those still holding this
    // system's chunks are halted.
    for (auto& v : voices_)
        if (v.channel >= 0 && Mix_GetChunk(v.channel) == v.clip->chunk) Mix_HaltChannel(v.channel);
}

namespace {
void Halt(const AudioSystem::Voice& v) {
    // The channel may already serve another sound if this one ended in the mixer first.
    if (v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.clip->chunk) Mix_HaltChannel(v.channel);
}
// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 = 90.1, so
// 90.
int MixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
float gMusic = 1.f, gEffects = 1.f; // the player's settings, for the whole process
// Looping is what makes a sound count as music; a looping effect follows the music setting too.
float CategoryVolume(bool loop) { return loop ? gMusic : gEffects; }
} // namespace

void AudioSystem::SetVolumes(float music, float effects) {
    gMusic = std::clamp(music, 0.f, 1.f);
    gEffects = std::clamp(effects, 0.f, 1.f);
    std::string playing;
    if (World* w = World::CurrentOrNull())
        if (auto* a = w->FindExtension<AudioSystem>())
            for (auto& v : a->voices_)
                if (v.source.alive() && v.channel >= 0 && Mix_GetChunk(v.channel) == v.clip->chunk) {
                    // The factors multiply: source volume 0.8, scale 0.5 and a music setting of
                    // 0.5 give 0.2, which is 26 of 128.
                    int mix = MixVolume(v.source->volume * v.volumeScale * CategoryVolume(v.loop));
                    Mix_Volume(v.channel, mix);
                    playing += " " + v.clip->name + " " + std::to_string(mix) + "/" + std::to_string(MIX_MAX_VOLUME);
                }
    Log::Info("volumes: music " + std::to_string(int(std::lround(gMusic * 100))) + "%, effects " +
              std::to_string(int(std::lround(gEffects * 100))) + "%" + (playing.empty() ? "" : "; mixer:" + playing));
}
float AudioSystem::musicVolume() { return gMusic; }
float AudioSystem::effectsVolume() { return gEffects; }

// Passing -1 to Mix_Volume asks without changing. The result is that of the source's earliest
// voice still on a channel, or -1 if none is.
int AudioSystem::MixerVolume(const AudioSource& s) const {
    for (auto& v : voices_)
        if (v.source.raw() == &s && v.channel >= 0 && Mix_GetChunk(v.channel) == v.clip->chunk) return Mix_Volume(v.channel, -1);
    return -1;
}

void AudioSystem::Start(AudioSource& s, std::shared_ptr<AudioClip> clip, bool loop, bool oneShot, float volumeScale) {
    // samples() may block here until a deferred clip has been synthesized.
    if (!clip || clip->samples().empty()) return;
    // A source has one main voice, which a new Play replaces; one-shots overlap it and each other.
    if (!oneShot) StopSource(s, false);
    // Channel -1 means not in the mixer. Such a voice is still kept and timed, so isPlaying
    // answers the same without a device or a free channel.
    Voice v{&s, clip, -1, world_.time().unscaledTime, loop, oneShot, volumeScale};
    if (DeviceOpen())
        if (Mix_Chunk* ch = ChunkOf(*clip)) {
            v.channel = Mix_PlayChannel(-1, ch, loop ? -1 : 0);
            if (v.channel < 0) Log::Debug("no free sound channel for " + clip->name);
            else Mix_Volume(v.channel, MixVolume(s.volume * volumeScale * CategoryVolume(loop)));
            // An older voice that had that channel has finished in the mixer (it may run ahead of the
            // game's clock when a frame is slow): it lets the channel go but plays on in game time, so
            // what the game sees of it does not depend on how fast the machine is.
            if (v.channel >= 0)
                for (auto& o : voices_)
                    if (o.channel == v.channel) o.channel = -1;
        }
    voices_.push_back(std::move(v));
}

void AudioSystem::StopSource(const AudioSource& s, bool oneShotsToo) {
    std::erase_if(voices_, [&](const Voice& v) {
        // Start passes false for oneShotsToo, so restarting the main sound lets the one-shots ring
        // out.
        bool mine = v.source.raw() == &s && (oneShotsToo || !v.oneShot);
        if (mine) Halt(v);
        return mine;
    });
}

void AudioSystem::UpdateVolume(const AudioSource& s) {
    for (auto& v : voices_)
        if (v.source.raw() == &s && v.channel >= 0 && Mix_GetChunk(v.channel) == v.clip->chunk)
            Mix_Volume(v.channel, MixVolume(s.volume * v.volumeScale * CategoryVolume(v.loop)));
}

// A null source counts the voices of all sources. Expired voices are left out even while the mixer
// still plays their tail, so the count follows game time alone.
int AudioSystem::CountVoices(const AudioSource* s) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [s](const Voice& v) { return !v.expired && (!s || v.source.raw() == s); }));
}

void AudioSystem::Expire() {
    double now = world_.time().unscaledTime;
    std::erase_if(voices_, [&](Voice& v) {
        // A destroyed source can no longer stop its own sound, so its voices end here, loops
        // included.
        if (!v.source.alive()) {
            Halt(v);
            return true;
        }
        // Loops never expire by time. The tolerance absorbs rounding in the clock: 0.4999999999 s
        // elapsed ends a 0.5 s clip in this frame, not the next.
        if (!v.loop && now - v.started >= double(v.clip->length()) - 1e-9) v.expired = true;
        // An expired voice stays until the mixer is done with it, so that Stop can still halt the
        // tail and the clip's chunk stays alive.
        return v.expired && (v.channel < 0 || !Mix_Playing(v.channel) || Mix_GetChunk(v.channel) != v.clip->chunk);
    });
}

} // namespace audio

// ---- source -------------------------------------------------------------------------------------------

void AudioSource::Play() {
    if (!clip) return;
    audio::AudioSystem::Of(world()).Start(*this, clip.ptr, loop, false, 1.f);
}

void AudioSource::Stop() {
    // Looks the system up without needing one: if the world has none, nothing is playing.
    if (auto* a = world().FindExtension<audio::AudioSystem>()) a->StopSource(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    audio::AudioSystem::Of(world()).Start(*this, c, false, true, volumeScale);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
    std::string err;
    auto c = AudioClip::Find(name, err);
    if (!c) {
        Log::Error("sound for " + describe() + ": " + err);
        return;
    }
    PlayOneShot(c, volumeScale);
}

void AudioSource::SetClip(const std::shared_ptr<AudioClip>& c) {
    // Only the next Play uses the new clip; a running voice holds its own reference to the old
    // one.
    clip.ptr = c;
    clip.name = c ? c->name : "";
}

void AudioSource::SetClip(const std::string& name) {
    std::shared_ptr<AudioClip> c;
    if (!name.empty()) {
        std::string err;
        c = AudioClip::Find(name, err);
        if (!c) Log::Error("sound for " + describe() + ": " + err);
    }
    // An empty name clears the clip, and so does one that fails to load, after the error is
    // logged.
    SetClip(c);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    // Voices already playing change at once; later ones read the stored volume when they start.
    if (auto* a = world().FindExtension<audio::AudioSystem>()) a->UpdateVolume(*this);
}

bool AudioSource::isPlaying() const { return voices() > 0; }

int AudioSource::voices() const {
    auto* a = world().FindExtension<audio::AudioSystem>();
    return a ? a->CountVoices(this) : 0;
}

void AudioSource::Start() {
    if (playOnAwake && clip) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("SetVolume", &AudioSource::SetVolume)
        .op("SetLoop", &AudioSource::SetLoop)
        .op("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

// Has to run before the first AudioClip::Find, which reaches LoadClip through Resources.
void RegisterAudioClipLoader() { Resources::RegisterLoader<AudioClip>(LoadClip); }

} // namespace eng

HC_REGISTER(eng::AudioSource, eng::Component)
