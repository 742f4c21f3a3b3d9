// Models from glTF files, as a modeller's tool exports them: a prop drawn as it is, a skinned strip drawn
// on the rig's bones, and files the engine refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Files.h"
#include <filesystem>
#include <functional>
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/ModelRenderer.h"
#include "kit/TestWorld.h"

using namespace eng;
using json = nlohmann::json;

namespace {

std::string ModelFile(const std::string& name) { return std::string(ANIM_FIXTURES) + "/models/" + name; }

std::string Bytes(const std::string& name) {
    std::string bytes, err;
    EXPECT_TRUE(Files::Read(ModelFile(name), bytes, err)) << err;
    return bytes;
}

// An offscreen frame looked at by a camera at pos looking along -z (at the models' fronts), on black.
struct Frame {
    static constexpr int kSize = 256;
    std::unique_ptr<Graphics> gfx;
    Camera* cam = nullptr;
    bool Make(test::TestWorld& t, glm::vec3 pos) {
        std::string err;
        if (!Window::SharedOffscreen(&err)) return false;
        gfx = Graphics::Create(t.world(), kSize, kSize, err);
        EXPECT_TRUE(gfx) << err;
        GameObject* o = t.Make("Main Camera");
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles({0, 180, 0});
        cam = o->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        return gfx != nullptr;
    }
    std::vector<uint8_t> Draw() {
        gfx->Draw();
        return gfx->ReadPixels();
    }
    glm::ivec3 At(const std::vector<uint8_t>& px, glm::vec2 p) const {
        const uint8_t* c = &px[(size_t(p.y) * kSize + size_t(p.x)) * 4];
        return {c[0], c[1], c[2]};
    }
    // Where a world point is drawn, in pixels from the top left.
    glm::vec2 Pixel(glm::vec3 w) const {
        glm::vec4 c = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(w, 1);
        return {(c.x / c.w * 0.5f + 0.5f) * kSize, (0.5f - c.y / c.w * 0.5f) * kSize};
    }
};

TEST(GltfModel, APropDrawsWithItsVertexColoursTextureAndSides) {
    test::TestWorld t;
    Frame f;
    if (!f.Make(t, {0, 1, 3})) GTEST_SKIP() << "no OpenGL context";
    GameObject* sign = t.Make("Sign");
    auto* r = sign->AddComponent<ModelRenderer>();
    r->model.ptr = ModelData::Parse(ModelFile("Sign.gltf"), Bytes("Sign.gltf"), "Sign");
    r->material().SetShader("Unlit/Color");
    t.Frames(1);
    std::vector<uint8_t> px = f.Draw();
    // The model's left (glTF's +x) is on the right of a camera that faces it: the triangle, in its
    // yellow vertex colour times the half-red base colour.
    glm::ivec3 tri = f.At(px, f.Pixel({-1.0f, 0.8f, 0}));
    EXPECT_NEAR(tri.x, 128, 3);
    EXPECT_EQ(tri.y, 255);
    EXPECT_EQ(tri.z, 0);
    EXPECT_GT(f.Pixel({-1.0f, 0.8f, 0}).x, Frame::kSize / 2);
    // The textured quad on the other side: the image's top row at its top (at the texels' centres).
    auto near = [](glm::ivec3 a, glm::ivec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 12; };
    EXPECT_TRUE(near(f.At(px, f.Pixel({1.0f, 1.25f, 0})), {0, 0, 255}));
    EXPECT_TRUE(near(f.At(px, f.Pixel({1.0f, 0.75f, 0})), {255, 255, 0}));
    EXPECT_EQ(f.At(px, f.Pixel({0, 1.0f, 0})), glm::ivec3(0, 0, 0)) << "nothing between them";
    // Moving the object moves the drawing; its bounds hold it.
    sign->transform().SetPosition({0, 0.3f, 0});
    t.Frames(1);
    px = f.Draw();
    EXPECT_TRUE(near(f.At(px, f.Pixel({1.0f, 1.55f, 0})), {0, 0, 255}));
    Bounds b = r->worldBounds();
    EXPECT_NEAR(b.min.x, -1.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.8f, 1e-5f);
}

// Seen from above: a grey ground, lit by the sun shining down at 45 degrees towards +z.
void SunOnTheGround(test::TestWorld& t, Frame& f) {
    f.cam->transform().SetEulerAngles({90, 0, 0});
    t.Make("Settings")->AddComponent<RenderSettings>()->ambientLight = glm::vec3(0.3f);
    Light* sun = t.Make("Sun")->AddComponent<Light>();
    sun->color = glm::vec3(1);
    sun->transform().SetEulerAngles({45, 0, 0});
    auto* plane = t.Make("Ground")->AddComponent<MeshRenderer>();
    plane->mesh = "plane";
    plane->color = {0.6f, 0.6f, 0.6f, 1};
}

// The ground at `behind` is darker than at `before` while the renderer casts shadows, as lit once not.
void ExpectShadowOnlyWhenItCasts(test::TestWorld& t, Frame& f, Renderer& r, glm::vec3 behind, glm::vec3 before) {
    for (bool casts : {true, false}) {
        r.castShadows = casts;
        t.Frames(1);
        const auto px = f.Draw();
        const int shade = f.At(px, f.Pixel(behind)).x, lit = f.At(px, f.Pixel(before)).x;
        if (casts) {
            EXPECT_LT(shade, lit - 40) << "in the shadow";
        } else {
            EXPECT_NEAR(shade, lit, 3) << "no shadow";
        }
    }
}

// A model casts the sun's shadow as it is drawn: the sign's quad (both sides drawn) darkens the ground
// behind it, seen from above, and leaves it lit once it casts none.
TEST(GltfModel, AModelCastsTheSunsShadowOnTheGround) {
    test::TestWorld t;
    Frame f;
    if (!f.Make(t, {1, 8, 1})) GTEST_SKIP() << "no OpenGL context";
    const ShadowQuality was = GetShadowQuality();
    SetShadowQuality(ShadowQuality::Low);
    SunOnTheGround(t, f);
    auto* r = t.Make("Sign")->AddComponent<ModelRenderer>();
    r->model.ptr = ModelData::Parse(ModelFile("Sign.gltf"), Bytes("Sign.gltf"), "Sign");
    // the quad stands 0.75 to 1.75 up at x 0.5..1.5: its shadow falls at z 0.75..1.75 there
    const glm::vec3 behind{1, 0, 1.25f}, before{1, 0, -1.25f};
    ExpectShadowOnlyWhenItCasts(t, f, *r, behind, before);
    SetShadowQuality(was);
}

// The shadow maps draw a skinned character coarsely: far fewer triangles, on vertices of the model
// spanning its whole box.
TEST(GltfModel, ACharactersShadowIsDrawnFromACoarseStandIn) {
    int characters = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(HEROCITY_CONTENT_DIR) + "/models")) {
        if (e.path().extension() != ".glb") continue;
        const std::string name = e.path().stem().string();
        std::string err;
        auto m = ModelData::Load(name, err);
        ASSERT_TRUE(m) << err;
        if (!m->skinned) continue;
        ++characters;
        size_t full = 0, coarse = 0;
        Bounds shadow;
        bool any = false;
        for (const ModelPrimitive& part : m->parts) {
            full += part.indices.size() / 3, coarse += part.shadowIndices.size() / 3;
            for (uint32_t i : part.shadowIndices) {
                ASSERT_LT(i, part.vertices.size()) << name;
                if (!any) shadow = {part.vertices[i].pos, part.vertices[i].pos};
                shadow.Encapsulate(part.vertices[i].pos), any = true;
            }
        }
        EXPECT_LT(coarse * 2, full) << name << ": " << coarse << " of " << full << " triangles";
        EXPECT_GT(coarse * 10, full) << name << ": still a body";
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(shadow.min[a], m->bounds.min[a], ModelData::kShadowCell) << name;
            EXPECT_NEAR(shadow.max[a], m->bounds.max[a], ModelData::kShadowCell) << name;
        }
    }
    EXPECT_GE(characters, 4);
}

