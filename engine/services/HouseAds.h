#pragma once
// The local ad network: house ads. Load latency and fill per ad-unit id come from a settings file, so a
// failing tier can be played and tested:
//   {"countdown": 5, "interstitialCountdown": 3,
//    "default": {"latency": 0.5, "fill": true},
//    "units": {"high-rewarded-1": {"latency": 1, "fill": false, "error": "no fill", "title": "..."}}}
// A key of "units" names one ad-unit id, or every id that begins with it and a "-" ("high" stands for
// "high-rewarded-1", "high-interstitial-2", ...); an exact id wins, then the longest key.
// Latency and countdowns run on real (unscaled) frame time: the game does not pause for an ad.
// The reward is earned when a rewarded ad's countdown ends; the close button appears then.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"

namespace eng {

class World;

struct HouseAdSettings {
    struct Unit {
        float latency = 0.5f;
        bool fill = true;
        std::string error = "no fill";
        std::string title = "Herocity: new heroes every week";
    };
    Unit defaults;
    std::map<std::string, Unit> units;
    float countdown = 5;
    float interstitialCountdown = 3;
    const Unit& unit(const std::string& id) const;
    // Makes the ids that key stands for (as in "units") fail every load.
    void Fail(const std::string& key);
    // False with a message naming the file and JSON path; out is left as it was.
    static bool Load(const std::string& file, HouseAdSettings& out, std::string& error);
};

class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    explicit HouseAdNetwork(HouseAdSettings settings = {});
    ~HouseAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<Ad> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<Ad> CreateInterstitialAd(const std::string& adUnitId) override;

    // Runs the network from a world's frames (before each frame, on unscaled time).
    void Attach(World& world);
    // One step of realSeconds: loads, the showing ad's countdown, then queued notifications.
    void Update(float realSeconds);
    void SetPresenter(std::shared_ptr<AdPresenter> p);
    // The close button of the ad in front (before the countdown ends: closed without a reward).
    void CloseShowing();
    bool showing() const;
    const AdScreen* screen() const;
    HouseAdSettings& settings() { return settings_; }

private:
    class HouseAd;
    friend class HouseAd;
    std::shared_ptr<Ad> make(const std::string& id, AdFormat f);
    void post(std::function<void()> fn);
    void countdownEnded();
    HouseAdSettings settings_;
    std::vector<std::weak_ptr<HouseAd>> ads_;
    std::weak_ptr<HouseAd> showing_;
    AdScreen screen_;
    std::shared_ptr<AdPresenter> presenter_;
    std::vector<std::function<void()>> queue_;
};

// Stands in for the UI in headless runs: watches every ad to its end (then presses close) or skips it
// at once (closed without a reward).
class HeadlessAdPresenter : public AdPresenter {
public:
    enum class Mode { Watch, Skip };
    HeadlessAdPresenter(std::weak_ptr<HouseAdNetwork> net, Mode mode) : net_(std::move(net)), mode_(mode) {}
    void Show(const AdScreen& s) override;
    void Update(const AdScreen& s) override;
    void Hide() override { ++hidden; }
    int shown = 0, hidden = 0;

private:
    std::weak_ptr<HouseAdNetwork> net_;
    Mode mode_;
};

} // namespace eng
