#pragma once
// A car of the street: in the city's car list while shown, worn down by blows through its damage stages
// (the effects under its child "Export": smoke, heavier smoke, fire) to a wreck that explodes, is thrown
// up, pays experience and crime points, is drawn burnt, and goes a while after it was wrecked in view or
// after it left the view.
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "game/core/Messages.h"

namespace Modularity {

class CarCtrl : public eng::Component, public eng::HierarchyVisibilityListener {
    HC_COMPONENT(CarCtrl)
public:
    // The effects under "Export", in order, and the share of full health at or below which each shows.
    enum Effect { kSmoke = 0, kHeavySmoke = 1, kFire = 2, kExplosion = 3, kEffects = 4 };
    static constexpr float kStageAt[3] = {0.6f, 0.4f, 0.2f};
    // The throw of a wreck: up × [1, 20], left and forward × [−20, 20], all × this.
    static constexpr float kWreckPush = 50000;
    // How hard the blast shakes the view of a camera this close or closer (weaker further, none beyond
    // kShakeFar).
    static constexpr float kShakeNear = 8, kShakeFar = 40;

    int defcultHP = 1000;
    int HP = 1000;
    int cirmeValue = 3;
    int expValue = 1;
    eng::Ref<eng::GameObject> bornEnemyGroup;
    float hideTime = 5;
    bool isBeLook = false;
    float desTime = 0;

    bool IsWrecked() const { return HP <= 0; }
    // The stage effect under "Export" (null when the car has none there).
    eng::GameObject* ExportEffect(int index) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnHierarchyBecameVisible() override;
    void OnHierarchyBecameInvisible() override { isBeLook = false; }
    void Init();
    void BeAttack(int damage);
    void StopCar() {}
    void ReStart() {}
    static void Describe(eng::TypeBuilder<CarCtrl>& t);

private:
    void ShowEffect(int index);
    void Wreck();
    void DrawBurnt();
    bool started_ = false;
};

} // namespace Modularity
