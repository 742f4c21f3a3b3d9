#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

// Culling by subtree. A group is a subtree (a character: its bones and the parts on them) whose renderers
// are first tested as one: a sphere around the subtree root's world position that holds every member's
// world box, bounded from the local poses alone, so that no member's matrix is built for it (in a frame
// without drawing nothing else asks for the matrices of the bones animation moved). A camera that sees all
// of the sphere sees every member (their boxes lie inside it, so Sees holds); one plane with all of the
// sphere outside means the camera sees none of them (every corner of every box is outside that plane); only
// in between are the members tested one by one, as renderers outside groups always are. So every flag and
// every callback is the one the per-renderer test gives.
//
// The bound: a node at the end of the chain R -> c1 -> ... -> D lies within
// sum_k |localPosition(c_k)| * prod_{j<k} stretch(c_j) of R's position, where stretch is a bound of how far
// a node's matrix lengthens a vector (R: the norm of its world matrix's linear part; below it: the largest
// local scale, times how far the rotation's quaternion is from unit); D's world box is the box around its
// local box transformed, so it lies within stretch(chain) * (|local centre| + sqrt(3) |local half size|)
// of D's position. Bounds whose world box is the box around other members' boxes (a character's skin)
// are tested against the box around the sphere, that is a sphere sqrt(3) times as large.
struct RenderWorld::Groups {
    struct Group {
        const Transform* root = nullptr;     // the top of the subtree whose mesh renderers these are
        // The mesh members' objects and those above them up to the lowest above them all (the hub,
        // first), every node after its parent.
        std::vector<const Transform*> nodes;
        std::vector<int> parent;             // index in nodes of each node's parent (-1 for the root)
        std::vector<Renderer*> members;
        std::vector<int> node;      // per member: its object's index in nodes (-1: not a MeshRenderer)
        std::vector<uint8_t> mode;  // per member, as placed: Mode
        std::vector<const Bounds*> box; // per mesh member: its local box when the reach was worked out
        uint64_t shapeClock = 0;    // the transforms' shape clock then (0: not yet)
        float localRadius = 0;      // the reach of the mesh members' boxes from the hub, in the hub's units
        unsigned placedEpoch = 0;
        std::vector<uint8_t> sight; // as placed, 2 per camera: Sight of the sphere, of the wide sphere
    };
    enum Mode : uint8_t { Alone, Box, Wide };
    enum Sight : uint8_t { Straddles, Inside, Outside };
    // Subtrees of more objects than this are split into their children's (a level's scenery is not one).
    static constexpr int kMaxNodes = 256;

    std::vector<Group> list; // the first `used` are the groups (the others keep their room for later)
    size_t used = 0;
    unsigned hierarchy = 0, members = 0;
    bool built = false;
    unsigned epoch = 0; // placements older than this are stale (a callback may have moved anything)
    static constexpr float kSqrt3 = 1.7320508f;
    std::vector<float> reach, stretch; // scratch of Place, per node
    // Scratch of Rebuild.
    struct Entry {
        const Transform* subtree;
        const Transform* part; // the child of the subtree's root it lies under (nullptr: not a MeshRenderer)
        Renderer* r;
    };
    std::vector<const Transform*> tops, subtrees, path;
    std::vector<Entry> entries;

    void Rebuild(const std::vector<Renderer*>& renderers);
    void Place(Group& g, const std::vector<Camera::Frustum>& views);
    static uint8_t SphereSight(const Camera::Frustum& f, const glm::vec3& centre, float radius);
};

namespace {

float MaxAbs(const glm::vec3& v) { return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z))); }

} // namespace

// What a view sees of a sphere: all of it inside every plane, all of it outside one, or neither. The
// planes are those Camera::Frustum::Sees tests boxes against; the radius is widened for rounding (of the
// matrices the boxes are placed with and of the test itself).
uint8_t RenderWorld::Groups::SphereSight(const Camera::Frustum& f, const glm::vec3& centre, float radius) {
    using G = Groups;
    glm::vec3 c = f.toCamera * (centre - f.position);
    float scale = MaxAbs(centre) + MaxAbs(f.position) + MaxAbs(c) + radius;
    float r = radius + 1e-4f * scale + 1e-4f;
    const float tw = f.tanHalfWidth, th = f.tanHalfHeight;
    const float d[6] = {c.z - f.nearClip, f.farClip - c.z, tw * c.z - c.x, tw * c.z + c.x, th * c.z - c.y, th * c.z + c.y};
    const float n[6] = {1, 1, f.sideW, f.sideW, f.sideH, f.sideH};
    bool inside = true;
    for (int k = 0; k < 6; ++k) {
        float reachK = r * n[k];
        if (!(std::isfinite(d[k]) && std::isfinite(reachK))) return G::Straddles;
        if (d[k] < -reachK) return G::Outside;
        if (d[k] < reachK) inside = false;
    }
    return inside ? G::Inside : G::Straddles;
}

