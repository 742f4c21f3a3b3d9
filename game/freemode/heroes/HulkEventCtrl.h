#pragma once
// The strong hero's actions: punch combos whose blows land on clip events, picking up a street object
// and throwing it, getting into a parked car and out again; also the HUD's entry point for the four
// skill buttons.
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace Modularity {

class HulkAnimCtrl;
class HoldObject;

enum class FitType { 持有道具 = 0, 出拳 = 1, 出脚 = 2 };

class HulkEventCtrl : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(HulkEventCtrl)
public:
    eng::Ref<eng::GameObject> mainUITrans;
    eng::Ref<eng::GameObject> cameraDriveTrans;
    FitType fitType = FitType::出拳;
    int fitIndex = 0;
    bool isNextFit = false;
    int isFit = 0;
    int attackIdamage = 40;
    eng::Ref<HulkAnimCtrl> hulkAnimCtrl;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<eng::GameObject> car;
    std::vector<eng::Ref<eng::GameObject>> fireFX, lightFX;
    eng::Ref<eng::Renderer> meshRenderer;
    eng::Ref<HoldObject> holdObject;
    eng::Ref<eng::GameObject> catchTargetPos;
    float catchTargetTime = 0.2f;

    // Strike reach: unarmed / carrying, for enemies and for cars.
    static constexpr float kEnemyReach = 3, kEnemyReachHolding = 6, kCarReach = 4, kCarReachHolding = 8;
    // A breakable building's wall: how far from the hero's chest a blow reaches it, unarmed / carrying.
    static constexpr float kBuildingReach = 1.8f, kBuildingReachHolding = 3.0f;
    static constexpr int kDashDamage = 1000;
    // A throw: the push along the hero's way, where it leaves his hands (this far ahead of his chest, or
    // short of a wall by the room it takes), and how long it flies as a ghost at most.
    static constexpr float kThrowPush = 1500, kThrowReach = 1, kThrowRoom = 0.55f, kThrowGhostTime = 0.2f;
    // Where the dash feels what it runs into: a ball this far up the hero, a little wider than he is.
    static constexpr float kDashTouchHeight = 1, kDashTouchRadius = 0.75f;

    void Start() override;
    void Update() override;

    void OnFitClick();
    void OnFit();
    void AttackEnemy();
    void AttackCar();
    // With no car in reach either: a breakable building's wall in reach of the fists takes the blow.
    void AttackBuilding();
    void FitEnd(int fitIndex);
    void ExcitFit() {}
    void IdleChange(float idleType);
    void OnCatchBtnClick();
    void OnPick();
    void OnThrowBtnClick();
    void Throw();
    void OnDriveBtnClick();
    void OnDriveExcitBtnClick();
    void OnWuDiBtnClick();
    void OnLayZerClick();
    void OnFitGroundClick();
    void OnDarkHoleClick();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    // The car the hero sits in, if any.
    eng::GameObject* drivenCar() const { return driven_.get(); }

    static void Describe(eng::TypeBuilder<HulkEventCtrl>& t);

    // The HUD's enter-car prompt.
    void SetCarPrompt(bool on);

private:
    eng::Task ComboWindow();
    // During the dash: a blow on what he touches (by body or door), once a touch.
    void DashInto(eng::GameObject* o);
    void DashContacts();
    eng::Ref<eng::GameObject> driven_;
    std::vector<eng::Ref<eng::GameObject>> dashTouching_; // touched by the dash in the last frame
};

} // namespace Modularity
