/*
 * Flies and fires the city's helicopters on two clocks. In each physics step the first helicopter
 * to be called runs FlyAll for the whole group, which gathers four rays for each flyer, casts them
 * in one batch and hands every flyer its own results in Fly. Update runs for each helicopter by
 * itself, turning it to the target and counting down to the next Shoot. HP links the two: once
 * BeAttack brings it to zero, Update does nothing more and Fly only lets the wreck fall.
 */
#include "game/freemode/world/AirMove.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Group.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/CityEnemies.h"

HC_REGISTER(Modularity::AirMove, Modularity::BaseEnemy)

namespace Modularity {

namespace {
// The helicopters of one world, looked about for together once a physics step.
struct Flyers : eng::Group<AirMove> {
    using Group::Group;
    // The three lists run in step, kRays entries to a flyer, so flyer 2 owns entries 8 to 11.
    // Keeping them here lets their storage be reused from step to step.
    std::vector<eng::Physics::RayQuery> rays;
    std::vector<eng::RaycastHit> hits;
    std::vector<char> hit;
};
constexpr int kRays = 4; // ahead; down from behind, from its place, from ahead
} // namespace

void AirMove::Describe(eng::TypeBuilder<AirMove>& t) {
    t.field("defaultHp", &AirMove::defaultHp).field("_bloodScale", &AirMove::_bloodScale);
    t.field("_bloodhideTime", &AirMove::_bloodhideTime).field("_bloodInvokeTime", &AirMove::_bloodInvokeTime);
    t.field("_bloodLoseTime", &AirMove::_bloodLoseTime).field("_bloodDoMoving", &AirMove::_bloodDoMoving);
    t.field("bornEnemySystem", &AirMove::bornEnemySystem).field("moveTargetr", &AirMove::moveTargetr);
    t.field("disPlayer", &AirMove::disPlayer).field("disBuilding", &AirMove::disBuilding).field("height", &AirMove::height);
    t.field("plyerHeight", &AirMove::plyerHeight).field("disBuildingHeight", &AirMove::disBuildingHeight);
    t.field("groundLayer", &AirMove::groundLayer).field("buildingLayer", &AirMove::buildingLayer);
    t.field("targetMovePos", &AirMove::targetMovePos).field("attackArea", &AirMove::attackArea);
    t.field("attackDamage", &AirMove::attackDamage).field("attackFrequencyDefacult", &AirMove::attackFrequencyDefacult);
    t.field("fitCtrl", &AirMove::fitCtrl).field("attackFrequency", &AirMove::attackFrequency);
    t.op(Msg::BeAttack, &AirMove::BeAttack);
}

void AirMove::OnEnable() {
    // The hit points at enabling become the full mark, replacing any value set for defaultHp; the
    // health bar and the damage stages measure against it.
    defaultHp = HP;
    HideBloodBar(hpCube.get(), _bloodScale);
    world().Extension<Flyers>().Join(this);
    // The hero's blows, skills and aim find it among the city's enemies.
    Gamemanager::Instance()->AddEnemy(gameObject());
}

void AirMove::Start() {
    if (!moveTargetr.alive()) moveTargetr = Gamemanager::Instance()->player;
    if (groundLayer == 0 || buildingLayer == 0) eng::Log::Warning("请先确定建筑或者地面层级");
}

void AirMove::OnDisable() {
    // Both lookups may come back null here, so leaving neither needs nor creates the group or the
    // manager.
    if (Flyers* f = world().FindExtension<Flyers>()) f->Leave(this);
    if (Gamemanager* gm = Gamemanager::Existing()) gm->RemoveEnemy(gameObject());
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
    LeaveWhenHidden(*this, bornEnemySystem.get(), kRemoveAfter);
}

void AirMove::BeAttack(int idamager) {
    // A wreck takes no further hits, so Die pays its reward once.
    if (HP <= 0) return;
    HP -= idamager;
    // Its blast and smoke as the ground vehicles have them, and a wreck that falls out of the sky.
    DamageStages(*gameObject(), HP, defaultHp);
    if (HP <= 0) {
        HP = 0;
        if (fitCtrl.alive()) fitCtrl->SetActive(false);
        Die();
        return;
    }
    // The bar takes a percentage: 4 of 10 hit points gives 40. A full mark of zero gives 0 instead
    // of a division by zero.
    ShowBloodBar(*this, hpCube.get(), defaultHp > 0 ? float(HP) / float(defaultHp) * 100.f : 0.f,
                 {_bloodScale, _bloodhideTime, _bloodInvokeTime, _bloodLoseTime, _bloodDoMoving, bloodHide_});
}

// ---- flying -------------------------------------------------------------------------------------------

void AirMove::FixedUpdate() {
    if (world().Extension<Flyers>().FirstInStep(world())) FlyAll(world());
}

void AirMove::FlyAll(eng::World& world) {
    Flyers& f = world.Extension<Flyers>();
    std::vector<AirMove*> flyers;
    for (AirMove* a : f.members)
        if (a->isActiveAndEnabled()) flyers.push_back(a);
    if (flyers.empty()) return;
    f.rays.assign(flyers.size() * kRays, {});
    for (size_t i = 0; i < flyers.size(); ++i) {
        const AirMove& a = *flyers[i];
        const glm::vec3 p = a.transform().position(), fwd = a.transform().forward();
        glm::vec3 level(fwd.x, 0, fwd.z);
        // A nose pointing straight up or down has no level heading, and normalizing it would give
        // NaN, so +z stands in.
        level = glm::length(level) > 1e-4f ? glm::normalize(level) : glm::vec3(0, 0, 1);
        const uint32_t mask = (1u << a.groundLayer) | (1u << a.buildingLayer);
        // This ray follows the nose, which Update keeps on the target, so from above it slants
        // down toward him rather than running level.
        f.rays[kRays * i] = {p, fwd, eng::Physics::Infinity, mask};
        // k - 1 runs over -1, 0 and 1, which puts the probes 2 behind, at its place and 2 ahead.
        for (int k = 0; k < 3; ++k)
            f.rays[kRays * i + 1 + size_t(k)] = {p + level * (float(k - 1) * kProbeSpread), {0, -1, 0}, eng::Physics::Infinity, mask};
    }
    // All rays are cast before anyone moves, so every flyer decides from the positions at the
    // start of the step.
    eng::Physics::RaycastBatch(f.rays, f.hits, f.hit);
    const float dt = world.time().fixedDeltaTime;
    for (size_t i = 0; i < flyers.size(); ++i) {
        const size_t at = kRays * i;
        const bool down[3] = {bool(f.hit[at + 1]), bool(f.hit[at + 2]), bool(f.hit[at + 3])};
        const eng::RaycastHit hits[3] = {f.hits[at + 1], f.hits[at + 2], f.hits[at + 3]};
        flyers[i]->Fly(dt, f.hit[at], f.hits[at], down, hits);
    }
}

void AirMove::Fly(float dt, bool aheadHit, const eng::RaycastHit& ahead, const bool downHit[3], const eng::RaycastHit down[3]) {
    glm::vec3 p = transform().position();
    if (HP <= 0) { // wrecked: it falls to what is under it
        // Sinks 0.12 in a step of 0.02 seconds and stops at the surface under it. With nothing
        // below, the wreck stays where it is.
        if (downHit[1]) transform().SetPosition({p.x, std::max(p.y - kFall * dt, down[1].point.y), p.z});
        return;
    }
    if (!moveTargetr.alive()) return;
    const glm::vec3 him = moveTargetr->transform().position();
    const glm::vec2 across(him.x - p.x, him.z - p.z);
    if (glm::length(across) > disPlayer) {
        if (aheadHit && ahead.distance < kWall) {
            p.y += kWallClimb * dt;
        } else {
            // A fixed length per step, not scaled by dt: at 50 steps a second this is 5 units a
            // second, and another step rate changes the speed.
            const glm::vec2 step = glm::normalize(across) * kStep;
            p.x += step.x;
            p.z += step.y;
        }
        eng::Log::Debug("~~~~~~DDDDD");
    }
    if (p.y - him.y > plyerHeight.y) {
        // 1 means a house closer below than disBuildingHeight, 2 more free air below than height,
        // 3 keep level. With the defaults, 15 above the target over open ground gives 2, and it
        // sinks 4 a second until it is no more than 12 over him.
        int found = 3;
        for (int k = 0; k < 3; ++k) {
            if (!downHit[k]) continue;
            eng::GameObject* o = down[k].gameObject;
            // Where the ground and the houses share a layer, the houses are told by their tag.
            const bool house = o && o->layer() == buildingLayer && (groundLayer != buildingLayer || o->CompareTag("Building"));
            if (house && down[k].distance < disBuildingHeight) {
                p.y += kWallClimb * dt;
                // Turning the offset from the target about the vertical keeps the distance across
                // unchanged; a step of 0.02 seconds goes 0.6 degrees round.
                const glm::quat round = glm::angleAxis(glm::radians(kOrbit * dt), glm::vec3(0, 1, 0));
                const glm::vec3 off = round * glm::vec3(p.x - him.x, 0, p.z - him.z);
                p.x = him.x + off.x;
                p.z = him.z + off.z;
                found = 1;
            } else {
                found = down[k].distance > height ? 2 : 3;
            }
        }
        if (found == 1) {
            targetMovePos = p;
            transform().SetPosition(p);
            return;
        }
        if (found == 2) p.y -= kHeightChange * dt;
    }
    // Between the two limits of plyerHeight, 6 and 12 by default, neither correction applies, so
    // it does not bob up and down.
    if (p.y - him.y < plyerHeight.x) p.y += kHeightChange * dt;
    targetMovePos = p;
    transform().SetPosition(p);
}

// ---- shooting -----------------------------------------------------------------------------------------

void AirMove::Update() {
    if (HP <= 0 || !moveTargetr.alive()) return;
    const glm::vec3 him = moveTargetr->transform().position();
    // Right on top of the target there is no direction to look in, so it keeps its heading.
    if (glm::distance(him, transform().position()) > 1e-3f) transform().LookAt(him);
    // The gun's fire is hidden from the first frame of the countdown, so it shows only briefly.
    // The frame that brings the count to zero still returns, and the shot comes on the next one.
    if (attackFrequency > 0) {
        attackFrequency -= world().time().deltaTime;
        if (fitCtrl.alive()) fitCtrl->SetActive(false);
        return;
    }
    Shoot();
}

void AirMove::Shoot() {
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::飞机开炮, 2);
    if (fitCtrl.alive()) fitCtrl->SetActive(true);
    // Set before the ray is cast, so a miss costs the same wait as a hit.
    attackFrequency = attackFrequencyDefacult;
    eng::Log::Debug("发动了攻击");
    eng::RaycastHit hit;
    // The reach is exclusive: at the default 30, something struck at exactly 30 counts as a miss.
    if (!eng::Physics::Raycast(transform().position(), transform().forward(), hit) || hit.distance >= attackArea.y) return;
    const float said = eng::Rand().Range(attackDamage.x, attackDamage.y);
    eng::Log::Debug("对" + (hit.gameObject ? hit.gameObject->name() : std::string()) + "发动了攻击，造成" + std::to_string(said) + "伤害");
    AimAtHero(fitCtrl.get());
    GameManager::Instance()->BloodChange(1);
}

} // namespace Modularity
