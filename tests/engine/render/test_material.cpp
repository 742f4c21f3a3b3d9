/*
 * Checks how a material's render mode, shader name, properties and keywords combine into the blend
 * state and queue, when a renderer gets a material of its own, and how textures and PNG files are
 * loaded. The blend tests need neither a world nor a graphics context, because blendState() is
 * worked out from the material's own values. The PNG tests write small files into the test temp
 * directory and read them back, expecting a failure to name the file in the error text.
 */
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
            // Counting the keywords that are on, rather than testing the expected one alone,
            // catches a keyword left behind by the previous mode.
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

// The blend state is kept between reads: a property or keyword set by hand afterwards still shows.
TEST(Material, BlendStateFollowsPropertiesSetByHand) {
    Material m;
    EXPECT_FALSE(m.blendState().blend);
    // A destination factor other than zero is what turns blending on. Setting it back to 0 in the
    // copy below turns it off there.
    m.SetFloat("_DstBlend", float(int(BlendFactor::OneMinusSrcAlpha)));
    EXPECT_TRUE(m.blendState().blend);
    m.SetFloat("_ZWrite", 0);
    EXPECT_FALSE(m.blendState().depthWrite);
    m.EnableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(m.blendState().alphaTest);
    m.DisableKeyword("_ALPHATEST_ON");
    EXPECT_FALSE(m.blendState().alphaTest);
    ASSERT_TRUE(m.SetShader("Unlit/Color"));
    EXPECT_FALSE(m.blendState().lit);
    // The source's blend state has already been read at this point, so the copy must neither hold
    // on to that result after its own change nor pass the change back to the source.
    Material copy = m; // a renderer's own instance made from a shared one
    copy.SetFloat("_DstBlend", 0);
    EXPECT_FALSE(copy.blendState().blend);
    EXPECT_TRUE(m.blendState().blend);
}

TEST(Material, ShaderSwapsToTransparentDiffuseAndBack) {
    Material m;
    std::string saved = m.shader();
    ASSERT_TRUE(m.SetShader("Transparent/Diffuse"));
    EXPECT_TRUE(m.blendState().blend);
    EXPECT_FALSE(m.blendState().depthWrite);
    EXPECT_EQ(m.effectiveQueue(), 3000);
    // An unknown name returns false and leaves the current shader in place.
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
    // Calling material() is what gives the renderer its own instance, even if the caller then
    // changes nothing. Code that just wants to look should use sharedMaterial(), which hands back
    // the shared one until then.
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
    // The eight signature bytes are right, so the reader gets past them and has to fail on the
    // text that stands where the first chunk should be.
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    Image img;
    EXPECT_FALSE(ReadPng(bad, img, err));
    EXPECT_NE(err.find(bad), std::string::npos) << err;
}

// A PNG of a few bytes whose header claims width x height: sound chunks (checksums right), no pixels.
std::string ClaimingPng(uint32_t width, uint32_t height) {
    // Appends v with its highest byte first, as PNG stores numbers: 30000 is 0x7530 and becomes 00
    // 00 75 30.
    auto be = [](std::string& s, uint32_t v) {
        for (int k = 3; k >= 0; --k) s += char((v >> (8 * k)) & 0xff);
    };
    // Writes length, type, data and checksum. The length counts the data alone, while the CRC
    // covers type and data. It starts from all ones and is inverted at the end, and 0u - (crc &
    // 1u) is a mask of all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    auto chunk = [&](std::string& png, const std::string& type, const std::string& data) {
        be(png, uint32_t(data.size()));
        std::string body = type + data;
        uint32_t crc = 0xffffffffu;
        for (unsigned char c : body) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        png += body;
        be(png, ~crc);
    };
    std::string ihdr;
    be(ihdr, width);
    be(ihdr, height);
    // The explicit length is needed because the text holds zero bytes: without it the string would
    // end after two.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", std::string(40, '\x55'));
    return png;
}

TEST(Material, AHeaderClaimingAHugeImageIsRefusedBeforeAnyAllocation) {
    std::string file = testing::TempDir() + "/huge.png", err;
    // The first would need 3.6 GB as RGBA, but 8193 x 1 needs about 32 KB, so it has to be refused
    // for the length of its side and not for its total size.
    for (auto [w, h] : {std::pair{30000u, 30000u}, std::pair{1u, 100000u}, std::pair{8193u, 1u}}) {
        std::string bytes = ClaimingPng(w, h);
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        Image img;
        EXPECT_FALSE(ReadPng(file, img, err));
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_NE(err.find("more than the limit"), std::string::npos) << err;
        EXPECT_TRUE(img.rgba.empty());
    }
}

TEST(Material, PngRoundTripKeepsPixels) {
    // Four RGBA pixels, two of them partly transparent: 10, 20, 30 under alpha 40 would come back
    // changed if colour were multiplied by alpha on the way.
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
