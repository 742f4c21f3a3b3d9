/*
 * Moves the hero from joystick values: Move turns them into a camera-relative direction, a facing
 * and animator values, then steps the CharacterController, or FreeClimb on a wall. Flight is the
 * isFly flag, set and cleared by a pair of methods that also tell the camera. FallDown handles
 * height above ground through the Rigidbody and sets fallDown, which Move reads to decide whether
 * the controller stays enabled. Update keeps the height within its limits.
 */
#include "game/freemode/heroes/PlayerMoveCtrl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsManager.h"
#include "game/freemode/heroes/FlyBord.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/ui/Joystick.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/spider/FreeClimb.h"

HC_REGISTER(Modularity::PlayerMoveCtrl, eng::Component)

namespace Modularity {

void PlayerMoveCtrl::Describe(eng::TypeBuilder<PlayerMoveCtrl>& t) {
    t.field("controller", &PlayerMoveCtrl::controller).field("speedUp", &PlayerMoveCtrl::speedUp);
    t.field("m_gravity", &PlayerMoveCtrl::m_gravity).field("joystick", &PlayerMoveCtrl::joystick);
    t.field("dashSpeedUp", &PlayerMoveCtrl::dashSpeedUp);
    t.field("speed", &PlayerMoveCtrl::speed).field("m_CamForward", &PlayerMoveCtrl::m_CamForward);
    t.field("m_Move", &PlayerMoveCtrl::m_Move).field("fallDown", &PlayerMoveCtrl::fallDown);
    t.field("isFly", &PlayerMoveCtrl::isFly).field("isFlyCruises", &PlayerMoveCtrl::isFlyCruises);
    t.field("isFlyCruisesSpeed", &PlayerMoveCtrl::isFlyCruisesSpeed).field("flyHorMoveDepth", &PlayerMoveCtrl::flyHorMoveDepth);
    t.field("playerType", &PlayerMoveCtrl::playerType).field("setPos", &PlayerMoveCtrl::setPos);
    t.field("isClimbing", &PlayerMoveCtrl::isClimbing).field("isShiPin", &PlayerMoveCtrl::isShiPin);
    t.field("targetPos", &PlayerMoveCtrl::targetPos).field("flyBord", &PlayerMoveCtrl::flyBord);
    t.field("falldownspeed", &PlayerMoveCtrl::falldownspeed).field("freeY", &PlayerMoveCtrl::freeY);
    t.field("vS", &PlayerMoveCtrl::vS);
    t.op("OnFitFlyClick", &PlayerMoveCtrl::OnFitFlyClick);
    t.op("OnCloseFlyClick", &PlayerMoveCtrl::OnCloseFlyClick).op("InsPos", &PlayerMoveCtrl::InsPos);
    t.op("IsFire", &PlayerMoveCtrl::IsFire).op("OffFire", &PlayerMoveCtrl::OffFire);
}

void PlayerMoveCtrl::Awake() {
    // A joystick already assigned wins over the lookup by name. This has to be settled before
    // Start, which adds the listener to it.
    if (!joystick.alive())
        if (eng::GameObject* stick = world().Find("JoystickMove")) joystick = stick->GetComponent<Joystick>();
}

void PlayerMoveCtrl::Start() {
    StartCoroutine(LookAudio());
    Gamemanager::Instance()->player = gameObject();
    controller = gameObject()->GetComponent<eng::CharacterController>();
    m_rigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    if (eng::Camera* cam = eng::Camera::main(world())) m_Cam = cam->gameObject();
    view_ = world().FindObjectOfType<CamFloowTarget>();
    if (joystick.alive())
        listener_ = joystick->OnValueChanged.AddListener([this](glm::vec2 v) {
            // The listener stays registered while the hero is inactive, so stick values arriving
            // then must be ignored here.
            if (isActiveAndEnabled()) Move(v.x, v.y, 0);
        });
    if (m_rigidbody.alive()) {
        // FallDown applies its own downward force, so built-in gravity is off. Of the constraints,
        // only movement along Y is left free for that fall.
        m_rigidbody->SetUseGravity(false);
        m_rigidbody->SetConstraints(eng::FreezePositionX | eng::FreezePositionZ | eng::FreezeRotationX |
                                    eng::FreezeRotationY | eng::FreezeRotationZ);
    }
}

void PlayerMoveCtrl::OnDestroy() {
    // The listener captures this, so it must not outlive the component. A negative id means there
    // is nothing to remove.
    if (joystick.alive() && listener_ >= 0) joystick->OnValueChanged.RemoveListener(listener_);
    listener_ = -1;
}

eng::Animator* PlayerMoveCtrl::animator() const { return gameObject()->GetComponent<eng::Animator>(); }

// Maps the stick to a turn in degrees, testing backward first: any x with y -0.5 gives -180, (0.5,
// 0.9) counts as straight ahead and gives 0, (0.5, 0.5) gives 45 and (1, 0) gives 90.
float PlayerMoveCtrl::TurnValue(float x, float y) {
    if (y < -0.2f) return -180;
    if (std::fabs(x) < 0.6f && y > 0.8f) return 0;
    return x * 90;
}

void PlayerMoveCtrl::Move(float x, float y, float z) {
    Gamemanager* gm = Gamemanager::Instance();
    // With no input while falling or driving, the controller is switched off and the rest is
    // skipped, animation included. The next call that gets past this test switches it on again.
    if ((fallDown || gm->isDriving) && x == 0 && y == 0 && z == 0) {
        if (controller.alive()) controller->SetEnabled(false);
        return;
    }
    if (controller.alive()) controller->SetEnabled(true);
    // Off the ground a constant -1 pulls him down; on the ground the caller's z is used, which is
    // 0 from the joystick.
    const float vertical = controller.alive() && controller->isGrounded() ? z : -1.f;
    const float dir = TurnValue(x, y);
    // Comes after TurnValue, so dir still reflects the real stick. Forcing y to 1 also keeps a
    // cruising hero out of the released-stick branch below, so he flies on.
    if (isFly && isFlyCruises) y = 1;
    HulkAnimCtrl* anim = gameObject()->GetComponent<HulkAnimCtrl>();
    eng::Transform& tr = transform();
    if (x == 0 && y == 0) {
        if (view_.alive()) view_->StickReleased();
        if (playerType == PlayerType::HULK && anim) anim->SetLayerWeight(1, 0), anim->SetLayerWeight(2, 1);
        m_Move = glm::vec3(x, vertical, y);
        if (isFly) {
            const glm::vec3 e = tr.localEulerAngles();
            // Levels the pitch when he stops in the air, keeping yaw and roll.
            tr.SetLocalEulerAngles({0, e.y, e.z});
        }
        ChangeAnim(0, 0);
        if (isFly)
            if (eng::Animator* a = animator()) a->SetFloat("IdleType", 3);
        return;
    }
    gm->isLayzer = false;
    PlayerSkillCtrlBase* skills = gameObject()->GetComponent<PlayerSkillCtrlBase>();
    if (skills) skills->layzerTime = 0;
    eng::Animator* a = animator();
    if (isFly) {
        ChangeAnim(3, dir);
        // Must follow ChangeAnim, which writes its own Speed (2 for a flying IRON); the 3 written
        // here is the one that stays.
        if (a) a->SetFloat("Speed", 3);
    } else if (a) {
        a->SetFloat("Speed", gm->wuDiTime ? 4.f : 2.f);
    }
    vS = tr.position().y;
    if (m_Cam.alive()) {
        CamFloowTarget::StickAxes(m_Cam->transform(), view_.get(), _cameraForward, _cameraRight, m_CamForward);
        m_Move = m_CamForward * y + _cameraRight * x + glm::vec3(0, vertical, 0);
        if (!isClimbing) {
            auto face = [&tr](glm::vec3 d) {
                // Yaw from the horizontal part only: (0, 0, 1) gives 0 degrees, (1, 0, 0) gives
                // 90. A purely vertical move keeps the present facing, as it has no heading.
                if (d.x != 0 || d.z != 0) tr.SetEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
            };
            // While an enemy is locked or the head layer is in use, the stick moves him without
            // turning him.
            if (!gm->isLoackEnemy && !(skills && skills->isHeadLayer)) face(m_Move);
            // Runs last, so in a cruise the camera's heading overrides the stick's.
            if (isFlyCruises) face(_cameraForward);
        }
    } else {
        m_Move = glm::vec3(x, vertical, y * 0.4f);
    }
    if (isFly)
        m_Move = 2.f * (m_CamForward * y + _cameraRight * x) +
                 glm::vec3(0, flyBord.alive() ? flyBord->flySpeed * 0.5f : 0.f, 0);
    if (isClimbing) { // on a wall the stick steps the climb
        if (auto* climb = gameObject()->GetComponent<FreeClimb>(); climb && climb->isActiveAndEnabled()) climb->Tick(x, y);
    } else if (controller.alive()) {
        controller->Move(m_Move * speed * speedUp * (gm->wuDiTime ? dashSpeedUp : 1.f) * world().time().deltaTime);
    }
    // The mirror of the released-stick branch: layer 1 carries the strong hero while he moves,
    // layer 2 while he rests.
    if (playerType == PlayerType::HULK && anim) anim->SetLayerWeight(1, 1), anim->SetLayerWeight(2, 0);
}

void PlayerMoveCtrl::ChangeAnim(float moveSpedd, float dir) {
    eng::Animator* a = animator();
    if (!a) return;
    switch (playerType) {
    case PlayerType::HULK:
        if (moveSpedd > 1) {
            HulkEventCtrl* hulk = gameObject()->GetComponent<HulkEventCtrl>();
            const bool holding = hulk && hulk->holdObject.alive() && hulk->holdObject->HasGrabable.alive();
            // Values above 1 merely mean moving here; the strong hero's Speed then depends on
            // whether he holds an object.
            moveSpedd = holding ? 2.f : 1.f;
        }
        a->SetFloat("Speed", moveSpedd);
        break;
    case PlayerType::IRON: {
        // Backward, TurnValue's -180, is treated as straight ahead, so it gets the faster speedUp
        // of 3 and not the sideways 1.5. Move multiplies its controller step by this value.
        if (dir == -180) dir = 0;
        speedUp = dir == 0 ? 3.f : 1.5f;
        // On the ground the speeds 0, 1, 2 and 3 become -2, -1, 1 and 3; in flight the animator
        // gets 2 whatever came in.
        float s = moveSpedd == 1 ? -1.f : moveSpedd;
        if (s == 2) s = 1;
        a->SetFloat("Speed", isFly ? 2.f : (s == 0 ? -2.f : s));
        a->SetFloat("MoveDir", isFly ? 0.f : dir);
        break;
    }
    case PlayerType::SPRITE: a->SetFloat("Speed", moveSpedd); break;
    }
}

// Casts a ray down and either lets him fall or sets him on the ground. When the ray hits nothing,
// fallDown and the velocity stay as they were.
void PlayerMoveCtrl::FallDown() {
    eng::Animator* a = animator();
    auto setFall = [a](bool on) {
        if (a) a->SetBool("Fall", on);
    };
    if (isFly) {
        if (m_rigidbody.alive()) m_rigidbody->SetUseGravity(false), m_rigidbody->SetVelocity({0, 0, 0});
        fallDown = false;
        setFall(false);
        return;
    }
    // The ray starts a little above the feet so that the ground the hero stands on is in front of it.
    constexpr float kLift = 0.5f;
    const glm::vec3 feet = transform().position();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(feet + glm::vec3(0, kLift, 0), {0, -1, 0}, hit, eng::Physics::Infinity,
                              ~(1u << kHeroLayer))) {
        // Takes the lift back out: a hit at 1.2 leaves 0.7, so he falls; one at 0.8 leaves 0.3, so
        // he is set down. Feet sunk 0.3 into the ground also give 0.3 and are raised to the
        // surface.
        const float above = std::fabs(hit.distance - kLift);
        if (above > 0.4f) {
            fallDown = true;
            if (m_rigidbody.alive()) {
                m_rigidbody->AddForce({0, -float(falldownspeed), 0});
                // Caps the fall: once past 35 units per second downward he is put back to 30.
                if (m_rigidbody->velocity().y < -35) m_rigidbody->SetVelocity({0, -30, 0});
            }
            setFall(true);
        } else {
            transform().SetPosition({feet.x, hit.point.y, feet.z});
            if (m_rigidbody.alive()) m_rigidbody->SetVelocity({0, 0, 0});
            fallDown = false;
            setFall(false);
        }
    }
    // Close to local height zero the falling animation ends even if the ray still found a drop;
    // the fallDown flag is not touched.
    if (transform().localPosition().y <= 0.2f) setFall(false);
}

