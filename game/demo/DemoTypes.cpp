/*
 * Registers the demo groups through their own functions, then the two components that belong to no
 * group.
 */
#include "game/demo/DemoTypes.h"

#include "engine/core/GameObject.h"
#include "game/demo/RunCounter.h"
#include "game/demo/Spinner.h"

void RegisterDemoTypes() {
    RegisterAnimDemoTypes();
    RegisterPhysicsDemoTypes();
    RegisterUiDemoTypes();
    eng::Register<RunCounter>();
    eng::Register<Spinner>();
}
