#pragma once
// The running game: scene objects, the frame loop, time, timers, sequences and scenes.
// Everything runs on one thread. Tests make a World, build objects and call Step().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Sequence.h"

namespace eng {

class Template;
struct SequenceState;

struct Scene {
    std::string name;
    int buildIndex = -1;
    std::string file;
    std::vector<GameObject*> roots;
};

// Simulation time. Frame time is fixed (1/30 s) in headless runs and tests.
struct Time {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;      // scaled length of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float frameTime = 1.0f / 30.0f; // length of a frame when the frame time is fixed
    int targetFrameRate = 30;
    long frameCount = 0;
    // Unscaled seconds of frames that were not hit pauses: the clock of scripted input, so that a run
    // with pauses meets its input at the same moments of play as one without.
    double playTime = 0;
    double hitPauseLeft = 0; // unscaled seconds of the hit pause still to come
    bool inFixedStep = false;
};

// Loading a scene asynchronously. Progress stops at 0.9 while activation is held back.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    // Why it failed: the file and the place in it, as logged.
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string scene;
    std::string error_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// Engine modules (physics, rendering, input, animation...) attach to the frame through hooks. A hook may
// add or remove hooks (of any list) while it runs: see CallbackList.
struct FrameHooks {
    CallbackList<> beforeFrame;                // input polling
    CallbackList<float> physicsStep;           // after each round of FixedUpdate
    CallbackList<> afterUpdate;                // animation, after Update and sequences
    CallbackList<> afterLateUpdate;            // rendering
    CallbackList<GameObject*> objectDestroyed; // before the object's memory goes
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (the most recently made one that still exists).
    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame (or after delay seconds of simulation time); children go too.
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DontDestroyOnLoad(GameObject* obj);

    // Copies of templates and of live objects, named "<source>(Clone)". The copy keeps the source's
    // active state and current field values, and runs its creation routine at once.
    GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, const glm::vec3& pos, const glm::quat& rot,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, const glm::vec3& pos, const glm::quat& rot, GameObject* parent = nullptr);

    // Global lookups see shown objects only. Find accepts a "Root/Child" path too.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Roots of the active scene and of the objects that survive scene loads.
    std::vector<GameObject*> Roots() const;
    std::vector<GameObject*> PersistentRoots() const;
    const std::vector<GameObject*>& AllObjects() const { return objects_; }

    // ---- frames and time ----
    void Step();               // one frame of fixed length
    void Step(int frames);
    void StepSeconds(double seconds);
    void StepWithDelta(float unscaledDelta); // a frame of real length (windowed play)
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    // A hit pause: the next frames, `seconds` of unscaled time in all, leave the game standing still,
    // whatever the time scale: no delta, no fixed steps, no delayed calls, sequences or animation, and
    // Update / LateUpdate only for components that run through it (Component::RunsThroughHitPause: the
    // effects that show it); input is read and the frame is drawn. A pause asked for while one runs
    // lasts to the later of the two ends. Its frames do not count as play (Time::playTime), so a run
    // with pauses meets scripted input in the same state as one without.
    void HitPause(float seconds) {
        if (seconds > time_.hitPauseLeft) time_.hitPauseLeft = seconds;
    }
    bool hitPaused() const { return time_.hitPauseLeft > 0; }
    FrameHooks& hooks() { return hooks_; }
    Input& input() { return input_; }

