/*
 * Loads the main menu scene and checks what its main pane and role panel do: the mode written to
 * the shared vars, the panels opened and the model shown. Each test starts from a Menu, whose
 * constructor loads the scene, runs one frame and finds the two panels. Some steps go through
 * click(), which needs a button a finger could reach; others call the panel's handlers directly,
 * which also works while the panel is hidden.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/ui/ChoseRolePanel.h"
#include "game/ui/ManueMainPane.h"
#include "kit/TestWorld.h"

using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;

namespace {
struct Menu {
    eng::test::TestWorld t;
    ManueMainPane* main = nullptr;
    ChoseRolePanel* role = nullptr;
    Menu() {
        t.Load("ManueScence");
        t.Frames(1);
        main = t->FindObjectOfType<ManueMainPane>();
        // The role panel starts hidden, so the search has to be told to take in inactive objects.
        role = t->FindObjectOfType<ChoseRolePanel>(true);
    }
    // Asks the singleton on each call, so it answers for the current GameManager; the test that
    // builds a second menu leaves the first one alone from then on.
    ManagerVars& vars() { return *GameManager::Instance()->manager; }
    eng::GameObject* at(const char* path) { return role->transform().Find(path)->gameObject(); }
    std::string text(eng::GameObject* o) { return o->GetComponent<eng::ui::Text>()->GetText(); }
    bool shown(const char* path) { return at(path)->activeSelf(); }
    // Walks the children of cameraPos, where the models stand in skin order, and gives the
    // position of the active one: -1 when none is, the last when several are.
    int model() {
        int shownAt = -1, n = 0;
        for (auto* c : role->cameraPos->transform().children()) {
            if (c->gameObject()->activeSelf()) shownAt = n;
            ++n;
        }
        return shownAt;
    }
    // As a finger does: a button hidden, covered or not interactable fails the test, naming why.
    void click(eng::GameObject* o) {
        std::string why;
        EXPECT_TRUE(eng::ui::UiSystem::Of(t.world()).Click(o, &why)) << why;
    }
    void click(const eng::Ref<eng::ui::Button>& b) { click(b->gameObject()); }
};
} // namespace

TEST(ManueMainPane, ShowsCoinsStartsMusicAndStaysVisible) {
    Menu m;
    ASSERT_TRUE(m.main && m.role);
    EXPECT_TRUE(m.main->gameObject()->activeSelf());
    EXPECT_FALSE(m.role->gameObject()->activeSelf());
    EXPECT_EQ(m.text(m.main->cointext->gameObject()), "500");
    EXPECT_TRUE(AudioManager::Instance()->bgAduio->isPlaying());
    GameManager::Instance()->CoinChange(250);
    m.t.Frames(1);
    EXPECT_EQ(m.text(m.main->cointext->gameObject()), "750");
}

TEST(ManueMainPane, ModeButtonsSetTheModeAtOnceAndSwitchOnce) {
    Menu m;
    m.click(m.t->Find("MenuCanvas/SignInPanel/CloseBtn")); // a new day: the sign-in panel and the activity
    m.click(m.t->Find("MenuCanvas/ActivePanel/CloseBtn")); // panel open over the menu
    m.click(m.main->storyBtn);
    EXPECT_EQ(m.vars().GameType, 2);
    EXPECT_EQ(m.role->index, 3); // shown before the panel opens
    m.click(m.main->messionBtn); // within the half second: handled, its switch dropped
    EXPECT_EQ(m.vars().GameType, 3);
    // A little past the half second, so the switch asked for by the story click has taken place.
    m.t.Seconds(0.55);
    EXPECT_TRUE(m.role->gameObject()->activeSelf());
    EXPECT_TRUE(m.main->gameObject()->activeSelf());
    EXPECT_EQ(m.role->index, 3); // mission pre-selects skin 3 when the panel shows
    m.role->OnBackBtn();
    EXPECT_FALSE(m.role->gameObject()->activeSelf());
    EXPECT_EQ(m.model(), 0);

    m.click(m.main->siegeBtn); // the level map opens after the half second
    EXPECT_EQ(m.vars().GameType, 1);
    EXPECT_FALSE(m.main->cameraPos->activeSelf());
    m.t.Seconds(0.6);
    EXPECT_TRUE(UIManager::Instance()->GetPanel(ScenceType::MANUE, PanelType::CHOOSELEVEL)->activeSelf());
}

TEST(ChoseRolePanel, ShowsTheSkinBoard) {
    Menu m;
    m.role->OnChooseRole(2);
    const SkinInfo& s = m.vars().playerInfo.skinInfos[2];
    EXPECT_EQ(m.model(), 2);
    EXPECT_TRUE(m.shown("DownInfo/Role2/CheckRole"));
    EXPECT_FALSE(m.shown("DownInfo/Role1/CheckRole"));
    EXPECT_EQ(m.text(m.at("GetBtn/Text")), std::to_string(s.coinPay));
    EXPECT_EQ(m.text(m.at("InFoBord/Name")), s.name);
    auto* pips = m.role->transform().Find("InFoBord/Life/BloodInFo");
    // Equality counts: a strength of 3 lights pips 0 to 3, four in all, and a strength of 0 still
    // lights the first.
    for (int k = 0; k < pips->childCount(); ++k) EXPECT_EQ(pips->GetChild(k)->gameObject()->activeSelf(), s.bloodStength >= k) << k;
    // Skin 2 is not owned yet, so the ways to get it are offered and the fight button is held
    // back; skin 0 is owned and shows the reverse.
    EXPECT_TRUE(m.shown("GetBtn") && m.shown("FreeBtn") && m.role->notHaveTrans->activeSelf());
    EXPECT_FALSE(m.shown("FigntBtn"));
    m.role->OnChooseRole(0);
    EXPECT_FALSE(m.shown("GetBtn") || m.shown("FreeBtn") || m.role->notHaveTrans->activeSelf());
    EXPECT_TRUE(m.shown("FigntBtn"));
}

TEST(ChoseRolePanel, PlayingASkinUnlocksItsSkillAndOpensLoading) {
    // Skins 1 and 2 are crossed: starting with skin 1 opens slot 2, and skin 2 opens slot 1. Slot
    // 4 belongs to none of the four, so it must stay locked in each run.
    const int slotOf[] = {0, 2, 1, 3};
    for (int skin = 0; skin < 4; ++skin) {
        Menu m;
        m.role->OnChooseRole(skin);
        m.role->OnFitBtnClick();
        auto& p = m.vars().playerInfo;
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(p.skillS[slot].islock, slot != slotOf[skin]) << skin << " " << slot;
        EXPECT_EQ(p.nowUseMarital.get(), p.skinInfos[skin].spriteMaritalTexture.get());
        EXPECT_FALSE(m.role->gameObject()->activeSelf());
        EXPECT_TRUE(UIManager::Instance()->GetPanel(ScenceType::MANUE, PanelType::LOADING)->activeSelf());
    }
}

TEST(ChoseRolePanel, AlternativeFlowOffersAStrongerHeroOnSkinZero) {
    Menu m;
    m.vars().ads.isUseNewADS = true;
    m.vars().GameType = 2; // story pre-selects skin 3, not owned: skin 0 is shown
    m.role->InitRole();
    EXPECT_EQ(m.role->index, 0);
    m.role->OnFitBtnClick();
    EXPECT_TRUE(m.shown("Panel"));
    EXPECT_EQ(m.role->index, 3);
    EXPECT_EQ(m.model(), 3);
    // The start waits for the player's answer: the offer moves the choice to skin 3, but loading
    // must not open yet.
    EXPECT_FALSE(UIManager::Instance()->GetPanel(ScenceType::MANUE, PanelType::LOADING)->activeSelf());

    m.role->OnNoBtn(); // declined: skin 0's texture, the shown portrait
    auto& p = m.vars().playerInfo;
    EXPECT_EQ(p.nowUseMarital.get(), p.skinInfos[0].spriteMaritalTexture.get());
    EXPECT_EQ(p.nowUseRole.get(), p.skinInfos[3].role.get());
    EXPECT_TRUE(m.vars().achievementInfos[0].isFinish);

    // A second menu, because the first has already been through the offer.
    Menu other;
    other.vars().ads.isUseNewADS = true;
    other.vars().GameType = 2;
    other.role->InitRole();
    other.role->OnChooseRole(2); // any other skin starts at once
    other.role->OnFitBtnClick();
    EXPECT_FALSE(other.shown("Panel"));
    EXPECT_TRUE(UIManager::Instance()->GetPanel(ScenceType::MANUE, PanelType::LOADING)->activeSelf());
}
