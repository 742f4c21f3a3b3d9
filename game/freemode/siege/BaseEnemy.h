#pragma once
// A limp body for an enemy: its limbs' rigid bodies and colliders, off while it stands, let go when it
// falls, and gathered in again when it gets up.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/freemode/siege/SiegeAgent.h"

class BaseEnemy : public eng::Component {
    HC_COMPONENT(BaseEnemy)
public:
    int bloodDefault = 100;
    float moveSpeedDefault = 3.5f;
    eng::Ref<SiegeAgent> e_navMesh;
    eng::Ref<eng::Animator> e_Anim;
    std::vector<eng::Ref<eng::Rigidbody>> ragdollRigidbodys;
    std::vector<eng::Ref<eng::Collider>> ragdollColliders;

    void Awake() override;
    // Records every limb's body (not the object's own) and turns its collider off.
    void InitRagdoll();
    // At the frame's end the animator and the object's own collider go off: the limbs fall as they will.
    void EnableRagdoll();
    // The limbs held still and passed through, the own collider on; at the frame's end the animator on
    // again and the own collider off.
    void DisableRagdoll();

    static void Describe(eng::TypeBuilder<BaseEnemy>& t) {
        t.field("bloodDefault", &BaseEnemy::bloodDefault).field("moveSpeedDefault", &BaseEnemy::moveSpeedDefault);
        t.field("e_navMesh", &BaseEnemy::e_navMesh).field("e_Anim", &BaseEnemy::e_Anim);
        t.field("ragdollRigidbodys", &BaseEnemy::ragdollRigidbodys).field("ragdollColliders", &BaseEnemy::ragdollColliders);
        t.op("InitRagdoll", &BaseEnemy::InitRagdoll).op("EnableRagdoll", &BaseEnemy::EnableRagdoll);
        t.op("DisableRagdoll", &BaseEnemy::DisableRagdoll);
    }

private:
    eng::Task AtFrameEnd(bool ragdoll);
    eng::Collider* Own() const;
};
