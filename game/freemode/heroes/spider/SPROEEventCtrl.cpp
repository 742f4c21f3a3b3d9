/*
 * Drives the hero from two sides: the stick's listener calls Move, while Update applies gravity,
 * reads the keys and watches for walls. A few shared flags decide who may move him: `isClimb`
 * hands him to FreeClimb, GameManager's `isFlyStart` hands him to the web's tweens, and with both
 * off his own gravity has him. A web runs as a chain: IsFlyOnclick finds the anchor and starts the
 * pose, IsFlyStart sends out the web's head, its arrival starts PullTo, and PullEnd gives control
 * back. Punches and jumps are likewise split into a request and later calls that start and end
 * them.
 */
#include "game/freemode/heroes/spider/SPROEEventCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/spider/BullectSpider.h"
#include "game/freemode/heroes/spider/FreeClimb.h"
#include "game/freemode/heroes/spider/Wire.h"
#include "game/ui/Joystick.h"

HC_REGISTER(Modularity::SPROEEventCtrl, eng::Component)

namespace Modularity {

// The `op` entries expose methods by name, among them the start and end steps of punch, jump and
// web, so the strings must stay in line with whatever calls them. The tweens and the private
// members are not listed.
void SPROEEventCtrl::Describe(eng::TypeBuilder<SPROEEventCtrl>& t) {
    t.field("joystick", &SPROEEventCtrl::joystick).field("speed", &SPROEEventCtrl::speed).field("speedUp", &SPROEEventCtrl::speedUp);
    t.field("m_animator", &SPROEEventCtrl::m_animator).field("controller", &SPROEEventCtrl::controller);
    t.field("m_CamForward", &SPROEEventCtrl::m_CamForward).field("m_Move", &SPROEEventCtrl::m_Move);
    t.field("m_Cam", &SPROEEventCtrl::m_Cam).field("_cameraForward", &SPROEEventCtrl::_cameraForward);
    t.field("_cameraRight", &SPROEEventCtrl::_cameraRight).field("mainUI", &SPROEEventCtrl::mainUI);
    t.field("m_gravity", &SPROEEventCtrl::m_gravity).field("freeClimb", &SPROEEventCtrl::freeClimb).field("vS", &SPROEEventCtrl::vS);
    t.field("handLeft", &SPROEEventCtrl::handLeft).field("handRight", &SPROEEventCtrl::handRight);
    t.field("isFit", &SPROEEventCtrl::isFit).field("fitIndex", &SPROEEventCtrl::fitIndex).field("isJump", &SPROEEventCtrl::isJump);
    t.field("ym", &SPROEEventCtrl::ym).field("upPos", &SPROEEventCtrl::upPos).field("downPos", &SPROEEventCtrl::downPos);
    t.field("localPos", &SPROEEventCtrl::localPos).field("wallRayLength", &SPROEEventCtrl::wallRayLength);
    t.field("walOffSet", &SPROEEventCtrl::walOffSet).field("isClimb", &SPROEEventCtrl::isClimb);
    t.field("targetPos", &SPROEEventCtrl::targetPos).field("isWall", &SPROEEventCtrl::isWall).field("go", &SPROEEventCtrl::go);
    t.field("isCountinue", &SPROEEventCtrl::isCountinue).field("outPos", &SPROEEventCtrl::outPos);
    t.field("fitFX", &SPROEEventCtrl::fitFX).field("fitFXPos", &SPROEEventCtrl::fitFXPos);
    t.field("bullect", &SPROEEventCtrl::bullect).field("shootPos", &SPROEEventCtrl::shootPos);
    t.field("shootSpeed", &SPROEEventCtrl::shootSpeed);
    t.op("OnFitClick", &SPROEEventCtrl::OnFitClick).op("OnFitStart", &SPROEEventCtrl::OnFitStart);
    t.op("FitEnd", &SPROEEventCtrl::FitEnd).op("OnFitFX", &SPROEEventCtrl::OnFitFX).op("OnJump", &SPROEEventCtrl::OnJump);
    t.op("OnJumpStart", &SPROEEventCtrl::OnJumpStart).op("OnJumpEnd", &SPROEEventCtrl::OnJumpEnd);
    t.op("IsFlyOnclick", &SPROEEventCtrl::IsFlyOnclick).op("IsFlyStart", &SPROEEventCtrl::IsFlyStart);
    t.op("OnZhuSiBtnClick", &SPROEEventCtrl::OnZhuSiBtnClick).op("OnShootClick", &SPROEEventCtrl::OnShootClick);
    t.op("FootAudioPlay", &SPROEEventCtrl::FootAudioPlay).op("GetFaXian", &SPROEEventCtrl::GetFaXian);
}

void SPROEEventCtrl::Start() {
    if (!joystick.alive())
        if (eng::GameObject* stick = world().Find("JoystickMove")) joystick = stick->GetComponent<Joystick>();
    if (joystick.alive())
        listener_ = joystick->OnValueChanged.AddListener([this](glm::vec2 v) {
            if (isActiveAndEnabled()) Move(v.x, v.y, 0);
        });
    controller = gameObject()->GetComponent<eng::CharacterController>();
    if (!m_animator.alive()) m_animator = gameObject()->GetComponent<eng::Animator>();
    if (!freeClimb.alive()) freeClimb = gameObject()->GetComponent<FreeClimb>();
    if (eng::Camera* cam = eng::Camera::main(world())) m_Cam = cam->gameObject();
    view_ = world().FindObjectOfType<CamFloowTarget>();
    if (m_animator.alive()) m_animator->SetFloat("IdleType", 2);
    // Gamemanager and GameManager are two different classes: this one holds the player and the
    // enemies, the other the `isFlyStart` flag.
    Gamemanager::Instance()->player = gameObject();
}

void SPROEEventCtrl::OnDestroy() {
    // An id below zero means that nothing was subscribed, as when no joystick was found in Start.
    if (joystick.alive() && listener_ >= 0) joystick->OnValueChanged.RemoveListener(listener_);
    listener_ = -1;
}

bool SPROEEventCtrl::Pressed(const char* key) const {
    if (!world().input().GetKeyDown(key)) return false;
    // a key the HUD's input map gives to one of his buttons already pressed it
    auto* map = world().FindExtension<eng::input::InputSystem>();
    // Without an input map no key is reserved and each press counts.
    return !(map && map->Reserves(key));
}

// Gravity runs before the floor check, so a fall that ends below height 0 is corrected in the same
// frame. The keys come next, so a jump or web begun now already counts for the wall checks after
// them.
void SPROEEventCtrl::Update() {
    IsOnGround();
    eng::Transform& tr = transform();
    if (glm::vec3 p = tr.position(); p.y < 0) tr.SetPosition({p.x, 0, p.z});
    if (Pressed("j")) OnFitClick();
    if (Pressed("space")) OnJump();
    if (Pressed("k")) IsFlyOnclick();
    if (isClimb) IsOnTop();
    else if (!GameManager::Instance()->isFlyStart) CheckClimb(); // (on his web he catches the wall where it ends)
}

// ---- walking and gravity ----------------------------------------------------------------------------------

void SPROEEventCtrl::Move(float x, float y, float) {
    eng::Animator* a = m_animator.get();
    if (a && a->GetBool("Fit")) return;
    if (x == 0 && y == 0) {
        if (view_.alive()) view_->StickReleased();
        // FreeClimb is still ticked with a centred stick, so it learns that there is no input.
        if (isClimb && freeClimb.alive()) freeClimb->Tick(0, 0);
        else if (a) a->SetFloat("Speed", 0);
        return;
    }
    if (isClimb) {
        // IsOnTop has to run first: it may put him over the edge and switch FreeClimb off, and
        // then there is nothing left to tick.
        if (IsOnTop() && freeClimb.alive()) freeClimb->Tick(x, y);
    } else {
        const eng::AnimatorStateInfo s = a ? a->GetCurrentStateInfo(0) : eng::AnimatorStateInfo{};
        // Walking starts from the idle or jump state; once "Speed" is 1 the other states let him
        // go on. After a release sets it to 0, a new push waits until the animator is back in one
        // of those two.
        if (a && !s.IsName("Base Layer.IdleBlend") && a->GetFloat("Speed") < 1 && !s.IsName("Base Layer.Jumping 0")) return;
        eng::Transform& tr = transform();
        vS = tr.position().y;
        if (m_Cam.alive()) {
            CamFloowTarget::StickAxes(m_Cam->transform(), view_.get(), _cameraForward, _cameraRight, m_CamForward);
            m_Move = m_CamForward * y + _cameraRight * x;
            // Yaw is measured from +z toward +x: a move along +x gives 90 degrees, along +z gives
            // 0. The test keeps his heading when there is no horizontal move, where atan2 would
            // give 0.
            if (m_Move.x != 0 || m_Move.z != 0) tr.SetEulerAngles({0, glm::degrees(std::atan2(m_Move.x, m_Move.z)), 0});
        } else {
            m_Move = glm::vec3(1, 0, 0) * x + glm::vec3(0, 0, 1) * y;
        }
        if (controller.alive() && controller->isActiveAndEnabled())
            controller->Move(m_Move * speed * speedUp * world().time().deltaTime);
        else
            tr.SetPosition(tr.position() + m_Move * speed * speedUp * world().time().deltaTime);
        // Undoes a climb of more than 0.3 in one step while keeping the sideways move: from height
        // 2, arriving at 2.4 puts him back at 2, but 2.2 stays.
        if (glm::vec3 p = tr.position(); p.y > vS + 0.3f) tr.SetPosition({p.x, vS, p.z});
    }
    if (a) a->SetFloat("Speed", 1);
}

void SPROEEventCtrl::IsOnGround() {
    if (isClimb || GameManager::Instance()->isFlyStart) return; // (the web holds him, its pull carries him)
    eng::Transform& tr = transform();
    const float dt = world().time().deltaTime;
    // (the ray starts a little above the feet, inside his own capsule, which it does not see)
    constexpr float kLift = 0.1f;
    eng::RaycastHit under;
    const glm::vec3 p = tr.position();
    const bool ground = eng::Physics::Raycast(p + glm::vec3(0, kLift, 0), {0, -1, 0}, under);
    if (m_gravity < 8) {
        m_gravity += 12 * dt;
        // `ym` is his vertical speed. A negative `m_gravity` makes it grow and a positive one
        // makes it shrink, which gives the arc a soft take-off.
        ym += m_gravity * dt * -4;
        float y = p.y + ym * dt;
        // falling, he lands on what is under him rather than through it
        if (ym < 0 && ground && y <= under.point.y) {
            y = under.point.y;
            m_gravity = 8;
            ym = 0;
        }
        tr.SetPosition({p.x, y, p.z});
        return;
    }
    // Gaps up to 0.2 are left alone. Larger ones close at 9 units a second, and the max stops him
    // at the ground: with a gap of 0.25 and a frame of 0.05 s the drop would be 0.45, so he is set
    // on the hit point.
    if (ground && under.distance - kLift > 0.2f) tr.SetPosition({p.x, std::max(p.y - 9 * dt, under.point.y), p.z});
    // The next arc must start from zero speed, since the branch above only adds to it.
    ym = 0;
}

// ---- punches ------------------------------------------------------------------------------------------------

void SPROEEventCtrl::OnFitClick() {
    if (GameManager::Instance()->isFlyStart || isClimb || !m_animator.alive()) return;
    isFit = true;
    m_animator->SetBool("Fit", true);
    m_animator->SetFloat("Speed", 0);
    m_animator->SetInteger("FitIndex", 1);
}

// Setting "FitIndex" back to 0 uses up the request, so a click during this punch can set it to 1
// anew.
void SPROEEventCtrl::OnFitStart(int n) {
    fitIndex = n;
    if (!m_animator.alive()) return;
    m_animator->SetFloat("Speed", 0);
    m_animator->SetBool("Fit", true);
    m_animator->SetInteger("FitIndex", 0);
}

void SPROEEventCtrl::FitEnd(int n) {
    isFit = false;
    // An end that belongs to an earlier punch must not stop the current one: if 2 has started when
    // FitEnd(1) arrives, "Fit" stays set until FitEnd(2).
    if (n != fitIndex) return;
    if (m_animator.alive()) m_animator->SetBool("Fit", false);
    fitIndex = 0;
}

void SPROEEventCtrl::OnFitFX() {
    if (!fitFX) return;
    // the blow goes at the nearest enemy in reach of his fists
    eng::GameObject* nearest = nullptr;
    // Starting from the reach makes the search ignore enemies at 3 units or more.
    float best = kFistReach;
    for (auto& e : Gamemanager::Instance()->enemyList)
        if (e.alive())
            if (const float d = glm::distance(e->transform().position(), transform().position()); d < best) best = d, nearest = e.get();
    if (nearest) {
        const glm::vec3 p = nearest->transform().position();
        // He turns before the effect is made, because the effect takes its rotation from him.
        RotationTo(p.x, p.y, p.z);
    }
    const eng::Transform& at = fitFXPos.alive() ? fitFXPos->transform() : transform();
    world().Destroy(world().Instantiate(*fitFX, at.position(), transform().rotation()), 1);
}

// ---- jumping and climbing -----------------------------------------------------------------------------------

void SPROEEventCtrl::OnJump() {
    if (GameManager::Instance()->isFlyStart || isJump) return;
    isJump = true;
    if (isClimb) {
        if (freeClimb.alive()) freeClimb->SetEnabled(false);
        // He is set 3 units back from the wall while the controller is still off, and FreeClimb is
        // already disabled so that it no longer holds him.
        transform().SetPosition(transform().position() - transform().forward() * 3.f);
        isClimb = false;
        if (controller.alive()) controller->SetEnabled(true);
    }
    if (!m_animator.alive()) return;
    m_animator->SetBool("Jump", true);
    m_animator->SetBool("Fit", false);
    m_animator->SetBool("IsFlying", false);
    m_animator->SetInteger("FitIndex", 0);
    m_animator->SetBool("IsClimbing", false);
}

void SPROEEventCtrl::OnJumpEnd() {
    if (m_animator.alive()) m_animator->SetBool("Jump", false);
    isJump = false;
}

// A wall is caught only when three things hold: he is more than 0.5 above the ground, and both the
// upper and the lower probe see a wall closer than 0.7. Standing before a wall gives a count of 1
// at most, so walking into it does not start a climb.
void SPROEEventCtrl::CheckClimb() {
    const glm::vec3 me = transform().position(), fwd = transform().forward();
    eng::RaycastHit hit;
    const bool airborne = eng::Physics::Raycast(me, {0, -1, 0}, hit, 200, kGroundMask) && hit.distance > 0.5f;
    // Being near the ground, or finding none within 200 below, allows a new try.
    if (!airborne) noHold_ = false;
    if (noHold_) return;
    int count = airborne ? 1 : 0;
    auto wallAhead = [&](const eng::Ref<eng::GameObject>& probe) {
        return probe.alive() && eng::Physics::Raycast(probe->transform().position(), fwd, hit, 20, kWallMask) && hit.distance < 0.7f;
    };
    if (wallAhead(upPos)) count += 1;
    if (count == 2 && wallAhead(downPos)) {
        isWall = true;
        InitClimb();
    }
}

// The controller goes off before FreeClimb comes on, so the two do not both move him. `isClimbing`
// is read right after enabling, so FreeClimb has to settle whether it found a surface within
// SetEnabled.
void SPROEEventCtrl::InitClimb() {
    isWall = false;
    if (m_animator.alive()) m_animator->SetBool("IsClimbing", true);
    if (controller.alive()) controller->SetEnabled(false);
    isClimb = true;
    // the jump is over once he holds a wall: he comes off it falling
    m_gravity = 8;
    ym = 0;
    if (freeClimb.alive()) freeClimb->SetEnabled(true);
    if (m_animator.alive()) m_animator->SetBool("Jump", false);
    // OnJump refuses while this is set, so he could not jump off the wall without the reset.
    isJump = false;
    // A wall with nothing to hold on to (no climbing surface) is not clung to: he drops off it.
    if (!freeClimb.alive() || !freeClimb->isClimbing) {
        LetGo();
        // Without this, CheckClimb would catch the same wall again on the next frame of the fall.
        noHold_ = true;
    }
}

// Changes flags and components but not his position; with `isClimb` off, gravity takes him from
// the next Update, unless a web does.
void SPROEEventCtrl::LetGo() {
    isClimb = false;
    isWall = false;
    if (m_animator.alive()) m_animator->SetBool("IsClimbing", false);
    if (controller.alive()) controller->SetEnabled(true);
    if (freeClimb.alive()) freeClimb->SetEnabled(false);
}

// True means that he is still on the wall, or that a probe is missing and the top cannot be
// judged; false means that this call has just moved him over the edge. Update calls it too, so the
// edge is noticed without stick input.
bool SPROEEventCtrl::IsOnTop() {
    if (!upPos.alive() || !downPos.alive()) return true;
    eng::RaycastHit hit;
    const glm::vec3 me = transform().position(), fwd = transform().forward();
    const bool grounded = eng::Physics::Raycast(me, {0, -1, 0}, hit, 200, kGroundMask);
    int result = 0;
    const glm::vec3 up = upPos->transform().position(), down = downPos->transform().position();
    // The top needs the upper probe to have lost the wall while the lower one still has it. Rays
    // start one unit behind the probes so that a probe inside the wall still meets its face, and
    // distances are taken from the probe. A result of 1, no ground below, leaves him climbing.
    if (!eng::Physics::Raycast(up - fwd, fwd, hit, 5, kWebMask) || glm::distance(hit.point, up) > 1) result = grounded ? 2 : 1;
    if (result == 2 && eng::Physics::Raycast(down - fwd, fwd, hit, 5, kWebMask) && glm::distance(hit.point, down) < 0.5f) {
        LetGo(); // over the top
        if (m_animator.alive()) m_animator->Play("MoveBlend");
        // Uses the position read at the start: from height 10 he goes to 13 and one unit forward,
        // and gravity then lowers him onto the top.
        transform().SetPosition(me + glm::vec3(0, 3, 0) + fwd);
        return false;
    }
    return true;
}

// ---- the web ------------------------------------------------------------------------------------------------

eng::GameObject* SPROEEventCtrl::WireObject() const {
    eng::Transform* w = transform().Find("Wire");
    return w ? w->gameObject() : nullptr;
}

// Gives a point in each case, falling back from the camera's "centerPoint" child to 30 units along
// its view, or to 10 units ahead of him without a camera.
glm::vec3 SPROEEventCtrl::CenterPoint() const {
    if (!m_Cam.alive()) return transform().position() + transform().forward() * 10.f;
    if (eng::Transform* c = m_Cam->transform().Find("centerPoint")) return c->position();
    return m_Cam->transform().position() + m_Cam->transform().forward() * 30.f;
}

// Turns about the vertical axis only, so `y` has no effect, and a point straight above or below
// leaves his heading as it is.
void SPROEEventCtrl::RotationTo(float x, float y, float z) {
    const glm::vec3 d = glm::vec3(x, y, z) - transform().position();
    if (d.x != 0 || d.z != 0) transform().SetEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
}

void SPROEEventCtrl::SetFollowDistance(float d) {
    if (m_Cam.alive())
        if (auto* follow = m_Cam->GetComponent<CameraFollow>()) follow->distance = d;
}

// A zero `outPos` means that no anchor was found, which is why it is cleared first; callers test
// for it. The reach of 50 counts from the camera, the minimum of 5 from him: a surface 4 units
// from him is refused even with the camera far behind.
void SPROEEventCtrl::CenterPointHit() {
    outPos = glm::vec3(0.f);
    eng::Camera* cam = m_Cam.alive() ? m_Cam->GetComponent<eng::Camera>() : nullptr;
    if (!cam) return;
    const eng::Ray ray = cam->ScreenPointToRay({float(cam->pixelWidth() / 2), float(cam->pixelHeight() / 2), 0});
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(ray.origin, ray.direction, hit, kWebReach, kWebMask) &&
        glm::distance(hit.point, transform().position()) > kWebNearest)
        outPos = hit.point;
    eng::Log::Debug("web anchor " + std::to_string(outPos.x) + ", " + std::to_string(outPos.y) + ", " + std::to_string(outPos.z));
}

