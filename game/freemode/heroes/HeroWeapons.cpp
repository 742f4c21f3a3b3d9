/*
 * Deals the damage of the hero's side and handles the hits on the hero and on parked cars. The gun
 * and the wingmen both fire through Launch, which arms the rockets in the new object; each rocket
 * then steers itself in Update and ends in Explode, which sends BeAttack to what it struck. Damage
 * areas send the same message to everything they overlap. ParkedCar answers it by wearing down to
 * a wreck, and it keeps its place in the city's car list in step with being enabled and intact.
 */
#include "game/freemode/heroes/HeroWeapons.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/core/Messages.h"

HC_REGISTER(Modularity::projectileActor, eng::Component)
HC_REGISTER(Modularity::RocketMoce, eng::Component)
HC_REGISTER(Modularity::EffectCtrl, eng::Component)
HC_REGISTER(Modularity::ComPanionPlaneBaseShotting, eng::Component)
HC_REGISTER(Modularity::ParkedCar, eng::Component)
HC_REGISTER(Modularity::PlayerEvent, eng::Component)

namespace Modularity {

namespace {
// The nearest live enemy of the city within reach of a point, or none.
eng::GameObject* NearestEnemy(const glm::vec3& from, float reach) {
    eng::GameObject* best = nullptr;
    // Starting at the reach makes one comparison serve both as the range limit and as the search
    // for the nearest. The whole list is scanned, so its sort order doesn't matter.
    float bestD = reach;
    for (auto& e : Gamemanager::Instance()->enemyList) {
        if (!e.alive()) continue;
        const float d = glm::distance(from, e->transform().position());
        if (d <= bestD) best = e.get(), bestD = d;
    }
    return best;
}

eng::GameObject* Launch(eng::World& w, const eng::Asset<eng::Template>& kind, const glm::vec3& at, const glm::vec3& dir,
                        int damage, eng::GameObject* follow) {
    if (!kind) return nullptr;
    eng::GameObject* p = w.Instantiate(*kind, at, eng::Rot::LookRotation(dir));
    // The rocket component may sit on a child, hence the search. Setting `flying` arms it: until
    // then Update and Explode return at once.
    for (auto* r : p->GetComponentsInChildren<RocketMoce>(true)) {
        r->idamage = damage;
        r->flloow = follow;
        r->flying = true;
    }
    return p;
}
} // namespace

// ---- gun -----------------------------------------------------------------------------------------------

void projectileActor::Describe(eng::TypeBuilder<projectileActor>& t) {
    t.field("spawnLocator", &projectileActor::spawnLocator).field("bombList", &projectileActor::bombList);
    t.field("bombType", &projectileActor::bombType).field("fitPower", &projectileActor::fitPower);
    t.field("projectileSpeed", &projectileActor::projectileSpeed).field("isPlayer", &projectileActor::isPlayer);
    t.field("shots", &projectileActor::shots);
    t.op("FireStart", &projectileActor::FireStart).op("FireEnd", &projectileActor::FireEnd);
}

void projectileActor::FireStart() {
    // An empty list must leave here, or the clamp below would get an upper bound of -1.
    if (bombList.empty()) return;
    // An out-of-range kind falls back to the nearest valid one: with three kinds, 7 fires the last
    // and -1 the first.
    const auto& kind = bombList[size_t(std::clamp(bombType, 0, int(bombList.size()) - 1))];
    const eng::Transform& from = spawnLocator.alive() ? spawnLocator->transform() : transform();
    // No target is passed, so the projectile looks for its own in Update. Only a shot that was
    // really created is counted.
    if (Launch(world(), kind, from.position(), from.forward(), fitPower, nullptr)) shots += 1;
}

// ---- rockets and shells ------------------------------------------------------------------------------------

void RocketMoce::Describe(eng::TypeBuilder<RocketMoce>& t) {
    t.field("flloow", &RocketMoce::flloow).field("isPlayer", &RocketMoce::isPlayer).field("expor", &RocketMoce::expor);
    t.field("force", &RocketMoce::force).field("speed", &RocketMoce::speed).field("idamage", &RocketMoce::idamage);
    t.field("life", &RocketMoce::life).field("flying", &RocketMoce::flying);
}

void RocketMoce::Update() {
    if (!flying || done_) return;
    // The component can sit on a head below the projectile's root, so the parent, if there is one,
    // is what moves. Explode picks the same object to destroy.
    eng::Transform& root = transform().parent() ? *transform().parent() : transform();
    const float dt = world().time().deltaTime;
    age_ += dt;
    if (age_ > life) {
        // Out of time: the blast is shown but nobody is hurt.
        Explode(nullptr);
        return;
    }
    // A rocket fired without a target, or whose target is gone, takes the nearest enemy within 80
    // units, and tries again each frame until it finds one.
    if (!flloow.alive()) flloow = NearestEnemy(root.position(), 80);
    if (flloow.alive()) {
        // Aims one unit above the target's origin.
        const glm::vec3 to = flloow->transform().position() + glm::vec3(0, 1, 0) - root.position();
        // The turn is limited to 240 degrees a second times `force`: at force 1 and a frame of
        // 1/30 second, 8 degrees. A target almost at the rocket's own position gives no usable
        // direction and is skipped.
        if (glm::length(to) > 1e-3f)
            root.SetRotation(eng::Rot::RotateTowards(root.rotation(), eng::Rot::LookRotation(to), 240.f * dt * force));
    }
    // Movement follows the nose after the turn, so the rocket flies a curve instead of sliding
    // sideways to its target.
    root.SetPosition(root.position() + root.forward() * speed * dt);
}

void RocketMoce::Explode(eng::GameObject* hit) {
    // Several contacts can arrive for one rocket; without `done_` each would show a blast and deal
    // damage.
    if (done_ || !flying) return;
    // Returns before `done_` is set, so a rocket touching the hero or a wingman flies on and can
    // still hit something else.
    if (hit && (hit->CompareTag("Player") || hit->CompareTag("LiaoJi"))) return;
    done_ = true;
    eng::GameObject* root = transform().parent() ? transform().parent()->gameObject() : gameObject();
    if (expor) world().Instantiate(*expor, transform().position(), glm::quat(1, 0, 0, 0));
    // Other objects, such as a wall, stop the rocket and get the blast but no message.
    if (hit && (hit->CompareTag("Enemy") || hit->CompareTag("Car") || hit->CompareTag("Vehicle")))
        hit->SendMessage(Msg::BeAttack, eng::Value(idamage));
    world().Destroy(root);
}

// ---- damage areas ---------------------------------------------------------------------------------------------

void EffectCtrl::Start() {
    std::vector<eng::GameObject*> done;
    // One object can own several colliders, so each is first traced up to its tagged owner. An
    // object with no such tag above it climbs to its topmost parent and normally gets no message.
    for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), radius)) {
        eng::GameObject* o = c->gameObject();
        // a collider on a car's part counts for the car
        while (o->transform().parent() && !o->CompareTag("Enemy") && !o->CompareTag("Car") && !o->CompareTag("Vehicle") &&
               !o->CompareTag("BuildingCanBroken"))
            o = o->transform().parent()->gameObject();
        // Keeps an owner with several colliders in range from being hurt once per collider.
        if (std::find(done.begin(), done.end(), o) != done.end()) continue;
        done.push_back(o);
        if (o->CompareTag("Enemy") || o->CompareTag("Vehicle")) o->SendMessage(Msg::BeAttack, eng::Value(idamage));
        else if (o->CompareTag("Car")) o->SendMessage(Msg::BeAttack, eng::Value(idamage * 2));
        else if (o->CompareTag("BuildingCanBroken")) o->SendMessage(Msg::Broken);
    }
}

