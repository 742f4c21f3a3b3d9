#include "game/freemode/world/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/DrivableCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Group.h"
#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicle.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"

HC_REGISTER(TrafficCar, eng::Component)

namespace {
// The traffic cars of one world, stepped together once a physics step.
struct TrafficCars : eng::Group<TrafficCar> {
    using Group::Group;
    std::vector<TrafficCar*> driving;
    std::vector<eng::Physics::SphereQuery> looks;
    std::vector<eng::RaycastHit> hits;
    std::vector<char> hit;
};

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
} // namespace

void TrafficCar::Describe(eng::TypeBuilder<TrafficCar>& t) {
    t.field("moveIndex", &TrafficCar::moveIndex).field("move", &TrafficCar::move);
    t.field("defcultSpeed", &TrafficCar::defcultSpeed).field("moveTime", &TrafficCar::moveTime);
    t.field("canmove", &TrafficCar::canmove).field("doorOpen", &TrafficCar::doorOpen);
    t.field("ScopeDistance", &TrafficCar::ScopeDistance).field("ScopeJiaodu", &TrafficCar::ScopeJiaodu);
    t.op(Msg::StopCar, &TrafficCar::StopCar).op(Msg::ReStart, &TrafficCar::ReStart);
}

void TrafficCar::OnEnable() {
    world().Extension<TrafficCars>().Join(this);
    SetTraffic(true);
    if (canmove) speed_ = defcultSpeed;
}

void TrafficCar::OnDisable() {
    if (auto* g = world().FindExtension<TrafficCars>()) g->Leave(this);
    // Stopped for the hero it stands where it is (his taking the wheel gives it a car's body); wrecked,
    // its body is a car's again at once, to be thrown. Hidden with its object, it stays as it is.
    auto* car = gameObject()->GetComponent<Modularity::CarCtrl>();
    if (car && car->IsWrecked() && gameObject()->activeInHierarchy() && !gameObject()->isDestroying()) SetTraffic(false);
}

void TrafficCar::SetTraffic(bool on) {
    auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    auto* wheels = gameObject()->GetComponent<eng::Vehicle>();
    if (on) {
        if (wheels) wheels->SetEnabled(false);
        if (body) {
            body->SetVelocity(glm::vec3(0.f));
            body->SetAngularVelocity(glm::vec3(0.f));
            body->SetKinematic(true);
        }
        // Upright on its heading, whatever the hero's drive left it at.
        const glm::vec3 f = transform().forward();
        if (glm::length(Flat(f)) > 1e-4f) transform().SetRotation(eng::Rot::LookRotation(glm::normalize(glm::vec3(f.x, 0, f.z))));
        return;
    }
    if (body) {
        body->SetKinematic(false);
        body->SetVelocity(glm::vec3(0.f)); // it stood as its driver stopped it
    }
    if (wheels) wheels->SetEnabled(true);
    if (auto* seat = gameObject()->GetComponent<eng::DrivableCar>()) seat->SetTargetSpeed(0); // brakes to a stop
}

eng::GameObject* TrafficCar::Waypoint() const {
    if (!move.alive()) return nullptr;
    const auto& kids = move->transform().children();
    if (kids.empty()) return nullptr;
    return kids[size_t(std::clamp(moveIndex, 0, int(kids.size()) - 1))]->gameObject();
}

bool TrafficCar::Stops(const eng::GameObject& o) {
    return o.CompareTag("Car") || o.CompareTag("Player") || o.layer() == kPedestrianLayer;
}

void TrafficCar::Hold() {
    speed_ = 0;
    moveTime = 0;
    destination_ = transform().position();
    hasDestination_ = true;
    canmove = false;
}

void TrafficCar::Look(const eng::RaycastHit* hit) {
    eng::GameObject* next = Waypoint();
    if (!hit) {
        canmove = true;
        speed_ = defcultSpeed;
        if (next) destination_ = next->transform().position(), hasDestination_ = true;
    } else if (hit->gameObject && Stops(*hit->gameObject)) {
        Hold();
    }
    if (!canmove || !next) return;
    if (glm::distance(Flat(transform().position()), Flat(next->transform().position())) <= kReach) {
        moveIndex = (moveIndex + 1) % int(move->transform().childCount());
        next = Waypoint();
    }
    destination_ = next->transform().position();
    hasDestination_ = true;
}

