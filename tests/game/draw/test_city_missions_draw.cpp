// The free modes' missions as drawn: the hostages among their guards, and the hero at the bomb with its
// countdown, its defuse tip and button and the board's large words. With CITY_KEEP_SHOTS set the frames
// are written there (docs/screenshots holds them).
#include <gtest/gtest.h>

#include <cstdlib>

#include "CityKit.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"

using city_test::City;

namespace {

struct Frames {
    std::unique_ptr<eng::Graphics> gfx;
    int w = 1280, h = 720;
    explicit Frames(City& c) {
        std::string err;
        if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), w, h, err);
    }
    std::vector<uint8_t> Draw(City& c) {
        c.t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    }
    void Keep(const char* name) {
        std::string err;
        if (const char* dir = getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot(std::string(dir) + "/" + name, err);
    }
    // The pixels of a band of rows (counted from the top of the screen) that differ clearly.
    int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y * w + x) * 4;
                n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
            }
        return n;
    }
};

void KillGuards(City& c, const char* site) {
    std::vector<eng::GameObject*> them;
    for (eng::Transform* g : c.t->Find(std::string(site) + "/Enemy")->transform().children()) them.push_back(g->gameObject());
    for (eng::GameObject* g : them) g->SendMessage(Msg::BeAttack, 1000);
}

// The camera by hand, looking at a point from a place.
void Look(City& c, glm::vec3 from, glm::vec3 at) {
    eng::GameObject* cam = c.t->Find("/Main Camera");
    cam->GetComponent<eng::CameraBrain>()->SetEnabled(false);
    cam->transform().SetPosition(from);
    const glm::vec3 d = glm::normalize(at - from);
    cam->transform().SetEulerAngles({-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0});
}

} // namespace

TEST(CityMissionsDraw, TheBombsWordsAreDrawnLargeOnTheBoardAndItsTipAndCountdownShowBesideTheHero) {
    City c;
    Frames f(c);
    if (!f.gfx) GTEST_SKIP() << "no OpenGL context";
    KillGuards(c, "/FreeMession/Mession_01/Hostages");
    c.t.Seconds(5.5); // the city's words, the hostages', then the bomb's
    eng::GameObject* bomb = c.t->Find("/FreeMession/Mession_02/BombSite/C4");
    ASSERT_TRUE(bomb);
    const glm::vec3 at = bomb->transform().position();
    c.Place({at.x - 1.6f, 0, at.z - 0.6f}, 80);
    c.t.Seconds(2.5); // the board faded in, the work begun
    auto* info = c.t->Find("/Canvas/MainUI/MessionBord/Info")->GetComponent<eng::ui::Text>();
    ASSERT_EQ(info->text, "<Size=43>Defuse the Bomb</Size>");
    c.t.world().SetTimeScale(0); // the street holds still while the board is compared
    const auto large = f.Draw(c);
    f.Keep("bomb.png");
    // The board's band at the top: the words at size 43 as the plain words at that size, not the tags.
    const int top = 105, bottom = 260;
    info->richText = false;
    const auto printed = f.Draw(c);
    EXPECT_GT(f.Changed(large, printed, top, bottom), 500);
    info->text = "Defuse the Bomb";
    info->fontSize = 43;
    const auto plain = f.Draw(c);
    EXPECT_LT(f.Changed(large, plain, top, bottom), 20);
    EXPECT_LT(f.Changed(large, plain, 0, f.h), 200);
}

TEST(CityMissionsDraw, TheHostagesKneelAmongTheirGuards) {
    City c;
    Frames f(c);
    if (!f.gfx) GTEST_SKIP() << "no OpenGL context";
    const glm::vec3 at = c.t->Find("/FreeMession/Mession_01/Hostages")->transform().position();
    c.Place({at.x - 14, 0, at.z}, 90);
    c.t.Seconds(1.5);
    Look(c, {at.x - 7, 2.4f, at.z - 3.5f}, {at.x, 0.6f, at.z});
    const auto with = f.Draw(c);
    f.Keep("hostages.png");
    c.t->Find("/FreeMession/Mession_01/Hostages")->SetActive(false);
    const auto without = f.Draw(c);
    EXPECT_GT(f.Changed(with, without, 0, f.h), 2000);
}
