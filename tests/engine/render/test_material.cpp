#include "RenderTest.h"
#include "engine/render/Texture.h"

namespace eng::test {
namespace {

TEST(Material, RenderModesSetBlendDepthKeywordsAndQueue) {
    struct Row {
        RenderMode mode;
        float src, dst, zwrite;
        const char* keyword;
        int queue;
    } rows[] = {
        {RenderMode::Opaque, 1, 0, 1, nullptr, -1},
        {RenderMode::Cutout, 1, 0, 1, "_ALPHATEST_ON", 2450},
        {RenderMode::Fade, 5, 10, 0, "_ALPHABLEND_ON", 3000},
        {RenderMode::Transparent, 1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000},
    };
    Material m;
    // Going through every mode and back checks that each one clears what the previous one set.
    for (int pass = 0; pass < 2; ++pass)
        for (const Row& r : rows) {
            m.SetRenderMode(r.mode);
            EXPECT_EQ(m.GetFloat("_SrcBlend"), r.src);
            EXPECT_EQ(m.GetFloat("_DstBlend"), r.dst);
            EXPECT_EQ(m.GetFloat("_ZWrite"), r.zwrite);
            EXPECT_EQ(m.renderQueue, r.queue);
            int on = 0;
            for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
                on += m.IsKeywordEnabled(k) ? 1 : 0;
            EXPECT_EQ(on, r.keyword ? 1 : 0);
            if (r.keyword) {
                EXPECT_TRUE(m.IsKeywordEnabled(r.keyword));
            }
            Material::Blend b = m.blendState();
            EXPECT_EQ(b.depthWrite, r.zwrite != 0);
            EXPECT_EQ(b.alphaTest, r.mode == RenderMode::Cutout);
        }
    EXPECT_EQ(Material().effectiveQueue(), 2000);
}

TEST(Material, ShaderSwapsToTransparentDiffuseAndBack) {
    Material m;
    std::string saved = m.shader();
    ASSERT_TRUE(m.SetShader("Transparent/Diffuse"));
    EXPECT_TRUE(m.blendState().blend);
    EXPECT_FALSE(m.blendState().depthWrite);
    EXPECT_EQ(m.effectiveQueue(), 3000);
    EXPECT_FALSE(m.SetShader("No/Such"));
    EXPECT_EQ(m.shader(), "Transparent/Diffuse");
    ASSERT_TRUE(m.SetShader(saved));
    EXPECT_FALSE(m.blendState().blend);
    EXPECT_EQ(m.effectiveQueue(), 2000);
}

TEST(Material, ChangesTouchTheObjectsOwnInstanceOnly) {
    TestWorld t;
    auto shared = std::make_shared<Material>();
    MeshRenderer* a = MakeMesh(t, "A", "box", {});
    MeshRenderer* b = MakeMesh(t, "B", "box", {});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->material().color.w = 0.4f;
    EXPECT_EQ(shared->color.w, 1);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(&a->material(), a->sharedMaterial().get()); // made once, then kept
    EXPECT_FLOAT_EQ(a->material().color.w, 0.4f);
}

TEST(Material, MainTextureComparesByIdentity) {
    TestWorld t;
    std::string err;
    auto checker = Texture::Load("checker", err);
    ASSERT_TRUE(checker) << err;
    EXPECT_EQ(Texture::Load("checker", err), checker); // one shared instance per name
    MeshRenderer* r = MakeMesh(t, "A", "box", {});
    r->material().mainTexture = checker;
    EXPECT_EQ(r->material().mainTexture, checker);
    EXPECT_NE(r->material().mainTexture, Texture::Load("white", err));
}

TEST(Material, MissingOrDamagedTextureNamesTheFile) {
    std::string err;
    EXPECT_FALSE(Texture::Load("no_such_texture", err));
    EXPECT_NE(err.find("textures/no_such_texture.png"), std::string::npos) << err;
    std::string bad = testing::TempDir() + "/bad.png";
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    Image img;
    EXPECT_FALSE(ReadPng(bad, img, err));
    EXPECT_NE(err.find(bad), std::string::npos) << err;
}

TEST(Material, PngRoundTripKeepsPixels) {
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 40};
    std::string file = testing::TempDir() + "/rt.png", err;
    ASSERT_TRUE(WritePng(file, 2, 2, px, err)) << err;
    Image img;
    ASSERT_TRUE(ReadPng(file, img, err)) << err;
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.rgba, px);
}

} // namespace
} // namespace eng::test
