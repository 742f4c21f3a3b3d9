#include "game/freemode/FreemodeTypes.h"

#include "engine/core/GameObject.h"
#include "game/freemode/heroes/Joystick.h"
#include "game/freemode/heroes/WeaponF3D.h"
#include "game/freemode/world/SecoundUi.h"

void RegisterFreemodeTypes() {
    eng::Register<Joystick>();
    eng::Register<WeaponF3D>();
    eng::Register<SecoundUi>();
}
