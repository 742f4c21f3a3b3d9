/*
 * Puts cars on a route from one endless coroutine: after a stagger, Source tries Born at each
 * interval. Born checks everything before instantiating, so a refused try just waits for the next.
 * New cars go under "Car", whose child count is what the limit tests.
 */
#include "game/freemode/world/TrafficSystem_2.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/freemode/world/TrafficCar.h"
#include "game/freemode/world/BaseBorn.h"
#include "game/freemode/world/TrafficRoute.h"

HC_REGISTER(TrafficSystem_2, eng::Component)

eng::Task TrafficSystem_2::Source() {
    co_await eng::Wait(TrafficRoute::StartDelay(transform()));
    for (;;) {
        co_await eng::Wait(kEvery);
        Born();
    }
}

eng::GameObject* TrafficSystem_2::Born() {
    eng::Transform* route = transform().Find("_01");
    eng::Transform* cars = transform().Find("Car");
    // Nine templates in the list still give six kinds; an empty list ends the try below.
    const int kinds = std::min(int(Car.size()), kTemplatesUsed);
    if (!route || !cars || kinds == 0) return nullptr;
    const int i = TrafficRoute::SpawnPoint(*route, 0, cars->childCount() < kMaxCars);
    if (i < 0) return nullptr;
    const auto& kind = Car[size_t(eng::Rand().Range(0, kinds - 1))];
    if (!kind) return nullptr;
    // i + 1 is a valid child: SpawnPoint returns the index before a seen waypoint it has found.
    const glm::vec3 at = route->GetChild(i)->position(), next = route->GetChild(i + 1)->position();
    // Not on top of a car already there (another route's, on the same lane): the two would never see
    // each other ahead, their looks starting inside each other.
    for (eng::Collider* c : eng::Physics::OverlapSphere(at, kClear))
        if (c->gameObject()->CompareTag("Car")) return nullptr;
    glm::vec3 way = next - at;
    // Height is dropped so the car starts level on a slope; two waypoints with no horizontal
    // distance between them can't be normalized, hence the identity rotation.
    way.y = 0;
    const glm::quat facing = glm::length(way) > 1e-4f ? eng::Rot::LookRotation(glm::normalize(way)) : glm::quat(1, 0, 0, 0);
    eng::GameObject* car = world().Instantiate(*kind, at, facing, cars->gameObject());
    Modularity::BaseBorn::NameBorn(*car, born_); // told apart by their paths
    if (auto* driver = car->GetComponent<TrafficCar>()) {
        driver->moveIndex = i;
        driver->move = route->gameObject();
    }
    return car;
}
