// The city as drawn: frames read back from the GL back end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CityKit.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/core/Resources.h"
#include "game/freemode/world/GroundPosMove.h"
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

namespace {

// A frame of the street at the city's screen size, read back.
struct Shot {
    std::unique_ptr<eng::Graphics> gfx;
    static constexpr int kW = 1280, kH = 720;
    explicit Shot(City& c) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), kW, kH, err);
    }
    std::vector<uint8_t> Frame(City& c) {
        c.t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    }
    // How many pixels of two frames differ clearly.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
        return n;
    }
    void Keep(const char* name) {
        std::string err;
        if (const char* dir = getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot(std::string(dir) + "/" + name, err);
    }
};

// The camera held still at a point, looking at another.
void Look(City& c, glm::vec3 from, glm::vec3 at) {
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(from);
    cam->transform().LookAt(at);
}

} // namespace

TEST(CityDraw, ATankAndAHelicopterStandOutOfTheStreetAndTheTanksBlastIsDrawn) {
    City c;
    Shot s(c);
    if (!s.gfx) GTEST_SKIP() << "no OpenGL context";
    if (eng::GameObject* squads = c.t->Find("/Spawners/Squads")) squads->SetActive(false);
    c.Place({0, 0, 0}, 180);
    Look(c, {4.5f, 3.5f, -1}, {0, 1.2f, -8.5f});
    const auto street = s.Frame(c);
    auto load = [](const char* kind) { return eng::Resources::Load<eng::Template>(std::string("City/") + kind); };
    eng::GameObject* tank = c.t->Instantiate(*load("Tank"), {0, 0.05f, -8}, glm::quat(1, 0, 0, 0));
    tank->GetComponent<GroundPosMove>()->moveSpeed = 0;
    c.t.Seconds(4); // its turret turned on the hero
    const auto withTank = s.Frame(c);
    EXPECT_GT(Shot::Changed(street, withTank), Shot::kW * Shot::kH / 60);
    s.Keep("city-tank.png");
    c.t.Send(tank, Msg::BeAttack, 200); // a third left: it burns
    c.t.Seconds(1);
    const auto burning = s.Frame(c);
    EXPECT_GT(Shot::Changed(withTank, burning), 200);
    c.t.Send(tank, Msg::BeAttack, 200); // wrecked: the blast
    c.t.Frames(3);
    const auto blast = s.Frame(c);
    EXPECT_GT(Shot::Changed(burning, blast), 2000);
    c.t.Seconds(6); // the wreck gone
    eng::GameObject* heli = c.t->Instantiate(*load("Helicopter"), {4, 10, -22}, glm::quat(1, 0, 0, 0));
    c.t.Seconds(3);
    const glm::vec3 at = heli->transform().position();
    Look(c, at + glm::normalize(glm::vec3(-4, -1.5f, 7)) * 10.f, at);
    const auto withHeli = s.Frame(c);
    heli->transform().SetPosition(at + glm::vec3(0, 500, 0)); // out of the picture for a frame
    const auto without = s.Frame(c);
    EXPECT_GT(Shot::Changed(without, withHeli), Shot::kW * Shot::kH / 60);
    heli->transform().SetPosition(at);
    s.Frame(c);
    s.Keep("city-helicopter.png");
}
