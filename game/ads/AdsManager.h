#pragma once
// The one gateway to the ad network and to analytics: rewarded videos and interstitials kept loaded in
// three price tiers (high, middle, normal), shown on request, reward actions run only when earned,
// interstitials paced, and every analytics event sent from here. Created once, survives scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "game/core/BaseMonoManger.h"

class AdsManager : public BaseMonoManger<AdsManager> {
    HC_COMPONENT(AdsManager)
public:
    // Ad-unit ids: the one in use per tier, and the two it alternates between.
    std::string videoIdLow, videoIdLow1, videoIdLow2;
    std::string videoIDMiddle, videoIDMiddle1, videoIDMiddle2;
    std::string videoIDHight, videoIDHight1, videoIDHight2;
    std::string interstitialIDLow, interstitialIDLow1, interstitialIDLow2;
    std::string interstitialIDMiddle, interstitialIDMiddle1, interstitialIDMiddle2;
    std::string interstitialIDHight, interstitialIDHight1, interstitialIDHight2;
    std::string STAT; // analytics app id; empty: analytics is not started
    int xTime = 300;  // interstitial pause, in steps of 0.1 s

    // Run-time state.
    int videoIndex = 0;
    std::string msg;
    std::function<void()> videoCallBack;
    std::shared_ptr<eng::Ad> rewardedAd;
    std::string adUnitId;
    std::shared_ptr<eng::Ad> rewardedAdHeight;
    std::shared_ptr<eng::Ad> interstitial;
    std::string adUnitInterId;
    int timeADChaPing = 0, timeADChaPingHeight = 0, timeADVideo = 0, timeADVideoHeight = 0;
    std::shared_ptr<eng::Ad> interstitialHeight;
    bool canLoadEvent = true;
    int yTime = 10;
    bool canShowInterstitial = true;

    void Awake() override { BaseMonoManger<AdsManager>::Awake(); }
    void Start() override;
    void OnDestroy() override;

    void InitRewardVideoAds(int videoIndex, std::function<void()> videoCallBack, const std::string& msg);
    void InterstitialAds(const std::string& msg);
    void SendStatistics(const std::string& str, int index, const eng::AnalyticsParams& dic);

    void CreateAndLoadRewardedAd(const std::string& videoID);
    void CreateAndLoadHeightRewardedAd();
    void RequestInterstitial(const std::string& interstitialID);
    void CreateAndLoadHeightChaPingAd();
    void StatCount();

    static void Describe(eng::TypeBuilder<AdsManager>& t);

private:
    void HandleRewardedAdLoaded();
    void HandleHeightRewardedAdLoaded();
    void HandleRewardedAdLoadFail();
    void HandleHeightRewardedAdLoadFail();
    void HandleRewardedAdOpen();
    void HandleHeightRewardedAdOpen();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleOnAdLoaded();
    void HandleOnHeightAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnHeightAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    eng::Task CountADShowTimes();
    eng::Task VideoEventGate();
    eng::Task InterstitialGate();

    void Send(const char* event, const char* key, const std::string& value) { SendStatistics(event, 1, {{key, value}}); }
    // A handler of this manager for an ad notification; dropped once the manager is gone.
    std::function<void()> Hook(void (AdsManager::*fn)());
};
