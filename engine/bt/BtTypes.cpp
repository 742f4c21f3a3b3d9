/*
 * Registers the BehaviorTree component type with the engine's type registry.
 */
#include "engine/bt/BtTypes.h"

#include "engine/core/GameObject.h"
#include "engine/bt/BehaviorTree.h"

void eng::RegisterBtTypes() {
    eng::Register<eng::BehaviorTree>();
}
