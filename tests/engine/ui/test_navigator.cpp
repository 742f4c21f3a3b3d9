// Keyboard and gamepad focus: screen order, the panel on top, authored order, back buttons, the frame.
#include "UiTest.h"
#include "engine/ui/Navigator.h"
#include "engine/ui/PausedMark.h"

using namespace eng;
using eng::ui::Navigator;

namespace {
// Buttons made by Btn write their names into clicks, and Order and FocusName turn the navigator's
// answers into strings, so a test can compare a whole focus state with one text.
class NavigatorTest : public uitest::UiTest {
protected:
    // The reference can be bound here because the base class, and t with it, is constructed before
    // this member.
    Navigator& nav = Navigator::Of(t.world());
    std::vector<std::string> clicks;
    GameObject* Btn(const std::string& name, glm::vec2 pos, GameObject* parent = nullptr, glm::vec2 size = {120, 50}) {
        GameObject* o = Box(name, pos, size, parent);
        // The name is captured by value because the listener runs after this call has returned.
        o->AddComponent<ui::Button>()->AddListener([this, name] { clicks.push_back(name); });
        return o;
    }
    std::string Order() {
        std::string s;
        for (auto* b : nav.Focusable()) s += (s.empty() ? "" : " ") + b->gameObject()->name();
        return s;
    }
    std::string FocusName() {
        auto* b = nav.Focused();
        return b ? b->gameObject()->name() : "-";
    }
};
} // namespace

// The buttons are made out of order to show that position decides, not creation. A stands 4 units
// higher than B yet shares its row, and comes first because it is further left. From E the second
// down finds nothing lower, so the focus stays. Up from E, at x 0, has C at -100 and D at 100
// equally far away; C, the earlier one in screen order, is expected.
TEST_F(NavigatorTest, ScreenOrderAndArrowsMoveToTheNearestButtonThatWay) {
    // A grid: two rows of two, and one below.
    Btn("B", {100, 100});
    Btn("A", {-100, 104}); // the same row, a few units higher
    Btn("C", {-100, 0});
    Btn("D", {100, 0});
    Btn("E", {0, -150});
    EXPECT_EQ(Order(), "A B C D E");
    EXPECT_EQ(FocusName(), "A");
    struct Step {
        const char* key;
        const char* then;
    } steps[] = {{"right", "B"}, {"down", "D"}, {"left", "C"}, {"down", "E"}, {"down", "E"}, {"up", "C"},
                 {"pad_dpright", "D"}, {"pad_stickup", "B"}};
    for (auto& s : steps) {
        t.Press(s.key);
        EXPECT_EQ(FocusName(), s.then) << s.key;
    }
    // Both confirm keys press the focused button, which the last step left at B.
    t.Press("return");
    t.Press("pad_a");
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"}));
}

// Under spans x -360 to -240 and the panel -400 to 0, so Under is out of reach until the panel is
// hidden. Hidden and Off stay out even then, one being inactive and the other not interactable.
TEST_F(NavigatorTest, OnlyTheButtonsOfThePanelOnTopAreReachable) {
    Btn("Under", {-300, 0});
    Btn("Hidden", {300, 0})->SetActive(false);
    Btn("Off", {0, 200})->GetComponent<ui::Button>()->interactable = false;
    GameObject* panel = Box("Panel", {-200, 0}, {400, 400}); // covers Under
    Btn("Ok", {0, -50}, panel);
    Btn("CloseBtn", {150, 150}, panel, {60, 40});
    EXPECT_EQ(Order(), "CloseBtn Ok");
    panel->SetActive(false);
    EXPECT_EQ(Order(), "Under");
    EXPECT_EQ(FocusName(), "Under") << "the focus falls back when its panel goes";
    // A modal subtree keeps the rest out even where it does not cover it.
    panel->SetActive(true);
    ui.SetModal(panel);
    // Free starts at x 440, far right of the panel's edge at 0, so only the modal mark can keep it
    // out.
    auto* free = Btn("Free", {500, -300});
    (void)free;
    EXPECT_EQ(Order(), "CloseBtn Ok");
}

