// Pixels from the GL back end on the offscreen driver.
#include <cstdlib>

#include "RenderTest.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDraw.h"

namespace eng::test {
namespace {

struct Draw : testing::Test {
    TestWorld t;
    std::unique_ptr<Graphics> gfx;
    Camera* cam = nullptr;
    void SetUp() override {
        HC_NEED_GL();
        std::string err;
        gfx = Graphics::Create(t.world(), 160, 90, err);
        ASSERT_TRUE(gfx) << err;
        cam = MakeCamera(t, {0, 0, -5});
        cam->backgroundColor = {0, 0, 1, 1};
    }
    std::vector<uint8_t> Frame() {
        t.Frames(1);
        gfx->Draw();
        return gfx->ReadPixels();
    }
    Rgb Centre() { return PixelAt(Frame(), 160, 80, 45); }
};

TEST_F(Draw, UnlitBoxOverBackgroundAndRendererOff) {
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0}, {1, 0, 0, 1});
    box->material().SetShader("Unlit/Color");
    Rgb c = Centre();
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.b, 0);
    box->SetEnabled(false);
    c = Centre();
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.b, 255);
}

TEST_F(Draw, MirroredAndFlattenedObjects) {
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0}, {0, 1, 0, 1});
    box->material().SetShader("Unlit/Color");
    box->transform().SetLocalScale({-1, 1, 1}); // faces turned inside out must still show
    EXPECT_EQ(Centre().g, 255);
    box->transform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(Centre().b, 255);
}

// Equal meshes in one material state go in one instanced call; each keeps its own colour, and a renderer
// switched off (or an object hidden) in the middle of a batch is left out of it.
TEST_F(Draw, RepeatedMeshesAreOneCallAndSkipWhatIsOff) {
    const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(MakeMesh(t, "Box" + std::to_string(i), "box", {float(i) - 2.f, 0, 0}, colors[i]));
        boxes.back()->material().SetShader("Unlit/Color");
        boxes.back()->transform().SetLocalScale(glm::vec3(0.8f));
    }
    const int xs[] = {49, 64, 80, 96, 111}; // the boxes' centres on screen
    auto px = Frame();
    EXPECT_EQ(gfx->stats().drawCalls, 1);
    EXPECT_EQ(gfx->stats().renderersDrawn, 5);
    for (int i = 0; i < 5; ++i) {
        Rgb c = PixelAt(px, 160, xs[i], 45);
        EXPECT_EQ(c.r, int(colors[i].x * 255)) << i;
        EXPECT_EQ(c.g, int(colors[i].y * 255)) << i;
        EXPECT_EQ(c.b, int(colors[i].z * 255)) << i;
    }
    boxes[2]->SetEnabled(false);
    boxes[3]->gameObject()->SetActive(false);
    px = Frame();
    EXPECT_EQ(gfx->stats().drawCalls, 1);
    EXPECT_EQ(gfx->stats().renderersDrawn, 3);
    EXPECT_EQ(PixelAt(px, 160, xs[2], 45).b, 255); // the background shows where they were
    EXPECT_EQ(PixelAt(px, 160, xs[3], 45).b, 255);
    EXPECT_EQ(PixelAt(px, 160, xs[4], 45).g, 255); // and the one after them is still drawn
    // A mirrored copy faces the other way round: a batch of its own, drawn as well.
    boxes[4]->transform().SetLocalScale({-0.8f, 0.8f, 0.8f});
    px = Frame();
    EXPECT_EQ(gfx->stats().drawCalls, 2);
    EXPECT_EQ(PixelAt(px, 160, xs[4], 45).g, 255);
}