// A character standing in the sun darkens the ground behind it where its body's shadow falls, and not
// once it casts none.
TEST(GltfModel, ACharacterCastsItsShadowOnTheGround) {
    test::TestWorld t;
    t.world().LoadSceneFromJson("grunt.json", R"({"objects": [
        {"name": "Grunt", "children": [{"name": "Body", "components": [
            {"type": "eng.SkinnedMeshRenderer", "fields": {"model": "ArenaGrunt"}}]}]}]})",
                                "grunt");
    Frame f;
    if (!f.Make(t, {0, 8, 0})) GTEST_SKIP() << "no OpenGL context";
    const ShadowQuality was = GetShadowQuality();
    SetShadowQuality(ShadowQuality::Low);
    SunOnTheGround(t, f);
    auto* skin = t.world().Find("Grunt")->transform().Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // the chest, a metre up, throws its shadow a metre towards +z
    const glm::vec3 behind{0, 0, 1}, before{0, 0, -1};
    ExpectShadowOnlyWhenItCasts(t, f, *skin, behind, before);
    SetShadowQuality(was);
}

// The strip as the GPU draws it against the same skinning worked out here, from the bones' matrices in
// the rest pose and now: every pixel whose centre is more than one pixel from the reference's outline is
// covered exactly where the reference is.
void ExpectSilhouette(Frame& f, const std::vector<uint8_t>& px, const std::vector<glm::vec3>& tris, const char* what) {
    std::vector<glm::vec2> p;
    for (const glm::vec3& w : tris) p.push_back(f.Pixel(w));
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    auto segment = [](glm::vec2 q, glm::vec2 a, glm::vec2 b) {
        glm::vec2 ab = b - a;
        float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.f, 1.f);
        return glm::distance(q, a + t * ab);
    };
    int covered = 0, wrong = 0;
    for (int y = 0; y < Frame::kSize; ++y)
        for (int x = 0; x < Frame::kSize; ++x) {
            glm::vec2 q(x + 0.5f, y + 0.5f);
            bool inside = false;
            float edge = 1e9f;
            for (size_t i = 0; i + 2 < p.size(); i += 3) {
                float d0 = cross(p[i + 1] - p[i], q - p[i]), d1 = cross(p[i + 2] - p[i + 1], q - p[i + 1]),
                      d2 = cross(p[i] - p[i + 2], q - p[i + 2]);
                inside = inside || (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
                edge = std::min({edge, segment(q, p[i], p[i + 1]), segment(q, p[i + 1], p[i + 2]), segment(q, p[i + 2], p[i])});
            }
            bool drawn = px[(size_t(y) * Frame::kSize + size_t(x)) * 4] > 128;
            covered += drawn;
            if (edge > 1.0f && drawn != inside) ++wrong;
        }
    EXPECT_GT(covered, 400) << what;
    EXPECT_EQ(wrong, 0) << what;
}

