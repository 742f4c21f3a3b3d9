/*
 * Turns stick input, HUD buttons, clip events and enemy hits into the fighter's facing, dashes,
 * damage and animation. Movement and punches start clips through AnimCtrl, and the clips call back
 * into CallBackAttack and the dodge events, where the blows land. Its animIndex is the shared
 * gate: it decides whether the stick is obeyed and whether a light hit may interrupt. Start must
 * run before the level controller, the camera target and the stick know this fighter, and HP at 0
 * shuts out further hits.
 */
#include "game/brawler/PlayerCtrl.h"

#include <cmath>

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/brawler/BaseBehavor.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/AudioManager.h"
#include "game/core/ManagerVars.h"
#include "game/core/UIManager.h"
#include "game/ui/Position3DTo2D.h"
#include "game/core/Messages.h"
#include "game/brawler/BrawlerHits.h"

HC_REGISTER(FIGHT3D::PlayerCtrl, eng::Component)

namespace FIGHT3D {

using AudioSpace::SoundType;

void PlayerCtrl::Describe(eng::TypeBuilder<PlayerCtrl>& t) {
    using P = PlayerCtrl;
    t.field("joystick", &P::joystick).field("moveSpeed", &P::moveSpeed).field("YCircumscribes", &P::YCircumscribes);
    t.field("XCircumscribes", &P::XCircumscribes).field("HP", &P::HP).field("atkDis", &P::atkDis).field("anim", &P::anim);
    t.field("m_CamForward", &P::m_CamForward).field("m_Move", &P::m_Move).field("m_Cam", &P::m_Cam);
    t.field("_cameraForward", &P::_cameraForward).field("_cameraRight", &P::_cameraRight);
    t.field("idleCameraRotateSpeed", &P::idleCameraRotateSpeed).field("moveForwardCameraRotateSpeed", &P::moveForwardCameraRotateSpeed);
    t.field("moveBackCameraRotateSpeed", &P::moveBackCameraRotateSpeed).field("camFloowTarget", &P::camFloowTarget);
    t.field("lightFX", &P::lightFX).field("fireFX", &P::fireFX).field("dir", &P::dir).field("moveEnemySpeed", &P::moveEnemySpeed);
    t.field("_OnDodgeCtrl", &P::_OnDodgeCtrl).field("_OnSkill_01Ctrl", &P::_OnSkill_01Ctrl).field("_OnSkill_02Ctrl", &P::_OnSkill_02Ctrl);
    t.field("shakeposition", &P::shakeposition).field("shakeDur", &P::shakeDur);
    t.op("OnFit", &P::OnFit).op("OnDodge", &P::OnDodge).op("OnSkill_01", &P::OnSkill_01).op("OnSkill_02", &P::OnSkill_02);
    t.op(Msg::BeAttack, &P::BeAttack).op(Msg::OnBeHit, &P::OnBeHit).op(Msg::BeHitBig, static_cast<void (P::*)()>(&P::BeHitBig)).op(Msg::OnFallGround, &P::OnFallGround);
    t.op(Msg::OnBeHitFX, &P::OnBeHitFX).op(Msg::CallBackAttack, &P::CallBackAttack);
    t.op("OnDodgeStart", &P::OnDodgeStart).op("OnDodgeExcit", &P::OnDodgeExcit);
}

void PlayerCtrl::Start() {
    if (eng::Camera* cam = eng::Camera::main(world())) m_Cam = cam->gameObject();
    const auto& info = ManagerVars::GetManagerVars()->playerInfo;
    if (eng::Transform* mesh = transform().Find("default040"))
        if (info.nowUseMarital)
            if (auto* r = mesh->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) r->material().mainTexture = info.nowUseMarital.ptr;
    // The worn skin is recognised by its texture. Skin 1 turns the fire on and the lightning off,
    // skin 3 the reverse; other skins leave the effects as they are.
    for (size_t k = 0; k < info.skinInfos.size(); ++k) {
        if (!info.nowUseMarital || info.skinInfos[k].spriteMaritalTexture.ptr != info.nowUseMarital.ptr) continue;
        if (k == 3 || k == 1) {
            for (auto& f : fireFX)
                if (f.alive()) f->SetActive(k == 1);
            if (lightFX.alive()) lightFX->SetActive(k == 3);
        }
        break;
    }
    if (!anim.alive()) anim = gameObject()->GetComponent<AnimCtrl>();
    // The callback holds a pointer to this component, so its number is kept for OnDestroy to
    // remove it; otherwise a stick that outlives the fighter would call into a destroyed object.
    if (joystick.alive()) stickListener_ = joystick->OnValueChanged.AddListener([this](glm::vec2 v) { Move(v.x, v.y, 0); });
    if (camFloowTarget.alive()) camFloowTarget->player = gameObject();
    LVCtrl::Instance()->player = gameObject();
    StartCoroutine(CopyGameStart());
}

void PlayerCtrl::OnDestroy() {
    if (joystick.alive() && stickListener_ >= 0) joystick->OnValueChanged.RemoveListener(stickListener_);
    stickListener_ = -1;
}

// Polls twice a second, so the animator may learn of a started or finished fight up to half a
// second late. Controller and animator are checked every round because either may not be there
// yet.
eng::Task PlayerCtrl::CopyGameStart() {
    while (true) {
        LVCtrl* lv = LVCtrl::Find();
        if (lv && anim.alive() && anim->anim.alive() && anim->anim->controller) anim->anim->SetBool("GameStart", lv->isGameStart);
        co_await eng::Wait(0.5);
    }
}

void PlayerCtrl::Update() {
    if (!anim.alive()) return;
    AnimCtrl& a = *anim;
    // Each flag is cleared before its action starts, so one request gives one action.
    if (_OnDodgeCtrl) { _OnDodgeCtrl = false; a.OnDodge(); }
    if (_OnSkill_01Ctrl) { _OnSkill_01Ctrl = false; a.OnSkill_01(); }
    if (_OnSkill_02Ctrl) { _OnSkill_02Ctrl = false; a.OnSkill_02(); }
}

void PlayerCtrl::Move(float x, float y, float z) {
    // Any animIndex above 0 shuts out the stick, so running cannot cut into such an action.
    if (!anim.alive() || anim->animIndex > 0) return;
    AnimCtrl& a = *anim;
    if (std::fabs(z) < 0.2f) z = 0;
    if (x == 0 && y == 0 && z == 0) {
        if (camFloowTarget.alive()) camFloowTarget->rotateSpeed = idleCameraRotateSpeed;
        a.PlayerAnim(StateAnimType::IDEL);
        a.SetApplyRootMotion(true);
        return;
    }
    // Stops a punch dash still under way, which would otherwise go on pulling the fighter towards
    // its end point.
    moveEnemyForward.Pause();
    a.SetApplyRootMotion(true);
    eng::Transform* cam = m_Cam.alive() ? &m_Cam->transform() : nullptr;
    _cameraForward = cam ? cam->forward() : glm::vec3(0, 0, 1);
    _cameraRight = cam ? cam->right() : glm::vec3(1, 0, 0);
    glm::vec3 flat(_cameraForward.x, 0, _cameraForward.z);
    // A camera looking straight down has almost no horizontal forward, so world forward stands in
    // for it.
    m_CamForward = glm::length(flat) > 1e-5f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
    // With the camera facing +z, a stick at (1, 1) gives (1, 0, 1), a heading 45 degrees to the
    // right. The vector only sets the facing; no position is written here, and root motion is left
    // on for the run clip.
    m_Move = m_CamForward * y + _cameraRight * x + glm::vec3(0, 1, 0) * z;
    const glm::vec3 look(m_Move.x, 0, m_Move.z);
    if (glm::length(look) > 1e-5f) transform().SetRotation(eng::Rot::LookRotation(glm::normalize(look)));
    a.PlayerAnim(StateAnimType::RUN);
    if (camFloowTarget.alive()) camFloowTarget->rotateSpeed = y >= 0 ? moveForwardCameraRotateSpeed : moveBackCameraRotateSpeed;
}

// True means the way is free: no collider on layer 9 within XCircumscribes ahead, measured one
// unit above the fighter's origin.
bool PlayerCtrl::ForWardMove() {
    eng::Transform& tr = transform();
    eng::RaycastHit hit;
    return !eng::Physics::Raycast(tr.position() + glm::vec3(0, 1, 0), tr.forward(), hit, XCircumscribes, 1u << 9);
}

eng::GameObject* PlayerCtrl::NearestEnemy() const {
    eng::GameObject* best = nullptr;
    float bestD = 0;
    const glm::vec3 me = transform().position();
    for (auto& e : Enemies()) {
        if (!e.alive()) continue;
        const float d = glm::distance(me, e->transform().position());
        // The strict comparison keeps the earlier entry when two are equally far.
        if (!best || d < bestD) best = e.get(), bestD = d;
    }
    return best;
}

eng::GameObject* PlayerCtrl::GetEnemy() const {
    eng::GameObject* e = NearestEnemy();
    // An enemy at exactly atkDis is still in reach.
    return e && glm::distance(transform().position(), e->transform().position()) <= atkDis ? e : nullptr;
}

void PlayerCtrl::FaceYaw(const glm::vec3& at) {
    glm::vec3 d = at - transform().position();
    d.y = 0;
    if (glm::length(d) > 1e-4f) transform().SetRotation(eng::Rot::LookRotation(glm::normalize(d)));
}

// The distance to the nearest enemy picks the approach: under 1 the fighter is placed in front of
// it at once, from 1 to under 5 he dashes there, from 5 on he punches where he stands and the
// camera turns back.
void PlayerCtrl::OnFit() {
    moveEnemyForward.Pause();
    if (eng::GameObject* e = NearestEnemy()) {
        const glm::vec3 at = e->transform().position();
        FaceYaw(at);
        if (auto* b = e->GetComponent<BaseBehavor>()) b->Idel();
        const float d = glm::distance(transform().position(), at);
        // One unit ahead of the enemy along its own facing: an enemy at (0, 0, 4) facing a fighter
        // at the origin gives (0, 0, 3).
        const glm::vec3 front = at + e->transform().forward();
        if (d < 1) {
            transform().SetPosition(front);
        } else if (d < 5) {
            if (Position3DTo2D::Reposition(&e->transform()) == glm::vec2(0.f) && camFloowTarget.alive()) camFloowTarget->Looak();
            // The enemy may be destroyed during the 0.15 s dash, so a Ref is captured and checked
            // on arrival. Facing is set again then because the end point can lie on another side
            // of the enemy.
            eng::Ref<eng::GameObject> target = e;
            moveEnemyForward = eng::Tweens::Move(transform(), front, 0.15f).SetLink(gameObject()).OnComplete([this, target] {
                if (target.alive()) FaceYaw(target->transform().position());
            });
            if (anim.alive()) anim->OnFit();
            return;
        } else if (camFloowTarget.alive()) {
            camFloowTarget->Looak();
        }
    }
    if (anim.alive()) anim->OnFit();
}

// With nobody within atkDis there is only the miss sound. Otherwise the blow covers the same
// radius around the fighter, so it is not limited to the enemy that GetEnemy found.
void PlayerCtrl::Strike(int damage, bool heavy) {
    AudioManager* audio = AudioManager::Instance();
    if (!GetEnemy()) {
        audio->AudioPlayerEffect(SoundType::拳击_玩家未打到敌人, 2);
        return;
    }
    if (eng::GameObject* fit = world().Find("Fit")) {
        eng::Tweens::Shake s;
        s.strength = shakeposition;
        s.vibrato = 10;
        s.randomness = 90;
        s.fadeOut = true;
        eng::Tweens::ShakeRotation(fit->transform(), shakeDur, s).SetLink(fit);
    }
    HitAround(transform().position(), atkDis, damage, false, heavy);
    audio->AudioPlayerEffect(SoundType::拳击_玩家打到敌人, 2);
}

// The clip's number picks the effect: 1 and 2 show a skill area, 3 to 5 are blows, 6 and 7 go on
// to the animation side as the end of an action, and others are ignored.
void PlayerCtrl::CallBackAttack(int n) {
    auto show = [this](const char* child) {
        if (eng::Transform* c = transform().Find(child)) c->gameObject()->SetActive(true);
    };
    switch (n) {
    case 1:
    case 2:
        show(n == 1 ? "Skill_1Fit" : "Skill_2Fit");
        AudioManager::Instance()->AudioPlayerEffect(n == 1 ? SoundType::拳击_玩家技能1 : SoundType::拳击_玩家技能2, 1);
        if (eng::GameObject* e = GetEnemy()) FaceYaw(e->transform().position());
        break;
    case 3:
    case 4: Strike(30); break;
    case 5: Strike(40, true); break; // the combo's last blow
    case 6:
    case 7:
        if (anim.alive()) anim->EndActionEvent(n);
        break;
    default: break;
    }
}

void PlayerCtrl::BeAttack(int damage) {
    // Keeps death from running twice when more hits arrive after the last one.
    if (HP <= 0) return;
    HP -= float(damage);
    if (HP > 0) return;
    // An overshoot is cut back: 20 HP less 30 damage would leave -10.
    HP = 0;
    if (anim.alive()) anim->OnDie();
    StartCoroutine(GameOverAfterDeath(&world()));
}


void PlayerCtrl::OnBeHit(eng::GameObject* attacker) {
    if (HP <= 0 || !anim.alive()) return;
    if (attacker) FaceYaw(attacker->transform().position());
    // From animIndex 7 up the light reaction is held back, though the fighter has already turned
    // to the attacker.
    if (anim->animIndex < 7) anim->OnBeHit();
}

// Unlike the light hit this does not look at animIndex, so it knocks the fighter down in the
// middle of any action.
void PlayerCtrl::BeHitBig(eng::GameObject* attacker) {
    if (HP <= 0 || !anim.alive()) return;
    if (attacker) FaceYaw(attacker->transform().position());
    anim->OnFallGround();
}

void PlayerCtrl::OnFallGround() {
    if (anim.alive()) anim->OnFallGround();
}

void PlayerCtrl::OnBeHitFX(int i) {
    if (HP > 0) HitFX(*gameObject(), i);
}

// Works on the enemies registered at the moment of the call. The two clip events must come as a
// pair, since the ignoring lasts until OnDodgeExcit lifts it.
void PlayerCtrl::SetDodgeIgnore(bool ignore) { IgnoreEnemies(*gameObject(), Enemies(), ignore); }

void PlayerCtrl::OnDodgeStart() { SetDodgeIgnore(true); }
void PlayerCtrl::OnDodgeExcit() { SetDodgeIgnore(false); }

} // namespace FIGHT3D
