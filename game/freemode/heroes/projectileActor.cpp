/*
 * Runs a gun's trigger and spawns what a shot needs. FireStart shoots at once and sets `firing`;
 * while that holds, Update counts `firingTimer` and calls Fire again for rapid-fire kinds, until
 * FireEnd clears both. Fire looks up the kind by `bombType`, spawns the effects and passes each
 * shot to Launch, which hands the gun's side and power to the projectile. A locator that is not
 * alive is replaced by the gun's own transform, except for shotgun pellets.
 */
#include "game/freemode/heroes/projectileActor.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/ExplodingProjectile.h"

HC_REGISTER_RECORD(Modularity::projectile)
HC_REGISTER(Modularity::projectileActor, eng::Component)

namespace Modularity {

void projectile::Describe(eng::TypeBuilder<projectile>& t) {
    t.field("name", &projectile::name).field("bombTemplate", &projectile::bombTemplate).field("muzzleflare", &projectile::muzzleflare);
    t.field("min", &projectile::min).field("max", &projectile::max).field("rapidFire", &projectile::rapidFire);
    t.field("rapidFireCooldown", &projectile::rapidFireCooldown).field("shotgunBehavior", &projectile::shotgunBehavior);
    t.field("shotgunPellets", &projectile::shotgunPellets).field("shellTemplate", &projectile::shellTemplate);
    t.field("hasShells", &projectile::hasShells);
}

void projectileActor::Describe(eng::TypeBuilder<projectileActor>& t) {
    using P = projectileActor;
    t.field("spawnLocator", &P::spawnLocator).field("spawnLocatorMuzzleFlare", &P::spawnLocatorMuzzleFlare);
    t.field("shellLocator", &P::shellLocator).field("recoilAnimator", &P::recoilAnimator).field("shotgunLocator", &P::shotgunLocator);
    t.field("bombList", &P::bombList).field("FauxName", &P::FauxName).field("UImaster", &P::UImaster);
    t.field("CameraShake", &P::CameraShake).field("rapidFireDelay", &P::rapidFireDelay).field("firingTimer", &P::firingTimer);
    t.field("firing", &P::firing).field("bombType", &P::bombType).field("swarmMissileLauncher", &P::swarmMissileLauncher);
    t.field("projectileSimFire", &P::projectileSimFire).field("Torque", &P::Torque).field("Tor_min", &P::Tor_min);
    t.field("Tor_max", &P::Tor_max).field("MinorRotate", &P::MinorRotate).field("MajorRotate", &P::MajorRotate);
    t.field("seq", &P::seq).field("isPlayer", &P::isPlayer).field("fitPower", &P::fitPower).field("FeiDanCount", &P::FeiDanCount);
    t.op("FireStart", &P::FireStart).op("FireEnd", &P::FireEnd).op("Fire", &P::Fire);
}

void projectileActor::Start() {
    if (swarmMissileLauncher) projectileSimFire = 5;
}

void projectileActor::Update() {
    if (!firing) return;
    if (bombType >= 0 && size_t(bombType) < bombList.size()) {
        const projectile& kind = bombList[size_t(bombType)];
        // The timer is tested before this frame's time is added. With a cooldown of 0.1, no delay
        // and frames of 0.03 s, it reads 0.03, 0.06, 0.09, then 0.12, so a shot leaves every
        // fourth frame; the 0.02 left over is dropped, not carried into the next wait.
        if (kind.rapidFire && firingTimer > kind.rapidFireCooldown + rapidFireDelay) {
            Fire();
            firingTimer = 0;
        }
    }
    firingTimer += world().time().deltaTime;
}

// A kind without `rapidFire` gets just this one shot per call, however long the trigger is held.
void projectileActor::FireStart() {
    firing = true;
    Fire();
}

void projectileActor::FireEnd() {
    firing = false;
    // The next hold then waits a full cooldown after its first shot instead of using up time left
    // from this one.
    firingTimer = 0;
}

void projectileActor::Fire() {
    if (bombType < 0 || size_t(bombType) >= bombList.size()) return;
    const projectile& kind = bombList[size_t(bombType)];
    // Without a shot to launch nothing happens at all: no flash, no shell, no recoil.
    if (!kind.bombTemplate) return;
    eng::World& w = world();
    const eng::Transform& flareAt = spawnLocatorMuzzleFlare.alive() ? spawnLocatorMuzzleFlare->transform() : transform();
    if (kind.muzzleflare) {
        eng::GameObject* flare = w.Instantiate(*kind.muzzleflare, flareAt.position(), flareAt.rotation());
        // Parented to the gun, the flash moves along with it during its short life.
        if (!GameManager::Instance()->isPause) flare->transform().SetParent(&transform(), true);
        w.Destroy(flare, kFlareLife);
    }
    if (kind.hasShells && kind.shellTemplate) {
        const eng::Transform& s = shellLocator.alive() ? shellLocator->transform() : transform();
        w.Destroy(w.Instantiate(*kind.shellTemplate, s.position(), s.rotation()), kShellLife);
    }
    if (recoilAnimator.alive()) recoilAnimator->SetTrigger("recoil_trigger");
    Launch(kind, spawnLocator.alive() ? spawnLocator->transform() : transform());
    if (!kind.shotgunBehavior) return;
    // Pellets come on top of the main shot and go round the locators in turn: 5 pellets over 2
    // locators use 0, 1, 0, 1, 0, six shots in all. A dead locator loses its pellets; they are not
    // passed on to another.
    for (int k = 0; k < kind.shotgunPellets; ++k) {
        // Keeps the remainder below from dividing by zero.
        if (shotgunLocator.empty()) break;
        const auto& at = shotgunLocator[size_t(k) % shotgunLocator.size()];
        if (at.alive()) Launch(kind, at->transform());
    }
}

// The caller must have checked that `bombTemplate` is set, as it is dereferenced here unchecked;
// Fire does so before its first Launch.
void projectileActor::Launch(const projectile& kind, const eng::Transform& from) {
    eng::GameObject* shot = world().Instantiate(*kind.bombTemplate, from.position(), from.rotation());
    // Inactive children are included, so a part that is switched on later also knows who fired it
    // and how hard it hits.
    for (auto* p : shot->GetComponentsInChildren<ExplodingProjectile>(true)) p->isPlayer = isPlayer, p->fitPower = fitPower;
    if (auto* body = shot->GetComponent<eng::Rigidbody>())
        body->AddForce(from.forward() * (3.f * eng::Rand().Range(kind.min, kind.max)), eng::ForceMode::Impulse);
}

} // namespace Modularity
