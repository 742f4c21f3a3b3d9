// The character's skin: one texture worn by every part under the rig's root bone.
#include <gtest/gtest.h>

#include "engine/anim/Model.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {

// A character dressed with two coloured parts, a carried prop beside the rig and the skin on child 0.
struct Skinned {
    // Members are built in the order declared, so the world must come before hero, whose
    // initializer uses it.
    test::TestWorld t;
    GameObject* hero = t.Make("Hero");
    GameObject* prop = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    std::vector<GameObject*> parts;
    Skinned() {
        GameObject* mesh = t.Make("default040", hero);
        // The prop hangs under the mesh object and not under Hips, so the skin must leave its
        // renderer alone.
        prop = t.Make("Bat", mesh);
        prop->AddComponent<MeshRenderer>();
        skin = mesh->AddComponent<SkinnedMeshRenderer>();
        auto model = Model::Parse("m.json", R"({"parts": [
            {"bone": "Chest", "size": [0.4, 0.5, 0.3], "color": [1, 0, 0, 1]},
            {"bone": "Head", "primitive": "sphere", "size": [0.3, 0.3, 0.3], "offset": [0, 0.15, 0], "color": [0, 1, 0, 1]},
            {"bone": "Head", "name": "Hair", "size": [0.3, 0.1, 0.3], "offset": [0, 0.3, 0], "skin": false}]})", "m");
        // Dressing comes after the skin component is added, so the skin has to find a rig that did
        // not exist at that moment.
        parts = DressCharacter(*hero, *model);
    }
    // The index follows the JSON above: 0 is the chest, 1 the head and 2 the hair that opts out of
    // the skin.
    MeshRenderer* part(size_t i) { return parts[i]->GetComponent<MeshRenderer>(); }
};

TEST(SkinnedMesh, TheSkinReachesEveryPartOnTheNextFrameAndKeepsTheirTints) {
    Skinned s;
    EXPECT_EQ(s.skin->root()->name(), "Hips") << "unset root bone: the parent's rig";
    s.parts[1]->SetActive(false); // a hidden part wears it too, for when it is shown
    auto red = Texture::Solid("red", 0xff0000ff), blue = Texture::Solid("blue", 0x0000ffff);
    // The empty pointer comes last to show that taking the skin away clears the parts' texture as
    // well.
    for (const auto& tex : {red, blue, std::shared_ptr<Texture>()}) {
        s.skin->material().mainTexture = tex;
        s.t.Frames(1);
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(s.part(i)->material().mainTexture, tex) << i;
        EXPECT_EQ(s.part(2)->material().mainTexture, nullptr) << "a part made without the skin keeps its colour";
    }
    EXPECT_FLOAT_EQ(s.part(0)->material().color.x, 1);
    EXPECT_FLOAT_EQ(s.part(1)->material().color.y, 1);
    // The loop ended with no texture, so a skin is set again. Otherwise the prop's null texture
    // would prove nothing.
    s.skin->material().mainTexture = red;
    s.t.Frames(1);
    EXPECT_EQ(s.prop->GetComponent<MeshRenderer>()->material().mainTexture, nullptr) << "not under the root bone";
}

TEST(SkinnedMesh, AnAuthoredRootBoneAndBoundsThatHoldTheParts) {
    Skinned s;
    // Head lies below Neck and Chest above it, so this root splits the three parts into two inside
    // and one outside.
    s.skin->rootBone = s.hero->transform().Find("Hips/Spine/Chest/Neck")->gameObject();
    s.skin->material().mainTexture = Texture::Solid("red", 0xff0000ff);
    // Called directly, this hands the texture to the parts at once, with no frame in between.
    s.skin->ApplySkin();
    EXPECT_EQ(s.skin->parts().size(), 2u); // the head's parts
    EXPECT_EQ(s.part(0)->material().mainTexture, nullptr) << "the chest is above the root";
    EXPECT_NE(s.part(1)->material().mainTexture, nullptr);

    // With the root unset the search falls back to Hips, which brings the chest into the bounds
    // again.
    s.skin->rootBone = nullptr;
    Bounds b = s.skin->worldBounds(), chest = s.part(0)->worldBounds(), head = s.part(1)->worldBounds(),
           hair = s.part(2)->worldBounds();
    // The bounds are the union of the three boxes on each axis. Hair counts here although it does
    // not wear the skin.
    for (int a = 0; a < 3; ++a) {
        EXPECT_FLOAT_EQ(b.min[a], std::min({chest.min[a], head.min[a], hair.min[a]})) << a;
        EXPECT_FLOAT_EQ(b.max[a], std::max({chest.max[a], head.max[a], hair.max[a]})) << a;
    }
}

// On screen: white parts drawn in the skin's colour, and a new skin on the next frame.
TEST(SkinnedMesh, TheDrawnPartsShowTheSkin) {
    std::string err;
    if (!Window::SharedOffscreen(&err)) GTEST_SKIP() << "no OpenGL context: " << err;
    Skinned s;
    auto gfx = Graphics::Create(s.t.world(), 160, 120, err);
    ASSERT_TRUE(gfx) << err;
    GameObject* cam = s.t.Make("Main Camera");
    cam->transform().SetPosition({0, 1.5f, -3});
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    // A white tint and an unlit shader let the texture's colour reach the pixels unchanged, which
    // the thresholds in count depend on.
    for (size_t i = 0; i < s.parts.size(); ++i) {
        s.part(i)->material().color = {1, 1, 1, 1};
        s.part(i)->material().SetShader("Unlit/Color");
    }
    // Counts pixels strong in one channel and weak in the other two, stepping over four bytes a
    // pixel and ignoring alpha. Pure red (255, 0, 0) counts for channel 0 only, and the white hair
    // counts for none.
    auto count = [&](int channel) {
        gfx->Draw();
        std::vector<uint8_t> px = gfx->ReadPixels();
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            bool hit = true;
            for (int c = 0; c < 3; ++c) hit = hit && (c == channel ? px[i + c] > 200 : px[i + c] < 60);
            n += hit;
        }
        return n;
    };
    s.skin->material().mainTexture = Texture::Solid("red", 0xff0000ff);
    s.t.Frames(1);
    EXPECT_GT(count(0), 50);
    s.skin->material().mainTexture = Texture::Solid("blue", 0x0000ffff);
    s.t.Frames(1);
    // No red at all may remain, so a part still showing the former skin would be caught.
    EXPECT_EQ(count(0), 0);
    EXPECT_GT(count(2), 50);
}

} // namespace
