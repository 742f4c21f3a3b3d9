/*
 * Runs a scene object's life in play: showing and hiding it, moving it in the hierarchy, adding
 * components and passing messages to them by name. activeInHierarchy_ is derived from the object's
 * own flag, its parent, inPlay_ and destroying_. SetActive and onReparented bring it up to date
 * through refreshActive, which sends newly shown trees to Show and calls OnDisable on hidden ones
 * itself. The lifecycle calls are game code that can change this object while a loop runs, so the
 * loops work on snapshots and test the state again after a call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <set>

#include "engine/core/MessageWatch.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"

namespace eng {

GameObject::GameObject(World* world, std::string name) : world_(world), transform_(this), name_(std::move(name)) {}

// The components are marked dead here, before the member vector destroys them, so none is still
// marked alive while a sibling is being destroyed.
GameObject::~GameObject() {
    markDead();
    for (auto& c : components_) c->markDead();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw GameError("layer " + std::to_string(layer) + " out of range 0..31");
    layer_ = layer;
}

// An out-of-range layer throws at the first object, before any layer in the subtree has changed.
void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* c : transform_.children_) c->owner_->SetLayerRecursively(layer);
}

// Built from the leaf upwards by prepending: "/Grandchild", then "/Child/Grandchild", then
// "/Root/Child/Grandchild".
std::string GameObject::path() const {
    std::string p;
    for (const Transform* t = &transform_; t; t = t->parent()) p = "/" + t->gameObject()->name_ + p;
    return p;
}

bool GameObject::isPersistent() const {
    return world_ && scene_ == &world_->persistent_;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Out of play just the flag is kept; it counts once the object is in play. A root is treated
    // as having a shown parent.
    if (!inPlay_) return;
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

// Brings activeInHierarchy up to date for this subtree and runs the lifecycle calls it implies.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && inPlay_ && !destroying_;
    if (now && !activeInHierarchy_) {
        Show({this});
        return;
    }
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Snapshot: a lifecycle call may add components or change the hierarchy.
        std::vector<Component*> comps;
        for (auto& c : components_) comps.push_back(c.get());
        for (Component* c : comps) {
            // enableCalled_ pairs the calls: a component that was disabled, or whose OnEnable has
            // not run, gets no OnDisable. It is cleared before the call so that a nested hide
            // cannot run OnDisable twice.
            if (c->destroyed_ || !c->isAlive() || !c->enableCalled_) continue;
            c->enableCalled_ = false;
            World::Guard("OnDisable", c, [c] { c->OnDisable(); });
            if (activeInHierarchy_ != now) return; // a call above changed our state; it already recursed
        }
    }
    // The children are visited even when this object's state did not change, over a copy because
    // their lifecycle calls may reparent them.
    auto kids = transform_.children_;
    for (Transform* t : kids) t->owner_->refreshActive(activeInHierarchy_);
}

// Marks the subtree shown (as far as its own active flags allow) without running anything yet.
void GameObject::markShown(std::vector<GameObject*>& shown) {
    if (!activeSelf_ || !inPlay_ || destroying_) return;
    // An object already shown is not listed again, but the walk goes on below it, since a child
    // may still be unmarked.
    if (!activeInHierarchy_) {
        activeInHierarchy_ = true;
        shown.push_back(this);
    }
    for (Transform* t : transform_.children_) t->owner_->markShown(shown);
}

// Shows whole trees at once: every object that becomes shown is marked first (so that lookups from a
// creation routine find the rest of the trees), then each runs Awake / OnEnable in tree order.
void GameObject::Show(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> shown;
    for (GameObject* r : roots)
        if (r->isAlive()) r->markShown(shown);
    // A routine of an earlier object may have destroyed or hidden a later one, so both are tested
    // again just before its turn.
    for (GameObject* o : shown)
        if (o->isAlive() && o->activeInHierarchy_) o->runShowRoutines();
}

void GameObject::runShowRoutines() {
    // Snapshot: a lifecycle call may add components or change the hierarchy.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyed_ || !c->isAlive()) continue;
        if (!c->awoken_) {
            // Set before the call: if Awake hides and shows the object again, the nested pass must
            // not run Awake a second time.
            c->awoken_ = true;
            World::Guard("Awake", c, [c] { c->Awake(); });
            if (!activeInHierarchy_) return; // Awake hid the object again
        }
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
            c->enableCalled_ = true;
            World::Guard("OnEnable", c, [c] { c->OnEnable(); });
            world_->queueStart(c);
        }
        if (!activeInHierarchy_) return;
    }
}

// Called after the parent has changed; wasRoot tells whether the object was a root before. An
// object that becomes a root keeps its scene and joins that scene's root list.
void GameObject::onReparented(bool wasRoot) {
    if (!world_ || !inPlay_) return;
    bool isRoot = transform_.parent() == nullptr;
    // The root lists are settled before scene_ is overwritten below, because the object must leave
    // the list of its old scene.
    if (wasRoot != isRoot && scene_) {
        auto& roots = scene_->roots;
        if (isRoot) roots.push_back(this);
        else roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    if (!isRoot) {
        // A child lives in its parent's scene.
        std::vector<GameObject*> stack{this};
        Scene* s = transform_.root()->owner_->scene_;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = s;
            for (auto* c : o->transform_.children_) stack.push_back(c->owner_);
        }
    }
    // Comes last, so that lifecycle calls run with the new scene already set on the subtree.
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

std::vector<GameObject*> GameObject::siblingsAtRoot() const {
    return scene_ ? scene_->roots : std::vector<GameObject*>{};
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw GameError("cannot add " + type.name + " to " + path() + ": not a concrete component type");
    return attach(type.create(), true);
}

// Takes ownership and returns the raw pointer. Without runLifecycle, or on a hidden object,
// awoken_ stays false and runShowRoutines gives the component its Awake at the next show.
Component* GameObject::attach(std::unique_ptr<Component> c, bool runLifecycle) {
    Component* raw = c.get();
    raw->owner_ = this;
    // typeid gives the most derived class here because construction is complete; inside a
    // constructor it would name a base.
    raw->casts_ = detail::CastTableOf(typeid(*raw));
    raw->phaseMask_ = raw->type().phases;
    components_.push_back(std::move(c));
    if (world_ && inPlay_) world_->onComponentAttached(raw);
    if (runLifecycle && activeInHierarchy_) {
        raw->awoken_ = true;
        World::Guard("Awake", raw, [raw] { raw->Awake(); });
        // Awake may have hidden the object, disabled or destroyed this component, or hidden and
        // shown the object again, in which case OnEnable has already run.
        if (raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_ && !raw->destroyed_) {
            raw->enableCalled_ = true;
            World::Guard("OnEnable", raw, [raw] { raw->OnEnable(); });
            world_->queueStart(raw);
        }
    }
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->type().IsA(type)) return c.get();
    return nullptr;
}

// The set is shared by all objects, so a name that found no receiver on one object is not reported
// again for another.
void GameObject::deliver(const MessageBase& message, const Value& arg) {
    int receivers = SendMessageByName(message.name(), arg);
#ifndef NDEBUG
    if (receivers == 0 && message.expectsReceiver()) {
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(message.name())).second)
            Log::Warning("message \"" + std::string(message.name()) + "\" found no receiver on " + path() +
                         " (warned once per message)");
    }
#else
    (void)receivers;
#endif
}

// Returns how many components have an operation of that name, including those where no overload
// fits the argument.
int GameObject::SendMessageByName(std::string_view op, const Value& arg) {
    NotifyMessageWatches(world_, *this, op, arg);
    int found = 0;
    // Refs rather than raw pointers, since a handler may destroy a later receiver. Components
    // added during delivery do not get this message.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_)
        if (!c->destroyed_) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c) continue;
        if (c->type().FindOps(op).empty()) continue;
        ++found;
        const OpInfo* best = c->type().BestOp(op, arg);
        if (!best) {
            Log::Warning("message \"" + std::string(op) + "\" with " + arg.describe() + " fits no overload of " +
                         c->type().name + "." + std::string(op) + " on " + path());
            continue;
        }
        World::Guard(("message " + std::string(op)).c_str(), c, [&] { best->call(static_cast<void*>(c), arg); });
    }
    return found;
}

} // namespace eng
