// The spider hero in the city: catching a wall and climbing it with hands and feet on it, over the top
// onto the roof, letting go, the web's anchor and its pull, punches and web bullets, and the HUD's heal and
// run-speed buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "CityDumps.h"
#include "CityKit.h"
#include "kit/BootRun.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/base/Vec.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/spider/BullectSpider.h"
#include "game/freemode/heroes/spider/FreeClimb.h"
#include "game/freemode/heroes/spider/SPROEEventCtrl.h"
#include "game/freemode/heroes/spider/Wire.h"

using namespace Modularity;
using city_test::City;

namespace {

struct Spider : City {
    explicit Spider(int mode = 0) : City(mode, CityHero::Hero::Spider) {}
    SPROEEventCtrl* ctrl() { return hero()->GetComponent<SPROEEventCtrl>(); }
    FreeClimb* climb() { return hero()->GetComponent<FreeClimb>(); }
    glm::vec3 at() { return hero()->transform().position(); }
    // The movement stick held as a thumb holds it, until the next Stick.
    void Stick(float x, float y) { eng::ui::UiSystem::Of(t.world()).HoldStick(t->Find("/Canvas/MainUI/JoystickMove"), {x, y}); }
    // The stick held toward a direction on the ground, as the camera looks now.
    void StickToward(glm::vec3 d) {
        const eng::Transform& cam = eng::Camera::main(t.world())->transform();
        glm::vec3 f = cam.forward(), r = cam.right();
        f.y = r.y = 0;
        f = glm::normalize(f), r = glm::normalize(r);
        Stick(glm::dot(d, r), glm::dot(d, f));
    }
    // Frames until done() or the limit; whether done() came.
    template <class F> bool Until(F done, int frames) {
        for (int k = 0; k < frames; ++k) {
            if (done()) return true;
            t.Frames(1);
        }
        return done();
    }
};

// The face of a building's wall the hero stands at: its plane (a point on it and its outward normal) and
// its top.
struct Face {
    glm::vec3 point{0.f}, normal{0.f};
    float top = 0;
    float Gap(const glm::vec3& p) const { return glm::dot(p - point, normal); }
};
Face FaceOf(const city_test::Wall& w) {
    const auto* box = w.building->GetComponent<eng::BoxCollider>();
    const glm::vec3 c = w.building->transform().position(), size = box->size();
    Face f;
    f.normal = w.out;
    f.point = c + w.out * (std::fabs(w.out.x) > 0.5f ? size.x / 2 : size.z / 2);
    eng::RaycastHit hit;
    EXPECT_TRUE(eng::Physics::Raycast(f.point - w.out * 0.5f + glm::vec3(0, 200, 0), {0, -1, 0}, hit, 400, 1u << 8));
    f.top = hit.point.y;
    return f;
}

// A bare wall standing on the street: a box on the given layers (8 the climbing surface, 10 the wall a climb
// starts at), its face toward -z at z = 3 from (x, z).
eng::GameObject* TestWall(Spider& c, glm::vec3 at, std::initializer_list<int> layers) {
    eng::GameObject* root = c.t->CreateObject("TestWall");
    root->transform().SetPosition(at + glm::vec3(0, 6, 4));
    for (int layer : layers) {
        eng::GameObject* o = c.t->CreateObject("Layer" + std::to_string(layer), root);
        o->SetLayer(layer);
        o->AddComponent<eng::BoxCollider>()->SetSize({8, 12, 2});
    }
    eng::Physics::SyncTransforms();
    return root;
}

// He runs at a wall ahead of him (or stands at it) and jumps: whether he then clings to it, and how high
// he got.
struct Try {
    bool clinging = false;
    float highest = 0;
};
Try JumpAt(Spider& c, bool jump) {
    c.StickToward(c.hero()->transform().forward());
    c.t.Frames(20);
    if (jump) c.ctrl()->OnJump();
    Try r;
    for (int k = 0; k < 60; ++k) {
        c.t.Frames(1);
        r.highest = std::max(r.highest, c.at().y);
        r.clinging |= c.ctrl()->isClimb;
    }
    c.Stick(0, 0);
    return r;
}

// Climbs a building's wall from the street: runs at it, jumps and holds the stick up.
void ClimbUntil(Spider& c, const city_test::Wall& w, std::function<bool()> done, int frames) {
    c.Place(w.spot + w.out * 1.5f, w.yaw);
    c.t.Frames(5);
    c.StickToward(-w.out);
    c.t.Frames(12);
    c.ctrl()->OnJump();
    ASSERT_TRUE(c.Until([&] { return c.ctrl()->isClimb; }, 60)) << "caught the wall";
    c.Stick(0, 1);
    c.Until(done, frames);
}

// The lowest plain building by the start, and the face of its wall he climbs.
city_test::Wall LowWall(Spider& c) {
    city_test::Wall best;
    float lowest = 1e9f;
    for (eng::GameObject* b : c.t->FindGameObjectsWithTag("Building")) {
        const glm::vec3 p = b->transform().position();
        if (glm::length(glm::vec2(p.x, p.z)) > 60) continue;
        const float h = b->GetComponent<eng::BoxCollider>()->size().y;
        if (h < lowest) lowest = h, best.building = b;
    }
    // (the kit's rule for the face toward the street, for this building)
    eng::GameObject* keep = best.building;
    for (eng::GameObject* b : c.t->FindGameObjectsWithTag("Building"))
        if (b != keep) b->SetTag("Untagged");
    best = city_test::NearestBuilding(c, "Building");
    return best;
}

} // namespace

