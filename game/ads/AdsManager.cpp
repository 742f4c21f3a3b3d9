/*
 * Requests rewarded videos and interstitials ahead of need and shows them on demand. Each kind has
 * a chained slot, which asks for the high tier first and falls back to middle, then normal, as
 * loads fail, and a second slot that asks only for the high tier. The chained slot's last
 * requested id (adUnitId, adUnitInterId) is its state: empty starts the chain over, and the
 * failure handler reads it to pick the next tier. A close rotates the used tier's id and restarts
 * the chain. The high slot is shown first when loaded.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/services/Services.h"
#include "game/core/EventCenter.h"
#include "game/core/GameManager.h"

HC_REGISTER(AdsManager, eng::Component)

void AdsManager::Describe(eng::TypeBuilder<AdsManager>& t) {
    // Content sets the fields by these quoted names, so their spellings belong to the data format:
    // a member may be renamed, but its string must stay or existing content no longer matches.
    t.field("videoIdLow", &AdsManager::videoIdLow).field("videoIdLow1", &AdsManager::videoIdLow1);
    t.field("videoIdLow2", &AdsManager::videoIdLow2).field("videoIDMiddle", &AdsManager::videoIDMiddle);
    t.field("videoIDMiddle1", &AdsManager::videoIDMiddle1).field("videoIDMiddle2", &AdsManager::videoIDMiddle2);
    t.field("videoIDHight", &AdsManager::videoIDHight).field("videoIDHight1", &AdsManager::videoIDHight1);
    t.field("videoIDHight2", &AdsManager::videoIDHight2);
    t.field("interstitialIDLow", &AdsManager::interstitialIDLow).field("interstitialIDLow1", &AdsManager::interstitialIDLow1);
    t.field("interstitialIDLow2", &AdsManager::interstitialIDLow2);
    t.field("interstitialIDMiddle", &AdsManager::interstitialIDMiddle);
    t.field("interstitialIDMiddle1", &AdsManager::interstitialIDMiddle1);
    t.field("interstitialIDMiddle2", &AdsManager::interstitialIDMiddle2);
    t.field("interstitialIDHight", &AdsManager::interstitialIDHight);
    t.field("interstitialIDHight1", &AdsManager::interstitialIDHight1);
    t.field("interstitialIDHight2", &AdsManager::interstitialIDHight2);
    t.field("STAT", &AdsManager::STAT).field("xTime", &AdsManager::xTime);
    t.field("videoIndex", &AdsManager::videoIndex).field("msg", &AdsManager::msg).field("adUnitId", &AdsManager::adUnitId);
    t.field("adUnitInterId", &AdsManager::adUnitInterId).field("timeADChaPing", &AdsManager::timeADChaPing);
    t.field("timeADChaPingHeight", &AdsManager::timeADChaPingHeight).field("timeADVideo", &AdsManager::timeADVideo);
    t.field("timeADVideoHeight", &AdsManager::timeADVideoHeight).field("canLoadEvent", &AdsManager::canLoadEvent);
    t.field("yTime", &AdsManager::yTime).field("canShowInterstitial", &AdsManager::canShowInterstitial);
    t.op("InterstitialAds", &AdsManager::InterstitialAds);
}

namespace {
// After each use a tier's id alternates between its "1" and "2" ids.
void Rotate(std::string& inUse, const std::string& one, const std::string& two) { inUse = inUse == one ? two : one; }

// The tier of a chained load: normal when forced, high when the chain starts over, else middle.
// keys: the request events of the normal, high and middle tiers.
std::pair<const char*, std::string> PickTier(const std::string& forced, const std::string& inUse, const std::string& low,
                                             const std::string& high, const std::string& middle, const char* const (&keys)[3]) {
    // Only whether forced is empty counts: the id returned is low, whatever forced holds. It is
    // tested first because the failure handler forces the normal tier while inUse still holds the
    // middle id.
    if (!forced.empty()) return {keys[0], low};
    if (inUse.empty()) return {keys[1], high};
    return {keys[2], middle};
}

// After a close: the id of the tier the chain used moves on (the high tier's when it names no other).
void RotateUsed(const std::string& used, std::string* const (&low)[3], std::string* const (&middle)[3], std::string* const (&high)[3]) {
    std::string* const(&t)[3] = used == *low[0] ? low : used == *middle[0] ? middle : high;
    // An id in use that equals neither alternate becomes the first one, so a tier that starts on
    // some third id goes to "1", then "2", then "1" again.
    Rotate(*t[0], *t[1], *t[2]);
}
} // namespace

std::function<void()> AdsManager::Hook(void (AdsManager::*fn)()) {
    // The handler holds a Ref and looks the manager up at each call. Capturing the bare pointer
    // would leave it dangling if an ad reports after the manager is destroyed.
    return [self = eng::Ref<AdsManager>(this), fn] {
        if (AdsManager* m = self.get()) (m->*fn)();
    };
}

void AdsManager::Start() {
    if (_instance.get() != this) return; // a duplicate on its way out
    // Needs the GameManager and its manager to exist by now. The ids must be replaced before the
    // requests below read them, and the alternates are replaced too, so that a rotation stays on
    // the test id.
    if (GameManager::Instance()->manager->ads.isTask) {
        for (std::string* id : {&videoIdLow, &videoIdLow1, &videoIdLow2, &videoIDMiddle, &videoIDMiddle1, &videoIDMiddle2,
                                &videoIDHight, &videoIDHight1, &videoIDHight2})
            *id = eng::AdNetwork::kTestRewardedId;
        for (std::string* id : {&interstitialIDLow, &interstitialIDLow1, &interstitialIDLow2, &interstitialIDMiddle,
                                &interstitialIDMiddle1, &interstitialIDMiddle2, &interstitialIDHight,
                                &interstitialIDHight1, &interstitialIDHight2})
            *id = eng::AdNetwork::kTestInterstitialId;
    }
    eng::Services::Ads().Initialize([] {});
    CreateAndLoadRewardedAd("");
    CreateAndLoadHeightRewardedAd();
    RequestInterstitial("");
    CreateAndLoadHeightChaPingAd();
    StatCount();
    StartCoroutine(CountADShowTimes());
}

void AdsManager::OnDestroy() {
    // Either pointer may be null here: a duplicate leaves Start before it has requested an ad.
    for (auto* ad : {&interstitial, &interstitialHeight})
        if (*ad) (*ad)->Destroy();
}

void AdsManager::SendStatistics(const std::string& str, int index, const eng::AnalyticsParams& dic) {
    eng::Services::Analytics().Event(str, index, dic);
}

void AdsManager::StatCount() {
    if (STAT.empty()) return;
    auto& a = eng::Services::Analytics();
    a.Init(STAT, "GooglePlay");
    a.PageBegin("主页面");
    a.PageEnd("主页面");
}

eng::Task AdsManager::CountADShowTimes() {
    while (true) {
        co_await eng::Wait(5);
        // One step is five seconds, counted since the matching ad last loaded, as the load
        // handlers set their counter back to 0: an ad that has waited 20 seconds has gained about
        // 4.
        ++timeADChaPing, ++timeADChaPingHeight, ++timeADVideo, ++timeADVideoHeight;
    }
}

// ---- rewarded videos --------------------------------------------------------------------------------

void AdsManager::CreateAndLoadRewardedAd(const std::string& videoID) {
    static const char* const keys[3] = {"本次请求普通视频", "本次请求高价视频", "本次请求中价视频"};
    // With both videoID and adUnitId empty this picks the high tier; with adUnitId set, the middle
    // one; with videoID given, the normal one. The picked id is stored below, where the failure
    // and close handlers read it.
    auto [key, id] = PickTier(videoID, adUnitId, videoIdLow, videoIDHight, videoIDMiddle, keys);
    Send("视频统计", key, "0" + msg);
    adUnitId = id;
    rewardedAd = eng::Services::Ads().CreateRewardedAd(adUnitId);
    rewardedAd->OnAdLoaded = Hook(&AdsManager::HandleRewardedAdLoaded);
    // A forced request is the last step of the chain, so it gets no failure handler: if the normal
    // tier fails too, this slot makes no further request until a close starts the chain over.
    if (videoID.empty()) rewardedAd->OnAdFailedToLoad = [h = Hook(&AdsManager::HandleRewardedAdLoadFail)](const eng::AdError&) { h(); };
    rewardedAd->OnAdOpening = Hook(&AdsManager::HandleRewardedAdOpen);
    rewardedAd->OnUserEarnedReward = [h = Hook(&AdsManager::HandleUserEarnedReward)](const eng::AdReward&) { h(); };
    rewardedAd->OnAdClosed = Hook(&AdsManager::HandleRewardedAdClosed);
    rewardedAd->LoadAd();
}

void AdsManager::CreateAndLoadHeightRewardedAd() {
    rewardedAdHeight = eng::Services::Ads().CreateRewardedAd(videoIDHight);
    rewardedAdHeight->OnAdLoaded = Hook(&AdsManager::HandleHeightRewardedAdLoaded);
    rewardedAdHeight->OnAdFailedToLoad = [h = Hook(&AdsManager::HandleHeightRewardedAdLoadFail)](const eng::AdError&) { h(); };
    rewardedAdHeight->OnAdOpening = Hook(&AdsManager::HandleHeightRewardedAdOpen);
    rewardedAdHeight->OnUserEarnedReward = [h = Hook(&AdsManager::HandleUserEarnedReward)](const eng::AdReward&) { h(); };
    rewardedAdHeight->OnAdClosed = Hook(&AdsManager::HandleRewardedAdClosed);
    rewardedAdHeight->LoadAd();
}

void AdsManager::HandleRewardedAdLoadFail() {
    // The id of the failed request tells which step comes next: middle falls to normal, and any
    // other id is taken as high and falls to middle.
    if (adUnitId == videoIDMiddle) {
        Send("视频统计", "中价视频请求失败", "0" + msg);
        // The argument is what forces the normal tier. An empty one would ask for the middle tier
        // again, since adUnitId still holds its id.
        CreateAndLoadRewardedAd(videoIdLow);
    } else {
        Send("视频统计", "高价视频请求失败", "0" + msg);
        // PickTier chooses the middle tier only when an id is in use, so this must be set before
        // the call.
        adUnitId = videoIDMiddle;
        CreateAndLoadRewardedAd("");
    }
}

void AdsManager::HandleHeightRewardedAdLoadFail() {
    Send("视频统计", "高价视频请求失败", "0" + msg);
    CreateAndLoadHeightRewardedAd();
    // The chained slot reads the same id, so the rotation also changes what its next high-tier
    // request asks for.
    Rotate(videoIDHight, videoIDHight1, videoIDHight2);
}

void AdsManager::HandleRewardedAdLoaded() {
    Send("视频统计", "视频激励广告被加载", "0" + msg);
    timeADVideo = 0;
}

void AdsManager::HandleHeightRewardedAdLoaded() {
    Send("视频统计", "视频激励广告被加载", "0" + msg);
    timeADVideoHeight = 0;
}

void AdsManager::HandleRewardedAdOpen() {
    Send("视频统计", "视频激励广告被打开", "0" + msg);
    Send("新Nelo事件统计", "[Rewarded] 加载至显示所需:", std::to_string(timeADVideo) + "秒");
}

void AdsManager::HandleHeightRewardedAdOpen() {
    Send("视频统计", "视频激励广告被打开", "0" + msg);
    Send("高价 Nelo事件统计", "[Rewarded] 加载至显示所需:", std::to_string(timeADVideoHeight) + "秒");
}

void AdsManager::InitRewardVideoAds(int index, std::function<void()> callBack, const std::string& message) {
    // Stored first, because the events sent later by the load, open, reward and close handlers
    // carry it as well.
    msg = message;
    // The gate limits only the counting: a second request within about a second sends no events
    // but can still show a video.
    if (canLoadEvent) {
        Send("视频统计", "视频事件触发", "摘要：" + msg);
        Send("视频广告事件统计", "视频事件触发", "摘要：" + msg);
        StartCoroutine(VideoEventGate());
        eng::Log::Debug("统计视频广告" + eng::Text::ToText(world().time().unscaledTime));
    } else {
        eng::Log::Debug("未统计视频广告");
    }
    // The reward handler runs whichever callback was stored last, so a new request replaces the
    // earlier one even when no ad turns out to be loaded.
    videoCallBack = std::move(callBack);
    eng::Ad* ad = rewardedAdHeight && rewardedAdHeight->IsLoaded() ? rewardedAdHeight.get()
                  : rewardedAd && rewardedAd->IsLoaded()           ? rewardedAd.get()
                                                                   : nullptr;
    // With neither slot loaded the request ends here: no pause is broadcast and no reward is
    // given.
    if (!ad) return;
    EventCenter::Broadcast(EventCentType::AD_PAUSE_GAME);
    ad->Show();
    // Set before the broadcast, so that a listener that reads videoIndex gets the index of this
    // request.
    videoIndex = index;
    EventCenter::Broadcast(EventCentType::VIDEO_CALLBACK);
    eng::Log::Debug("激励视频加载成功");
}

void AdsManager::HandleUserEarnedReward() {
    // Both rewarded slots report here. The callback stays stored after it has run, until the next
    // request replaces it.
    if (videoCallBack) videoCallBack();
    Send("视频统计", "激励视频被观看完毕", "1" + msg);
}

void AdsManager::HandleRewardedAdClosed() {
    // The rotation has to come before the clear, as it finds the tier by adUnitId. If the middle
    // id was in use, the middle tier moves to its other id, and the cleared adUnitId then makes
    // the new request start at the high tier.
    RotateUsed(adUnitId, {&videoIdLow, &videoIdLow1, &videoIdLow2}, {&videoIDMiddle, &videoIDMiddle1, &videoIDMiddle2},
               {&videoIDHight, &videoIDHight1, &videoIDHight2});
    adUnitId.clear();
    CreateAndLoadRewardedAd("");
    Send("视频统计", "激励视频未被观看完毕", "0" + msg);
}

eng::Task AdsManager::VideoEventGate() {
    canLoadEvent = false;
    while (true) {
        co_await eng::Wait(0.1);
        // Ten waits of 0.1 s keep the gate shut for about one second; yTime is then refilled for
        // the next run.
        if (--yTime <= 0) {
            yTime = 10;
            canLoadEvent = true;
            co_return;
        }
    }
}

// ---- interstitials ------------------------------------------------------------------------------------

void AdsManager::RequestInterstitial(const std::string& interstitialID) {
    static const char* const keys[3] = {"本次请求普通插屏", "本次请求高价插屏", "本次请求中价插屏"};
    // The same chain as for the videos, with adUnitInterId as its state: high, then middle, then
    // normal.
    auto [key, id] = PickTier(interstitialID, adUnitInterId, interstitialIDLow, interstitialIDHight, interstitialIDMiddle, keys);
    Send("插屏统计", key, "0" + msg);
    adUnitInterId = id;
    interstitial = eng::Services::Ads().CreateInterstitialAd(adUnitInterId);
    interstitial->OnAdLoaded = Hook(&AdsManager::HandleOnAdLoaded);
    // Without a handler the forced normal-tier request ends the chain, until a close restarts it.
    if (interstitialID.empty()) interstitial->OnAdFailedToLoad = [h = Hook(&AdsManager::HandleOnAdFailedToLoad)](const eng::AdError&) { h(); };
    interstitial->OnAdOpening = Hook(&AdsManager::HandleOnAdOpened);
    interstitial->OnAdClosed = Hook(&AdsManager::HandleOnAdClosed);
    interstitial->LoadAd();
}

void AdsManager::CreateAndLoadHeightChaPingAd() {
    interstitialHeight = eng::Services::Ads().CreateInterstitialAd(interstitialIDHight);
    interstitialHeight->OnAdLoaded = Hook(&AdsManager::HandleOnHeightAdLoaded);
    interstitialHeight->OnAdFailedToLoad = [h = Hook(&AdsManager::HandleOnHeightAdFailedToLoad)](const eng::AdError&) { h(); };
    interstitialHeight->OnAdOpening = Hook(&AdsManager::HandleOnAdOpened);
    interstitialHeight->OnAdClosed = Hook(&AdsManager::HandleOnAdClosed);
    interstitialHeight->LoadAd();
}

void AdsManager::HandleOnAdFailedToLoad() {
    if (adUnitInterId == interstitialIDMiddle) {
        Send("插屏统计", "中价插屏请求失败", "0" + msg);
        RequestInterstitial(interstitialIDLow);
    } else {
        Send("插屏统计", "高价插屏请求失败", "0" + msg);
        // Marks the chain as under way, so that the empty argument below leads to the middle tier
        // and not back to the high one.
        adUnitInterId = interstitialIDMiddle;
        RequestInterstitial("");
    }
}

void AdsManager::HandleOnHeightAdFailedToLoad() {
    Send("插屏统计", "高价插屏请求失败", "0" + msg);
    CreateAndLoadHeightChaPingAd();
    Rotate(interstitialIDHight, interstitialIDHight1, interstitialIDHight2);
}

void AdsManager::HandleOnAdLoaded() {
    Send("插屏统计", "插屏加载", "摘要：插屏广告被成功加载");
    timeADChaPing = 0;
}

void AdsManager::HandleOnHeightAdLoaded() {
    Send("插屏统计", "插屏加载", "摘要：插屏广告被成功加载");
    timeADChaPingHeight = 0;
}

void AdsManager::HandleOnAdOpened() {
    StartCoroutine(InterstitialGate());
    Send("插屏统计", "插屏展示", "摘要：插屏广告被成功显示");
    Send("新Nelo事件统计", "[InterstitialAd]加载至显示所需: ", std::to_string(timeADChaPing) + "秒");
}

void AdsManager::HandleOnAdClosed() {
    // Rotates first, while adUnitInterId still names the tier, and only then clears it to restart
    // at the high tier.
    RotateUsed(adUnitInterId, {&interstitialIDLow, &interstitialIDLow1, &interstitialIDLow2},
               {&interstitialIDMiddle, &interstitialIDMiddle1, &interstitialIDMiddle2},
               {&interstitialIDHight, &interstitialIDHight1, &interstitialIDHight2});
    adUnitInterId.clear();
    RequestInterstitial("");
    Send("插屏统计", "观看完插屏", "摘要：插屏广告被成功关闭");
}

void AdsManager::InterstitialAds(const std::string& message) {
    if (!canShowInterstitial) return;
    // The pause starts with the request and not with the showing, so it also runs when neither
    // interstitial is loaded.
    StartCoroutine(InterstitialGate());
    Send("插屏统计", "插屏事件触发", "摘要：" + message);
    for (auto* ad : {interstitialHeight.get(), interstitial.get()})
        if (ad && ad->IsLoaded()) {
            EventCenter::Broadcast(EventCentType::AD_PAUSE_GAME);
            // Returning after the first loaded ad keeps it to one interstitial per request; the
            // other slot stays loaded for a later one.
            ad->Show();
            return;
        }
}

eng::Task AdsManager::InterstitialGate() {
    canShowInterstitial = false;
    while (true) {
        co_await eng::Wait(0.1);
        // With one gate running, 300 waits of 0.1 s hold interstitials back for about 30 seconds;
        // xTime is then refilled.
        if (--xTime <= 0) {
            xTime = 300;
            canShowInterstitial = true;
            co_return;
        }
    }
}
