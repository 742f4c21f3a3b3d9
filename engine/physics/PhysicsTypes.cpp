/*
 * Puts the physics components and the layer-pair record into the engine's type registry in one
 * call; a component or record type added to the physics code needs its own line here to be
 * registered with them.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicle.h"

void eng::RegisterPhysicsTypes() {
    eng::Register<eng::CharacterController>();
    eng::Register<eng::Collider>();
    eng::Register<eng::BoxCollider>();
    eng::Register<eng::SphereCollider>();
    eng::Register<eng::CapsuleCollider>();
    eng::Register<eng::MeshCollider>();
    eng::Register<eng::LayerPair>();
    eng::Register<eng::PhysicsSettings>();
    eng::Register<eng::Rigidbody>();
    eng::Register<eng::VehicleWheel>();
    eng::Register<eng::Vehicle>();
}
