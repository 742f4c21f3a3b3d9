// Synthesized clips and audio sources, on SDL's dummy driver.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "kit/TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"

using namespace eng;
using eng::audio::AudioSystem;

TEST(Synth, EveryShippedSoundIsMadeTheSameWayEachTime) {
    struct Case {
        const char* name;
        float seconds;
        float peak;
    } cases[] = {{"click", 0.03f, 0.6f}, {"punch", 0.25f, 0.9f}, {"shot", 0.35f, 0.8f}, {"explosion", 1.6f, 1.f},
                 {"engine_hum", 1.f, 0.5f}, {"music_loop", 4 * 4 * 60 / 112.f, 0.6f}};
    for (auto& c : cases) {
        std::string err;
        auto clip = AudioClip::Find(c.name, err);
        ASSERT_TRUE(clip) << err;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3) << c.name;
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak / 32767.f, c.peak, 2e-3) << c.name;
    }
    audio::Recipe r;
    r.kind = "shot";
    r.seed = 4;
    EXPECT_EQ(audio::Synthesize(r), audio::Synthesize(r));
    auto other = r;
    other.seed = 5;
    EXPECT_NE(audio::Synthesize(r), audio::Synthesize(other));
    // The hum loops: the last sample leads back into the first without a jump.
    std::string err;
    auto hum = AudioClip::Find("engine_hum", err);
    ASSERT_TRUE(hum);
    EXPECT_LT(std::abs(hum->samples().front() - hum->samples().back()), 600);
}

TEST(Synth, ASoundIsMadeAsideFromTheMomentItIsLoaded) {
    Resources::ClearCache();
    std::string err, text;
    auto music = AudioClip::Find("music_loop", err); // as a scene or a configuration asset loads it
    ASSERT_TRUE(music) << err;
    EXPECT_TRUE(music->preparedAside()) << "made on the loading thread, in a frame of play";
    // The same samples as made in place.
    std::string file = Resources::ContentDir() + "/sounds/music_loop.json";
    ASSERT_TRUE(Resources::ReadFile(file, text, err)) << err;
    EXPECT_EQ(music->samples(), audio::Synthesize(audio::ParseRecipe(Resources::ParseJson(file, text), file)));
}

TEST(Synth, BadRecipesNameTheFileAndPlace) {
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {{R"({"kind": "kazoo"})", "/kind"}, {R"({"pitch": "high"})", "/pitch"}, {R"({"seed": 1.5})", "/seed"},
                 {R"({"volume": -1})", "/volume"}, {R"({"loud": true})", "/loud"}, {R"({"duration": 600})", "/duration"}};
    for (auto& c : cases) {
        try {
            audio::ParseRecipe(nlohmann::json::parse(c.json), "sounds/x.json");
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "sounds/x.json");
            EXPECT_EQ(e.jsonPath(), c.where) << c.json;
        }
    }
    std::string err;
    EXPECT_FALSE(AudioClip::Find("no_such_sound", err));
    EXPECT_NE(err.find("sounds/no_such_sound.json"), std::string::npos) << err;
}

namespace {
// A WAV image of 8-bit samples: `channels` interleaved, at `rate`.
std::string Wav8(const std::vector<uint8_t>& samples, int channels, int rate) {
    std::string w = "RIFF";
    auto put = [&](uint32_t v, int bytes) { w.append(reinterpret_cast<const char*>(&v), size_t(bytes)); };
    put(uint32_t(36 + samples.size()), 4);
    w += "WAVEfmt ";
    put(16, 4), put(1, 2), put(uint32_t(channels), 2), put(uint32_t(rate), 4), put(uint32_t(rate * channels), 4);
    put(uint32_t(channels), 2), put(8, 2);
    w += "data";
    put(uint32_t(samples.size()), 4);
    w.append(samples.begin(), samples.end());
    return w;
}
} // namespace

// A recorded sound drops in beside the recipes: a WAV of another rate, width and channel count loads as
// the mixer's mono 16-bit at 22050 Hz, its length kept; a damaged one, or one that is a recipe as well,
// is refused naming the file.
TEST(Sounds, AWavOfAnyFormatLoadsAndABadOneIsRefusedByName) {
    const std::string before = Resources::ContentDir();
    const std::string dir = testing::TempDir() + "/wav_content";
    std::filesystem::create_directories(dir + "/sounds");
    std::vector<uint8_t> stereo; // 0.5 s at 11025 Hz: a square wave, both sides the same
    for (int i = 0; i < 11025 / 2; ++i) stereo.push_back(i % 50 < 25 ? 200 : 56), stereo.push_back(stereo.back());
    std::ofstream(dir + "/sounds/Tone.wav", std::ios::binary) << Wav8(stereo, 2, 11025);
    std::ofstream(dir + "/sounds/Damaged.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt nothing here";
    std::ofstream(dir + "/sounds/Twice.wav", std::ios::binary) << Wav8(stereo, 2, 11025);
    std::ofstream(dir + "/sounds/Twice.json") << R"({"kind": "click"})";
    Resources::SetContentDir(dir);
    Resources::ClearCache();
    std::string err;
    auto tone = AudioClip::Find("Tone", err);
    ASSERT_TRUE(tone) << err;
    EXPECT_EQ(tone->sampleRate, audio::kSampleRate);
    EXPECT_NEAR(tone->length(), 0.5f, 0.01f);
    int peak = 0;
    for (int16_t v : tone->samples()) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 12000) << "the square's swing, made 16-bit";
    for (const char* bad : {"Damaged", "Twice"}) {
        err.clear();
        EXPECT_FALSE(AudioClip::Find(bad, err)) << bad;
        EXPECT_NE(err.find(std::string("sounds/") + bad + ".wav"), std::string::npos) << err;
    }
    Resources::SetContentDir(before);
    Resources::ClearCache();
}

