/*
 * Runs AdsManager against a house ad network and checks what it requests, shows and reports.
 * AdsScene registers the network and a recording analytics store, then adds the manager and fills
 * in its unit ids before any frame runs. Each test advances the test world so that loads, failures
 * and viewings can happen, calls the manager, and reads the recorded rows, the ids or the two
 * global counters fed through EventCenter. Services and listeners are shared by the whole process,
 * so the scene's destructor has to take them out again. Analytics names and keys are matched
 * exactly, so a changed text fails a test.
 */
#include <gtest/gtest.h>

#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameManager.h"
#include "kit/TestWorld.h"

namespace {

struct Recorder : eng::Analytics {
    // The fields depend on the kind: an init row holds the app id as its name and the channel as
    // its value, while page rows leave key and value empty.
    struct Row {
        std::string kind, name, key, value;
    };
    std::vector<Row> rows;
    void Init(const std::string& app, const std::string& channel) override { rows.push_back({"init", app, "channel", channel}); }
    void PageBegin(const std::string& p) override { rows.push_back({"pageBegin", p, "", ""}); }
    void PageEnd(const std::string& p) override { rows.push_back({"pageEnd", p, "", ""}); }
    // One row is written for each parameter, so an event with two parameters leaves two rows of
    // the same name and one without parameters leaves none. The number passed with the event is
    // dropped.
    void Event(const std::string& name, double, const eng::AnalyticsParams& params) override {
        for (auto& [k, v] : params) rows.push_back({"event", name, k, v});
    }
    // Name and key must match exactly; the default "*" accepts any value. Each comparison adds 0
    // or 1 to n.
    int count(const std::string& name, const std::string& key, const std::string& value = "*") const {
        int n = 0;
        for (auto& r : rows) n += r.name == name && r.key == key && (value == "*" || r.value == value);
        return n;
    }
    // Position of the first row with this key (rows.size() when none).
    size_t find(const std::string& key) const {
        // A missing key ranks behind every recorded one. In EXPECT_LT(find(a), find(b)) a missing
        // a therefore fails, but a missing b passes, so the tests also count the rows of b.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return i;
        return rows.size();
    }
};

// OnPause and OnVideo are free functions, so the scene's destructor can name the same callbacks
// again to remove them. Their counts have to be globals for that reason, and each AdsScene sets
// them back to zero.
int g_pauses = 0, g_videoCallbacks = 0;
void OnPause() { ++g_pauses; }
void OnVideo() { ++g_videoCallbacks; }

// A world with the house ads (settings per test), a recording analytics store and an AdsManager whose
// ids name the tiers: vh/vh1/vh2, vm..., vl...; ih..., im..., il...
struct AdsScene {
    eng::test::TestWorld t;
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    std::shared_ptr<eng::HouseAdNetwork> net;
    AdsManager* ads = nullptr;

    explicit AdsScene(eng::HouseAdSettings s = {}, bool isTask = false) {
        net = std::make_shared<eng::HouseAdNetwork>(s);
        net->Attach(t.world());
        net->SetPresenter(std::make_shared<eng::HeadlessAdPresenter>(net, eng::HeadlessAdPresenter::Mode::Watch));
        // Both services are in place before the manager is added, so its first requests and
        // reports already reach them.
        eng::Services::SetAds(net);
        eng::Services::SetAnalytics(rec);
        // GameManager is a shared instance and the destructor does not restore this flag. Writing
        // it in each scene, false included, keeps a test build scene from affecting the next one.
        GameManager::Instance()->manager->ads.isTask = isTask;
        ads = t.Add<AdsManager>("AdsManager");
        for (auto [field, base] : {std::pair{&AdsManager::videoIDHight, "vh"}, {&AdsManager::videoIDMiddle, "vm"},
                                   {&AdsManager::videoIdLow, "vl"}, {&AdsManager::interstitialIDHight, "ih"},
                                   {&AdsManager::interstitialIDMiddle, "im"}, {&AdsManager::interstitialIDLow, "il"}}) {
            ads->*field = base;
        }
        ads->videoIDHight1 = "vh1", ads->videoIDHight2 = "vh2", ads->videoIdLow1 = "vl1", ads->videoIdLow2 = "vl2";
        ads->interstitialIDHight1 = "ih1", ads->interstitialIDHight2 = "ih2";
        ads->STAT = "herocity-app";
        EventCenter::AddListener(EventCentType::AD_PAUSE_GAME, CallBack<>(&OnPause));
        EventCenter::AddListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&OnVideo));
        g_pauses = g_videoCallbacks = 0;
    }
    // The body runs before the members are destroyed, so the listeners and services are withdrawn
    // while the world still exists. Left in place, they would still be registered when the next
    // test starts.
    ~AdsScene() {
        EventCenter::RemoveListener(EventCentType::AD_PAUSE_GAME, CallBack<>(&OnPause));
        EventCenter::RemoveListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&OnVideo));
        eng::Services::SetAds(nullptr);
        eng::Services::SetAnalytics(nullptr);
    }
};

