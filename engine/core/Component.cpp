/*
 * Implements what components share: access to their object and world, the enable switch, and timed
 * work. Sequences and delayed calls are handed to the World with this component as their owner, so
 * it can later cancel its own.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() { markDead(); }

// These three need an owner; describe and isActiveAndEnabled also work without one.
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

const TypeInfo& Component::type() const {
    // One record shared by every component whose class does not override type().
    static TypeInfo base = [] {
        TypeInfo t;
        t.name = t.shortName = "Component";
        t.cpp = typeid(Component);
        t.isComponent = true;
        t.phases = kPhaseUpdate | kPhaseLate | kPhaseFixed; // unregistered types: call every phase
        return t;
    }();
    return base;
}

std::string Component::describe() const {
    return (owner_ ? owner_->path() : std::string("<detached>")) + " (" + type().name + ")";
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On a hidden object only the flag changes; no callback runs here.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (on && !enableCalled_) {
        // enableCalled_ keeps OnEnable and OnDisable in pairs. It is set before the callback, so a
        // SetEnabled(false) inside OnEnable still runs OnDisable.
        enableCalled_ = true;
        World::Guard("OnEnable", this, [this] { OnEnable(); });
        // Start is queued, not called here.
        world().queueStart(this);
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        World::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

SequenceHandle Component::StartCoroutine(Task task) { return world().StartSequence(this, std::move(task)); }
void Component::StopCoroutine(SequenceHandle& handle) {
    world().StopSequence(handle);
    // Resets the caller's handle, so it no longer refers to the stopped sequence.
    handle = {};
}
void Component::StopAllCoroutines() { world().StopSequences(this); }

// A rate of -1 stands for a single call; InvokeRepeating passes a real rate.
void Component::Invoke(std::string_view op, float delay) { world().ScheduleCall(this, std::string(op), delay, -1); }
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
    world().ScheduleCall(this, std::string(op), delay, rate);
}
void Component::CancelInvoke() { world().CancelCalls(this, {}); }
void Component::CancelInvoke(std::string_view op) {
    // An empty name is ignored here, because CancelInvoke() passes an empty one to cancel
    // everything.
    if (!op.empty()) world().CancelCalls(this, op);
}
bool Component::IsInvoking(std::string_view op) const { return world().HasCall(this, op); }

void StartSequenceOn(Component* c, Task t) { c->StartCoroutine(std::move(t)); }

} // namespace eng