class AudioTest : public ::testing::Test {
protected:
    test::TestWorld t;
    AudioSource* Source(const std::string& clip, bool loop) {
        auto* s = t.Add<AudioSource>("Speaker");
        s->SetClip(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioTest, RunsOnTheDummyDriver) {
    ASSERT_TRUE(AudioSystem::DeviceOpen());
    EXPECT_EQ(AudioSystem::DriverName(), "dummy");
}

TEST_F(AudioTest, ClipPlaysItsLengthOrLoops) {
    auto* once = Source("punch", false); // 0.25 s
    auto* music = Source("music_loop", true);
    once->Play();
    music->Play();
    music->SetVolume(0.2f);
    EXPECT_TRUE(once->isPlaying());
    t.Frames(7); // 0.233 s
    EXPECT_TRUE(once->isPlaying());
    t.Frames(2);
    EXPECT_FALSE(once->isPlaying());
    t.Seconds(30);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    // Time scale 0 does not hold sounds: they follow frames of play.
    t->SetTimeScale(0);
    once->Play();
    t.Frames(9);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioTest, ASoundTheMixerFinishedEarlyPlaysOnInGameTime) {
    // After a stall the mixer may have played a sound through before the game's clock says so; the
    // next sound then gets its channel. What the game sees must not depend on that.
    auto* once = Source("punch", false); // 0.25 s
    auto* next = Source("click", false);
    once->Play();
    Mix_HaltChannel(-1); // the mixer is done with it, the game's clock is not
    next->Play();
    EXPECT_TRUE(once->isPlaying());
    t.Frames(7);
    EXPECT_TRUE(once->isPlaying());
    t.Frames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(next->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopCutsEverything) {
    auto* s = Source("engine_hum", true);
    s->Play();
    s->PlayOneShot("shot", 0.5f);
    s->PlayOneShot("shot");
    s->PlayOneShot("explosion");
    EXPECT_EQ(s->voices(), 4);
    s->Play(); // restarts the clip, leaves the one-shots
    EXPECT_EQ(s->voices(), 4);
    t.Frames(12); // 0.4 s: the shots are over
    EXPECT_EQ(s->voices(), 2);
    s->Stop();
    EXPECT_EQ(s->voices(), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::MixerChannelsPlaying(), 0);
}

TEST_F(AudioTest, DestroyingOrHidingTheObjectCutsItsSound) {
    auto* keep = Source("engine_hum", true);
    auto* temp = Source("engine_hum", true);
    keep->Play();
    temp->Play();
    temp->PlayOneShot("music_loop");
    EXPECT_EQ(AudioSystem::MixerChannelsPlaying(), 3);
    t->Destroy(temp->gameObject());
    t.Frames(1);
    EXPECT_EQ(AudioSystem::MixerChannelsPlaying(), 1);
    EXPECT_EQ(AudioSystem::Of(t.world()).CountVoices(nullptr), 1);
    keep->gameObject()->SetActive(false);
    EXPECT_EQ(AudioSystem::MixerChannelsPlaying(), 0);
    EXPECT_FALSE(keep->isPlaying());
}

TEST_F(AudioTest, AuthoredSourcePlaysOnStartAndAMissingClipPlaysNothing) {
    auto* o = t.Make("Jukebox");
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip("music_loop");
    s->loop = true;
    t.Frames(1); // Start
    EXPECT_TRUE(s->isPlaying());
    auto* quiet = t.Add<AudioSource>("Quiet");
    quiet->SetClip("not_a_sound");
    EXPECT_TRUE(t.log.contains("not_a_sound"));
    quiet->Play();
    quiet->PlayOneShot("also_missing");
    EXPECT_FALSE(quiet->isPlaying());
}

namespace {
// Plays a sound that cannot be made, every frame (as a footstep or an engine hum would).
struct EveryFrame : Component {
    void Update() override { gameObject()->GetComponent<AudioSource>()->PlayOneShot("no_such_recipe"); }
};
} // namespace

TEST_F(AudioTest, ASoundFailingEveryFrameIsLoggedOnceWithACount) {
    std::string file = testing::TempDir() + "/repeat.log";
    std::remove(file.c_str());
    ASSERT_TRUE(Log::OpenFile(file));
    auto* o = t.Make("Footsteps");
    o->AddComponent<AudioSource>();
    o->AddComponent<EveryFrame>();
    t.Frames(600);
    Log::WriteRepeatCounts();
    Log::OpenFile("");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (l.find("no_such_recipe") != std::string::npos) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u); // the first, the 10th and 100th with their counts, the total on the way out
    EXPECT_EQ(lines[0].find(" [error] sound for"), 23u) << lines[0]; // after the line's time
    EXPECT_NE(lines[1].find("(seen 10 times)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("(seen 100 times)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("repeated 600 times in all"), std::string::npos) << lines[3];
    EXPECT_GE(t.log.count("no_such_recipe"), 600); // listeners still see each one
}
