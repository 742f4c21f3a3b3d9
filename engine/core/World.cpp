/*
 * Runs a game one frame at a time and owns the objects, timers and sequences in it. A frame sets
 * the clock, then goes through input, fixed steps, starts, Update, delayed calls, sequences,
 * LateUpdate and drawing, and last clears away what was destroyed. Destroy only queues:
 * flushDestroyed later calls the leaving routines, marks things dead, takes them off the raw
 * pointer lists and then frees them, so the passes of a frame can walk those lists. Component
 * routines run behind a barrier that logs exceptions, while g_running names the component at work.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SequenceState.h"
#include "engine/core/base/Log.h"

namespace eng {
namespace {
World* g_current = nullptr;
thread_local const Component* g_running = nullptr; // World::Running (worker threads keep their own)

// Makes c the running component for its lifetime, and puts the one before back after.
struct RunningAs {
    // Kept so that nested routines unwind properly: if A's Update makes B run something, A is the
    // running component again once B is done.
    const Component* before;
    explicit RunningAs(const Component* c) : before(g_running) { g_running = c; }
    ~RunningAs() { g_running = before; }
};
// Slack for sums of frame lengths that rounding leaves a hair short; without it a call due exactly
// on a frame could come one frame late.
constexpr double kTimeEps = 1e-6;
} // namespace

World::World() : active_(std::make_unique<Scene>()) {
    active_->name = "Untitled";
    persistent_.name = "DontDestroyOnLoad";
    // Worlds nest: a new one becomes current and remembers the one before, which the destructor
    // puts back.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Sequences first: their frames may hold handles into objects.
    for (auto& s : sequences_)
        if (s->top) s->top.destroy();
    sequences_.clear();
    timers_.clear();
    // Roots() returns a copy, which this loop needs: destroyNow erases each root from the scene's
    // own list.
    for (auto* r : Roots()) destroyNow(r);
    for (auto* r : PersistentRoots()) destroyNow(r);
    // Frees the objects killed above while the members they use still exist.
    flushDestroyed();
    // Modules go after the objects (whose components may still talk to them), last made first.
    extensions_.clear();
    while (!extensionOrder_.empty()) extensionOrder_.pop_back();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw GameError("no world is running");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

const Component* World::Running() { return g_running; }

bool World::Guard(const char* what, const Component* c, const std::function<void()>& fn) {
    // Outside the try block, so c still counts as running while a failure is logged and the former
    // component returns on either way out.
    RunningAs running(c);
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed on " + (c ? c->describe() : std::string("?")) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed on " + (c ? c->describe() : std::string("?")) + ": unknown error");
    }
    return false;
}

bool World::Guard(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(where + " failed: " + e.what());
    } catch (...) {
        Log::Error(where + " failed: unknown error");
    }
    return false;
}

// ---- objects ----------------------------------------------------------------------------------

void World::registerObject(GameObject* o) {
    o->inPlay_ = true;
    objects_.push_back(o);
    // Objects built elsewhere arrive with their components already on them, so these get their
    // frame lists here.
    for (auto& c : o->components_) onComponentAttached(c.get());
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* o = obj.get();
    // owned_ holds the memory; objects_ and the scene's roots hold bare pointers to the same
    // object.
    owned_.push_back(std::move(obj));
    registerObject(o);
    o->scene_ = active_.get();
    if (parent) {
        o->transform_.attachTo(&parent->transform_);
        // A child belongs to its parent's scene, which may be the persistent one rather than the
        // active one. It is also hidden from the start if the parent is hidden.
        o->scene_ = parent->scene_;
        o->refreshActive(parent->activeInHierarchy_);
    } else {
        active_->roots.push_back(o);
        o->refreshActive(true);
    }
    return o;
}

void World::onComponentAttached(Component* c) {
    // Bit i of the mask puts the component in phase_[i], the index runPhase uses: 0 Update, 1
    // LateUpdate, 2 FixedUpdate. One component may be in several lists.
    for (int i = 0; i < 3; ++i)
        if (c->phaseMask_ & (1u << i)) phase_[i].push_back(c);
}

void World::queueStart(Component* c) {
    // One place in the queue is enough, however often a component is switched on before its Start;
    // runStarts clears the flag.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void World::enterPlay(GameObject* root, Scene* scene) {
    // In tree order (parent, then its children in order), so that lookups by type meet objects in file order.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->world_ = this;
        o->scene_ = scene;
        registerObject(o);
        auto& kids = o->transform_.children_;
        // Pushed in reverse because the stack hands back the last one first: for children A and B
        // it pushes B, then A, so A and all below it are registered before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->owner_);
    }
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (delay > 0) {
        // Held by reference, as the object may be gone before the delay is over. When the time
        // comes it is queued like any other, so it still lasts to the end of that frame.
        Ref<GameObject> r(obj);
        After(delay, r, [this, r] {
            if (auto* o = r.get()) Destroy(o);
        });
        return;
    }
    destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c, float delay) {
    if (!c || c->destroyed_) return;
    if (delay > 0) {
        Ref<Component> r(c);
        After(delay, Ref<GameObject>(c->gameObject()), [this, r] {
            if (auto* p = r.get()) Destroy(p);
        });
        return;
    }
    componentDestroyQueue_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The whole tree moves, even when obj is a child deep inside it: the root changes lists and
    // every object below gets the new scene.
    GameObject* root = obj->transform_.root()->owner_;
    if (root->scene_ == &persistent_) return;
    if (root->scene_) {
        auto& roots = root->scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    persistent_.roots.push_back(root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &persistent_;
        for (auto* c : o->transform_.children_) stack.push_back(c->owner_);
    }
}

void World::destroyNow(GameObject* root) {
    // An object can be queued twice, or die with its parent before its own turn comes; the later
    // call ends here.
    if (!root || !root->isAlive()) return;
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto* c : o->transform_.children_) stack.push_back(c->owner_);
    }
    // Two passes over the tree: every OnDisable comes before the first OnDestroy, so while being
    // disabled a component can still reach objects that have not begun to go.
    for (auto* o : all) {
        if (o->destroying_) continue;
        // By index, to the end as it grows: a callback may add components to the object.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* p = o->components_[i].get();
            if (p->enableCalled_) {
                // Cleared before the call, so that OnDisable cannot come a second time by another
                // route.
                p->enableCalled_ = false;
                Guard("OnDisable", p, [p] { p->OnDisable(); });
            }
        }
    }
    for (auto* o : all) {
        if (o->destroying_) continue;
        // Set before OnDestroy, so that a Destroy of this object from inside its own callbacks is
        // ignored.
        o->destroying_ = true;
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* p = o->components_[i].get();
            // OnDestroy pairs with creation: a component that never awoke gets none, and one
            // already removed by itself does not get it again.
            if (p->awoken_ && !p->destroyed_) Guard("OnDestroy", p, [p] { p->OnDestroy(); });
            p->destroyed_ = true;
            StopSequences(p);
            CancelCalls(p, {});
        }
        // Modules are told while the object is not yet marked dead, so they can still read it and
        // drop what they keep for it.
        hooks_.objectDestroyed.Walk([&](auto& h) { Guard("destroying " + o->path(), [&] { h(o); }); });
        o->markDead();
        for (auto& c : o->components_) c->markDead();
    }
    // The memory stays until flushDestroyed sweeps, because lists further up the call may still
    // point here.
    deadPending_ = true;
    // Only the root leaves its parent; the objects below die together with it and keep their
    // links.
    root->transform_.detachFromParent();
    if (root->scene_) {
        auto& roots = root->scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
}

void World::flushDestroyed() {
    // Removed components first, then whole objects; repeat while OnDestroy queues more.
    for (int round = 0; round < 16 && (!componentDestroyQueue_.empty() || !destroyQueue_.empty()); ++round) {
        // Taken out before the walk, since callbacks may queue more and so move the vector under
        // the loop. New requests fall to the next round; the limit of 16 keeps callbacks that
        // queue without end from hanging the frame.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (!c->isAlive() || c->destroyed_) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Guard("OnDisable", c, [c] { c->OnDisable(); });
            }
            if (c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
            c->destroyed_ = true;
            StopSequences(c);
            CancelCalls(c, {});
            c->markDead();
            deadPending_ = true;
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objs) destroyNow(o);
    }
    // Drop dead entries and free their memory (a walk over everything: only when something died).
    if (!deadPending_) return;
    deadPending_ = false;
    auto deadC = [](Component* c) { return !c->isAlive(); };
    // The lists of bare pointers are swept before owned_ frees anything, because the tests read
    // the objects themselves. Freeing first would leave them reading released memory.
    for (auto& list : phase_) list.erase(std::remove_if(list.begin(), list.end(), deadC), list.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* o) { return !o->isAlive(); }),
                   objects_.end());
    // Objects that live on may have lost single components; those are freed here.
    for (auto& o : owned_) {
        if (!o->isAlive()) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return !c->isAlive(); }), cs.end());
    }
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& o) { return !o->isAlive(); }), owned_.end());
}

std::vector<GameObject*> World::Roots() const { return active_->roots; }
std::vector<GameObject*> World::PersistentRoots() const { return persistent_.roots; }

GameObject* World::findPath(std::string_view path) const {
    // "/UI/Panel" and "UI/Panel" mean the same: a root named "UI", then "Panel" looked up below
    // it. If that root has no such child, the search goes on to the next root of the same name,
    // the active scene before the persistent one.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const Scene* s : std::initializer_list<const Scene*>{active_.get(), &persistent_})
        for (GameObject* r : s->roots) {
            if (r->name() != first || r->destroying_) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return t->gameObject();
        }
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // A path settles on its first match and gives null if that one is hidden, whereas a plain
        // name passes over hidden objects and keeps looking.
        GameObject* o = findPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->name() == name) return o;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag() == tag) out.push_back(o);
    return out;
}

// ---- frames -------------------------------------------------------------------------------------

void World::Step() { frame(time_.frameTime); }
void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) frame(time_.frameTime);
}
void World::StepSeconds(double seconds) {
    // Rounded to the nearest whole frame. 0.1 s divided by the float 1/30 comes out just under 3,
    // which plain truncation would turn into 2 frames.
    long frames = long(seconds / time_.frameTime + 0.5);
    for (long i = 0; i < frames; ++i) frame(time_.frameTime);
}
void World::StepWithDelta(float unscaledDelta) { frame(unscaledDelta); }

void World::frame(float unscaledDelta) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    // Read before the countdown below, so the frame that uses up the last of the pause is still a
    // paused one. A pause of 0.1 s at 1/30 s covers three frames: 0.1, 0.067, 0.033, then 0. The
    // slack taken off each time prevents a fourth for a rounding remainder.
    const bool paused = time_.hitPauseLeft > 0;
    time_.deltaTime = paused ? 0.f : unscaledDelta * time_.timeScale;
    time_.unscaledTime += unscaledDelta;
    if (paused) time_.hitPauseLeft = std::max(0.0, time_.hitPauseLeft - unscaledDelta - kTimeEps);
    else time_.playTime += unscaledDelta;
    time_.time += time_.deltaTime;

    hooks_.beforeFrame.Walk([](auto& h) { Guard(std::string("input"), h); });

    // Fixed steps on simulation time: none while time is paused.
    fixedAccumulator_ += time_.deltaTime;
    // The rest carries over between frames. From zero, with frames of 1/30 s and steps of 0.02 s,
    // the first frame runs one step (0.013 left), the second two (0.007 left) and the third two
    // (nothing left).
    while (fixedAccumulator_ + kTimeEps >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        runPhase(kPhaseFixed);
        hooks_.physicsStep.Walk([&](auto& h) { Guard(std::string("physics step"), [&] { h(time_.fixedDeltaTime); }); });
        time_.inFixedStep = false;
    }

    // Before Update, because runPhase skips components that have not started. The second call,
    // further down, lets those made during Update start in time for LateUpdate of the same frame.
    runStarts();
    runPhase(kPhaseUpdate, paused);
    if (!paused) {
        runTimers();
        runSequences(false);
        hooks_.afterUpdate.Walk([](auto& h) { Guard(std::string("animation"), h); });
    }
    runStarts();
    runPhase(kPhaseLate, paused);
    hooks_.afterLateUpdate.Walk([](auto& h) { Guard(std::string("render"), h); });
    // After the render hooks, so a sequence waiting for the end of the frame resumes once they
    // have run.
    if (!paused) runSequences(true);
    flushDestroyed();
    finishSceneLoad();
    input_.EndFrame();
    inFrame_ = false;
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    // Start may enable other components; these go to the fresh queue and wait for the next call of
    // runStarts.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue; // queued again when it is next enabled
        // Set before the call, so a Start that fails is logged once and not tried again.
        c->started_ = true;
        Guard("Start", c, [c] { c->Start(); });
    }
}

void World::runPhase(unsigned bit, bool hitPause) {
    int idx = bit == kPhaseUpdate ? 0 : bit == kPhaseLate ? 1 : 2;
    auto& list = phase_[idx];
    const char* what = idx == 0 ? "Update" : idx == 1 ? "LateUpdate" : "FixedUpdate";
    size_t n = list.size(); // components added during the pass wait for the next one
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        // Checked at each turn and not once per pass, as an earlier component may have disabled,
        // hidden or removed this one.
        if (!c->started_ || c->destroyed_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        if (hitPause && !c->RunsThroughHitPause()) continue;
        RunningAs running(c);
        try {
            if (idx == 0) c->Update();
            else if (idx == 1) c->LateUpdate();
            else c->FixedUpdate();
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " failed on " + c->describe() + ": " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " failed on " + c->describe() + ": unknown error");
        }
    }
}

void World::forEachAwakeComponent(const char* what, const std::function<void(Component*)>& fn) {
    // A copy, because a callback may create objects and so make objects_ move.
    auto objs = objects_;
    for (GameObject* o : objs) {
        if (!o->isAlive() || !o->activeInHierarchy_) continue;
        std::vector<Ref<Component>> comps; // held by reference: they may add or destroy components
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* p = r.get();
            if (p && p->awoken_ && !p->destroyed_) Guard(what, p, [&] { fn(p); });
        }
    }
}

void World::SendApplicationPause(bool paused) {
    forEachAwakeComponent("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    forEachAwakeComponent("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

// ---- delayed calls ------------------------------------------------------------------------------

void World::ScheduleCall(Component* owner, std::string op, double delay, double repeat) {
    auto t = std::make_unique<Timer>();
    t->owner = owner;
    t->ownerObject = owner->gameObject();
    t->op = std::move(op);
    // A negative delay counts as zero. Even then the call waits for the next runTimers.
    t->due = time_.time + std::max(0.0, delay);
    t->repeat = repeat;
    timers_.push_back(std::move(t));
}

void World::After(double delay, Ref<GameObject> owner, std::function<void()> fn) {
    auto t = std::make_unique<Timer>();
    t->ownerObject = std::move(owner);
    t->fn = std::move(fn);
    t->due = time_.time + std::max(0.0, delay);
    t->repeat = -1;
    timers_.push_back(std::move(t));
}

void World::CancelCalls(Component* owner, std::string_view op) {
    // Only marked, since this may be called from a timer that runTimers is just running; it erases
    // them after its walk. Callbacks given to After have no name and are left alone.
    for (auto& t : timers_)
        if (!t->fn && t->owner.raw() == owner && (op.empty() || t->op == op)) t->cancelled = true;
}

bool World::HasCall(const Component* owner, std::string_view op) const {
    for (auto& t : timers_)
        if (!t->cancelled && !t->fn && t->owner.raw() == owner && t->owner.alive() && (op.empty() || t->op == op))
            return true;
    return false;
}

void World::runTimers() {
    // Timers added by the calls below wait for the next frame, even with no delay.
    size_t n = timers_.size();
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->cancelled) continue;
        if (t->due > time_.time + kTimeEps) continue;
        if (t->fn) {
            t->cancelled = true;
            if (t->ownerObject.alive()) {
                auto fn = std::move(t->fn);
                Guard(std::string("delayed call"), fn);
            }
            continue;
        }
        Component* c = t->owner.get();
        if (!c || c->destroyed_) {
            t->cancelled = true;
            continue;
        }
        // The next time counts from the last due time, not from now, so late frames do not add up:
        // 1.0, 1.5, 2.0 for a repeat of 0.5. At most one call is made per frame. Done before the
        // call, so that a cancel from inside it holds.
        if (t->repeat > 0) t->due += t->repeat;
        else t->cancelled = true;
        std::string op = t->op;
        const OpInfo* target = nullptr;
        for (const OpInfo* o : c->type().FindOps(op))
            if (o->param == ArgKind::None) target = o;
        if (!target) {
            Log::Warning("delayed call \"" + op + "\": " + c->describe() + " has no operation of that name without arguments");
            continue;
        }
        Guard(("delayed call " + op).c_str(), c, [&] { target->call(static_cast<void*>(c), Value()); });
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled; }), timers_.end());
}

// ---- timed sequences ----------------------------------------------------------------------------

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A finished task hands control straight to the one that awaited it; the outermost has none,
    // and control returns to resumeSequence.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

void detail::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred) {
    World& w = World::Current();
    SequenceState* s = w.running_;
    if (!s) throw GameError("a wait outside a running sequence");
    // The innermost suspended coroutine, which may lie several tasks below the top; resuming the
    // top instead would skip the wait.
    s->leaf = h;
    s->wait = kind;
    s->pred = std::move(pred);
    long frame = w.time_.frameCount;
    // The earliest frame to go on in. Waits last at least to the next frame, except one for the
    // end of the frame: asked for during Update of frame 10 it ends in frame 10, but asked for in
    // the closing pass of frame 10 it ends in frame 11.
    s->notBeforeFrame = frame + 1;
    if (kind == WaitKind::Seconds) s->resumeAt = w.time_.time + seconds;
    else if (kind == WaitKind::RealSeconds) s->resumeAt = w.time_.unscaledTime + seconds;
    else if (kind == WaitKind::EndOfFrame) s->notBeforeFrame = w.inEndOfFrame_ ? frame + 1 : frame;
}

SequenceHandle World::StartSequence(Component* owner, Task t) {
    if (!t.valid()) return {};
    if (!owner || owner->destroyed_) return {};
    auto s = std::make_unique<SequenceState>();
    s->id = nextSequenceId_++;
    s->owner = owner;
    s->ownerRaw = owner;
    s->top = t.release();
    s->leaf = s->top;
    SequenceState* raw = s.get();
    sequences_.push_back(std::move(s));
    // The first stretch, up to the first wait, runs right here in the caller's time. A sequence
    // that ends within it yields an empty handle.
    resumeSequence(*raw);
    return raw->finished ? SequenceHandle{} : SequenceHandle{raw->id};
}

void World::resumeSequence(SequenceState& s) {
    // A sequence may start another, which runs nested in this call; the outer one must be current
    // again afterwards for its own waits.
    SequenceState* prev = running_;
    running_ = &s;
    // Also the sign that it is running, which StopSequence relies on.
    s.wait = WaitKind::None;
    {
        RunningAs owner(s.ownerRaw);
        s.leaf.resume();
    }
    running_ = prev;
    if (s.top.done()) {
        // An exception ends the sequence and is kept in the promise; it is logged here and goes no
        // further.
        if (auto err = s.top.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error("sequence failed on " + (s.owner.alive() ? s.ownerRaw->describe() : std::string("<destroyed>")) +
                           ": " + e.what());
            } catch (...) {
                Log::Error("sequence failed: unknown error");
            }
        }
        s.finished = true;
    }
    // A stop asked for during the run takes effect now: a coroutine frame may be destroyed only
    // while it is suspended.
    if (s.finished || s.stopRequested) {
        s.finished = true;
        if (s.top) s.top.destroy();
        s.top = {};
    }
}

void World::StopSequence(SequenceHandle h) {
    if (!h) return;
    for (auto& s : sequences_) {
        if (s->id != h.id || s->finished) continue;
        // running_ names just the innermost sequence; one that has started another and is waiting
        // for that call to return shows by having no wait set.
        if (s.get() == running_ || s->wait == WaitKind::None) {
            s->stopRequested = true; // it is running now: ends when it next suspends
        } else {
            s->finished = true;
            if (s->top) s->top.destroy();
            s->top = {};
        }
    }
}

void World::StopSequences(Component* owner) {
    for (auto& s : sequences_)
        if (s->ownerRaw == owner && !s->finished) StopSequence({s->id});
}

void World::runSequences(bool endOfFrame) {
    // Tells SuspendCurrent which pass a wait was asked for in.
    inEndOfFrame_ = endOfFrame;
    size_t n = sequences_.size();
    for (size_t i = 0; i < n && i < sequences_.size(); ++i) {
        SequenceState& s = *sequences_[i];
        if (s.finished || s.stopRequested) continue;
        // The owner has died: the frame is dropped without running any more of the sequence.
        if (!s.owner.alive()) {
            s.finished = true;
            if (s.top) s.top.destroy();
            s.top = {};
            continue;
        }
        if (time_.frameCount < s.notBeforeFrame) continue;
        bool ready = false;
        // Each frame that is not paused has two passes; the closing one resumes EndOfFrame waits
        // and nothing else. RealSeconds ignores the time scale, but a hit pause skips both passes,
        // so such a wait that runs out during one ends after it.
        switch (s.wait) {
        case WaitKind::EndOfFrame: ready = endOfFrame; break;
        case WaitKind::NextFrame: ready = !endOfFrame; break;
        case WaitKind::Seconds: ready = !endOfFrame && time_.time + kTimeEps >= s.resumeAt; break;
        case WaitKind::RealSeconds: ready = !endOfFrame && time_.unscaledTime + kTimeEps >= s.resumeAt; break;
        case WaitKind::Until: {
            if (endOfFrame) break;
            bool ok = false;
            // A condition that throws counts as not yet met and is asked again next frame.
            Guard("wait condition", s.ownerRaw, [&] { ok = s.pred(); });
            ready = ok;
            break;
        }
        case WaitKind::None: break;
        }
        if (ready) resumeSequence(*sequences_[i]);
    }
    inEndOfFrame_ = false;
    // Erased only after the walk, so that the indices hold while sequences start and stop others.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->finished; }),
                     sequences_.end());
}

} // namespace eng
