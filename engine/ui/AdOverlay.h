#pragma once
// The full-screen house ad drawn by the UI, over everything in the running scene: a dark backdrop, the
// ad's title, a countdown ("5", "4", ...) and, once it ends, a close button. While it is shown it is the
// UI's modal subtree, so no pointer or mapped key reaches the game's UI. It is driven by the ad network's
// frames on real time, and pointers and per-frame calls go on at time scale 0, so it works while the
// game is paused.
//
//   auto overlay = eng::ui::AdOverlay::Install(world, eng::Services::LocalAds());
//
// Its objects live on a persistent canvas "AdOverlay" (sort order kSortOrder), made on the first show.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/Ads.h"

namespace eng {
class GameObject;
class HouseAdNetwork;
class World;
} // namespace eng

namespace eng::ui {

class Button;
class Text;

class AdOverlay : public AdPresenter {
public:
    static constexpr int kSortOrder = 32000;

    // close runs when the player presses the close button (the network's CloseShowing).
    AdOverlay(World& world, std::function<void()> close);
    ~AdOverlay() override;
    // A presenter for net in world, set as the network's presenter.
    static std::shared_ptr<AdOverlay> Install(World& world, const std::shared_ptr<HouseAdNetwork>& net);

    void Show(const AdScreen& screen) override;
    void Update(const AdScreen& screen) override;
    void Hide() override;

    bool showing() const;
    // The parts, for tests and tools (nullptr before the first show).
    GameObject* root() const;
    GameObject* closeButton() const;
    std::string titleText() const;
    std::string countdownText() const;

private:
    struct Parts;
    void build();
    void apply(const AdScreen& s);
    World* world();
    std::shared_ptr<bool> worldAlive_;
    World* world_;
    std::function<void()> close_;
    std::unique_ptr<Parts> parts_;
};

} // namespace eng::ui