void SPROEEventCtrl::IsFlyOnclick() {
    if (!isCountinue) return;
    // The lock is taken before the aim is tested, so a try that finds no anchor also costs the 0.4
    // s.
    isCountinue = false;
    world().After(kWebLock, gameObject(), [this] { isCountinue = true; });
    CenterPointHit();
    if (outPos == glm::vec3(0.f)) return;
    GameManager* gm = GameManager::Instance();
    eng::Animator* a = m_animator.get();
    const eng::AnimatorStateInfo s = a ? a->GetCurrentStateInfo(0) : eng::AnimatorStateInfo{};
    // The web is shot standing, running or from a wall (he lets go of it to swing): the pose's clip fires it.
    if (!s.IsName("Base Layer.IdleBlend") && !s.IsName("Base Layer.MoveBlend") && !isClimb) return;
    if (isClimb) LetGo();
    a->SetBool("Jump", false);
    a->SetBool("Fit", false);
    a->SetBool("IsFlying", true);
    a->SetInteger("FitIndex", 0);
    const glm::vec3 c = CenterPoint();
    RotationTo(c.x, c.y, c.z);
    // A new web in mid-flight needs the old wire hidden, since OnZhuSiBtnClick returns while it is
    // active.
    if (gm->isFlyStart)
        if (eng::GameObject* w = WireObject()) w->SetActive(false);
    // From here gravity, wall catching, punches and jumps are held off until the flag is cleared.
    gm->isFlyStart = true;
    // A pose that never fired its web (its clip cut short) does not leave him held in the air.
    world().After(kPoseLimit, gameObject(), [this] {
        GameManager* g = GameManager::Instance();
        eng::GameObject* w = WireObject();
        // An active wire or a running tween shows that the web did go out; the flag is then left
        // to PullEnd.
        if (!g->isFlyStart || tw1.active() || tw2.active() || (w && w->activeSelf())) return;
        g->isFlyStart = false;
        if (m_animator.alive()) m_animator->SetBool("IsFlying", false);
    });
}

