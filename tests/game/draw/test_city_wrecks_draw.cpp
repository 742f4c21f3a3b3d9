// What breaks in the city, as drawn: a car burning, a building falling to pieces. With CITY_SHOTS_DIR set
// the frames are also written there (docs/screenshots holds them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CityKit.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "game/freemode/world/CarCtrl.h"

using namespace Modularity;
using city_test::City;

namespace {

struct Shot {
    std::unique_ptr<eng::Graphics> gfx;
    int w, h;
    Shot(City& c, int width, int height) : w(width), h(height) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), w, h, err);
    }
    std::vector<uint8_t> Draw() {
        gfx->Draw();
        return gfx->ReadPixels();
    }
    void Keep(const char* name) {
        const char* dir = std::getenv("CITY_SHOTS_DIR");
        if (!dir) return;
        std::string err;
        gfx->SaveScreenshot(std::string(dir) + "/" + name, err);
        EXPECT_TRUE(err.empty()) << err;
    }
};

// Pixels of fire in the middle of the frame (clear of the HUD): bright, red over green over blue by a
// margin.
int Flames(const std::vector<uint8_t>& px, int w, int h) {
    int n = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            const uint8_t* p = &px[size_t(y * w + x) * 4];
            if (p[0] > 200 && p[0] > p[1] + 40 && p[1] > p[2] + 40) ++n;
        }
    return n;
}

// The share of pixels that differ clearly between two frames.
float Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60) ++n;
    return float(n) / float(a.size() / 4);
}

// The camera by hand, looking at a point from a place.
void Look(City& c, glm::vec3 from, glm::vec3 at) {
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(from);
    const glm::vec3 d = glm::normalize(at - from);
    cam->transform().SetEulerAngles(
        {-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0});
}

} // namespace

TEST(CityDraw, ACarBadlyHurtIsDrawnSmokingAndOnFire) {
    City c;
    const bool big = std::getenv("CITY_SHOTS_DIR");
    Shot s(c, big ? 1280 : 320, big ? 720 : 180);
    if (!s.gfx) GTEST_SKIP() << "no OpenGL context";
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    const eng::Transform& t = car->transform();
    const glm::vec3 at = t.position();
    // The hero beside it, the view from the street a few steps off its nose.
    c.Place(at + t.right() * 2.5f + glm::vec3(0, -0.9f, 0), glm::degrees(std::atan2(-t.right().x, -t.right().z)));
    Look(c, at + t.forward() * 6.f + t.right() * 4.f + glm::vec3(0, 2.2f, 0), at + glm::vec3(0, 0.8f, 0));
    c.t.Frames(2);
    const int before = Flames(s.Draw(), s.w, s.h);
    c.t.Send(car, Msg::BeAttack, 850); // 15 % left: smoke, heavy smoke and fire
    c.t.Seconds(1.5);
    const int after = Flames(s.Draw(), s.w, s.h);
    EXPECT_GT(after, before + s.w * s.h / 200) << "before " << before;
    s.Keep("city-car-burning.png");
}

TEST(CityDraw, ABuildingBrokenByTheHerosBlowsIsDrawnFallingToPieces) {
    City c;
    const bool big = std::getenv("CITY_SHOTS_DIR");
    Shot s(c, big ? 1280 : 320, big ? 720 : 180);
    if (!s.gfx) GTEST_SKIP() << "no OpenGL context";
    c.gm()->carList.clear();
    const city_test::Wall w = city_test::NearestBreakable(c);
    eng::GameObject* b = w.building;
    ASSERT_TRUE(b);
    c.Place(w.spot, w.yaw);
    const glm::vec3 foot{b->transform().position().x, 0.25f, b->transform().position().z};
    const float high = b->GetComponent<eng::BoxCollider>()->size().y;
    const glm::vec3 side = glm::cross(w.out, glm::vec3(0, 1, 0));
    Look(c, w.spot + w.out * 22.f + side * 10.f + glm::vec3(0, 9, 0), foot + glm::vec3(0, high * 0.3f, 0));
    c.t.Frames(3);
    const auto whole = s.Draw();
    c.probe.Watch(b);
    for (int n = 0; n < 30 && c.probe.Count(b, Msg::Broken) < 9; ++n) {
        c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitBtn");
        c.t.Seconds(0.7);
    }
    ASSERT_EQ(c.probe.Count(b, Msg::Broken), 9);
    c.t.Seconds(1.2);
    const auto broken = s.Draw();
    EXPECT_GT(Changed(whole, broken), 0.05f);
    s.Keep("city-building-break.png");
}
