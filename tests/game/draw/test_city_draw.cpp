// The city as drawn: frames read back from the GL back end.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/freemode/world/ParkedCar.h"

using namespace Modularity;
using city_test::City;

namespace {

struct Drawn {
    std::unique_ptr<eng::Graphics> gfx;
    static constexpr int kW = 160, kH = 90;
    explicit Drawn(City& c) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), kW, kH, err);
    }
    // The brightness (0..765) of the frame's centre after a frame.
    int Centre(City& c) {
        c.t.Frames(1);
        gfx->Draw();
        const uint8_t* p = &gfx->ReadPixels()[size_t((kH / 2) * kW + kW / 2) * 4];
        return p[0] + p[1] + p[2];
    }
};

} // namespace

TEST(CityDraw, AWreckedCarIsDrawnBurntNotInItsPaint) {
    City c;
    Drawn d(c);
    if (!d.gfx) GTEST_SKIP() << "no OpenGL context";
    // A car in light paint, seen from straight above its roof.
    eng::GameObject* car = nullptr;
    for (auto& ref : c.gm()->carList) {
        const glm::vec4 paint = ref->transform().Find("Cabin")->gameObject()->GetComponent<eng::Renderer>()->color;
        if (paint.x + paint.y + paint.z > 2) car = ref.get();
    }
    ASSERT_TRUE(car);
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(car->transform().position() + glm::vec3(0, 9, 0));
    cam->transform().SetEulerAngles({90, 0, 0});
    const int painted = d.Centre(c);
    EXPECT_GT(painted, 400);
    c.t.Send(car, Msg::BeAttack, 1000);
    ASSERT_TRUE(car->GetComponent<ParkedCar>()->wrecked);
    const int burnt = d.Centre(c);
    EXPECT_LT(burnt, 150) << "painted " << painted;
    std::string err;
    if (getenv("CITY_KEEP_SHOTS")) d.gfx->SaveScreenshot("/tmp/city_wreck.png", err);
}

TEST(CityDraw, TheSiegeFamilyIsDrawnInItsOwnDarkArmourNotTheSoldiersOlive) {
    City c(1);
    for (const char* quiet : {"/Spawners/Squads", "/Spawners/BornEnemySystem", "/Spawners/SiegeBornEnemySystem"})
        c.t->Destroy(c.t->Find(quiet));
    c.Place({0, 0, 0});
    auto spawn = [&](const char* kind, glm::vec3 at, float yaw) {
        eng::GameObject* o = c.t->Instantiate(*eng::Resources::Load<eng::Template>(kind), at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        return o;
    };
    spawn("Siege/Tank", {0, 0.1f, 16}, 180);
    spawn("Siege/ArmoredCar", {-6, 0.1f, 12}, 160);
    spawn("Siege/ArmoredHelicopter", {5, 9, 22}, 200);
    eng::GameObject* g = spawn("Siege/Gunman", {3, 0.05f, 7}, 200);
    spawn("Siege/Gunman", {-2.5f, 0.05f, 6}, 170);
    c.t.Seconds(2.5); // the bars show, the gunmen shoot
    std::string err;
    std::unique_ptr<eng::Graphics> gfx;
    if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), 1280, 720, err);
    if (!gfx) GTEST_SKIP() << "no OpenGL context";
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition({-3.5f, 3.4f, -5});
    cam->transform().LookAt(glm::vec3(0, 2.2f, 12));
    c.t.Frames(1);
    gfx->Draw();
    // The gunman's chest, where the camera sees it: his dark armour, not the olive of a city soldier.
    eng::Camera* view = cam->GetComponent<eng::Camera>();
    const glm::vec3 chest = g->transform().position() + glm::vec3(0, 1.35f, 0);
    const glm::vec3 v = view->WorldToViewportPoint(chest);
    const auto& px = gfx->ReadPixels();
    const int x = int(v.x * 1280), y = int((1 - v.y) * 720); // rows top to bottom
    ASSERT_TRUE(x > 0 && x < 1280 && y > 0 && y < 720);
    const uint8_t* p = &px[size_t(y * 1280 + x) * 4];
    EXPECT_LT(p[0] + p[1] + p[2], 250); // dark
    EXPECT_LE(p[1], p[2] + 40);          // not the olive's green
    if (getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot("/tmp/city_siege.png", err);
}
