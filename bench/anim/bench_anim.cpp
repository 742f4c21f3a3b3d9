// Animation cost per frame: characters on the shared humanoid controller (pose, transitions, events).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BenchFrame.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"

#include <cstring>
#include <functional>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

namespace {

// Takes the named messages of a character in BM_AnimatedCharacters. FootStep only adds to a
// counter and the other two do nothing, so handling a message adds next to no cost of its own. The
// drawn crowd goes without it.
class Steps : public eng::Component {
    HC_COMPONENT(Steps)
public:
    int steps = 0;
    void FootStep(int) { ++steps; }
    void OnFit() {}
    void FitEnd(int) {}
    static void Describe(eng::TypeBuilder<Steps>& t) {
        t.op("FootStep", &Steps::FootStep).op("OnFit", &Steps::OnFit).op("FitEnd", &Steps::FitEnd);
    }
};

} // namespace

HC_REGISTER(Steps, eng::Component)

static void BM_AnimatedCharacters(benchmark::State& state) {
    // Messages below Error are dropped, so that writing them does not add to the measured time.
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    eng::World world;
    std::string err;
    // Loaded once and handed to every character, so the crowd shares one controller.
    auto ctl = eng::Resources::Load<eng::AnimatorController>("Humanoid", err);
    if (!ctl) {
        state.SkipWithError(err.c_str());
        return;
    }
    std::vector<eng::Animator*> anims;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = world.CreateObject("Hero" + std::to_string(i));
        auto* a = o->AddComponent<eng::Animator>();
        o->AddComponent<Steps>();
        a->SetController(ctl);
        a->applyRootMotion = true;
        // With 200 characters the speeds 0, 2.5 and 5 go to 67, 67 and 66 of them.
        a->SetFloat("Speed", float(i % 3) * 2.5f); // idle, walk/run blend, run
        anims.push_back(a);
    }
    // Kept outside the timed loop, so the one-off work of the first step is not measured.
    world.Step(); // bind the rigs
    long frame = 0;
    for (auto _ : state) {
        // Every 45th frame a single character attacks, in turn: frame 45 picks index 1, frame 90
        // index 2, and frame 9000 wraps to index 0 of 200. The modulo needs at least one
        // character.
        if (++frame % 45 == 0) anims[size_t(frame / 45) % anims.size()]->SetTrigger("Attack");
        world.Step();
    }
    state.counters["characters"] = double(state.range(0));
    // An item is one character for one frame, so 10 iterations with 200 characters count as 2000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedCharacters)->Arg(200)->Unit(benchmark::kMillisecond);

// A crowd of state.range(0) animated characters, each dressed by `dress`, drawn at 1280x720 on the
// offscreen driver (Mesa's llvmpipe software renderer).
static void DrawnCrowd(benchmark::State& state, const std::function<void(eng::GameObject&)>& dress) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    eng::World world;
    std::string err;
    // Declared after the world, so it is destroyed first, while the world it was created for still
    // exists.
    std::unique_ptr<eng::Graphics> gfx;
    // Prepare has already marked the benchmark as skipped when it returns false, so returning is
    // enough.
    if (!bench::Prepare(state, world, true, gfx)) return;
    auto ctl = eng::Resources::Load<eng::AnimatorController>("Humanoid", err);
    if (!ctl) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 9, -16});
    cam->transform().SetEulerAngles({28, 0, 0});
    cam->AddComponent<eng::Camera>();
    auto* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<eng::Light>();
    auto* floor = world.CreateObject("Floor");
    // The centre sits half the 0.1 height below zero, which puts the top of a unit box at y = 0,
    // where the characters are placed.
    floor->transform().SetPosition({0, -0.05f, 8});
    floor->transform().SetLocalScale({40, 0.1f, 30});
    floor->AddComponent<eng::MeshRenderer>()->material().color = {0.4f, 0.45f, 0.4f, 1};
    std::vector<eng::Animator*> anims;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = world.CreateObject("Hero" + std::to_string(i));
        // Rows of 20, 1.2 apart and centred on x = 0 (from -11.4 to 11.4), each row 1.6 behind the
        // last. Character 25 is column 5 of row 1, at x = -5.4 and z = 1.6.
        o->transform().SetPosition({float(i % 20) * 1.2f - 11.4f, 0, float(i / 20) * 1.6f});
        // Dressing comes before the Animator is added and before the first step, so the body parts
        // are in place when the animation starts.
        dress(*o);
        auto* a = o->AddComponent<eng::Animator>();
        a->SetController(ctl);
        a->SetFloat("Speed", float(i % 3) * 2.5f);
        anims.push_back(a);
    }
    // This steps without drawing, so the first draw falls inside the first timed frame.
    world.Step();
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 45 == 0) anims[size_t(frame / 45) % anims.size()]->SetTrigger("Attack");
        bench::StepAndDraw(world, gfx.get());
    }
    // Taken after the loop, so saving the picture is not timed. An empty value counts as unset.
    if (const char* shot = std::getenv("HEROCITY_BENCH_SHOT"); shot && *shot) gfx->SaveScreenshot(shot, err);
    state.counters["characters"] = double(n);
    state.counters["drawCalls"] = gfx->stats().drawCalls;
    state.counters["renderersDrawn"] = gfx->stats().renderersDrawn;
    state.counters["triangles"] = gfx->stats().triangles;
    state.counters["shadowCalls"] = gfx->stats().shadowCalls;
    state.counters["shadowCasters"] = gfx->stats().shadowCasters;
    state.counters["shadowTriangles"] = gfx->stats().shadowTriangles;
    // kIsRate divides the frame count by the measured time: wall time where UseRealTime is set,
    // CPU time otherwise.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// The same crowd dressed in the arena's character model (about 20 parts each): the cost of a frame of 200
