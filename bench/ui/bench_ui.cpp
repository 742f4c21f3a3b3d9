// A 20-element HUD at 1280x720: layout alone, layout plus the draw list, and a tap routed through it.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {
// Members initialise in the order they are declared, so world must stay above sys, whose
// initialiser already uses it.
struct Hud {
    World world;
    ui::UiSystem& sys = ui::UiSystem::Of(world);
    Hud() {
        sys.SetScreenSize(1280, 720);
        auto* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        auto* panel = world.CreateObject("Panel", canvas);
        ui::RectOf(panel).Stretch();
        panel->AddComponent<ui::CanvasGroup>()->alpha = 0.9f;
        // Makes an object under parent, sizes and places its rectangle, and returns it so that the
        // caller can add the components.
        auto add = [&](const char* name, glm::vec2 pos, glm::vec2 size, GameObject* parent) {
            auto* o = world.CreateObject(name, parent);
            auto& r = ui::RectOf(o);
            r.sizeDelta = size;
            r.SetAnchoredPosition(pos);
            return o;
        };
        // 8 buttons with labels (16), 2 fill bars, a stick with its handle: 20 elements.
        for (int i = 0; i < 8; ++i) {
            // Buttons start 130 apart and are 110 wide, which leaves gaps of 20: the first is at x
            // -500, the eighth at -500 + 7 * 130 = 410.
            auto* b = add("Btn", {-500.f + i * 130, -300}, {110, 60}, panel);
            b->AddComponent<ui::Image>()->SetSprite("button");
            b->AddComponent<ui::Button>();
            auto* label = add("Label", {0, 0}, {100, 40}, b);
            auto* t = label->AddComponent<ui::Text>();
            // Odd labels hold Chinese text and even ones Latin, so text of both scripts is laid
            // out.
            t->text = i % 2 ? "技能 " + std::to_string(i) : "Skill " + std::to_string(i);
            t->fontSize = 20;
            // The label lies over the middle of its button, where BM_UiTapRouted taps; as no
            // raycast target it leaves the hit to the button's image.
            t->raycastTarget = false;
        }
        for (int i = 0; i < 2; ++i) {
            auto* bar = add("Bar", {0, 300.f - i * 30}, {400, 20}, panel);
            auto* img = bar->AddComponent<ui::Image>();
            // A fill of 0.6 on a bar 400 wide shows 240 of it.
            img->fillMethod = ui::Image::Horizontal;
            img->fillAmount = 0.6f;
        }
        auto* stick = add("Stick", {-500, -100}, {200, 200}, panel);
        stick->AddComponent<ui::Image>()->SetSprite("stickBase");
        auto* handle = add("Handle", {0, 0}, {80, 80}, stick);
        handle->AddComponent<ui::Image>()->SetSprite("stickHandle");
        stick->AddComponent<ui::Joystick>()->handle = handle;
        world.Step(); // awake, first layout, text images made
    }
};
} // namespace

// The Hud is built before the loop, so its set-up and first step are not timed, and nothing
// changes between iterations.
static void BM_UiLayout20(benchmark::State& s) {
    Hud h;
    for (auto _ : s) h.sys.Layout();
}
BENCHMARK(BM_UiLayout20);

static void BM_UiLayoutAndDrawList20(benchmark::State& s) {
    Hud h;
    for (auto _ : s) {
        h.sys.BuildDrawList();
        benchmark::DoNotOptimize(h.sys.drawList().batches.data());
    }
}
BENCHMARK(BM_UiLayoutAndDrawList20);

static void BM_UiTapRouted(benchmark::State& s) {
    Hud h;
    for (auto _ : s) {
        // The screen's centre (640, 360) plus the first button's offset (-500, -300) gives (140,
        // 60). Down and up share pointer 0 and this point, which makes them one tap.
        h.sys.PointerDown(0, {640 - 500, 360 - 300});
        h.sys.PointerUp(0, {640 - 500, 360 - 300});
    }
}
BENCHMARK(BM_UiTapRouted);

static void BM_UiFrame20(benchmark::State& s) {
    Hud h;
    for (auto _ : s) h.world.Step();
}
BENCHMARK(BM_UiFrame20);

// A label whose text is N characters of words, laid out afresh each time (its text changes every
// iteration): the cost stays bounded however long the text.
static void BM_UiLongTextLaidOut(benchmark::State& s) {
    Hud h;
    auto* o = h.world.CreateObject("Long", h.world.Find("Canvas/Panel"));
    ui::RectOf(o).sizeDelta = {600, 400};
    auto* t = o->AddComponent<ui::Text>();
    t->fontSize = 20;
    // Grows by five characters a turn until N is reached: 2000 gives 400 words, 200000 gives
    // 40000.
    std::string words;
    while (words.size() < size_t(s.range(0))) words += "word ";
    bool odd = false;
    for (auto _ : s) {
        // The last letter alternates so that the text differs from the previous iteration's while
        // its length stays the same; an unchanged string could be served from an earlier layout.
        t->text = words + (odd ? "a" : "b");
        odd = !odd;
        h.sys.BuildDrawList();
    }
}
BENCHMARK(BM_UiLongTextLaidOut)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);