// Position does not decide here: CloseBtn wins although HomeBtn stands to its left. The odd
// capitals of HomeBTn still match. A dash means that no button qualifies, and then neither key may
// press anything.
TEST_F(NavigatorTest, BackPicksThePanelsCloseBackCancelOrHomeButton) {
    struct Case {
        std::vector<const char*> buttons;
        const char* back;
    } cases[] = {{{"AgaingBtn", "HomeBTn"}, "HomeBTn"},
                 {{"SoundBtn", "HomeBtn", "CloseBtn"}, "CloseBtn"},
                 {{"OkBtn", "NoBtn", "CancelBtn"}, "CancelBtn"},
                 {{"FigntBtn", "BackBtn", "HomeBtn"}, "BackBtn"},
                 {{"Close"}, "Close"},
                 {{"PlayBtn", "AddCoinBtn"}, "-"}};
    for (auto& c : cases) {
        GameObject* panel = Box("Panel", {0, 0}, {1280, 720});
        float x = -500;
        // x grows before it is used, so the buttons stand at -300, -100 and 100 and do not overlap
        // at 120 wide.
        for (const char* name : c.buttons) Btn(name, {x += 200, 0}, panel);
        auto* back = nav.BackButton();
        EXPECT_EQ(back ? back->gameObject()->name() : "-", c.back);
        clicks.clear();
        t.Press("escape");
        EXPECT_EQ(clicks, std::string(c.back) == "-" ? std::vector<std::string>{} : std::vector<std::string>{c.back});
        t.Press("pad_b");
        // The list is not cleared between the two keys, so a back button pressed by both gives 2.
        EXPECT_EQ(clicks.size(), std::string(c.back) == "-" ? 0u : 2u);
        // The next case builds its panel in the same place, so this one has to be gone first.
        t->Destroy(panel);
        t.Frames(1);
    }
}

// By position the order would be Last, Leave, First. The order fields put First (1) before Last
// (2), and Leave, which sets only the back flag, follows both. The arrows obey the same list: down
// from First, at the lower right, goes to Last at the upper left.
TEST_F(NavigatorTest, AnAuthoredOrderComesFirstAndMarksTheBackButton) {
    auto* last = Btn("Last", {-300, 200});
    auto* first = Btn("First", {300, -200});
    auto* leave = Btn("Leave", {0, 0});
    last->AddComponent<ui::FocusOrder>()->order = 2;
    first->AddComponent<ui::FocusOrder>()->order = 1;
    leave->AddComponent<ui::FocusOrder>()->back = true;
    EXPECT_EQ(Order(), "First Last Leave");
    t.Press("down");
    EXPECT_EQ(FocusName(), "Last");
    t.Press("up");
    EXPECT_EQ(FocusName(), "First");
    EXPECT_EQ(nav.BackButton()->gameObject()->name(), "Leave");
}