TEST(GltfModel, ASkinnedStripNamedByASceneFollowsTheRigsPose) {
    test::TestWorld t;
    const std::string content = Resources::ContentDir();
    Resources::SetContentDir(ANIM_FIXTURES);
    t.world().LoadSceneFromJson("strip.json", R"({"objects": [
        {"name": "Hero", "children": [{"name": "Body", "components": [
            {"type": "eng.SkinnedMeshRenderer", "fields": {"model": "Strip", "shader": "Unlit/Color"}}]}]}]})",
                                "strip");
    Resources::SetContentDir(content);
    Frame f;
    if (!f.Make(t, {-0.2f, 1.2f, 1.2f})) GTEST_SKIP() << "no OpenGL context";
    GameObject* hero = t.world().Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* skin = hero->transform().Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    const ModelData& m = *skin->modelData();
    ASSERT_EQ(m.parts.size(), 1u);
    Transform* upper = hero->transform().Find("Hips/Spine/Chest/LeftUpperArm");
    Transform* lower = hero->transform().Find("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm");
    ASSERT_TRUE(upper && lower) << "the rig is made under the character";
    EXPECT_NEAR(glm::distance(upper->position(), glm::vec3(-0.2f, 1.5f, 0)), 0, 1e-5f) << "at the joint of the file";

    // The bone of a slot (the character itself for the root).
    auto boneWorld = [&](const ModelData::Slot& s) -> glm::mat4 {
        std::function<Transform*(Transform&)> find = [&](Transform& at) -> Transform* {
            for (Transform* c : at.children())
                if (c->gameObject()->name() == s.name) return c;
                else if (Transform* d = find(*c)) return d;
            return nullptr;
        };
        Transform* bone = s.name.empty() ? nullptr : find(hero->transform());
        return (bone ? bone : &hero->transform())->localToWorldMatrix();
    };
    std::vector<glm::mat4> restBones;
    for (const ModelData::Slot& s : m.slots) restBones.push_back(boneWorld(s));
    auto reference = [&] {
        std::vector<glm::vec3> tris;
        const ModelPrimitive& part = m.parts[0];
        for (uint32_t i : part.indices) {
            const ModelVertex& v = part.vertices[i];
            glm::vec3 out(0);
            for (int k = 0; k < 4; ++k) {
                const ModelData::Slot& s = m.slots[v.slots[k]];
                out += v.weights[k] * glm::vec3(boneWorld(s) * glm::inverse(restBones[v.slots[k]]) * glm::vec4(v.pos, 1));
            }
            tris.push_back(out);
        }
        return tris;
    };
    t.Frames(1);
    ExpectSilhouette(f, f.Draw(), reference(), "bind pose");
    // Bent at the shoulder and the elbow, the character turned and moved: the blended vertices at the
    // elbow lie between the two bones' placements.
    const glm::mat4 forearmRest = lower->localToWorldMatrix();
    upper->SetLocalEulerAngles({0, 0, -20});
    lower->SetLocalEulerAngles({0, 0, -70});
    hero->transform().SetPosition({0.05f, 0.02f, 0});
    hero->transform().SetEulerAngles({0, 15, 0});
    t.Frames(1);
    std::vector<glm::vec3> bent = reference();
    std::vector<uint8_t> px = f.Draw();
    ExpectSilhouette(f, px, bent, "bent");
    // The strip's end hangs on a joint of the tool's own below the forearm: it goes where the forearm
    // carries it (and nowhere near where it was).
    glm::vec3 end(-0.2f, 0.93f, 0);
    glm::vec3 carried = glm::vec3(lower->localToWorldMatrix() * glm::inverse(forearmRest) * glm::vec4(end, 1));
    EXPECT_GT(f.At(px, f.Pixel(carried)).x, 200);
    EXPECT_LT(f.At(px, f.Pixel(end)).x, 50);
    // The bounds hold the posed strip.
    Bounds b = skin->worldBounds();
    for (const glm::vec3& p : bent)
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(p[a], b.min[a] - 1e-5f);
            EXPECT_LE(p[a], b.max[a] + 1e-5f);
        }

    // The shared controller's clips pose the rig as they pose every character: running, the arm swings
    // and the strip goes with it.
    hero->transform().SetPosition({0, 0, 0});
    hero->transform().SetEulerAngles({0, 0, 0});
    std::string err;
    auto ctl = Resources::Load<AnimatorController>("Humanoid", err);
    ASSERT_TRUE(ctl) << err;
    auto* anim = hero->AddComponent<Animator>();
    anim->SetController(ctl);
    anim->SetFloat("Speed", 2.5f);
    const std::vector<glm::vec3> bind = reference();
    float swing = 0;
    for (int shot = 0; shot < 4; ++shot) {
        t.Frames(7);
        std::vector<glm::vec3> now = reference();
        for (size_t i = 0; i < now.size(); ++i) swing = std::max(swing, glm::distance(now[i], bind[i]));
        ExpectSilhouette(f, f.Draw(), now, "running");
    }
    EXPECT_GT(swing, 0.05f) << "the clips moved the arm";
}