TEST(CitySpider, TheSpiderCityHoldsHimWithHisOwnButtons) {
    Spider c;
    ASSERT_TRUE(c.hero());
    EXPECT_EQ(c.hero()->name(), "蜘蛛侠");
    EXPECT_TRUE(c.ctrl());
    EXPECT_EQ(c.gm()->player.get(), c.hero());
    for (const char* b : {"FitBtn", "JumpBtn", "ZhuSiBtn", "ShootBtn"})
        EXPECT_TRUE(c.button(std::string("/Canvas/MainUI/Jinneg_Btn/SpiderBtn/") + b)) << b;
}


// A climb starts only in the air, at a wall ahead on the wall layer; and he holds on only where the wall
// also has the climbing surface: a wall on the ground layer alone drops him.
TEST(CitySpider, ClimbStartsInTheAirAtAWallOfBothLayers) {
    struct Case {
        const char* what;
        std::initializer_list<int> layers;
        bool jump, clings;
    } cases[] = {
        {"both layers, jumping at it", {8, 10}, true, true},
        {"both layers, running into it on the ground", {8, 10}, false, false},
        {"the ground layer alone", {10}, true, false},
        {"the climbing surface alone", {8}, true, false},
    };
    for (const auto& k : cases) {
        Spider c;
        c.Place({0, 0, 0}, 0);
        eng::GameObject* wall = TestWall(c, {0, 0, 0}, k.layers);
        c.t.Frames(5);
        const Try r = JumpAt(c, k.jump);
        EXPECT_EQ(r.clinging, k.clings) << k.what;
        if (!k.clings) {
            c.t.Seconds(2);
            EXPECT_FALSE(c.ctrl()->isClimb) << k.what;
            EXPECT_LT(c.at().y, 0.3f) << k.what << ": back on the street";
        } else {
            EXPECT_TRUE(c.climb()->isActiveAndEnabled());
            EXPECT_NEAR(c.at().z, 3 - 0.3f, 0.1f) << "hanging off the wall's face";
        }
        c.t->Destroy(wall);
    }
}

