#pragma once
// The strong hero's actions: punch combos whose blows land on clip events, picking up a street object
// and throwing it, getting into a parked car and out again; also the HUD's entry point for the four
// skill buttons. Its companions: the thin animator access, the pick-up volume in front of the hero, the
// tag of a street object that can be carried, and the head-aim component.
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
enum class ArticlesType { 电线杆 = 0, 坦克炮口 = 1 };

// Turning helpers shared by heroes, wingmen and enemies.
struct PosSwich {
    // Yaw (pitch and roll 0) toward a point, at once.
    static void RotationAt(eng::Transform& trans, const glm::vec3& target);
    // The same as a linear tween over `time` seconds.
    static void RotationAt(eng::Transform& trans, const glm::vec3& target, float time);
    static float YawTo(const eng::Transform& trans, const glm::vec3& target);
};

class BaseAnimCtrl : public eng::Component {
    HC_COMPONENT(BaseAnimCtrl)
public:
    eng::Ref<eng::Animator> anim;
    void Awake() override { anim = gameObject()->GetComponent<eng::Animator>(); }
    static void Describe(eng::TypeBuilder<BaseAnimCtrl>& t) { t.field("anim", &BaseAnimCtrl::anim); }
};

class HulkAnimCtrl : public BaseAnimCtrl {
    HC_COMPONENT(HulkAnimCtrl)
public:
    void SetAnim(const std::string& name, int v) { if (anim.alive()) anim->SetInteger(name, v); }
    void SetAnim(const std::string& name, float v) { if (anim.alive()) anim->SetFloat(name, v); }
    void SetAnim(const std::string& name, bool v) { if (anim.alive()) anim->SetBool(name, v); }
    void SetAnim(const std::string& name) { if (anim.alive()) anim->SetTrigger(name); }
    void SetLayerWeight(int layer, float w) { if (anim.alive() && layer < anim->layerCount()) anim->SetLayerWeight(layer, w); }
    // Footstep clip event.
    void FoorAudio();
    static void Describe(eng::TypeBuilder<HulkAnimCtrl>& t) { t.op("FoorAudio", &HulkAnimCtrl::FoorAudio); }
};

// The tag of a street object that can be picked up and thrown.
class ArticalTag : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(ArticalTag)
public:
    bool isGrabable = true;
    glm::vec3 catchPosOff{0.f};
    glm::vec3 catchRotateOff{0.f};
    glm::vec3 catchScaleOff{1.f};
    ArticlesType articalType = ArticlesType::电线杆;
    glm::vec3 PosUIOff{0.f};
    bool isNPC = false;
    int idamage = 30;
    bool isFit = false;

    static constexpr int kEnemyDamage = 60;
    static constexpr int kCarDamage = 1050;

    void InitPos();
    void OnTriggerEnter(eng::Collider& other) override { Hit(other.gameObject()); }
    void OnCollisionEnter(const eng::Collision& c) override { Hit(c.gameObject); }
    void Hit(eng::GameObject* other);

    static void Describe(eng::TypeBuilder<ArticalTag>& t);

private:
    eng::Task Pose();
};

// The pick-up volume ("CatchCube"): notices a grabbable object in reach.
class HoldObject : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(HoldObject)
public:
    eng::Ref<eng::GameObject> BeGrabable;
    eng::Ref<eng::GameObject> HasGrabable;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<HoldObject>& t) {
        t.field("BeGrabable", &HoldObject::BeGrabable).field("HasGrabable", &HoldObject::HasGrabable);
    }
};

// Head aim: the head (and, standing, a little of the body) turns toward a target in the IK pass.
class MouseAim : public eng::Component, public eng::IKListener {
    HC_COMPONENT(MouseAim)
public:
    eng::Ref<eng::GameObject> tartget;
    float weight = 1, bodyWeight = 0.25f, headWeight = 1, eyesWeight = 1, clampWeight = 0.6f;
    void OnEnable() override { look_ = glm::vec3(0.f); }
    void OnAnimatorIK(int layer) override;
    glm::vec3 lookPoint() const { return look_; }
    static void Describe(eng::TypeBuilder<MouseAim>& t) {
        t.field("tartget", &MouseAim::tartget).field("weight", &MouseAim::weight).field("bodyWeight", &MouseAim::bodyWeight);
        t.field("headWeight", &MouseAim::headWeight).field("eyesWeight", &MouseAim::eyesWeight);
        t.field("clampWeight", &MouseAim::clampWeight);
    }

private:
    glm::vec3 look_{0.f};
};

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
    static constexpr int kDashDamage = 1000;

    void Start() override;
    void Update() override;

    void OnFitClick();
    void OnFit();
    void AttackEnemy();
    void AttackCar();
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
    eng::Ref<eng::GameObject> driven_;
};

} // namespace Modularity
