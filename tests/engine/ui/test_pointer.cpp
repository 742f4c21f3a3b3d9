// Pointer routing: ids, several fingers at once, drags, clicks, groups, and the replay actions.
#include "UiTest.h"

using namespace eng::ui;
using uitest::Recorder;
using uitest::UiTest;

namespace {
struct Stick {
    eng::GameObject* obj;
    Joystick* joy;
};
} // namespace

class PointerTest : public UiTest {
protected:
    Stick MakeStick(const std::string& name, glm::vec2 pos) {
        auto* o = Box(name, pos, {200, 200});
        auto* h = Box(name + "Handle", {0, 0}, {50, 50}, o);
        h->GetComponent<Image>()->raycastTarget = false;
        auto* j = o->AddComponent<Joystick>();
        j->handle = h;
        return {o, j};
    }
    Button* MakeButton(const std::string& name, glm::vec2 pos, int* clicks) {
        auto* b = Box(name, pos, {100, 50})->AddComponent<Button>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerTest, TwoFingersHoldTwoSticksAtOnce) {
    auto left = MakeStick("Left", {-400, -200});
    auto right = MakeStick("Right", {400, -200});
    std::vector<glm::vec2> changes;
    left.joy->AddListener([&](glm::vec2 v) { changes.push_back(v); });
    ui.Layout();
    ui.PointerDown(0, At(-400 + 50, -200));
    ui.PointerDown(1, At(400, -200 + 100));
    EXPECT_EQ(left.joy->value(), glm::vec2(0.5f, 0));
    EXPECT_EQ(right.joy->value(), glm::vec2(0, 1));
    EXPECT_EQ(left.joy->ownerId(), 0);
    // Finger 1 wanders over the left stick: still the right stick's; finger 0 goes past the rim.
    ui.PointerMove(1, At(-400, -200));
    ui.PointerMove(0, At(-400 - 300, -200));
    EXPECT_EQ(left.joy->value(), glm::vec2(-1, 0));
    EXPECT_NEAR(glm::length(right.joy->value() - glm::normalize(glm::vec2(-800, 0))), 0, 1e-5);
    EXPECT_EQ(left.joy->handle->transform().localPosition(), glm::vec3(-100, 0, 0));
    // A third finger on the held left stick takes nothing from its owner.
    ui.PointerDown(2, At(-400, -200 + 50));
    EXPECT_EQ(left.joy->value(), glm::vec2(-1, 0));
    ui.PointerUp(0, At(-700, -200));
    EXPECT_EQ(left.joy->value(), glm::vec2(0, 0));
    EXPECT_FALSE(left.joy->held());
    EXPECT_TRUE(right.joy->held());
    ASSERT_EQ(changes.size(), 3u); // 0.5 → -1 → 0
    EXPECT_EQ(changes.back(), glm::vec2(0, 0));
}

TEST_F(PointerTest, PointerIdRules) {
    // Listeners get every pointer with its id; buttons and sticks take ids >= -1 only.
    struct Case {
        int id;
        bool clicks, sticks;
    } cases[] = {{kMouseLeft, true, true}, {0, true, true}, {7, true, true}, {kMouseRight, false, false}, {kMouseMiddle, false, false}};
    int clicks = 0;
    MakeButton("Btn", {0, 0}, &clicks);
    auto stick = MakeStick("Stick", {-400, 0});
    auto* rec = Box("Rec", {400, 0}, {100, 100})->AddComponent<Recorder>();
    for (auto& c : cases) {
        int before = clicks;
        ui.PointerDown(c.id, At(0, 0));
        ui.PointerUp(c.id, At(0, 0));
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.id;
        ui.PointerDown(c.id, At(-400 + 100, 0));
        EXPECT_EQ(stick.joy->value().x, c.sticks ? 1.f : 0.f) << c.id;
        ui.PointerUp(c.id, At(-400 + 100, 0));
        rec->seen.clear();
        ui.PointerDown(c.id, At(400, 0));
        ui.PointerUp(c.id, At(400, 0));
        std::string id = std::to_string(c.id);
        EXPECT_EQ(rec->text(), "down:" + id + " up:" + id + " click:" + id);
    }
}

TEST_F(PointerTest, MouseButtonsAreNegativeIdsAndMovesDragThem) {
    auto* rec = Box("Rec", {0, 0}, {100, 100})->AddComponent<Recorder>();
    ui.MouseButton(1, true, At(0, 0)); // right
    ui.MouseButton(0, true, At(0, 0)); // left
    ui.MouseMove(At(30, 0));
    ui.MouseButton(1, false, At(30, 0));
    ui.MouseButton(0, false, At(30, 0));
    EXPECT_EQ(rec->text(), "down:-2 down:-1 begin:-1 drag:-1:30,0 begin:-2 drag:-2:30,0 up:-2 click:-2 end:-2 up:-1 click:-1 end:-1");
}

TEST_F(PointerTest, DragsGoToThePressedElementWhereverThePointerGoes) {
    auto* rec = Box("Rec", {0, 0}, {100, 100})->AddComponent<Recorder>();
    Box("Other", {300, 0}, {100, 100})->AddComponent<Recorder>();
    ui.PointerDown(0, At(0, 0));
    ui.PointerMove(0, At(4, 0));   // within the slack: no drag yet
    ui.PointerMove(0, At(20, 0));  // past it: the drag starts with this step
    ui.PointerMove(0, At(300, 5)); // over the other element: still ours
    ui.PointerUp(0, At(300, 5));   // released elsewhere: no click
    EXPECT_EQ(rec->text(), "down:0 begin:0 drag:0:16,0 drag:0:280,5 up:0 end:0");
    rec->seen.clear();
    ui.PointerDown(0, At(0, 0));
    ui.PointerUp(0, At(30, 30)); // still over it: a click, after a drag
    EXPECT_EQ(rec->text(), "down:0 begin:0 drag:0:30,30 up:0 click:0 end:0");
}

// A handler that opens a screen may add handlers and take others off while the click runs: those added
// answer the next click, those taken off (later in line too) answer no more.
TEST_F(PointerTest, ClickHandlersChangedByAHandlerTakeEffectAtOnceForRemovalsAndNextClickForAdditions) {
    auto* b = MakeButton("Btn", {0, 0}, nullptr);
    std::string order;
    int later = 0;
    b->AddListener([&] {
        order += "a";
        if (order.size() > 1) return;
        b->RemoveListener(later);
        for (int i = 0; i < 32; ++i) b->AddListener([&] { order += "n"; });
    });
    later = b->AddListener([&] { order += "L"; });
    auto tap = [&] {
        ui.PointerDown(0, At(0, 0));
        ui.PointerUp(0, At(0, 0));
    };
    tap();
    EXPECT_EQ(order, "a");
    tap();
    EXPECT_EQ(order, "aa" + std::string(32, 'n'));
}

TEST_F(PointerTest, ClickHandlersAddRemoveAndFaults) {
    int clicks = 0;
    auto* b = MakeButton("Btn", {0, 0}, nullptr);
    std::string order;
    int a = b->AddListener([&] { order += "a"; });
    b->AddListener([&] { throw eng::GameError("handler failed"); });
    b->AddListener([&] { order += "c"; });
    int level = 3; // a closure over its own copy, as level buttons are made
    b->AddListener([&clicks, level] { clicks += level; });
    auto tap = [&] {
        ui.PointerDown(0, At(0, 0));
        ui.PointerUp(0, At(0, 0));
    };
    tap();
    EXPECT_EQ(order, "ac"); // the failure is logged and the rest still run
    EXPECT_TRUE(t.log.contains("handler failed"));
    EXPECT_EQ(clicks, 3);
    b->RemoveListener(a);
    tap();
    EXPECT_EQ(order, "acc");
    // Bound in content: a named operation on an object; it outlives RemoveAllListeners.
    auto* target = t.Make("Target");
    target->AddComponent<eng::ui::ProgressBar>();
    b->onClick.push_back({target, "SetValue", "0.5"});
    b->RemoveAllListeners();
    EXPECT_EQ(b->listenerCount(), 0);
    tap();
    EXPECT_EQ(order, "acc");
    EXPECT_FLOAT_EQ(target->GetComponent<ProgressBar>()->value, 0.5f);
}

TEST_F(PointerTest, InteractableGroupsAndThePressedLook) {
    int clicks = 0;
    auto* b = MakeButton("Btn", {0, 0}, &clicks);
    auto* img = b->gameObject()->GetComponent<Image>();
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    ui.PointerDown(0, At(0, 0));
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(img->tint, b->pressedColor);
    ui.PointerUp(0, At(0, 0));
    EXPECT_EQ(img->tint, b->normalColor);
    struct Case {
        bool buttonOn, groupOn;
        float alpha;
        bool blocks, clicks;
    } cases[] = {{true, true, 1, true, true},  {false, true, 1, true, false}, {true, false, 1, true, false},
                 {true, true, 0, true, true},  // faded out, still answers
                 {true, true, 1, false, false}}; // lets pointers through
    for (auto& c : cases) {
        b->interactable = c.buttonOn;
        group->interactable = c.groupOn;
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocks;
        clicks = 0;
        ui.PointerDown(0, At(0, 0));
        ui.PointerUp(0, At(0, 0));
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.buttonOn << c.groupOn << c.alpha << c.blocks;
        t.Frames(1);
        EXPECT_EQ(img->tint, b->IsInteractable() ? b->normalColor : b->disabledColor);
    }
}

TEST_F(PointerTest, ScrollingStealsThePressFromAButtonInside) {
    auto* view = Box("View", {0, 0}, {400, 100});
    view->AddComponent<RectMask>();
    auto* content = t.Make("Content", view);
    auto& cr = RectOf(content);
    cr.SetAnchors({0, 0}, {0, 1});
    cr.pivot = {0, 0.5f};
    cr.sizeDelta = {1000, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    int clicks = 0;
    auto* b = MakeButton("Level", {0, 0}, &clicks);
    b->transform().SetParent(&content->transform(), false);
    RectOf(b->gameObject()).SetAnchoredPosition({-300, 0});
    ui.Layout();
    glm::vec2 onButton = RectOf(b->gameObject()).LocalToScreen({0, 0});
    ui.PointerDown(0, onButton);
    EXPECT_TRUE(b->isPressed());
    ui.PointerMove(0, onButton + glm::vec2(-50, 20));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(cr.anchoredPosition(), glm::vec2(-50, 0));
    ui.PointerUp(0, onButton + glm::vec2(-50, 20));
    EXPECT_EQ(clicks, 0);
    // Clamped: the content's right end stops at the view's right edge, its left at the left edge.
    scroll->ScrollBy({-5000, 0});
    EXPECT_EQ(cr.anchoredPosition(), glm::vec2(-600, 0));
    scroll->ScrollBy({9000, 0});
    EXPECT_EQ(cr.anchoredPosition(), glm::vec2(0, 0));
    // A plain tap on the button clicks it.
    ui.PointerDown(0, onButton);
    ui.PointerUp(0, onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AReplayTapCountsYFromTheTopOfTheWindow) {
    int top = 0, bottom = 0;
    MakeButton("Top", {-300, 250}, &top);       // 110 px below the window's top edge
    MakeButton("Bottom", {-300, -250}, &bottom); // 110 px above its bottom edge
    std::string err;
    ASSERT_TRUE(t.Play("at 0 tap 340 110\nat 0.1 quit\n", err)) << err;
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
    ASSERT_TRUE(t.Play("at 0 tap 340 610\nat 0.1 quit\n", err)) << err;
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(top, 1);
}

TEST_F(PointerTest, ReplayActionsClickStickDragAndTap) {
    int clicks = 0, tapped = 0;
    auto* b = MakeButton("Btn", {0, 200}, &clicks);
    MakeButton("Cover", {0, 200}, nullptr)->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; // over Btn
    auto stick = MakeStick("Stick", {-400, -200});
    auto* area = Box("Look", {400, -200}, {300, 300})->AddComponent<DragArea>();
    MakeButton("Middle", {0, 0}, &tapped);
    std::string err;
    // An invisible cover still takes the finger: the click fails naming it, a press gets through.
    EXPECT_FALSE(t.Play("at 0 click /Canvas/Btn\n", err));
    EXPECT_NE(err.find("/Canvas/Btn is covered at (640, 160) by /Canvas/Cover"), std::string::npos) << err;
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(t.Play("at 0 press /Canvas/Btn\n"
                       "at 0 stick /Canvas/Stick 0.6 -0.8\n"
                       "at 0 drag /Canvas/Look 12 -3\n"
                       "at 0 tap 640 360\n"
                       "at 0.1 quit\n",
                       err))
        << err;
    EXPECT_EQ(clicks, 1); // pressed by target, past the invisible cover
    EXPECT_EQ(tapped, 1);
    EXPECT_NEAR(stick.joy->value().x, 0.6f, 1e-5);
    EXPECT_NEAR(stick.joy->value().y, -0.8f, 1e-5);
    EXPECT_TRUE(stick.joy->held()); // held until the next stick command
    EXPECT_EQ(area->TakeDelta(), glm::vec2(12, -3));
    ASSERT_TRUE(t.Play("at 0 stick /Canvas/Stick 0 0\n", err)) << err;
    EXPECT_FALSE(stick.joy->held());
    EXPECT_FALSE(t.Play("at 0 click /Canvas/Stick\n", err));
    EXPECT_NE(err.find("click"), std::string::npos);
    EXPECT_FALSE(t.Play("at 0 stick /Canvas/Btn 1 0\n", err));
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(t.Play("at 0 click /Canvas/Btn\n", err)); // hidden
    EXPECT_NE(err.find("/Canvas/Btn is hidden (inactive)"), std::string::npos) << err;
}

TEST_F(PointerTest, AHeldStickPressesItsCentreThenMovesOutSoADirectionChangeIsNotADiagonal) {
    auto stick = MakeStick("Stick", {-400, -200});
    auto* rec = stick.obj->AddComponent<Recorder>(); // measures from where the finger landed
    ASSERT_TRUE(t->input().pointer.stick(stick.obj, {0, 1}));
    ASSERT_TRUE(t->input().pointer.stick(stick.obj, {-1, 0}));
    EXPECT_NEAR(stick.joy->value().x, -1, 1e-5);
    EXPECT_NEAR(stick.joy->value().y, 0, 1e-5);
    // Summed from the press, the drags end where the stick's value says: at (-r, 0) from the centre.
    int dx = 0, dy = 0;
    for (auto& s : rec->seen)
        if (s.rfind("drag:", 0) == 0) {
            const auto colon = s.rfind(':'), comma = s.find(',', colon);
            dx += std::stoi(s.substr(colon + 1, comma - colon - 1));
            dy += std::stoi(s.substr(comma + 1));
        }
    EXPECT_EQ(dy, 0);
    EXPECT_LT(dx, -50);
}

// Where a press and a drag on an element go, asked without a pointer: a button takes presses, the scroll
// view around it the drags; a plain picture passes both up; a disabled listener takes nothing.
TEST_F(PointerTest, TheHandlerOfAPressOrADragIsTheElementOrItsNearestTakingParent) {
    auto* view = Box("View", {0, 0}, {400, 100});
    view->AddComponent<ScrollRect>();
    Button* b = MakeButton("Level", {0, 0}, nullptr);
    b->transform().SetParent(&view->transform(), false);
    auto* icon = Box("Icon", {0, 0}, {20, 20}, b->gameObject());
    EXPECT_EQ(FindPointerHandler(icon, kPointerPress), b->gameObject());
    EXPECT_EQ(FindPointerHandler(icon, kPointerDrag), view);
    EXPECT_EQ(FindPointerHandler(view, kPointerPress), nullptr);
    b->SetEnabled(false);
    EXPECT_EQ(FindPointerHandler(icon, kPointerPress), nullptr);
}

// A binding's argument, written as text, reaches its operation as a whole number, a number or a string.
TEST(UiCallArgument, TextBecomesTheValueTheOperationReceives) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no argument"}, {"3", "int 3"}, {"-2", "int -2"}, {"0.5", "float 0.500000"},
        {"role", "string \"role\""}, {"3x", "string \"3x\""},
    };
    for (const auto& [arg, expect] : cases) {
        UiCall call{{}, "Op", arg};
        EXPECT_EQ(call.Argument().describe(), expect) << arg;
    }
}

TEST_F(PointerTest, FingersOnSticksDragAreasAndButtonsAreRecordedAsTheReplayCommandsThatGiveThemBack) {
    int clicks = 0;
    MakeButton("Btn", {0, 200}, &clicks);
    auto stick = MakeStick("Stick", {-400, -200});
    auto* area = Box("Look", {400, -200}, {300, 300})->AddComponent<DragArea>();
    std::string recorded;
    t->input().onEvent = [&](const std::string& line) { recorded += "at 0 " + line + "\n"; };
    ui.Layout();
    ui.PointerDown(0, At(-400 + 30, -200));
    ui.PointerMove(0, At(-400 - 37, -200 + 61)); // inside the rim
    const glm::vec2 held = stick.joy->value();
    ui.MouseButton(0, true, At(400, -200));
    ui.MouseMove(At(400 + 13, -200 - 7));
    ui.MouseMove(At(400 + 20, -200 - 2));
    ui.MouseButton(0, false, At(400 + 20, -200 - 2));
    const glm::vec2 dragged = area->TakeDelta();
    ui.MouseButton(0, true, At(0, 200));
    ui.MouseButton(0, false, At(0, 200));
    ASSERT_EQ(clicks, 1);
    t->input().onEvent = nullptr;
    // Replayed (the finger still on the stick is held where it was), the same values come back.
    std::string err;
    ASSERT_TRUE(t.Play(recorded + "at 0.1 quit\n", err)) << err << "\n" << recorded;
    EXPECT_EQ(stick.joy->value(), held) << recorded;
    EXPECT_EQ(area->TakeDelta(), dragged) << recorded;
    EXPECT_EQ(clicks, 2) << recorded;
    ui.PointerUp(0, At(-400, -200));
    EXPECT_NE(recorded.find("stick /Canvas/Stick "), std::string::npos);
    EXPECT_NE(recorded.find("drag /Canvas/Look 13 -7\nat 0 drag /Canvas/Look 7 5\n"), std::string::npos) << recorded;
}

TEST_F(PointerTest, AClickAsAFingerIsRefusedWhereAFingerCouldNotPressTheButtonAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(Button*)> spoil;
        const char* why; // after the button's path; "@" stands for its panel's
    };
    auto panelOf = [](Button* b) { return b->transform().parent()->gameObject(); };
    const Case cases[] = {
        {"inactive", [](Button* b) { b->gameObject()->SetActive(false); }, " is hidden (inactive)"},
        {"panel inactive", [&](Button* b) { panelOf(b)->SetActive(false); }, " is hidden (@ is inactive)"},
        {"group alpha 0", [&](Button* b) { panelOf(b)->AddComponent<CanvasGroup>()->alpha = 0; },
         " is hidden (the group on @ has alpha 0)"},
        {"scaled to nothing", [&](Button* b) { panelOf(b)->transform().SetLocalScale(glm::vec3(0)); },
         " is hidden (scaled to nothing)"},
        {"off the screen", [](Button* b) { RectOf(b->gameObject()).SetAnchoredPosition({2000, 0}); },
         " is off the screen, at (2640, 360)"},
        {"not interactable", [](Button* b) { b->SetInteractable(false); }, " is not interactable"},
        {"group not interactable", [&](Button* b) { panelOf(b)->AddComponent<CanvasGroup>()->interactable = false; },
         " is not interactable"},
        {"button off", [](Button* b) { b->SetEnabled(false); }, " is not interactable (its button is disabled)"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = Box("Panel" + std::to_string(k++), {0, 0}, {400, 300});
        int clicks = 0;
        auto* b = Box("Btn", {0, 0}, {100, 50}, panel)->AddComponent<Button>();
        b->AddListener([&] { ++clicks; });
        std::string why;
        ASSERT_TRUE(ui.Click(b->gameObject(), &why)) << why;
        c.spoil(b);
        EXPECT_FALSE(ui.Click(b->gameObject(), &why));
        std::string expect = b->gameObject()->path() + c.why;
        if (auto at = expect.find('@'); at != std::string::npos) expect.replace(at, 1, panel->path());
        EXPECT_EQ(why, expect);
        EXPECT_EQ(clicks, 1);
        panel->SetActive(false); // out of the next case's way
    }
    // Not a button at all; covered by an element that takes no press of its own; its canvas off.
    std::string why;
    auto* plain = Box("Plain", {0, 0}, {10, 10});
    EXPECT_FALSE(ui.Click(plain, &why));
    EXPECT_EQ(why, "/Canvas/Plain is not a button");
    auto* under = MakeButton("Under", {300, 0}, nullptr);
    Box("Sheet", {300, 0}, {200, 200});
    EXPECT_FALSE(ui.Click(under->gameObject(), &why));
    EXPECT_EQ(why, "/Canvas/Under is covered at (940, 360) by /Canvas/Sheet");
    canvas->SetEnabled(false);
    EXPECT_FALSE(ui.Click(under->gameObject(), &why));
    EXPECT_EQ(why, "/Canvas/Under is hidden (on no shown canvas)");
}