// Holding the stick up he climbs: higher each step, facing the wall, his hands and feet (the posed bones)
// on the wall's face, where the wall is, and the limbs apart from each other.
TEST(CitySpider, ClimbingGainsHeightWithHandsAndFeetOnTheWall) {
    Spider c;
    const auto wall = LowWall(c);
    ASSERT_TRUE(wall.building);
    const Face f = FaceOf(wall);
    float caught = 0;
    ClimbUntil(c, wall, [&] { return caught == 0 ? (caught = c.at().y, false) : c.at().y > caught + 3; }, 30 * 8);
    EXPECT_GT(c.at().y, caught + 3) << "three metres up the wall";
    EXPECT_TRUE(c.ctrl()->isClimb);
    EXPECT_LT(eng::Vec::Angle(c.hero()->transform().forward(), -f.normal), 5.f) << "facing the wall";
    c.Stick(0, 0);
    c.t.Seconds(1); // the limbs settle on their holds
    const eng::HumanBone limbs[] = {eng::HumanBone::LeftHand, eng::HumanBone::RightHand, eng::HumanBone::LeftFoot,
                                    eng::HumanBone::RightFoot};
    std::vector<glm::vec3> at;
    for (eng::HumanBone b : limbs) {
        const glm::vec3 p = c.anim()->GetBoneTransform(b)->position();
        at.push_back(p);
        EXPECT_NEAR(f.Gap(p), 0.06f, 0.08f) << eng::Skeleton::Name(b) << " on the wall's face";
        EXPECT_GT(p.y, 0.5f) << eng::Skeleton::Name(b);
        EXPECT_LT(p.y, f.top) << eng::Skeleton::Name(b);
    }
    EXPECT_GT(at[0].y, at[2].y + 0.6f) << "hands above the feet";
    EXPECT_GT(glm::distance(at[0], at[1]), 0.3f) << "hands apart";
    // The stick let go: the climbing pose holds still.
    EXPECT_FLOAT_EQ(c.anim()->speed, 0);
}

// On the wall the stick steps him across it in two half-steps, the first part of the way to the guide;
// at the wall's end he goes round the corner onto its side and faces that.
TEST(CitySpider, ClimbingSidewaysStepsInHalvesAndGoesRoundACorner) {
    Spider c;
    c.Place({0, 0, 0}, 0);
    TestWall(c, {0, 0, 0}, {8, 10});
    c.t.Frames(5);
    ASSERT_TRUE(JumpAt(c, true).clinging);
    c.t.Seconds(1); // settled
    const glm::vec3 before = c.at();
    c.Stick(1, 0);
    ASSERT_TRUE(c.Until([&] { return c.climb()->isMid && !c.climb()->isLerping; }, 30));
    const float half = c.at().x - before.x;
    ASSERT_TRUE(c.Until([&] { return !c.climb()->isMid && !c.climb()->isLerping; }, 30));
    const float whole = c.at().x - before.x;
    EXPECT_NEAR(half, whole * c.climb()->possitionOffset, 0.02f) << "the first half of the step";
    EXPECT_NEAR(whole, c.climb()->rayTowardsMoveDir, 0.05f);
    // Along to the end of the wall (x = 4) and round it: on its side, facing -x.
    c.Until([&] { return eng::Vec::Angle(c.hero()->transform().forward(), {-1, 0, 0}) < 10; }, 30 * 20);
    EXPECT_LT(eng::Vec::Angle(c.hero()->transform().forward(), {-1, 0, 0}), 10.f);
    EXPECT_GT(c.at().x, 4.f) << "beside the wall's side";
    EXPECT_TRUE(c.ctrl()->isClimb);
}

