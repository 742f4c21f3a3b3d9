/*
 * Registers the DrivableCar component type with the engine's type registry.
 */
#include "engine/control/ControlTypes.h"

#include "engine/core/GameObject.h"
#include "engine/control/DrivableCar.h"

void eng::RegisterControlTypes() {
    eng::Register<eng::DrivableCar>();
}