void SPROEEventCtrl::OnZhuSiBtnClick() {
    eng::Log::Debug("Start秋千");
    SetFollowDistance(kSwingDistance);
    eng::GameObject* wireObj = WireObject();
    if (!wireObj || wireObj->activeSelf()) return;
    // Stops the pull of an earlier web, which would otherwise go on moving him while the new head
    // flies.
    for (eng::Tween* t : {&tw1, &move, &tw2})
        if (t->active()) t->Pause();
    std::string error;
    auto head = eng::Resources::Load<eng::Template>(kWebHead, error);
    if (!head) {
        eng::Log::Error(error);
        // Without a head no tween would ever reach PullEnd, so the flight flags are cleared here.
        GameManager::Instance()->isFlyStart = false;
        if (m_animator.alive()) m_animator->SetBool("IsFlying", false);
        return;
    }
    // PullEnd only hides the last head, so it is destroyed when the next one is made.
    if (go.alive()) world().Destroy(go.get());
    go = world().Instantiate(*head);
    RotationTo(outPos.x, outPos.y, outPos.z);
    wireObj->SetActive(true);
    Wire* wire = wireObj->GetComponent<Wire>();
    if (wire) wire->endPos = go;
    const glm::vec3 from = wire && wire->startPos.alive() ? wire->startPos->transform().position() : transform().position();
    go->transform().SetPosition(from);
    go->transform().LookAt(outPos);
    go->SetActive(true);
    // The head ends 2 units above the anchor after 0.3 s, however far that is. He is not pulled
    // until it arrives.
    tw1 = eng::Tweens::Move(go->transform(), outPos + glm::vec3(0, 2, 0), kWebHeadTime).SetLink(go.get());
    move = tw1;
    tw1.OnComplete([this] { PullTo(); });
    const glm::vec3 c = CenterPoint();
    // This later turn, toward the aim point rather than the anchor, sets the heading he flies
    // with.
    RotationTo(c.x, c.y, c.z);
}