// At the top the chest clears the wall: he goes over onto the roof and stands there; jumping off a wall
// instead, he lets go and falls back to the street.
TEST(CitySpider, OverTheTopOntoTheRoofOrLettingGoFalls) {
    {
        Spider c;
        const auto wall = LowWall(c);
        const Face f = FaceOf(wall);
        ClimbUntil(c, wall, [&] { return !c.ctrl()->isClimb; }, 30 * 40);
        EXPECT_FALSE(c.ctrl()->isClimb);
        c.Stick(0, 0);
        c.t.Seconds(1.5);
        EXPECT_NEAR(c.at().y, f.top, 0.25f) << "standing on the roof";
        EXPECT_LT(f.Gap(c.at()), -0.3f) << "over the edge, on the roof";
        EXPECT_FALSE(c.climb()->isActiveAndEnabled());
        EXPECT_FALSE(c.anim()->GetBool("IsClimbing"));
    }
    {
        Spider c;
        const auto wall = LowWall(c);
        const Face f = FaceOf(wall);
        float caught = 0;
        ClimbUntil(c, wall, [&] { return caught == 0 ? (caught = c.at().y, false) : c.at().y > caught + 2; }, 30 * 6);
        c.Stick(0, 0);
        c.ctrl()->OnJump();
        EXPECT_FALSE(c.ctrl()->isClimb);
        EXPECT_GT(f.Gap(c.at()), 3.f) << "pushed off the wall";
        c.t.Seconds(3);
        eng::RaycastHit under;
        ASSERT_TRUE(eng::Physics::Raycast(c.at() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, under, 10, ~(1u << 8)));
        EXPECT_LT(c.at().y, 1.f) << "fallen to the street";
        EXPECT_NEAR(c.at().y, under.point.y, 0.2f) << "standing on what is under him";
        EXPECT_FALSE(c.ctrl()->isClimb);
    }
}

namespace {
// Where a ray first meets one of the buildings' climbing surfaces (their box on the hero's layer),
// worked out from the boxes themselves; false when it meets none within `reach`.
bool FirstSurface(Spider& c, const eng::Ray& ray, float reach, glm::vec3& out) {
    float best = reach;
    bool found = false;
    for (const char* tag : {"Building", "BuildingCanBroken"})
        for (eng::GameObject* b : c.t->FindGameObjectsWithTag(tag)) {
            eng::Transform* s = b->transform().Find("ClimbSurface");
            if (!s) continue;
            const glm::vec3 half = s->gameObject()->GetComponent<eng::BoxCollider>()->size() * 0.5f, mid = s->position();
            float t0 = 0, t1 = best;
            bool hit = true;
            for (int a = 0; a < 3 && hit; ++a) {
                const float o = ray.origin[a] - mid[a], d = ray.direction[a];
                if (std::fabs(d) < 1e-6f) {
                    hit = std::fabs(o) <= half[a];
                    continue;
                }
                float n = (-half[a] - o) / d, f = (half[a] - o) / d;
                if (n > f) std::swap(n, f);
                t0 = std::max(t0, n), t1 = std::min(t1, f);
                hit = t0 <= t1;
            }
            if (hit && t0 < best) best = t0, out = ray.GetPoint(t0), found = true;
        }
    return found;
}

// The view turned to look along a heading, pitched up by `up` degrees, settled.
void Look(Spider& c, float yaw, float up) {
    auto* view = c.t->FindObjectOfType<CamFloowTarget>();
    view->rotateX = -up;
    view->Face(yaw);
    c.t.Frames(20);
}

eng::Ray CentreRay(Spider& c) {
    eng::Camera* cam = eng::Camera::main(c.t.world());
    return cam->ScreenPointToRay({float(cam->pixelWidth() / 2), float(cam->pixelHeight() / 2), 0});
}
} // namespace