// animated characters.
static void BM_AnimatedCharactersDrawn(benchmark::State& state) {
    std::string err;
    auto model = eng::Model::Load("ArenaGrunt", err);
    if (!model) {
        state.SkipWithError(err.c_str());
        return;
    }
    // Capturing by reference is enough: DrawnCrowd calls the function only while it sets up the
    // crowd, before this frame returns.
    DrawnCrowd(state, [&](eng::GameObject& o) { eng::DressCharacter(o, *model); });
}
// Wall time is used because a software renderer draws on threads of its own, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_AnimatedCharactersDrawn)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// Fixed 5 and 15 frames, for comparing instruction counts (valgrind --tool=callgrind --separate-threads=yes):
// the difference of the main thread's counts is the cost of 10 frames of submitting the crowd.
BENCHMARK(BM_AnimatedCharactersDrawn)->Name("BM_AnimatedCharactersDrawnFixed")->Arg(200)->Iterations(5);
BENCHMARK(BM_AnimatedCharactersDrawn)->Name("BM_AnimatedCharactersDrawnFixed")->Arg(200)->Iterations(15);

namespace {

// A smooth humanoid as a glTF binary file: a tube round each bone (`sides` sides, half as many rings), the
// first ring weighed half on the parent bone so that the body bends without gaps, and a round head,
// skinned on the shared skeleton: 8 sides make 1,088 triangles, 16 sides 4,352.
std::string TubeHumanoidGlb(int sides) {
    using eng::HumanBone;
    // One interleaved vertex of 44 bytes, copied as it stands into the file's buffer. The
    // accessors below take their offsets and the stride from this struct, so a changed field type
    // needs its accessor changed too.
    struct V {
        float p[3], n[3];
        uint8_t j[4];
        float w[4];
    };
    std::vector<V> verts;
    // 16-bit indices limit the mesh to 65,536 vertices. A bone has (sides / 2 + 1) * sides of
    // them, so 17 bones make 680 with 8 sides and 2,448 with 16.
    std::vector<uint16_t> idx;
    glm::vec3 at[eng::kBoneCount];
    for (int b = 0; b < eng::kBoneCount; ++b) {
        int p = eng::Skeleton::Parent(HumanBone(b));
        // Adds up the offsets from parent to child into model-space joint positions. This needs
        // every parent to come before its children in the bone order.
        at[b] = (p < 0 ? glm::vec3(0) : at[p]) + eng::Skeleton::BindPosition(HumanBone(b));
    }
    // Where a bone's tube ends: at its first child's joint. Upper arms and legs are passed over,
    // so that a body bone carrying them runs on along the body instead of out to a limb. Bones
    // left without such a child get a fixed short length.
    auto end = [&](int b) {
        for (int c = 0; c < eng::kBoneCount; ++c)
            if (eng::Skeleton::Parent(HumanBone(c)) == b && c != int(HumanBone::LeftUpperArm) &&
                c != int(HumanBone::RightUpperArm) && c != int(HumanBone::LeftUpperLeg) && c != int(HumanBone::RightUpperLeg))
                return at[c];
        if (b == int(HumanBone::Head)) return at[b] + glm::vec3(0, 0.25f, 0);
        if (b == int(HumanBone::LeftFoot) || b == int(HumanBone::RightFoot)) return at[b] + glm::vec3(0, -0.05f, 0.2f);
        return at[b] + glm::vec3(0, -0.15f, 0); // hands
    };
    const int rings = sides / 2;
    for (int b = 0; b < eng::kBoneCount; ++b) {
        glm::vec3 a = at[b], e = end(b), axis = glm::normalize(e - a);
        // The helper direction must not lie along the bone, or the cross product would vanish and
        // could not be normalized. An upright bone therefore takes x, the others y.
        glm::vec3 side = std::abs(axis.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 u = glm::normalize(glm::cross(axis, side)), v = glm::cross(axis, u);
        // The first test relies on the enum's order: every bone up to and including Chest gets the
        // thick body radius.
        float radius = b <= int(HumanBone::Chest) ? 0.15f : b == int(HumanBone::Head) ? 0.12f : b == int(HumanBone::Neck) ? 0.06f : 0.055f;
        int parent = eng::Skeleton::Parent(HumanBone(b));
        uint16_t base = uint16_t(verts.size());
        for (int r = 0; r <= rings; ++r) {
            // For the head, 2t - 1 runs from -1 to 1, so the radius is 0.01 at both ends and 0.13
            // half-way. The added 0.01 keeps the end rings from shrinking to a point.
            float t = float(r) / rings;
            // The head rounds off at its top; the other tubes keep their radius.
            float rr = b == int(HumanBone::Head) ? radius * std::sqrt(std::max(0.f, 1 - (2 * t - 1) * (2 * t - 1))) + 0.01f : radius;
            for (int k = 0; k < sides; ++k) {
                float ang = 2 * glm::pi<float>() * float(k) / sides;
                glm::vec3 n = std::cos(ang) * u + std::sin(ang) * v;
                glm::vec3 pos = a + (e - a) * t + n * rr;
                // Zeroed, because only two of the four joint and weight slots are filled below.
                V vx{};
                // glTF's axes: the model's left at +x.
                vx.p[0] = -pos.x, vx.p[1] = pos.y, vx.p[2] = pos.z;
                vx.n[0] = -n.x, vx.n[1] = n.y, vx.n[2] = n.z;
                // The two weights sum to 1 on every ring. A root bone has no parent, so it keeps
                // full weight and names itself in the second slot.
                float wp = (r == 0 && parent >= 0) ? 0.5f : 0;
                vx.j[0] = uint8_t(b), vx.j[1] = uint8_t(parent < 0 ? b : parent);
                vx.w[0] = 1 - wp, vx.w[1] = wp;
                verts.push_back(vx);
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int k = 0; k < sides; ++k) {
                // The modulo closes the ring. With 8 sides, base 0, r = 0 and k = 7, the corners
                // are 7, 0, 15 and 8, giving triangles 7-0-15 and 0-8-15.
                uint16_t i0 = uint16_t(base + r * sides + k), i1 = uint16_t(base + r * sides + (k + 1) % sides);
                uint16_t i2 = uint16_t(i0 + sides), i3 = uint16_t(i1 + sides);
                for (uint16_t i : {i0, i1, i2, i1, i3, i2}) idx.push_back(i); // clockwise from outside
            }
    }
    // Three blocks in a row: vertices, indices, then one 64-byte matrix per bone. With 8 sides
    // that is 29,920 + 6,528 + 1,088 = 37,536 bytes.
    std::string bin(verts.size() * sizeof(V) + idx.size() * 2 + size_t(eng::kBoneCount) * 64, '\0');
    std::memcpy(bin.data(), verts.data(), verts.size() * sizeof(V));
    std::memcpy(bin.data() + verts.size() * sizeof(V), idx.data(), idx.size() * 2);
    size_t ibmAt = verts.size() * sizeof(V) + idx.size() * 2;
    for (int b = 0; b < eng::kBoneCount; ++b) {
        // Column by column, so the translation comes last. Its x is positive because the joint
        // itself is mirrored to -x, like the vertices.
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at[b].x, -at[b].y, -at[b].z, 1}; // translate(-joint)
        std::memcpy(bin.data() + ibmAt + size_t(b) * 64, m, 64);
    }
    using json = nlohmann::json;
    json nodes = json::array(), joints = json::array();
    // Node numbers equal bone numbers, which lets the vertices' joint values and the children
    // lists use bone numbers directly.
    for (int b = 0; b < eng::kBoneCount; ++b) {
        json n = {{"name", eng::Skeleton::Name(HumanBone(b))}};
        glm::vec3 t = eng::Skeleton::BindPosition(HumanBone(b));
        n["translation"] = {-t.x, t.y, t.z};
        json kids = json::array();
        for (int c = 0; c < eng::kBoneCount; ++c)
            if (eng::Skeleton::Parent(HumanBone(c)) == b) kids.push_back(c);
        if (!kids.empty()) n["children"] = kids;
        nodes.push_back(n);
        joints.push_back(b);
    }
    nodes.push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    const size_t vsz = verts.size() * sizeof(V);
    json doc;
    doc["asset"] = {{"version", "2.0"}};
    doc["scene"] = 0;
    // The scene's roots are bone 0 and the Body node, which was appended after the bones and so
    // has index kBoneCount.
    doc["scenes"] = json::array({json{{"nodes", {0, eng::kBoneCount}}}});
    doc["nodes"] = nodes;
    doc["skins"] = json::array({json{{"joints", joints}, {"inverseBindMatrices", 5}}});
    doc["materials"] = json::array({json{{"pbrMetallicRoughness", json{{"baseColorFactor", {0.45, 0.7, 0.35, 1}}}}}});
    json attributes = {{"POSITION", 0}, {"NORMAL", 1}, {"JOINTS_0", 2}, {"WEIGHTS_0", 3}};
    doc["meshes"] = json::array({json{{"primitives", json::array({json{{"attributes", attributes}, {"indices", 4}, {"material", 0}}})}}});
    doc["buffers"] = json::array({json{{"byteLength", bin.size()}}});
    auto view = [](size_t offset, size_t length) { return json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}}; };
    doc["bufferViews"] = json::array({view(0, vsz), view(vsz, idx.size() * 2), view(ibmAt, size_t(eng::kBoneCount) * 64)});
    // Without the stride a reader would take each attribute as tightly packed and run into the
    // neighbouring fields.
    doc["bufferViews"][0]["byteStride"] = sizeof(V);
    auto accessor = [](int viewIndex, size_t offset, int type, size_t count, const char* kind) {
        return json{{"bufferView", viewIndex}, {"byteOffset", offset}, {"componentType", type}, {"count", count}, {"type", kind}};
    };
    // The order is fixed by the numbers used above: 0 to 3 are the vertex attributes, 4 the
    // indices, 5 the inverse bind matrices.
    doc["accessors"] = json::array({accessor(0, offsetof(V, p), 5126, verts.size(), "VEC3"),
                                    accessor(0, offsetof(V, n), 5126, verts.size(), "VEC3"),
                                    accessor(0, offsetof(V, j), 5121, verts.size(), "VEC4"),
                                    accessor(0, offsetof(V, w), 5126, verts.size(), "VEC4"),
                                    accessor(1, 0, 5123, idx.size(), "SCALAR"),
                                    accessor(2, 0, 5126, size_t(eng::kBoneCount), "MAT4")});
    // Both chunks are padded to a multiple of four before any length is written, since the header
    // and chunk lengths count the padding.
    std::string js = doc.dump();
    while (js.size() % 4) js += ' ';
    while (bin.size() % 4) bin += '\0';
    // Writes the machine's own byte order, which matches the format's on little-endian machines.
    auto u32 = [](std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    std::string glb = "glTF";
    u32(glb, 2);
    // 12 bytes of file header plus 8 of chunk header before each chunk: 4,000 bytes of JSON and
    // 37,536 of data give 41,564.
    u32(glb, uint32_t(12 + 8 + js.size() + 8 + bin.size()));
    u32(glb, uint32_t(js.size()));
    glb += "JSON" + js;
    u32(glb, uint32_t(bin.size()));
    // The explicit length keeps the zero byte, at which a plain C string would end.
    glb += std::string("BIN\0", 4) + bin;
    return glb;
}

} // namespace

