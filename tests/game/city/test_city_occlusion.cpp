// What stands between the city camera and the hero fades out and back; far scenery is hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CityKit.h"
#include "engine/input/InputSystem.h"
#include "kit/BootRun.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/world/CameraHideOc.h"
#include "game/freemode/world/EnvShow.h"

using city_test::City;

namespace {

// Has to agree on both sides of the fixture: the camera's triggerMask is built from it, and the
// crown case below puts its box on this layer.
constexpr int kCrownLayer = 14;

// A camera 8 units behind the hero, low (0.4 up), with the fading on it; one thing at a time between.
struct Street {
    // Declared first because members are initialised in order, and hero below is made from it.
    eng::test::TestWorld t;
    GameManager* gm = GameManager::Instance();
    eng::GameObject* hero = t.Make("Hero");
    eng::MeshRenderer* heroLook = nullptr;
    CameraHideOc* fade = nullptr;
    // The hero stands at the origin. He gets layer 8, the one bit missing from layerMask, so the
    // sweep from the camera does not report his own capsule as something in the way.
    Street() {
        hero->SetTag("Player");
        hero->SetLayer(8);
        auto* body = hero->AddComponent<eng::CapsuleCollider>();
        body->SetCenter({0, 1, 0});
        heroLook = Look(hero, {0, 1, 0}, {0.8f, 2, 0.8f});
        gm->player = hero;
        eng::GameObject* cam = t.Make("Main Camera");
        // At 0.4 up, the camera looks over the kerb in the cases below, whose top is at 0.25,
        // while the walls and the crown box reach well above it.
        cam->transform().SetPosition({0, 0.4f, -8});
        fade = cam->AddComponent<CameraHideOc>();
        // Every bit but the hero's. Triggers have their own mask on the next line, so a trigger on
        // layer 0 is no obstacle although layer 0 is in this mask.
        fade->layerMask = int(~(1u << 8));
        fade->triggerMask = 1 << kCrownLayer;
    }
    // The renderer sits on a child, so the size scales only the drawing and leaves the collider on
    // the root untouched. The shader set here is the one the tests expect to find again after a
    // fade.
    eng::MeshRenderer* Look(eng::GameObject* o, glm::vec3 at, glm::vec3 size) {
        eng::GameObject* look = t.Make("Look", o);
        look->transform().SetLocalPosition(at);
        look->transform().SetLocalScale(size);
        auto* r = look->AddComponent<eng::MeshRenderer>();
        r->material().SetShader("Unlit/Color");
        return r;
    }
    // A box with a collider on its root and its look on a child.
    eng::MeshRenderer* Thing(const char* name, glm::vec3 centre, glm::vec3 size, const char* tag = nullptr,
                             int layer = 0, bool trigger = false) {
        // The root carries tag, layer and collider; the returned renderer belongs to its child. To
        // move the whole thing a test must therefore move the renderer's parent, or the collider
        // would stay in the way.
        eng::GameObject* o = t.Make(name);
        if (tag) o->SetTag(tag);
        o->SetLayer(layer);
        o->transform().SetPosition(centre);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return Look(o, {0, 0, 0}, size);
    }
    float Alpha(eng::MeshRenderer* r) { return r->material().color.w; }
};

// Fading runs at 2 a second and a frame lasts 1/30 s, so a step is about 0.067: alpha goes 1,
// 0.933, 0.867 and so on.
constexpr float kStep = 2.f / 30; // the alpha of one frame's fading

} // namespace