// The web sticks where the screen's centre looks, on the first building that way within 50 units; the
// web head flies there and he is pulled along the line at 20 units a second, stopping 0.35 short. A
// second press within 0.4 s shoots nothing; a wall closer than 5 units, or nothing in reach, no web.
TEST(CitySpider, TheWebSticksWhereTheScreenCentreLooksAndPullsHimThere) {
    Spider c;
    const auto wall = LowWall(c);
    const glm::vec3 start = wall.spot + wall.out * 14.f;
    c.Place(start, wall.yaw);
    c.t.Frames(10);
    Look(c, wall.yaw, 12);
    glm::vec3 expected;
    ASSERT_TRUE(FirstSurface(c, CentreRay(c), SPROEEventCtrl::kWebReach, expected));
    c.ctrl()->IsFlyOnclick();
    EXPECT_LT(glm::distance(c.ctrl()->outPos, expected), 0.05f);
    EXPECT_GT(expected.y, 2.f) << "up the wall";
    EXPECT_TRUE(GameManager::Instance()->isFlyStart);
    const float d = glm::distance(c.at(), expected);
    eng::GameObject* wire = c.hero()->transform().Find("Wire")->gameObject();
    int frames = 0, shown = 0;
    float closest = 1e9f;
    ASSERT_TRUE(c.Until([&] {
        ++frames, shown += wire->activeSelf();
        closest = std::min(closest, glm::distance(c.at(), expected));
        return !GameManager::Instance()->isFlyStart;
    }, 30 * 6));
    EXPECT_NEAR(frames / 30.f, 0.15f + SPROEEventCtrl::kWebHeadTime + d / SPROEEventCtrl::kPullSpeed, 0.15f);
    EXPECT_GT(shown, 10) << "the line drawn while it pulled";
    EXPECT_NEAR(closest, SPROEEventCtrl::kPullShort, 0.05f) << "pulled up to the anchor, a little short of it";
    // Up on the wall where it pulled him, he holds on to it.
    c.t.Seconds(1.5);
    EXPECT_TRUE(c.ctrl()->isClimb);
    EXPECT_NEAR(FaceOf(wall).Gap(c.at()), 0.3f, 0.1f);
    EXPECT_GT(c.at().y, expected.y - 2.f);
    EXPECT_FALSE(wire->activeSelf());

    // Too near a wall, or looking at the sky: no anchor, no web; and the press locks the web for 0.4 s.
    c.t.Seconds(1);
    for (float up : {0.f, 60.f}) {
        c.Place(up == 0 ? wall.spot + wall.out * 2.f : start, wall.yaw);
        c.t.Seconds(0.5);
        Look(c, wall.yaw, up);
        c.ctrl()->IsFlyOnclick();
        EXPECT_EQ(c.ctrl()->outPos, glm::vec3(0.f)) << "pitched up " << up;
        EXPECT_FALSE(GameManager::Instance()->isFlyStart);
    }
    auto* view = c.t->FindObjectOfType<CamFloowTarget>();
    view->rotateX = -12;
    view->Face(wall.yaw);
    c.t.Frames(2); // the wall under the screen's centre again, within the lock
    c.ctrl()->IsFlyOnclick();
    EXPECT_FALSE(GameManager::Instance()->isFlyStart) << "locked: no second web within 0.4 s";
    c.t.Seconds(0.4);
    c.ctrl()->IsFlyOnclick();
    EXPECT_TRUE(GameManager::Instance()->isFlyStart) << "unlocked";
}

// His punch lands by the blow of his fist's effect, his web bullet homes on the enemy and bursts on it.
TEST(CitySpider, APunchAndAWebBulletHurtAnEnemy) {
    Spider c;
    c.Place({0, 0, 0}, 0);
    auto enemy = [&](glm::vec3 at) {
        eng::GameObject* e = c.Target("Soldier", at);
        auto* box = e->AddComponent<eng::BoxCollider>();
        box->SetSize({0.8f, 1.8f, 0.8f});
        box->SetCenter({0, 0.9f, 0});
        c.gm()->AddEnemy(e);
        eng::Physics::SyncTransforms();
        return e;
    };
    eng::GameObject* near = enemy({0, 0, 1.3f});
    c.t.Frames(5);
    c.ctrl()->OnFitClick();
    c.t.Seconds(0.8);
    EXPECT_EQ(c.Taken(near), 25);
    EXPECT_EQ(c.Hits(near), 1);
    EXPECT_FALSE(c.anim()->GetBool("Fit")) << "the punch over";
    c.t->Destroy(near);
    c.gm()->RemoveEnemy(near);

    eng::GameObject* far = enemy({1, 0, 14});
    c.t.Frames(2);
    c.ctrl()->OnShootClick();
    BullectSpider* bullet = c.t->FindObjectOfType<BullectSpider>();
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->target.get(), far);
    ASSERT_TRUE(c.Until([&] { return bullet->burst(); }, 30 * 3));
    EXPECT_LT(glm::distance(bullet->transform().position(), far->transform().position()), 4.f);
    c.t.Frames(2);
    EXPECT_EQ(c.Taken(far), 30);
    c.t.Seconds(1);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "hidden after its burst";
}

