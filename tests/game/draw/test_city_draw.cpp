// The city as drawn: frames read back from the GL back end.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/freemode/world/CarCtrl.h"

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
    ASSERT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
    const int burnt = d.Centre(c);
    EXPECT_LT(burnt, 150) << "painted " << painted;
    std::string err;
    if (getenv("CITY_KEEP_SHOTS")) d.gfx->SaveScreenshot("/tmp/city_wreck.png", err);
}
