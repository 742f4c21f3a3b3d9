/*
 * Moves the hero between walking and driving. AtDoor notes the car in Gamemanager's driveCar and
 * LeftDoor clears it; GetIn reads it, hands camera and control to the car and hides the hero.
 * GetIn returns the car so that the caller can give it back to GetOut, which undoes these steps
 * and places the hero by the door.
 */
#include "game/freemode/heroes/CarSeat.h"

#include "engine/control/DrivableCar.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraRig.h"
#include "game/core/Messages.h"
#include "game/freemode/FreemodeMessages.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/world/CarCtrl.h"

namespace Modularity::CarSeat {

namespace {
// The car whose door `o` is, or null.
eng::GameObject* DoorsCar(eng::GameObject* o) {
    // The tag alone is not enough, because other parts of a car may carry it; the name picks the
    // door and its parent is taken as the car.
    if (!o->CompareTag("Car") || o->name() != "Door" || !o->transform().parent()) return nullptr;
    return o->transform().parent()->gameObject();
}
} // namespace

void SetPrompt(eng::GameObject* hud, bool on) {
    if (!hud) return;
    if (eng::Transform* p = hud->transform().Find("EnterDrive")) p->gameObject()->SetActive(on);
}

bool AtDoor(eng::Collider& other) {
    eng::GameObject* car = DoorsCar(other.gameObject());
    if (!car) return false;
    Gamemanager* gm = Gamemanager::Instance();
    gm->driveCar = car;
    // The car stays stopped for the hero until LeftDoor sends the matching ReStart.
    car->SendMessage(Msg::StopCar);
    return true;
}

bool LeftDoor(eng::Collider& other) {
    eng::GameObject* car = DoorsCar(other.gameObject());
    if (!car) return false;
    Gamemanager::Instance()->driveCar = nullptr;
    car->SendMessage(Msg::ReStart);
    return true;
}

eng::GameObject* GetIn(eng::GameObject& hero, eng::GameObject* camera, eng::GameObject* hud) {
    Gamemanager* gm = Gamemanager::Instance();
    // Each refusal comes before the first change, so a null result leaves the camera, the prompt
    // and the hero as they were.
    if (!gm->driveCar.alive()) return nullptr;
    eng::GameObject* car = gm->driveCar.get();
    auto* seat = car->GetComponent<eng::DrivableCar>();
    if (!seat) return nullptr;
    if (auto* parked = car->GetComponent<CarCtrl>(); parked && parked->IsWrecked()) return nullptr; // burnt out
    if (camera) {
        // The brain is off while the follow camera has the car as its target, so the two do not
        // steer one camera together; GetOut switches them back.
        if (auto* brain = camera->GetComponent<eng::CameraBrain>()) brain->SetEnabled(false);
        if (auto* follow = camera->GetComponent<eng::CarFollowCamera>()) follow->SetTarget(car);
    }
    gm->isDriving = true;
    SetPrompt(hud, false); // seated: the hidden hero leaves no trigger to end the prompt
    seat->SetEnabled(true);
    hero.SetActive(false);
    return car;
}

void GetOut(eng::GameObject& hero, eng::GameObject* camera, eng::GameObject* car) {
    Gamemanager* gm = Gamemanager::Instance();
    if (camera) {
        if (auto* brain = camera->GetComponent<eng::CameraBrain>()) brain->SetEnabled(true);
        if (auto* follow = camera->GetComponent<eng::CarFollowCamera>()) follow->SetTarget(nullptr);
    }
    gm->isDriving = false;
    // Without a car or its seat the hero is not moved and simply reappears where he was hidden.
    if (car)
        if (auto* seat = car->GetComponent<eng::DrivableCar>()) {
            seat->SetEnabled(false);
            // Out by the door, standing on what is under it, facing the way the car faces; the view
            // behind him looks that way too, as it did behind the car.
            const float heading = Gamemanager::Heading(car->transform());
            // Only the turn about the vertical axis is taken over, so the hero stands upright even
            // if the car is tilted.
            hero.transform().SetEulerAngles({0, heading, 0});
            if (auto* view = hero.world().FindObjectOfType<CamFloowTarget>()) view->Face(heading);
            const glm::vec3 door = seat->doorTransform().position();
            glm::vec3 feet{door.x, 0.f, door.z};
            eng::RaycastHit under;
            // The ray goes straight down from 1 above the door and skips the hero's layer. With
            // the door at (4, 1.2, 7) it starts at height 2.2; ground at 0.3 puts the feet at (4,
            // 0.3, 7), and with nothing below they stay at height 0.
            if (eng::Physics::Raycast(door + glm::vec3(0, 1, 0), {0, -1, 0}, under, eng::Physics::Infinity,
                                      ~(1u << PlayerMoveCtrl::kHeroLayer)))
                feet.y = under.point.y;
            hero.transform().SetPosition(feet);
            // Physics gets the new position before the hero is activated, so he does not start out
            // with his colliders at the old place.
            eng::Physics::SyncTransforms();
        }
    hero.SetActive(true);
}

} // namespace Modularity::CarSeat
