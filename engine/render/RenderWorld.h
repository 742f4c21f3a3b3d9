#pragma once
// The render module's state in a world: the renderers, cameras and camera drivers in play, the camera rig
// pass and the visibility pass, run after LateUpdate every frame (with or without a GL context).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

class Camera;
class Component;
class GameObject;
class Renderer;
class RenderSlot;

enum class RenderKind { Renderer, Camera, Driver, Light, Settings, Count };

// Components that move a camera after LateUpdate (the rig's brain, the car camera).
class CameraDriver {
public:
    virtual ~CameraDriver() = default;
    virtual void Drive(float dt) = 0;
};

class RenderWorld {
public:
    explicit RenderWorld(World& world);
    ~RenderWorld();
    static RenderWorld& Of(World& world) { return world.Extension<RenderWorld>(); }

    // The members, in the order they joined. A member that left may stand as a null entry until the
    // lists are next packed (leaving is O(1), so a world of thousands of renderers is torn down in
    // linear time): readers skip nulls.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // Shown, enabled cameras in drawing order (increasing depth).
    std::vector<Camera*> activeCameras() const;

    // Camera rig, then visibility of every renderer (and its callbacks).
    void AfterLateUpdate();

    const std::vector<Component*>& members(RenderKind kind) const { return members_[int(kind)].items; }
    // What world.FindObjectOfType<T>() finds, for the scene-wide kinds (Light, Settings), without a walk
    // over every object when at most one shown object carries one.
    template <class T> T* sceneWide(RenderKind kind) const {
        GameObject* only = nullptr;
        for (Component* c : members_[int(kind)].items) {
            if (!c) continue;
            GameObject* o = c->gameObject();
            if (o == only || o->isDestroying() || !o->activeInHierarchy()) continue;
            if (only) return world_.FindObjectOfType<T>(); // several: the first in the world's order
            only = o;
        }
        return only ? only->GetComponent<T>() : nullptr;
    }
private:
    friend class RenderSlot;
    void add(RenderSlot& slot);
    void remove(RenderSlot& slot);
    void pack(RenderKind kind);
    void updateVisibility();
    void updateHierarchyVisibility(const std::vector<GameObject*>& changed);
    // Culling by subtree (characters: their bones and the parts on them), see RenderWorld.cpp.
    struct Groups;
    std::unique_ptr<Groups> groups_;
    unsigned membersVersion_ = 0; // changes whenever a renderer joins or leaves
    World& world_;
    std::vector<Renderer*> renderers_; // the Renderer members as renderers, entry for entry
    struct Members {
        std::vector<Component*> items;
        std::vector<RenderSlot*> slots; // entry for entry
        size_t holes = 0;
    };
    Members members_[int(RenderKind::Count)];
};

// Held by a component that the render module must know about: joins on Awake, leaves on destruction.
class RenderSlot {
public:
    RenderSlot() = default;
    RenderSlot(const RenderSlot&) {} // a copied component joins on its own
    RenderSlot& operator=(const RenderSlot&) { return *this; }
    ~RenderSlot() { Leave(); }
    void Join(Component* c, RenderKind kind);
    void Leave();

private:
    friend class RenderWorld;
    RenderWorld* rw_ = nullptr;
    Component* c_ = nullptr;
    RenderKind kind_ = RenderKind::Renderer;
    size_t index_ = 0; // in the render world's list of its kind
};

} // namespace eng