// The groups: the mesh renderers under each child of the largest subtrees of at most kMaxNodes objects (a
// character's rig, the bar over its head), when there are two of them or more; the other renderers of the
// subtree (a character's skin) go with its largest group.
void RenderWorld::Groups::Rebuild(const std::vector<Renderer*>& renderers) {
    // (Renderers that left were taken out of their groups then: those listed here are all alive.)
    for (Renderer* r : renderers)
        if (r) r->group_ = -1;
    used = 0;
    tops.clear();
    for (Renderer* r : renderers)
        if (r) tops.push_back(r->transform().root());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    subtrees.clear();
    auto visit = [&](auto& self, const Transform* t) -> int {
        const size_t mark = subtrees.size();
        int n = 1;
        for (const Transform* c : t->children()) n += self(self, c);
        if (n <= kMaxNodes) {
            subtrees.resize(mark); // the children's, now inside this one
            subtrees.push_back(t);
        }
        return n;
    };
    for (const Transform* t : tops) visit(visit, t);
    std::sort(subtrees.begin(), subtrees.end());
    entries.clear();
    for (Renderer* r : renderers) {
        if (!r) continue;
        const Transform* below = nullptr;
        for (const Transform* t = &r->transform(); t; below = t, t = t->parent())
            if (std::binary_search(subtrees.begin(), subtrees.end(), t)) {
                const bool mesh = ComponentCast<MeshRenderer>(r) != nullptr;
                entries.push_back({t, mesh ? (below ? below : t) : nullptr, r});
                break;
            }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.subtree != b.subtree ? a.subtree < b.subtree : a.part != b.part ? a.part > b.part : a.r < b.r;
    });
    auto add = [](Group& g, int gi, Renderer* r, int node) {
        r->group_ = gi;
        r->groupMember_ = int(g.members.size());
        g.members.push_back(r);
        g.node.push_back(node);
        g.mode.push_back(Alone);
        g.box.push_back(nullptr);
    };
    for (size_t i = 0; i < entries.size();) {
        const Transform* subtree = entries[i].subtree;
        int largest = -1;
        size_t most = 0;
        for (; i < entries.size() && entries[i].subtree == subtree && entries[i].part;) {
            size_t end = i;
            while (end < entries.size() && entries[end].subtree == subtree && entries[end].part == entries[i].part) ++end;
            if (end - i >= 2) {
                // The sphere's centre: the lowest object above them all (the hips).
                const Transform* hub = &entries[i].r->transform();
                for (size_t k = i; k < end; ++k)
                    while (!entries[k].r->transform().IsChildOf(*hub)) hub = hub->parent();
                const int gi = int(used);
                if (used == list.size()) list.emplace_back();
                Group& g = list[used++];
                g.root = entries[i].part;
                g.nodes.assign(1, hub);
                g.parent.assign(1, -1);
                g.members.clear();
                g.node.clear();
                g.mode.clear();
                g.box.clear();
                g.shapeClock = 0;
                g.placedEpoch = 0;
                for (size_t k = i; k < end; ++k) {
                    // The path up to the nodes already there, then its new nodes in order down from there.
                    path.clear();
                    const Transform* t = &entries[k].r->transform();
                    auto at = [&](const Transform* x) { return int(std::find(g.nodes.begin(), g.nodes.end(), x) - g.nodes.begin()); };
                    int found;
                    while ((found = at(t)) == int(g.nodes.size())) {
                        path.push_back(t);
                        t = t->parent();
                    }
                    for (auto it = path.rbegin(); it != path.rend(); ++it) {
                        g.parent.push_back(found);
                        found = int(g.nodes.size());
                        g.nodes.push_back(*it);
                    }
                    add(g, gi, entries[k].r, found);
                }
                if (end - i > most) {
                    most = end - i;
                    largest = gi;
                }
            }
            i = end;
        }
        // The subtree's other renderers; each frame tells whether their bounds are those of its parts.
        for (; i < entries.size() && entries[i].subtree == subtree; ++i)
            if (largest >= 0) add(list[size_t(largest)], largest, entries[i].r, -1);
    }
    built = true;
}

