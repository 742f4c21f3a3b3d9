/*
 * Calls the registration functions of the engine's modules one after another and, between render
 * and physics, hands the UI module ReadPng as its picture reader. The order follows the modules'
 * dependencies, so a new module belongs after those it builds on.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/bt/BtTypes.h"
#include "engine/control/ControlTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/services/ServicesTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiTypes.h"

void eng::RegisterEngineTypes() {
    RegisterServicesTypes();
    RegisterUiTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
    ui::SetPictureReader(&ReadPng); // sprites drawn as pictures are PNGs
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterNavTypes();
    RegisterControlTypes();
    RegisterAudioTypes();
    RegisterTweenTypes();
    RegisterBtTypes();
}