// A round primitive drawn small is drawn with fewer triangles; close up with all of them.
TEST_F(Draw, SmallRoundMeshesUseLessDetail) {
    MeshRenderer* ball = MakeMesh(t, "Ball", "sphere", {0, 0, 0});
    ball->transform().SetLocalScale(glm::vec3(3.f)); // most of the frame's height
    const int full = int(Mesh::Primitive("sphere")->indices.size() / 3);
    Frame();
    EXPECT_EQ(gfx->stats().triangles, full);
    ball->transform().SetPosition({0, 0, 60}); // a few pixels
    Frame();
    EXPECT_EQ(gfx->stats().renderersDrawn, 1);
    EXPECT_LT(gfx->stats().triangles, full / 3);
    // Stretched along its axis the ball's outline curves more sharply: more detail at the same place.
    const int small = gfx->stats().triangles;
    ball->transform().SetLocalScale({3.f, 12.f, 3.f});
    Frame();
    EXPECT_GT(gfx->stats().triangles, small);
    // Another mesh from then on is drawn at its own coarse level, not the old one's.
    ball->transform().SetLocalScale(glm::vec3(3.f));
    ball->mesh = "capsule";
    Frame();
    EXPECT_EQ(gfx->stats().triangles, int(Mesh::Primitive("capsule", Mesh::kCoarsest)->indices.size() / 3));
    // A mesh of its own is drawn as it is at any size.
    auto own = std::make_shared<Mesh>(*Mesh::Primitive("sphere"));
    ball->SetMesh(own);
    Frame();
    EXPECT_EQ(gfx->stats().triangles, full);
}

// Flat primitives are the same mesh at every detail: near and far boxes still go in one call.
TEST_F(Draw, NearAndFarBoxesShareOneCall) {
    MakeMesh(t, "Near", "box", {0, 0, 0});
    MakeMesh(t, "Far", "box", {0, 0, 80});
    Frame();
    EXPECT_EQ(gfx->stats().renderersDrawn, 2);
    EXPECT_EQ(gfx->stats().drawCalls, 1);
}

TEST_F(Draw, LightAndAmbientShadeTheLitMaterial) {
    MakeMesh(t, "Box", "box", {0, 0, 0}, {1, 1, 1, 1});
    auto* settings = t.Add<RenderSettings>("Settings");
    settings->ambientLight = {0.2f, 0.2f, 0.2f};
    int dark = Centre().r; // ambient only
    EXPECT_NEAR(dark, 51, 2);
    auto* sun = t.Add<Light>("Sun"); // shines along +z, onto the face we see
    sun->intensity = 0.5f;
    sun->color = {1, 1, 1};
    EXPECT_NEAR(Centre().r, 178, 2);
}

// The shader's variants: the texture and the fog each change the colour where they are on. The box's
// face is 4.5 units from the camera.
TEST_F(Draw, TextureAndFogVariantsShadeTheFace) {
    struct Case {
        const char* what;
        bool textured, fog;
        float fogEnd;
        Rgb want;
    } cases[] = {
        {"plain", false, false, 0, {255, 0, 0}},
        {"textured", true, false, 0, {0, 0, 255}},         // blue texture under a white tint
        {"fogged", false, true, 1, {0, 255, 0}},           // far past the fog's end
        {"textured and half fogged", true, true, 9, {0, 128, 128}},
    };
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0});
    auto* settings = t.Add<RenderSettings>("Settings");
    settings->fogColor = {0, 1, 0};
    settings->fogStart = 0;
    auto blue = Texture::Solid("blue", 0x0000ffffu);
    for (const Case& c : cases) {
        box->material().SetShader("Unlit/Color");
        box->material().color = c.textured ? glm::vec4(1) : glm::vec4(1, 0, 0, 1);
        box->material().mainTexture = c.textured ? blue : nullptr;
        settings->fog = c.fog;
        settings->fogEnd = c.fogEnd;
        Rgb got = Centre();
        EXPECT_NEAR(got.r, c.want.r, 2) << c.what;
        EXPECT_NEAR(got.g, c.want.g, 2) << c.what;
        EXPECT_NEAR(got.b, c.want.b, 2) << c.what;
    }
}