void RenderWorld::Groups::Place(Group& g, const std::vector<Camera::Frustum>& views) {
    g.placedEpoch = epoch;
    const glm::mat4& w = g.nodes[0]->localToWorldMatrix();
    const glm::vec3 centre(w[3]);
    // The largest stretch of the hub's world matrix: the root of the largest eigenvalue of its Gram matrix,
    // bounded by the largest row sum (exact for rotations with scale).
    float hubStretch;
    {
        const glm::vec3 a(w[0]), b(w[1]), c(w[2]);
        const float ab = std::abs(glm::dot(a, b)), ac = std::abs(glm::dot(a, c)), bc = std::abs(glm::dot(b, c));
        hubStretch = std::sqrt(std::max(glm::dot(a, a) + ab + ac, std::max(glm::dot(b, b) + ab + bc, glm::dot(c, c) + ac + bc)));
    }
    // The reach below the hub, in the hub's own units, depends on the local positions, scales and boxes
    // alone (rotations are unit quaternions: they stretch nothing, up to rounding): kept while none of them
    // changes, which in a character is always (animation turns the bones).
    const size_t n = g.nodes.size();
    bool same = g.shapeClock != 0;
    for (size_t i = 1; same && i < n; ++i) same = g.nodes[i]->shapeStamp() <= g.shapeClock;
    for (size_t m = 0; m < g.members.size(); ++m)
        if (g.node[m] >= 0) {
            const Bounds* b = static_cast<const MeshRenderer*>(g.members[m])->localBox();
            if (b != g.box[m]) {
                g.box[m] = b;
                same = false;
            }
        }
    if (!same) {
        reach.resize(n);
        stretch.resize(n);
        reach[0] = 0;
        stretch[0] = 1;
        constexpr float kUnitRotation = 1 + 1e-5f; // how far a rounded unit quaternion may stretch
        for (size_t i = 1; i < n; ++i) {
            const Transform* t = g.nodes[i];
            const size_t p = size_t(g.parent[i]);
            reach[i] = reach[p] + glm::length(t->localPosition()) * stretch[p];
            stretch[i] = stretch[p] * MaxAbs(t->localScale()) * kUnitRotation;
        }
        // Hidden members are bounded too (it costs nothing to be generous): they are not seen anyway.
        float radius = 0;
        bool finite = true;
        for (size_t m = 0; m < g.members.size(); ++m)
            if (const Bounds* b = g.box[m]) {
                const size_t i = size_t(g.node[m]);
                float d = reach[i] + stretch[i] * (glm::length(b->center()) + kSqrt3 * glm::length(b->extents()));
                finite = finite && std::isfinite(d);
                radius = std::max(radius, d);
            }
        g.localRadius = finite ? radius : std::numeric_limits<float>::infinity(); // NaN: one by one
        g.shapeClock = Transform::shapeClock();
    }
    float radius = hubStretch * g.localRadius * (1 + 1e-4f);
    float wide = 0;
    bool boxesHeld = true; // every shown mesh member is inside the sphere
    bool anyWide = false, finite = true;
    for (size_t m = 0; m < g.members.size(); ++m) {
        Renderer* r = g.members[m];
        uint8_t mode = uint8_t(Alone);
        if (g.node[m] >= 0) {
            if (g.box[m]) mode = Box;
            else if (r->isActiveAndEnabled()) boxesHeld = false;
        } else if (r->isActiveAndEnabled() && r->boundsWithin(*g.root)) {
            // With no part shown its bounds are a point at its own position.
            mode = Wide;
            anyWide = true;
            float d = glm::length(glm::vec3(r->transform().localToWorldMatrix()[3]) - centre);
            finite = finite && std::isfinite(d);
            wide = std::max(wide, d);
        }
        g.mode[m] = mode;
    }
    if (anyWide && !boxesHeld)
        for (uint8_t& mode : g.mode)
            if (mode == Wide) mode = Alone;
    wide = finite ? std::max(wide * (1 + 1e-4f), radius * kSqrt3) : std::numeric_limits<float>::infinity();
    g.sight.resize(views.size() * 2);
    for (size_t v = 0; v < views.size(); ++v) {
        g.sight[2 * v] = SphereSight(views[v], centre, radius);
        g.sight[2 * v + 1] = anyWide ? SphereSight(views[v], centre, wide) : uint8_t(Straddles);
    }
}

