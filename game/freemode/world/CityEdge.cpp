/*
 * Checks the hero, the driven car and the registered cars on each physics step and returns strays
 * to a street crossing. FixedUpdate picks the candidates, Outside judges a position and PutBack
 * does the move. Without a Gamemanager or any crossings nothing is moved.
 */
#include "game/freemode/world/CityEdge.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(Modularity::CityEdge, eng::Component)

namespace Modularity {

bool CityEdge::Outside(const glm::vec3& p) const {
    // halfSize.y is the z extent. NaN fails every comparison, so the sum is tested as well: one
    // NaN or infinite coordinate makes it non-finite. With a half size of 150, x = 150 is still
    // inside and 151 is not.
    return p.y < floorY || std::fabs(p.x) > halfSize.x || std::fabs(p.y) > 1e6f || std::fabs(p.z) > halfSize.y ||
           !std::isfinite(p.x + p.y + p.z);
}

bool CityEdge::PutBack(eng::GameObject* o) {
    eng::GameObject* crossings = world().Find("/RoadPoints/Crossings");
    if (!crossings) return false;
    const glm::vec3 from = o->transform().position();
    // A non-finite start would make each distance NaN, no crossing would win and the object would
    // stay lost, so the search then runs from the origin.
    const glm::vec2 at = std::isfinite(from.x + from.z) ? glm::vec2(from.x, from.z) : glm::vec2(0.f);
    const eng::Transform* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (int k = 0; k < crossings->transform().childCount(); ++k) {
        const eng::Transform* c = crossings->transform().GetChild(k);
        const float d = glm::distance(at, glm::vec2(c->position().x, c->position().z));
        if (d < bestD) bestD = d, best = c;
    }
    if (!best) return false;
    const glm::vec3 to = best->position() + glm::vec3(0, lift, 0);
    eng::Log::Info("city: " + o->name() + " left the ground at (" + std::to_string(from.x) + ", " +
                   std::to_string(from.y) + ", " + std::to_string(from.z) + "); put back on the street");
    o->transform().SetPosition(to);
    // upright, keeping only the heading
    o->transform().SetEulerAngles({0, o->transform().eulerAngles().y, 0});
    // Left alone, the old fall speed would carry the object straight on from its new place.
    if (auto* rb = o->GetComponent<eng::Rigidbody>()) rb->SetVelocity({0, 0, 0}), rb->SetAngularVelocity({0, 0, 0});
    eng::Physics::SyncTransforms();
    return true;
}

void CityEdge::FixedUpdate() {
    Gamemanager* gm = Gamemanager::Existing();
    if (!gm) return;
    if (gm->player.alive() && gm->player->activeInHierarchy() && Outside(gm->player->transform().position()))
        PutBack(gm->player.get());
    // the car being driven (the hero sits in it, hidden) and every parked one
    if (gm->isDriving && gm->driveCar.alive() && Outside(gm->driveCar->transform().position()))
        PutBack(gm->driveCar.get());
    for (const auto& car : gm->carList)
        if (car.alive() && Outside(car->transform().position())) PutBack(car.get());
}

} // namespace Modularity
