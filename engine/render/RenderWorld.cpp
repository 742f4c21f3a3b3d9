#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderWorld::RenderWorld(World& world) : world_(world) {
    world.hooks().afterLateUpdate.push_back([this] { AfterLateUpdate(); });
}

void RenderWorld::add(RenderSlot& slot) {
    Members& m = members_[int(slot.kind_)];
    slot.index_ = m.items.size();
    m.items.push_back(slot.c_);
    m.slots.push_back(&slot);
    if (slot.kind_ == RenderKind::Renderer) renderers_.push_back(static_cast<Renderer*>(slot.c_));
}

void RenderWorld::remove(RenderSlot& slot) {
    Members& m = members_[int(slot.kind_)];
    m.items[slot.index_] = nullptr;
    m.slots[slot.index_] = nullptr;
    if (slot.kind_ == RenderKind::Renderer) renderers_[slot.index_] = nullptr;
    ++m.holes;
    if (m.holes * 2 > m.items.size()) pack(slot.kind_);
}

// Drops the null entries, keeping the order (and the slots' places up to date).
void RenderWorld::pack(RenderKind kind) {
    Members& m = members_[int(kind)];
    size_t n = 0;
    for (size_t i = 0; i < m.items.size(); ++i) {
        if (!m.items[i]) continue;
        m.items[n] = m.items[i];
        m.slots[n] = m.slots[i];
        m.slots[n]->index_ = n;
        if (kind == RenderKind::Renderer) renderers_[n] = renderers_[i];
        ++n;
    }
    m.items.resize(n);
    m.slots.resize(n);
    if (kind == RenderKind::Renderer) renderers_.resize(n);
    m.holes = 0;
}

void RenderSlot::Join(Component* c, RenderKind kind) {
    if (rw_) return;
    rw_ = &RenderWorld::Of(c->world());
    c_ = c;
    kind_ = kind;
    rw_->add(*this);
}

void RenderSlot::Leave() {
    if (rw_) rw_->remove(*this);
    rw_ = nullptr;
}

std::vector<Camera*> RenderWorld::activeCameras() const {
    std::vector<Camera*> out;
    for (Component* c : members_[int(RenderKind::Camera)].items)
        if (c && c->isActiveAndEnabled()) out.push_back(static_cast<Camera*>(c));
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderWorld::AfterLateUpdate() {
    float dt = world_.time().deltaTime;
    // Drivers may be destroyed by nothing here, but a copy keeps the pass safe from additions.
    std::vector<Component*> drivers = members_[int(RenderKind::Driver)].items;
    for (Component* c : drivers)
        if (c && c->isActiveAndEnabled())
            if (auto* d = dynamic_cast<CameraDriver*>(c)) World::Guard("camera rig", c, [&] { d->Drive(dt); });
    updateVisibility();
}

void RenderWorld::updateVisibility() {
    std::vector<Camera*> cams = activeCameras();
    std::vector<Camera::Frustum> views;
    for (Camera* c : cams) views.push_back(c->frustum());
    std::vector<Renderer*> list = renderers_;
    std::vector<GameObject*> changed;
    for (Renderer* r : list) {
        if (!r) continue;
        bool vis = false;
        if (r->isActiveAndEnabled()) {
            unsigned bit = 1u << unsigned(r->gameObject()->layer() & 31);
            Bounds b;
            bool haveBounds = false;
            for (size_t i = 0; i < cams.size(); ++i) {
                if (!(unsigned(cams[i]->cullingMask) & bit)) continue;
                if (!haveBounds) {
                    b = r->worldBounds();
                    haveBounds = true;
                }
                if (views[i].Sees(b.min, b.max)) {
                    vis = true;
                    break;
                }
            }
        }
        if (vis == r->visible_) continue;
        r->visible_ = vis;
        GameObject* o = r->gameObject();
        changed.push_back(o);
        std::vector<Component*> comps;
        for (auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->isActiveAndEnabled()) continue;
            auto* l = dynamic_cast<VisibilityListener*>(c);
            if (!l) continue;
            World::Guard(vis ? "OnBecameVisible" : "OnBecameInvisible", c,
                         [&] { vis ? l->OnBecameVisible() : l->OnBecameInvisible(); });
        }
    }
    if (!changed.empty()) updateHierarchyVisibility(changed);
}

void RenderWorld::updateHierarchyVisibility(const std::vector<GameObject*>& changed) {
    // The objects above (and at) each change that carry a listener, each once.
    std::vector<GameObject*> owners;
    for (GameObject* o : changed)
        for (Transform* t = &o->transform(); t; t = t->parent()) {
            GameObject* a = t->gameObject();
            if (std::find(owners.begin(), owners.end(), a) != owners.end()) continue;
            for (auto& c : a->components())
                if (dynamic_cast<HierarchyVisibilityListener*>(c.get())) {
                    owners.push_back(a);
                    break;
                }
        }
    for (GameObject* a : owners) {
        bool vis = false;
        for (Renderer* r : a->GetComponentsInChildren<Renderer>())
            if (r->visible_) {
                vis = true;
                break;
            }
        std::vector<Component*> comps;
        for (auto& c : a->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            auto* l = dynamic_cast<HierarchyVisibilityListener*>(c);
            if (!l || !c->isActiveAndEnabled() || l->hierarchyVisible_ == vis) continue;
            l->hierarchyVisible_ = vis;
            World::Guard(vis ? "OnHierarchyBecameVisible" : "OnHierarchyBecameInvisible", c,
                         [&] { vis ? l->OnHierarchyBecameVisible() : l->OnHierarchyBecameInvisible(); });
        }
    }
}

} // namespace eng
