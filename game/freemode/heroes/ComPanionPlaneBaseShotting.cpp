/*
 * Runs a wingman from two callbacks that share targetObject. Update counts down to the next beat,
 * on which Shoot either fires at the target or looks for one; LateUpdate flies toward that target
 * each frame or, without one, drifts toward transClose. Once the target is no longer alive, both
 * fall back to searching and drifting with no further reset. Hide and OnDestroy hand the formation
 * slot back through the hero's PlayerSkillCtrlBase.
 */
#include "game/freemode/heroes/ComPanionPlaneBaseShotting.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(Modularity::ComPanionPlaneBaseShotting, eng::Component)

namespace Modularity {

void ComPanionPlaneBaseShotting::Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t) {
    using W = ComPanionPlaneBaseShotting;
    t.field("Shots", &W::Shots).field("ShotIndex", &W::ShotIndex).field("isFire", &W::isFire).field("fireTime", &W::fireTime);
    t.field("offSet", &W::offSet).field("floowTime", &W::floowTime).field("floowDis", &W::floowDis);
    t.field("transClose", &W::transClose).field("companionPlaneCtrl", &W::companionPlaneCtrl).field("gameShow", &W::gameShow);
    t.field("blood", &W::blood).field("oldPos", &W::oldPos).field("offasPos", &W::offasPos).field("firePoint", &W::firePoint);
    t.field("player", &W::player).field("targetObject", &W::targetObject).field("beAttack", &W::beAttack);
    t.field("moveAround", &W::moveAround).field("changeEnemyTime", &W::changeEnemyTime).field("slot", &W::slot);
    t.op(Msg::BeAttack, &W::BeAttack).op("StartFire", &W::StartFire).op("EndFire", &W::EndFire).op("Hide", &W::Hide);
}

void ComPanionPlaneBaseShotting::Start() {
    eng::Transform& me = transform();
    if (player.alive()) {
        // Taken before the move on the next line; afterwards it would come out as (0, -0.5, 0)
        // wherever the wingman had stood.
        offSet = player->transform().position() - me.position();
        me.SetPosition(player->transform().position() + glm::vec3(0, 0.5f, 0));
    }
    eng::Random& r = eng::Rand();
    offasPos = {r.Range(-1.2f, 2.f), r.Range(-0.5f, 2.f), r.Range(-1.2f, 2.f)};
    oldPos = me.position();
    fireTime = kFireEvery;
    if (eng::Transform* p = me.Find("Player_2017FeiDan")) firePoint = p->gameObject();
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->SetUseGravity(false);
    EndFire();
}

void ComPanionPlaneBaseShotting::Update() {
    // Blood gates the shooting only: LateUpdate still moves a wingman that has none left.
    if (blood <= 0) return;
    fireTime -= world().time().deltaTime;
    if (fireTime > 0) return;
    // The timer restarts from the full interval, so a long frame gives one shot and its overshoot
    // is dropped, not made up.
    fireTime = kFireEvery;
    Shoot();
}

void ComPanionPlaneBaseShotting::Shoot() {
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::机器人攻击, 2);
    eng::Transform& me = transform();
    // A beat either shoots or searches, so a target found now is first fired at on the next beat,
    // half a second later.
    if (targetObject.alive()) {
        const glm::vec3 aim = targetObject->transform().position();
        // With no usable shot at ShotIndex nothing is spawned, but the wingman still turns to the
        // target.
        if (ShotIndex >= 0 && size_t(ShotIndex) < Shots.size() && Shots[size_t(ShotIndex)]) {
            const eng::Transform& from = firePoint.alive() ? firePoint->transform() : me;
            eng::GameObject* shot = world().Instantiate(*Shots[size_t(ShotIndex)], from.position(), me.rotation());
            PlayerSkillCtrlBase::ChangeLayer(shot->transform(), 10);
            shot->transform().LookAt(aim);
        }
        me.LookAt(aim);
        return;
    }
    Gamemanager* gm = Gamemanager::Existing();
    if (gm && !gm->enemyList.empty()) {
        // One random enemy is tried per beat. If it is gone, or stands 12 away when the reach is
        // 10, the wingman stays without a target until the next beat, even if another enemy is
        // near.
        const auto& pick = gm->enemyList[eng::Rand().Index(gm->enemyList.size())];
        if (pick.alive() && glm::distance(pick->transform().position(), me.position()) <= kFindReach) targetObject = pick;
    } else if (player.alive()) {
        me.LookAt(player->transform().forward() * 100.f);
    }
}

void ComPanionPlaneBaseShotting::LateUpdate() {
    eng::Transform& me = transform();
    if (targetObject.alive()) {
        const glm::vec3 to = targetObject->transform().position() - me.position();
        const float d = glm::length(to);
        if (d <= kFireReach) {
            StartFire();
            // Leaving here skips the EndFire below, which would clear "Fit" and turn the wingman
            // toward the hero.
            return;
        }
        // d is above kFireReach here, so the division never meets zero. The step is 0.2 a frame:
        // from 5.1 away it lands at 4.9, and the next frame fires.
        me.SetPosition(me.position() + to / d * std::min(kApproach, d));
    } else if (transClose.alive()) {
        // Closes a fixed share of the remaining gap each frame: at 0.1, a gap of 10 becomes 9,
        // then 8.1.
        me.SetPosition(glm::mix(me.position(), transClose->transform().position(), floowTime));
    }
    EndFire();
}

void ComPanionPlaneBaseShotting::SetFit(bool on) {
    isFire = on;
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetBool("Fit", on);
}

void ComPanionPlaneBaseShotting::StartFire() { SetFit(true); }

void ComPanionPlaneBaseShotting::EndFire() {
    SetFit(false);
    if (moveAround || !player.alive()) return;
    glm::vec3 to = player->transform().position() - transform().position();
    // Height is dropped so the wingman turns without tilting. Right after Start it hangs straight
    // above the hero, the flattened vector is zero, and the length check skips the turn.
    to.y = 0;
    if (glm::length(to) > 1e-4f) transform().LookAt(transform().position() + to);
}

void ComPanionPlaneBaseShotting::FreeSlot() {
    // A slot of -1 means none was given; that, or an index past the hero's list, changes nothing.
    if (!player.alive() || slot < 0) return;
    if (auto* skills = player->GetComponent<PlayerSkillCtrlBase>())
        if (size_t(slot) < skills->rebortClass.liaoJiTrans.size()) skills->rebortClass.liaoJiTrans[size_t(slot)].isInit = false;
}

void ComPanionPlaneBaseShotting::Hide() {
    // Set first so that EndFire no longer turns the wingman toward the hero during its last
    // second.
    moveAround = true;
    FreeSlot();
    world().Destroy(gameObject(), 1);
}

void ComPanionPlaneBaseShotting::OnDestroy() {
    Gamemanager* gm = Gamemanager::Existing();
    if (!gm) return;
    auto& list = gm->liaoJiList;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r.get() == gameObject(); }), list.end());
    FreeSlot();
}

} // namespace Modularity
