#pragma once
// A car of the road traffic. It drives its source's route (the waypoints under "_01", in order, round and
// round) and holds while something tagged "Car" or "Player", or a pedestrian (layer 17), stands in its
// look-ahead from the bumper "Forward", or while the hero touches it; it runs over the pedestrians it
// drives into. The hero at its door stops it ("StopCar") and may take the wheel himself: the car's body
// then drives as a parked car's does; "ReStart" gives it back to the traffic, on its route from the
// waypoint nearest to where it was left.
//
// In traffic its body is kinematic and every traffic car of the world moves in one step of them all a
// physics step, their look-aheads cast in one batch.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

class TrafficCar : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(TrafficCar)
public:
    int moveIndex = 0;
    eng::Ref<eng::GameObject> move; // the route
    float defcultSpeed = 7;
    float moveTime = 0; // driving since the last hold
    bool canmove = true;
    eng::Ref<eng::GameObject> doorOpen;
    float ScopeDistance = 2;
    float ScopeJiaodu = 120;

    static constexpr float kLookRadius = 0.2f, kLookAhead = 3.f;
    static constexpr int kPedestrianLayer = 17;
    static constexpr float kReach = 1.f;     // a waypoint this near is passed
    static constexpr float kTurnRate = 150;  // degrees a second
    static constexpr float kTurnSlow = 0.3f; // the least share of its speed it keeps while turning hard

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override { Touch(other); }
    void OnTriggerStay(eng::Collider& other) override { Touch(other); }
    void OnTriggerExit(eng::Collider& other) override;

    void StopCar();
    void ReStart();

    // The driver's part: how fast it goes now and where to.
    float agentSpeed() const { return speed_; }
    const glm::vec3& destination() const { return destination_; }
    eng::GameObject* Waypoint() const;
    // Does a look-ahead that found this stop the car?
    static bool Stops(const eng::GameObject& o);

    static void Describe(eng::TypeBuilder<TrafficCar>& t);

private:
    static void DriveAll(eng::World& w);
    void Step(float dt);
    void Look(const eng::RaycastHit* hit);
    void Hold();
    void Touch(eng::Collider& other);
    // In the traffic (kinematic body, driven here) or out of it (the drivable car's body, braking).
    void SetTraffic(bool on);
    float speed_ = 0;
    glm::vec3 destination_{0.f};
    bool hasDestination_ = false;
    float roll_ = 0; // radians the wheels have turned
};