// ---- wingmen ------------------------------------------------------------------------------------------------------

void ComPanionPlaneBaseShotting::Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t) {
    t.field("transClose", &ComPanionPlaneBaseShotting::transClose).field("Shots", &ComPanionPlaneBaseShotting::Shots);
    t.field("player", &ComPanionPlaneBaseShotting::player).field("ShotIndex", &ComPanionPlaneBaseShotting::ShotIndex);
    t.field("fireTime", &ComPanionPlaneBaseShotting::fireTime).field("floowTime", &ComPanionPlaneBaseShotting::floowTime);
    t.field("blood", &ComPanionPlaneBaseShotting::blood).field("changeEnemyTime", &ComPanionPlaneBaseShotting::changeEnemyTime);
    t.field("slot", &ComPanionPlaneBaseShotting::slot);
    t.op(Msg::BeAttack, &ComPanionPlaneBaseShotting::BeAttack);
}

void ComPanionPlaneBaseShotting::Start() { StartCoroutine(Shoot()); }

void ComPanionPlaneBaseShotting::LateUpdate() {
    if (!transClose.alive()) return;
    const glm::vec3 want = transClose->transform().position();
    // The share of the gap closed this frame: 1/30 second with a floowTime of 0.1 gives a third.
    // The lower bound prevents a division by zero, and the clamp prevents overshooting the slot
    // after a long frame.
    const float k = std::clamp(world().time().deltaTime / std::max(floowTime, 1e-3f), 0.f, 1.f);
    transform().SetPosition(glm::mix(transform().position(), want, k));
    if (player.alive()) transform().SetRotation(player->transform().rotation());
}

eng::Task ComPanionPlaneBaseShotting::Shoot() {
    for (;;) {
        // The wait comes first so that every `continue` below still passes through it; otherwise a
        // wingman without shots or enemies would loop without yielding.
        co_await eng::Wait(fireTime);
        if (Shots.empty()) continue;
        eng::GameObject* e = NearestEnemy(transform().position(), 40);
        if (!e) continue;
        // The index runs 1 to 9, then 0, and is reduced again to the number of kinds: with three
        // kinds the order is 1, 2, 0 repeated, and kind 0 comes twice in a row at the wrap.
        ShotIndex = (ShotIndex + 1) % 10;
        eng::Transform* muzzle = transform().Find("Player_2017FeiDan");
        // Without the muzzle child, shots leave from the wingman's own position.
        const glm::vec3 at = muzzle ? muzzle->position() : transform().position();
        if (eng::GameObject* s = Launch(world(), Shots[size_t(ShotIndex) % Shots.size()], at,
                                        e->transform().position() + glm::vec3(0, 1, 0) - at, 10, e))
            PlayerSkillCtrlBase::ChangeLayer(s->transform(), 10);
    }
}

