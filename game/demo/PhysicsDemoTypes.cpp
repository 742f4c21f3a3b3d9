/*
 * Gathers the physics demo components into one call, so they can be registered without the other
 * demos.
 */
#include "game/demo/DemoTypes.h"
#include "game/demo/PhysicsChaser.h"
#include "game/demo/PhysicsDriver.h"
#include "game/demo/PhysicsWalker.h"

#include "engine/core/GameObject.h"
void RegisterPhysicsDemoTypes() {
    eng::Register<PhysicsChaser>();
    eng::Register<PhysicsDriver>();
    eng::Register<PhysicsWalker>();
}
