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
} // namespace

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

std::vector<Button*> Navigator::Focusable() {
    auto& ui = UiSystem::Of(world_);
    ui.Layout();
    struct Entry {
        Button* b;
        bool authored;
        int order;
        int row;
        float x;
    };
    std::vector<Entry> found;
    for (GameObject* o : ui.Elements()) {
        auto* b = o->GetComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable() || !ui.Reachable(o)) continue;
        auto* f = o->GetComponent<FocusOrder>();
        if (f && f->enabled() && f->skip) continue;
        if (mapped && mapped(o)) continue;
        glm::vec2 c = Centre(o);
        found.push_back({b, f && f->enabled() && !f->back, f ? f->order : 0, int(std::lround(-c.y / 40.f)), c.x});
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.authored != b.authored) return a.authored;
        if (a.authored && a.order != b.order) return a.order < b.order;
        if (a.row != b.row) return a.row < b.row;
        return a.x < b.x;
    });
    std::vector<Button*> out;
    for (auto& e : found) out.push_back(e.b);
    return out;
}

Button* Navigator::Focused() {
    auto all = Focusable();
    if (all.empty()) return nullptr;
    for (Button* b : all)
        if (focused_.alive() && b->gameObject() == focused_.get()) return b;
    focused_ = all.front()->gameObject();
    moved_ = false; // a new panel: back at its first button
    return all.front();
}

bool Navigator::ClaimsConfirm() { Button* f = shown_ && moved_ ? Focused() : nullptr;
    return f && moved_; }

bool Navigator::IsConfirmKey(const std::string& key) {
    auto& k = ConfirmKeys();
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Navigator::Focus(Button* b) { focused_ = b ? b->gameObject() : nullptr; }

bool Navigator::Move(glm::vec2 dir) {
    Button* cur = Focused();
    if (!cur) return false;
    auto all = Focusable();
    bool authored = false;
    for (Button* b : all)
        if (auto* f = b->gameObject()->GetComponent<FocusOrder>(); f && f->enabled() && !f->back) authored = true;
    if (authored) { // along the order: up and left go back, down and right forward
        auto it = std::find(all.begin(), all.end(), cur);
        bool forward = dir.y < 0 || dir.x > 0;
        if (forward && it + 1 != all.end()) return Focus(*(it + 1)), moved_ = true;
        if (!forward && it != all.begin()) return Focus(*(it - 1)), moved_ = true;
        return false;
    }
    glm::vec2 from = Centre(cur->gameObject());
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : all) {
        if (b == cur) continue;
        glm::vec2 d = Centre(b->gameObject()) - from;
        float along = glm::dot(d, dir);
        if (along <= 1.f) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        float score = along + 2.f * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (best) Focus(best), moved_ = true;
    return best != nullptr;
}

bool Navigator::Confirm() {
    Button* b = Focused();
    return b && UiSystem::Of(world_).Press(b->gameObject());
}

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
            if (shown_) Move(s.dir);
            shown_ = true; // the first press only shows where the focus is
        }
    if (anyDown(ConfirmKeys())) {
        shown_ = true;
        Confirm();
    }
    if (anyDown(BackKeys())) Back();
}

void Navigator::decorate(UiDrawList& list) {
    if (!shown_) return;
    Button* b = Focused();
    if (!b) return;
    glm::vec4 box = ScreenBox(b->gameObject());
    float H = float(list.screenHeight);
    const float w = 4.f, pad = 3.f;
    box += glm::vec4(-pad, -pad, pad, pad);
    glm::vec4 colour(1.f, 0.86f, 0.2f, 1.f);
    UiBatch batch;
    auto quad = [&](float x0, float y0, float x1, float y1) { // screen y up in, y down out
        UiVertex a{{x0, H - y0}, {0, 0}, colour}, b2{{x1, H - y0}, {1, 0}, colour}, c{{x1, H - y1}, {1, 1}, colour},
            d{{x0, H - y1}, {0, 1}, colour};
        batch.triangles.insert(batch.triangles.end(), {a, b2, c, a, c, d});
    };
    quad(box.x - w, box.y - w, box.z + w, box.y);     // bottom
    quad(box.x - w, box.w, box.z + w, box.w + w);     // top
    quad(box.x - w, box.y, box.x, box.w);             // left
    quad(box.z, box.y, box.z + w, box.w);             // right
    list.batches.push_back(std::move(batch));
}

} // namespace eng::ui

HC_REGISTER(eng::ui::FocusOrder, eng::Component)
