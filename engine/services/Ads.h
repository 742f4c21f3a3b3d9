#pragma once
// The ad network behind an interface: rewarded and interstitial ads per ad-unit id.
//
//   auto ad = eng::Services::Ads().CreateRewardedAd(unitId);
//   ad->OnAdLoaded = [] { ... };  ad->OnUserEarnedReward = [](const eng::AdReward&) { ... };
//   ad->LoadAd();  ...  if (ad->IsLoaded()) ad->Show();
//
// Notifications arrive on the main thread, from the frame loop, never from inside the call that caused
// them, and behind the fault barrier. A destroyed ad (Destroy, or its last shared_ptr gone) gets none.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct AdRequest {}; // the default request
struct AdError {
    int code = 0;
    std::string message;
};
struct AdReward {
    std::string type = "reward";
    double amount = 1;
};
enum class AdFormat { Rewarded, Interstitial };

class Ad {
public:
    virtual ~Ad() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdReward&)> OnUserEarnedReward; // rewarded ads only
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request = {}) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the ad over the running scene when it is loaded; otherwise nothing happens. After it
    // closes the ad is spent: load it again for another show.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual AdFormat format() const = 0;
};

class AdNetwork {
public:
    // Ad-unit ids that always fill, for test builds.
    static constexpr const char* kTestRewardedId = "house-test-rewarded";
    static constexpr const char* kTestInterstitialId = "house-test-interstitial";

    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<Ad> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<Ad> CreateInterstitialAd(const std::string& adUnitId) = 0;
};

// What a full-screen ad shows: a countdown, then a close button.
struct AdScreen {
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    float countdown = 0; // seconds
    float remaining = 0;
    bool canClose = false;
    std::string title; // the headline the ad shows
};

// The presentation of a full-screen ad, implemented by the UI. The presenter calls the network's
// CloseShowing() when the player presses close.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Show(const AdScreen& screen) = 0;
    virtual void Update(const AdScreen& /*screen*/) {}
    virtual void Hide() = 0;
};

} // namespace eng