// He plays in each city mode (siege, story, mission) with its enemies and missions: he runs, jumps,
// punches, shoots and shoots webs for ten seconds and nothing in the city fails on him.
TEST(CitySpider, HePlaysInEveryCityMode) {
    for (int mode : {1, 2, 3}) {
        Spider c(mode);
        ASSERT_TRUE(c.ctrl()) << mode;
        SPROEEventCtrl* ctrl = c.ctrl();
        c.t.log.clear();
        for (int k = 0; k < 10; ++k) {
            c.Stick(k % 2 ? 1.f : -0.5f, 1);
            c.t.Seconds(0.4);
            ctrl->OnFitClick();
            c.t.Seconds(0.3);
            ctrl->OnShootClick();
            ctrl->IsFlyOnclick();
            ctrl->OnJump();
            c.t.Seconds(0.3);
        }
        EXPECT_FALSE(c.t.log.contains("[error]")) << "mode " << mode << "\n" << c.t.log.text();
        EXPECT_EQ(c.gm()->player.get(), c.hero()) << mode;
        EXPECT_EQ(ManagerVars::GetManagerVars()->GameType, mode);
    }
}

// ---- from the boot scene ------------------------------------------------------------------------------------

namespace {
using namespace city_test::dumps;

const char* kSpider = "/蜘蛛侠";

// The story mode from the boot scene with the spider as the player's stored choice; keys and pads drive
// the HUD as in the window.
void PlaySpider(eng::test::BootRun& r, const char* replay, const Dumps& d) {
    r.t.prefs().SetString(CityHero::kPrefKey, "spider");
    eng::input::InputSystem::Of(r.t.world());
    r.Play(replay, d.dir);
}

bool Climbing(const nlohmann::json& dump) {
    return (*Component(*Object(dump, kSpider), "Modularity.SPROEEventCtrl"))["fields"]["isClimb"] == true;
}

// A building's wall facing the street along x, from a dump: the plane x = `face`, and its roof's top.
struct DumpWall {
    float face = 0, top = 0;
};
DumpWall WallOf(const nlohmann::json& dump, const std::string& path, float side) {
    const auto* b = Object(dump, path);
    EXPECT_TRUE(b) << path;
    const auto& size = (*Component(*b, "eng.BoxCollider"))["fields"]["size"];
    return {Position(*b).x + side * float(size[0]) / 2, Position(*b).y + float(size[1]) / 2 + 0.5f};
}
} // namespace

