#pragma once
// Base of every behaviour. Lifecycle, in order of a first appearance:
//   Awake (creation; runs even when the component starts disabled, once its object is shown)
//   OnEnable (each show of the object or enable of the component)
//   Start (first activation, before the first Update, once enabled)
// then Update / LateUpdate every frame and FixedUpdate every physics step while shown and enabled;
// OnDisable on each hide or disable; OnDestroy when destroyed. OnApplicationPause(bool) on pause and on
// resume; OnApplicationQuit when the app quits.
#include <string>
#include <string_view>

#include <type_traits>

#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual const TypeInfo& type() const;
    // "path (Type)" for log lines.
    std::string describe() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Whether Update and LateUpdate go on through a hit pause (World::HitPause): the effects that show
    // the pause do; the game stands still.
    virtual bool RunsThroughHitPause() const { return false; }

    // Timed sequences run by this component.
    SequenceHandle StartCoroutine(Task task);
    void StopCoroutine(SequenceHandle& handle);
    void StopAllCoroutines();

    // Delayed calls of this component's own operations, by name (simulation time).
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    friend class Cloner;
    template <class T> friend T* ComponentCast(Component* c);
    GameObject* owner_ = nullptr;
    detail::CastTable* casts_ = nullptr; // of this component's class, once it joined an object
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;    // removal requested or done
    bool startQueued_ = false;
    unsigned phaseMask_ = 0;    // which per-frame calls the type overrides
};

// dynamic_cast<T*>(c), learnt once per component class (see ComponentCast.h).
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        return static_cast<T*>(detail::CastVia(c->casts_, detail::CastSlotOf<T>(), c, &detail::DynamicCastTo<T>));
    }
}

} // namespace eng