// Lighting follows the surface's true normal when the parent's uneven scale shears the box (the
// inverse transpose of its matrix; the matrix itself would tilt the normal towards the stretched axis),
// and a mirrored parent keeps the faces' normals pointing out.
TEST_F(Draw, ShearedAndMirroredBoxesAreLitByTheirTrueNormals) {
    auto* settings = t.Add<RenderSettings>("Settings");
    settings->ambientLight = glm::vec3(0);
    auto* sun = t.Add<Light>("Sun"); // shines along +z, towards the faces we see
    sun->color = glm::vec3(1);
    GameObject* parent = t.Make("Parent");
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0});
    box->transform().SetParent(&parent->transform(), false);
    box->transform().SetLocalEulerAngles({0, 45, 0});
    // Both faces in sight: local normals turned 45 degrees, then x divided by the parent's scale 2:
    // (±0.354, 0, -0.707) normalised, which faces the light by 0.894.
    for (float sx : {2.f, -2.f}) {
        parent->transform().SetLocalScale({sx, 1, 1});
        auto px = Frame();
        for (int x : {70, 90}) EXPECT_NEAR(PixelAt(px, 160, x, 45).r, 228, 3) << "scale " << sx << ", x " << x;
    }
}

TEST_F(Draw, FadeBlendsWithWhatIsBehind) {
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0}, {1, 0, 0, 0.4f});
    box->material().SetShader("Unlit/Color");
    box->material().SetRenderMode(RenderMode::Fade);
    Rgb c = Centre();
    EXPECT_NEAR(c.r, 102, 2);
    EXPECT_NEAR(c.b, 153, 2);
    box->material().SetShader("Transparent/Diffuse"); // lit, but still see-through
    EXPECT_GT(Centre().b, 100);
}

// See-through things are drawn after the solid ones and far to near, whatever order they were made in:
// a red pane at alpha 0.3 before a white one at 0.5 before a solid green box, made in that order.
TEST_F(Draw, SeeThroughPanesBlendOverTheSolidBoxBehindThemFarToNear) {
    auto pane = [&](const char* name, float z, float size, glm::vec4 color, bool fade) {
        MeshRenderer* r = MakeMesh(t, name, "box", {0, 0, z}, color);
        r->transform().SetLocalScale({size, size, 0.1f});
        r->material().SetShader("Unlit/Color");
        if (fade) r->material().SetRenderMode(RenderMode::Fade);
    };
    pane("Red", 0, 3, {1, 0, 0, 0.3f}, true);
    pane("White", 1, 2, {1, 1, 1, 0.5f}, true);
    pane("Green", 2, 1, {0, 1, 0, 1}, false);
    auto px = Frame();
    Rgb c = PixelAt(px, 160, 80, 45); // all three
    EXPECT_NEAR(c.r, 166, 3);
    EXPECT_NEAR(c.g, 178, 3);
    EXPECT_NEAR(c.b, 89, 3);
    // Beside the box and the white pane, the red pane over the blue background: 0.3 red, 0.7 blue.
    Rgb edge = PixelAt(px, 160, 80 + 18, 45);
    EXPECT_NEAR(edge.r, 77, 3);
    EXPECT_NEAR(edge.g, 0, 3);
    EXPECT_NEAR(edge.b, 179, 3);
}

TEST_F(Draw, OutlineFollowsTheEffectOnTheMainCamera) {
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0}, {1, 0, 0, 1});
    box->material().SetShader("Unlit/Color");
    auto* outline = box->gameObject()->AddComponent<Outline>();
    outline->color = {0, 1, 0, 1};
    outline->width = 0.3f;
    auto greenPixels = [&] {
        auto px = Frame();
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += px[i + 1] > 200 && px[i] < 50 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(greenPixels(), 0);
    auto* effect = cam->gameObject()->AddComponent<OutlineEffect>();
    EXPECT_GT(greenPixels(), 50);
    EXPECT_EQ(Centre().r, 255); // the object itself stays as it was
    effect->SetEnabled(false);
    EXPECT_EQ(greenPixels(), 0);
    effect->SetEnabled(true);
    outline->SetEnabled(false);
    EXPECT_EQ(greenPixels(), 0);
}