TEST(CityOcclusion, WhatStandsBetweenFadesAndWhatDoesNotHideTheHeroStaysOpaque) {
    struct Case {
        const char* what;
        glm::vec3 centre, size;
        const char* tag;
        int layer;
        bool trigger, fades;
    } cases[] = {
        {"a wall", {0, 1.5f, -4}, {4, 3, 0.5f}, nullptr, 0, false, true},
        {"a tree crown, a volume on the crowns' layer", {0, 1, -4}, {2, 2, 2}, nullptr, kCrownLayer, true, true},
        {"another trigger volume", {0, 1, -4}, {2, 2, 2}, nullptr, 0, true, false},
        {"the ground, raised", {0, 0.5f, -4}, {4, 1, 1}, "Ground", 0, false, false},
        {"a kerb no higher than the hero's knees", {0, 0.125f, -7}, {4, 0.25f, 0.5f}, nullptr, 0, false, false},
        {"a wall behind the hero", {0, 1.5f, 3}, {4, 3, 0.5f}, nullptr, 0, false, false},
        {"a wall on a layer the sweep does not see", {0, 1.5f, -4}, {4, 3, 0.5f}, nullptr, 8, false, false},
    };
    // Each case gets a fresh street, so neither a material nor a fading list carries over from the
    // case before.
    for (const Case& c : cases) {
        Street s;
        eng::MeshRenderer* look = s.Thing("Thing", c.centre, c.size, c.tag, c.layer, c.trigger);
        // A second is 30 frames, while a full fade needs only 11, so a thing that should fade has
        // finished by now.
        s.t.Seconds(1);
        if (c.fades) {
            EXPECT_LE(s.Alpha(look), CameraHideOc::kSeeThrough) << c.what;
            // Fading stops at the first step at or under the threshold, so alpha may overshoot it,
            // but by less than one step.
            EXPECT_GT(s.Alpha(look), CameraHideOc::kSeeThrough - kStep) << c.what;
            EXPECT_EQ(look->material().shader(), "Transparent/Diffuse") << c.what;
            EXPECT_TRUE(look->material().blendState().blend) << c.what;
            EXPECT_TRUE(look->material().keepsShadow) << c.what << ": it still casts its shadow";
        } else {
            // Compared exactly: a thing that does not block must not have been faded even by one
            // step.
            EXPECT_EQ(s.Alpha(look), 1) << c.what;
            EXPECT_EQ(look->material().shader(), "Unlit/Color") << c.what;
        }
        EXPECT_EQ(s.Alpha(s.heroLook), 1) << c.what << ": the hero never fades";
        EXPECT_EQ(s.heroLook->material().shader(), "Unlit/Color") << c.what;
    }
}

TEST(CityOcclusion, AWallFadesOutFrameByFrameAndBackInToItsOwnShader) {
    Street s;
    eng::MeshRenderer* wall = s.Thing("Wall", {0, 1.5f, -4}, {4, 3, 0.5f});
    std::vector<float> out;
    // 14 frames are more than the 11 that the fade takes, which leaves some in which alpha must
    // stand still.
    for (int f = 0; f < 14; ++f) {
        s.t.Frames(1);
        out.push_back(s.Alpha(wall));
    }
    EXPECT_NEAR(out[0], 1 - kStep, 1e-4);
    for (size_t f = 1; f < out.size(); ++f) {
        // The step check holds only down to the threshold. Once the previous frame was at or under
        // it, the value must repeat exactly, so the fade neither creeps on nor flickers.
        if (out[f - 1] <= CameraHideOc::kSeeThrough) {
            EXPECT_EQ(out[f], out[f - 1]) << "frame " << f << ": see-through, it stays";
            continue;
        }
        EXPECT_NEAR(out[f - 1] - out[f], kStep, 1e-4) << "frame " << f;
    }
    EXPECT_LE(out.back(), CameraHideOc::kSeeThrough);
    // Out of the way: the frame's sweep finds it gone, from the next frame it comes back in at the same
    // pace, then stands opaque with the shader it had.
    wall->transform().parent()->SetPosition({10, 1.5f, -4});
    // The wall already rests at its lowest alpha, so the first frame changes nothing and the
    // second raises it by one step.
    s.t.Frames(2);
    EXPECT_NEAR(s.Alpha(wall), out.back() + kStep, 1e-4);
    // Starts at 2 to count the two frames just played; the limit of 30 keeps a wall that never
    // turns opaque from hanging the loop.
    int frames = 2;
    while (s.Alpha(wall) < 1 && frames < 30) s.t.Frames(1), ++frames;
    // Alpha is about 0.267 + 0.067 * (frames - 1): 0.333 at frame 2, 0.933 at frame 11, still
    // short of 0.95, and the top at frame 12.
    EXPECT_EQ(frames, 12); // from 0.27 past 0.95 at 2 a second, then snapped to 1
    EXPECT_EQ(s.Alpha(wall), 1);
    EXPECT_EQ(wall->material().shader(), "Unlit/Color");
    EXPECT_FALSE(wall->material().blendState().blend);
    EXPECT_FALSE(wall->material().keepsShadow);
    // A wall that is opaque again must have left all three lists, or it would still be handled as
    // something in the way.
    EXPECT_TRUE(s.fade->Mask.empty() && s.fade->InTransparentList.empty() && s.fade->OutTransparentList.empty());
}