TEST_F(NavigatorTest, TheFrameIsDrawnForKeysAndHiddenByTheMouse) {
    Btn("A", {0, 0});
    auto batches = [&] {
        ui.BuildDrawList();
        return ui.drawList().batches.size();
    };
    // The frame already shows before any input and accounts for exactly one batch, which the
    // checks below rely on.
    size_t withFrame = batches();
    ui.MouseMove({10, 10}); // the window's first report of the pointer
    ui.MouseMove({400, 300});
    t.Frames(1);
    EXPECT_FALSE(nav.shown());
    EXPECT_EQ(batches(), withFrame - 1);
    t.Press("down"); // the first key shows the focus where it is
    EXPECT_TRUE(nav.shown());
    EXPECT_EQ(batches(), withFrame);
    // Mouse and touch keep working alongside.
    ui.PointerDown(0, At(0, 0));
    ui.PointerUp(0, At(0, 0));
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(NavigatorTest, KeysTheInputMapGivesToAControlAreLeftToIt) {
    Btn("A", {0, 0});
    bool mapHasReturn = true;
    // The hook still answers true for return at the second press below, so it is the moved focus
    // that lets that press through.
    nav.reserved = [&](const std::string& k) { return mapHasReturn && k == "return"; };
    t.Press("return");
    EXPECT_TRUE(clicks.empty());
    Btn("B", {0, -100});
    t.Press("down"); // the player moved the focus: Return is the focus's now
    t.Press("return");
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

// Hiding the mark switches the same object off and does not destroy it, so the pointer taken while
// it was shown still serves for the last check.
TEST_F(NavigatorTest, ThePausedMarkCoversTheScreenWhileShown) {
    Btn("A", {0, 0});
    ui.BuildDrawList();
    size_t plain = ui.drawList().batches.size();
    ui::PausedMark::Show(t.world(), true);
    GameObject* mark = ui::PausedMark::Root(t.world());
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->transform().Find("Label")->gameObject()->GetComponent<ui::Text>()->GetText(), "paused");
    ui.BuildDrawList();
    EXPECT_GT(ui.drawList().batches.size(), plain);
    EXPECT_EQ(ui.Raycast(At(0, 0)), t->Find("Canvas/A")) << "it takes no presses";
    ui::PausedMark::Show(t.world(), false);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(NavigatorTest, APanelOpensOnItsMainActionNotItsClose) {
    GameObject* panel = Box("Panel", {0, 0}, {600, 400});
    Btn("CloseBtn", {250, 170}, panel, {60, 40});
    Btn("Get", {-100, -100}, panel);
    Btn("Triple", {100, -100}, panel);
    EXPECT_EQ(FocusName(), "Get");
    t.Press("return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Get"});
    // A group may name its main action where reading order would not find it.
    panel->AddComponent<ui::FocusGroup>()->first = panel->transform().Find("Triple")->gameObject();
    nav.Focus(nullptr);
    EXPECT_EQ(FocusName(), "Triple");
}

TEST_F(NavigatorTest, AHudInPlayShowsNoFocusAndTakesNoReturnUntilTheFocusIsMovedOntoIt) {
    GameObject* hud = Box("Hud", {0, 0}, {1280, 720});
    hud->AddComponent<ui::FocusGroup>()->hud = true;
    Btn("Restart", {500, 300}, hud);
    Btn("Level", {300, 300}, hud);
    ui.BuildDrawList();
    size_t plain = ui.drawList().batches.size();
    EXPECT_FALSE(nav.shown());
    for (const char* k : {"return", "pad_a", "return"}) t.Press(k);
    EXPECT_TRUE(clicks.empty());
    ui.BuildDrawList();
    EXPECT_EQ(ui.drawList().batches.size(), plain) << "no frame drawn";
    t.Press("down"); // the first move shows the focus where it is
    EXPECT_TRUE(nav.shown());
    ui.BuildDrawList();
    EXPECT_EQ(ui.drawList().batches.size(), plain + 1);
    t.Press("pad_a");
    EXPECT_EQ(clicks, std::vector<std::string>{"Level"});
    // A panel over it and gone again: the HUD's focus is hidden once more.
    GameObject* pause = Box("Pause", {0, 0}, {1280, 720});
    Btn("Resume", {0, 0}, pause);
    EXPECT_EQ(FocusName(), "Resume");
    EXPECT_TRUE(nav.shown());
    pause->SetActive(false);
    t.Frames(1);
    t.Press("return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Level"});
    EXPECT_FALSE(nav.shown());
}

TEST_F(NavigatorTest, UpAndDownGoRowByRowInTheirColumnAndNotAcrossTheScreen) {
    // Rows of two small buttons and rows of one wide one between them, as a settings page has.
    Btn("Music-", {-140, 150}, nullptr, {64, 48});
    Btn("Music+", {140, 150}, nullptr, {64, 48});
    Btn("Display", {0, 74}, nullptr, {300, 48});
    Btn("Size-", {-140, -2}, nullptr, {64, 48});
    Btn("Size+", {140, -2}, nullptr, {64, 48});
    Btn("Sync", {0, -78}, nullptr, {300, 48});
    // And a column far to the right, ending higher than the left one.
    Btn("Quit", {560, 120});
    std::string down = FocusName(), up;
    for (int i = 0; i < 5; ++i) t.Press("down"), down += " " + FocusName();
    EXPECT_EQ(down, "Music- Display Size- Sync Sync Sync");
    for (int i = 0; i < 4; ++i) t.Press("up"), up += (up.empty() ? "" : " ") + FocusName();
    EXPECT_EQ(up, "Size- Display Music- Music-");
    nav.Focus(nullptr);
    for (int i = 0; i < 2; ++i) t.Press("right"); // Music+, Quit
    ASSERT_EQ(FocusName(), "Quit");
    t.Press("down");
    EXPECT_EQ(FocusName(), "Quit") << "nothing below it in its column";
    for (int i = 0; i < 4; ++i) t.Press("right"); // Display, Size-, Size+, Sync
    ASSERT_EQ(FocusName(), "Sync");
    t.Press("right"); // past the last in reading order, round to the first
    EXPECT_EQ(FocusName(), "Music-");
}