// By keys and by pad: up the street, left to the corner house, a jump at its wall, the climb (higher, hands
// and feet on the wall) and over its top onto the roof.
TEST(CitySpiderReplays, ByKeysAndByPadHeClimbsAHouseToItsRoof) {
    for (const char* replay : {"city_spider_climb_keys.replay", "city_spider_climb_pad.replay"}) {
        eng::test::BootRun r;
        Dumps d;
        PlaySpider(r, replay, d);
        const auto start = d.Read("start.json"), caught = d.Read("caught.json"), wall = d.Read("wall.json"),
                   roof = d.Read("roof.json");
        ASSERT_EQ(start["scene"], "FreeModeGame") << replay;
        ASSERT_TRUE(Object(start, kSpider)) << replay << ": the spider's city";
        EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["GameType"], 2);
        const DumpWall house = WallOf(start, "/City/Block_2_3/Building_2", +1);
        EXPECT_TRUE(Climbing(caught)) << replay;
        EXPECT_TRUE(Climbing(wall)) << replay;
        const glm::vec3 at = Position(*Object(wall, kSpider));
        EXPECT_GT(at.y, Position(*Object(caught, kSpider)).y + 3) << replay << ": up the wall";
        EXPECT_NEAR(at.x - house.face, 0.3f, 0.1f) << replay << ": hanging off its face";
        const std::string rig = std::string(kSpider) + "/Hips/";
        for (const char* limb : {"Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
                                 "LeftUpperLeg/LeftLowerLeg/LeftFoot", "RightUpperLeg/RightLowerLeg/RightFoot"}) {
            const auto* bone = Object(wall, rig + limb);
            ASSERT_TRUE(bone) << limb;
            EXPECT_NEAR(Position(*bone).x - house.face, 0.06f, 0.1f) << replay << ": " << limb << " on the wall";
        }
        const glm::vec3 up = Position(*Object(roof, kSpider));
        EXPECT_FALSE(Climbing(roof)) << replay;
        EXPECT_NEAR(up.y, house.top, 0.25f) << replay << ": on the roof";
        EXPECT_LT(up.x, house.face - 0.3f) << replay << ": over the edge";
    }
}

// A web by K pulls him up the wall of the house at the left; from there a web by the pad's Y pulls him
// across the street to the wall of the house at the right, where he holds on.
TEST(CitySpiderReplays, AWebPullsHimToOneHouseAndFromItAcrossToAnother) {
    eng::test::BootRun r;
    Dumps d;
    PlaySpider(r, "city_spider_web.replay", d);
    const auto street = d.Read("street.json"), a = d.Read("atA.json"), b = d.Read("atB.json");
    const DumpWall left = WallOf(street, "/City/Block_2_3/Building_2", +1), right = WallOf(street, "/City/Block_3_3/Building_0", -1);
    const glm::vec3 s = Position(*Object(street, kSpider)), pa = Position(*Object(a, kSpider)), pb = Position(*Object(b, kSpider));
    EXPECT_LT(s.y, 0.3f);
    EXPECT_TRUE(Climbing(a));
    EXPECT_NEAR(pa.x - left.face, 0.3f, 0.1f);
    EXPECT_GT(pa.y, 2.f) << "up its wall";
    EXPECT_TRUE(Climbing(b));
    EXPECT_NEAR(right.face - pb.x, 0.3f, 0.1f);
    EXPECT_GT(pb.y, pa.y) << "up the other's wall";
    EXPECT_EQ((*Object(b, std::string(kSpider) + "/Wire"))["activeSelf"], false) << "the line gone with the pull";
}

// He punches the first squad's soldiers as they step out (J, the pad's X), then fires web bullets at them
// (L, the pad's B): kills both ways, for coins and experience.
TEST(CitySpiderReplays, HePunchesAndShootsTheSquadsSoldiers) {
    eng::test::BootRun r;
    Dumps d;
    PlaySpider(r, "city_spider_fight.replay", d);
    const auto start = d.Read("start.json"), punched = d.Read("punched.json"), shot = d.Read("shot.json");
    auto info = [](const nlohmann::json& dump) { return dump["assets"]["MangerVars"]["fields"]["playerInfo"]; };
    auto progress = [&](const nlohmann::json& dump) { return int(info(dump)["leve"]) * 10 + int(info(dump)["exp"]); };
    EXPECT_GT(int(info(punched)["playerCoin"]), int(info(start)["playerCoin"])) << "punched to death, coins dropped";
    EXPECT_GE(progress(punched) - progress(start), 2) << "two kills or more by punches";
    EXPECT_GT(int(info(shot)["playerCoin"]), int(info(punched)["playerCoin"]));
    EXPECT_GE(progress(shot) - progress(punched), 2) << "two kills or more by web bullets";
    const auto* coins = Object(shot, "/Canvas/MainUI/CoinBack/CoinCount");
    ASSERT_TRUE(coins);
    EXPECT_EQ((*Component(*coins, "eng.ui.Text"))["fields"]["text"], std::to_string(int(info(shot)["playerCoin"])));
}