TEST(CityOcclusion, AWallThatStopsBlockingWhileFadingTurnsBackFromItsCurrentAlpha) {
    Street s;
    eng::MeshRenderer* wall = s.Thing("Wall", {0, 1.5f, -4}, {4, 3, 0.5f});
    // The root with the collider, since the sweep finds the wall by that and not by its look.
    eng::Transform& at = *wall->transform().parent();
    s.t.Frames(4);
    const float halfway = s.Alpha(wall);
    EXPECT_NEAR(halfway, 1 - 4 * kStep, 1e-4);
    at.SetPosition({10, 1.5f, -4}); // out of the way while fading out
    s.t.Frames(2);
    // In numbers: 0.733 after four frames, 0.667 in the frame whose sweep first misses the wall,
    // then 0.733 again. A restart from 1 or from the threshold would show here as a jump.
    EXPECT_NEAR(s.Alpha(wall), halfway, 1e-4) << "down one frame more, then back up";
    const float rising = s.Alpha(wall);
    at.SetPosition({0, 1.5f, -4}); // in the way again while fading in
    // The mirror of the first turn: 0.733 rises to 0.8, then falls back to 0.733.
    s.t.Frames(2);
    EXPECT_NEAR(s.Alpha(wall), rising, 1e-4) << "up one frame more, then down again";
    EXPECT_EQ(wall->material().shader(), "Transparent/Diffuse");
    at.SetPosition({10, 1.5f, -4});
    s.t.Seconds(1);
    EXPECT_EQ(s.Alpha(wall), 1);
    // The second fade-out began while the wall still wore the transparent shader. Had that been
    // stored as its own, the wall would end up with it here.
    EXPECT_EQ(wall->material().shader(), "Unlit/Color") << "the shader from before the first fading";
}

TEST(CityOcclusion, ClearingTheMaskPutsEverythingBackAtOnce) {
    Street s;
    eng::MeshRenderer* wall = s.Thing("Wall", {0, 1.5f, -4}, {4, 3, 0.5f});
    s.t.Frames(5);
    // No frame is played between this call and the checks, so the call itself has to restore
    // alpha, shader and lists.
    s.fade->ClearMask();
    EXPECT_EQ(s.Alpha(wall), 1);
    EXPECT_EQ(wall->material().shader(), "Unlit/Color");
    EXPECT_TRUE(s.fade->Mask.empty() && s.fade->InTransparentList.empty() && s.fade->OutTransparentList.empty());
}

// ---- in the generated city -----------------------------------------------------------------------------

namespace {
// Takes only the direct children of the city, in child order; the distance test relies on the
// first of them being a corner block.
std::vector<eng::GameObject*> Blocks(City& c) {
    std::vector<eng::GameObject*> out;
    eng::Transform& city = c.t->Find("/City")->transform();
    for (int k = 0; k < city.childCount(); ++k) out.push_back(city.GetChild(k)->gameObject());
    return out;
}
} // namespace

TEST(CityOcclusion, BlocksFartherThanTwoHundredFromTheHeroAreHiddenAtTheNextRound) {
    City c;
    std::vector<eng::GameObject*> blocks = Blocks(c);
    ASSERT_EQ(blocks.size(), 36u);
    for (eng::GameObject* b : blocks) EXPECT_TRUE(b->activeSelf()) << b->name() << ": all near the start";
    // Along the middle street, away from the corner block: just inside the distance, just beyond it.
    eng::GameObject* corner = blocks.front();
    const glm::vec3 far = corner->transform().position();
    // The 0.5 on either side of 200 is wider than the 0.3 tolerance checked below, so a hero who
    // settles slightly off still stands on the intended side.
    for (float d : {150.f, 199.5f, 200.5f}) {
        // With x at 0, Pythagoras gives the z offset that makes the distance d: for a block at x =
        // 90 and d = 150 it would be 120. This needs d to be at least the block's |x|, or the root
        // is not a number.
        c.Place({0, 0, far.z + std::sqrt(d * d - far.x * far.x)});
        // Visibility is updated in rounds, so the wait is a little longer than one interval to be
        // sure a round has run since the hero was moved.
        c.t.Seconds(EnvShow::kEvery + 0.1);
        const float now = glm::distance(corner->transform().position(), c.hero()->transform().position());
        ASSERT_NEAR(now, d, 0.3f) << "the hero stands where he was put";
        EXPECT_EQ(corner->activeSelf(), d < 200) << d;
        int shown = 0;
        for (eng::GameObject* b : blocks) {
            const bool near = glm::distance(b->transform().position(), c.hero()->transform().position()) < 200;
            EXPECT_EQ(b->activeSelf(), near) << b->name() << " at " << d;
            shown += near;
        }
        // Rules out that the corner block was hidden merely because everything was.
        EXPECT_GT(shown, 0);
    }
    // Back at the start: shown again at the next round, not before.
    c.Place({0, 0, 0});
    // The last distance tried was 200.5, so the corner block starts out hidden here, and one frame
    // is too short to reach the next round.
    c.t.Frames(1);
    EXPECT_FALSE(corner->activeSelf());
    c.t.Seconds(EnvShow::kEvery);
    for (eng::GameObject* b : blocks) EXPECT_TRUE(b->activeSelf()) << b->name();
}