// Toward the destination at the driver's speed: turning at most kTurnRate, slower the harder it turns.
void TrafficCar::Step(float dt) {
    if (!hasDestination_ || speed_ <= 0) return;
    eng::Transform& t = transform();
    glm::vec3 p = t.position();
    const glm::vec2 to = Flat(destination_) - Flat(p);
    const float left = glm::length(to);
    if (left < 0.05f) return;
    const glm::vec3 want(to.x / left, 0, to.y / left);
    const glm::quat turned = eng::Rot::RotateTowards(t.rotation(), eng::Rot::LookRotation(want), kTurnRate * dt);
    glm::vec3 f = turned * glm::vec3(0, 0, 1);
    f = glm::normalize(glm::vec3(f.x, 0, f.z));
    const float along = std::max(kTurnSlow, glm::dot(f, want));
    const float step = std::min(speed_ * along * dt, left);
    p += f * step;
    const float climb = destination_.y - p.y;
    p.y += std::clamp(climb, -step, step);
    t.SetPositionAndRotation(p, turned);
    moveTime += dt;
    // The wheels roll with it (its wheels' own simulation is off while it is in the traffic).
    auto* wheels = gameObject()->GetComponent<eng::Vehicle>();
    if (!wheels || wheels->wheels.empty() || wheels->wheels[0].radius <= 0) return;
    roll_ = std::fmod(roll_ + step / wheels->wheels[0].radius, 6.2831853f);
    for (auto& w : wheels->wheels)
        if (w.visual.alive()) w.visual->transform().SetLocalRotation(glm::angleAxis(roll_, glm::vec3(1, 0, 0)));
}

void TrafficCar::FixedUpdate() {
    if (world().Extension<TrafficCars>().FirstInStep(world())) DriveAll(world());
}

// Every traffic car one physics step on: each moves as its driver was told last, then looks ahead from
// where it got to, all the looks cast together. Touches (after the step's simulation) have the last word.
void TrafficCar::DriveAll(eng::World& w) {
    TrafficCars& g = w.Extension<TrafficCars>();
    g.driving.clear();
    g.looks.clear();
    const float dt = w.time().fixedDeltaTime;
    for (TrafficCar* c : g.members) {
        if (!c->isActiveAndEnabled()) continue;
        c->Step(dt);
        eng::Transform* bumper = c->transform().Find("Forward");
        eng::Transform& from = bumper ? *bumper : c->transform();
        g.driving.push_back(c);
        g.looks.push_back({from.position(), kLookRadius, from.forward(), kLookAhead, eng::Physics::AllLayers});
    }
    if (g.driving.empty()) return;
    eng::Physics::SphereCastBatch(g.looks, g.hits, g.hit);
    for (size_t i = 0; i < g.driving.size(); ++i) g.driving[i]->Look(g.hit[i] ? &g.hits[i] : nullptr);
}

void TrafficCar::Touch(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    if (o->CompareTag("Player")) return Hold();
    if (!canmove || !o->CompareTag("Enemy") || !o->GetComponent<Modularity::SoldierEnemyAnimCtrl>()) return;
    if (auto* tag = o->GetComponent<Modularity::ArticalTag>(); tag && tag->isNPC) o->SendMessage(Msg::BeAttackCar);
}

void TrafficCar::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    canmove = true;
    speed_ = defcultSpeed;
    if (eng::GameObject* next = Waypoint()) destination_ = next->transform().position(), hasDestination_ = true;
}

void TrafficCar::StopCar() {
    speed_ = 0;
    SetEnabled(false);
}

void TrafficCar::ReStart() {
    if (auto* car = gameObject()->GetComponent<Modularity::CarCtrl>(); car && car->IsWrecked()) return; // a wreck drives no more
    // Back on its route from wherever the hero left it: to the waypoint nearest to it, or to the one after
    // that when it stands past it already.
    if (move.alive() && move->transform().childCount() > 0) {
        const eng::Transform& route = move->transform();
        const int n = route.childCount();
        const glm::vec2 at = Flat(transform().position());
        float best = 1e30f;
        for (int k = 0; k < n; ++k) {
            const float d = glm::distance(at, Flat(route.GetChild(k)->position()));
            if (d < best) best = d, moveIndex = k;
        }
        const glm::vec2 a = Flat(route.GetChild(moveIndex)->position()), b = Flat(route.GetChild((moveIndex + 1) % n)->position());
        if (glm::dot(at - a, b - a) > 0) moveIndex = (moveIndex + 1) % n;
    }
    if (auto* seat = gameObject()->GetComponent<eng::DrivableCar>()) seat->SetEnabled(false);
    canmove = true;
    speed_ = defcultSpeed;
    SetEnabled(true);
    if (eng::GameObject* next = Waypoint()) destination_ = next->transform().position(), hasDestination_ = true;
}
