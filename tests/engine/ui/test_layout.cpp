// Canvas scaling, anchors / pivot / size, and how the Transform and the rect transform agree.
#include "UiTest.h"

using namespace eng::ui;
using uitest::UiTest;

HC_REGISTER(uitest::Recorder, eng::Component)

TEST_F(UiTest, CanvasScalesAgainstTheReferenceResolution) {
    struct Case {
        int w, h, mode;
        float match, scale;
    } cases[] = {{1280, 720, Canvas::ScaleWithScreen, 0, 1},   {1920, 1080, Canvas::ScaleWithScreen, 0, 1.5f},
                 {1920, 1080, Canvas::ScaleWithScreen, 1, 1.5f}, {640, 720, Canvas::ScaleWithScreen, 0, 0.5f},
                 {640, 720, Canvas::ScaleWithScreen, 1, 1},      {640, 720, Canvas::ScaleWithScreen, 0.5f, 0.70710678f},
                 {1920, 1080, Canvas::ConstantPixelSize, 0, 1}};
    for (auto& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->match = c.match;
        ui.SetScreenSize(c.w, c.h);
        ui.Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->size().x * c.scale, c.w, 1e-3);
        // World positions under the canvas are screen pixels.
        EXPECT_EQ(canvasObj->transform().position(), glm::vec3(c.w / 2.f, c.h / 2.f, 0));
    }
}

TEST_F(UiTest, PanelScaledByHandOnAPixelCanvasMatchesAScaledCanvas) {
    // The same panel at 1920x1080: once on a canvas that scales itself, once on a pixel canvas with the
    // panel's own scale multiplied by 1.5 (z 0, as the menus do). Both land on the same pixels.
    ui.SetScreenSize(1920, 1080);
    auto* a = Box("A", {100, -50}, {200, 80});
    ui.Layout();
    glm::vec2 ca = RectOf(a).LocalToScreen(RectOf(a).rect().max());

    auto* other = t.Make("PixelCanvas");
    other->AddComponent<Canvas>()->scaleMode = Canvas::ConstantPixelSize;
    auto* panel = t.Make("Panel", other);
    RectOf(panel).Stretch();
    auto* b = Box("B", {100, -50}, {200, 80}, panel);
    // The panel is 1920x1080 UI units on the pixel canvas; shrink it back to the reference, then scale.
    RectOf(panel).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectOf(panel).sizeDelta = {1280, 720};
    panel->transform().SetLocalScale(panel->transform().localScale() * glm::vec3(1.5f, 1.5f, 0.f));
    ui.Layout();
    glm::vec2 cb = RectOf(b).LocalToScreen(RectOf(b).rect().max());
    EXPECT_NEAR(ca.x, cb.x, 1e-3);
    EXPECT_NEAR(ca.y, cb.y, 1e-3);
    EXPECT_NEAR(ca.x, 960 + (100 + 100) * 1.5f, 1e-3);
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRect) {
    struct Case {
        glm::vec2 aMin, aMax, pivot, size, anchored;
        glm::vec2 screenMin, screenMax; // expected, y up
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335}, {690, 385}},
        {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -10}, {20, 660}, {120, 710}},          // top left corner
        {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {1180, 0}, {1280, 50}},             // bottom right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {1270, 700}},      // stretched with margins
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 10}, {0, 10}, {1280, 70}},             // bottom bar
    };
    auto* o = Box("E", {0, 0}, {1, 1});
    auto& r = RectOf(o);
    for (auto& c : cases) {
        r.SetAnchors(c.aMin, c.aMax);
        r.pivot = c.pivot;
        r.sizeDelta = c.size;
        r.SetAnchoredPosition(c.anchored);
        ui.Layout();
        glm::vec2 lo = r.LocalToScreen(r.rect().min), hi = r.LocalToScreen(r.rect().max());
        EXPECT_NEAR(lo.x, c.screenMin.x, 1e-3);
        EXPECT_NEAR(lo.y, c.screenMin.y, 1e-3);
        EXPECT_NEAR(hi.x, c.screenMax.x, 1e-3);
        EXPECT_NEAR(hi.y, c.screenMax.y, 1e-3);
        EXPECT_NEAR(glm::length(r.anchoredPosition() - c.anchored), 0, 1e-4); // layout keeps it
    }
}

TEST_F(UiTest, TransformAndAnchoredPositionStayInStep) {
    auto* o = Box("E", {0, 0}, {100, 100});
    auto& r = RectOf(o);
    r.SetAnchors({0, 1}, {0, 1}); // top left: the reference point is at (-640, 360) from the centre
    r.SetAnchoredPosition({50, -50});
    ui.Layout();
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(-590, 310, 0));
    EXPECT_EQ(o->transform().position(), glm::vec3(50, 670, 0));
    // Game code moves the Transform: the anchored position follows, and survives a screen change.
    o->transform().SetLocalPosition({-540, 260, 0});
    EXPECT_EQ(r.anchoredPosition(), glm::vec2(100, -100));
    ui.SetScreenSize(1920, 1080);
    canvas->scaleMode = Canvas::ConstantPixelSize;
    ui.Layout();
    EXPECT_EQ(o->transform().position(), glm::vec3(100, 980, 0));
}

TEST_F(UiTest, ContentPositionCountsFromTheParentPivotAndCopiesKeepTheirPlace) {
    // Before its first layout a local position counts from the parent's pivot, whatever the anchors.
    auto* o = Box("E", {0, 0}, {10, 10});
    auto& r = RectOf(o);
    r.SetAnchors({1, 1}, {1, 1});
    o->transform().SetLocalPosition({531, -179, 0});
    ui.Layout();
    EXPECT_EQ(o->transform().position(), glm::vec3(640 + 531, 360 - 179, 0));
    EXPECT_EQ(r.anchoredPosition(), glm::vec2(531 - 640, -179 - 360));
    auto* copy = t->Instantiate(*o, canvasObj);
    ui.Layout();
    EXPECT_EQ(copy->transform().position(), o->transform().position());
}

TEST_F(UiTest, RotationAndScaleIncludingZeroAndNegative) {
    auto* o = Box("E", {100, 0}, {100, 50});
    auto& r = RectOf(o);
    o->transform().SetLocalEulerAngles({0, 0, 90});
    ui.Layout();
    glm::vec2 p = r.LocalToScreen({50, 0}); // right edge turns to the top
    EXPECT_NEAR(p.x, 740, 1e-3);
    EXPECT_NEAR(p.y, 410, 1e-3);
    glm::vec2 local;
    ASSERT_TRUE(r.ScreenToLocal({740, 410}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);

    o->transform().SetLocalEulerAngles({0, 0, 0});
    o->transform().SetLocalScale({-1, 1, 1});
    ui.Layout();
    EXPECT_NEAR(r.LocalToScreen({50, 0}).x, 690, 1e-3); // mirrored
    EXPECT_EQ(ui.Raycast(At(80, 0)), o);

    o->transform().SetLocalScale({0, 1, 1});
    ui.Layout();
    EXPECT_FALSE(r.ScreenToLocal(At(100, 0), local));
    EXPECT_EQ(ui.Raycast(At(100, 0)), nullptr);
    ui.BuildDrawList();
    EXPECT_TRUE(ui.drawList().batches.empty());
}
