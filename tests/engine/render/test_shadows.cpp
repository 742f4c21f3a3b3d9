// The sun's shadows in drawn frames on the offscreen driver.
#include "RenderTest.h"
#include "engine/render/Light.h"

namespace eng::test {
namespace {

// Restores the process's shadow quality after the test.
struct QualityScope {
    ShadowQuality was = GetShadowQuality();
    ~QualityScope() { SetShadowQuality(was); }
};

// A grey plane seen from straight above, a box hanging 1 to 2 units over its middle, the sun shining down
// at 45 degrees towards +z: the box's shadow falls on the ground between z 0.5 and 2.5.
struct Shadows : testing::Test {
    static constexpr int kW = 320, kH = 180;
    QualityScope keep;
    TestWorld t;
    std::unique_ptr<Graphics> gfx;
    Camera* cam = nullptr;
    Light* sun = nullptr;
    MeshRenderer* box = nullptr;
    void SetUp() override {
        HC_NEED_GL();
        std::string err;
        gfx = Graphics::Create(t.world(), kW, kH, err);
        ASSERT_TRUE(gfx) << err;
        cam = MakeCamera(t, {0, 10, 0}, {90, 0, 0});
        t.Add<RenderSettings>("Settings")->ambientLight = glm::vec3(0.3f);
        sun = t.Add<Light>("Sun");
        sun->color = glm::vec3(1);
        sun->transform().SetEulerAngles({45, 0, 0});
        MakeMesh(t, "Ground", "plane", {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
        box = MakeMesh(t, "Box", "box", {0, 1.5f, 0}, {0.8f, 0.2f, 0.2f, 1});
    }
    // The red channel of the ground at a world point, in the frame drawn.
    static int Red(const std::vector<uint8_t>& px, Camera* cam, glm::vec3 p) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        return PixelAt(px, kW, int(s.x), kH - 1 - int(s.y)).r;
    }
};

TEST_F(Shadows, ABoxDarkensTheGroundOnTheSideAwayFromTheSunOnly) {
    HC_NEED_GL();
    ASSERT_GT(sun->transform().forward().z, 0.5f); // towards +z
    // The sun reaches the ground at 45 degrees: 0.707 of its light; a shadow takes `strength` of that.
    struct Case {
        const char* what;
        ShadowQuality quality;
        bool lightCasts, boxCasts;
        float strength; // 0: no shadow expected
    } cases[] = {
        {"high", ShadowQuality::High, true, true, 1},
        {"low", ShadowQuality::Low, true, true, 1},
        {"half strength", ShadowQuality::Low, true, true, 0.5f},
        {"off", ShadowQuality::Off, true, true, 0},
        {"a light without shadows", ShadowQuality::High, false, true, 0},
        {"a box that casts none", ShadowQuality::High, true, false, 0},
    };
    const glm::vec3 under{0, 0, 1.5f}, sunSide{0, 0, -1.5f}, aside{3, 0, 1.5f}, farAside{-3.5f, 0, -3};
    for (const Case& c : cases) {
        SetShadowQuality(c.quality);
        sun->shadows = c.lightCasts;
        box->castShadows = c.boxCasts;
        sun->shadowStrength = c.strength > 0 ? c.strength : 1;
        t.Frames(1);
        gfx->Draw();
        const auto& px = gfx->ReadPixels();
        const int lit = Red(px, cam, aside);
        EXPECT_NEAR(lit, int(0.6f * 255), 3) << c.what; // ambient and sun together: the plain colour
        EXPECT_NEAR(Red(px, cam, sunSide), lit, 2) << c.what;
        EXPECT_NEAR(Red(px, cam, farAside), lit, 2) << c.what;
        const float sunLeft = 0.7071f * (1 - c.strength);
        EXPECT_NEAR(Red(px, cam, under), int(0.6f * (0.3f + sunLeft) * 255), 4) << c.what;
        for (float z : {0.2f, 2.8f}) // just outside the shadow's ends
            EXPECT_GT(Red(px, cam, {0, 0, z}), lit - 20) << c.what << ", z " << z;
    }
}

// A see-through box casts no shadow, unless its material keeps it (a solid thing faded for the view).
TEST_F(Shadows, ASeeThroughBoxCastsNoShadowUnlessItsMaterialKeepsIt) {
    HC_NEED_GL();
    SetShadowQuality(ShadowQuality::High);
    const glm::vec3 under{0, 0, 1.5f}, aside{3, 0, 1.5f};
    box->material().SetShader("Transparent/Diffuse");
    box->material().color.w = 0.3f;
    for (bool keeps : {false, true}) {
        box->material().keepsShadow = keeps;
        t.Frames(1);
        gfx->Draw();
        const auto& px = gfx->ReadPixels();
        if (keeps)
            EXPECT_LT(Red(px, cam, under), Red(px, cam, aside) - 60);
        else
            EXPECT_NEAR(Red(px, cam, under), Red(px, cam, aside), 3);
    }
}

// A wall facing the sun takes the shadow of a post standing between them, and stays clean elsewhere (no
// acne on the lit faces, the post's own included).
TEST_F(Shadows, AWallTakesTheShadowOfAPostBeforeIt) {
    HC_NEED_GL();
    SetShadowQuality(ShadowQuality::High);
    cam->transform().SetPosition({0, 2, -9}); // looking along +z at the wall
    cam->transform().SetEulerAngles({0, 0, 0});
    sun->transform().SetEulerAngles({10, 30, 0}); // low, from behind the camera's left
    sun->shadowStrength = 1;
    box->transform().SetPosition({-3, 3, -4});
    box->transform().SetLocalScale({0.4f, 6, 0.4f});
    MeshRenderer* wall = MakeMesh(t, "Wall", "box", {0, 3, 1}, {0.6f, 0.6f, 0.6f, 1});
    wall->transform().SetLocalScale({12, 6, 1});
    t.Frames(1);
    gfx->Draw();
    const auto& px = gfx->ReadPixels();
    // The sun's direction: the post's shadow reaches the wall's face (z 0.5) 2.6 to the right of it and
    // 0.9 lower.
    const glm::vec3 d = sun->transform().forward();
    const float along = 4.5f / d.z;
    const glm::vec3 shade = glm::vec3(-3, 3.5f, -4) + d * along;
    ASSERT_NEAR(shade.z, 0.5f, 1e-3f);
    const int lit = Red(px, cam, {3, 3, 0.5f});
    EXPECT_NEAR(lit, int(0.6f * (0.3f + d.z) * 255), 3); // the face's normal is -z
    EXPECT_NEAR(Red(px, cam, shade), int(0.6f * 0.3f * 255), 4);
    for (float x : {-4.f, -2.f, 1.5f, 3.f, 5.f}) // (the post hides the wall around x -5.7)
        for (float y : {0.8f, 2.5f, 4.5f}) EXPECT_NEAR(Red(px, cam, {x, y, 0.5f}), lit, 2) << x << ", " << y;
    // The post's face towards the camera (and the sun) is lit all the way up.
    const int post = Red(px, cam, {-3, 0.5f, -4.2f});
    EXPECT_NEAR(post, int(0.8f * (0.3f + d.z) * 255), 3);
    for (float y : {1.5f, 2.5f, 3.5f, 4.5f}) // up to the frame's top
        EXPECT_NEAR(Red(px, cam, {-3, y, -4.2f}), post, 2) << y;
}

} // namespace
} // namespace eng::test
