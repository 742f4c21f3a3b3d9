/*
 * Start records the starting point; each fixed step then adds to the driving time, picks the
 * vehicle's input and updates driven.
 */
#include "game/demo/PhysicsDriver.h"

#include "engine/core/World.h"
#include "engine/core/base/Vec.h"
#include "engine/physics/Vehicle.h"

HC_REGISTER(PhysicsDriver, eng::Component)

void PhysicsDriver::Start() { start_ = transform().position(); }

void PhysicsDriver::FixedUpdate() {
    auto* car = gameObject()->GetComponent<eng::Vehicle>();
    if (!car) return;
    elapsed_ += world().time().fixedDeltaTime;
    if (elapsed_ < driveTime) car->SetInput(throttle, steer, 0);
    else car->SetInput(0, 0, 1);
    // This is the straight line from the start, so a curved route reads shorter.
    driven = eng::Vec::HorizontalDistance(transform().position(), start_);
}
