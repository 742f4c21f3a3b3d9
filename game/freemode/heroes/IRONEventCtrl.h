#pragma once
// The flying hero's actions: climbing and sinking by the flight stick (taking off when he stands), landing,
// cruise toward the camera's heading, and automatic fire at the city's aim target while there is one: the
// normal skill fires at it (never at a bystander), he turns to it and the gun's muzzle goes to the firing
// hand. Standing at a car's door (landed: not in the air) he may get in and drive it, as the strong hero
// does; his flight stick goes from the HUD while he drives.
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Physics.h"

namespace Modularity {

class PlayerMoveCtrl;
class IRONAnimCtrl;

class IRONEventCtrl : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(IRONEventCtrl)
public:
    eng::Ref<PlayerMoveCtrl> playerMoveCtrl;
    eng::Ref<IRONAnimCtrl> ironAnimCtrl;
    eng::Ref<eng::GameObject> zhunxing; // the crosshair: not used
    eng::Ref<eng::GameObject> hunk;     // the gun's muzzle, carried in the firing hand
    eng::Ref<eng::GameObject> leftFirePos, rightFirePos;
    eng::Ref<eng::GameObject> mainUITrans;      // the HUD: its car prompt and flight stick
    eng::Ref<eng::GameObject> cameraDriveTrans; // the view that follows a car he drives
    float fit = 0;
    float addSpeed = 0; // vertical flight speed, growing while the flight stick is held

    // The climb's speed stops growing once past this.
    static constexpr float kMaxAddSpeed = 7;
    // Above this "MoveDir" the right hand fires, else the left.
    static constexpr float kRightHandDir = 80;
    // How often the fire loop looks for the aim target.
    static constexpr float kFirePoll = 0.1f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnDriveBtnClick();
    void OnDriveExcitBtnClick();
    eng::GameObject* drivenCar() const { return driven_.get(); }

    void MoveVer(float move);
    void EndMoveVer() { addSpeed = 0; }
    void ChangeMove();
    void ChangeFlyCruises();
    eng::Task IsStartFit();
    void MoveAudio() {}
    void isCanMoveDown() {}
    void KeepFire() {}

    // The speed's growth over one frame from `speed`.
    static float GrowSpeed(float speed, float dt) { return speed <= kMaxAddSpeed ? speed + dt * (speed * 1.1f + 1) : speed; }

    static void Describe(eng::TypeBuilder<IRONEventCtrl>& t);

private:
    void ShowFlyStick(bool on);
    eng::Ref<eng::GameObject> driven_;
    bool atDoor_ = false;
    bool fireLoop_ = false;
};

} // namespace Modularity
