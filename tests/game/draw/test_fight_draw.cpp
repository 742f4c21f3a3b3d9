// The brawler as drawn: the boss's wind-up before its charge, read back from the GL back end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../brawler/BrawlerKit.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace {
constexpr int kW = 320, kH = 180;
// How much redder than grey the frame is at a viewport point (rows are read from the top).
int Redness(const std::vector<uint8_t>& px, glm::vec3 viewport) {
    const int x = std::clamp(int(viewport.x * kW), 0, kW - 1), y = std::clamp(int((1 - viewport.y) * kH), 0, kH - 1);
    const uint8_t* p = &px[size_t(y * kW + x) * 4];
    return int(p[0]) - (int(p[1]) + int(p[2])) / 2;
}
} // namespace

// Before the boss charges, the way it will go is drawn red on the floor under the camera's eye.
TEST(FightDraw, TheBossChargesPathIsMarkedRedOnTheFloorBeforeItGoes) {
    if (!eng::Window::SharedOffscreen()) GTEST_SKIP() << "no OpenGL context";
    BrawlerScene s("True-True-True_5");
    ASSERT_TRUE(s.t.Play("at 0.5 click /Maincanvas/GameStartPanel/PlayBtn\nat 1.5 quit\n", s.error)) << s.error;
    FIGHT3D::BaseBehavor* boss = nullptr;
    for (int f = 0; f < 30 * 20 && !boss; ++f) {
        for (auto& e : s.enemies())
            if (auto* c = e->GetComponent<FIGHT3D::EnemyCtrl>(); c && c->isBoos) boss = e->GetComponent<FIGHT3D::BaseBehavor>();
        if (!boss) s.t.Frames(1);
    }
    ASSERT_TRUE(boss) << "the level's boss came";
    // The boss a few steps ahead of the fighter and to the side: it faces the fighter, its way crossing
    // the view.
    eng::Transform& me = s.fighter()->transform();
    boss->transform().SetPosition(me.position() + me.forward() * 5.f + me.right() * 4.f);
    std::string err;
    auto gfx = eng::Graphics::Create(s.t.world(), kW, kH, err);
    ASSERT_TRUE(gfx) << err;
    s.t.Frames(1);
    gfx->Draw();
    auto* cam = eng::Camera::main(s.t.world());
    ASSERT_TRUE(cam);
    const std::vector<uint8_t> before = gfx->ReadPixels();

    boss->I = 0;
    boss->behavorState = FIGHT3D::BehavorState::ATK;
    s.t.Frames(2);
    ASSERT_TRUE(boss->isStartSkill) << "the charge is coming";
    ASSERT_EQ(boss->chargeChecks, 0) << "still winding up";
    s.t.Frames(3);
    gfx->Draw();
    eng::GameObject* mark = s.t->Find("ChargeMark");
    ASSERT_TRUE(mark);
    // A quarter of the way from the boss, on the floor.
    const glm::vec3 path = mark->transform().position() - mark->transform().forward() * (boss->chargeLength * 0.25f);
    const glm::vec3 at = cam->WorldToViewportPoint(path);
    EXPECT_GT(Redness(gfx->ReadPixels(), at), Redness(before, at) + 40) << "the floor on its way turned red";
    if (const char* dir = std::getenv("IMPACT_SHOTS")) {
        auto big = eng::Graphics::Create(s.t.world(), 1280, 720, err);
        if (big) {
            big->Draw();
            big->SaveScreenshot(std::string(dir) + "/impact-brawler-charge.png", err);
        }
    }
}
