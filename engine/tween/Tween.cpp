/*
 * Runs tweens and sequences for a world. Each factory builds a Core with callbacks and puts it in
 * the world's System, whose tick, hooked to afterUpdate, advances every live Core through
 * AdvanceTo: wait out the delay, read the start value once, apply eased progress, then complete. A
 * sequence is a Core that advances its steps on its own clock, and those steps leave the System's
 * list. Tween handles hold only a weak pointer, so once a Core is dropped their calls do nothing
 * and their getters return zero or false.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"

namespace eng::tween {

// Tolerance in seconds for time summed from frame steps, so a rounding error can't push an end or
// a step into the next frame.
constexpr double kEps = 1e-6;

// The state behind a Tween handle, for plain tweens and sequences alike. target and link are life
// tokens, checked before the callbacks run, since those callbacks hold raw references to what they
// drive.
struct Core {
    World* world = nullptr;
    GameObject* targetObject = nullptr;  // what Kill(obj) matches
    std::shared_ptr<LifeToken> target;   // object or component the tween drives; empty for none
    std::shared_ptr<LifeToken> link;
    double duration = 0, delay = 0, time = 0;
    Ease ease = kDefaultEase;
    // owned means a sequence drives this tween; tick then neither advances it nor keeps it in the
    // list.
    bool paused = false, started = false, finished = false, owned = false, sequence = false;
    std::function<void()> begin;      // takes the start value
    std::function<void(float)> apply; // eased progress
    std::function<void()> complete;

    struct Step {
        double at;
        std::shared_ptr<Core> core;
    };
    std::vector<Step> steps;
    // length is where the next Append goes, lastAt where the next Join goes. Append A (1 s), Join
    // B (2 s), Append C puts them at 0, 0 and 2.
    double length = 0, lastAt = 0;

    bool alive() const { return (!target || target->alive) && (!link || link->alive); }
    double total() const { return delay + (sequence ? length : duration); }
};

struct System {
    explicit System(World& w) {
        w.hooks().afterUpdate.Add([this, &w] { tick(w.time().deltaTime); });
    }
    std::vector<std::shared_ptr<Core>> live;
    void tick(float dt);
};

namespace {

// targetObject is a raw pointer, so its path is read only while the target's token says it is
// alive.
std::string Where(const Core& c) {
    return c.targetObject && c.target && c.target->alive ? "tween on " + c.targetObject->path() : "tween";
}

// A sequence dies with the target of any step still to come.
bool StepsAlive(const Core& c) {
    for (auto& s : c.steps)
        if (!s.core->finished && (!s.core->alive() || (s.core->sequence && !StepsAlive(*s.core)))) return false;
    return true;
}

// Moves the tween to t seconds after it was made (or after its step began). True once complete.
bool AdvanceTo(Core& c, double t) {
    c.time = t;
    if (t + kEps < c.delay) return false;
    double local = t - c.delay;
    // The start value is read when the delay is over, not when the tween is made, so a delayed
    // tween or a later step starts from wherever the object is by then.
    if (!c.started) {
        c.started = true;
        if (c.begin) c.begin();
    }
    bool done;
    if (c.sequence) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            auto step = c.steps[i].core; // a callback may append more steps
            double at = c.steps[i].at;
            // Skips instead of stopping at the first step not yet due, because Insert can put an
            // early step after a late one in the list.
            if (step->finished || local + kEps < at) continue;
            // tick checked the steps before this pass, but a callback of an earlier step may have
            // destroyed this target since.
            if (!step->alive()) {
                c.finished = true;
                return false;
            }
            AdvanceTo(*step, local - at);
            if (c.finished) return false; // killed from inside a step
        }
        done = local + kEps >= c.length;
    } else {
        double p = c.duration > 0 ? std::min(1.0, local / c.duration) : 1.0;
        // Snaps to exactly 1 when the time left is within the tolerance, so the last apply gets
        // the curve's end value. The 1e-3 floor keeps the tolerance small for very short tweens.
        if (p + kEps / std::max(c.duration, 1e-3) >= 1) p = 1;
        if (c.apply) c.apply(Evaluate(c.ease, float(p)));
        done = p >= 1;
    }
    // finished is tested again because apply or a step may have killed this tween, and then
    // complete must not run. It is set before the call, so a Kill from inside complete returns at
    // once.
    if (done && !c.finished) {
        c.finished = true;
        if (c.complete) c.complete();
    }
    return done;
}

// A throwing callback ends its own tween and is logged; the other tweens of the tick go on. A
// throw inside a step ends the whole sequence, as the step is advanced within the sequence's call.
bool SafeAdvance(Core& c, double t) {
    try {
        return AdvanceTo(c, t);
    } catch (const std::exception& e) {
        Log::Error(Where(c) + " failed: " + e.what());
    } catch (...) {
        Log::Error(Where(c) + " failed: unknown error");
    }
    c.finished = true;
    return true;
}

System& SystemOf(World& w) { return w.Extension<System>(); }

// The tween is live as soon as it is made: there is no start call, and options set in the same
// statement are in place before the next tick. A negative duration becomes 0, which completes at
// its first advance.
std::shared_ptr<Core> Make(World& w, GameObject* obj, const std::shared_ptr<LifeToken>& token, float duration) {
    auto c = std::make_shared<Core>();
    c->world = &w;
    c->targetObject = obj;
    c->target = token;
    c->duration = std::max(0.0f, duration);
    SystemOf(w).live.push_back(c);
    return c;
}

std::shared_ptr<Core> OnTransform(Transform& t, float duration) {
    GameObject* o = t.gameObject();
    return Make(o->world(), o, o->lifeToken(), duration);
}

// Interpolates from the value get returns at the start to a fixed end. From 0 to 10, an eased
// progress of 0.75 sets 7.5. The start sits in a shared_ptr because begin writes it and apply
// reads it.
Tween Lerp3(Transform& t, float duration, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
            glm::vec3 to) {
    auto c = OnTransform(t, duration);
    auto start = std::make_shared<glm::vec3>();
    c->begin = [get, start] { *start = get(); };
    c->apply = [set, start, to](float e) { set(*start + (to - *start) * e); };
    return Tween(c);
}

// endOf is called at the start together with reading the rotation, so an end that depends on the
// object's position, as in LookAt, uses the position at that moment.
Tween Turn(Transform& t, float duration, bool local, std::function<glm::quat()> endOf) {
    auto c = OnTransform(t, duration);
    auto from = std::make_shared<glm::quat>();
    auto to = std::make_shared<glm::quat>();
    Transform* tr = &t;
    c->begin = [=] {
        *from = local ? tr->localRotation() : tr->rotation();
        *to = endOf();
    };
    c->apply = [=](float e) {
        glm::quat q = Rot::Slerp(*from, *to, e);
        if (local) tr->SetLocalRotation(q);
        else tr->SetRotation(q);
    };
    return Tween(c);
}

// Returns n + 1 offsets, the first and last zero, so a shake leaves from and returns to its start
// value. With vibrato 10 and duration 0.5, n is 5: points 1 to 4 are non-zero and fade by 0.8,
// 0.6, 0.4 and 0.2.
std::vector<glm::vec3> ShakePoints(float duration, const Tweens::Shake& s) {
    int n = std::max(2, int(std::lround(s.vibrato * duration)));
    std::vector<glm::vec3> pts(size_t(n) + 1, glm::vec3(0));
    Random& r = Rand();
    glm::vec3 dir = r.OnUnitSphere();
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            glm::vec3 axis = glm::cross(dir, r.OnUnitSphere());
            // Reverses the direction and then turns it by a random angle, so successive points
            // swing to opposite sides without repeating one line.
            dir = Rot::AngleAxis(r.Range(-s.randomness, s.randomness), axis) * -dir;
        }
        float fade = s.fadeOut ? float(n - i) / float(n) : 1.0f;
        pts[size_t(i)] = dir * s.strength * fade;
    }
    return pts;
}

glm::vec3 SampleShake(const std::vector<glm::vec3>& pts, float p) {
    float x = p * float(pts.size() - 1);
    // Capped at the last segment, so p = 1 blends fully to the final point instead of reading past
    // it. With 6 points, p = 0.5 gives x = 2.5, halfway between points 2 and 3.
    size_t i = std::min(size_t(x), pts.size() - 2);
    return glm::mix(pts[i], pts[i + 1], x - float(i));
}

enum class ShakeKind { Position, Rotation, Scale };

Tween MakeShake(Transform& t, float duration, const Tweens::Shake& s, ShakeKind kind) {
    auto c = OnTransform(t, duration);
    // The points already carry the shake's fade; a linear ease passes them at an even pace.
    c->ease = Ease::Linear;
    struct State {
        glm::vec3 pos, scale;
        glm::quat rot;
        std::vector<glm::vec3> pts;
    };
    auto st = std::make_shared<State>();
    Transform* tr = &t;
    c->begin = [=] {
        st->pos = tr->localPosition();
        st->rot = tr->localRotation();
        st->scale = tr->localScale();
        st->pts = ShakePoints(duration, s);
    };
    c->apply = [=](float e) {
        glm::vec3 off = SampleShake(st->pts, e);
        switch (kind) {
        case ShakeKind::Position: {
            glm::vec3 p = st->pos + off;
            // Rounds the whole local position, not just the offset. Rotation and scale shakes
            // ignore snapping.
            if (s.snapping) p = glm::round(p);
            tr->SetLocalPosition(p);
            break;
        }
        case ShakeKind::Rotation: tr->SetLocalRotation(st->rot * Rot::Euler(off)); break;
        case ShakeKind::Scale: tr->SetLocalScale(st->scale + off); break;
        }
    };
    return Tween(c);
}

} // namespace

void System::tick(float dt) {
    // Callbacks may create tweens, which grows the list while it is walked. The count is fixed
    // first, so new ones wait for the next tick, and the loop uses an index and a copied pointer
    // because growth can move the elements.
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = live[i];
        if (c->finished || c->owned) continue;
        // Comes before the pause test, so a paused tween is dropped too when its target dies.
        // complete isn't called.
        if (!c->alive() || (c->sequence && !StepsAlive(*c))) {
            c->finished = true;
            continue;
        }
        if (c->paused || dt <= 0) continue;
        SafeAdvance(*c, c->time + dt);
    }
    // Adopted steps are removed here as well; from then on the sequence's step list keeps them
    // alive.
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& c) { return c->finished || c->owned; }),
               live.end());
}

} // namespace eng::tween

namespace eng {

using tween::Core;

bool Tween::active() const {
    auto c = core_.lock();
    return c && !c->finished;
}
bool Tween::isPlaying() const {
    auto c = core_.lock();
    return c && !c->finished && !c->paused;
}
bool Tween::isPaused() const {
    auto c = core_.lock();
    return c && !c->finished && c->paused;
}
float Tween::elapsed() const {
    auto c = core_.lock();
    return c ? float(c->time) : 0.0f;
}
float Tween::duration() const {
    auto c = core_.lock();
    return c ? float(c->total()) : 0.0f;
}
Tween& Tween::SetEase(Ease e) {
    if (auto c = core_.lock()) c->ease = e;
    return *this;
}
// Set this before the tween joins a sequence: the sequence takes the step's total when it is
// added, so a later delay doesn't move the steps after it.
Tween& Tween::SetDelay(float s) {
    if (auto c = core_.lock()) c->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = core_.lock()) c->complete = std::move(fn);
    return *this;
}
// Adds a second life the tween depends on, beside its target; null removes it. Tweens::Kill still
// matches by target object only.
Tween& Tween::SetLink(GameObject* obj) {
    if (auto c = core_.lock()) c->link = obj ? obj->lifeToken() : nullptr;
    return *this;
}
void Tween::Pause() {
    if (auto c = core_.lock()) c->paused = true;
}
void Tween::Play() {
    if (auto c = core_.lock()) c->paused = false;
}
void Tween::Kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->finished) return;
    // Jumps past delay and end in one advance, so begin, the final apply and complete all run, and
    // a sequence plays its remaining steps out. With a dead target nothing is called.
    if (complete && c->alive()) tween::SafeAdvance(*c, c->total() + 1);
    c->finished = true;
}

namespace {
bool Adopt(Core& seq, const std::shared_ptr<Core>& step, const char* what) {
    if (!seq.sequence) {
        Log::Warning(std::string("Tween::") + what + " on a tween that is not a sequence; ignored");
        return false;
    }
    if (!step || step->owned || step->started || step.get() == &seq) {
        Log::Warning(std::string("Tween::") + what + ": the tween has already started or joined a sequence; ignored");
        return false;
    }
    // Marks the step so tick stops driving it; without this it would advance twice, once by itself
    // and once in the sequence.
    step->owned = true;
    return true;
}
} // namespace

Tween& Tween::Append(Tween t) {
    auto c = core_.lock();
    auto s = t.core();
    if (c && Adopt(*c, s, "Append")) {
        c->steps.push_back({c->length, s});
        c->lastAt = c->length;
        c->length += s->total();
    }
    return *this;
}
// Starts with the last appended step and only lengthens the sequence if it ends later. lastAt
// stays, so several Joins in a row share one start.
Tween& Tween::Join(Tween t) {
    auto c = core_.lock();
    auto s = t.core();
    if (c && Adopt(*c, s, "Join")) {
        c->steps.push_back({c->lastAt, s});
        c->length = std::max(c->length, c->lastAt + s->total());
    }
    return *this;
}
// at counts from the sequence's start, after its delay. lastAt isn't moved, so a following Join
// still goes with the last appended step.
Tween& Tween::Insert(float at, Tween t) {
    auto c = core_.lock();
    auto s = t.core();
    if (c && Adopt(*c, s, "Insert")) {
        c->steps.push_back({std::max(0.0f, at), s});
        c->length = std::max(c->length, double(std::max(0.0f, at)) + s->total());
    }
    return *this;
}
Tween& Tween::AppendInterval(float seconds) {
    if (auto c = core_.lock(); c && c->sequence) {
        // A Join after an interval therefore starts with the interval, not after it.
        c->lastAt = c->length;
        c->length += std::max(0.0f, seconds);
    }
    return *this;
}
Tween& Tween::AppendCallback(std::function<void()> fn) {
    auto c = core_.lock();
    if (!c || !c->sequence) return *this;
    // The callback is the complete of a step with no duration, which finishes on its first
    // advance. Built by hand instead of by Make, it never enters the System's list.
    auto step = std::make_shared<Core>();
    step->world = c->world;
    step->owned = true;
    step->complete = std::move(fn);
    c->steps.push_back({c->length, step});
    c->lastAt = c->length;
    return *this;
}

namespace Tweens {

Tween Move(Transform& t, const glm::vec3& to, float d) {
    return tween::Lerp3(t, d, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, to);
}
Tween LocalMove(Transform& t, const glm::vec3& to, float d) {
    return tween::Lerp3(t, d, [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); },
                        to);
}

namespace {
Tween By(Transform& t, const glm::vec3& by, float d, bool local) {
    auto c = tween::OnTransform(t, d);
    Transform* tr = &t;
    // Adds only the change since the last call, so other movement of the object is kept. For by =
    // 10, progress 0.75 and then 1 add 7.5 and 2.5. last lives in the lambda itself and carries
    // over between calls.
    c->apply = [tr, by, local, last = 0.0f](float e) mutable {
        glm::vec3 step = by * (e - last);
        last = e;
        if (local) tr->SetLocalPosition(tr->localPosition() + step);
        else tr->SetPosition(tr->position() + step);
    };
    return Tween(c);
}
} // namespace

Tween MoveBy(Transform& t, const glm::vec3& by, float d) { return By(t, by, d, false); }
Tween LocalMoveBy(Transform& t, const glm::vec3& by, float d) { return By(t, by, d, true); }

Tween MoveAxis(Transform& t, int axis, float to, float d, bool local) {
    axis = std::clamp(axis, 0, 2);
    auto c = tween::OnTransform(t, d);
    Transform* tr = &t;
    auto start = std::make_shared<float>();
    c->begin = [=] { *start = (local ? tr->localPosition() : tr->position())[axis]; };
    c->apply = [=](float e) {
        // Reads the position afresh each time and changes one component, so other tweens can drive
        // the other axes meanwhile.
        glm::vec3 p = local ? tr->localPosition() : tr->position();
        p[axis] = *start + (to - *start) * e;
        if (local) tr->SetLocalPosition(p);
        else tr->SetPosition(p);
    };
    return Tween(c);
}

Tween Scale(Transform& t, const glm::vec3& to, float d) {
    return tween::Lerp3(t, d, [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, to);
}
Tween ScaleAxis(Transform& t, int axis, float to, float d) {
    axis = std::clamp(axis, 0, 2);
    auto c = tween::OnTransform(t, d);
    Transform* tr = &t;
    auto start = std::make_shared<float>();
    c->begin = [=] { *start = tr->localScale()[axis]; };
    c->apply = [=](float e) {
        glm::vec3 s = tr->localScale();
        s[axis] = *start + (to - *start) * e;
        tr->SetLocalScale(s);
    };
    return Tween(c);
}

Tween Rotate(Transform& t, const glm::vec3& euler, float d) {
    return tween::Turn(t, d, false, [euler] { return Rot::Euler(euler); });
}
Tween LocalRotate(Transform& t, const glm::vec3& euler, float d) {
    return tween::Turn(t, d, true, [euler] { return Rot::Euler(euler); });
}
Tween LookAt(Transform& t, const glm::vec3& point, float d) {
    Transform* tr = &t;
    return tween::Turn(t, d, false, [tr, point] {
        glm::vec3 dir = point - tr->position();
        // A point closer than about 1e-5 gives no usable direction, so the object keeps its
        // rotation.
        return glm::dot(dir, dir) < 1e-10f ? tr->rotation() : Rot::LookRotation(dir);
    });
}

Tween ShakePosition(Transform& t, float d, const Shake& s) {
    return tween::MakeShake(t, d, s, tween::ShakeKind::Position);
}
Tween ShakeRotation(Transform& t, float d, const Shake& s) {
    return tween::MakeShake(t, d, s, tween::ShakeKind::Rotation);
}
Tween ShakeScale(Transform& t, float d, const Shake& s) { return tween::MakeShake(t, d, s, tween::ShakeKind::Scale); }

Tween Float(Component& owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    // Uses the component's token, so the tween ends with the component, while Kill still finds it
    // by the game object.
    auto c = tween::Make(owner.world(), owner.gameObject(), owner.lifeToken(), d);
    auto start = std::make_shared<float>();
    c->begin = [get, start] { *start = get(); };
    c->apply = [set, start, to](float e) { set(*start + (to - *start) * e); };
    return Tween(c);
}

namespace {
Tween Vec4Of(Component& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
             std::function<glm::vec4(const glm::vec4&)> endOf, float d) {
    auto c = tween::Make(owner.world(), owner.gameObject(), owner.lifeToken(), d);
    auto from = std::make_shared<glm::vec4>();
    auto to = std::make_shared<glm::vec4>();
    c->begin = [=] {
        *from = get();
        *to = endOf(*from);
    };
    c->apply = [=](float e) { set(*from + (*to - *from) * e); };
    return Tween(c);
}
} // namespace

Tween Vec4(Component& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
           const glm::vec4& to, float d) {
    return Vec4Of(owner, std::move(get), std::move(set), [to](const glm::vec4&) { return to; }, d);
}
Tween FadeAlpha(Component& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                float alpha, float d) {
    // The end takes x, y and z from the start value, so only alpha changes; those three are
    // written back at each step, over any change made meanwhile.
    return Vec4Of(owner, std::move(get), std::move(set), [alpha](const glm::vec4& v) { return glm::vec4(v.x, v.y, v.z, alpha); },
                  d);
}

Tween NewSequence(World& w) {
    // With no target of its own, a sequence isn't found by Kill(obj); it lives by its steps and
    // its link.
    auto c = tween::Make(w, nullptr, nullptr, 0);
    c->sequence = true;
    return Tween(c);
}

Tween DelayedCall(World& w, float seconds, std::function<void()> fn) {
    // A tween with no duration and no apply: the first advance after the delay completes it and
    // calls fn. Nothing ties it to an object unless SetLink does.
    auto c = tween::Make(w, nullptr, nullptr, 0);
    c->delay = std::max(0.0f, seconds);
    c->complete = std::move(fn);
    return Tween(c);
}

int Kill(GameObject* obj, bool complete) {
    if (!obj) return 0;
    auto* sys = obj->world().FindExtension<tween::System>();
    if (!sys) return 0;
    // Collected first, because complete callbacks may add tweens to the live list while it would
    // be walked. Steps inside sequences are left out, as their sequence drives them.
    std::vector<std::shared_ptr<Core>> hit;
    for (auto& c : sys->live)
        if (!c->finished && !c->owned && c->targetObject == obj && c->alive()) hit.push_back(c);
    for (auto& c : hit) Tween(c).Kill(complete);
    return int(hit.size());
}

void KillAll(World& w) {
    if (auto* sys = w.FindExtension<tween::System>())
        for (auto& c : sys->live) c->finished = true;
}

int RunningCount(World& w) {
    auto* sys = w.FindExtension<tween::System>();
    if (!sys) return 0;
    // Paused and delayed tweens count, and a sequence counts as one whatever its number of steps.
    return int(std::count_if(sys->live.begin(), sys->live.end(), [](const auto& c) { return !c->finished && !c->owned; }));
}

} // namespace Tweens
} // namespace eng