TEST(GltfModel, TheBinaryFormLoadsTheSameModel) {
    auto text = ModelData::Parse(ModelFile("Strip.gltf"), Bytes("Strip.gltf"), "Strip");
    auto binary = ModelData::Parse(ModelFile("Strip.glb"), Bytes("Strip.glb"), "Strip");
    ASSERT_EQ(binary->parts.size(), 1u);
    ASSERT_EQ(binary->parts[0].vertices.size(), text->parts[0].vertices.size());
    for (size_t i = 0; i < text->parts[0].vertices.size(); ++i) {
        EXPECT_EQ(binary->parts[0].vertices[i].pos, text->parts[0].vertices[i].pos);
        EXPECT_EQ(binary->parts[0].vertices[i].weights, text->parts[0].vertices[i].weights);
    }
    EXPECT_TRUE(binary->skinned);
}

TEST(GltfModel, DamagedOrUnsupportedFilesAreRefusedNamingTheFileAndWhat) {
    const std::string glb = Bytes("Strip.glb");
    const json strip = json::parse(Bytes("Strip.gltf"));
    auto edited = [&](const std::function<void(json&)>& edit) {
        json j = strip;
        edit(j);
        return j.dump();
    };
    auto prim = [](json& j) -> json& { return j["meshes"][0]["primitives"][0]; };
    struct Case {
        const char* file;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"Strip.glb", glb.substr(0, glb.size() / 2), "damaged glTF binary file"},
        {"Strip.glb", glb.substr(0, 10), "damaged glTF binary file"},
        {"Strip.gltf", Bytes("Strip.gltf").substr(0, 900), "damaged glTF file"},
        {"Strip.gltf", edited([&](json& j) { prim(j)["attributes"]["POSITION"] = 42; }), "accessor 42"},
        {"Strip.gltf", edited([&](json& j) { j["accessors"][0]["count"] = 4000; }), "past the end of its buffer view"},
        {"Strip.gltf", edited([&](json& j) {
             j["extensionsUsed"] = {"KHR_draco_mesh_compression"};
             j["extensionsRequired"] = {"KHR_draco_mesh_compression"};
         }), "requires KHR_draco_mesh_compression, which the engine does not support"},
        {"Strip.gltf", edited([&](json& j) {
             j["accessors"][0]["sparse"] = {{"count", 1}, {"indices", {{"bufferView", 4}, {"componentType", 5123}}},
                                            {"values", {{"bufferView", 0}}}};
         }), "sparse accessors are not supported"},
        {"Strip.gltf", edited([&](json& j) { prim(j)["targets"] = {{{"POSITION", 0}}}; }), "morph targets are not supported"},
        {"Strip.gltf", edited([&](json& j) {
             prim(j)["attributes"]["JOINTS_1"] = 2;
             prim(j)["attributes"]["WEIGHTS_1"] = 3;
         }), "more than 4 weights per vertex"},
        {"Strip.gltf", edited([&](json& j) { prim(j)["mode"] = 1; }), "only triangle lists"},
        {"Strip.gltf", edited([&](json& j) {
             j["nodes"][1]["name"] = "Shoulder";
             j["nodes"][2]["name"] = "Elbow";
         }), "no joint is named after a bone of the skeleton"},
    };
    for (const Case& c : cases) {
        const std::string file = ModelFile(c.file);
        try {
            ModelData::Parse(file, c.bytes, "Strip");
            ADD_FAILURE() << c.expected << ": loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
    std::string err;
    EXPECT_EQ(ModelData::Load("NoSuchModel", err), nullptr);
    EXPECT_NE(err.find("NoSuchModel.glb"), std::string::npos) << err;
}

} // namespace
