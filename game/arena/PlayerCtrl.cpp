/*
 * Drives the arena fighter: stick and button input becomes AnimCtrl states, and numbered calls to
 * CallBackAttack carry out the blows, pick-ups and throws. Move sets the facing and steps across
 * the lane while root motion carries the run; LateUpdate then corrects the position against sides,
 * walls and bosses. Enemies are found through LvCtrl's enemylist, and Start registers the fighter
 * with LvCtrl. BeAttack lowers HP, and at 0 Die starts the death and game-over sequence, after
 * which further hits have no effect.
 */
#include "game/arena/PlayerCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/core/ManagerVars.h"
#include "game/arena/WeaponF3D.h"
#include "game/core/AudioManager.h"
#include "game/core/UIManager.h"
#include "game/arena/ArenaMessages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(FightingSpace::PlayerCtrl, eng::Component)

namespace FightingSpace {

using AudioSpace::SoundType;

void PlayerCtrl::Describe(eng::TypeBuilder<PlayerCtrl>& t) {
    t.field("joystick", &PlayerCtrl::joystick).field("moveSpeed", &PlayerCtrl::moveSpeed).field("YCircumscribes", &PlayerCtrl::YCircumscribes);
    t.field("XCircumscribes", &PlayerCtrl::XCircumscribes).field("HP", &PlayerCtrl::HP).field("atkDis", &PlayerCtrl::atkDis);
    t.field("anim", &PlayerCtrl::anim).field("dir", &PlayerCtrl::dir);
    t.field("_OnDodgeCtrl", &PlayerCtrl::_OnDodgeCtrl).field("_OnSkill_01Ctrl", &PlayerCtrl::_OnSkill_01Ctrl);
    t.field("_OnSkill_02Ctrl", &PlayerCtrl::_OnSkill_02Ctrl).field("_OnSkill_pickUp", &PlayerCtrl::_OnSkill_pickUp);
    t.field("_OnSkill_throw", &PlayerCtrl::_OnSkill_throw).field("getGo", &PlayerCtrl::getGo).field("getGoS", &PlayerCtrl::getGoS);
    // The Msg names have to be the ones senders use: an enemy shot, for example, sends
    // Msg::BeAttack and Msg::BeHit.
    t.op(Msg::OnFit, &PlayerCtrl::OnFit).op("OnDodge", &PlayerCtrl::OnDodge).op("OnSkill_01", &PlayerCtrl::OnSkill_01);
    t.op("OnSkill_02", &PlayerCtrl::OnSkill_02).op("OnPickUp", &PlayerCtrl::OnPickUp).op("OnThrow", &PlayerCtrl::OnThrow);
    t.op(Msg::BeAttack, &PlayerCtrl::BeAttack).op(Msg::BeHit, &PlayerCtrl::BeHit).op(Msg::BeHitBig, &PlayerCtrl::BeHitBig);
    t.op(Msg::OnBeHitFX, &PlayerCtrl::OnBeHitFX).op(Msg::CallBackAttack, &PlayerCtrl::CallBackAttack);
    t.op(Msg::OnDodgeStart, &PlayerCtrl::OnDodgeStart).op(Msg::OnDodgeExcit, &PlayerCtrl::OnDodgeExcit);
}

void PlayerCtrl::Start() {
    // The chosen skin on the fighter's mesh.
    if (eng::Transform* mesh = transform().Find("default040")) {
        const auto& skin = ManagerVars::GetManagerVars()->playerInfo.nowUseMarital;
        if (skin)
            if (auto* r = mesh->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) r->material().mainTexture = skin.ptr;
    }
    if (!anim.alive()) anim = gameObject()->GetComponent<AnimCtrl>();
    // The listener captures this, so OnDestroy has to remove it; stickListener_ keeps the handle,
    // with a negative value for none.
    if (joystick.alive()) stickListener_ = joystick->OnValueChanged.AddListener([this](glm::vec2 v) { Move(v.x, v.y, 0); });
    LvCtrl::Instance()->player = gameObject();
}

void PlayerCtrl::OnDestroy() {
    if (joystick.alive() && stickListener_ >= 0) joystick->OnValueChanged.RemoveListener(stickListener_);
    stickListener_ = -1;
}

void PlayerCtrl::Update() {
    if (!anim.alive()) return;
    // The roll has a binding of its own (Space by default, rebindable), also while its button is not on
    // screen yet; a world without the input map (bare tests) rolls on Space.
    auto* in = world().FindExtension<eng::input::InputSystem>();
    if (in ? in->Pressed("dodge") : world().input().GetKeyDown("space")) _OnDodgeCtrl = true;
    AnimCtrl& a = *anim;
    // Each flag is cleared before its call, so one request is passed on once, whether or not
    // AnimCtrl acts on it.
    if (_OnDodgeCtrl) { _OnDodgeCtrl = false; a.OnDodge(); }
    if (_OnSkill_01Ctrl) { _OnSkill_01Ctrl = false; a.OnSkill_01(); }
    if (_OnSkill_02Ctrl) { _OnSkill_02Ctrl = false; a.OnSkill_02(); }
    if (_OnSkill_pickUp) { _OnSkill_pickUp = false; eng::Log::Debug("拾取物体"); a.OnSkill_PickUp(); }
    if (_OnSkill_throw) { _OnSkill_throw = false; a.OnSkill_Throw(); }
}

void PlayerCtrl::OnFit() {
    if (anim.alive()) anim->OnFit();
}

// The stick's x turns the fighter along the lane, and y shifts its local x across it. Input is
// ignored while animIndex is above 0, so a running action keeps its animation and root motion.
void PlayerCtrl::Move(float x, float y, float z) {
    if (!anim.alive() || anim->animIndex > 0) return;
    AnimCtrl& a = *anim;
    // Below 0.3 sideways the run animation must not carry the fighter forward, so root motion goes
    // off and only the step across the lane moves it.
    if (std::fabs(x) < 0.3f) {
        x = 0;
        a.SetApplyRootMotion(false);
    } else {
        a.SetApplyRootMotion(true);
    }
    if (std::fabs(z) < 0.2f) z = 0;
    if (x == 0 && y == 0 && z == 0) {
        a.PlayerAnim(StateAnimType::IDEL);
        a.SetApplyRootMotion(true);
        return;
    }
    a.PlayerAnim(StateAnimType::RUN);
    if (a.stateAnim == StateAnimType::RUN && a.anim.alive() && a.anim->GetFloat("Speed") == 0) a.PlayerAnim(StateAnimType::IDEL);
    eng::Transform& tr = transform();
    if (x > 0) {
        dir = 1;
        if (!ForWardMove()) a.SetApplyRootMotion(false);
        tr.SetLocalEulerAngles({0, 180, 0});
    } else if (x < 0) {
        dir = -1;
        if (!ForWardMove()) a.SetApplyRootMotion(false);
        tr.SetLocalEulerAngles({0, 0, 0});
    }
    // Stick up steps towards larger x, down towards smaller, whichever way the fighter faces (before
    // any left or right input its facing and dir need not agree), and never past either side.
    const float step = world().time().deltaTime * moveSpeed;
    glm::vec3 p = tr.localPosition();
    // The inner max leaves a fighter already outside where it is: with the side at 2 and a step of
    // 0.04, x 1.99 stops at 2, while 2.5 stays 2.5.
    if (y >= 0.3f) p.x = std::min(p.x + step, std::max(p.x, YCircumscribes.y));
    else if (y <= -0.3f) p.x = std::max(p.x - step, std::min(p.x, YCircumscribes.x));
    tr.SetLocalPosition(p);
}

void PlayerCtrl::LateUpdate() {
    KeepOnLane(hasLastPos_ ? lastPos_ : transform().position());
    // Stored after the correction, so the next frame is measured from a position that was already
    // allowed.
    lastPos_ = transform().position();
    hasLastPos_ = true;
}

void PlayerCtrl::KeepOnLane(const glm::vec3& from) {
    eng::Transform& tr = transform();
    // A move outwards past a side is undone (a fighter placed outside is not pulled in).
    glm::vec3 p = tr.localPosition();
    if (p.x > YCircumscribes.y && p.x > from.x) p.x = std::max(YCircumscribes.y, from.x);
    if (p.x < YCircumscribes.x && p.x < from.x) p.x = std::min(YCircumscribes.x, from.x);
    tr.SetLocalPosition(p);
    // Run, roll, knock-back and root motion all end here: a move along z that crossed an end wall
    // since the last frame stops in front of it.
    const glm::vec3 now = tr.position();
    const float dz = now.z - from.z;
    if (std::fabs(dz) < 1e-5f) return;
    constexpr float kHalfWidth = 0.35f; // the fighter's box and a little room
    const glm::vec3 start(now.x, from.y + 1.f, from.z), way(0, 0, dz > 0 ? 1.f : -1.f);
    eng::RaycastHit hit;
    // The ray starts at the old z, so a fast move cannot skip a thin wall. From z 1.0 to 1.5 with
    // a wall at 1.6, the ray is 0.85 long, hits, and the fighter stops at 1.25.
    if (eng::Physics::Raycast(start, way, hit, std::fabs(dz) + kHalfWidth, 512u)) {
        glm::vec3 stop = now;
        stop.z = hit.point.z - way.z * kHalfWidth;
        tr.SetPosition(stop);
    }
    // Nor into a boss's body, unless rolling through it: stopped a body's width away along the lane.
    if (!anim.alive() || anim->CurrentState() == "froward") return;
    LvCtrl* lv = LvCtrl::Find();
    if (!lv) return;
    constexpr float kBodyWidth = 0.7f;
    for (auto& e : lv->enemylist) {
        auto* b = e.alive() ? e->GetComponent<Enemy::EnemyBehaviorBase>() : nullptr;
        if (!b || !b->isBoos || b->hp <= 0) continue;
        glm::vec3 p = tr.position();
        const glm::vec3 q = e->transform().position();
        // gap is the squared z distance at which the fighter just touches a circle of radius 0.7
        // around the boss. With dx 0.42 it is 0.49 - 0.1764 = 0.3136, so the fighter is put 0.56
        // away along z. A gap of 0 or less means it passes beside the boss, and leaving then also
        // keeps sqrt from a negative number.
        const float dx = p.x - q.x, gap = kBodyWidth * kBodyWidth - dx * dx;
        if (gap <= 0 || std::hypot(dx, p.z - q.z) >= kBodyWidth) continue;
        const float side = (from.z - q.z) != 0 ? (from.z < q.z ? -1.f : 1.f) : (p.z < q.z ? -1.f : 1.f);
        p.z = q.z + side * std::sqrt(gap); // back on the side it came from
        tr.SetPosition(p);
    }
}

// Returns true when the way ahead is clear. Otherwise the fighter is set back from the position of
// the object hit, not from the hit point: an object at z 10, fwd.z 1 and XCircumscribes 1 give z
// 9.1.
bool PlayerCtrl::ForWardMove() {
    eng::Transform& tr = transform();
    eng::RaycastHit hit;
    const glm::vec3 fwd = tr.forward();
    if (!eng::Physics::Raycast(tr.position() + glm::vec3(0, 1, 0), fwd + glm::vec3(0, 1, 0), hit, XCircumscribes, 512u)) return true;
    glm::vec3 p = tr.position();
    p.z = hit.gameObject->transform().position().z + fwd.z * XCircumscribes * -0.9f;
    tr.SetPosition(p);
    return false;
}

// Finds the nearest enemy first and tests atkDis last, so null means that nobody is in reach or no
// LvCtrl exists. On a tie the earlier entry wins.
eng::GameObject* PlayerCtrl::GetEnemy() const {
    eng::GameObject* best = nullptr;
    float bestD = 0;
    const glm::vec3 me = transform().position();
    LvCtrl* lv = LvCtrl::Find();
    if (!lv) return nullptr;
    for (auto& e : lv->enemylist) {
        if (!e.alive()) continue;
        float d = glm::distance(me, e->transform().position());
        if (!best || d < bestD) best = e.get(), bestD = d;
    }
    return best && bestD <= atkDis ? best : nullptr;
}

// Compares z only and leaves dir alone; with no enemy in reach the facing stays.
void PlayerCtrl::LookEnemy() {
    if (eng::GameObject* e = GetEnemy())
        transform().SetLocalEulerAngles({0, transform().position().z < e->transform().position().z ? 0.f : 180.f, 0});
}

// Hits every listed enemy within atkDis, not just the nearest; GetEnemy only decides whether the
// blow counts as a miss.
void PlayerCtrl::Strike(bool right, bool big, int damage) {
    AudioManager* audio = AudioManager::Instance();
    if (!GetEnemy()) {
        audio->AudioPlayerEffect(SoundType::拳击_玩家未打到敌人, 2);
        return;
    }
    const glm::vec3 me = transform().position();
    LvCtrl* lv = LvCtrl::Find();
    if (!lv) return;
    auto targets = lv->enemylist; // hits may unregister enemies
    for (auto& e : targets) {
        if (!e.alive() || glm::distance(me, e->transform().position()) > atkDis) continue;
        e->SendMessage(Msg::BeHit, right);
        if (big) e->SendMessage(Msg::BeHitBig);
        // This message may destroy the enemy, hence the second alive test before the push.
        e->SendMessage(Msg::BeAttack, damage);
        // pushed back along the lane, short of the walls and obstacles (layer 9)
        if (e.alive()) HitImpact::Landed(*e, damage, big ? BlowKind::Heavy : BlowKind::Punch, me, {.laneOnly = true, .walls = 512u});
    }
    audio->AudioPlayerEffect(SoundType::拳击_玩家打到敌人, 2);
}

// The turn towards the nearest enemy comes first, so a throw flies along the new facing. A number
// without a case does nothing more than that.
void PlayerCtrl::CallBackAttack(int n) {
    eng::Log::Debug("CCCCC1" + std::to_string(n));
    LookEnemy();
    eng::Animator* a = anim.alive() ? anim->anim.get() : nullptr;
    auto show = [this](const char* child) {
        if (eng::Transform* c = transform().Find(child)) c->gameObject()->SetActive(true);
    };
    switch (n) {
    case 1: show("Skill_1Fit"); AudioManager::Instance()->AudioPlayerEffect(SoundType::拳击_玩家技能1, 1); break;
    case 2: show("Skill_2Fit"); AudioManager::Instance()->AudioPlayerEffect(SoundType::拳击_玩家技能2, 1); break;
    case 3: Strike(true, false, 30); break;
    case 4: Strike(false, false, 30); break;
    case 5: Strike(true, true, 40); break;
    case 6:
    case 7:
        if (anim.alive()) anim->EndActionEvent(n);
        break;
    case 11:
        if (a) a->SetBool("Atk2", false), a->SetInteger("AnimAndex", 0), a->SetFloat("Idle", 0);
        break;
    case 8:
        PickUp();
        eng::Log::Debug("拾取物体");
        break;
    case 9:
        // This throw falls under gravity; case 10 flies without it at twice the strength.
        Throw(true, 2);
        if (a) a->SetFloat("Idle", 0);
        break;
    case 10: Throw(false, 4); break;
    default: break;
    }
}

namespace {
// "bat_02" gives "bat"; without an underscore find returns npos and the whole name is kept.
std::string Prefix(const std::string& name) { return name.substr(0, name.find('_')); }
} // namespace

// Takes up the object in getGo by showing the carried model with the same name prefix and hiding
// getGo; nothing is created or destroyed. Without a matching model getGo stays where it lies.
void PlayerCtrl::PickUp() {
    if (!getGo.alive()) return;
    const std::string want = Prefix(getGo->name());
    for (auto& carried : getGoS) {
        if (!carried.alive()) continue;
        if (Prefix(carried->name()) != want) {
            carried->SetActive(false);
            continue;
        }
        carried->SetActive(true);
        getGo->SetActive(false);
        getGo.reset();
        if (anim.alive() && anim->anim.alive()) anim->anim->SetFloat("Idle", 1);
        FightLevel::Tell(world(), FightNote::WEAPON_HELD, 1);
        atkDis = 3;
        return;
    }
}

// A copy flies off; the carried model is only hidden, so a later PickUp can show it again.
void PlayerCtrl::Throw(bool gravity, float strength) {
    for (auto& carried : getGoS) {
        if (!carried.alive() || !carried->activeSelf()) continue;
        eng::Transform& c = carried->transform();
        eng::GameObject* copy = world().Instantiate(*carried, c.position(), c.rotation());
        copy->SetActive(true);
        auto* body = copy->GetComponent<eng::Rigidbody>();
        if (!body) body = copy->AddComponent<eng::Rigidbody>();
        body->SetUseGravity(gravity);
        if (auto* w = copy->GetComponent<WeaponF3D>()) {
            w->isGet = true;
            w->SetEnabled(true);
        }
        if (auto* box = copy->GetComponent<eng::BoxCollider>()) box->SetSize(box->size() * 2.f);
        // The destruction is delayed, so body is still valid for the push that follows.
        world().Destroy(copy, 2);
        body->AddForce(transform().position() + transform().forward() * 200.f * strength);
        carried->SetActive(false);
        break;
    }
    // This is reached with nothing in hand too, so the HUD and the reach return to bare fists
    // either way.
    FightLevel::Tell(world(), FightNote::WEAPON_HELD, 0);
    atkDis = 1.5f;
}

void PlayerCtrl::BeAttack(int damage) {
    // The roll (state "froward") takes no damage, and neither does a dead fighter, so Die is not
    // started twice. HP 20 with damage 30 gives -10, which Die sets to 0.
    if (HP <= 0 || (anim.alive() && anim->CurrentState() == "froward")) return;
    HP -= float(damage);
    if (HP <= 0) Die();
}

void PlayerCtrl::Die() {
    HP = 0;
    if (anim.alive()) anim->OnDie();
    StartCoroutine(GameOverAfterDeath(&world()));
}


void PlayerCtrl::BeHit() {
    if (HP <= 0 || !anim.alive()) return;
    // A light hit does not break off actions numbered 7 and up; BeHitBig has no such limit.
    if (anim->animIndex < 7) {
        anim->OnBeHit();
        LookEnemy();
    }
}

void PlayerCtrl::BeHitBig() {
    if (HP <= 0 || !anim.alive()) return;
    anim->OnFallGround();
    LookEnemy();
}

void PlayerCtrl::OnBeHitFX(int i) {
    if (HP > 0) HitFX(*gameObject(), i);
}

// Applies to the enemies listed at the moment of the call. OnDodgeStart has to be followed by
// OnDodgeExcit, or the fighter goes on ignoring them after the roll.
void PlayerCtrl::SetDodgeIgnore(bool ignore) {
    if (LvCtrl* lv = LvCtrl::Find()) IgnoreEnemies(*gameObject(), lv->enemylist, ignore);
}

void PlayerCtrl::OnDodgeStart() { SetDodgeIgnore(true); }
void PlayerCtrl::OnDodgeExcit() { SetDodgeIgnore(false); }

} // namespace FightingSpace
