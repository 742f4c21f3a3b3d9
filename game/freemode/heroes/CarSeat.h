#pragma once
// Getting into a car at its door and out again, for whichever hero walks the city: the prompt on the
// HUD while he stands at a door, the seat taken (the hero hidden, the view behind the car), and out by
// the door on what is under it, facing the way the car faces.
#include "engine/core/Registry.h"

namespace eng {
class Collider;
}

namespace Modularity {

namespace CarSeat {

// The HUD's "get in" prompt shown or hidden.
void SetPrompt(eng::GameObject* hud, bool on);
// A car's door touched: the car is the one to take (and it holds still); false when `other` is no door.
bool AtDoor(eng::Collider& other);
// Its door left: the car drives on.
bool LeftDoor(eng::Collider& other);
// Into the car at the door: the seat taken and the hero hidden; the car, or null when there is none to take.
eng::GameObject* GetIn(eng::GameObject& hero, eng::GameObject* camera, eng::GameObject* hud);
// Out of `car` by its door.
void GetOut(eng::GameObject& hero, eng::GameObject* camera, eng::GameObject* car);

} // namespace CarSeat

} // namespace Modularity