RenderWorld::RenderWorld(World& world) : groups_(std::make_unique<Groups>()), world_(world) {
    world.hooks().afterLateUpdate.Add([this] { AfterLateUpdate(); });
}

RenderWorld::~RenderWorld() = default;

void RenderWorld::add(RenderSlot& slot) {
    Members& m = members_[int(slot.kind_)];
    slot.index_ = m.items.size();
    m.items.push_back(slot.c_);
    m.slots.push_back(&slot);
    if (slot.kind_ == RenderKind::Renderer) {
        renderers_.push_back(static_cast<Renderer*>(slot.c_));
        ++membersVersion_;
    }
}

void RenderWorld::remove(RenderSlot& slot) {
    Members& m = members_[int(slot.kind_)];
    m.items[slot.index_] = nullptr;
    m.slots[slot.index_] = nullptr;
    if (slot.kind_ == RenderKind::Renderer) {
        renderers_[slot.index_]->group_ = -1;
        renderers_[slot.index_] = nullptr;
        ++membersVersion_;
    }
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
            if (auto* d = ComponentCast<CameraDriver>(c)) World::Guard("camera rig", c, [&] { d->Drive(dt); });
    updateVisibility();
}

void RenderWorld::updateVisibility() {
    std::vector<Camera*> cams = activeCameras();
    std::vector<Camera::Frustum> views;
    for (Camera* c : cams) views.push_back(c->frustum());
    std::vector<Renderer*> list = renderers_;
    std::vector<GameObject*> changed;
    Groups& gs = *groups_;
    ++gs.epoch;
    for (Renderer* r : list) {
        if (!r) continue;
        bool vis = false;
        if (r->isActiveAndEnabled() && !cams.empty()) {
            unsigned bit = 1u << unsigned(r->gameObject()->layer() & 31);
            // The group's sphere, placed once for the pass (again after a callback, which may move anything).
            if (!gs.built || gs.hierarchy != Transform::hierarchyVersion() || gs.members != membersVersion_) {
                gs.hierarchy = Transform::hierarchyVersion();
                gs.members = membersVersion_;
                gs.Rebuild(renderers_);
            }
            const uint8_t* sight = nullptr;
            if (r->group_ >= 0) {
                Groups::Group& g = gs.list[size_t(r->group_)];
                if (g.placedEpoch != gs.epoch) gs.Place(g, views);
                uint8_t mode = g.mode[size_t(r->groupMember_)];
                if (mode != Groups::Alone) sight = g.sight.data() + (mode == Groups::Wide ? 1 : 0);
            }
            Bounds b;
            bool haveBounds = false;
            for (size_t i = 0; i < cams.size(); ++i) {
                if (!(unsigned(cams[i]->cullingMask) & bit)) continue;
                if (sight) {
                    uint8_t s = sight[2 * i];
                    if (s == Groups::Inside) {
                        vis = true;
                        break;
                    }
                    if (s == Groups::Outside) continue;
                }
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
            auto* l = ComponentCast<VisibilityListener>(c);
            if (!l) continue;
            ++gs.epoch; // anything may move in a callback: the groups are placed again when next asked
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
                if (ComponentCast<HierarchyVisibilityListener>(c.get())) {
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
            auto* l = ComponentCast<HierarchyVisibilityListener>(c);
            if (!l || !c->isActiveAndEnabled() || l->hierarchyVisible_ == vis) continue;
            l->hierarchyVisible_ = vis;
            World::Guard(vis ? "OnHierarchyBecameVisible" : "OnHierarchyBecameInvisible", c,
                         [&] { vis ? l->OnHierarchyBecameVisible() : l->OnHierarchyBecameInvisible(); });
        }
    }
}

} // namespace eng