TEST(CityOcclusion, TheCameraKeepsOutOfTreeCrowns) {
    City c;
    // A tree on a pavement, the hero beside it, the view turned so that the camera would stand in its crown.
    eng::GameObject* tree = nullptr;
    // The inner loop's !tree condition keeps the first match: once it is set, the remaining blocks
    // are passed over without a look at their children.
    for (eng::GameObject* b : Blocks(c))
        for (int k = 0; k < b->transform().childCount() && !tree; ++k)
            if (b->transform().GetChild(k)->gameObject()->name().rfind("Tree_s", 0) == 0) tree = b->transform().GetChild(k)->gameObject();
    ASSERT_TRUE(tree);
    eng::GameObject* crown = tree->transform().Find("Crown")->gameObject();
    auto* volume = crown->GetComponent<eng::SphereCollider>();
    // The crown is a trigger volume, so the camera has to be kept out of it separately from solid
    // colliders.
    ASSERT_TRUE(volume && volume->isTrigger());
    auto* rig = c.t->Find("/CM FreeLook")->GetComponent<eng::VirtualCamera>();
    auto* view = c.t->Find("/Camera Track Targets")->GetComponent<Modularity::CamFloowTarget>();
    eng::Transform& cam = c.t->Find("/Main Camera")->transform();
    int wantedIn = 0;
    for (float yaw = 0; yaw < 360; yaw += 15) {
        // the hero 6 units from the trunk, the view looking from the crown's side
        const glm::vec3 trunk = tree->transform().position();
        // The unit vector for this yaw on the ground: yaw 0 gives +z, yaw 90 gives +x. The hero is
        // put along it facing outward, which leaves the trunk behind him, where the camera wants
        // to be.
        const glm::vec3 out{std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))};
        c.Place(trunk + out * 6.f, yaw);
        view->Face(yaw);
        c.t.Frames(3);
        glm::vec3 wanted;
        glm::quat rot;
        // The pose the rig asks for, as against where the camera really ends up. Comparing both
        // with the crown shows whether the camera was in fact held out of it.
        rig->DesiredPose(wanted, rot);
        wantedIn += volume->Contains(wanted);
        EXPECT_FALSE(volume->Contains(cam.position())) << "yaw " << yaw;
    }
    // Without this the test could pass with no yaw ever sending the camera towards the crown.
    EXPECT_GT(wantedIn, 0) << "the view's wanted point went through the crown";
}

TEST(CityOcclusion, TheCarCameraKeepsOutOfTheBuildingBehindACarTurnedAcrossTheStreet) {
    City c;
    eng::GameObject* car = c.GetIn();
    ASSERT_TRUE(car);
    eng::Transform& cam = c.t->Find("/Main Camera")->transform();
    // Leaves out the hero's layer, so his own colliders near the camera do not count as a
    // building.
    const uint32_t solid = ~(1u << Modularity::PlayerMoveCtrl::kHeroLayer);
    // Turned on the spot to each side: behind it the camera would stand in the houses of either kerb.
    int wantedIn = 0;
    for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
        car->transform().SetEulerAngles({0, yaw, 0});
        // The rotation was written straight to the transform; syncing hands it to physics before
        // the next frames query the colliders.
        eng::Physics::SyncTransforms();
        c.t.Frames(10);
        // The unhindered place, 8 behind and 3.2 above the car: at yaw 90 the car faces +x, so it
        // lies at x - 8. The tiny spheres below serve as point tests for this place and for the
        // real camera.
        const glm::vec3 wanted = car->transform().position() - car->transform().forward() * 8.f + glm::vec3(0, 3.2f, 0);
        wantedIn += !eng::Physics::OverlapSphere(wanted, 0.05f, solid).empty();
        const auto in = eng::Physics::OverlapSphere(cam.position(), 0.05f, solid);
        EXPECT_TRUE(in.empty()) << "yaw " << yaw << ": inside " << (in.empty() ? "" : in.front()->gameObject()->path());
    }
    EXPECT_GT(wantedIn, 0) << "a side where the camera would have stood in a building";
}

