// The city as drawn with a block between the camera and the hero: he shows through its faded walls.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CityKit.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/freemode/world/CameraHideOc.h"

using city_test::City;

namespace {
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    return n;
}
} // namespace

TEST(CityOcclusionDraw, TheHeroShowsThroughTheFadedBlockBetweenHimAndTheCamera) {
    City c;
    const char* keep = getenv("CITY_KEEP_SHOTS");
    const int w = keep ? 1280 : 320, h = keep ? 720 : 180;
    std::string err;
    std::unique_ptr<eng::Graphics> gfx;
    if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), w, h, err);
    if (!gfx) GTEST_SKIP() << "no OpenGL context";
    // The hero on the street west of the block north-east of the start, the camera on the block's east
    // pavement, looking at him across its buildings.
    c.Place({2, 0, 15.5f}, 90);
    c.t.Frames(2);
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->GetComponent<eng::Camera>()->fieldOfView = 30;
    cam->transform().SetPosition({38, 4, 17});
    cam->transform().LookAt(c.hero()->transform().position() + glm::vec3(0, 1, 0));
    auto frame = [&] {
        c.t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    };
    std::vector<eng::Renderer*> hero = c.hero()->GetComponentsInChildren<eng::Renderer>();
    auto heroShown = [&](bool on) {
        for (eng::Renderer* r : hero) r->SetEnabled(on);
    };
    CameraHideOc* fade = CameraHideOc::instance.get();
    ASSERT_TRUE(fade);
    // Without the fading the block hides him whole: drawn or not, the frame is the same.
    fade->SetEnabled(false);
    c.t.Seconds(0.1);
    fade->ClearMask();
    heroShown(true);
    const auto hiddenWith = frame();
    heroShown(false);
    EXPECT_EQ(Differing(hiddenWith, frame()), 0) << "the block stands between";
    // Faded: a building of the block is in the way and see-through, and the hero's pixels show.
    heroShown(true);
    fade->SetEnabled(true);
    c.t.Seconds(1);
    bool building = false;
    for (const CameraMaskInfo& m : fade->Mask) building |= m.GetObj()->CompareTag("Building") || m.GetObj()->CompareTag("BuildingCanBroken");
    EXPECT_TRUE(building);
    const auto seen = frame();
    heroShown(false);
    const auto without = frame();
    heroShown(true);
    EXPECT_GT(Differing(seen, without), w * h / 2000) << "the hero through the faded walls";
    EXPECT_GT(Differing(seen, hiddenWith), w * h / 100) << "the walls drawn see-through";
    if (keep) {
        frame();
        gfx->SaveScreenshot(std::string(keep) + "/faded-wall.png", err);
    }
    // The view clear again (the camera over the hero's street): everything stands opaque once more.
    cam->transform().SetPosition({-6, 3, 15.5f});
    cam->transform().LookAt(c.hero()->transform().position() + glm::vec3(0, 1, 0));
    c.t.Seconds(1);
    EXPECT_TRUE(fade->Mask.empty() && fade->InTransparentList.empty() && fade->OutTransparentList.empty());
}