    // Per-world state of an engine module (physics world, renderer, UI router...), made on first use
    // with T(World&) and destroyed with the world, after its objects.
    template <class T> T& Extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end()) {
            auto p = std::make_shared<T>(*this);
            extensionOrder_.push_back(p);
            it = extensions_.emplace(typeid(T), p).first;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T> T* FindExtension() const {
        auto it = extensions_.find(typeid(T));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // App notifications, passed on to every component of a shown object.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // The player asked to leave (a quit button); the app ends the run after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- scenes ----
    // The build list gives scenes their index; scenes are content/scenes/<name>.json.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    // Loads take effect at the end of the current frame; an unknown scene logs an error and nothing happens.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Builds and activates a scene now (start-up, tests). Throws ContentError on bad content; the
    // current scene is left as it was.
    void LoadSceneNow(std::string_view name);
    void LoadSceneFromJson(const std::string& file, const std::string& text, std::string sceneName);
    const Scene& activeScene() const { return *active_; }
    std::string SceneFile(std::string_view name) const;
    bool HasScene(std::string_view name) const;
    // A scene may come in variants: once one is chosen, loading the scene reads
    // content/scenes/<name>.<variant>.json instead (the scene keeps its name). An empty variant goes
    // back to <name>.json.
    void SetSceneVariant(const std::string& name, const std::string& variant);
    const std::string& SceneVariant(const std::string& name) const;

    // ---- engine internals used by components ----
    SequenceHandle StartSequence(Component* owner, Task t);
    void StopSequence(SequenceHandle h);
    void StopSequences(Component* owner);
    void ScheduleCall(Component* owner, std::string op, double delay, double repeat);
    void CancelCalls(Component* owner, std::string_view op); // empty op: all of them
    bool HasCall(const Component* owner, std::string_view op) const;
    // A callback after delay seconds of simulation time, dropped if owner is destroyed first.
    void After(double delay, Ref<GameObject> owner, std::function<void()> fn);

    // Runs fn behind the fault barrier: a failure is logged with where, and the frame goes on.
    static bool Guard(const char* what, const Component* c, const std::function<void()>& fn);
    static bool Guard(const std::string& where, const std::function<void()>& fn);
    // The component whose routine runs now: its creation or frame routine, a message or clip event it
    // receives, its delayed call or sequence, a contact or click it is told of. Null outside any.
    static const Component* Running();

private:
    friend class GameObject;
    friend class Component;
    friend class Cloner;
    friend class SceneBuilder;
    friend void detail::SuspendCurrent(std::coroutine_handle<>, WaitKind, double, std::function<bool()>);
    struct Timer {
        Ref<Component> owner;
        Ref<GameObject> ownerObject;
        std::string op;
        std::function<void()> fn;
        double due;
        double repeat;
        bool cancelled = false;
    };

    void frame(float unscaledDelta);
    void forEachAwakeComponent(const char* what, const std::function<void(Component*)>& fn);
    GameObject* instantiate(const GameObject& source, GameObject* parent, const glm::vec3* pos, const glm::quat* rot);
    void registerObject(GameObject* o);
    void enterPlay(GameObject* root, Scene* scene); // objects built offstage join the world
    void onComponentAttached(Component* c);
    void queueStart(Component* c);
    void runStarts();
    void runPhase(unsigned bit, bool hitPause = false);
    void runTimers();
    void runSequences(bool endOfFrame);
    void resumeSequence(SequenceState& s);
    void flushDestroyed();
    void destroyNow(GameObject* o);
    void finishSceneLoad();
    void swapScene(std::unique_ptr<Scene> staged, std::vector<std::unique_ptr<GameObject>> owned);
    GameObject* findPath(std::string_view path) const;

    Time time_;
    FrameHooks hooks_;
    Input input_;
    std::map<std::type_index, std::shared_ptr<void>> extensions_;
    std::vector<std::shared_ptr<void>> extensionOrder_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_; // creation order, in play
    std::unique_ptr<Scene> active_;
    Scene persistent_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::string, std::less<>> sceneVariants_;
    bool quitRequested_ = false;

    std::vector<Component*> phase_[3];
    std::vector<Ref<Component>> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    bool deadPending_ = false; // objects or components died since the last clean-up of the lists
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<SequenceState>> sequences_;
    uint64_t nextSequenceId_ = 1;
    SequenceState* running_ = nullptr;
    bool inFrame_ = false;
    bool inEndOfFrame_ = false;
    double fixedAccumulator_ = 0;

    std::string pendingScene_;
    bool sceneRequested_ = false;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    struct Staged {
        std::unique_ptr<Scene> scene;
        std::vector<std::unique_ptr<GameObject>> owned;
    };
    std::unique_ptr<Staged> staged_;

    World* previous_ = nullptr;
};

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* o : objects_) {
        if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* o : objects_) {
        if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

} // namespace eng
