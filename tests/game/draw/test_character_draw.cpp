// The generated characters as drawn: the fighter's model in the skins the players choose, read back from
// the GL back end.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "kit/TestWorld.h"

namespace {

// The fighter standing at the origin facing +z, drawn unlit (colours as they are) by a camera in front of
// him looking back along -z.
struct Fighter {
    static constexpr int kSize = 200;
    eng::test::TestWorld t;
    std::unique_ptr<eng::Graphics> gfx;
    eng::Camera* cam = nullptr;
    bool Make(const std::string& skin, glm::vec3 eye, float z = 2.2f) {
        t.world().LoadSceneFromJson("fighter.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [)" + std::to_string(eye.x) + "," + std::to_string(eye.y) + "," +
                                        std::to_string(z) + R"(], "rotation": [0, 180, 0],
             "components": [{"type": "eng.Camera", "fields": {"fieldOfView": 30, "backgroundColor": [0, 0, 0, 1]}}]},
            {"name": "Fighter", "children": [{"name": "default040", "components": [
                {"type": "eng.SkinnedMeshRenderer", "fields": {"model": "ArenaFighter", "shader": "Unlit/Color",
                 "texture": ")" + skin + R"("}}]}]}]})",
                                    "fighter");
        std::string err;
        if (!eng::Window::SharedOffscreen(&err)) return false;
        gfx = eng::Graphics::Create(t.world(), kSize, kSize, err);
        EXPECT_TRUE(gfx) << err;
        cam = eng::Camera::main(t.world());
        return gfx && cam;
    }
    std::vector<uint8_t> Draw() {
        t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    }
    glm::ivec3 At(const std::vector<uint8_t>& px, glm::vec3 w) const {
        glm::vec4 c = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(w, 1);
        const int x = int((c.x / c.w * 0.5f + 0.5f) * kSize), y = int((0.5f - c.y / c.w * 0.5f) * kSize);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < kSize && y < kSize) << "out of the frame";
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return glm::ivec3(-1);
        const uint8_t* p = &px[(size_t(y) * kSize + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 24) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

} // namespace

TEST(CharacterDraw, TheFightersSkinColoursHisSuitAndNeverHisFace) {
    // skin, its suit's colour (the texture's own pixels)
    const struct {
        const char* skin;
        glm::ivec3 suit;
    } cases[] = {{"HeroSkin_0", {200, 40, 40}}, {"HeroSkin_2", {40, 150, 60}}, {"HeroSkin_3", {40, 80, 200}}};
    const glm::vec3 chest(0.07f, 1.22f, 0.3f), cheek(0.065f, 1.73f, 0.3f); // in front of him: the first surface hit
    glm::ivec3 face{-1};
    for (const auto& c : cases) {
        Fighter f;
        if (!f.Make(c.skin, {0, 1.45f, 0})) GTEST_SKIP() << "no OpenGL context";
        const auto px = f.Draw();
        std::string err;
        if (getenv("CHAR_KEEP_SHOTS")) f.gfx->SaveScreenshot(std::string("/tmp/chargen_") + c.skin + ".png", err);
        EXPECT_TRUE(Near(f.At(px, chest), c.suit)) << c.skin << ": the chest is drawn " << f.At(px, chest).x << ","
                                                   << f.At(px, chest).y << "," << f.At(px, chest).z;
        const glm::ivec3 skin = f.At(px, cheek);
        EXPECT_GT(skin.x, skin.z + 40) << c.skin << ": the face keeps its warm skin tone";
        if (face.x >= 0) {
            EXPECT_EQ(skin, face) << c.skin << ": the same face in every skin";
        }
        face = skin;
    }
}

TEST(CharacterDraw, TheFighterHasAFaceInFrontAndHairBehind) {
    Fighter front;
    if (!front.Make("HeroSkin_0", {0, 1.77f, 0}, 1.2f)) GTEST_SKIP() << "no OpenGL context";
    const auto px = front.Draw();
    // his left eye (at -x in the character's space): a white with a dark pupil, on a skin-toned face
    int white = 0, dark = 0;
    for (float x = -0.07f; x <= -0.02f; x += 0.004f)
        for (float y = 1.76f; y <= 1.80f; y += 0.004f) {
            const glm::ivec3 c = front.At(px, {x, y, 0.3f});
            white += c.x > 200 && c.y > 200 && c.z > 200;
            dark += c.x + c.y + c.z < 120;
        }
    EXPECT_GT(white, 4) << "the eye's white";
    EXPECT_GT(dark, 2) << "the pupil";
    // seen from behind: no eyes, the back of his head is hair
    Fighter back;
    ASSERT_TRUE(back.Make("HeroSkin_0", {0, 1.77f, 0}, 1.2f));
    back.t.world().Find("Main Camera")->transform().SetPosition({0, 1.77f, -1.2f});
    back.t.world().Find("Main Camera")->transform().SetEulerAngles({0, 0, 0});
    const auto bx = back.Draw();
    int whiteBehind = 0;
    for (float x = -0.07f; x <= 0.07f; x += 0.004f)
        for (float y = 1.72f; y <= 1.84f; y += 0.004f) {
            const glm::ivec3 c = back.At(bx, {x, y, -0.3f});
            whiteBehind += c.x > 200 && c.y > 200 && c.z > 200;
        }
    EXPECT_EQ(whiteBehind, 0);
    const glm::ivec3 hair = back.At(bx, {0, 1.84f, -0.3f});
    EXPECT_LT(hair.x + hair.y + hair.z, 150) << "dark hair over the back of the head";
}
