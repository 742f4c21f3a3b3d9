/*
 * Flattens a world's canvases into nodes_, a list in draw order that serves both drawing and hit
 * testing. Layout refills it by walking each root canvas with visit, passing alpha, raycast
 * blocking and clip box down the tree; BuildDrawList turns it into batches and Raycast searches it
 * from the end. Pointers live in pointers_ from down to PointerUp, and their events go out through
 * Deliver. Actions such as Press, Drag and HoldStick use the same path with pointer ids of their
 * own. Listeners run in the middle of these methods and may change the maps and the tree, so state
 * is stored before a delivery and looked up again after it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
using Handler = void (PointerListener::*)(const PointerEvent&);

// The same object seen two ways: comp is what a Ref can follow and Guard takes, l is the interface
// the event is called on.
struct Listener {
    Component* comp;
    PointerListener* l;
};
// Disabled components are left out, as are listeners whose PointerKindsTaken shares no bit with
// kind. The result keeps component order, and a null object gives an empty list.
std::vector<Listener> ListenersOn(GameObject* o, unsigned kind) {
    std::vector<Listener> out;
    if (!o) return out;
    for (auto& c : o->components())
        if (c->isAlive() && c->enabled())
            if (auto* l = dynamic_cast<PointerListener*>(c.get()); l && (l->PointerKindsTaken() & kind))
                out.push_back({c.get(), l});
    return out;
}
// The search starts at from itself and climbs through the parents, so a press on a label inside a
// button ends at the button. Null comes back when nothing up to the root listens, or when from is
// null.
GameObject* FindHandler(GameObject* from, unsigned kind) {
    for (GameObject* o = from; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (!ListenersOn(o, kind).empty()) return o;
    return nullptr;
}
void Deliver(GameObject* target, unsigned kind, const char* what, Handler fn, const PointerEvent& e) {
    // Held by reference: a listener may add or destroy components (its own object's too) as it answers.
    std::vector<std::pair<Ref<Component>, PointerListener*>> held;
    // The receivers are fixed before the first call: a listener added while the event is delivered
    // does not get it, and one destroyed by an earlier listener is skipped by the r.get() test
    // below.
    for (auto& x : ListenersOn(target, kind)) held.emplace_back(x.comp, x.l);
    for (auto& [r, l] : held)
        if (Component* c = r.get())
            World::Guard(what, c, [&, l = l] { (l->*fn)(e); });
}

// Clips a triangle to an axis-aligned box (min x, min y, max x, max y) and appends what is left.
void ClipTriangle(const UiVertex* t, const glm::vec4& box, std::vector<UiVertex>& out) {
    auto inside = [&](const UiVertex& v) {
        return v.pos.x >= box.x && v.pos.y >= box.y && v.pos.x <= box.z && v.pos.y <= box.w;
    };
    // A triangle with its three corners in the box lies in it whole, since the box is convex, so
    // it is copied without building a polygon.
    if (inside(t[0]) && inside(t[1]) && inside(t[2])) {
        out.insert(out.end(), t, t + 3);
        return;
    }
    // Sutherland-Hodgman clipping: the polygon is cut by one side of the box at a time, and what
    // is left goes on to the next side. It stops early once nothing remains.
    std::vector<UiVertex> poly(t, t + 3), next;
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        // box holds min x, min y, max x, max y, so the index modulo 2 gives the axis and indices 2
        // and 3 are the upper bounds. Edge 3 is therefore axis 1 with an upper bound: max y.
        int axis = edge % 2;
        bool isMax = edge >= 2;
        float bound = box[edge];
        auto in = [&](const UiVertex& v) { return isMax ? v.pos[axis] <= bound : v.pos[axis] >= bound; };
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const UiVertex& a = poly[i];
            const UiVertex& b = poly[(i + 1) % poly.size()];
            if (in(a)) next.push_back(a);
            if (in(a) != in(b)) {
                // k is how far along a to b the bound lies: from x = 10 to x = 30 with the bound
                // at 15 it is 0.25. Position, uv and colour are mixed by the same k, so image and
                // gradient do not shift at the cut. The divisor is not zero, as a and b lie on
                // different sides.
                float k = (bound - a.pos[axis]) / (b.pos[axis] - a.pos[axis]);
                next.push_back({a.pos + (b.pos - a.pos) * k, a.uv + (b.uv - a.uv) * k, a.color + (b.color - a.color) * k});
            }
        }
        poly.swap(next);
    }
    // The clipped polygon is convex, so a fan from its first corner covers it: 5 corners give 3
    // triangles. Fewer than 3 corners give none.
    for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
}

} // namespace

GameObject* FindPointerHandler(GameObject* from, unsigned kinds) { return FindHandler(from, kinds); }

// The four corners are transformed one by one because the element may be rotated; the result is
// the upright box around them. A square of side 100 turned by 45 degrees gives a box about 141
// wide, and a RectMask on it clips to that larger box.
glm::vec4 ScreenBox(const RectTransform& r) {
    const Rect& rc = r.rect();
    glm::vec2 c[4] = {r.LocalToScreen(rc.min), r.LocalToScreen({rc.max().x, rc.min.y}), r.LocalToScreen(rc.max()),
                      r.LocalToScreen({rc.min.x, rc.max().y})};
    glm::vec4 box(c[0], c[0]);
    for (auto& p : c) box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
    return box;
}

UiSystem::UiSystem(World& w) : world_(w) {
    // First of the after-LateUpdate passes, so the renderer draws this frame's list.
    w.hooks().afterLateUpdate.AddFirst([this] { BuildDrawList(); });
    // These callbacks capture this, as does the hook above, so the system has to stay at its
    // address for as long as they can be called.
    auto& p = w.input().pointer;
    p.click = [this](GameObject* o, std::string& why) { return Click(o, &why); };
    p.press = [this](GameObject* o) { return Press(o); };
    p.stick = [this](GameObject* o, glm::vec2 v) { return HoldStick(o, v); };
    p.drag = [this](GameObject* o, glm::vec2 d) { return Drag(o, d); };
    // A replay's tap counts y from the top of the window, as screenshots do; the UI counts from the bottom.
    p.tap = [this](glm::vec2 pos) { return Tap({pos.x, float(screenSize().y) - pos.y}); };
}

glm::ivec2 UiSystem::screenSize() const {
    auto& f = world_.Extension<UiFrame>();
    return {f.screenWidth, f.screenHeight};
}

void UiSystem::SetScreenSize(int width, int height) {
    auto& f = world_.Extension<UiFrame>();
    f.screenWidth = width;
    f.screenHeight = height;
}

// Adding a canvas twice keeps one entry, so it is not laid out and drawn twice. Removal also
// sweeps out entries whose canvas has died.
void UiSystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::RemoveCanvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r.alive() || r.get() == c; });
}

// ---- layout and drawing -------------------------------------------------------------------------------

UiSystem::Node UiSystem::newNode(GameObject* o, RectTransform* rt, float alpha, bool blocks, bool hasClip,
                                 glm::vec4 clip, float ppu) {
    // The fields are given in the order Node declares them. The graphics list starts empty and is
    // then replaced by a spare one, whose memory is reused.
    Node n{o, rt, {}, alpha, blocks, hasClip, clip, ppu};
    if (!spareLists_.empty()) {
        n.graphics = std::move(spareLists_.back());
        spareLists_.pop_back();
    }
    // Disabled graphics are not collected, so an element with only disabled ones ends with an
    // empty list; both callers then drop the node and hand its list back.
    o->ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->enabled()) n.graphics.push_back(g);
    });
    return n;
}

void UiSystem::Layout() {
    // clear() empties each list but keeps its memory, and the lists go to spareLists_ before the
    // nodes that own them are destroyed.
    for (Node& n : nodes_) {
        n.graphics.clear();
        spareLists_.push_back(std::move(n.graphics));
    }
    nodes_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r.alive(); });
    std::vector<Canvas*> roots;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        Transform* parent = c->transform().parent();
        // A canvas below another one is reached by visit as part of the outer canvas. Taking it as
        // a root too would lay it out and draw it twice.
        bool nested = parent && parent->gameObject()->GetComponentInParent<Canvas>();
        if (!nested && c->isActiveAndEnabled()) roots.push_back(c);
    }
    // Higher sortOrder comes later and so lies on top, for drawing and for Raycast alike. The sort
    // is stable, so canvases with equal order stay in the order they were added.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    glm::vec2 screen(screenSize());
    for (Canvas* c : roots) {
        float s = c->ScaleFactorFor(screen);
        c->scale_ = s;
        // The canvas measures itself in UI units around its centre. On a 1280 x 720 screen with a
        // scale of 2 its size is 640 x 360, its rect starts at (-320, -180), and the matrix below
        // takes that corner to pixel (0, 0).
        c->size_ = screen / s;
        Transform& t = c->transform();
        t.SetLocalPosition({screen * 0.5f, 0.f});
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        t.SetLocalScale(glm::vec3(s));
        glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(screen * 0.5f, 0.f)), glm::vec3(s));
        RectTransform& rt = RectOf(c->gameObject());
        rt.LayoutAsRoot({-c->size_ * 0.5f, c->size_}, world);
        float alpha = 1;
        bool blocks = true;
        // Groups multiply: 0.5 inside 0.5 shows at 0.25. A group with blocksRaycasts off switches
        // hits off for its whole subtree, and a group further down cannot switch them on again.
        c->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (g->enabled()) alpha *= g->alpha, blocks = blocks && g->blocksRaycasts;
        });
        Node n = newNode(c->gameObject(), &rt, alpha, blocks, false, {}, s);
        if (!n.graphics.empty()) nodes_.push_back(std::move(n));
        else spareLists_.push_back(std::move(n.graphics));
        // The canvas's own node was added first, so its graphics lie behind those of its children.
        visit(c->gameObject(), rt, alpha, blocks, false, {}, 0);
    }
}

void UiSystem::visit(GameObject* o, const RectTransform& parent, float alpha, bool blocks, bool hasClip,
                     glm::vec4 clip, size_t depth) {
    // A copy of the children (creating a child's RectTransform runs its Awake), in a list kept per depth.
    if (children_.size() <= depth) children_.resize(depth + 1);
    children_[depth] = o->transform().children();
    // The list is indexed anew at each use instead of being held by reference, because a deeper
    // visit may resize children_ and move its elements.
    for (size_t i = 0; i < children_[depth].size(); ++i) {
        GameObject* c = children_[depth][i]->gameObject();
        if (!c->activeInHierarchy() || c->isDestroying()) continue;
        RectTransform& rt = RectOf(c);
        // The parent's rect and matrix must be final here, since the child is placed from them;
        // that is why the walk goes from parent to child.
        rt.LayoutIn(parent.rect(), parent.worldMatrix());
        float a = alpha;
        bool b = blocks;
        c->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (g->enabled()) a *= g->alpha, b = b && g->blocksRaycasts;
        });
        // The node takes the clip it inherited, not its own mask, so a RectMask cuts its
        // descendants but not its own graphics. The length of the matrix's x column is the pixels
        // per unit even when rotated: scale 2 turned by 90 degrees gives (0, 2), length 2.
        Node n = newNode(c, &rt, a, b, hasClip, clip, glm::length(glm::vec2(rt.worldMatrix()[0])));
        if (!n.graphics.empty()) nodes_.push_back(std::move(n));
        else spareLists_.push_back(std::move(n.graphics));
        bool childClip = hasClip;
        glm::vec4 box = clip;
        if (auto* m = c->GetComponent<RectMask>(); m && m->enabled()) {
            glm::vec4 mine = ScreenBox(rt);
            // Nested masks intersect: an inherited 0 to 100 in x and an own 60 to 200 leave 60 to
            // 100. Masks that do not overlap give a minimum above the maximum, which no point
            // satisfies, so nothing below is drawn or hit.
            box = hasClip ? glm::vec4(std::max(box.x, mine.x), std::max(box.y, mine.y), std::min(box.z, mine.z),
                                      std::min(box.w, mine.w))
                          : mine;
            childClip = true;
        }
        visit(c, rt, a, b, childClip, box, depth + 1);
    }
}

void UiSystem::BuildDrawList() {
    Layout();
    auto& frame = world_.Extension<UiFrame>();
    UiDrawList& list = frame.list;
    list.Clear();
    list.screenWidth = frame.screenWidth;
    list.screenHeight = frame.screenHeight;
    float H = float(frame.screenHeight);
    GraphicMesh mesh;
    std::vector<UiVertex> placed;
    for (const Node& n : nodes_) {
        // Only the drawing is skipped. The node stays in nodes_, and Raycast does not look at
        // alpha, so an element faded to 0 can still be hit unless its group stops blocking
        // raycasts.
        if (n.alpha <= 0) continue;
        const glm::mat4& m = n.rect->worldMatrix();
        // The determinant is the factor by which the matrix changes area: scale 2 by 2 gives 4,
        // and a scale of 0 on one axis gives 0.
        if (std::abs(m[0][0] * m[1][1] - m[1][0] * m[0][1]) < 1e-12f) continue; // squashed flat
        for (Graphic* g : n.graphics) {
            // One mesh is reused for every graphic, so the image and vertices of the one before
            // are removed first; a graphic that sets no image would otherwise inherit it.
            mesh.image.reset();
            mesh.vertices.clear();
            g->Populate(mesh, n.rect->rect(), PopulateContext{n.pixelsPerUnit});
            if (mesh.vertices.empty()) continue;
            placed.clear();
            for (auto& v : mesh.vertices) {
                UiVertex s = v;
                s.pos = glm::vec2(m * glm::vec4(v.pos, 0.f, 1.f));
                s.color.w *= n.alpha;
                placed.push_back(s);
            }
            // Only neighbours in draw order share a batch. Images drawn as A, B, A make three
            // batches, since merging the two A's would change what covers what.
            if (list.batches.empty() || list.batches.back().image != mesh.image) list.batches.push_back({mesh.image, {}});
            auto& tris = list.batches.back().triangles;
            for (size_t i = 0; i + 2 < placed.size(); i += 3) {
                // Clipping may append no triangle or several, so the start is remembered and the
                // flip below touches just the new vertices. The flip comes after clipping because
                // the clip box has y up; with a height of 720, y = 700 becomes 20.
                size_t from = tris.size();
                if (n.hasClip) ClipTriangle(&placed[i], n.clip, tris);
                else tris.insert(tris.end(), placed.begin() + i, placed.begin() + i + 3);
                for (size_t k = from; k < tris.size(); ++k) tris[k].pos.y = H - tris[k].pos.y; // to y down
            }
        }
    }
    if (!list.batches.empty() && list.batches.back().triangles.empty()) list.batches.pop_back();
    // Decorators run last, so what they append lies over the UI. The list they get is already in
    // y-down pixels.
    decorators(list);
}

bool UiSystem::Reachable(GameObject* o) {
    if (!o || !o->activeInHierarchy() || o->isDestroying() || !AllowsInput(o)) return false;
    auto& r = RectOf(o);
    glm::vec2 c = r.LocalToScreen(r.rect().center());
    // The hit is compared by its press handler, so a button counts as reached when its label or
    // icon is what lies under the point. This uses the nodes of the last layout and does not lay
    // out anew.
    return FindHandler(Raycast(c), kPointerPress) == o;
}

std::vector<GameObject*> UiSystem::Elements() const {
    std::vector<GameObject*> out;
    for (auto& n : nodes_)
        if (n.obj->isAlive()) out.push_back(n.obj);
    return out;
}

const UiDrawList& UiSystem::drawList() const { return world_.Extension<UiFrame>().list; }

GameObject* UiSystem::Raycast(glm::vec2 pos) {
    // Backwards through the draw order, so the first match is the topmost. Elements that do not
    // block, are clipped away at this point or lie outside a shown modal are passed over, and what
    // is behind them can be hit.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.blocks || !n.obj->isAlive() || !n.obj->activeInHierarchy() || !AllowsInput(n.obj)) continue;
        if (n.hasClip && (pos.x < n.clip.x || pos.y < n.clip.y || pos.x > n.clip.z || pos.y > n.clip.w)) continue;
        bool takes = false;
        for (Graphic* g : n.graphics) takes = takes || (g->raycastTarget && g->isAlive() && g->enabled());
        // The point is tested in the element's own space, so a rotated element is hit on its real
        // shape and not on its screen box.
        glm::vec2 local;
        if (takes && n.rect->ScreenToLocal(pos, local) && n.rect->rect().Contains(local)) return n.obj;
    }
    return nullptr;
}

void UiSystem::SetModal(GameObject* root) {
    modal_ = root;
    // The modal is already set when the releases go out, so their listeners and the raycasts of
    // the new state see it. Clearing the modal leaves held pointers alone.
    if (root) ReleaseAll();
}

// A modal that is set but inactive restricts nothing; input opens up again when it is hidden,
// without a call to SetModal.
bool UiSystem::modalShown() const {
    GameObject* m = modal_.get();
    return m && m->activeInHierarchy();
}

bool UiSystem::AllowsInput(const GameObject* o) const {
    if (!modalShown()) return true;
    GameObject* m = modal_.get();
    // The modal root itself and its descendants pass. A null object is refused while a modal is
    // shown.
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == m) return true;
    return false;
}

// ---- pointers -----------------------------------------------------------------------------------------

void UiSystem::PointerDown(int id, glm::vec2 pos) {
    // Ids from kFirstActionPointer up belong to actions, which keeps replays and key presses out
    // of the count of real input.
    if (id < kFirstActionPointer) ++pointerEvents_;
    Layout();
    down(id, pos, Raycast(pos), false);
}

void UiSystem::down(int id, glm::vec2 pos, GameObject* hit, bool aimed) {
    // The old press is finished at its last known position, so its listeners get their release
    // before the id is used again.
    if (pointers_.count(id)) PointerUp(id, pointers_[id].pos); // a lost release
    PointerState s;
    s.pos = s.pressPos = pos;
    s.hit = hit;
    s.press = FindHandler(hit, kPointerPress);
    s.drag = FindHandler(hit, kPointerDrag);
    s.aimed = aimed;
    // One drag listener that wants the threshold is enough to turn it on for the pointer; with
    // none, the first move starts the drag.
    s.useThreshold = false;
    for (auto& x : ListenersOn(s.drag.get(), kPointerDrag)) s.useThreshold = s.useThreshold || x.l->UseDragThreshold();
    // Stored before OnPointerDown goes out, so a listener already finds the pointer held and can
    // move or release it.
    pointers_[id] = s;
    PointerEvent e{id, pos, {0, 0}, pos, hit};
    if (s.press.alive()) Deliver(s.press.get(), kPointerPress, "OnPointerDown", &PointerListener::OnPointerDown, e);
}

void UiSystem::startDrag(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    s.dragging = true;
    PointerEvent e{id, s.pos, {0, 0}, s.pressPos, s.hit.get()};
    // The press is taken out of the state before its OnPointerUp, so PointerUp later sends neither
    // a second release nor a click. When one object takes both press and drag this is skipped, and
    // a click can still follow the drag.
    if (s.press.alive() && !(s.press == s.drag)) {
        GameObject* press = s.press.get();
        s.press.reset();
        s.eligibleForClick = false;
        Deliver(press, kPointerPress, "OnPointerUp", &PointerListener::OnPointerUp, e);
    }
    // Looked up again because the OnPointerUp listener may have released this pointer, which would
    // leave s dangling.
    if (auto d = pointers_.find(id); d != pointers_.end() && d->second.drag.alive())
        Deliver(d->second.drag.get(), kPointerDrag, "OnBeginDrag", &PointerListener::OnBeginDrag, e);
}

void UiSystem::PointerMove(int id, glm::vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    glm::vec2 delta = pos - it->second.pos;
    if (delta == glm::vec2(0.f)) return;
    // The new position is stored first, so the OnBeginDrag event sent by startDrag carries it.
    it->second.pos = pos;
    PointerState& s = it->second;
    // The distance counts from where the press began, not from the last move, so slow small moves
    // add up. With a threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts
    // the drag.
    if (!s.dragging && s.drag.alive() && (!s.useThreshold || glm::length(pos - s.pressPos) >= dragThreshold))
        startDrag(id);
    it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.dragging || !it->second.drag.alive()) return;
    // The move that starts a drag is also its first OnDrag, but delta covers that one move only,
    // not the way travelled below the threshold.
    PointerEvent e{id, pos, delta, it->second.pressPos, it->second.hit.get()};
    Deliver(it->second.drag.get(), kPointerDrag, "OnDrag", &PointerListener::OnDrag, e);
}

void UiSystem::PointerUp(int id, glm::vec2 pos) {
    // The last stretch is handled as a move first, so a drag gets its final delta, and a release
    // far from the press can still start one and lose the click.
    PointerMove(id, pos);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    // Erased before any delivery, with s as a copy: listeners see the pointer as no longer held
    // and may press again under the same id.
    pointers_.erase(it);
    PointerEvent e{id, pos, {0, 0}, s.pressPos, s.hit.get()};
    if (s.press.alive()) {
        GameObject* press = s.press.get();
        Deliver(press, kPointerPress, "OnPointerUp", &PointerListener::OnPointerUp, e);
        if (s.eligibleForClick && s.press.alive()) {
            bool over = s.aimed;
            if (!over) {
                // OnPointerUp may have moved or hidden things, so the layout is redone before
                // asking what lies under the release.
                Layout();
                over = FindHandler(Raycast(pos), kPointerPress) == press;
            }
            if (over) Deliver(press, kPointerPress, "OnPointerClick", &PointerListener::OnPointerClick, e);
        }
    }
    // OnEndDrag comes last, after the release and a possible click.
    if (s.dragging && s.drag.alive()) Deliver(s.drag.get(), kPointerDrag, "OnEndDrag", &PointerListener::OnEndDrag, e);
}

void UiSystem::ReleaseAll() {
    // The map is emptied before the first event, so pointers that listeners put down meanwhile go
    // into a fresh map and are not cancelled by this loop.
    auto all = std::move(pointers_);
    pointers_.clear();
    heldSticks_.clear();
    for (auto& [id, s] : all) {
        PointerEvent e{id, s.pos, {0, 0}, s.pressPos, s.hit.get()};
        if (s.press.alive()) Deliver(s.press.get(), kPointerPress, "OnPointerUp", &PointerListener::OnPointerUp, e);
        if (s.dragging && s.drag.alive())
            Deliver(s.drag.get(), kPointerDrag, "OnEndDrag", &PointerListener::OnEndDrag, e);
    }
}

void UiSystem::MouseButton(int button, bool isDown, glm::vec2 pos) {
    mouse_ = pos;
    int id = kMouseLeft - button;
    if (isDown) PointerDown(id, pos);
    else PointerUp(id, pos);
}

void UiSystem::MouseMove(glm::vec2 pos) {
    // Moves of up to 2 pixels are not counted as player input, but they still reach the held
    // buttons below.
    if (mouseSeen_ && glm::length(pos - mouse_) > 2.f) ++pointerEvents_; // the window's first report is no move
    mouseSeen_ = true;
    mouse_ = pos;
    // PointerMove ignores ids that are not held, so no check is needed here.
    for (int id : {kMouseLeft, kMouseRight, kMouseMiddle}) PointerMove(id, pos);
}

// ---- actions ------------------------------------------------------------------------------------------

int UiSystem::PressOn(GameObject* o, glm::vec2 localPoint, bool immediateDrag, bool clickNow) {
    if (!o || !o->activeInHierarchy() || o->isDestroying() || !AllowsInput(o)) return kNoPointer;
    Layout();
    auto& r = RectOf(o);
    int id = newVirtualId();
    // o is passed as the hit in place of a raycast, so nothing that covers it matters; the events
    // go to the nearest handlers from o upwards. localPoint is in the element's own units, not
    // pixels.
    down(id, r.LocalToScreen(r.rect().center() + localPoint), o, true);
    auto it = pointers_.find(id);
    // A listener may have let the pointer go during OnPointerDown. The id is still returned, and
    // later calls with it do nothing.
    if (it == pointers_.end()) return id;
    if (immediateDrag) it->second.useThreshold = false;
    if (clickNow && it->second.press.alive()) {
        // Cleared before the click goes out, so the release that follows does not click a second
        // time.
        it->second.eligibleForClick = false;
        PointerEvent e{id, it->second.pos, {0, 0}, it->second.pressPos, it->second.hit.get()};
        Deliver(it->second.press.get(), kPointerPress, "OnPointerClick", &PointerListener::OnPointerClick, e);
    }
    return id;
}

void UiSystem::MoveBy(int id, glm::vec2 delta) {
    if (auto it = pointers_.find(id); it != pointers_.end()) PointerMove(id, it->second.pos + delta);
}
void UiSystem::MoveTo(int id, glm::vec2 pos) { PointerMove(id, pos); }
void UiSystem::Release(int id) {
    // Releasing at the stored position makes the move inside PointerUp a zero step, so no extra
    // drag event is sent.
    if (auto it = pointers_.find(id); it != pointers_.end()) PointerUp(id, it->second.pos);
}

bool UiSystem::Press(GameObject* o) {
    if (!o || !o->GetComponent<Button>()) return false;
    int id = PressOn(o);
    if (id == kNoPointer) return false;
    Release(id);
    return true;
}

// The checks run from the plainest cause to the subtlest, so why names the first thing that keeps
// a finger away. Only when they have passed does a real Tap go out.
bool UiSystem::Click(GameObject* o, std::string* why) {
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (!o || o->isDestroying()) return fail("no such button");
    const std::string name = o->path();
    auto* b = o->GetComponent<Button>();
    if (!b) return fail(name + " is not a button");
    if (!o->activeInHierarchy()) {
        // Climbs to the nearest object whose own switch is off. There is one, since o is not
        // active in the hierarchy.
        const Transform* off = &o->transform();
        while (off->gameObject()->activeSelf()) off = off->parent();
        return fail(name + " is hidden (" + (off == &o->transform() ? "inactive" : off->gameObject()->path() + " is inactive") + ")");
    }
    if (!b->enabled()) return fail(name + " is not interactable (its button is disabled)");
    Canvas* canvas = o->GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return fail(name + " is hidden (on no shown canvas)");
    for (const Transform* t = &o->transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && g->alpha <= 0)
                return fail(name + " is hidden (the group on " + t->gameObject()->path() + " has alpha 0)");
    // The box and the raycast below need current positions, so the layout is done before them.
    Layout();
    auto& r = RectOf(o);
    glm::vec4 box = ScreenBox(r);
    if (box.z - box.x < 0.5f || box.w - box.y < 0.5f) return fail(name + " is hidden (scaled to nothing)");
    glm::vec2 at = r.LocalToScreen(r.rect().center());
    glm::vec2 screen(screenSize());
    char where[64];
    // The message counts y from the top, as a replay's tap does: on a screen 720 high, y = 100 is
    // reported as 620.
    std::snprintf(where, sizeof where, "(%.0f, %.0f)", at.x, screen.y - at.y);
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y)
        return fail(name + " is off the screen, at " + where);
    GameObject* hit = Raycast(at);
    if (FindHandler(hit, kPointerPress) != o) {
        if (hit) return fail(name + " is covered at " + where + " by " + hit->path());
        if (!AllowsInput(o)) return fail(name + " is outside the modal screen " + modal_->path());
        return fail(name + " takes no press at " + where + " (nothing there takes raycasts)");
    }
    if (!b->IsInteractable()) return fail(name + " is not interactable");
    Tap(at);
    return true;
}

bool UiSystem::HoldStick(GameObject* o, glm::vec2 value) {
    auto* j = o ? o->GetComponent<Joystick>() : nullptr;
    if (!j || !o->activeInHierarchy()) return false;
    // Entries whose stick is gone or whose pointer is no longer held are dropped first, so the
    // search below finds only a grip that still works.
    std::erase_if(heldSticks_, [this](auto& h) { return !h.first.alive() || !IsHeld(h.second); });
    auto it = std::find_if(heldSticks_.begin(), heldSticks_.end(), [o](auto& h) { return h.first.get() == o; });
    // Letting go succeeds even when the stick was not held.
    if (value == glm::vec2(0.f)) {
        if (it != heldSticks_.end()) {
            Release(it->second);
            heldSticks_.erase(it);
        }
        return true;
    }
    Layout();
    auto& r = RectOf(o);
    // The value is a fraction of the stick's radius: (0.5, 0) with a radius of 80 is a point 40
    // units right of the centre, then turned into pixels.
    glm::vec2 pos = r.LocalToScreen(r.rect().center() + value * j->effectiveRadius());
    if (it != heldSticks_.end()) {
        MoveTo(it->second, pos);
        return true;
    }
    // The finger lands on the stick's centre and moves out to the value, as a thumb does: a stick that
    // measures from where the finger landed reads the same value as one that measures from its centre.
    int id = PressOn(o, {0, 0});
    if (id != kNoPointer) MoveTo(id, pos);
    heldSticks_.push_back({Ref<GameObject>(o), id});
    return true;
}

bool UiSystem::Drag(GameObject* o, glm::vec2 delta) {
    if (!o || !FindHandler(o, kPointerDrag)) return false;
    // immediateDrag lifts the threshold, so a delta of 3 pixels still drags. A zero delta starts
    // no drag, as PointerMove ignores it, and the release then acts as a click if a press handler
    // was found.
    int id = PressOn(o, {0, 0}, true);
    if (id == kNoPointer) return false;
    MoveBy(id, delta);
    Release(id);
    return true;
}

// Reports true whatever lies under the point, even nothing; Click is the one that checks its
// target.
bool UiSystem::Tap(glm::vec2 pos) {
    int id = newVirtualId();
    PointerDown(id, pos);
    PointerUp(id, pos);
    return true;
}

} // namespace eng::ui
