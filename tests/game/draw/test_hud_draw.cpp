// Each mode's HUD as drawn: its buttons and sticks are round (the corners of a control's square show what
// lies behind it, its middle shows the control), and the portrait is the hero's face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CityKit.h"
#include "engine/control/DrivableCar.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kit/TestWorld.h"

namespace {

constexpr int kW = 640, kH = 360;

struct Frame {
    eng::World& world;
    std::unique_ptr<eng::Graphics> gfx;
    explicit Frame(eng::World& w) : world(w) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(w, kW, kH, err);
    }
    std::vector<uint8_t> Draw() {
        auto& ui = eng::ui::UiSystem::Of(world);
        ui.Layout();
        ui.BuildDrawList();
        gfx->Draw();
        return gfx->ReadPixels();
    }
    // The frame's pixel at a point of the control, in fractions of its rect from its top left.
    static glm::ivec3 At(const std::vector<uint8_t>& px, eng::GameObject* o, glm::vec2 f) {
        const auto& r = eng::ui::RectOf(o);
        const glm::vec2 local = r.rect().min + glm::vec2(f.x, 1 - f.y) * r.rect().size;
        const glm::vec2 s = r.LocalToScreen(local); // y up
        const int x = int(s.x), y = kH - 1 - int(s.y);
        const uint8_t* p = &px[size_t(y * kW + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static int Diff(glm::ivec3 a, glm::ivec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); }

    // The control drawn, then hidden: its square's corners are the same in both frames, its middle not.
    void ExpectRound(const std::string& path) {
        eng::GameObject* o = world.Find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        const std::vector<uint8_t> shown = Draw();
        o->SetActive(false);
        const std::vector<uint8_t> behind = Draw();
        o->SetActive(true);
        for (glm::vec2 c : {glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.1f), glm::vec2(0.1f, 0.9f), glm::vec2(0.9f, 0.9f)})
            EXPECT_LE(Diff(At(shown, o, c), At(behind, o, c)), 6) << path << " corner " << c.x << "," << c.y;
        int inside = 0;
        for (glm::vec2 m : {glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, 0.3f), glm::vec2(0.5f, 0.7f), glm::vec2(0.3f, 0.5f),
                            glm::vec2(0.7f, 0.5f)})
            inside = std::max(inside, Diff(At(shown, o, m), At(behind, o, m)));
        EXPECT_GE(inside, 40) << path << " middle";
    }

    // The portrait: round, showing the named face, its cheek green (the strong hero) or in a skin tone.
    void ExpectFace(const std::string& path, const std::string& face, bool green) {
        eng::GameObject* o = world.Find(path);
        ASSERT_TRUE(o) << path;
        const auto* sprite = o->GetComponent<eng::ui::Image>()->currentSprite();
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->name, face);
        ExpectRound(path);
        const glm::ivec3 cheek = At(Draw(), o, {0.31f, 0.66f});
        if (green) {
            EXPECT_GT(cheek.y, cheek.x + 40) << path;
            EXPECT_GT(cheek.y, cheek.z + 40) << path;
        } else {
            EXPECT_GT(cheek.x, 170) << path;
            EXPECT_GT(cheek.x, cheek.y) << path;
            EXPECT_GT(cheek.y, cheek.z) << path;
        }
    }
};

struct FightScene {
    eng::test::TestWorld t;
    explicit FightScene(const char* form) {
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        if (std::string(form) == "brawler") t->SetSceneVariant("FightingScence_9.14", form);
        t.Load("FightingScence_9.14");
        std::string error;
        EXPECT_TRUE(t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.6 quit\n", error)) << error;
    }
};

} // namespace

TEST(HudDraw, TheCitysButtonsAndSticksAreRoundOnFootAndInACarAndItsPortraitIsTheStrongHerosFaceInHisSkin) {
    city_test::City c;
    const std::string role = c.vars().playerInfo.nowUseRole.name; // the face of the skin he wears
    ASSERT_EQ(role.rfind("RolePortrait_", 0), 0u) << role;
    Frame f(c.t.world());
    if (!f.gfx) GTEST_SKIP() << "no OpenGL context";
    const std::string hud = "/Canvas/MainUI/";
    for (const char* b : {"Jinneg_Btn/JinegBtn/FitBtn", "Jinneg_Btn/JinegBtn/WuDi", "Jinneg_Btn/JinegBtn/DuckHole",
                          "Jinneg_Btn/CatchBtn", "SetBtn", "ReloadBtn", "SpeedSwichBtn", "ClearCrimeBtn", "LevelUpBtn",
                          "ReCoverBtn", "JoystickMove/Ring"})
        f.ExpectRound(hud + b);
    f.ExpectFace(hud + "RoleRole", role, true);
    std::string err;
    if (getenv("HUD_KEEP_SHOTS")) f.gfx->SaveScreenshot("/tmp/hud_city.png", err);
    // by a car: the button to get in; in it: the button to get out and the driving stick
    c.gm()->driveCar = c.NearestCar();
    c.Place(c.gm()->driveCar->GetComponent<eng::DrivableCar>()->doorTransform().position());
    c.t.Frames(2);
    f.ExpectRound(hud + "EnterDrive/DriveBtn");
    c.Click(hud + "EnterDrive/DriveBtn");
    c.t.Frames(2);
    for (const char* b : {"DriveDownBtn", "DriveUI/DriveStick/Ring"}) f.ExpectRound(hud + b);
    if (getenv("HUD_KEEP_SHOTS")) f.gfx->SaveScreenshot("/tmp/hud_car.png", err);
}

TEST(HudDraw, BothFightFormsButtonsAndStickAreRoundAndTheirPortraitIsTheFightersFace) {
    for (const char* form : {"arena", "brawler"}) {
        SCOPED_TRACE(form);
        FightScene s(form);
        Frame f(s.t.world());
        if (!f.gfx) GTEST_SKIP() << "no OpenGL context";
        const std::string hud = "/Maincanvas/MainPanel/";
        std::vector<std::string> controls = {"FitBtn", "SetBtn", "JoystickMove/Ring"};
        if (std::string(form) == "arena") controls.insert(controls.end(), {"DodgeBtn", "SkillBtn_01", "SkillBtn_02"});
        for (const auto& b : controls) f.ExpectRound(hud + b);
        f.ExpectFace(hud + "Portrait", "HeroFace_Fighter", false);
        std::string err;
        if (getenv("HUD_KEEP_SHOTS")) f.gfx->SaveScreenshot(std::string("/tmp/hud_") + form + ".png", err);
    }
}
