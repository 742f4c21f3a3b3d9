#pragma once
// A weapon lying in the arena lane: offered to the fighter within 1 unit (its pick-up button shows),
// withdrawn 0.5 s after the fighter has left; once taken and thrown, whatever it hits gets "BeAttack" 300.
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

class WeaponF3D : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(WeaponF3D)
public:
    bool isGet = false;
    float timeLose = 0;

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;

    static void Describe(eng::TypeBuilder<WeaponF3D>& t) { t.field("isGet", &WeaponF3D::isGet).field("timeLose", &WeaponF3D::timeLose); }

private:
    void Withdraw();
    void Hit(eng::GameObject* other);
};
