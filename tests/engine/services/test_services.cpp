/*
 * Exercises the house ad network and the analytics store through their public calls. The ad tests
 * load a settings file, attach the network to a test world and collect the ads' callbacks as
 * strings in one shared list, stepping frames so that order and frame number can both be compared.
 * The presenter's mode decides whether an ad's countdown is watched or skipped. The analytics
 * tests write to a temporary directory under a fixed clock, then read the rows back directly and
 * through the command's printed output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Run.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/services/Analytics.h"
#include "engine/services/HouseAds.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {

// The process id keeps parallel runs apart, and leftovers under the same path are removed. The
// directory is not created here, so a test that writes a file straight into it must create it
// first.
std::string TempDir(const char* name) {
    auto d = std::filesystem::temp_directory_path() / ("hc_services_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d.string();
}

struct AdsTest : ::testing::Test {
    test::TestWorld t;
    std::shared_ptr<HouseAdNetwork> net;
    std::shared_ptr<HeadlessAdPresenter> screen;
    std::vector<std::string> got;
    void SetUp() override {
        HouseAdSettings s;
        std::string err;
        ASSERT_TRUE(HouseAdSettings::Load(SERVICES_FIXTURES "/ads.json", s, err)) << err;
        net = std::make_shared<HouseAdNetwork>(s);
        net->Attach(t.world());
    }
    // May be called again in mid-test to change the mode; screen then refers to the new presenter,
    // whose counts are its own.
    void Present(HeadlessAdPresenter::Mode m) {
        screen = std::make_shared<HeadlessAdPresenter>(net, m);
        net->SetPresenter(screen);
    }
    // The callbacks hold the fixture by pointer, so an ad must not notify after the fixture is
    // gone. Loads and rewards carry the frame number because their timing is under test.
    std::shared_ptr<Ad> Make(AdFormat f, const std::string& id) {
        auto ad = f == AdFormat::Rewarded ? net->CreateRewardedAd(id) : net->CreateInterstitialAd(id);
        ad->OnAdLoaded = [this, id] { got.push_back(id + ".loaded@" + std::to_string(t->time().frameCount)); };
        ad->OnAdFailedToLoad = [this, id](const AdError& e) { got.push_back(id + ".failed:" + e.message); };
        ad->OnAdOpening = [this, id] { got.push_back(id + ".opening"); };
        ad->OnUserEarnedReward = [this, id](const AdReward&) { got.push_back(id + ".reward@" + std::to_string(t->time().frameCount)); };
        ad->OnAdClosed = [this, id] { got.push_back(id + ".closed"); };
        return ad;
    }
};

} // namespace

TEST_F(AdsTest, RewardedAdLoadsShowsCountsDownEarnsOnceAndCloses) {
    Present(HeadlessAdPresenter::Mode::Watch);
    bool initialised = false;
    net->Initialize([&] { initialised = true; });
    auto ad = Make(AdFormat::Rewarded, "mid");
    ad->LoadAd();
    EXPECT_TRUE(got.empty()) << "notifications come from the frame loop, not from the call";
    t.Frames(15);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(got, std::vector<std::string>{"mid.loaded@15"});
    EXPECT_TRUE(ad->IsLoaded());
    t->SetTimeScale(0); // the game does not pause for an ad; the countdown runs on real time
    ad->Show();
    EXPECT_TRUE(net->showing());
    t.Frames(90);
    // Shown after frame 15 and rewarded at frame 75: 60 frames, or 2 s at 30 frames a second,
    // although scaled time stands still.
    EXPECT_EQ(got, (std::vector<std::string>{"mid.loaded@15", "mid.opening", "mid.reward@75", "mid.closed"}));
    EXPECT_EQ(screen->shown, 1);
    EXPECT_EQ(screen->hidden, 1);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is spent";
    ad->Show();
    // As long as the first showing was given, so a late callback from the spent ad would still be
    // caught.
    t.Frames(90);
    EXPECT_EQ(got.size(), 4u);
    EXPECT_TRUE(t.log.contains("not loaded"));
}

TEST_F(AdsTest, FailuresSkipsInterstitialsAndDestroyFollowTheSettings) {
    Present(HeadlessAdPresenter::Mode::Skip);
    auto high = Make(AdFormat::Rewarded, "high");
    auto inter = Make(AdFormat::Interstitial, "inter");
    auto gone = Make(AdFormat::Interstitial, "gone");
    high->LoadAd();
    inter->LoadAd();
    gone->LoadAd();
    // Destroyed while its load is pending, so it must leave no entry in the list below.
    gone->Destroy();
    t.Frames(30);
    // The load of high was requested first but is noted last: entries follow the time each answer
    // arrives, not the order of the calls.
    EXPECT_EQ(got, (std::vector<std::string>{"inter.loaded@15", "high.failed:no fill for high"}));
    EXPECT_FALSE(high->IsLoaded());
    got.clear();
    inter->Show();
    t.Frames(60);
    EXPECT_EQ(got, (std::vector<std::string>{"inter.opening", "inter.closed"})) << "skipped: closed at once";

    // Watching an interstitial waits for its countdown and earns nothing.
    Present(HeadlessAdPresenter::Mode::Watch);
    auto test = Make(AdFormat::Interstitial, AdNetwork::kTestInterstitialId);
    test->LoadAd();
    t.Frames(3);
    got.clear();
    test->Show();
    // Still open after 29 frames and closed within two more, which brackets a countdown of about
    // one second.
    t.Frames(29);
    EXPECT_EQ(got, std::vector<std::string>{std::string(AdNetwork::kTestInterstitialId) + ".opening"});
    t.Frames(2);
    EXPECT_EQ(got.back(), std::string(AdNetwork::kTestInterstitialId) + ".closed");

    HouseAdSettings s;
    std::string err;
    std::string bad = TempDir("ads") + ".json";
    // The temporary stream closes at the end of this statement, so Load reads a completely written
    // file.
    std::ofstream(bad) << R"({"units": {"x": {"latency": "soon"}}})";
    EXPECT_FALSE(HouseAdSettings::Load(bad, s, err));
    EXPECT_NE(err.find(bad + ": /units/x/latency: expected a number"), std::string::npos) << err;
    std::filesystem::remove(bad);
}

TEST(HouseAdSettings, AKeyStandsForItsIdAndTheIdsBeginningWithItAndADash) {
    HouseAdSettings s;
    std::string err;
    ASSERT_TRUE(HouseAdSettings::Load(SERVICES_FIXTURES "/ads.json", s, err)) << err; // "high" fails
    // An entry for the full id takes precedence over the shorter key "high", so this one id fills
    // while its siblings fail.
    s.units["high-rewarded-2"] = {0.2f, true};
    s.Fail("middle-interstitial");
    struct Case {
        const char* id;
        bool fill;
    };
    // The dash matters: "higher-rewarded-1" and "highrewarded" also begin with "high" but are not
    // covered by that key.
    for (const Case& c : {Case{"high", false}, {"high-rewarded-1", false}, {"high-interstitial-2", false},
                          {"high-rewarded-2", true}, {"higher-rewarded-1", true}, {"highrewarded", true},
                          {"middle-interstitial-1", false}, {"middle-rewarded-1", true}, {"normal-rewarded-1", true}})
        EXPECT_EQ(s.unit(c.id).fill, c.fill) << c.id;
    // The error names the key that matched, not the id that was asked for.
    EXPECT_EQ(s.unit("high-rewarded-1").error, "no fill for high");
    EXPECT_EQ(s.unit("middle-interstitial-1").latency, 0.5f); // made to fail, otherwise as before
}

struct AnalyticsTest : ::testing::Test {
    std::string dir = TempDir("analytics");
    void SetUp() override {
        std::tm when{};
        // tm_year counts from 1900 and tm_mon from 0, so this is 2024-05-01 09:00, the time
        // expected in the printed rows.
        when.tm_year = 124, when.tm_mon = 4, when.tm_mday = 1, when.tm_hour = 9;
        Clock::SetFixed(when);
    }
    // The clock and the data directory are process-wide settings, so they are put back before
    // another test can see them.
    void TearDown() override {
        Clock::ClearFixed();
        Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    std::string Command(const std::string& what) {
        app::Options o;
        o.mode = app::Options::Mode::Analytics;
        o.dataDir = dir;
        o.command = {what};
        testing::internal::CaptureStdout();
        app::RunAnalyticsCommand(o);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(AnalyticsTest, StoreKeepsEveryCallExactlyAndTheCommandPrintsIt) {
    EXPECT_EQ(Command("list"), "no analytics events recorded\n");
    {
        // The inner scope destroys this store before the next one opens the same directory.
        SqliteAnalytics a(dir);
        ASSERT_TRUE(a.ok());
        a.Init("app-1", "GooglePlay");
        a.PageBegin("主页面");
        a.PageEnd("主页面");
        a.Event("视频统计", 1, {{"视频事件触发", "摘要：复活"}});
    }
    {
        SqliteAnalytics again(dir); // a second run appends
        again.Event("视频统计", 1, {{"激励视频被观看完毕", "1复活"}});
        again.Event("插屏统计", 2, {});
    }
    std::vector<AnalyticsRecord> rows;
    std::string err;
    ASSERT_TRUE(ReadAnalytics(AnalyticsFile(dir), rows, err)) << err;
    // Four rows from the first store (init, page begin, page end, event) and two from the second.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].kind, "pageBegin");
    EXPECT_EQ(rows[1].name, "主页面");
    EXPECT_EQ(rows[3].params.at("视频事件触发"), "摘要：复活");
    EXPECT_EQ(rows[5].value, 2);

    std::string list = Command("list");
    EXPECT_NE(list.find("4\t2024-05-01 09:00:00\tevent\t视频统计\t1\t{\"视频事件触发\":\"摘要：复活\"}\n"), std::string::npos) << list;
    EXPECT_NE(list.find("1\t2024-05-01 09:00:00\tinit\tapp-1\t0\t{\"channel\":\"GooglePlay\"}\n"), std::string::npos) << list;
    // The summary counts rows, not values: the event recorded with value 2 still shows 1.
    // Parameter keys are counted under their event, and init and page rows are left out.
    EXPECT_EQ(Command("summary"), "插屏统计\t1\n视频统计\t2\n  激励视频被观看完毕\t1\n  视频事件触发\t1\n");
}

TEST_F(AnalyticsTest, ADamagedStoreIsNamedAndLeftAlone) {
    std::filesystem::create_directories(dir);
    std::string file = AnalyticsFile(dir);
    std::string junk(4096, 'x');
    std::ofstream(file, std::ios::binary) << junk;
    // Must exist before the store is constructed, since opening the damaged file may already log.
    LogCapture log;
    {
        SqliteAnalytics a(dir);
        EXPECT_FALSE(a.ok());
        // Recording into a store that failed to open must neither crash nor touch the file.
        a.Event("e", 1, {});
    }
    EXPECT_TRUE(log.contains("analytics store " + file));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "nothing overwritten";
    std::vector<AnalyticsRecord> rows;
    std::string err;
    EXPECT_FALSE(ReadAnalytics(file, rows, err));
    EXPECT_NE(err.find(file), std::string::npos);
}