void PlayerMoveCtrl::Update() {
    eng::Transform& tr = transform();
    glm::vec3 p = tr.position();
    if (p.y < 0.2f && p.y != 0) tr.SetPosition({p.x, 0, p.z});
    // Read after the floor correction above, so the ceiling test sees the corrected height. The
    // floor is in world space, the ceiling of 80 in the parent's.
    glm::vec3 l = tr.localPosition();
    if (l.y >= 80) tr.SetLocalPosition({l.x, 80, l.z});
}

void PlayerMoveCtrl::OnFitFlyClick() {
    isFly = true;
    // CameraFollow keeps its own copy of the flag, so both must change together; a missing camera
    // or follow component is tolerated.
    if (eng::Camera* cam = eng::Camera::main(world()))
        if (auto* follow = cam->gameObject()->GetComponent<CameraFollow>()) follow->isFly = true;
}

void PlayerMoveCtrl::OnCloseFlyClick() {
    isFly = false;
    if (eng::Camera* cam = eng::Camera::main(world()))
        if (auto* follow = cam->gameObject()->GetComponent<CameraFollow>()) follow->isFly = false;
}

void PlayerMoveCtrl::InsPos() {
    // An empty list has no index to draw, hence the error. A drawn point that no longer exists
    // just leaves him where he is.
    if (setPos.empty()) throw eng::GameError("InsPos needs at least one point in setPos");
    const auto& p = setPos[eng::Rand().Index(setPos.size())];
    if (p.alive()) transform().SetPosition(p->transform().position());
}

// Plays no sound: it requests an interstitial ad every 60 seconds, the first a minute after Start,
// for as long as the coroutine runs.
eng::Task PlayerMoveCtrl::LookAudio() {
    for (;;) {
        co_await eng::Wait(60.f);
        AdsManager::Instance()->InterstitialAds("无");
    }
}

} // namespace Modularity
