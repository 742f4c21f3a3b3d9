/*
 * Lets keys and a game pad work the buttons of the UI. Before each frame Update reads the keys and
 * moves the focus, presses the focused button or presses a back button; when the UI is drawn,
 * decorate adds a frame around the focused one. Both rest on Focused, which checks the remembered
 * object against the buttons usable now and picks a new one when it has gone. The boxes used here
 * are screen rects as (left, bottom, right, top) with y up.
 */
#include "engine/ui/Navigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
glm::vec4 ScreenBox(GameObject* o) { return ui::ScreenBox(RectOf(o)); }
glm::vec2 Centre(GameObject* o) {
    glm::vec4 b = ScreenBox(o);
    return {(b.x + b.z) * 0.5f, (b.y + b.w) * 0.5f};
}
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}
// How well a button's name says "back": lower is better, -1 not at all.
int BackRank(Button* b) {
    if (auto* f = b->gameObject()->GetComponent<FocusOrder>(); f && f->back) return 0;
    std::string n = Lower(b->gameObject()->name());
    if (n.find("close") != std::string::npos) return 1;
    if (n.find("back") != std::string::npos || n.find("return") != std::string::npos) return 2;
    if (n.find("cancel") != std::string::npos) return 3;
    if (n == "no" || n == "nobtn") return 4;
    if (n.find("home") != std::string::npos) return 5;
    return -1;
}

// A FocusOrder that only marks a back button does not count, so it does not switch Move from going
// by position to going by order.
bool Authored(Button* b) {
    auto* f = b->gameObject()->GetComponent<FocusOrder>();
    return f && f->enabled() && !f->back;
}

// Starts at the object itself and goes up, so the innermost enabled group wins.
FocusGroup* GroupOf(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<FocusGroup>(); g && g->enabled()) return g;
    return nullptr;
}
} // namespace

// Both closures keep a pointer to this object, so it must stay alive and in place for as long as
// they can be called.
Navigator::Navigator(World& w) : world_(w) {
    auto& ui = UiSystem::Of(w);
    ui.decorators.Add([this](UiDrawList& list) { decorate(list); });
    w.hooks().beforeFrame.Add([this] { Update(); });
}

const std::vector<std::string>& Navigator::UpKeys() {
    static const std::vector<std::string> k = {"up", "pad_dpup", "pad_stickup"};
    return k;
}
const std::vector<std::string>& Navigator::DownKeys() {
    static const std::vector<std::string> k = {"down", "pad_dpdown", "pad_stickdown"};
    return k;
}
const std::vector<std::string>& Navigator::LeftKeys() {
    static const std::vector<std::string> k = {"left", "pad_dpleft", "pad_stickleft"};
    return k;
}
const std::vector<std::string>& Navigator::RightKeys() {
    static const std::vector<std::string> k = {"right", "pad_dpright", "pad_stickright"};
    return k;
}
const std::vector<std::string>& Navigator::ConfirmKeys() {
    static const std::vector<std::string> k = {"return", "keypad enter", "pad_a"};
    return k;
}
const std::vector<std::string>& Navigator::BackKeys() {
    static const std::vector<std::string> k = {"escape", "pad_b"};
    return k;
}


// Lists the buttons that can take the focus, in the order used for stepping: those with an
// authored order first, then the rest by row and from left to right.
std::vector<Navigator::Place> Navigator::places() {
    auto& ui = UiSystem::Of(world_);
    // The boxes are read below, so the layout has to be up to date first.
    ui.Layout();
    std::vector<Place> found;
    for (GameObject* o : ui.Elements()) {
        auto* b = o->GetComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable() || !ui.Reachable(o)) continue;
        auto* f = o->GetComponent<FocusOrder>();
        if (f && f->enabled() && f->skip) continue;
        if (mapped && mapped(o)) continue;
        found.push_back({b, ScreenBox(o), 0});
    }
    // Rows, top first: a button joins the row of the first one when either centre lies within the other's
    // height.
    auto centreY = [](const Place& p) { return (p.box.y + p.box.w) * 0.5f; };
    std::stable_sort(found.begin(), found.end(), [&](const Place& a, const Place& b) { return centreY(a) > centreY(b); });
    const Place* lead = nullptr;
    int row = -1;
    // Compares with the row's first button, not the previous one, so a staircase cannot run into
    // one row. With heights 100..140, 90..120 and 70..108, the second joins the first (105 lies in
    // 100..140), but the third starts a new row though it would match the second.
    for (Place& p : found) {
        bool joins = lead && ((centreY(p) >= lead->box.y && centreY(p) <= lead->box.w) ||
                              (centreY(*lead) >= p.box.y && centreY(*lead) <= p.box.w));
        if (!joins) lead = &p, ++row;
        p.row = row;
    }
    // Uses the row numbers settled above, because "within the other's height" is not transitive
    // and would be no valid order for a sort. The sum of left and right is twice the centre, which
    // compares the same.
    std::stable_sort(found.begin(), found.end(), [](const Place& a, const Place& b) {
        bool aa = Authored(a.b), ba = Authored(b.b);
        if (aa != ba) return aa;
        if (aa) {
            int ao = a.b->gameObject()->GetComponent<FocusOrder>()->order, bo = b.b->gameObject()->GetComponent<FocusOrder>()->order;
            if (ao != bo) return ao < bo;
        }
        if (a.row != b.row) return a.row < b.row;
        return a.box.x + a.box.z < b.box.x + b.box.z;
    });
    return found;
}

