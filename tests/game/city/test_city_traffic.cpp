// The road traffic of the city: where its sources put cars, what a car stops for and drives on after,
// the turns at the crossings of the generated city, the hero taking a car over and giving it back, the
// pedestrians a car runs over, and the traffic hidden in mission mode.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CityKit.h"
#include "engine/control/DrivableCar.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/RoadPoint.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/TrafficCar.h"
#include "game/freemode/world/TrafficSystem_2.h"
#include "game/freemode/world/TrafficSystem_3.h"

using city_test::City;

namespace {

// Out on the ground beyond the city's last street: nothing parked or built there.
const glm::vec3 kOpen{-160, 0, 0};

glm::vec3 At(eng::GameObject* o) { return o->transform().position(); }
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
float Yaw(eng::GameObject* o) {
    const glm::vec3 f = o->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
float Turn(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }

// The city with its own traffic sources quiet, so that only what a test puts out drives.
struct Traffic : City {
    explicit Traffic(int gameType = 0) : City(gameType) {
        for (auto* s : t->FindObjectsOfType<TrafficSystem_2>()) s->StopAllCoroutines();
        for (auto* s : t->FindObjectsOfType<TrafficSystem_3>()) s->StopAllCoroutines();
    }
    // A route of waypoints (each a road point, seen or not) under a new object.
    eng::GameObject* Route(const std::vector<glm::vec3>& points, const std::vector<bool>& seen = {}) {
        eng::GameObject* route = t->CreateObject("_01");
        for (size_t k = 0; k < points.size(); ++k) {
            eng::GameObject* p = t->CreateObject("P" + std::to_string(k));
            p->transform().SetParent(&route->transform());
            p->transform().SetPosition(points[k]);
            p->AddComponent<Modularity::RoadPoint>()->isBeLook = k < seen.size() && seen[k];
        }
        return route;
    }
    // A traffic car of the given kind at a point facing +z, driving `route` from waypoint `index`.
    eng::GameObject* Car(glm::vec3 at, eng::GameObject* route, int index = 0, const std::string& kind = "Saloon") {
        eng::GameObject* car = t->Instantiate(*eng::Resources::Load<eng::Template>("City/TrafficCar_" + kind),
                                              at + glm::vec3(0, 0.56f, 0), glm::quat(1, 0, 0, 0));
        auto* d = car->GetComponent<TrafficCar>();
        d->move = route;
        d->moveIndex = index;
        return car;
    }
    // A straight route ahead of a point along +z.
    eng::GameObject* Ahead(glm::vec3 from, float length = 60) { return Route({from + glm::vec3(0, 0.56f, length)}); }
    eng::GameObject* Pedestrian(glm::vec3 at) {
        return t->Instantiate(*eng::Resources::Load<eng::Template>("City/Pedestrian_0"), at, glm::quat(1, 0, 0, 0));
    }
};

} // namespace

// A source puts a car at the waypoint out of sight just before the first one seen after it, and only
// while it holds fewer than three.
TEST(CityTraffic, ACarSourcePutsOutOfSightJustBehindWhatIsSeenWhileItHoldsFewerThanThree) {
    struct Case {
        std::vector<bool> seen;
        int carsBefore;
        int at; // the waypoint the new car stands at, -1 for none
    };
    for (const Case& k : std::vector<Case>{{{true, true, true, true}, 0, -1},
                                           {{false, false, false, false}, 0, -1},
                                           {{false, false, true, true}, 0, 1},
                                           {{true, false, true, false}, 2, 1},
                                           {{false, false, true, true}, 3, -1}}) {
        Traffic c;
        eng::GameObject* source = c.t->CreateObject("Source");
        std::vector<glm::vec3> pts;
        for (int i = 0; i < 4; ++i) pts.push_back(kOpen + glm::vec3(0, 0.56f, 12.f * float(i)));
        c.Route(pts, k.seen)->transform().SetParent(&source->transform());
        eng::GameObject* cars = c.t->CreateObject("Car");
        cars->transform().SetParent(&source->transform());
        for (int n = 0; n < k.carsBefore; ++n) c.t->CreateObject("Old")->transform().SetParent(&cars->transform());
        auto* s = source->AddComponent<TrafficSystem_2>();
        for (const char* kind : {"Saloon", "Hatchback", "Van", "Taxi", "Pickup", "Sports"})
            s->Car.push_back({std::string("City/TrafficCar_") + kind,
                              eng::Resources::Load<eng::Template>(std::string("City/TrafficCar_") + kind)});
        eng::GameObject* car = s->Born();
        EXPECT_EQ(cars->transform().childCount(), k.carsBefore + (k.at >= 0 ? 1 : 0));
        if (k.at < 0) {
            EXPECT_FALSE(car);
            continue;
        }
        ASSERT_TRUE(car);
        EXPECT_LT(glm::distance(At(car), pts[size_t(k.at)]), 0.01f);
        EXPECT_LT(Turn(Yaw(car), 0), 1.f); // facing on along the route
        EXPECT_TRUE(car->CompareTag("Car"));
    }
}

// A pedestrian source keeps up to `count` out, walking on from where each appears; one who was killed
// leaves room for another. None is put out far from the hero, where he would go at once.
TEST(CityTraffic, APedestrianSourceKeepsItsCountOutAndRefillsWhenOneIsKilled) {
    Traffic c;
    c.Place(kOpen + glm::vec3(6, 0, 0));
    eng::GameObject* source = c.t->CreateObject("Walk");
    std::vector<glm::vec3> pts;
    for (int i = 0; i < 4; ++i) pts.push_back(kOpen + glm::vec3(0, 0.01f, 4.f * float(i)));
    c.Route(pts, {false, false, true, true})->transform().SetParent(&source->transform());
    c.t->CreateObject("Npc")->transform().SetParent(&source->transform());
    auto* s = source->AddComponent<TrafficSystem_3>();
    s->StopAllCoroutines();
    s->npc.push_back({"City/Pedestrian_1", eng::Resources::Load<eng::Template>("City/Pedestrian_1")});
    s->count = 2;
    s->isS = true;
    eng::GameObject* first = s->Born();
    ASSERT_TRUE(first);
    EXPECT_LT(glm::distance(At(first), pts[1]), 0.05f);
    EXPECT_TRUE(s->Born());
    EXPECT_FALSE(s->Born()); // two out
    c.t.Seconds(3);
    EXPECT_GT(At(first).z, pts[1].z + 1.f); // walking on along the route
    first->SendMessage(Msg::BeAttack, 1000);
    c.t.Seconds(0.5);
    s->isS = true; // its own round, started with the first frame, turns the half it starts from
    EXPECT_TRUE(s->Born());
    EXPECT_EQ(source->transform().Find("Npc")->childCount(), 2);
    c.Place(kOpen + glm::vec3(0, 0, 80)); // far off: no more
    s->enemyList.clear();
    EXPECT_FALSE(s->Born());
}

// Six kinds of car in the generated city's sources, each one its own look.
TEST(CityTraffic, TheCitysSourcesDrawOnSixKindsOfCar) {
    Traffic c;
    auto sources = c.t->FindObjectsOfType<TrafficSystem_2>();
    ASSERT_GE(sources.size(), 8u);
    for (auto* s : sources) EXPECT_GE(s->Car.size(), 6u);
    std::set<std::string> looks;
    for (const auto& kind : sources[0]->Car) {
        eng::GameObject* car = c.t->Instantiate(*kind, kOpen, glm::quat(1, 0, 0, 0));
        auto* body = car->transform().Find("Body");
        ASSERT_TRUE(body);
        const glm::vec3 size = body->localScale();
        const glm::vec4 paint = body->gameObject()->GetComponent<eng::MeshRenderer>()->material().color;
        looks.insert(std::to_string(size.x) + std::to_string(size.y) + std::to_string(size.z) + std::to_string(paint.x) +
                     std::to_string(paint.y) + std::to_string(car->transform().childCount()));
    }
    EXPECT_EQ(looks.size(), 6u);
}

// The routes of the generated city run on its road graph: each waypoint a lane's end at a crossing, in
// and out by turns, each route round several blocks; between them they take every street.
TEST(CityTraffic, TheCitysRoutesRunOnItsRoadGraphRoundSeveralBlocksAndTakeEveryStreet) {
    Traffic c;
    eng::Transform& graph = c.t->Find("/RoadPoints/RoadGraph")->transform();
    auto end = [&](glm::vec3 p) -> std::string {
        for (auto* x : graph.children())
            for (auto* e : x->children())
                if (Flat(e->position(), p) < 0.01f) return x->gameObject()->name() + "/" + e->gameObject()->name();
        return "";
    };
    std::set<std::string> streets;
    for (auto* s : c.t->FindObjectsOfType<TrafficSystem_2>()) {
        eng::Transform& r = *s->transform().Find("_01");
        ASSERT_EQ(r.childCount() % 2, 0);
        std::set<std::string> crossings;
        for (int k = 0; k < r.childCount(); ++k) {
            const std::string at = end(r.GetChild(k)->position());
            ASSERT_FALSE(at.empty()) << s->gameObject()->name() << " waypoint " << k;
            EXPECT_NE(at.find(k % 2 ? "_out" : "_in"), std::string::npos) << at;
            const std::string crossing = at.substr(0, at.find('/'));
            crossings.insert(crossing);
            if (k % 2) { // out along a street to the next crossing's in
                const std::string next = end(r.GetChild((k + 1) % r.childCount())->position());
                const std::string there = next.substr(0, next.find('/'));
                streets.insert(std::min(crossing, there) + "-" + std::max(crossing, there));
            }
        }
        EXPECT_GE(crossings.size(), 6u) << s->gameObject()->name(); // round two blocks or more
    }
    const int nx = 6, nz = 6; // the description's grid
    EXPECT_EQ(streets.size(), size_t((nx + 1) * nz + (nz + 1) * nx));
}

// A car holds for a pedestrian 2.9 ahead of its bumper on the pedestrians' layer; on another layer the
// look-ahead lets it drive on (and it runs the pedestrian over).
TEST(CityTraffic, ACarStopsForAPedestrianAheadOnTheirLayerOnlyAndRunsOverOneOnAnother) {
    for (int layer : {17, 0}) {
        Traffic c;
        c.Place(kOpen + glm::vec3(8, 0, 0));
        eng::GameObject* car = c.Car(kOpen, c.Ahead(kOpen));
        const glm::vec3 bumper = At(car->transform().Find("Forward")->gameObject());
        eng::GameObject* man = c.Pedestrian(glm::vec3(kOpen.x, 0, bumper.z + 2.9f));
        man->SetLayer(layer);
        const glm::vec3 from = At(car);
        c.t.Seconds(2);
        if (layer == 17) {
            EXPECT_LT(Flat(At(car), from), 0.2f) << "layer " << layer;
            EXPECT_EQ(car->GetComponent<TrafficCar>()->agentSpeed(), 0.f);
            EXPECT_GT(man->GetComponent<Modularity::SliodeEnemyCtrl>()->HP, 0);
        } else {
            EXPECT_GT(Flat(At(car), from), 6.f) << "layer " << layer;
            EXPECT_EQ(man->GetComponent<Modularity::SliodeEnemyCtrl>()->HP, 0);
        }
    }
}

// A pedestrian running from a fight up the lane ahead of a car: on the pedestrians' layer the car keeps
// behind him as he runs; on another the car runs him over, running or not.
TEST(CityTraffic, APedestrianRunningFromAFightIsStillStoppedForAndStillRunOver) {
    for (int layer : {17, 0}) {
        Traffic c;
        c.Place(kOpen + glm::vec3(8, 0, 0));
        eng::GameObject* car = c.Car(kOpen, c.Ahead(kOpen));
        const glm::vec3 bumper = At(car->transform().Find("Forward")->gameObject());
        eng::GameObject* man = c.Pedestrian(glm::vec3(kOpen.x, 0, bumper.z + 5));
        man->SetLayer(layer);
        c.t.Frames(1);
        Modularity::GroundPosMove::Alarm(c.t.world(), glm::vec3(kOpen.x, 0, bumper.z + 3)); // behind him
        const glm::vec3 from = At(man);
        c.t.Seconds(2);
        if (layer == 17) {
            EXPECT_TRUE(man->GetComponent<Modularity::GroundPosMove>()->isPanicking());
            EXPECT_GT(man->GetComponent<Modularity::SliodeEnemyCtrl>()->HP, 0);
            EXPECT_GT(At(man).z - from.z, 4.f); // running up the lane
            EXPECT_LT(At(car->transform().Find("Forward")->gameObject()).z, At(man).z - 1.f); // held behind him
        } else {
            EXPECT_EQ(man->GetComponent<Modularity::SliodeEnemyCtrl>()->HP, 0) << "layer " << layer;
        }
    }
}

// The hero touching a car's side holds it; it drives on as soon as he has gone.
TEST(CityTraffic, ACarHeldByTheHeroTouchingItDrivesOnWhenHeSteppedAway) {
    Traffic c;
    eng::GameObject* car = c.Car(kOpen, c.Ahead(kOpen));
    c.Place(At(car) + glm::vec3(1.35f, -0.56f, 0)); // at its right side, away from its door
    c.t.Seconds(1);
    const glm::vec3 held = At(car);
    c.t.Seconds(1);
    EXPECT_LT(Flat(At(car), held), 0.05f);
    EXPECT_FALSE(car->GetComponent<TrafficCar>()->canmove);
    c.Place(At(car) + glm::vec3(12, -0.56f, 0));
    c.t.Seconds(1);
    EXPECT_GT(Flat(At(car), held), 3.f);
    EXPECT_TRUE(car->GetComponent<TrafficCar>()->canmove);
}

// A route of the generated city turns at a crossing, and a car driving it turns there with it: in along
// one street, out along the other.
TEST(CityTraffic, ACarOnTheCitysRouteTurnsAtACrossing) {
    Traffic c;
    eng::GameObject* route = nullptr;
    int in = -1;
    for (auto* s : c.t->FindObjectsOfType<TrafficSystem_2>()) {
        eng::Transform* r = s->transform().Find("_01");
        const int n = r->childCount();
        for (int k = 2; k + 1 < n && in < 0; k += 2) { // at k a lane's end into a crossing, after it the one out
            const glm::vec3 a = r->GetChild(k - 1)->position(), b = r->GetChild(k)->position(),
                            d = r->GetChild(k + 1)->position(), e = r->GetChild((k + 2) % n)->position();
            const glm::vec3 came = glm::normalize(b - a), goes = glm::normalize(e - d);
            if (std::fabs(glm::dot(came, goes)) < 0.1f) route = r->gameObject(), in = k;
        }
        if (route) break;
    }
    ASSERT_TRUE(route) << "no route turns";
    eng::Transform& r = route->transform();
    const glm::vec3 from = r.GetChild(in - 1)->position(), enter = r.GetChild(in)->position(),
                    leave = r.GetChild(in + 1)->position(), next = r.GetChild((in + 2) % r.childCount())->position();
    // The turn is at one of the city's crossings.
    const glm::vec3 middle = (enter + leave) * 0.5f;
    bool crossing = false;
    for (auto* x : c.t->Find("/RoadPoints/Crossings")->transform().children())
        crossing |= Flat(x->position(), middle) < 6.f;
    EXPECT_TRUE(crossing);
    c.Place(from + glm::vec3(0, 0, 0) + glm::normalize(from - enter) * 20.f + glm::vec3(0, -0.56f, 0));
    eng::GameObject* car = c.t->Instantiate(*eng::Resources::Load<eng::Template>("City/TrafficCar_Taxi"), from,
                                            eng::Rot::LookRotation(glm::normalize(enter - from)));
    car->GetComponent<TrafficCar>()->move = route;
    car->GetComponent<TrafficCar>()->moveIndex = in;
    const float came = Yaw(car);
    float least = 1e9f;
    for (int f = 0; f < 300 && car->GetComponent<TrafficCar>()->moveIndex != (in + 2) % r.childCount(); ++f) {
        c.t.Frames(1);
        least = std::min(least, Flat(At(car), leave));
    }
    EXPECT_LT(least, 1.01f); // it passed the lane's end out of the crossing
    c.t.Seconds(0.5);
    const glm::vec3 way = glm::normalize(next - leave);
    EXPECT_LT(Turn(Yaw(car), glm::degrees(std::atan2(way.x, way.z))), 10.f);
    EXPECT_GT(Turn(Yaw(car), came), 80.f);
}

// The hero at a traffic car's door stops it, gets in by the city's key, drives it off; out again and
// away from its door, it is given back and drives its route.
TEST(CityTraffic, TheHeroTakesATrafficCarOverByKeysDrivesItAndGivesItBack) {
    Traffic c;
    eng::input::InputSystem::Of(c.t.world()); // keys press the HUD's buttons as in the window
    eng::GameObject* route = c.Ahead(kOpen, 200);
    eng::GameObject* car = c.Car(kOpen, route);
    c.probe.Watch(car);
    c.t.Seconds(0.5);
    const glm::vec3 door = At(car->transform().Find("Door")->gameObject());
    c.Place(glm::vec3(door.x, 0, door.z), 90);
    c.t.Seconds(0.5);
    EXPECT_EQ(c.probe.Count(car, Msg::StopCar), 1);
    EXPECT_EQ(c.probe.Count(car, Msg::ReStart), 0);
    EXPECT_FALSE(car->GetComponent<TrafficCar>()->isActiveAndEnabled());
    c.Key("f");
    ASSERT_TRUE(c.gm()->isDriving);
    EXPECT_FALSE(car->GetComponent<eng::Rigidbody>()->isKinematic()); // a car's body now, as the parked ones
    const glm::vec3 in = At(car);
    c.t->input().SetKey("w", true);
    c.t.Seconds(2.5);
    c.t->input().SetKey("w", false);
    c.t.Seconds(1);
    EXPECT_GT(Flat(At(car), in), 5.f);
    c.Key("g");
    EXPECT_FALSE(c.gm()->isDriving);
    c.t.Seconds(0.5);
    c.Place(At(car) + glm::vec3(-10, -0.56f, -6));
    c.t.Seconds(0.5);
    EXPECT_GE(c.probe.Count(car, Msg::ReStart), 1);
    EXPECT_TRUE(car->GetComponent<TrafficCar>()->isActiveAndEnabled());
    const glm::vec3 back = At(car);
    c.t.Seconds(2);
    const glm::vec3 goal = route->transform().GetChild(0)->position();
    EXPECT_LT(Flat(At(car), goal), Flat(back, goal) - 6.f); // on along its route
}

// Wrecked, a traffic car is thrown like a parked car and is a wreck for good: the hero's leaving its
// door gives it back to nobody.
TEST(CityTraffic, AWreckedTrafficCarIsThrownAndDrivesNoMore) {
    Traffic c;
    c.Place(kOpen + glm::vec3(10, 0, 0));
    eng::GameObject* car = c.Car(kOpen, c.Ahead(kOpen));
    c.t.Seconds(0.5);
    const float ride = At(car).y;
    car->SendMessage(Msg::BeAttack, 5000);
    c.t.Seconds(0.4);
    EXPECT_TRUE(car->GetComponent<Modularity::CarCtrl>()->IsWrecked());
    EXPECT_FALSE(car->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_GT(At(car).y, ride + 1.f); // in the air
    car->SendMessage(Msg::ReStart);
    EXPECT_FALSE(car->GetComponent<TrafficCar>()->isActiveAndEnabled());
}

// A car driving into a pedestrian from the side kills him: he falls and is gone a while later.
TEST(CityTraffic, APedestrianRunOverFallsDeadAndGoes) {
    Traffic c;
    c.Place(kOpen + glm::vec3(10, 0, 0));
    eng::GameObject* car = c.Car(kOpen, c.Ahead(kOpen));
    c.t.Seconds(0.5);
    const int crime = GameManager::Instance()->cirmeValue;
    eng::Ref<eng::GameObject> man = c.Pedestrian(At(car) + glm::vec3(1.1f, -0.56f, 0.5f));
    c.t.Seconds(0.3);
    auto* body = man->GetComponent<Modularity::SliodeEnemyCtrl>();
    EXPECT_EQ(body->HP, 0);
    EXPECT_EQ(man->GetComponent<eng::Animator>()->GetInteger("DieType"), 1);
    EXPECT_GT(GameManager::Instance()->cirmeValue, crime);
    c.t.Seconds(5.5);
    EXPECT_FALSE(man.alive());
}

// Story mode: the sources put out cars that drive and pedestrians that walk; mission mode hides both.
TEST(CityTraffic, TheCitysTrafficDrivesInStoryModeAndMissionModeHidesIt) {
    for (int mode : {2, 3}) {
        City c(mode);
        c.t.Seconds(16);
        std::vector<std::pair<eng::Ref<eng::GameObject>, glm::vec3>> cars;
        for (auto* d : c.t->FindObjectsOfType<TrafficCar>()) cars.emplace_back(d->gameObject(), At(d->gameObject()));
        int pedestrians = 0;
        for (auto* s : c.t->FindObjectsOfType<TrafficSystem_3>()) pedestrians += int(s->enemyList.size());
        c.t.Seconds(1);
        int moved = 0;
        for (auto& [o, p] : cars) moved += o.alive() && Flat(At(o.get()), p) > 2.f;
        eng::Transform& root = c.t->Find("/Spawners/AiBornCenter")->transform();
        ASSERT_TRUE(root.Find("Traffic_Car") && root.Find("Traffic_NPC"));
        const bool shown = root.Find("Traffic_Car")->gameObject()->activeInHierarchy();
        if (mode == 3) {
            EXPECT_FALSE(shown);
            EXPECT_FALSE(root.Find("Traffic_NPC")->gameObject()->activeInHierarchy());
            EXPECT_TRUE(cars.empty());
            EXPECT_EQ(pedestrians, 0);
        } else {
            EXPECT_TRUE(shown);
            EXPECT_GE(moved, 3);
            EXPECT_GE(pedestrians, 1);
        }
    }
}
