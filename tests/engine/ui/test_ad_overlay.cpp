// The full-screen house ad drawn by the UI, driven by pointer clicks.
#include "UiTest.h"
#include "engine/core/Strings.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/AdOverlay.h"

namespace uitest {
namespace {

struct AdOverlayTest : UiTest {
    std::shared_ptr<eng::HouseAdNetwork> net;
    std::shared_ptr<eng::ui::AdOverlay> overlay;
    eng::ui::Button* gameButton = nullptr;
    int gameClicks = 0;
    std::vector<std::string> got;

    void SetUp() override {
        UiTest::SetUp();
        eng::HouseAdSettings s;
        s.units["tv"] = {0.1f, true, "", "Hero TV"};
        net = std::make_shared<eng::HouseAdNetwork>(s);
        net->Attach(t.world());
        overlay = eng::ui::AdOverlay::Install(t.world(), net);
        // A game button in the middle of the screen, under where the overlay's panel goes.
        gameButton = Box("Play", {0, 0}, {200, 80})->AddComponent<eng::ui::Button>();
        gameButton->AddListener([this] { ++gameClicks; });
    }
    std::shared_ptr<eng::Ad> Loaded(eng::AdFormat f, const std::string& id) {
        auto ad = f == eng::AdFormat::Rewarded ? net->CreateRewardedAd(id) : net->CreateInterstitialAd(id);
        ad->OnUserEarnedReward = [this](const eng::AdReward&) { got.push_back("reward"); };
        ad->OnAdClosed = [this] { got.push_back("closed"); };
        ad->LoadAd();
        t.Frames(5);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
    void ClickAt(glm::vec2 p) {
        ui.PointerDown(0, p);
        ui.PointerUp(0, p);
    }
    glm::vec2 CentreOf(eng::GameObject* o) {
        ui.Layout();
        auto& r = eng::ui::RectOf(o);
        return r.LocalToScreen(r.rect().center());
    }
};

TEST_F(AdOverlayTest, RewardedAdCountsDownInRealTimeWhilePausedThenClosesOnClick) {
    auto ad = Loaded(eng::AdFormat::Rewarded, "tv");
    t->SetTimeScale(0); // the game may be paused behind the ad
    ad->Show();
    ASSERT_TRUE(overlay->showing());
    EXPECT_EQ(overlay->titleText(), "Hero TV");
    EXPECT_EQ(overlay->countdownText(), "5");
    EXPECT_FALSE(overlay->closeButton()->activeSelf());

    // Input meant for the game goes nowhere: a tap over the game button, a mapped press on it.
    ClickAt(At(0, 0));
    EXPECT_FALSE(ui.Click(gameButton->gameObject()));
    EXPECT_EQ(gameClicks, 0);

    std::vector<std::string> shown;
    for (int f = 0; f < 30 * 5 + 2; ++f) {
        t.Frames(1);
        if (shown.empty() || shown.back() != overlay->countdownText()) shown.push_back(overlay->countdownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
    EXPECT_EQ(got, (std::vector<std::string>{"reward"}));
    ASSERT_TRUE(overlay->closeButton()->activeInHierarchy());

    ClickAt(CentreOf(overlay->closeButton()));
    EXPECT_FALSE(overlay->showing());
    t.Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"reward", "closed"}));
    ClickAt(At(0, 0)); // the game's UI answers again
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(ui.modal(), nullptr);
}

TEST_F(AdOverlayTest, OverlayLiesOverEveryCanvasAndIsReusedForTheNextAd) {
    // A game canvas that sorts above everything else of the game still lies under the ad.
    auto* top = t.Add<eng::ui::Canvas>("TopCanvas");
    top->sortOrder = 1000;
    auto* img = t.Make("Cover", top->gameObject())->AddComponent<eng::ui::Image>();
    eng::ui::RectOf(img->gameObject()).Stretch();

    std::vector<std::shared_ptr<eng::Ad>> ads; // kept, or their notifications are dropped
    for (int round = 0; round < 2; ++round) {
        auto ad = ads.emplace_back(Loaded(eng::AdFormat::Interstitial, eng::AdNetwork::kTestInterstitialId));
        ad->Show();
        EXPECT_EQ(overlay->countdownText(), "3");
        t.Frames(1);
        ui.Layout();
        EXPECT_EQ(ui.Raycast(At(0, 0))->name(), "Panel");
        EXPECT_EQ(ui.Raycast(At(-600, -340))->name(), "Backdrop");
        t.Seconds(3.1);
        ClickAt(CentreOf(overlay->closeButton()));
        EXPECT_FALSE(overlay->showing());
    }
    t.Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"closed", "closed"})) << "no reward for an interstitial";
    EXPECT_EQ(t->FindObjectsOfType<eng::ui::Canvas>(true).size(), 3u) << "one overlay canvas, reused";
}

// An ad without a headline of its own shows the network's, in the player's language.
TEST_F(AdOverlayTest, TheHeadlineIsDrawnInThePlayersLanguage) {
    auto ad = Loaded(eng::AdFormat::Rewarded, eng::AdNetwork::kTestRewardedId);
    ad->Show();
    auto* title = overlay->root()->transform().Find("Panel/Title")->gameObject()->GetComponent<eng::ui::Text>();
    std::vector<std::string> drawn;
    for (const char* lang : {"zh", "en"}) {
        eng::Strings::SetLanguage(lang);
        t.Frames(1);
        drawn.push_back(title->shownText());
    }
    eng::Strings::SetLanguage("zh");
    EXPECT_EQ(drawn, (std::vector<std::string>{"英雄城：每周都有新英雄", "Herocity: new heroes every week"}));
}

} // namespace
} // namespace uitest