void ComPanionPlaneBaseShotting::OnDestroy() {
    // Existing() doesn't create a manager, which matters when the wingman is destroyed along with
    // its scene.
    Gamemanager* gm = Gamemanager::Existing();
    if (!gm) return;
    auto& list = gm->liaoJiList;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r.get() == gameObject(); }), list.end());
    // A slot of -1 means none was assigned. Otherwise the slot's isInit flag is cleared on the
    // hero, after a check that the index still fits the list.
    if (!player.alive() || slot < 0) return;
    if (auto* skills = player->GetComponent<PlayerSkillCtrlBase>())
        if (size_t(slot) < skills->rebortClass.liaoJiTrans.size()) skills->rebortClass.liaoJiTrans[size_t(slot)].isInit = false;
}

// ---- the hero's hits -------------------------------------------------------------------------------------------

void PlayerEvent::Describe(eng::TypeBuilder<PlayerEvent>& t) {
    t.field("mirror", &PlayerEvent::mirror).field("fitPuTongNumberCount", &PlayerEvent::fitPuTongNumberCount);
    t.field("fitTeShuNumberCount", &PlayerEvent::fitTeShuNumberCount).field("fitType", &PlayerEvent::fitType);
    t.field("_recoverFitTime", &PlayerEvent::_recoverFitTime).field("isTeShuFit", &PlayerEvent::isTeShuFit);
    t.op(Msg::BeAttack, &PlayerEvent::BeAttack);
}

void PlayerEvent::BeAttack(int amount) {
    // The blow goes to the global GameManager, not to the city manager's HpLess.
    GameManager::Instance()->GetBloodChange(amount);
    eng::Log::Debug("受到了攻击");
}

void PlayerEvent::OnTriggerEnter(eng::Collider& other) {
    // The building is reported to the parent, so without a parent there is no one to tell.
    if (!other.gameObject()->CompareTag("BuildingCanDestory") || !transform().parent()) return;
    transform().parent()->gameObject()->SendMessage(Msg::TriggerEnter, eng::Value(other.gameObject()));
}

// ---- parked cars -----------------------------------------------------------------------------------------------------

void ParkedCar::OnEnable() {
    // A wreck that is shown again stays out of the list.
    if (!wrecked) Gamemanager::Instance()->AddCar(gameObject());
}

void ParkedCar::OnDisable() {
    // Uses Existing() so that disabling a car while the city closes doesn't create a new manager.
    if (Gamemanager* gm = Gamemanager::Existing()) gm->RemoveCar(gameObject());
}

void ParkedCar::BeAttack(int damage) {
    // Stops further blows on a wreck, so the coins and experience below are paid once per car.
    if (wrecked) return;
    blood -= damage;
    // With 1000 points and blows of 300, the first three leave 100 and the fourth wrecks the car;
    // blood then reads 0, not -200.
    if (blood > 0) return;
    blood = 0;
    wrecked = true;
    // Taken out at once, because the wreck stays in the street and GetCar would otherwise still
    // offer it.
    Gamemanager::Instance()->RemoveCar(gameObject());
    GameManager::Instance()->CoinChange(kWreckCoins);
    GameManager::Instance()->AddExp(kWreckExp);
    // Burnt out: the paint black, everything else (glass, lamps, wheels) soot-dark.
    for (auto* r : gameObject()->GetComponentsInChildren<eng::Renderer>(true)) {
        const std::string& part = r->gameObject()->name();
        // Other parts keep 30 percent of their colour and all of their alpha, so glass stays as
        // transparent as before.
        if (part == "Body" || part == "Cabin") r->color = {0.12f, 0.11f, 0.1f, 1};
        else r->color = {r->color.x * 0.3f, r->color.y * 0.3f, r->color.z * 0.3f, r->color.w};
    }
    // No way in any more: the door's trigger goes, and a prompt shown at it with it.
    if (eng::Transform* door = transform().Find("Door")) door->gameObject()->SetActive(false);
    Gamemanager* gm = Gamemanager::Instance();
    // Only the car currently set as driveCar is cleared, and only while the hero isn't driving;
    // the prompt of another car stays.
    if (gm->driveCar.get() == gameObject() && !gm->isDriving) {
        gm->driveCar = nullptr;
        if (gm->player.alive())
            if (auto* hulk = gm->player->GetComponent<HulkEventCtrl>()) hulk->SetCarPrompt(false);
    }
}

} // namespace Modularity