std::vector<Button*> Navigator::Focusable() {
    std::vector<Button*> out;
    for (auto& p : places()) out.push_back(p.b);
    return out;
}

// Picks the button a panel starts on: a group's chosen first if it is focusable now, else the
// first that does not look like a back button, else the first of all. The list must not be empty.
Button* Navigator::opening(const std::vector<Button*>& all) {
    for (Button* b : all)
        if (FocusGroup* g = GroupOf(b->gameObject()); g && g->first.alive())
            for (Button* c : all)
                if (c->gameObject() == g->first.get()) return c;
    for (Button* b : all)
        if (BackRank(b) < 0) return b;
    return all.front();
}

// More than a getter: when the remembered button is no longer focusable it chooses a new one and
// resets moved_ and onHud_. With no buttons at all it returns null and leaves the remembered
// object, which is found again if it comes back.
Button* Navigator::Focused() {
    auto all = Focusable();
    if (all.empty()) return nullptr;
    for (Button* b : all)
        if (focused_.alive() && b->gameObject() == focused_.get()) return b;
    Button* first = opening(all);
    focused_ = first->gameObject();
    moved_ = false; // a new panel: back at its main action
    FocusGroup* g = GroupOf(first->gameObject());
    onHud_ = g && g->hud;
    return first;
}

// Asks about moved_ again after Focused, because that call clears it when the focused button has
// gone and another was chosen.
bool Navigator::ClaimsConfirm() { Button* f = shown() && moved_ ? Focused() : nullptr;
    return f && moved_ && shown(); }

bool Navigator::IsConfirmKey(const std::string& key) {
    auto& k = ConfirmKeys();
    return std::find(k.begin(), k.end(), key) != k.end();
}

// Null forgets the focus, and the next call of Focused picks an opening button.
void Navigator::Focus(Button* b) {
    focused_ = b ? b->gameObject() : nullptr;
    onHud_ = false;
}

bool Navigator::Move(glm::vec2 dir) {
    Button* cur = Focused();
    if (!cur) return false;
    auto all = places();
    auto it = std::find_if(all.begin(), all.end(), [&](const Place& p) { return p.b == cur; });
    if (it == all.end()) return false;
    bool authored = std::any_of(all.begin(), all.end(), [](const Place& p) { return Authored(p.b); });
    // The steps are (0, -1) for down and (1, 0) for right, as y points up; both count as forward.
    bool forward = dir.y < 0 || dir.x > 0;
    Button* to = nullptr;
    // The order stops at its ends instead of wrapping. Buttons without an order stand behind the
    // authored ones and are still reached.
    if (authored) { // along the order: up and left go back, down and right forward
        if (forward && it + 1 != all.end()) to = (it + 1)->b;
        if (!forward && it != all.begin()) to = (it - 1)->b;
    } else if (dir.x != 0) { // reading order, round from the last to the first
        if (all.size() > 1) to = forward ? (it + 1 == all.end() ? all.front() : *(it + 1)).b
                                         : (it == all.begin() ? all.back() : *(it - 1)).b;
    } else { // up or down: the nearest button that way in the same column, else the nearest not further aside
        glm::vec4 a = it->box;
        float bestGap = 0, bestAcross = 0;
        bool bestOverlaps = false;
        for (auto& p : all) {
            if (p.b == cur) continue;
            float gap = forward ? a.y - p.box.w : p.box.y - a.w; // from edge to edge that way
            float along = forward ? (a.y + a.w - p.box.y - p.box.w) * 0.5f : (p.box.y + p.box.w - a.y - a.w) * 0.5f;
            // Centres level within a pixel, or lying the other way, are no candidates.
            if (along <= 1.f) continue;
            float side = std::max({p.box.x - a.z, a.x - p.box.z, 0.f}); // edge to edge across
            bool overlaps = side <= 0;
            float across = std::abs((p.box.x + p.box.z - a.x - a.z) * 0.5f);
            // Beyond 45 degrees or so: a button 60 pixels aside is dropped when its centre is 50
            // further on, and kept at 80.
            if (side > along) continue; // far to the side: not that way
            // Boxes that overlap in height would give a negative gap; they count as touching.
            gap = std::max(gap, 0.f);
            // Sharing the column comes first, so such a button 200 away beats one aside at 10.
            // Then the smaller gap wins, and gaps within half a pixel are settled by the nearer
            // centre.
            bool better = !to || (overlaps != bestOverlaps ? overlaps
                                  : std::abs(gap - bestGap) > 0.5f ? gap < bestGap
                                                                   : across < bestAcross - 0.5f);
            if (better) to = p.b, bestGap = gap, bestAcross = across, bestOverlaps = overlaps;
        }
    }
    if (to) Focus(to), moved_ = true;
    return to != nullptr;
}