// The HUD's heal and run-speed buttons work for him as for the strong hero, by keys (H, R) and by pad
// (d-pad down, d-pad left): after a blow, the heal's video brings his blood back to full on the HUD (for the
// video: no coins taken); the switch sets his run over the ground from 5 to 4, then to 8 units a second.
TEST(CitySpiderReplays, HealAndTheRunSpeedSwitchWorkForHimByKeysAndByPad) {
    struct Way {
        const char *name, *heal, *speed, *run, *stop;
    } ways[] = {{"keys", "key h", "key r", "keydown w", "keyup w"},
                {"pad", "pad dpdown", "pad dpleft", "padaxis lefty 1", "padaxis lefty 0"}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        eng::test::BootRun r;
        r.t.prefs().SetString(CityHero::kPrefKey, "spider");
        eng::input::InputSystem::Of(r.t.world());
        const std::string replay = std::string("at 3.5 click SignInPanel.closeBtn\nat 3.6 click ActivePanel.closeBtn\n") +
                                   "at 4 click ManueMainPane.storyBtn\nat 5 click /MenuCanvas/ChoseRolePanel/DownInfo/Role0\n" +
                                   "at 5.5 click /MenuCanvas/ChoseRolePanel/FigntBtn\n" + "at 9.2 " + w.heal + "\n" +
                                   "at 21 " + w.run + "\nat 22.05 " + w.speed + "\nat 22.85 " + w.speed + "\nat 23.7 " +
                                   w.stop + "\nat 24 quit\n";
        auto hud = [&] {
            auto* fill = r.t->Find("/Canvas/MainUI/HpBack/HpFile");
            return std::make_pair(fill->GetComponent<eng::ui::Image>()->fillAmount,
                                  fill->transform().Find("Text")->gameObject()->GetComponent<eng::ui::Text>()->text);
        };
        auto coins = [&] { return r.t->Find("/Canvas/MainUI/CoinBack/CoinCount")->GetComponent<eng::ui::Text>()->text; };
        int frame = 0;
        auto at = [&](float s) { return frame == int(s * 30 + 0.5f); };
        std::string coinsBefore;
        std::vector<glm::vec3> marks; // where he was at the ends of the three runs
        std::vector<std::string> seen;
        std::string error;
        ASSERT_TRUE(r.t.Play(replay, error, [&] {
            ++frame;
            if (at(9.0)) {
                ASSERT_TRUE(r.t->Find(kSpider)) << "the spider's city";
                GameManager::Instance()->BloodChange(600); // a blow takes 60 of his 100%
            } else if (at(9.1)) {
                seen.push_back("hurt");
                EXPECT_FLOAT_EQ(hud().first, 0.4f);
                EXPECT_EQ(hud().second, "40%");
                coinsBefore = coins();
            } else if (at(13.5)) {
                seen.push_back("watching");
                EXPECT_EQ(hud().second, "40%") << "the video first";
            } else if (at(20.5)) {
                seen.push_back("healed");
                EXPECT_FLOAT_EQ(hud().first, 1.f);
                EXPECT_EQ(hud().second, "100%");
                EXPECT_EQ(coins(), coinsBefore);
            }
            for (float s : {21.5f, 22.f, 22.3f, 22.8f, 23.1f, 23.6f})
                if (at(s)) marks.push_back(r.t->Find(kSpider)->transform().position());
        })) << error;
        EXPECT_EQ(seen, (std::vector<std::string>{"hurt", "watching", "healed"}));
        ASSERT_EQ(marks.size(), 6u);
        const float speeds[] = {5, 4, 8};
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 d = marks[size_t(2 * k + 1)] - marks[size_t(2 * k)];
            EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)) / 0.5f, speeds[k], 0.25f) << "run " << k;
        }
    }
}
