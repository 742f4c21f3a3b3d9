// The hero's movement: the stick relative to the camera, falling and landing, the colliders while
// driving, and the gamepad and keyboard driving the HUD's controls.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "game/freemode/heroes/FreeCamera.h"

using namespace Modularity;
using city_test::City;

TEST(CityMovement, TheStickTurnValueFollowsItsDirection) {
    struct Case { float x, y, dir; } cases[] = {{0, 1, 0}, {1, 0, 90}, {-1, 0, -90}, {0.3f, -0.5f, -180}, {0.5f, 0.9f, 0}};
    for (auto& k : cases) EXPECT_FLOAT_EQ(PlayerMoveCtrl::TurnValue(k.x, k.y), k.dir) << k.x << "," << k.y;
}

TEST(CityMovement, TheStickMovesTheHeroRelativeToTheCameraAndTurnsIt) {
    City c;
    c.Place({0, 0, 0});
    for (int k = 0; k < 50; ++k) c.move()->Move(0, 1, 0), c.t.Frames(1);
    const glm::vec3 p = c.hero()->transform().position();
    EXPECT_GT(p.z, 10); // the camera looks along +z at the start
    EXPECT_NEAR(p.x, 0, 0.5);
    c.move()->Move(0, 1, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 2);
    c.move()->Move(1, 0, 0); // right turns the hero to face +x
    EXPECT_NEAR(c.hero()->transform().eulerAngles().y, 90, 1);
    c.move()->Move(0, 0, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 0);
    // The invincible dash runs at "Speed" 4; moving ends a running laser.
    c.gm()->wuDiTime = true;
    c.gm()->isLayzer = true;
    c.skills()->layzerTime = 5;
    c.move()->Move(0, 1, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 4);
    EXPECT_FALSE(c.gm()->isLayzer);
    EXPECT_EQ(c.skills()->layzerTime, 0);
}

TEST(CityMovement, TheHeroFallsAndLandsAndIsSnappedOntoGroundJustBelow) {
    City c;
    c.Place({0, 0.3f, 0}); // 0.3 above the street: snapped at the next physics step
    c.t.Frames(2);
    EXPECT_NEAR(c.hero()->transform().position().y, 0, 0.01);
    EXPECT_FALSE(c.move()->fallDown);
    c.Place({0, 12, 0});
    c.t.Frames(3);
    EXPECT_TRUE(c.move()->fallDown);
    EXPECT_TRUE(c.anim()->GetBool("Fall"));
    float lowest = 12;
    for (int k = 0; k < 150 && c.move()->fallDown; ++k) {
        c.t.Frames(1);
        lowest = std::min(lowest, c.hero()->transform().position().y);
    }
    EXPECT_FALSE(c.move()->fallDown);
    EXPECT_FALSE(c.anim()->GetBool("Fall"));
    EXPECT_NEAR(c.hero()->transform().position().y, 0, 0.05);
    EXPECT_GE(lowest, -0.05f); // it did not fall through the street
}

TEST(CityMovement, DrivingOrFallingWithoutInputSwitchesTheCollidersOff) {
    City c;
    auto* cc = c.hero()->GetComponent<eng::CharacterController>();
    c.gm()->isDriving = true;
    c.move()->Move(0, 0, 0);
    EXPECT_FALSE(cc->enabled());
    c.move()->Move(0.1f, 0, 0); // any input keeps it on
    EXPECT_TRUE(cc->enabled());
    c.gm()->isDriving = false;
}

TEST(CityControls, TheGamepadRunsPunchesTurnsTheCameraAndTheKeyboardOpensTheSettings) {
    City c;
    auto& in = eng::input::InputSystem::Of(c.t.world());
    c.t.Frames(1);
    in.PadAdded(0, "pad");
    const glm::vec3 start = c.hero()->transform().position();
    in.SetPadAxis(0, 1, 1); // left stick up
    c.t.Frames(50);
    in.SetPadAxis(0, 1, 0);
    c.t.Frames(2);
    EXPECT_GT(glm::distance(start, c.hero()->transform().position()), 10.f);
    in.SetPadButton(0, "x", true);
    c.t.Frames(1);
    in.SetPadButton(0, "x", false);
    c.t.Frames(2); // a mapped button clicks on its release
    EXPECT_EQ(c.hulk()->fitIndex, 1);
    in.SetPadAxis(0, 2, 1); // right stick right
    c.t.Frames(10);
    in.SetPadAxis(0, 2, 0);
    EXPECT_GT(c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>()->rotateY, 20.f);
    c.Key("escape");
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
}

namespace {
// The lamps and trees of the city, as drawn: their objects, wherever they stand.
std::vector<eng::GameObject*> StreetFurniture(eng::World& w, const std::string& prefix) {
    std::vector<eng::GameObject*> out;
    std::function<void(eng::Transform&)> walk = [&](eng::Transform& t) {
        if (t.gameObject()->name().rfind(prefix, 0) == 0) out.push_back(t.gameObject());
        for (int k = 0; k < t.childCount(); ++k) walk(*t.GetChild(k));
    };
    walk(w.Find("/City")->transform());
    return out;
}
} // namespace

TEST(CityMovement, LampsAndTreesAreSolidAndTheHeroStopsAtThem) {
    City c;
    const auto lamps = StreetFurniture(c.t.world(), "Lamp_"), trees = StreetFurniture(c.t.world(), "Tree_");
    EXPECT_EQ(lamps.size(), 144u);
    EXPECT_EQ(trees.size(), 102u);
    // From above, a ray meets each of them before the pavement.
    int open = 0;
    for (const auto* list : {&lamps, &trees})
        for (eng::GameObject* o : *list) {
            eng::RaycastHit hit;
            const glm::vec3 at = o->transform().position();
            const bool met = eng::Physics::Raycast(at + glm::vec3(0, 12, 0), {0, -1, 0}, hit, 20) &&
                             (hit.gameObject == o || hit.gameObject->transform().IsChildOf(o->transform()));
            if (!met) ++open, ADD_FAILURE() << o->path() << " lets a ray through";
            if (open > 3) return;
        }
    // The hero running at a lamp and at a tree stops short of it.
    for (eng::GameObject* o : {lamps.front(), trees.front()}) {
        const glm::vec3 at = o->transform().position();
        c.Place({at.x, at.y, at.z - 3}, 0);
        c.t.Frames(2);
        auto* view = c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>();
        view->rotateY = 0; // the view, and so the stick's forward, along +z
        view->CameraRotate(0, 0);
        for (int k = 0; k < 30; ++k) c.move()->Move(0, 1, 0), c.t.Frames(1);
        const glm::vec3 p = c.hero()->transform().position();
        EXPECT_LT(p.z, at.z - 0.4f) << o->path();
        EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 0.4f) << o->path();
    }
}