bool Navigator::Confirm() {
    Button* b = Focused();
    return b && UiSystem::Of(world_).Press(b->gameObject());
}

// Unlike places, this does not leave out skipped or mapped buttons, so back can press one that
// never takes the focus. On equal ranks the first in element order stays.
Button* Navigator::BackButton() {
    auto& ui = UiSystem::Of(world_);
    ui.Layout();
    Button* best = nullptr;
    int bestRank = 99;
    for (GameObject* o : ui.Elements()) {
        auto* b = o->GetComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable() || !ui.Reachable(o)) continue;
        int r = BackRank(b);
        if (r >= 0 && r < bestRank) best = b, bestRank = r;
    }
    return best;
}

bool Navigator::Back() {
    Button* b = BackButton();
    return b && UiSystem::Of(world_).Press(b->gameObject());
}

bool Navigator::anyDown(const std::vector<std::string>& keys) {
    auto& in = world_.input();
    for (auto& k : keys)
        if (in.GetKeyDown(k) && !(reserved && reserved(k) && !(IsConfirmKey(k) && ClaimsConfirm()))) return true;
    return false;
}

void Navigator::Update() {
    // Leaves before the pointer count is compared, so pointer use in the meantime is noticed at
    // the first update after the keys are released.
    if (holdsKeys && holdsKeys()) return;
    auto& ui = UiSystem::Of(world_);
    if (ui.pointerEvents() != pointerEvents_) { // a mouse or a finger took over
        pointerEvents_ = ui.pointerEvents();
        shown_ = false;
    }
    struct Step {
        const std::vector<std::string>& keys;
        glm::vec2 dir;
    } steps[] = {{UpKeys(), {0, 1}}, {DownKeys(), {0, -1}}, {LeftKeys(), {-1, 0}}, {RightKeys(), {1, 0}}};
    for (auto& s : steps)
        if (anyDown(s.keys)) {
            Focused(); // where a panel that just opened puts it
            if (shown()) Move(s.dir);
            shown_ = true; // the first press only shows where the focus is
            onHud_ = false;
        }
    // While the focus is hidden, confirm only brings it into view; with the focus on a hud group
    // it does not even do that, and a direction key is needed.
    if (anyDown(ConfirmKeys())) {
        Focused();
        if (shown()) Confirm(); // never a button the player cannot see focused
        else if (!onHud_) shown_ = true;
    }
    // Does not depend on the focus being shown.
    if (anyDown(BackKeys())) Back();
}

void Navigator::decorate(UiDrawList& list) {
    if (!shown_) return;
    // Asked again here because the button may have gone since Update. onHud_ is read after this
    // call, which can change it.
    Button* b = Focused();
    if (!b || onHud_) return;
    glm::vec4 box = ScreenBox(b->gameObject());
    float H = float(list.screenHeight);
    const float w = 4.f, pad = 3.f;
    box += glm::vec4(-pad, -pad, pad, pad);
    glm::vec4 colour(1.f, 0.86f, 0.2f, 1.f);
    UiBatch batch;
    auto quad = [&](float x0, float y0, float x1, float y1) { // screen y up in, y down out
        // Subtracting from the screen height flips y: with a height of 720, y = 7 becomes 713.
        UiVertex a{{x0, H - y0}, {0, 0}, colour}, b2{{x1, H - y0}, {1, 0}, colour}, c{{x1, H - y1}, {1, 1}, colour},
            d{{x0, H - y1}, {0, 1}, colour};
        batch.triangles.insert(batch.triangles.end(), {a, b2, c, a, c, d});
    };
    // The bottom and top bars reach out by w on both sides to fill the corners, and the side bars
    // fit between them, so no part is drawn twice.
    quad(box.x - w, box.y - w, box.z + w, box.y);     // bottom
    quad(box.x - w, box.w, box.z + w, box.w + w);     // top
    quad(box.x - w, box.y, box.x, box.w);             // left
    quad(box.z, box.y, box.z + w, box.w);             // right
    list.batches.push_back(std::move(batch));
}

} // namespace eng::ui

HC_REGISTER(eng::ui::FocusOrder, eng::Component)
HC_REGISTER(eng::ui::FocusGroup, eng::Component)
