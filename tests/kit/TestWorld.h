#pragma once
#include <functional>
// The test kit: a small world to build in code (or from a fixture), stepped with the fixed frame time,
// with an in-memory preference store and captured log lines.
//
//   eng::test::TestWorld t;                       // content from content/, prefs in memory
//   auto* hero = t.Make("Hero");
//   auto* mover = hero->AddComponent<Mover>();
//   t.Frames(30);                                 // one second
//   t.Send(hero, Msg::BeAttack, 10);           // a declared message (or a name, as content sends it)
//   EXPECT_TRUE(t.log.contains("..."));
#include <string>
#include <utility>

#include "engine/core/Replay.h"
#include "engine/core/Resources.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Prefs.h"

namespace eng::test {

class TestWorld {
public:
    // contentDir: where scenes and templates come from (a fixture folder, or the game's content/).
    // Each test world starts from freshly loaded assets (the configuration asset at its authored values).
    explicit TestWorld(const std::string& contentDir = HEROCITY_CONTENT_DIR, uint64_t seed = 12345) {
        Resources::SetContentDir(contentDir);
        Resources::ClearCache();
        SetRandomSeed(seed);
        world_ = std::make_unique<World>();
    }
    ~TestWorld() {
        world_.reset(); // its components may still use the assets
        Resources::ClearCache();
        Resources::SetContentDir(HEROCITY_CONTENT_DIR);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    Prefs& prefs() { return prefs_.prefs(); }

    GameObject* Make(const std::string& name, GameObject* parent = nullptr) { return world_->CreateObject(name, parent); }
    template <class T> T* Add(const std::string& name, GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }
    void Load(const std::string& scene) { world_->LoadSceneNow(scene); }

    void Frames(int n) { world_->Step(n); }
    void Seconds(double s) { world_->StepSeconds(s); }
    // A declared message, with an argument of one of its types.
    template <class M, class... A>
        requires requires(GameObject* o, const M& m, A&&... arg) { o->SendMessage(m, std::forward<A>(arg)...); }
    void Send(GameObject* o, const M& m, A&&... arg) {
        o->SendMessage(m, std::forward<A>(arg)...);
    }
    // By name, as content does (a button binding, a clip event).
    void Send(GameObject* o, const std::string& op, const Value& arg = {}) { o->SendMessageByName(op, arg); }

    // Holds a key for one frame.
    void Press(const std::string& key) {
        world_->input().SetKey(key, true);
        world_->Step();
        world_->input().SetKey(key, false);
    }
    // Runs replay text to its end (or until quit), stepping frames; false with the error on failure.
    // Its times count from the moment Play is called.
    bool Play(const std::string& replayText, std::string& error, int maxFrames = 30 * 600) {
        return Play(replayText, error, [] {}, maxFrames);
    }
    // The same, calling eachFrame after every frame (to watch a value all through a replay).
    bool Play(const std::string& replayText, std::string& error, const std::function<void()>& eachFrame,
              int maxFrames = 30 * 600) {
        Replay r = Replay::Parse("<replay>", replayText, knownNames);
        if (!refusePress.empty()) r.RefusePress(refusePress);
        r.StartAt(world_->time().playTime); // its times count from now, not from the world's start
        bool quit = false;
        Replay::Actions a;
        a.quit = [&] { quit = true; };
        a.dump = [&](const std::string& f, std::string& e) { return WriteStateDump(*world_, f, e); };
        for (int i = 0; i < maxFrames && !quit && !r.finished(); ++i) {
            if (!r.RunDue(*world_, a, error)) return false;
            if (quit || r.finished()) break;
            world_->Step();
            r.ReleaseKeys(*world_);
            eachFrame();
        }
        return true;
    }
    nlohmann::json Dump() const { return DumpState(*world_); }
    // For Play: the key and gamepad button names a replay may use (unchecked when empty), and why its
    // "press" commands are refused (allowed when empty).
    Replay::NameCheck knownNames;
    std::string refusePress;

    LogCapture log;

private:
    ScopedPrefs prefs_;
    std::unique_ptr<World> world_;
};

} // namespace eng::test