// Only the listed ids fail to fill. An id left out still loads, which is how vh1 can fill in the
// first test after vh has failed.
eng::HouseAdSettings Failing(std::initializer_list<const char*> ids) {
    eng::HouseAdSettings s;
    for (auto* id : ids) s.units[id] = {0.5f, false, "no fill"};
    return s;
}

} // namespace

// The chain asks for vh, vm and vl in turn and all three fail, while a separate high tier ad moves
// from vh to vh1 and loads. That ad is the one shown. Pause and video callback fire during the
// call itself, the reward only after viewing.
TEST(AdsManager, RewardedChainFallsHighMiddleNormalThenRestartsAtHighAfterAClose) {
    AdsScene s(Failing({"vh", "vm", "vl"}));
    s.t.Seconds(3);
    const auto& r = *s.rec;
    EXPECT_EQ(r.count("视频统计", "本次请求高价视频"), 1);
    EXPECT_EQ(r.count("视频统计", "中价视频请求失败"), 1);
    EXPECT_EQ(r.count("视频统计", "本次请求中价视频"), 1);
    EXPECT_EQ(r.count("视频统计", "本次请求普通视频"), 1); // its failure is not retried
    EXPECT_LT(r.find("本次请求中价视频"), r.find("本次请求普通视频"));
    EXPECT_EQ(s.ads->videoIDHight, "vh2"); // the dedicated ad retried vh, then loaded vh1
    EXPECT_EQ(r.count("视频统计", "视频激励广告被加载"), 1);
    ASSERT_GE(r.rows.size(), 3u);
    EXPECT_EQ(r.count("herocity-app", "channel", "GooglePlay"), 1); // start-up: app id, channel, then the page
    // The page rows are read by their distance from the init row, so they must follow it directly,
    // wherever it stands in the list.
    size_t init = r.find("channel");
    EXPECT_EQ(r.rows[init + 1].kind + r.rows[init + 1].name, "pageBegin主页面");
    EXPECT_EQ(r.rows[init + 2].kind + r.rows[init + 2].name, "pageEnd主页面");

    int rewards = 0;
    s.ads->InitRewardVideoAds(1, [&] {
        ++rewards;
        EXPECT_EQ(s.rec->count("视频统计", "激励视频被观看完毕"), 0); // reported after the action ran
    }, "观看广告获得皮肤[2]");
    EXPECT_EQ(g_pauses, 1);
    EXPECT_EQ(g_videoCallbacks, 1);
    EXPECT_EQ(rewards, 0); // only once it is earned
    s.t.Seconds(6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(r.count("视频统计", "激励视频被观看完毕", "1观看广告获得皮肤[2]"), 1);
    // A single finished ad is expected to leave both rows, the watched key with 1 before the text
    // and the not watched key with 0.
    EXPECT_EQ(r.count("视频统计", "激励视频未被观看完毕", "0观看广告获得皮肤[2]"), 1);
    EXPECT_EQ(r.count("高价 Nelo事件统计", "[Rewarded] 加载至显示所需:", "0秒"), 1);
    EXPECT_EQ(r.count("视频统计", "本次请求高价视频"), 2); // the chain starts over at the high tier
    EXPECT_EQ(s.ads->videoIdLow, "vl1");                 // and the normal tier's id moved on
}

// A comes first, B about 0.5 s later and C about 1.1 s after A. B falls inside the gate and is
// only logged; C is past it and counts again. No tier fills, so no call may pause the game or
// grant a reward.
TEST(AdsManager, RequestAnalyticsAreGatedAndNothingShowsWithoutALoadedAd) {
    AdsScene s(Failing({"vh", "vh1", "vh2", "vm", "vl"}));
    s.t.Frames(1);
    int rewards = 0;
    s.ads->InitRewardVideoAds(0, [&] { ++rewards; }, "A");
    s.t.Seconds(0.5);
    s.ads->InitRewardVideoAds(0, [&] { ++rewards; }, "B");
    EXPECT_TRUE(s.t.log.contains("未统计视频广告"));
    EXPECT_EQ(s.rec->count("视频统计", "视频事件触发"), 1);
    EXPECT_EQ(s.rec->count("视频广告事件统计", "视频事件触发", "摘要：A"), 1);
    s.t.Seconds(0.6);
    s.ads->InitRewardVideoAds(0, [&] { ++rewards; }, "C");
    EXPECT_EQ(s.rec->count("视频统计", "视频事件触发", "摘要：C"), 1);
    s.t.Seconds(8);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(g_pauses + g_videoCallbacks, 0);
}

TEST(AdsManager, InterstitialChainFallsHighMiddleNormalShowsTheNormalOneThenRestartsAtHigh) {
    AdsScene s(Failing({"ih", "ih1", "ih2", "im"})); // the dedicated high one never loads either
    // The scene leaves these two ids unset. They are needed here because the normal tier is the
    // one shown, and its id must have il1 to move on to.
    s.ads->interstitialIDLow1 = "il1", s.ads->interstitialIDLow2 = "il2";
    s.t.Seconds(3);
    const auto& r = *s.rec;
    EXPECT_EQ(r.count("插屏统计", "本次请求高价插屏", "0"), 1); // msg: nothing requested yet
    EXPECT_EQ(r.count("插屏统计", "中价插屏请求失败"), 1);
    EXPECT_EQ(r.count("插屏统计", "本次请求中价插屏"), 1);
    EXPECT_EQ(r.count("插屏统计", "本次请求普通插屏"), 1);
    // Only a lower bound is checked, because the dedicated ad keeps retrying and adds failures of
    // its own to the chain's one.
    EXPECT_GE(r.count("插屏统计", "高价插屏请求失败"), 2); // the chain's, and the dedicated one's retries
    EXPECT_LT(r.find("本次请求高价插屏"), r.find("本次请求中价插屏"));
    EXPECT_LT(r.find("中价插屏请求失败"), r.find("本次请求普通插屏"));
    EXPECT_EQ(r.count("插屏统计", "插屏加载"), 1); // the normal tier filled

    s.ads->InterstitialAds("无");
    EXPECT_EQ(g_pauses, 1);
    s.t.Seconds(4);
    EXPECT_EQ(r.count("插屏统计", "插屏展示"), 1);
    EXPECT_EQ(r.count("插屏统计", "观看完插屏"), 1);
    EXPECT_EQ(s.ads->interstitialIDLow, "il1"); // the shown tier's id moved on
    EXPECT_EQ(r.count("插屏统计", "本次请求高价插屏"), 2); // and the chain starts over at the high tier
}

// The calls come at about 0, 29.5 and 30.1 s, either side of a 30 s gate. All tiers fail on
// purpose: an ad that opened would shorten the wait, as the next test shows.
TEST(AdsManager, InterstitialsArePacedByTheGate) {
    AdsScene s(Failing({"ih", "ih1", "ih2", "im", "il"}));
    s.t.Frames(1);
    s.ads->InterstitialAds("无");
    EXPECT_EQ(s.rec->count("插屏统计", "插屏事件触发", "摘要：无"), 1);
    s.t.Seconds(29.5);
    s.ads->InterstitialAds("无");
    EXPECT_EQ(s.rec->count("插屏统计", "插屏事件触发"), 1); // not even analytics
    s.t.Seconds(0.6);
    s.ads->InterstitialAds("无");
    EXPECT_EQ(s.rec->count("插屏统计", "插屏事件触发"), 2);
    EXPECT_EQ(g_pauses, 0); // nothing was loaded to show
}

TEST(AdsManager, ShownInterstitialReportsAndItsOpeningShortensThePause) {
    AdsScene s;
    s.t.Seconds(1);
    // Two loads are expected, the chain's high tier and the dedicated high ad, since no id is set
    // to fail.
    EXPECT_EQ(s.rec->count("插屏统计", "插屏加载", "摘要：插屏广告被成功加载"), 2);
    s.ads->InterstitialAds("无");
    EXPECT_EQ(g_pauses, 1);
    s.t.Seconds(4);
    EXPECT_EQ(s.rec->count("插屏统计", "插屏展示", "摘要：插屏广告被成功显示"), 1);
    EXPECT_EQ(s.rec->count("新Nelo事件统计", "[InterstitialAd]加载至显示所需: ", "0秒"), 1);
    EXPECT_EQ(s.rec->count("插屏统计", "观看完插屏", "摘要：插屏广告被成功关闭"), 1);
    EXPECT_EQ(s.ads->interstitialIDHight, "ih1");
    // With the 4 s above, 16 s have passed. That is enough for the halved wait but far short of
    // the full 30 s.
    s.t.Seconds(12); // two gates lower the one counter: about 15 s in all
    s.ads->InterstitialAds("无");
    EXPECT_EQ(s.rec->count("插屏统计", "插屏事件触发"), 2);
}

TEST(AdsManager, TestBuildUsesTheNetworksTestIds) {
    AdsScene s({}, true);
    // The frame lets the manager replace the ids written by the scene. The fields sampled below
    // include some the scene filled, such as videoIDHight, and some it left alone, such as
    // videoIDMiddle1.
    s.t.Frames(1);
    for (auto* id : {&s.ads->videoIDHight, &s.ads->videoIDMiddle1, &s.ads->videoIdLow2})
        EXPECT_EQ(*id, eng::AdNetwork::kTestRewardedId);
    for (auto* id : {&s.ads->interstitialIDHight2, &s.ads->interstitialIDMiddle, &s.ads->interstitialIDLow1})
        EXPECT_EQ(*id, eng::AdNetwork::kTestInterstitialId);
}
