/*
 * Plays an AnimatorController on a humanoid rig. One AnimSystem per world calls Advance on its
 * enabled animators, and Advance works in a fixed order: clocks and fades, transitions, the
 * blended pose, root motion, IK, and last the clip events. Parameters, layer slots, IK goals and
 * pending events live in a Runtime that rt() builds on first use and builds anew when the
 * controller pointer changes, which puts them back to their starting values. Parameter and IK
 * setters just record values for a later Advance, while Play and CrossFade change a layer's slots
 * at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <set>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"

HC_REGISTER(eng::Animator, eng::Component)

namespace eng {

namespace {

// Every animator of a world, stepped after Update and the timed sequences.
struct AnimSystem {
    // The hook keeps this pointer and the world's reference, so the system must stay at the
    // address where it was built.
    explicit AnimSystem(World& w) {
        w.hooks().afterUpdate.Add([this, &w] { tick(w.time().deltaTime); });
    }
    std::vector<Ref<Animator>> animators;
    void tick(float dt) {
        auto list = animators; // an animator made during the pass starts next frame
        // Each Ref is resolved just before use, because a listener or clip event run by one
        // animator may destroy another further down the list.
        for (auto& r : list)
            if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
        // Dead entries go after the pass. Disabled animators stay listed and carry on where they
        // stopped once they are enabled again.
        std::erase_if(animators, [](const Ref<Animator>& r) { return !r.alive(); });
    }
};

struct Chain {
    HumanBone upper, lower, end;
    glm::vec3 bendHint; // where the joint bends when the limb is straight, in the character's axes
};
// Indexed by IKGoal: GetIKPosition looks a goal's end bone up here and Advance pairs goals[g] with
// kChains[g], so the rows must keep the enum's order. Knees bend forward (+z), elbows backward
// (-z).
constexpr Chain kChains[4] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, {0, 0, 1}},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, {0, 0, 1}},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, {0, 0, -1}},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, {0, 0, -1}},
};

// Rounding down also wraps negative values upward: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

// Clip time in seconds for a state's normalized time.
float ClipTime(const Clip& c, float nt, bool loop) {
    // Anything at or before the start holds the first frame. For a 2 s clip at normalized time
    // 2.25, a looping state gives 0.5 s and a non-looping one stays at 2 s.
    if (nt <= 0) return 0;
    return (loop ? Frac(nt) : std::min(nt, 1.0f)) * c.length;
}

// Root position and yaw summed over all loops so far, so that the difference of two times is right
// even across a loop's end. With 1.5 m of travel per loop, time 2.5 gives 3 m plus the travel of
// half a clip; without the whole loops the character would jump back at each wrap.
void RootAt(const Clip& c, float nt, bool loop, glm::vec3& pos, float& yaw) {
    if (loop && nt > 0) {
        float k = std::floor(nt);
        glm::vec3 full, part;
        float fullYaw, partYaw;
        c.SampleRoot(c.length, full, fullYaw);
        c.SampleRoot(Frac(nt) * c.length, part, partYaw);
        pos = full * k + part;
        yaw = fullYaw * k + partYaw;
    } else {
        c.SampleRoot(ClipTime(c, nt, false), pos, yaw);
    }
}

// Turns the chain so that its end reaches target (as far as the limb reaches).
void SolveTwoBone(Transform& a, Transform& b, Transform& c, const glm::vec3& target, const glm::vec3& hint) {
    glm::vec3 pa = a.position(), pb = b.position(), pc = c.position();
    float l1 = glm::length(pb - pa), l2 = glm::length(pc - pb);
    glm::vec3 toT = target - pa;
    float dist = glm::length(toT);
    // A target on the limb's root or a bone of no length gives no direction to work with, so the
    // pose is left alone.
    if (dist < 1e-5f || l1 < 1e-5f || l2 < 1e-5f) return;
    glm::vec3 dir = toT / dist;
    // Keeps the distance within what a triangle of the two bones allows. Two bones of 0.4 reaching
    // for a point 1.0 away get 0.7999: almost straight, pointing at the target.
    dist = std::clamp(dist, std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    // The part of the upper bone at right angles to the target line, which keeps the joint on the
    // side where the animation bends it. The hint serves when the bone already lies along that
    // line, and if the hint does too, nothing is turned.
    glm::vec3 bend = (pb - pa) - dir * glm::dot(pb - pa, dir);
    if (glm::length(bend) < 1e-4f) bend = hint - dir * glm::dot(hint, dir);
    if (glm::length(bend) < 1e-6f) return;
    bend = glm::normalize(bend);
    // Law of cosines for the angle at the limb's root: bones of 0.4 and 0.4 with a distance of 0.4
    // give 0.16 / 0.32 = 0.5, or 60 degrees. The clamp keeps rounding from making the square root
    // below negative.
    float cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f);
    glm::vec3 newB = pa + l1 * (cosA * dir + std::sqrt(1 - cosA * cosA) * bend);
    a.SetRotation(Rot::FromToRotation(pb - pa, newB - pa) * a.rotation());
    // Turning the upper bone has carried the joint and the end along, so both are read again
    // before the lower bone is turned towards the clamped target.
    pb = b.position();
    pc = c.position();
    b.SetRotation(Rot::FromToRotation(pc - pb, pa + dir * dist - pb) * b.rotation());
}

// Turns a bone's forward toward a point by weight, at most maxDegrees.
void AimBone(Transform& bone, const glm::vec3& point, float weight, float maxDegrees) {
    if (weight <= 0) return;
    glm::vec3 fwd = bone.rotation() * glm::vec3(0, 0, 1);
    glm::vec3 to = point - bone.position();
    if (glm::length(to) < 1e-5f) return;
    glm::quat turn = Rot::FromToRotation(fwd, to);
    float angle = Rot::Angle(glm::quat(1, 0, 0, 0), turn);
    // The limit comes before the weight: a turn of 90 degrees with a limit of 45 is cut to 45, and
    // a weight of 0.5 then applies 22.5.
    if (angle > maxDegrees && angle > 0) turn = Rot::Slerp(glm::quat(1, 0, 0, 0), turn, maxDegrees / angle);
    bone.SetRotation(Rot::Slerp(glm::quat(1, 0, 0, 0), turn, std::min(weight, 1.0f)) * bone.rotation());
}

} // namespace

// Playback state of one animator for one controller. Parameters and layers are stored in the
// controller's own order, so an index found there is valid here as well.
struct Animator::Runtime {
    std::shared_ptr<AnimatorController> ctl;
    // Float and Int parameters use number, Bool and Trigger use flag.
    struct Param {
        ParamType type;
        float number;
        bool flag;
    };
    std::vector<Param> params;
    // nt counts in lengths of the state and runs on past 1: 2.25 is a quarter into the third loop.
    // prev is its value before the last step, and the span between the two decides which events
    // fire and how far the root moves.
    struct Slot {
        int state = -1;
        float nt = 0, prev = 0;
    };
    // cur is always in play, next just while fading is set. fadeT and fadeLen are in seconds.
    struct Layer {
        Slot cur, next;
        bool fading = false;
        float fadeT = 0, fadeLen = 0;
        float weight = 1;
        float fadeWeight() const { return fading && fadeLen > 0 ? std::min(1.0f, fadeT / fadeLen) : 0.0f; }
    };
    std::vector<Layer> layers;
    std::array<Transform*, kBoneCount> bones{};
    // Life tokens of the bones' objects, by which GetBoneTransform notices a destroyed bone
    // without touching its pointer.
    std::array<std::shared_ptr<LifeToken>, kBoneCount> tokens{};
    glm::vec3 lookAt{0};
    float lookW = 0, bodyW = 0, headW = 1, eyesW = 0, clampW = 0.5f;
    // A goal needs both a weight and a position: set stays false until a position is given, and
    // Advance passes over such a goal.
    struct Goal {
        glm::vec3 pos{0};
        float weight = 0;
        bool set = false;
    };
    std::array<Goal, 4> goals{};
    // Filled by advance() and sent at the end of Animator::Advance. The pointers lead into the
    // controller's clips, which must outlive the list.
    std::vector<std::pair<const ClipEvent*, Value>> events;

    explicit Runtime(std::shared_ptr<AnimatorController> c) : ctl(std::move(c)) {
        for (auto& p : ctl->parameters) params.push_back({p.type, p.number, p.flag});
        for (auto& l : ctl->layers) {
            Layer rl;
            rl.cur.state = l.defaultState;
            rl.weight = l.weight;
            layers.push_back(rl);
        }
    }

    // Neither index is checked, so callers must pass a layer and a state that exist.
    const StateDef& state(int layer, int s) const { return ctl->layers[size_t(layer)].states[size_t(s)]; }

    // Weights of a state's motions at the current blend parameter. They add up to 1, with at most
    // two neighbours above zero. There must be at least one motion, and the thresholds must
    // ascend.
    void weights(const StateDef& s, std::vector<float>& w) const {
        w.assign(s.motions.size(), 0.0f);
        if (s.motions.size() == 1 || s.blendParam < 0) {
            w[0] = 1;
            return;
        }
        float v = params[size_t(s.blendParam)].number;
        if (v <= s.motions.front().threshold) w.front() = 1;
        else if (v >= s.motions.back().threshold) w.back() = 1;
        else
            for (size_t i = 1; i < s.motions.size(); ++i)
                if (v <= s.motions[i].threshold) {
                    // Thresholds 0, 2 and 6 with a value of 3 give f = (3 - 2) / (6 - 2) = 0.25,
                    // so the second motion gets 0.75 and the third 0.25. The ends were dealt with
                    // above, so the divisor is positive here.
                    float f = (v - s.motions[i - 1].threshold) / (s.motions[i].threshold - s.motions[i - 1].threshold);
                    w[i - 1] = 1 - f;
                    w[i] = f;
                    break;
                }
    }

    // Motions in a blend share one normalized time, so the state's length is their weighted mean:
    // clips of 1.0 s and 0.6 s at half each play as 0.8 s.
    float length(const StateDef& s) const {
        if (s.motions.size() == 1) return s.motions[0].clip->length;
        std::vector<float> w;
        weights(s, w);
        float len = 0;
        for (size_t i = 0; i < w.size(); ++i) len += w[i] * s.motions[i].clip->length;
        return std::max(len, 1e-4f);
    }

    void advance(int layer, Slot& slot, float dt) {
        const StateDef& s = state(layer, slot.state);
        slot.prev = slot.nt;
        slot.nt += dt * s.speed / length(s);
        // With the clock at rest or running backwards no event is passed.
        if (slot.nt <= slot.prev) return;
        std::vector<float> w;
        weights(s, w);
        // In a blend just the heaviest motion sends its events, the first one on a tie; otherwise
        // a walk and a run mixed together would both send their footsteps.
        const Clip& clip = *s.motions[size_t(std::max_element(w.begin(), w.end()) - w.begin())].clip;
        for (const ClipEvent& e : clip.events) {
            float en = e.time / clip.length;
            int times = 0;
            if (s.loop) {
                en = Frac(en);
                // Counts the loops k for which prev <= en + k < nt. With en 0.25, a step from 0.9
                // to 1.3 gives ceil(1.05) - ceil(0.65) = 1. An event exactly at nt waits for the
                // next step, so it is neither lost nor sent twice. One at the clip's end has
                // wrapped to 0 and fires as a loop begins.
                times = int(std::ceil(slot.nt - en) - std::ceil(slot.prev - en));
            } else {
                // Moves an event at the very end just inside the clip, so that it fires in the
                // step that lands exactly on 1, before an exit time of 1 can leave the state.
                en = std::min(en, 1 - 1e-5f);
                times = slot.prev <= en && en < slot.nt ? 1 : 0;
            }
            // A very long step that passes an event many times sends it four times at most.
            for (int i = 0; i < std::min(times, 4); ++i) events.push_back({&e, e.arg});
        }
    }

    bool holds(const Condition& c) const {
        const Param& p = params[size_t(c.param)];
        switch (c.op) {
        case Condition::Op::Greater: return p.number > c.threshold;
        case Condition::Op::Less: return p.number < c.threshold;
        // Exact comparison suits Int parameters, which the setters store as whole numbers.
        case Condition::Op::Equals: return p.number == c.threshold;
        case Condition::Op::NotEqual: return p.number != c.threshold;
        case Condition::Op::True: return p.flag;
        case Condition::Op::False: return !p.flag;
        }
        return false;
    }

    // duration is a share of the target state's length, not seconds: 0.25 into a 2 s state fades
    // for 0.5 s. nt and prev both begin at offset, so the skipped part sends no events and moves
    // no root.
    void start(int layer, int to, float duration, float offset) {
        Layer& l = layers[size_t(layer)];
        Slot n{to, offset, offset};
        float secs = duration * length(state(layer, to));
        if (secs <= 0) {
            l.cur = n;
            l.fading = false;
        } else {
            // During a running fade this replaces the incoming state, and the new fade starts
            // again from cur.
            l.next = n;
            l.fading = true;
            l.fadeT = 0;
            l.fadeLen = secs;
        }
    }

    void testTransitions(int layer) {
        const LayerDef& def = ctl->layers[size_t(layer)];
        Layer& l = layers[size_t(layer)];
        const StateDef& cur = state(layer, l.cur.state);
        // The first pass tries transitions from any state (from is -1), leaving out those into the
        // current state, which would restart it at every step. The second tries the current
        // state's own. Within a pass the first match in definition order wins, and one transition
        // at most is taken.
        for (int pass = 0; pass < 2; ++pass)
            for (const TransitionDef& t : def.transitions) {
                if (pass == 0 ? (t.from != -1 || t.to == l.cur.state) : t.from != l.cur.state) continue;
                if (t.hasExitTime) {
                    float e = t.exitTime;
                    // A looping state reaches an exit time below 1 once in each loop, in the step
                    // that crosses it: with e 0.8, a step from 1.7 to 1.9 goes from floor(0.9) = 0
                    // to floor(1.1) = 1. The conditions must hold in that very step or wait for
                    // the next loop. Otherwise the exit stays open once the time is past.
                    bool reached = cur.loop && e < 1 ? std::floor(l.cur.prev - e) < std::floor(l.cur.nt - e)
                                                     : l.cur.nt >= e;
                    if (!reached) continue;
                }
                // A transition without conditions passes here, so an exit time alone can trigger
                // it.
                if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); })) continue;
                // Triggers are used up when a transition is taken, not when they are tested, so
                // one that finds no use yet stays pending. Layers share the parameters: the first
                // layer to take a trigger keeps it from those after it.
                for (auto& c : t.conditions)
                    if (params[size_t(c.param)].type == ParamType::Trigger) params[size_t(c.param)].flag = false;
                start(layer, t.to, t.duration, t.offset);
                return;
            }
    }

    void sample(int layer, const Slot& slot, Pose& out) const {
        const StateDef& s = state(layer, slot.state);
        std::vector<float> w;
        weights(s, w);
        float acc = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] <= 0) continue;
            const Clip& c = *s.motions[i].clip;
            Pose p;
            c.Sample(ClipTime(c, slot.nt, s.loop), p);
            // The first motion with weight is copied, and each later one is mixed in by its share
            // of the total so far: weights 0.75 and 0.25 give f = 0.25 / 1. The mask gathers the
            // bones of all motions used.
            if (acc == 0) out = p;
            else {
                float f = w[i] / (acc + w[i]);
                for (int b = 0; b < kBoneCount; ++b) out.rot[size_t(b)] = glm::slerp(out.rot[size_t(b)], p.rot[size_t(b)], f);
                out.mask |= p.mask;
            }
            acc += w[i];
        }
    }

    // Adds to pos and yaw instead of setting them, so the caller zeroes them first and can sum
    // both sides of a fade, with weight as the side's share.
    void root(int layer, const Slot& slot, float weight, glm::vec3& pos, float& yaw) const {
        const StateDef& s = state(layer, slot.state);
        std::vector<float> w;
        weights(s, w);
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] <= 0) continue;
            glm::vec3 a, b;
            float ya, yb;
            RootAt(*s.motions[i].clip, slot.prev, s.loop, a, ya);
            RootAt(*s.motions[i].clip, slot.nt, s.loop, b, yb);
            pos += (b - a) * w[i] * weight;
            yaw += (yb - ya) * w[i] * weight;
        }
    }

    AnimatorStateInfo info(int layer, const Slot& slot) const {
        AnimatorStateInfo i;
        if (slot.state < 0) return i;
        const StateDef& s = state(layer, slot.state);
        i.valid = true;
        i.name = s.name;
        i.fullPath = s.fullPath;
        i.normalizedTime = slot.nt;
        i.length = length(s);
        i.speed = s.speed;
        i.loop = s.loop;
        return i;
    }
};

// Defined here, where Runtime is complete, because destroying the pointer that owns it needs the
// full type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() { world().Extension<AnimSystem>().animators.emplace_back(this); }

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // The name is read before the pointer is moved from. The Runtime is left as it is: rt() sees
    // the new pointer at the next use.
    controller.name = c ? c->name : std::string();
    controller.ptr = std::move(c);
}

// Builds the Runtime on demand, from const getters too, hence the cast. Setting the same
// controller again keeps the playback state; another one replaces the Runtime and ends references
// into the old one.
Animator::Runtime* Animator::rt() const {
    auto* self = const_cast<Animator*>(this);
    if (!controller.ptr) return nullptr;
    if (!rt_ || rt_->ctl != controller.ptr) self->rt_ = std::make_unique<Runtime>(controller.ptr);
    return rt_.get();
}

bool Animator::ready() const { return rt() != nullptr; }

namespace {
// Shared lookup of the setters and getters. It warns and returns null without a controller or for
// an unknown name; setters then do nothing and getters return 0 or false. The pointer lasts as
// long as the Runtime.
template <class R>
typename R::Param* FindParam(const Animator& a, R* r, std::string_view name) {
    if (!r) {
        Log::Warning(a.describe() + ": no controller to hold parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    int i = r->ctl->FindParameter(name);
    if (i < 0) {
        Log::Warning(a.describe() + ": no parameter \"" + std::string(name) + "\" in controller \"" + r->ctl->name + "\"");
        return nullptr;
    }
    return &r->params[size_t(i)];
}
void WrongKind(const Animator& a, std::string_view name, const char* what) {
    Log::Warning(a.describe() + ": parameter \"" + std::string(name) + "\" is not " + what + "; ignored");
}
} // namespace

void Animator::SetFloat(std::string_view n, float v) {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return;
    // An Int parameter drops the fraction: 2.9 is stored as 2.
    if (p->type == ParamType::Float) p->number = v;
    else if (p->type == ParamType::Int) p->number = float(int(v));
    else WrongKind(*this, n, "a number");
}
void Animator::SetInteger(std::string_view n, int v) {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return;
    if (p->type == ParamType::Float || p->type == ParamType::Int) p->number = float(v);
    else WrongKind(*this, n, "a number");
}
void Animator::SetBool(std::string_view n, bool v) {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return;
    if (p->type == ParamType::Bool) p->flag = v;
    else WrongKind(*this, n, "a bool");
}
void Animator::SetTrigger(std::string_view n) {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return;
    // Stays set until a transition uses it or ResetTrigger clears it.
    if (p->type == ParamType::Trigger) p->flag = true;
    else WrongKind(*this, n, "a trigger");
}
void Animator::ResetTrigger(std::string_view n) {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return;
    if (p->type == ParamType::Trigger) p->flag = false;
    else WrongKind(*this, n, "a trigger");
}
float Animator::GetFloat(std::string_view n) const {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return 0;
    if (p->type == ParamType::Float || p->type == ParamType::Int) return p->number;
    WrongKind(*this, n, "a number");
    return 0;
}
int Animator::GetInteger(std::string_view n) const {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return 0;
    if (p->type == ParamType::Float || p->type == ParamType::Int) return int(p->number);
    WrongKind(*this, n, "a number");
    return 0;
}
bool Animator::GetBool(std::string_view n) const {
    auto* p = FindParam(*this, rt(), n);
    if (!p) return false;
    if (p->type == ParamType::Bool || p->type == ParamType::Trigger) return p->flag;
    WrongKind(*this, n, "a bool");
    return false;
}

// Calling rt() first brings rt_ up to date, so the methods that check a layer against this count
// may use rt_ directly afterwards.
int Animator::layerCount() const { return rt() ? int(rt_->layers.size()) : 0; }
int Animator::GetLayerIndex(std::string_view name) const {
    if (!rt()) return -1;
    for (size_t i = 0; i < rt_->ctl->layers.size(); ++i)
        if (rt_->ctl->layers[i].name == name) return int(i);
    return -1;
}
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return rt_->layers[size_t(layer)].weight;
}
void Animator::SetLayerWeight(int layer, float w) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning(describe() + ": no layer " + std::to_string(layer));
        return;
    }
    // Layer 0 stores its weight too, but Advance blends the base layer at full weight regardless.
    rt_->layers[size_t(layer)].weight = std::clamp(w, 0.0f, 1.0f);
}
bool Animator::HasState(int layer, std::string_view name) const {
    return layer >= 0 && layer < layerCount() && rt_->ctl->layers[size_t(layer)].FindState(name) >= 0;
}

namespace {
// The layer and state a name means; layer -1 searches every layer.
bool Resolve(const AnimatorController& c, std::string_view name, int& layer, int& s) {
    for (size_t i = 0; i < c.layers.size(); ++i) {
        // layer is written on success alone, so a failed search leaves the caller's value. With -1
        // the first layer that has the name wins.
        if (layer >= 0 && int(i) != layer) continue;
        s = c.layers[i].FindState(name);
        if (s >= 0) {
            layer = int(i);
            return true;
        }
    }
    return false;
}
} // namespace

void Animator::Play(std::string_view name, int layer, float nt) {
    int s;
    if (!rt() || !Resolve(*rt_->ctl, name, layer, s)) {
        Log::Warning(describe() + ": no state \"" + std::string(name) + "\" to play");
        return;
    }
    auto& l = rt_->layers[size_t(layer)];
    // NaN stands for no start time given: a state that is already playing goes on instead of
    // starting over.
    if (std::isnan(nt)) {
        // When the layer is already fading to this state, the fade ends at once and the state
        // keeps its time.
        if (l.fading && l.next.state == s) {
            l.cur = l.next;
            l.fading = false;
            return;
        }
        // A state being faded out does not count as playing: asking for it again drops the fade
        // and restarts it from 0.
        if (l.cur.state == s && !l.fading) return;
        nt = 0;
    }
    l.cur = {s, nt, nt};
    l.fading = false;
}

void Animator::CrossFade(std::string_view name, float duration, int layer, float offset) {
    int s;
    if (!rt() || !Resolve(*rt_->ctl, name, layer, s)) {
        Log::Warning(describe() + ": no state \"" + std::string(name) + "\" to cross-fade to");
        return;
    }
    // Unlike Play without a time, this restarts the state even if it is the current one.
    rt_->start(layer, s, duration, offset);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return rt_->info(layer, rt_->layers[size_t(layer)].cur);
}
AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !rt_->layers[size_t(layer)].fading) return {};
    return rt_->info(layer, rt_->layers[size_t(layer)].next);
}
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && rt_->layers[size_t(layer)].fading;
}

void Animator::SetLookAtPosition(const glm::vec3& p) {
    if (rt()) rt_->lookAt = p;
}
void Animator::SetLookAtWeight(float w, float body, float head, float eyes, float clamp) {
    if (!rt()) return;
    rt_->lookW = std::clamp(w, 0.0f, 1.0f);
    rt_->bodyW = std::clamp(body, 0.0f, 1.0f);
    rt_->headW = std::clamp(head, 0.0f, 1.0f);
    rt_->eyesW = std::clamp(eyes, 0.0f, 1.0f);
    rt_->clampW = std::clamp(clamp, 0.0f, 1.0f);
}
void Animator::SetIKPosition(IKGoal g, const glm::vec3& p) {
    if (!rt()) return;
    // Positions and weights stay in force on later frames until they are changed or the Runtime is
    // replaced.
    rt_->goals[size_t(g)].pos = p;
    rt_->goals[size_t(g)].set = true;
}
void Animator::SetIKPositionWeight(IKGoal g, float w) {
    if (rt()) rt_->goals[size_t(g)].weight = std::clamp(w, 0.0f, 1.0f);
}
glm::vec3 Animator::GetIKPosition(IKGoal g) const {
    if (rt() && rt_->goals[size_t(g)].set) return rt_->goals[size_t(g)].pos;
    // Until a position has been set, the goal reads as where the hand or foot is now, or as the
    // animator's own position when there is no rig.
    Transform* end = const_cast<Animator*>(this)->GetBoneTransform(kChains[int(g)].end);
    return end ? end->position() : transform().position();
}
float Animator::GetIKPositionWeight(IKGoal g) const { return rt() ? rt_->goals[size_t(g)].weight : 0.0f; }

Transform* Animator::GetBoneTransform(HumanBone b) {
    if (!rt()) return nullptr;
    auto& r = *rt_;
    // One missing or dead bone is enough to bind the whole rig again. The tokens are tested
    // because a pointer to a destroyed bone would still look valid.
    bool stale = !r.bones[0];
    for (auto& t : r.tokens) stale = stale || !t || !t->alive;
    if (stale) {
        r.bones = Skeleton::BuildRig(*gameObject());
        for (int i = 0; i < kBoneCount; ++i) r.tokens[size_t(i)] = r.bones[size_t(i)]->gameObject()->lifeToken();
    }
    return r.bones[size_t(b)];
}

// One mover shared by the whole process. While it is empty, root motion is written straight to the
// transform.
std::function<bool(GameObject&, const glm::vec3&, const glm::quat&)>& Animator::RootMotionMover() {
    static std::function<bool(GameObject&, const glm::vec3&, const glm::quat&)> mover;
    return mover;
}

void Animator::ApplyBuiltinRootMotion() {
    auto& mover = RootMotionMover();
    // The mover returns true when it has moved the object itself; on false the transform is set
    // directly below.
    if (mover && mover(*gameObject(), deltaPos_, deltaRot_)) return;
    Transform& t = transform();
    t.SetPositionAndRotation(t.position() + deltaPos_, deltaRot_ * t.rotation());
}

void Animator::Advance(float frameDt) {
    if (!rt()) return;
    Runtime& r = *rt_;
    GetBoneTransform(HumanBone::Hips); // binds the bones
    // At speed 0 the clocks stand still, yet the pose is still written and the listeners still
    // run.
    float dt = frameDt * speed;
    r.events.clear();
    for (int li = 0; li < int(r.layers.size()); ++li) {
        auto& l = r.layers[size_t(li)];
        r.advance(li, l.cur, dt);
        if (l.fading) {
            r.advance(li, l.next, dt);
            l.fadeT += dt;
            // The tolerance keeps rounding from stretching a fade by a frame. The incoming slot is
            // taken over with its prev, so this frame's root motion comes wholly from the new
            // state.
            if (l.fadeT >= l.fadeLen - 1e-6f) {
                l.cur = l.next;
                l.fading = false;
            }
        }
        // Transitions wait until a fade is over, but are tested in the very step that ends it.
        if (!l.fading) r.testTransitions(li);
    }

    // Pose: the base layer, then each further layer over it by its weight, on its own bones.
    Pose pose;
    for (int li = 0; li < int(r.layers.size()); ++li) {
        auto& l = r.layers[size_t(li)];
        float w = li == 0 ? 1.0f : l.weight;
        if (w <= 0) continue;
        Pose lp;
        r.sample(li, l.cur, lp);
        if (l.fading) {
            Pose np;
            r.sample(li, l.next, np);
            // A fade 0.1 s into its 0.25 s gives 0.4 of the incoming state.
            float f = l.fadeWeight();
            for (int b = 0; b < kBoneCount; ++b) lp.rot[size_t(b)] = glm::slerp(lp.rot[size_t(b)], np.rot[size_t(b)], f);
            lp.mask |= np.mask;
        }
        // The base layer writes all bones. A further layer is held to bones that its clips animate
        // and its own mask allows, where weight 1 replaces what lies beneath.
        BoneMask bones = li == 0 ? kAllBones : (lp.mask & r.ctl->layers[size_t(li)].mask);
        for (int b = 0; b < kBoneCount; ++b)
            if (bones & (1u << b)) pose.rot[size_t(b)] = glm::slerp(pose.rot[size_t(b)], lp.rot[size_t(b)], w);
    }
    // Local rotations are written afresh each frame, so the turns that IK adds below do not pile
    // up from frame to frame. Bone positions are not touched.
    for (int b = 0; b < kBoneCount; ++b) r.bones[size_t(b)]->SetLocalRotation(pose.rot[size_t(b)]);

    // Root motion of the base layer.
    glm::vec3 dp(0);
    float dyaw = 0;
    {
        // Only layer 0 moves the object, so the controller needs at least one layer.
        auto& l = r.layers[0];
        float f = l.fadeWeight();
        // The two sides of a fade share the motion as 1 - f and f; without a fade f is 0 and cur
        // gives all of it.
        r.root(0, l.cur, 1 - f, dp, dyaw);
        if (l.fading) r.root(0, l.next, f, dp, dyaw);
    }
    // The clip's motion is in the character's axes and is turned into world space by the rotation
    // it has before this frame's yaw.
    deltaPos_ = transform().rotation() * dp;
    deltaRot_ = Rot::AngleAxis(dyaw, glm::vec3(0, 1, 0));
    // An active listener takes over the motion entirely: even if it does nothing, the built-in
    // movement is left out. The deltas are set beforehand so that it can use them.
    auto movers = gameObject()->GetComponents<RootMotionListener>();
    bool taken = false;
    for (auto* m : movers)
        if (auto* c = dynamic_cast<Component*>(m); c && c->isActiveAndEnabled()) {
            taken = true;
            World::Guard("OnAnimatorMove", c, [m] { m->OnAnimatorMove(); });
        }
    if (!taken && applyRootMotion) ApplyBuiltinRootMotion();

    // IK pass: listeners set goals per IK layer; the goals are applied once after them.
    bool ik = false;
    for (int li = 0; li < int(r.layers.size()); ++li) {
        if (!r.ctl->layers[size_t(li)].ikPass) continue;
        ik = true;
        for (auto* l : gameObject()->GetComponents<IKListener>())
            if (auto* c = dynamic_cast<Component*>(l); c && c->isActiveAndEnabled())
                World::Guard("OnAnimatorIK", c, [l, li] { l->OnAnimatorIK(li); });
    }
    // Goals are applied only while this is still the animator's Runtime, since a listener that
    // changes the controller can cause a new one to be built.
    if (ik && rt_.get() == &r) {
        if (r.lookW > 0) {
            // Clamp weight 0 allows a turn of 180 degrees, 0.5 allows 90 and 1 none.
            float maxDeg = 180 * (1 - r.clampW);
            // Aimed from the spine upwards, because turning a bone carries those above it and the
            // next must start from its new direction.
            AimBone(*r.bones[int(HumanBone::Spine)], r.lookAt, r.lookW * r.bodyW * 0.3f, maxDeg);
            AimBone(*r.bones[int(HumanBone::Chest)], r.lookAt, r.lookW * r.bodyW * 0.5f, maxDeg);
            AimBone(*r.bones[int(HumanBone::Head)], r.lookAt, r.lookW * r.headW, maxDeg);
        }
        for (int g = 0; g < 4; ++g) {
            const auto& goal = r.goals[size_t(g)];
            // Without the set test, a weight alone would pull the limb to the world's origin.
            if (goal.weight <= 0 || !goal.set) continue;
            const Chain& ch = kChains[g];
            Transform& end = *r.bones[size_t(ch.end)];
            // Starts from the animated position, so a weight of 0.5 places the target halfway to
            // the goal.
            glm::vec3 target = glm::mix(end.position(), goal.pos, goal.weight);
            SolveTwoBone(*r.bones[size_t(ch.upper)], *r.bones[size_t(ch.lower)], end, target,
                         transform().rotation() * ch.bendHint);
        }
    }

    // Clip events last, so that they see this frame's pose and state.
    auto events = std::move(r.events);
    // The language leaves a moved-from vector's contents unspecified, so it is emptied explicitly.
    r.events.clear();
    auto keep = controller.ptr; // the events point into its clips
    // A handler may destroy this object, so the reference is tested again before each event and
    // the rest are dropped once it is gone.
    Ref<GameObject> self(gameObject());
    for (auto& event : events) {
        auto& e = event.first; // not a structured binding: clang 14 cannot capture those
        auto& arg = event.second;
        if (!self) break;
        // The joined name is a temporary that lives until the Guard call returns, which keeps its
        // c_str() valid while the handler runs.
        World::Guard(("clip event " + e->op).c_str(), this, [&] {
            int receivers = self->SendMessageByName(e->op, arg);
#ifndef NDEBUG
            // A clip names its events in content: a misspelt one reaches nobody.
            static std::set<std::string> warned;
            if (receivers == 0 && warned.insert(e->op).second)
                Log::Warning("clip event \"" + e->op + "\" found no receiver on " + self->path() +
                             " (warned once per event name)");
#else
            (void)receivers;
#endif
        });
    }
}

} // namespace eng
