/*
 * Draws an ad screen as UI objects in a world and passes a press on its close button back to the
 * network. Show builds the tree when there is none, makes it the modal subtree and fills it in;
 * Update refreshes the texts while it is showing; Hide deactivates the tree, and a later Show
 * reuses it. These calls go through world(), which yields null once the world is gone, so they
 * then do nothing.
 */
#include "engine/ui/AdOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
// Tells a presenter whether its world still exists (the network may outlive it).
struct WorldLife {
    explicit WorldLife(World&) {}
    ~WorldLife() { *alive = false; }
    // Shared with the overlays, so the flag can still be read after this object, and the world
    // with it, is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

GameObject* Box(World& w, const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = w.CreateObject(name, parent);
    RectTransform& r = RectOf(o);
    r.SetAnchors(anchor, anchor);
    r.pivot = pivot;
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return o;
}

Text* Label(GameObject* o, int fontSize, glm::vec4 color) {
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}
} // namespace

struct AdOverlay::Parts {
    Ref<GameObject> root, close;
    Ref<Text> title, countdown, hint;
};

AdOverlay::AdOverlay(World& world, std::function<void()> close)
    : worldAlive_(world.Extension<WorldLife>().alive), world_(&world), close_(std::move(close)),
      parts_(std::make_unique<Parts>()) {}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
AdOverlay::~AdOverlay() = default;

std::shared_ptr<AdOverlay> AdOverlay::Install(World& world, const std::shared_ptr<HouseAdNetwork>& net) {
    std::weak_ptr<HouseAdNetwork> weak = net;
    // The callback holds the network weakly: the overlay does not keep it alive, and a press after
    // it is gone does nothing.
    auto overlay = std::make_shared<AdOverlay>(world, [weak] {
        if (auto n = weak.lock()) n->CloseShowing();
    });
    if (net) net->SetPresenter(overlay);
    return overlay;
}

World* AdOverlay::world() { return *worldAlive_ ? world_ : nullptr; }

void AdOverlay::build() {
    World& w = *world();
    GameObject* root = w.CreateObject("AdOverlay");
    w.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;

    GameObject* backdrop = w.CreateObject("Backdrop", root);
    RectOf(backdrop).Stretch();
    backdrop->AddComponent<Image>()->color = {0.02f, 0.02f, 0.05f, 0.92f}; // takes every press under it

    GameObject* panel = Box(w, "Panel", root, {760, 420}, {0, 0});
    panel->AddComponent<Image>()->color = {0.12f, 0.16f, 0.3f, 1.f};
    parts_->title = Label(Box(w, "Title", panel, {700, 90}, {0, 125}), 40, {1, 1, 1, 1});
    parts_->countdown = Label(Box(w, "Countdown", panel, {300, 150}, {0, -5}), 110, {1, 0.85f, 0.25f, 1});
    parts_->hint = Label(Box(w, "Hint", panel, {700, 50}, {0, -150}), 26, {0.8f, 0.85f, 1, 1});

    // Anchor and pivot are both the top right corner, so the button sits 28 units in from the
    // right and top edges at any screen size.
    GameObject* close = Box(w, "Close", root, {170, 64}, {-28, -28}, {1, 1}, {1, 1});
    close->AddComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
    close->AddComponent<Button>()->AddListener([this] {
        if (close_) close_();
    });
    GameObject* closeLabel = w.CreateObject("Label", close);
    RectOf(closeLabel).Stretch();
    Label(closeLabel, 30, {0.1f, 0.08f, 0.05f, 1})->text = "Close";

    parts_->root = root;
    parts_->close = close;
}

void AdOverlay::apply(const AdScreen& s) {
    if (!parts_->root) return;
    parts_->title->SetText(s.title);
    bool rewarded = s.format == AdFormat::Rewarded;
    // Rounds up, so 4.2 shows 5. The small offset keeps a hair over a whole second from jumping
    // up: 5.00005 shows 5, not 6. While the ad can't be closed the number stays at least 1, even
    // with nothing remaining.
    int seconds = int(std::ceil(s.remaining - 1e-4f));
    parts_->countdown->SetText(s.canClose ? "" : std::to_string(seconds < 1 ? 1 : seconds));
    parts_->hint->SetText(s.canClose ? (rewarded ? "Reward earned!" : "")
                                     : (rewarded ? "Watch to the end for your reward" : "The game goes on in a moment"));
    // Switched only on a change, so repeated updates don't set the same state again.
    if (parts_->close->activeSelf() != s.canClose) parts_->close->SetActive(s.canClose);
}

void AdOverlay::Show(const AdScreen& s) {
    World* w = world();
    if (!w) return;
    if (!parts_->root) build();
    parts_->root->SetActive(true);
    UiSystem::Of(*w).SetModal(parts_->root.get());
    apply(s);
}

void AdOverlay::Update(const AdScreen& s) {
    if (world() && showing()) apply(s);
}

void AdOverlay::Hide() {
    World* w = world();
    if (!w || !parts_->root) return;
    auto& ui = UiSystem::Of(*w);
    // Another subtree may have become modal since Show; it is left in place.
    if (ui.modal() == parts_->root.get()) ui.SetModal(nullptr);
    parts_->root->SetActive(false);
}

bool AdOverlay::showing() const { return parts_->root && parts_->root->activeSelf(); }
GameObject* AdOverlay::root() const { return parts_->root.get(); }
GameObject* AdOverlay::closeButton() const { return parts_->close.get(); }
std::string AdOverlay::titleText() const { return parts_->title ? parts_->title->GetText() : ""; }
std::string AdOverlay::countdownText() const { return parts_->countdown ? parts_->countdown->GetText() : ""; }

} // namespace eng::ui
