#pragma once
// The UI of a world: lays out every screen-space canvas, builds the draw list for the renderer after
// LateUpdate, and routes pointers. Positions are screen pixels with the origin at the bottom left, y up
// (the SDL translator in engine/input flips window coordinates).
//
// Routing: a pointer goes down on the topmost graphic that takes raycasts; the element it pressed is the
// nearest object from there upwards with a listener for presses (down / up / click) and, separately, for
// drags (begin / drag / end). All its later events go to those elements, whatever is under it then.
// A drag starts once the pointer has moved dragThreshold pixels (at once for listeners without a
// threshold); when the drag element is not the press element, starting the drag releases the press and
// no click follows. A click needs the release over the press element.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Callbacks.h"
#include "engine/core/World.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiDraw.h"

namespace eng::ui {

class Canvas;
class Graphic;
class RectTransform;

// The screen box (min x, min y, max x, max y) of an element at its last layout.
glm::vec4 ScreenBox(const RectTransform& r);

class UiSystem {
public:
    explicit UiSystem(World& w);
    static UiSystem& Of(World& w) { return w.Extension<UiSystem>(); }

    glm::ivec2 screenSize() const;
    void SetScreenSize(int width, int height); // normally written by the window

    // Lays out every canvas now (also done before each pointer press and each frame's draw).
    void Layout();
    // Layout plus the draw list in UiFrame.
    void BuildDrawList();
    const UiDrawList& drawList() const;

    // ---- pointers ----
    void PointerDown(int id, glm::vec2 pos);
    void PointerMove(int id, glm::vec2 pos);
    void PointerUp(int id, glm::vec2 pos);
    // Mouse buttons 0 left, 1 right, 2 middle, as pointers -1, -2, -3; a move moves every held button.
    void MouseButton(int button, bool down, glm::vec2 pos);
    void MouseMove(glm::vec2 pos);
    // Cancels every pointer (focus lost): ends drags, releases presses, no clicks.
    void ReleaseAll();
    bool IsHeld(int id) const { return pointers_.count(id) > 0; }
    glm::vec2 mousePosition() const { return mouse_; }
    float dragThreshold = 10.f;

    // Canvases take part while shown and enabled.
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

    // The topmost element under a screen point that takes raycasts (nullptr: none).
    GameObject* Raycast(glm::vec2 pos);
    // A press at the centre of o would reach o (it is shown and no other element covers it there).
    bool Reachable(GameObject* o);
    // The elements with graphics of the last layout, in draw order.
    std::vector<GameObject*> Elements() const;
    // Presses and moves of the real mouse and fingers so far (not of actions).
    long pointerEvents() const { return pointerEvents_; }
    // Run at the end of each draw list (the focus frame, overlays).
    CallbackList<UiDrawList&> decorators;

    // While a modal subtree is set and shown, only it takes pointers: presses elsewhere hit nothing and
    // actions aimed at other elements are refused. Setting one releases every pointer held. nullptr clears.
    void SetModal(GameObject* root);
    GameObject* modal() const { return modal_.get(); }
    bool modalShown() const;
    // False when a shown modal subtree keeps o from input.
    bool AllowsInput(const GameObject* o) const;

    // ---- actions (replays, the input mapping layer) ----
    // Presses and releases a button at once, by a pointer of its own aimed at it: whatever covers it, the
    // button takes the press (the focus's confirm). False when o has no button or is hidden; a
    // non-interactable button takes the press and does nothing.
    bool Press(GameObject* o);
    // Presses and releases a button as a finger does: at the centre of its rect on screen, through the
    // normal routing. False, with why naming the button and what keeps a finger from it, when o is not a
    // button, is hidden (inactive, on no shown canvas, scaled to nothing, off the screen, under a group of
    // zero alpha), is not interactable, or is covered there (by the topmost element taking raycasts).
    bool Click(GameObject* o, std::string* why = nullptr);
    // Holds a joystick at a value by a pointer of its own until the next call; (0, 0) lets it go.
    bool HoldStick(GameObject* o, glm::vec2 value);
    // Presses an element at its centre, drags it by delta pixels and lets go.
    bool Drag(GameObject* o, glm::vec2 delta);
    // A press and release at a screen point, through the normal routing.
    bool Tap(glm::vec2 pos);
    // A pointer held on a given element, moved by deltas (the mapping layer's drags and buttons).
    // localPoint is from the element's centre; with immediateDrag the first move starts a drag.
    // With clickNow the element is clicked at once (keys and pad buttons act on press); the pointer stays
    // held, for the pressed look, and its release clicks nothing more.
    int PressOn(GameObject* o, glm::vec2 localPoint = {0, 0}, bool immediateDrag = false,
                bool clickNow = false); // id or kNoPointer
    void MoveBy(int id, glm::vec2 delta);
    void MoveTo(int id, glm::vec2 pos);
    void Release(int id);

private:
    struct PointerState {
        glm::vec2 pos{0.f}, pressPos{0.f};
        Ref<GameObject> hit, press, drag;
        bool dragging = false;
        bool eligibleForClick = true;
        bool useThreshold = true;
        bool aimed = false; // made by an action for one element: the release over anything clicks it
    };
    struct Node {
        GameObject* obj;
        RectTransform* rect;
        std::vector<Graphic*> graphics;
        float alpha;
        bool blocks;
        bool hasClip;
        glm::vec4 clip; // screen min x, min y, max x, max y
        float pixelsPerUnit;
    };

    void visit(GameObject* o, const RectTransform& parent, float alpha, bool blocks, bool hasClip, glm::vec4 clip,
               size_t depth);
    void down(int id, glm::vec2 pos, GameObject* hit, bool aimed);
    void startDrag(int id);
    int newVirtualId() { return nextVirtual_++; }

    World& world_;
    std::vector<Node> nodes_; // draw order of the last layout
    // Kept from layout to layout so that a frame's layout allocates nothing once the UI stays the same:
    std::vector<std::vector<Transform*>> children_;  // the children being visited, per depth
    std::vector<std::vector<Graphic*>> spareLists_; // emptied graphics lists of the last layout's nodes
    Node newNode(GameObject* o, RectTransform* rt, float alpha, bool blocks, bool hasClip, glm::vec4 clip, float ppu);
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    std::vector<std::pair<Ref<GameObject>, int>> heldSticks_;
    Ref<GameObject> modal_;
    glm::vec2 mouse_{0.f};
    long pointerEvents_ = 0;
    bool mouseSeen_ = false;
    int nextVirtual_ = kFirstActionPointer; // ids of pointers made by actions, above any finger
};

} // namespace eng::ui
