#pragma once
// A scene object: a named node of the hierarchy that carries components.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace eng {

class Component;
class World;
struct Scene;
struct TypeInfo;

class GameObject : public Lifetime {
public:
    // world is null for objects kept off stage (template prototypes).
    GameObject(World* world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) {
        tag_ = std::move(t);
        ++tagChanges_;
    }
    // Counts tag changes on any object (lookups by tag that keep an answer check it).
    static uint64_t TagChanges() { return tagChanges_; }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer); // this object and all its descendants, depth first

    // Shown state. activeSelf is the object's own flag; activeInHierarchy is false under a hidden parent.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // "/Root/Child/Grandchild"
    std::string path() const;
    Scene* scene() const { return scene_; }
    bool isPersistent() const;
    bool isDestroying() const { return destroying_; }

    // Components.
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // fn(T*) for each component GetComponents<T>() would list, in its order, without building the list.
    template <class T, class F> void ForEachComponent(F&& fn) const;
    // This object first, then its descendants depth first; hidden ones only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named message: every component with an operation of that name receives it, enabled or not.
    // Messages are declared once as eng::MessageOf constants with their argument types
    // (engine/core/Message.h); only a declared argument type compiles. A debug build warns once per name
    // when one that expects a receiver finds none here.
    template <class... Ps>
        requires MessageOf<Ps...>::kTakesNone
    void SendMessage(const MessageOf<Ps...>& message) {
        deliver(message, {});
    }
    template <class... Ps, class A>
        requires MessageOf<Ps...>::template kSends<A>
    void SendMessage(const MessageOf<Ps...>& message, A&& arg) {
        deliver(message, MessageOf<Ps...>::Pack(std::forward<A>(arg)));
    }
    // By a name that comes from content (clip events, button bindings); returns how many components
    // have an operation of that name.
    int SendMessageByName(std::string_view op, const Value& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Cloner;
    friend class SceneBuilder;
    Component* attach(std::unique_ptr<Component> c, bool runLifecycle);
    void deliver(const MessageBase& message, const Value& arg);
    void onReparented(bool wasRoot);
    std::vector<GameObject*> siblingsAtRoot() const;
    void refreshActive(bool parentActive);
    void markShown(std::vector<GameObject*>& shown);
    void runShowRoutines();
    static void Show(const std::vector<GameObject*>& roots);
    template <class T> static void collectInChildren(const GameObject* o, bool inc, std::vector<T*>& out, bool first);

    World* world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    static inline uint64_t tagChanges_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true when the object enters play and is shown
    bool inPlay_ = false;            // false for template prototypes and staged scenes
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace eng

#include "engine/core/Component.h"

namespace eng {

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(attach(std::make_unique<T>(), true));
}
template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}
template <class T, class F> void GameObject::ForEachComponent(F&& fn) const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = ComponentCast<T>(c.get())) fn(t);
}
template <class T>
void GameObject::collectInChildren(const GameObject* o, bool inc, std::vector<T*>& out, bool first) {
    if (!inc && !o->activeInHierarchy_ && o->inPlay_) return;
    for (auto& c : o->components_)
        if (!c->destroyed_)
            if (auto* t = ComponentCast<T>(c.get())) {
                out.push_back(t);
                if (first) return;
            }
    for (auto* ch : o->transform_.children_) {
        collectInChildren<T>(ch->owner_, inc, out, first);
        if (first && !out.empty()) return;
    }
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(this, includeInactive, out, false);
    return out;
}
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace eng