TEST_F(Draw, UiDrawListGoesOverTheSceneInScreenPixels) {
    auto& ui = t->Extension<UiFrame>();
    EXPECT_EQ(ui.screenWidth, 160);
    EXPECT_EQ(ui.screenHeight, 90);
    ui.list.screenWidth = 160;
    ui.list.screenHeight = 90;
    auto img = std::make_shared<Image>();
    img->width = img->height = 1;
    img->rgba = {255, 255, 0, 255};
    UiBatch plain, textured;
    glm::vec4 red(1, 0, 0, 0.5f);
    // A half-transparent red square over the top-left 20×20 pixels, then a yellow one from an image.
    plain.triangles = {{{0, 0}, {0, 0}, red}, {{20, 0}, {1, 0}, red}, {{20, 20}, {1, 1}, red},
                       {{0, 0}, {0, 0}, red}, {{20, 20}, {1, 1}, red}, {{0, 20}, {0, 1}, red}};
    textured.image = img;
    glm::vec4 w(1);
    textured.triangles = {{{140, 70}, {0, 0}, w}, {{160, 70}, {1, 0}, w}, {{160, 90}, {1, 1}, w}};
    ui.list.batches = {plain, textured};
    auto px = Frame();
    Rgb tl = PixelAt(px, 160, 5, 5);
    EXPECT_NEAR(tl.r, 128, 2);
    EXPECT_NEAR(tl.b, 127, 2);
    Rgb br = PixelAt(px, 160, 158, 88);
    EXPECT_EQ(br.r, 255);
    EXPECT_EQ(br.g, 255);
    EXPECT_EQ(PixelAt(px, 160, 80, 45).b, 255);
}

// The demo scene against the stored picture. HEROCITY_UPDATE_GOLDEN=1 rewrites the picture.
TEST(Screenshot, DemoSceneMatchesTheGoldenImage) {
    HC_NEED_GL();
    TestWorld t;
    std::string err;
    auto gfx = Graphics::Create(t.world(), 640, 360, err);
    ASSERT_TRUE(gfx) << err;
    t.Load("RenderDemo");
    t.Frames(30);
    gfx->Draw();
    std::string golden = std::string(HEROCITY_TEST_DIR) + "/golden/RenderDemo.png";
    std::string actual = testing::TempDir() + "/RenderDemo.png";
    ASSERT_TRUE(gfx->SaveScreenshot(actual, err)) << err;
    if (const char* u = std::getenv("HEROCITY_UPDATE_GOLDEN"); u && *u == '1') {
        ASSERT_TRUE(gfx->SaveScreenshot(golden, err)) << err;
    }
    Image want, got;
    ASSERT_TRUE(ReadPng(golden, want, err)) << err << " (run with HEROCITY_UPDATE_GOLDEN=1 to make it)";
    ASSERT_TRUE(ReadPng(actual, got, err)) << err;
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    long off = 0;
    double sum = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i) {
        int d = std::abs(int(got.rgba[i]) - int(want.rgba[i]));
        sum += d;
        off += d > 40 ? 1 : 0;
    }
    EXPECT_LT(sum / double(got.rgba.size()), 1.5) << "see " << actual;
    EXPECT_LT(off, long(got.rgba.size() / 200)) << "see " << actual;
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// The struck body's flash: drawn near white at once, back to its own colour within its time.
TEST_F(Draw, AHitFlashTintsTheDrawnBodyWhiteAndFades) {
    MeshRenderer* box = MakeMesh(t, "Body", "box", {0, 0, 0}, {0.8f, 0.1f, 0.1f, 1});
    box->material().SetShader("Unlit/Color");
    auto* flash = box->gameObject()->AddComponent<HitFlash>();
    flash->seconds = 0.2f; // six frames
    const Rgb own = Centre();
    flash->Flash();
    gfx->Draw();
    const Rgb lit = PixelAt(gfx->ReadPixels(), 160, 80, 45);
    EXPECT_GT(lit.g, 180) << "white, not red";
    EXPECT_GT(lit.b, 180);
    const Rgb mid = PixelAt(Frame(), 160, 80, 45);
    EXPECT_LT(mid.g, lit.g) << "fading";
    EXPECT_GT(mid.g, own.g);
    for (int i = 0; i < 5; ++i) t.Frames(1);
    const Rgb after = Centre();
    EXPECT_EQ(after.r, own.r);
    EXPECT_EQ(after.g, own.g);
    EXPECT_FALSE(flash->flashing());
}

