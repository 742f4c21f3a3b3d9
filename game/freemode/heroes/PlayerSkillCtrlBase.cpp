/*
 * Runs the hero's fighting as coroutines. Start launches two endless loops: one fires the gun in
 * bursts, the other supplies wingmen or strikes them down, depending on the special skill. Gift
 * skills run as timed sequences beside them and steer the gun through shared fields: lockFit holds
 * it back, while fitLV and fitPowerTotal strengthen it. States such as invincibility are published
 * on the Gamemanager singleton and must be taken back when the sequence ends. A gift skill finds
 * its record by type and throws if the component has none.
 */
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/ComPanionPlaneBaseShotting.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/MouseAim.h"
#include "game/freemode/heroes/PosSwich.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/heroes/projectileActor.h"
#include "game/core/Messages.h"

HC_REGISTER_RECORD(Modularity::RocketClass)
HC_REGISTER_RECORD(Modularity::LiaoJiTrans)
HC_REGISTER_RECORD(Modularity::RebortClass)
HC_REGISTER_RECORD(Modularity::GiftSkillInfo)
HC_REGISTER(Modularity::PlayerSkillCtrlBase, eng::Component)

namespace Modularity {

using AudioSpace::SoundType;

namespace {
void Sound(SoundType s, int arg) { AudioManager::Instance()->AudioPlayerEffect(s, arg); }
// Component type names of the city's enemy kinds, by the group a gift skill sorts them into.
constexpr const char* kEnemyKinds[] = {"Modularity.SliodeEnemyCtrl", "Modularity.JiPuCarEnemyCtrl", "Modularity.AirMove",
                                       "Modularity.TankEnemyCtrl"};
// Returns a bit set in which bit k stands for entry k of kEnemyKinds, so an object with the first
// and third components gives 1 + 4 = 5, and 0 means no known kind. DarkHole tests single bits, so
// reordering the table changes its behaviour. A type name the registry does not know adds no bit.
int EnemyKinds(const eng::GameObject& o) {
    int bits = 0;
    // The bound has to follow the length of kEnemyKinds.
    for (int k = 0; k < 4; ++k)
        if (const eng::TypeInfo* t = eng::Registry::Find(kEnemyKinds[k]))
            if (o.GetComponent(*t)) bits |= 1 << k;
    return bits;
}
} // namespace

// The strings are the names under which fields and methods are registered. The gun is registered
// as "projectileActor", without the member's trailing underscore.
void PlayerSkillCtrlBase::Describe(eng::TypeBuilder<PlayerSkillCtrlBase>& t) {
    t.field("target", &PlayerSkillCtrlBase::target).field("isJiateLinFit", &PlayerSkillCtrlBase::isJiateLinFit);
    t.field("isFiring", &PlayerSkillCtrlBase::isFiring).field("projectileActor", &PlayerSkillCtrlBase::projectileActor_);
    t.field("normalSkillType", &PlayerSkillCtrlBase::normalSkillType).field("specialSkillType", &PlayerSkillCtrlBase::specialSkillType);
    t.field("isFit", &PlayerSkillCtrlBase::isFit).field("lockFit", &PlayerSkillCtrlBase::lockFit);
    t.field("fitDefault", &PlayerSkillCtrlBase::fitDefault).field("fitlayzerDefault", &PlayerSkillCtrlBase::fitlayzerDefault);
    t.field("fitLV", &PlayerSkillCtrlBase::fitLV).field("fitPowerTotal", &PlayerSkillCtrlBase::fitPowerTotal);
    t.field("rocletInfo", &PlayerSkillCtrlBase::rocletInfo).field("isRocket", &PlayerSkillCtrlBase::isRocket);
    t.field("rebortClass", &PlayerSkillCtrlBase::rebortClass).field("posSetr", &PlayerSkillCtrlBase::posSetr);
    t.field("initPlane", &PlayerSkillCtrlBase::initPlane).field("waitTime", &PlayerSkillCtrlBase::waitTime);
    t.field("giftSkillInfo", &PlayerSkillCtrlBase::giftSkillInfo).field("onGiftSuperPower", &PlayerSkillCtrlBase::onGiftSuperPower);
    t.field("onGiftSuperPowerWait", &PlayerSkillCtrlBase::onGiftSuperPowerWait).field("fitPower", &PlayerSkillCtrlBase::fitPower);
    t.field("nengliangdanIscale", &PlayerSkillCtrlBase::nengliangdanIscale);
    t.field("nengliangdanIscaleTime", &PlayerSkillCtrlBase::nengliangdanIscaleTime);
    t.field("nengliangdanIIscale", &PlayerSkillCtrlBase::nengliangdanIIscale);
    t.field("nengliangdanIIscaleTime", &PlayerSkillCtrlBase::nengliangdanIIscaleTime);
    t.field("yuanQidan", &PlayerSkillCtrlBase::yuanQidan).field("yuanQiDanPos", &PlayerSkillCtrlBase::yuanQiDanPos);
    t.field("layzerTime", &PlayerSkillCtrlBase::layzerTime).field("isHeadLayer", &PlayerSkillCtrlBase::isHeadLayer);
    t.op("OnPutingFireOn", &PlayerSkillCtrlBase::OnPutingFireOn).op("OnPutingFireOff", &PlayerSkillCtrlBase::OnPutingFireOff);
    t.op("OnFeiDanSkill", &PlayerSkillCtrlBase::OnFeiDanSkill).op("RocketStart", &PlayerSkillCtrlBase::RocketStart);
    t.op("OnBigSkill", &PlayerSkillCtrlBase::OnBigSkill).op("ComPanionPlane", &PlayerSkillCtrlBase::ComPanionPlane);
    t.op("InitPlane", &PlayerSkillCtrlBase::InitPlane).op("InitAllPlane", &PlayerSkillCtrlBase::InitAllPlane);
    t.op("InitCompanionPos", &PlayerSkillCtrlBase::InitCompanionPos).op("FireCallBack", &PlayerSkillCtrlBase::FireCallBack);
    t.op("OnGiftSuperPower", &PlayerSkillCtrlBase::OnGiftSuperPower).op("GiftSuperPowerExcit", &PlayerSkillCtrlBase::GiftSuperPowerExcit);
    t.op("OnGiftAirburstBomb", &PlayerSkillCtrlBase::OnGiftAirburstBomb).op("InitSuperLayzerSkill", &PlayerSkillCtrlBase::InitSuperLayzerSkill);
    t.op("InitDarkHole", &PlayerSkillCtrlBase::InitDarkHole).op("OnGiftRecower", &PlayerSkillCtrlBase::OnGiftRecower);
    t.op("OnWuDiBtnClick", &PlayerSkillCtrlBase::OnWuDiBtnClick).op("OnLayZerClick", &PlayerSkillCtrlBase::OnLayZerClick);
    t.op("OnFitGroundClick", &PlayerSkillCtrlBase::OnFitGroundClick).op("GroundPoundLands", &PlayerSkillCtrlBase::GroundPoundLands);
}

// Sets the gun to its plain power with no bonus and makes this object the Gamemanager's player,
// which is how code outside the hero can find it.
void PlayerSkillCtrlBase::Start() {
    StartCoroutine(InitComPantRebort());
    if (projectileActor_.alive()) projectileActor_->fitPower = fitDefault;
    fitPowerTotal = 0;
    Gamemanager::Instance()->player = gameObject();
    StartCoroutine(IsFit());
}

// Tolerates a gun that is already gone, so the skills can call it without a check of their own.
void PlayerSkillCtrlBase::FireEnd() {
    if (projectileActor_.alive()) projectileActor_->FireEnd();
}

// ---- normal skill -------------------------------------------------------------------------------------------

void PlayerSkillCtrlBase::OnPutingFireOn() {
    StartCoroutine(IsFit());
    // A repeated press during a salvo adds nothing, because RocketFly returns at once while
    // isRocket is set.
    if (specialSkillType == SpecialSkillType::火箭弹) StartCoroutine(RocketFly());
}

void PlayerSkillCtrlBase::OnPutingFireOff() { FireEnd(); }

// The burst loop. isFit works as a claim: a loop waits until it is clear, sets it, fires one burst
// and clears it again, so two running loops do not fire at the same time. The wait for isFiring
// and lockFit polls once a second, so a burst can begin up to a second after firing is allowed.
eng::Task PlayerSkillCtrlBase::IsFit() {
    for (;;) {
        while (isFit) co_await eng::Wait(0.1f);
        // Claimed before the wait for the trigger, so an idle loop keeps the claim and a second
        // one stays in the wait above.
        isFit = true;
        while (lockFit || !isFiring) co_await eng::Wait(1.f);
        // The gun is aimed once per burst, not per shot. The tag's offset moves the aim away from
        // the target's origin; without a live target the gun keeps its last direction.
        if (projectileActor_.alive() && target.alive()) {
            glm::vec3 aim = target->transform().position();
            if (auto* tag = target->GetComponent<ArticalTag>()) aim += tag->PosUIOff;
            projectileActor_->transform().LookAt(aim);
        }
        projectileActor* gun = projectileActor_.get();
        // Gatling: one shot held for 0.1 s and a 0.1 s pause, about five a second. The power is
        // the bonus plus the default: 0 + 10 normally, 10 + 10 = 20 under super power with the
        // default fields.
        if (normalSkillType == NormalSkillType::加特林) {
            Sound(SoundType::加特林, 2);
            if (gun) gun->bombType = fitLV, gun->FireStart(), gun->fitPower = fitPowerTotal + fitDefault;
            co_await eng::Wait(0.1f);
            FireEnd();
            isFit = false;
            co_await eng::Wait(0.1f);
        } else {
            // Laser: three shots 0.1 s apart, then a pause of 0.75 s and another 0.1 s, so a cycle
            // takes about 1.15 s.
            for (int k = 0; k < 3; ++k) {
                Sound(SoundType::小激光, 3);
                if (gun) gun->FireStart(), gun->fitPower = fitPowerTotal + fitDefault;
                co_await eng::Wait(0.1f);
            }
            FireEnd();
            co_await eng::Wait(0.75f);
            // Set after the burst, so it applies from the next one: 17 normally, 19 while super
            // power holds fitLV at 2.
            if (projectileActor_.alive()) projectileActor_->bombType = fitLV + 17;
            isFit = false;
            co_await eng::Wait(0.1f);
        }
    }
}

// ---- special skills ------------------------------------------------------------------------------------------

eng::Task PlayerSkillCtrlBase::RocketFly() {
    // One salvo at a time: the flag stays set from the launch until rocktFireTime has passed.
    if (isRocket) co_return;
    isRocket = true;
    for (auto& point : rocletInfo.rocketMovePosList) {
        if (!point.alive() || !rocletInfo.rocket) continue;
        Sound(SoundType::飞弹, 1);
        eng::Transform* parent = point->transform().parent();
        // The rocket starts one unit below the point's parent, or below the point itself if it has
        // no parent, and then rises to the point.
        const glm::vec3 start = (parent ? parent->position() : point->transform().position()) - glm::vec3(0, 1, 0);
        eng::GameObject* rocket = world().Instantiate(*rocletInfo.rocket, start, glm::quat(1, 0, 0, 0));
        rocket->transform().LookAt(point->transform().position());
        eng::Ref<eng::GameObject> r(rocket);
        // The target is taken at launch, so choosing another one during the climb does not
        // redirect this rocket.
        eng::Ref<eng::GameObject> aim = target;
        eng::Tweens::Move(rocket->transform(), point->transform().position(), 0.5f)
            .SetEase(eng::Ease::InQuart)
            .OnComplete([r, aim] {
                // The rocket can be destroyed during its half second of climb, hence the weak
                // reference and this check.
                if (!r.alive()) return;
                auto* body = r->GetComponent<eng::Rigidbody>();
                // Physics takes over only after the climb. A body the template already has is
                // reused, and gravity is turned off so that the rocket does not sink while it
                // homes.
                if (!body) body = r->AddComponent<eng::Rigidbody>();
                body->SetUseGravity(false);
                // The homing component is looked for on the first child, not on the rocket's root.
                if (r->transform().childCount() > 0)
                    if (auto* mover = r->transform().GetChild(0)->gameObject()->GetComponent<RocketMoce>()) {
                        mover->flloow = aim;
                    }
            });
    }
    // The loop above does not wait, so all rockets leave together and this time counts from their
    // launch.
    co_await eng::Wait(rocletInfo.rocktFireTime);
    isRocket = false;
}

void PlayerSkillCtrlBase::OnBigSkill() {
    if (eng::Transform* big = transform().Find("大招")) big->gameObject()->SetActive(true);
}

// Checks the special skill once a second. waitTime is not a duration here but remembers the last
// round: 1 means wingmen were not selected. Switching from rockets to wingmen therefore finds 1
// and fills all free slots at once, then sets 5, and later rounds add one wingman at a time. With
// the initial 0 the first round also adds just one.
eng::Task PlayerSkillCtrlBase::InitComPantRebort() {
    for (;;) {
        if (specialSkillType == SpecialSkillType::机器人) {
            if (waitTime != 1) ComPanionPlane();
            else InitAllPlane();
            waitTime = 5;
        } else {
            // Looked up on every round: the manager can go before this hero does.
            if (Gamemanager* gm = Gamemanager::Existing()) {
                // Works on a copy, so that the loop stays valid if a struck wingman causes
                // liaoJiList to change.
                auto planes = gm->liaoJiList;
                for (auto& p : planes)
                    if (p.alive()) p->SendMessage(Msg::BeAttack, 100);
            }
            waitTime = 1;
        }
        co_await eng::Wait(1.f);
    }
}

// Builds one wingman from template transPI and ties it to the slot's anchor. Returns false,
// creating nothing, if the anchor is gone, the index is outside the list, the template is empty or
// there is nothing to fire.
bool PlayerSkillCtrlBase::LaunchWingman(int transPI, LiaoJiTrans& slot) {
    if (!slot.liaoJiTran.alive()) return false;
    if (transPI < 0 || size_t(transPI) >= rebortClass.rebort.size() || !rebortClass.rebort[size_t(transPI)] ||
        rebortClass.fireList.empty())
        return false;
    eng::GameObject* group = rebortClass.rebortBornGroup.get();
    eng::GameObject* plane = world().Instantiate(*rebortClass.rebort[size_t(transPI)], group);
    plane->transform().SetRotation(glm::quat(1, 0, 0, 0));
    plane->SetTag("LiaoJi");
    auto* shooter = plane->AddComponent<ComPanionPlaneBaseShotting>();
    shooter->transClose = slot.liaoJiTran;
    shooter->Shots = rebortClass.fireList;
    shooter->companionPlaneCtrl = rebortClass;
    shooter->player = gameObject();
    shooter->ShotIndex = eng::Rand().Range(0, 9);
    // The slot's index comes from its address, so the argument must be an element of
    // rebortClass.liaoJiTrans itself, not a copy; the third element gives 2. Both callers loop by
    // reference for this reason.
    shooter->slot = int(&slot - rebortClass.liaoJiTrans.data());
    // The group served only as the birthplace; once detached, the wingman no longer follows it.
    plane->transform().SetParent(nullptr, true);
    Gamemanager::Instance()->liaoJiList.emplace_back(plane);
    // Scaled after detaching, so 0.3 is the final size and not multiplied by the group's scale.
    plane->transform().SetLocalScale(glm::vec3(0.3f));
    return true;
}

// Takes the first free slot and stops there. initPlane then blocks further calls for a second,
// which limits this path to about one wingman a second however often it is called.
eng::Task PlayerSkillCtrlBase::InnitPlane(int transPI) {
    if (initPlane) co_return;
    initPlane = true;
    for (auto& slot : rebortClass.liaoJiTrans) {
        if (slot.isInit) continue;
        slot.isInit = true;
        if (slot.liaoJiTran.alive()) {
            eng::Log::Debug("sdada");
            LaunchWingman(transPI, slot);
        }
        break;
    }
    co_await eng::Wait(1.f);
    initPlane = false;
}

// Fills all free slots in one go with the first template. It ignores initPlane, so it also works
// during the pause of InnitPlane.
void PlayerSkillCtrlBase::InitAllPlane() {
    for (auto& slot : rebortClass.liaoJiTrans) {
        if (slot.isInit) continue;
        slot.isInit = true;
        LaunchWingman(0, slot);
    }
}

// Stores the offset from the birthplace to the hero: a hero at x = 3 and a group at x = 1 give 2.
void PlayerSkillCtrlBase::InitCompanionPos() {
    if (rebortClass.rebortBornGroup.alive())
        posSetr = transform().position() - rebortClass.rebortBornGroup->transform().position();
}

// Recurses through the whole subtree, so grandchildren change layer as well.
void PlayerSkillCtrlBase::ChangeLayer(eng::Transform& trans, int layer) {
    trans.gameObject()->SetLayer(layer);
    for (int k = 0; k < trans.childCount(); ++k) ChangeLayer(*trans.GetChild(k), layer);
}

// Returns the index of the first record of the type, so a later duplicate is ignored, or -1 if
// there is none.
int PlayerSkillCtrlBase::GetGiftSkill(GiftSkillType type) const {
    for (size_t k = 0; k < giftSkillInfo.size(); ++k)
        if (giftSkillInfo[k].skillType == type) return int(k);
    return -1;
}

// The action is taken by value and lives in the coroutine, so a temporary lambda may be passed.
// What the lambda captures must still exist when the time is up. An empty action is allowed.
eng::Task PlayerSkillCtrlBase::Delay(float delayTime, std::function<void()> action) {
    co_await eng::Wait(delayTime);
    if (action) action();
}

// ---- gift skills ------------------------------------------------------------------------------------------------

const GiftSkillInfo& PlayerSkillCtrlBase::Gift(GiftSkillType type) const {
    // The returned reference points into giftSkillInfo. SuperLayzer and HeadLaser hold it across
    // waits, so the list must not be resized while a skill runs.
    const int k = GetGiftSkill(type);
    if (k < 0) throw eng::GameError("the hero's skill component has no gift skill of type " + std::to_string(int(type)));
    return giftSkillInfo[size_t(k)];
}

// Copies the template if there is one, otherwise the scene object, and throws if both are missing.
// With a parent the copy sits exactly on it and moves along; without one the caller has to place
// it. The caller also arranges for its destruction.
eng::GameObject* PlayerSkillCtrlBase::CopyEffect(const GiftSkillInfo& g, eng::GameObject* parent) {
    eng::GameObject* o = nullptr;
    if (g.skillTemplate) o = world().Instantiate(*g.skillTemplate, parent);
    else if (g.skillObject.alive()) o = world().Instantiate(*g.skillObject, parent);
    if (!o) throw eng::GameError("gift skill \"" + g.giftSkillName + "\" has no effect to copy");
    // The source can be a hidden scene object, so the copy is switched on explicitly.
    o->SetActive(true);
    if (parent) o->transform().SetLocalPosition(glm::vec3(0.f)), o->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    return o;
}

// Dividing by 50.0 keeps the fraction for the rounding: 600 missing gives 12, 30 gives 0.6 and so
// 1, 20 gives 0.4 and so 0. The 50 has to match kRecoverSteps.
int PlayerSkillCtrlBase::RecoverStep(int maxBlood, int blood) { return int(std::lround((maxBlood - blood) / 50.0)); }

// Enemies come first, then cars, with no sorting by distance, so the front element need not be the
// nearest. An object exactly at `reach` still counts, and the tag alone is not enough: one of the
// known enemy components must be present.
std::vector<eng::GameObject*> PlayerSkillCtrlBase::SkillTargets(float reach) const {
    std::vector<eng::GameObject*> out;
    const glm::vec3 me = transform().position();
    for (eng::GameObject* e : world().FindGameObjectsWithTag("Enemy"))
        if (EnemyKinds(*e) && glm::distance(me, e->transform().position()) <= reach) out.push_back(e);
    for (auto& c : Gamemanager::Instance()->carList)
        if (c.alive() && glm::distance(me, c->transform().position()) <= reach) out.push_back(c.get());
    return out;
}

// Super power (0)
void PlayerSkillCtrlBase::OnGiftSuperPower() {
    // Looked up before anything changes, so a missing record throws while the hero is still in his
    // normal state.
    const GiftSkillInfo& g = Gift(GiftSkillType::超级强化);
    Sound(SoundType::超级强化, 1);
    FireEnd();
    Gamemanager::Instance()->wuDi = true;
    // The remaining time starts afresh from the configured length.
    onGiftSuperPowerWait = onGiftSuperPower;
    if (g.skillObject.alive()) g.skillObject->SetActive(true);
    fitLV = 2;
    fitPowerTotal = fitPower;
    StartCoroutine(SuperPowerCountdown());
}

// Counts in whole seconds: 10 lasts ten seconds, and 2.5 would last three. What follows the loop
// mirrors OnGiftSuperPower, so a state added there must be undone here.
eng::Task PlayerSkillCtrlBase::SuperPowerCountdown() {
    while (onGiftSuperPowerWait > 0) {
        co_await eng::Wait(1.f);
        onGiftSuperPowerWait -= 1;
    }
    const GiftSkillInfo& g = Gift(GiftSkillType::超级强化);
    if (g.skillObject.alive()) g.skillObject->SetActive(false);
    fitLV = 0;
    fitPowerTotal = 0;
    Gamemanager::Instance()->wuDi = false;
}

// Frees the gun and resets the animator parameter only; the extra power and invincibility end with
// the countdown.
void PlayerSkillCtrlBase::GiftSuperPowerExcit() {
    lockFit = false;
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetInteger("GiftSkill", 0);
}

// Energy ball (1)
void PlayerSkillCtrlBase::OnGiftAirburstBomb() {
    // While a ball is still held, a further call skips the preparation and only schedules a throw.
    if (!yuanQidan.alive()) {
        const GiftSkillInfo& g = Gift(GiftSkillType::元气弹);
        Gamemanager* gm = Gamemanager::Instance();
        // The goal is fixed at this moment. With an enemy chosen the hero turns to it; otherwise
        // the goal lies ten units ahead of him.
        if (gm->outEnemy.alive()) {
            yuanQiDanPos = gm->outEnemy->transform().position();
            PosSwich::RotationAt(transform(), yuanQiDanPos);
        } else {
            yuanQiDanPos = transform().position() + transform().forward() * 10.f;
        }
        FireEnd();
        lockFit = true;
        // Parented to the skill's anchor, so the ball follows the hero while it grows.
        eng::GameObject* ball = CopyEffect(g, g.skillInitTrans.get());
        yuanQidan = ball;
        eng::Tweens::Scale(ball->transform(), nengliangdanIscale, nengliangdanIscaleTime);
    }
    // With the default growth time of 0.5 s the ball reaches its first size before this one-second
    // wait ends.
    StartCoroutine(ThrowYuanQiDan(1));
}

eng::Task PlayerSkillCtrlBase::ThrowYuanQiDan(float t) {
    co_await eng::Wait(t);
    // Started before the ball is checked, so the gun is freed even if the ball has vanished.
    // Counted from the cast, the gun is locked for about two seconds.
    StartCoroutine(Delay(1, [this] { lockFit = false; }));
    eng::Ref<eng::GameObject> ball = yuanQidan;
    if (!ball.alive()) co_return;
    eng::Tweens::Scale(ball->transform(), nengliangdanIIscale, nengliangdanIIscaleTime);
    Sound(SoundType::元气弹, 1);
    // Movers and colliders are enabled only at the throw, so a template can keep them off while
    // the ball is in hand.
    for (auto* m : ball->GetComponentsInChildren<RocketMoce>(true)) {
        m->SetEnabled(true);
        m->flloow = Gamemanager::Instance()->outEnemy;
    }
    for (auto* c : ball->GetComponents<eng::Collider>()) c->SetEnabled(true);
    // Detached before it is aimed and pushed, so the hero's own movement no longer carries it.
    ball->transform().SetParent(nullptr, true);
    ball->transform().LookAt(yuanQiDanPos);
    if (auto* body = ball->GetComponent<eng::Rigidbody>()) body->AddForce(ball->transform().forward() * 1000.f);
    world().Destroy(ball.get(), 10);
    // Forgetting the ball here lets the next cast make a new one while this one is still in
    // flight, up to ten seconds.
    yuanQidan = nullptr;
}

// Super laser (2)
void PlayerSkillCtrlBase::InitSuperLayzerSkill() {
    // lockFit doubles as the guard: the laser does not start while an energy ball or another laser
    // holds the gun.
    if (lockFit) return;
    Gamemanager::Instance()->lockSecoundUI = true;
    FireEnd();
    lockFit = true;
    layzerTime = 10;
    StartCoroutine(SuperLayzer());
}

// The beam appears after a lead-in of 0.4 s and then lasts for layzerTime, about a hundred steps
// of 0.1 s from 10. The interface lock covers the lead-in too, whereas isLayzer is set only while
// the beam is on.
eng::Task PlayerSkillCtrlBase::SuperLayzer() {
    Gamemanager* gm = Gamemanager::Instance();
    co_await eng::Wait(0.4f);
    const GiftSkillInfo& g = Gift(GiftSkillType::超级激光);
    if (g.skillObject.alive()) g.skillObject->SetActive(true);
    gm->isLayzer = true;
    while (layzerTime > 0) {
        layzerTime -= 0.1f;
        co_await eng::Wait(0.1f);
    }
    gm->isLayzer = false;
    if (g.skillObject.alive()) g.skillObject->SetActive(false);
    gm->lockSecoundUI = false;
    lockFit = false;
}

// Black hole (3)
void PlayerSkillCtrlBase::InitDarkHole() {
    const GiftSkillInfo& g = Gift(GiftSkillType::黑洞);
    Sound(SoundType::黑洞, 1);
    glm::vec3 at = transform().position() + transform().forward() * 10.f;
    if (eng::Camera* cam = eng::Camera::main(world())) {
        const eng::Transform& c = cam->transform();
        // Ten units along the camera's view, dropped to height 0 and then raised by 4 along the
        // hero's up axis. A level camera at (0, 5, 0) looking along +z gives (0, 4, 10) for an
        // upright hero; one tilted to (0, -0.6, 0.8) gives z = 8.
        at = {c.position().x + 10 * c.forward().x, 0, c.position().z + 10 * c.forward().z};
    }
    at += transform().up() * 4.f;
    eng::GameObject* hole = CopyEffect(g, nullptr);
    hole->transform().SetPosition(at);
    StartCoroutine(DarkHole(hole));
}

// Catches what is near, draws it in for three seconds, then deals the damage while the hole
// shrinks. The reach is measured from the hero's position one second after the cast, not from the
// hole.
eng::Task PlayerSkillCtrlBase::DarkHole(eng::Ref<eng::GameObject> hole) {
    co_await eng::Wait(1.f);
    if (!hole.alive()) co_return;
    std::vector<eng::Ref<eng::GameObject>> caught;
    const glm::vec3 me = transform().position();
    const glm::vec3 at = hole->transform().position();
    auto pull = [&](eng::GameObject* o) {
        // The navigation agent and the physics body would otherwise move the object against the
        // tween.
        if (auto* agent = o->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
        if (auto* body = o->GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
        // The pull takes 3 to 5 s but the blow falls after 3, so some of the caught are still on
        // their way when hit.
        eng::Tweens::Move(o->transform(), at, eng::Rand().Range(3.f, 5.f));
        caught.emplace_back(o);
    };
    for (eng::GameObject* e : world().FindGameObjectsWithTag("Enemy")) {
        const int kinds = EnemyKinds(*e);
        if (!kinds || glm::distance(me, e->transform().position()) > kBlackHoleReach) continue;
        if (kinds & 4)
            if (const eng::TypeInfo* air = eng::Registry::Find("AirMove"))
                if (eng::Component* c = e->GetComponent(*air)) c->SetEnabled(false);
        // Written before the damage, so the value is in place when the blow arrives.
        if (kinds & 1)
            if (auto* a = e->GetComponent<eng::Animator>()) a->SetFloat("DieType", 4);
        pull(e);
    }
    for (auto& c : Gamemanager::Instance()->carList)
        if (c.alive() && glm::distance(me, c->transform().position()) <= kBlackHoleReach) pull(c.get());
    co_await eng::Wait(3.f);
    if (!hole.alive()) co_return;
    eng::Ref<eng::GameObject> h = hole;
    eng::Tweens::Scale(hole->transform(), 0.f, 1.f).OnComplete([h] {
        if (h.alive()) h->world().Destroy(h.get());
    });
    for (auto& o : caught) {
        if (!o.alive()) continue;
        // Attached to the shrinking hole, so the caught objects shrink with it.
        o->transform().SetParent(&hole->transform(), true);
        o->SendMessage(Msg::BeAttack.Optional(), kBlackHoleDamage);
    }
    eng::Log::Debug("DASDDA");
}

// Recovery (4)
void PlayerSkillCtrlBase::OnGiftRecower() {
    const GiftSkillInfo& g = Gift(GiftSkillType::回血);
    eng::GameObject* fx = CopyEffect(g, gameObject());
    Sound(SoundType::恢复, 1);
    world().Destroy(fx, kEffectLife);
    StartCoroutine(Recover());
}

eng::Task PlayerSkillCtrlBase::Recover() {
    GameManager* gm = GameManager::Instance();
    // Fixed once from the blood at the start; damage taken during the recovery does not enlarge
    // the later steps.
    const int step = RecoverStep(gm->defcultBlood, gm->blood);
    for (int k = 0; k < kRecoverSteps; ++k) {
        // Negated because the amount counts as a loss, so a negative one heals.
        GameManager::Instance()->BloodChange(-step);
        // No wait after the last step: fifty steps take 49 waits, about 4.9 s.
        if (k + 1 < kRecoverSteps) co_await eng::Wait(0.1f);
    }
}

// Invincible dash (5)
void PlayerSkillCtrlBase::OnWuDiBtnClick() {
    const GiftSkillInfo& g = Gift(GiftSkillType::无敌加速跑);
    world().Destroy(CopyEffect(g, gameObject()), kEffectLife);
    Sound(SoundType::黑洞, 1);
    StartCoroutine(Dash());
}

// Only the flag is raised here; the hero's speed is not touched. It lasts kEffectLife, the same
// ten seconds as the effect copy.
eng::Task PlayerSkillCtrlBase::Dash() {
    Gamemanager::Instance()->wuDiTime = true;
    co_await eng::Wait(kEffectLife);
    Gamemanager::Instance()->wuDiTime = false;
}

// Head laser (6)
void PlayerSkillCtrlBase::OnLayZerClick() {
    const GiftSkillInfo& g = Gift(GiftSkillType::头顶激光);
    Sound(SoundType::小激光, 1);
    eng::GameObject* beam = CopyEffect(g, nullptr);
    if (g.skillInitTrans.alive()) beam->transform().SetPosition(g.skillInitTrans->transform().position());
    // This delayed destruction is also the skill's timer: HeadLaser runs for as long as the beam
    // exists.
    world().Destroy(beam, kEffectLife);
    StartCoroutine(HeadLaser(beam));
}

namespace {
// Inside the 30 degree cone of a viewer and nearer than 50.
bool InCone(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& p) {
    // The 30 degrees are measured from the axis, so the cone opens 60 in all. A point 10 ahead and
    // 5 aside lies at about 27 degrees and is inside; 6 aside is about 31 and outside. `forward`
    // must have length 1.
    const glm::vec3 v = p - eye;
    const float len = glm::length(v);
    if (len >= 50.f) return false;
    // A point at the eye has no direction; returning here avoids a division by zero.
    if (len < 1e-4f) return true;
    // Rounding can push the dot product slightly past 1, for which acos gives NaN, hence the
    // clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(v / len, forward), -1.f, 1.f))) < 30.f;
}
} // namespace

// Tests against the camera's view, so without a main camera nothing is hit.
bool PlayerSkillCtrlBase::UmbrellaAttact(const eng::Transform& t) const {
    eng::Camera* cam = eng::Camera::main(world());
    return cam && InCone(cam->transform().position(), cam->transform().forward(), t.position());
}

bool PlayerSkillCtrlBase::UmbrellaAttactPlayer(const eng::Transform& t) const {
    return InCone(transform().position(), transform().forward(), t.position());
}

// On each pass it puts the beam back at the hero's head, picks a target and strikes it. A target
// must be within kHeadLaserReach of the hero and inside the camera's cone.
eng::Task PlayerSkillCtrlBase::HeadLaser(eng::Ref<eng::GameObject> beam) {
    const GiftSkillInfo& g = Gift(GiftSkillType::头顶激光);
    MouseAim* aim = gameObject()->GetComponent<MouseAim>();
    while (beam.alive()) {
        eng::Transform& me = transform();
        eng::Transform& b = beam->transform();
        const glm::vec3 origin = g.skillInitTrans.alive() ? g.skillInitTrans->transform().position() : me.position();
        b.SetPosition(origin - 0.05f * me.right() + glm::vec3(0, 0.15f, 0) + 0.2f * me.forward());
        std::vector<eng::GameObject*> targets;
        for (eng::GameObject* o : SkillTargets(kHeadLaserReach))
            if (UmbrellaAttact(o->transform())) targets.push_back(o);
        eng::Transform* sphere = b.Find("Sphere");
        if (!targets.empty()) {
            // The first one found, not the nearest, so the beam stays on an enemy while the order
            // of the search holds.
            eng::GameObject* first = targets.front();
            isHeadLayer = true;
            const glm::vec3 point = first->transform().position() + glm::vec3(0, 1, 0);
            if (sphere) sphere->SetPosition(point);
            eng::Tweens::LookAt(b, point, 0.1f);
            first->SendMessage(Msg::BeAttack.Optional(), kHeadLaserDamage);
            // The hero turns only when the target has left his own cone, so small movements do not
            // make him twitch.
            if (!UmbrellaAttactPlayer(first->transform())) PosSwich::RotationAt(me, first->transform().position(), 0.2f);
            if (aim) aim->tartget = first, aim->SetEnabled(true);
        } else {
            // With no target the beam points five units ahead of the hero and the aiming component
            // is released.
            const glm::vec3 point = me.position() + me.forward() * 5.f;
            if (sphere) sphere->SetPosition(point);
            eng::Tweens::LookAt(b, point, 0.1f);
            if (aim) aim->SetEnabled(false);
            isHeadLayer = false;
        }
        co_await eng::Wait(0.01f);
    }
    // The beam can expire while a target is still held, so the aim and the flag are cleared here
    // too.
    if (aim) aim->SetEnabled(false);
    isHeadLayer = false;
}

// Ground pound (7)
// The blow lands with the fists: the clip's event, or at once for a hero without one.
void PlayerSkillCtrlBase::OnFitGroundClick() {
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetTrigger("FitGround");
    else GroundPoundLands();
}

void PlayerSkillCtrlBase::GroundPoundLands() {
    const GiftSkillInfo& g = Gift(GiftSkillType::捶地板);
    Sound(SoundType::坦克开炮, 1);
    eng::GameObject* fx = CopyEffect(g, nullptr);
    // The effect has no parent, so it stays one unit in front of where the hero stood when the
    // blow fell.
    fx->transform().SetPositionAndRotation(transform().position() + transform().forward(), transform().rotation());
    world().Destroy(fx, kGroundPoundLife);
    eng::CameraShake::ShakeMain(world(), 1); // the street jumps under the fists
}

} // namespace Modularity
