// The city as drawn: frames read back from the GL back end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/core/Resources.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/GroundPosMove.h"

using namespace Modularity;
using city_test::City;

namespace {

// Pairs a city with a graphics back end of one fixed size. gfx stays null without a shared
// offscreen window, so a test must check it before calling Frame, Centre or Keep, which use it
// unchecked.
struct Drawn {
    std::unique_ptr<eng::Graphics> gfx;
    int w, h;
    explicit Drawn(City& c, int width = 160, int height = 90) : w(width), h(height) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), w, h, err);
    }
    // A frame, read back.
    const std::vector<uint8_t>& Frame(City& c) {
        // The world advances one step before each draw, so two successive frames also differ by
        // whatever moved in that step.
        c.t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    }
    // The brightness (0..765) of the frame's centre after a frame.
    int Centre(City& c) {
        // Four bytes to a pixel, row by row: at 160 by 90 the centre is row 45, column 80, pixel
        // 7280, byte 29120.
        const uint8_t* p = &Frame(c)[size_t((h / 2) * w + w / 2) * 4];
        return p[0] + p[1] + p[2];
    }
    // How many pixels of two frames differ clearly.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        // The differences in red, green and blue are summed and the fourth byte is ignored. Twenty
        // in each channel makes 60 and is not counted; 21 in each makes 63 and is.
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
        return n;
    }
    // Written into the folder CITY_KEEP_SHOTS names, when it does.
    void Keep(const char* name) {
        std::string err;
        if (const char* dir = getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot(std::string(dir) + "/" + name, err);
    }
};

} // namespace

TEST(CityDraw, AWreckedCarIsDrawnBurntNotInItsPaint) {
    City c;
    Drawn d(c);
    if (!d.gfx) GTEST_SKIP() << "no OpenGL context";
    // A car in light paint, seen from straight above its roof.
    eng::GameObject* car = nullptr;
    // The last car whose cabin channels add up to more than 2 wins: (0.8, 0.8, 0.7) qualifies, (1,
    // 0.5, 0.3) does not. Dark paint would leave too little contrast with the burnt look.
    for (auto& ref : c.gm()->carList) {
        const glm::vec4 paint = ref->transform().Find("Cabin")->gameObject()->GetComponent<eng::Renderer>()->color;
        if (paint.x + paint.y + paint.z > 2) car = ref.get();
    }
    ASSERT_TRUE(car);
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(car->transform().position() + glm::vec3(0, 9, 0));
    // A pitch of 90 looks straight down, which puts the roof under the one pixel Centre reads.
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

namespace {

// The camera held still at a point, looking at another.
void Look(City& c, glm::vec3 from, glm::vec3 at) {
    eng::GameObject* cam = c.t->Find("/Main Camera");
    // Nothing here turns the brain back on, so the view holds until the next Look.
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(from);
    cam->transform().LookAt(at);
}

} // namespace

TEST(CityDraw, ATankAndAHelicopterStandOutOfTheStreetAndTheTanksBlastIsDrawn) {
    City c;
    Drawn s(c, 1280, 720); // the city's screen size
    if (!s.gfx) GTEST_SKIP() << "no OpenGL context";
    if (eng::GameObject* squads = c.t->Find("/Spawners/Squads")) squads->SetActive(false);
    c.Place({0, 0, 0}, 180);
    Look(c, {4.5f, 3.5f, -1}, {0, 1.2f, -8.5f});
    // The baseline has to be taken before the tank exists and from the same view.
    const std::vector<uint8_t> street = s.Frame(c);
    auto load = [](const char* kind) { return eng::Resources::Load<eng::Template>(std::string("City/") + kind); };
    eng::GameObject* tank = c.t->Instantiate(*load("Tank"), {0, 0.05f, -8}, glm::quat(1, 0, 0, 0));
    // Standing still, the tank stays in view for all the comparisons that follow.
    tank->GetComponent<GroundPosMove>()->moveSpeed = 0;
    c.t.Seconds(4); // its turret turned on the hero
    const std::vector<uint8_t> withTank = s.Frame(c);
    EXPECT_GT(Drawn::Changed(street, withTank), s.w * s.h / 60);
    s.Keep("city-tank.png");
    c.t.Send(tank, Msg::BeAttack, 200); // a third left: it burns
    c.t.Seconds(1);
    const std::vector<uint8_t> burning = s.Frame(c);
    // Compared with the intact tank rather than the empty street, so the tank itself cannot
    // satisfy the check.
    EXPECT_GT(Drawn::Changed(withTank, burning), 200);
    // If the first 200 left a third, 100 remains, and this hit exceeds it.
    c.t.Send(tank, Msg::BeAttack, 200); // wrecked: the blast
    c.t.Frames(3);
    const std::vector<uint8_t> blast = s.Frame(c);
    EXPECT_GT(Drawn::Changed(burning, blast), 2000);
    c.t.Seconds(6); // the wreck gone
    eng::GameObject* heli = c.t->Instantiate(*load("Helicopter"), {4, 10, -22}, glm::quat(1, 0, 0, 0));
    c.t.Seconds(3);
    // Read again after three seconds, since the helicopter may have left its spawn point.
    const glm::vec3 at = heli->transform().position();
    // Normalizing fixes the distance at 10: the camera stands about (-4.9, -1.8, 8.5) from the
    // helicopter, slightly below it.
    Look(c, at + glm::normalize(glm::vec3(-4, -1.5f, 7)) * 10.f, at);
    const std::vector<uint8_t> withHeli = s.Frame(c);
    // Moved away rather than destroyed, so it can be put back for the kept picture.
    heli->transform().SetPosition(at + glm::vec3(0, 500, 0)); // out of the picture for a frame
    const std::vector<uint8_t> without = s.Frame(c);
    EXPECT_GT(Drawn::Changed(without, withHeli), s.w * s.h / 60);
    heli->transform().SetPosition(at);
    s.Frame(c);
    s.Keep("city-helicopter.png");
}

TEST(CityDraw, TheSiegeFamilyIsDrawnInItsOwnDarkArmourNotTheSoldiersOlive) {
    City c(1);
    for (const char* quiet : {"/Spawners/Squads", "/Spawners/BornEnemySystem", "/Spawners/SiegeBornEnemySystem"})
        c.t->Destroy(c.t->Find(quiet));
    c.Place({0, 0, 0});
    auto spawn = [&](const char* kind, glm::vec3 at, float yaw) {
        // Yaw is in degrees about the vertical axis; 180 turns forward from +z to -z, back towards
        // the hero at the origin.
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
    // Viewport y grows upwards, so it is flipped: (0.5, 0.75) becomes column 640, row 180.
    const int x = int(v.x * 1280), y = int((1 - v.y) * 720); // rows top to bottom
    // Must come before the read below, as a chest outside the picture would index the wrong pixel
    // or leave the buffer.
    ASSERT_TRUE(x > 0 && x < 1280 && y > 0 && y < 720);
    const uint8_t* p = &px[size_t(y * 1280 + x) * 4];
    EXPECT_LT(p[0] + p[1] + p[2], 250); // dark
    // Darkness alone would let a dark olive pass: (70, 80, 30) sums to 180 but fails here, as 80
    // exceeds 30 + 40.
    EXPECT_LE(p[1], p[2] + 40);          // not the olive's green
    if (getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot("/tmp/city_siege.png", err);
}