void SPROEEventCtrl::PullTo() {
    const glm::vec3 me = transform().position(), d = outPos - me;
    const float len = glm::length(d);
    const glm::vec3 end = outPos - (len > kPullShort ? d / len * kPullShort : d);
    tw2 = eng::Tweens::Move(transform(), end, len / kPullSpeed).SetEase(eng::Ease::Linear).SetLink(gameObject());
    tw2.OnComplete([this] { PullEnd(); });
}

void SPROEEventCtrl::PullEnd() {
    if (go.alive()) go->SetActive(false);
    // Gravity and CheckClimb work again from the next Update, so a wall in front of him can be
    // caught there.
    GameManager::Instance()->isFlyStart = false;
    if (eng::GameObject* w = WireObject()) w->SetActive(false);
    if (m_animator.alive()) m_animator->SetBool("IsFlying", false);
    SetFollowDistance(kRestDistance);
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(transform().position(), {0, -1, 0}, hit, 200, kGroundMask) && hit.distance > 1 && freeClimb.alive() &&
        freeClimb->isActiveAndEnabled())
        freeClimb->Tick(0, 0);
    if (m_animator.alive()) m_animator->speed = 1;
}

// ---- web bullets --------------------------------------------------------------------------------------------

void SPROEEventCtrl::OnShootClick() {
    if (shootLocked_ || !bullect) return;
    shootLocked_ = true;
    world().After(kShootLock, gameObject(), [this] { shootLocked_ = false; });
    // Each shot first tidies up after the earlier ones: bullets already gone leave the list,
    // hidden ones are destroyed and dropped, and active ones stay.
    std::erase_if(bullets_, [this](const eng::Ref<eng::GameObject>& b) {
        if (!b.alive()) return true;
        if (b->activeSelf()) return false;
        world().Destroy(b.get()); // burst and hidden: its burst has done its work
        return true;
    });
    // At the aim target if there is one, else the nearest enemy ahead, else the point under the screen's centre.
    Gamemanager* gm = Gamemanager::Instance();
    const glm::vec3 me = transform().position(), fwd = transform().forward();
    eng::GameObject* target = gm->GetZhunXingEnemy();
    if (!target)
        for (auto& e : gm->enemyList) {
            if (!e.alive()) continue;
            const glm::vec3 to = e->transform().position() - me;
            // The first enemy in list order that is closer than 40 and in the half-space before
            // him is taken; a positive dot product means less than 90 degrees off his forward.
            if (glm::length(to) < kShootReach && glm::dot(to, fwd) > 0) {
                target = e.get();
                break;
            }
        }
    const eng::Transform& from = shootPos.alive() ? shootPos->transform() : transform();
    glm::vec3 aim;
    if (target) {
        // Aims one unit above the enemy's origin.
        aim = target->transform().position() + glm::vec3(0, 1, 0);
    } else {
        CenterPointHit();
        // CenterPointHit has just renewed `outPos`; if it found nothing, the bullet still gets a
        // direction from CenterPoint.
        aim = outPos != glm::vec3(0.f) ? outPos : CenterPoint();
    }
    if (target) RotationTo(aim.x, aim.y, aim.z);
    // `from` refers to the live transform, so its position is read after the turn. The length test
    // avoids normalizing a zero vector when the muzzle sits on the aim point.
    const glm::vec3 dir = glm::length(aim - from.position()) > 1e-4f ? glm::normalize(aim - from.position()) : fwd;
    eng::GameObject* b = world().Instantiate(*bullect, from.position(), eng::Rot::LookRotation(dir));
    if (auto* bullet = b->GetComponent<BullectSpider>()) {
        bullet->target = target;
        bullet->targetPos = aim;
    }
    if (auto* body = b->GetComponent<eng::Rigidbody>()) body->SetVelocity(dir * shootSpeed);
    // Kept so that a later shot can remove it once it is hidden.
    bullets_.push_back(b);
}

} // namespace Modularity
