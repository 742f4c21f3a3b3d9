/*
 * Drives an on-screen stick with hand-made pointer events and checks the vector its listener gets
 * on the next frame, both during a drag and after an ad pause lets the stick go.
 */
#include <gtest/gtest.h>

#include "game/core/EventCenter.h"
#include "game/ui/Joystick.h"
#include "kit/TestWorld.h"

namespace {
struct Stick {
    eng::test::TestWorld t;
    Joystick* j = nullptr;
    // Starts outside the stick's range, so a listener that was never called can't pass for a zero.
    glm::vec2 last{9.f};
    Stick(int axes = Joystick::Horizontal | Joystick::Vertical) {
        auto* o = t.Make("JoystickMove");
        // Inactive while the handle, ring and axes are set, so the stick first becomes active
        // fully wired.
        o->SetActive(false);
        auto* ring = t.Make("Ring", o);
        auto* handle = t.Make("Handle", ring);
        j = o->AddComponent<Joystick>();
        j->handle = handle;
        j->backGround = ring;
        j->dynamic = false;
        j->activatedAxis = axes;
        o->SetActive(true);
        j->OnValueChanged.AddListener([this](glm::vec2 v) { last = v; });
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        eng::ui::PointerEvent e;
        e.pointerId = 3;
        e.position = from;
        j->OnPointerDown(e);
        e.position = to;
        j->OnDrag(e);
    }
};
} // namespace

TEST(Joystick, DragBecomesAClampedValueEveryFrame) {
    struct Case {
        int axes;
        glm::vec2 drag, value;
    };
    // The drag over a radius of 100: 50 gives 0.5, 300 stops at 1, and 60 gives 0.6 with the
    // sideways 80 dropped.
    const Case cases[] = {{Joystick::Horizontal | Joystick::Vertical, {50, 0}, {0.5f, 0}},
                          {Joystick::Horizontal | Joystick::Vertical, {0, 300}, {0, 1}},  // clamped to maxRadius
                          {Joystick::Vertical, {80, 60}, {0, 0.6f}}};                     // x stays 0
    for (const Case& c : cases) {
        Stick s(c.axes);
        s.Drag({200, 200}, glm::vec2(200, 200) + c.drag);
        s.t.Frames(1);
        EXPECT_NEAR(s.last.x, c.value.x, 1e-5f);
        EXPECT_NEAR(s.last.y, c.value.y, 1e-5f);
    }
}

TEST(Joystick, AnAdPauseReleasesTheStick) {
    Stick s;
    s.Drag({0, 0}, {0, 100});
    s.t.Frames(1);
    ASSERT_TRUE(s.j->IsDraging());
    EventCenter::Broadcast(EventCentType::AD_PAUSE_GAME);
    s.t.Frames(1);
    EXPECT_FALSE(s.j->IsDraging());
    EXPECT_EQ(s.last, glm::vec2(0.f));
}