// The same 200 characters as one smooth mesh each, skinned on the GPU on the same animated rigs; the
// second argument is the number of sides of the tubes (8: about the arena model's triangles, 16: four
// times as many).
static void BM_SkinnedCharactersDrawn(benchmark::State& state) {
    std::shared_ptr<eng::ModelData> model;
    try {
        // Parsed once, and the result is shared by the whole crowd. Failure arrives as an
        // exception here, not through an error string.
        model = eng::ModelData::Parse("humanoid.glb", TubeHumanoidGlb(int(state.range(1))), "humanoid");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    DrawnCrowd(state, [&](eng::GameObject& o) {
        auto* skin = o.world().CreateObject("Body", &o)->AddComponent<eng::SkinnedMeshRenderer>();
        skin->model.ptr = model;
        skin->model.name = "humanoid";
        // Called by hand because DrawnCrowd adds the Animator right after dressing, before the
        // world has stepped.
        skin->LateUpdate(); // fits the rig to the model
    });
}
// The first argument is the crowd size read by DrawnCrowd, the second the sides: 217,600 and
// 870,400 triangles for 200 characters.
BENCHMARK(BM_SkinnedCharactersDrawn)->Args({200, 8})->Args({200, 16})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_SkinnedCharactersDrawn)->Name("BM_SkinnedCharactersDrawnFixed")->Args({200, 8})->Iterations(5);
BENCHMARK(BM_SkinnedCharactersDrawn)->Name("BM_SkinnedCharactersDrawnFixed")->Args({200, 8})->Iterations(15);
