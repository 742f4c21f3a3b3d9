#pragma once
// A 1280x720 screen with one canvas, boxes placed in UI units, and a listener that notes pointer events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// Notes every pointer event it receives as "kind:id" (drags as "drag:id:dx,dy").
class Recorder : public eng::Component, public eng::ui::PointerListener {
    HC_COMPONENT(Recorder)
public:
    unsigned kinds = eng::ui::kPointerAll;
    std::vector<std::string> seen;
    unsigned PointerKindsTaken() const override { return kinds; }
    void OnPointerDown(const eng::ui::PointerEvent& e) override { note("down", e); }
    void OnPointerUp(const eng::ui::PointerEvent& e) override { note("up", e); }
    void OnPointerClick(const eng::ui::PointerEvent& e) override { note("click", e); }
    void OnBeginDrag(const eng::ui::PointerEvent& e) override { note("begin", e); }
    void OnDrag(const eng::ui::PointerEvent& e) override {
        seen.push_back("drag:" + std::to_string(e.pointerId) + ":" + std::to_string(int(e.delta.x)) + "," +
                       std::to_string(int(e.delta.y)));
    }
    void OnEndDrag(const eng::ui::PointerEvent& e) override { note("end", e); }
    std::string text() const {
        std::string s;
        for (auto& x : seen) s += (s.empty() ? "" : " ") + x;
        return s;
    }

private:
    void note(const char* k, const eng::ui::PointerEvent& e) { seen.push_back(std::string(k) + ":" + std::to_string(e.pointerId)); }
};

class UiTest : public ::testing::Test {
protected:
    eng::test::TestWorld t;
    eng::ui::UiSystem& ui = eng::ui::UiSystem::Of(t.world());
    eng::GameObject* canvasObj = nullptr;
    eng::ui::Canvas* canvas = nullptr;

    void SetUp() override {
        ui.SetScreenSize(1280, 720);
        canvasObj = t.Make("Canvas");
        canvas = canvasObj->AddComponent<eng::ui::Canvas>();
    }
    // A box of the given size with its centre at pos (UI units from the parent's centre).
    eng::GameObject* Box(const std::string& name, glm::vec2 pos, glm::vec2 size, eng::GameObject* parent = nullptr) {
        auto* o = t.Make(name, parent ? parent : canvasObj);
        auto& r = eng::ui::RectOf(o);
        r.sizeDelta = size;
        r.SetAnchoredPosition(pos);
        o->AddComponent<eng::ui::Image>();
        return o;
    }
    // Screen point (y up) of a UI point relative to the canvas centre, at scale 1.
    static glm::vec2 At(float x, float y) { return {640 + x, 360 + y}; }
};

} // namespace uitest