// ---- from the boot scene ---------------------------------------------------------------------------------

namespace {
// What a replay's dumps show of the camera's fading: the paths of the objects in its way.
std::vector<std::string> InTheWay(const nlohmann::json& dump) {
    // Stays empty when the dump has no main camera, no such component on it or nothing in the
    // mask, so an empty result alone does not prove that the camera was there.
    std::vector<std::string> out;
    for (const auto& o : dump["objects"])
        if (o["path"] == "/Main Camera")
            for (const auto& c : o["components"])
                if (c["type"] == "CameraHideOc")
                    for (const auto& m : c["fields"]["Mask"]) out.push_back(m["obj"]);
    return out;
}
} // namespace

// The hero walked behind a parked car, by keys and by the pad's stick: the car between him and the
// camera fades to see-through, and stands opaque again once he walks on.
TEST(CityOcclusion, WalkedBehindAParkedCarByKeysOrPadTheCarFadesAndComesBack) {
    for (const char* replay : {"city_fade_keys.replay", "city_fade_pad.replay"}) {
        eng::test::BootRun r;
        eng::input::InputSystem::Of(r.t.world());
        // The process id and the replay's name keep parallel runs and the two replays from
        // overwriting each other's dumps.
        const std::string dir = (std::filesystem::temp_directory_path() /
                                 ("city-fade-" + std::to_string(::getpid()) + "-" + replay)).string();
        std::filesystem::create_directories(dir);
        float least = 1;
        std::string shaderThen;
        std::string text, error;
        ASSERT_TRUE(eng::test::ReadReplayFile(replay, text, error)) << error;
        // The search starts from the beginning after each replacement, so it ends only because the
        // directory's path does not itself contain the placeholder.
        for (size_t at; (at = text.find("$OUT")) != std::string::npos;) text.replace(at, 4, dir);
        ASSERT_TRUE(r.t.Play(text, error, [&] {
            // The replay starts in the boot scene, so there are frames without a live fading
            // component to read.
            if (!CameraHideOc::instance.alive()) return;
            for (const CameraMaskInfo& m : CameraHideOc::instance->Mask)
                if (!m.renderers.empty() && m.renderers[0].alive() && m.Alpha() < least)
                    least = m.Alpha(), shaderThen = m.renderers[0]->material().shader();
        })) << error;
        // Reads a dump written by the replay, so it is of use only after Play has returned.
        auto read = [&](const char* name) {
            std::ifstream in(dir + "/" + name);
            nlohmann::json j;
            in >> j;
            return j;
        };
        EXPECT_TRUE(InTheWay(read("start.json")).empty()) << replay;
        const auto behind = InTheWay(read("behind.json"));
        // Exactly one object, so neither a neighbouring car nor a building was faded along with
        // it; the later checks rely on this entry.
        ASSERT_EQ(behind.size(), 1u) << replay;
        EXPECT_EQ(behind[0].rfind("/ParkedCars/Car_", 0), 0u) << replay << ": " << behind[0];
        EXPECT_TRUE(InTheWay(read("past.json")).empty()) << replay;
        EXPECT_LE(least, CameraHideOc::kSeeThrough) << replay << ": drawn see-through";
        EXPECT_EQ(shaderThen, "Transparent/Diffuse") << replay;
        // The world still stands as the replay left it, so the path from the dump finds the same
        // car, now behind the hero's walk.
        eng::GameObject* car = r.t->Find(behind[0]);
        ASSERT_TRUE(car) << replay;
        // A car may be drawn by several renderers, and each must be back at full alpha with its
        // own shader.
        for (eng::MeshRenderer* look : car->GetComponentsInChildren<eng::MeshRenderer>()) {
            EXPECT_EQ(look->material().color.w, 1) << replay << ": opaque again";
            EXPECT_EQ(look->material().shader(), "Standard") << replay;
        }
        // A failed ASSERT returns before this point, and the dumps then stay on disk.
        std::filesystem::remove_all(dir);
    }
}
