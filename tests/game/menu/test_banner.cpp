/*
 * Covers the menu's banner in three parts: when it is shown, what a click on it does, and how its
 * picture is animated. Visibility is decided from the number of owned skins when the menu opens. A
 * click goes through the scene's own binding to a recording URL handler and the recorded
 * analytics. The animation test builds its own object in a bare world to control the component's
 * fields.
 */
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Graphic.h"
#include "game/ui/GifUrl.h"
#include "game/ui/ImagePlay.h"
#include "game/ui/ShowHutuiUI.h"
#include "MenuScene.h"

using menu_test::MenuScene;

namespace {

// The handler holds a pointer to this object, so it is removed in the destructor. Tests declare it
// before the scene, which makes it outlive the scene.
struct OpenedUrls {
    std::vector<std::string> urls;
    OpenedUrls() {
        eng::SetOpenUrlHandler([this](const std::string& u) {
            urls.push_back(u);
            return true;
        });
    }
    ~OpenedUrls() { eng::SetOpenUrlHandler({}); }
};

// Marks the first skins entries as owned and clears the rest, whatever the asset says.
auto Owning(int skins) {
    return [skins](ManagerVars& v) {
        for (int i = 0; i < int(v.playerInfo.skinInfos.size()); ++i) v.playerInfo.skinInfos[i].isLock = i < skins;
    };
}

} // namespace

TEST(ShowHutuiUI, TheBannerShowsOnlyWithMoreThanTwoOwnedSkins) {
    for (auto [skins, shown] : {std::pair{1, false}, {2, false}, {3, true}, {4, true}}) {
        MenuScene m(Owning(skins));
        auto* banner = m.panel<ShowHutuiUI>();
        ASSERT_TRUE(banner);
        EXPECT_EQ(m.shown(banner), shown) << skins;
    }
    MenuScene m(Owning(2)); // a third skin bought: shown at the next visit
    // Ownership changes after the panels have started, so the banner stays hidden until Open loads
    // the menu again.
    m.vars().playerInfo.skinInfos[2].isLock = true;
    EXPECT_FALSE(m.shown(m.panel<ShowHutuiUI>()));
    m.Open();
    EXPECT_TRUE(m.shown(m.panel<ShowHutuiUI>()));
}

TEST(GifUrl, AClickReportsAndOpensThePageAndNoAddressDoesNothing) {
    OpenedUrls opened;
    MenuScene m(Owning(3));
    auto* banner = m.panel<GifUrl>();
    ASSERT_TRUE(banner && m.shown(banner));
    // Copied because the field is cleared further down.
    const std::string page = banner->GifUrlStr;
    ASSERT_FALSE(page.empty());
    m.click(banner->gameObject()); // bound in the scene
    EXPECT_EQ(opened.urls, std::vector<std::string>{page});
    ASSERT_EQ(m.events->count(GifUrl::kEvent), 1);
    for (auto& r : m.events->rows)
        if (r.name == GifUrl::kEvent) {
            EXPECT_EQ(r.key + "=" + r.value, std::string("more=") + "摘要：玩家点击more game");
        }

    banner->GifUrlStr.clear();
    // With an empty address the click neither opens a page nor reports an event, so both counts
    // stay at 1.
    m.click(banner->gameObject());
    EXPECT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(m.events->count(GifUrl::kEvent), 1);
}

TEST(ImagePlay, FlipsThroughItsFramesInBothModesAndStopsWhenHidden) {
    // The flip can be driven by physics steps or by frames, and both must keep the same pace.
    for (bool physicsSteps : {true, false}) {
        eng::test::TestWorld t;
        auto* o = t.Make("Banner");
        auto* image = o->AddComponent<eng::ui::Image>();
        // Hidden before the component is added, so its mode and sprites are in place when it first
        // becomes active.
        o->SetActive(false);
        auto* flip = o->AddComponent<ImagePlay>();
        flip->isFixUpdate = physicsSteps;
        for (const char* s : {"RolePortrait_0", "RolePortrait_1", "RolePortrait_2"}) {
            std::string error;
            flip->sprites.push_back({s, eng::ui::Sprite::Find(s, error)});
        }
        o->SetActive(true);
        t.Seconds(1.1); // about 0.33 s a frame at playSpeed 0.3: three steps, wrapped to frame 0
        EXPECT_EQ(flip->frame(), 0) << physicsSteps;
        // At 1.43 s in total the fourth step, due at about 1.33 s, has passed, which moves on from
        // frame 0 to frame 1.
        t.Seconds(0.33);
        EXPECT_EQ(flip->frame(), 1) << physicsSteps;
        EXPECT_EQ(image->currentSprite(), flip->sprites[1].get()) << physicsSteps;
        o->SetActive(false);
        t.Seconds(2);
        EXPECT_EQ(flip->frame(), 1) << physicsSteps;
        flip->isPlay = false; // frames go on but are not shown
        o->SetActive(true);
        t.Seconds(0.4);
        EXPECT_EQ(image->currentSprite(), flip->sprites[1].get()) << physicsSteps;
    }
}