// A bar with a frame and segments: a dark border round it, gaps between the parts, the fill's end.
TEST_F(Draw, ABarWithAFrameAndSegmentsShowsWhatIsLeft) {
    auto* bar = t.Add<WorldBar>("Bar");
    bar->width = 4;
    bar->height = 0.6f;
    bar->frame = 0.15f;
    bar->backColor = {0.3f, 0.3f, 0.3f, 1};
    bar->fillColor = {0, 1, 0, 1};
    bar->segments = 4;
    bar->fill = 0.6f;
    const auto px = Frame();
    // The camera at 5 sees 160 px over 2·5·tan(30°)·16/9 ≈ 10.26 units: 15.6 px a unit.
    auto at = [&](float x, float y) { return PixelAt(px, 160, int(80 + x * 15.6f), int(45 + y * 15.6f)); };
    EXPECT_GT(at(-1.5f, 0).g, 200) << "the first part is full";
    EXPECT_LT(at(-1.f, 0).g, 120) << "a gap between the first and second parts";
    EXPECT_GT(at(0.2f, 0).g, 200) << "the fill runs to 60 %";
    EXPECT_LT(at(1.2f, 0).g, 120) << "past the fill: the backing";
    const Rgb edge = at(0, 0.37f);
    EXPECT_LT(edge.b, 60) << "the frame above the bar hides the background";
    EXPECT_LT(edge.g, 60);
}

// Particles are soft round dots: solid in the middle, the background showing at the corners of their
// square, which a particle with round off fills.
TEST_F(Draw, ParticlesAreRoundDotsUnlessAskedForSquares) {
    auto* ps = t.Add<ParticleSystem>("Sparks");
    ps->loop = false;
    ps->emissionRate = 0;
    ps->burst = 1;
    ps->startSpeed = 0;
    ps->startLifetime = 100;
    ps->startSize = 4;
    ps->startColor = ps->endColor = {1, 0, 0, 1};
    ps->Stop();
    ps->Play();
    auto px = Frame();
    // 15.6 px a unit (see the bar): the square's corner at (1.8, 1.8) units from its middle.
    auto at = [&](const std::vector<uint8_t>& f, float x, float y) { return PixelAt(f, 160, int(80 + x * 15.6f), int(45 + y * 15.6f)); };
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_GT(at(px, 0, 0).r, 200);
    EXPECT_LT(at(px, 0, 0).b, 60);
    EXPECT_GT(at(px, 1.8f, 1.8f).b, 200) << "the corner of a round dot shows the background";
    ps->round = false;
    px = Frame();
    EXPECT_GT(at(px, 1.8f, 1.8f).r, 200) << "a square fills its corner";
}

// A shake moves what the camera draws, not the camera's object, and dies out.
TEST_F(Draw, ACameraShakeMovesTheViewThenSettles) {
    MeshRenderer* box = MakeMesh(t, "Box", "box", {0, 0, 0}, {1, 0, 0, 1});
    box->material().SetShader("Unlit/Color");
    box->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    const glm::vec3 home = cam->transform().position();
    ASSERT_TRUE(CameraShake::ShakeMain(t.world(), 0.4f, 0.3f));
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        if (PixelAt(Frame(), 160, 80, 45).r < 128) moved = true;
        ExpectNear(cam->transform().position(), home);
    }
    EXPECT_TRUE(moved) << "the box left the centre of the view";
    t.Frames(6);
    EXPECT_EQ(Centre().r, 255) << "settled";
    EXPECT_EQ(cam->viewShift(), glm::vec3(0));
}

} // namespace
} // namespace eng::test
