/*
 * Loads the authored city for the tests and gives them the moves they share: placing the hero,
 * pressing buttons and keys, adding watched targets, finding a car or a wall. The City constructor
 * has to run to its end first, since it finds the hero the other members work on. Lookups return
 * null or an empty Wall when there is nothing to find, so the calling test decides what that
 * means.
 */
#include "CityKit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/control/DrivableCar.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/freemode/world/CityEdge.h"
#include "game/freemode/world/TrafficCar.h"

namespace city_test {

// What the menu would have left behind is set before the load, because the scene's objects read it
// as they start. A gameType of 0 changes nothing.
City::City(int gameType, const std::function<void(eng::test::TestWorld&)>& before, const char* variant) {
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t->SetSceneVariant("FreeModeGame", variant);
    if (gameType) ManagerVars::GetManagerVars()->GameType = gameType;
    if (before) before(t);
    t.Load("FreeModeGame");
    t.Frames(20); // the HUD's start-up and the first registry sort
    hero_ = t->FindWithTag("Player");
}

eng::ui::Button* City::button(const std::string& path) {
    eng::GameObject* o = t->Find(path);
    return o ? o->GetComponent<eng::ui::Button>() : nullptr;
}

void City::Click(const std::string& path) {
    auto* b = button(path);
    ASSERT_TRUE(b) << path;
    b->InvokeClick();
}

void City::Key(const std::string& key) {
    t->input().SetKey(key, true);
    t.Frames(1);
    t->input().SetKey(key, false);
    t.Frames(2);
}

void City::Place(glm::vec3 p, float yaw) {
    hero()->transform().SetPosition(p);
    hero()->transform().SetEulerAngles({0, yaw, 0});
    // Hands the new position to physics at once, so that a query before the next step finds the
    // hero here and not at the old place.
    eng::Physics::SyncTransforms();
}

eng::GameObject* City::Target(const std::string& name, glm::vec3 at, const char* tag) {
    eng::GameObject* o = t->CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return probe.Watch(o);
}

void City::UnlockSkills() {
    for (auto& s : vars().playerInfo.skillS) s.islock = false;
}

eng::GameObject* City::NearestCar() {
    gm()->ArrCarLists();
    // The list is sorted just before, so the first living car without a TrafficCar is the nearest
    // parked one.
    for (auto& car : gm()->carList) // nearest first; the traffic's cars drive on
        if (car.alive() && !car->GetComponent<TrafficCar>()) return car.get();
    return nullptr;
}

glm::vec2 City::GroundHalf() { return t->FindObjectOfType<Modularity::CityEdge>()->halfSize; }

float Distance(eng::GameObject* a, eng::GameObject* b) {
    return glm::distance(a->transform().position(), b->transform().position());
}

Wall NearestBreakable(City& c) { return NearestBuilding(c, "BuildingCanBroken"); }

Wall NearestBuilding(City& c, const char* tag) {
    Wall w;
    float best = 1e9f;
    for (eng::GameObject* b : c.t->FindGameObjectsWithTag(tag)) {
        // Nearness is measured from the world's origin, where the hero starts, not from where he
        // stands now.
        const float d = glm::length(b->transform().position());
        if (d < best) best = d, w.building = b;
    }
    if (!w.building) return w;
    const glm::vec3 size = w.building->GetComponent<eng::BoxCollider>()->size();
    const glm::vec3 at = w.building->transform().position(), lot = w.building->transform().localPosition();
    // A lot at the block's edge faces the pavement on the side away from the block's middle.
    const bool alongX = std::fabs(lot.x) > 0.1f || std::fabs(lot.z) <= 0.1f;
    const float side = (alongX ? lot.x : lot.z) < 0 ? -1.f : 1.f;
    w.out = alongX ? glm::vec3(side, 0, 0) : glm::vec3(0, 0, side);
    const float half = alongX ? size.x / 2 : size.z / 2;
    // Just outside the wall: for a building 10 wide, 5 + 0.6 = 5.6 from its middle.
    w.spot = glm::vec3(at.x, 0.25f, at.z) + w.out * (half + 0.6f);
    // The yaw looks against `out`: a wall facing +x is punched from its east side, looking along
    // -x, which is 270 degrees.
    w.yaw = alongX ? (side > 0 ? 270.f : 90.f) : (side > 0 ? 180.f : 0.f);
    return w;
}

} // namespace city_test

namespace city_test {
eng::GameObject* City::GetIn() {
    eng::GameObject* car = NearestCar();
    if (!car) return nullptr;
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    Place({door.x, 0, door.z});
    t.Frames(3);
    Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    // A click that finds no button shows here as null too, because isDriving then stays false.
    return gm()->isDriving ? car : nullptr;
}
} // namespace city_test
