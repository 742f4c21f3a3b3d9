/*
 * Moves ground enemies in two layers that meet in destination_, agentSpeed_ and hasDestination_.
 * The Tick coroutine, started by Init half a second after enabling, decides where to go and how
 * fast: patrol, chase, panic or stand. WalkAll runs every frame and turns those three values into
 * ray casts and controller moves for the whole group. Joining and leaving that group is tied to
 * OnEnable and OnDisable, which also clean up the coroutines and flags. Alarm comes in from
 * outside and overrides the decisions of nearby bystanders until their panic time runs out.
 */
#include "game/freemode/world/GroundPosMove.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Group.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/TankEnemyCtrl.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"

HC_REGISTER(Modularity::GroundPosMove, Modularity::BaseMove)

namespace Modularity {

namespace {
// The movers of one world, walked together once a frame.
struct Walkers : eng::Group<GroundPosMove> {
    using Group::Group;
    // Kept between frames so that WalkAll can reuse the memory. Mover i owns entries 2i (down) and
    // 2i+1 (ahead) in all three lists.
    std::vector<eng::Physics::RayQuery> rays;
    std::vector<eng::RaycastHit> hits;
    std::vector<char> hit;
};
} // namespace

void GroundPosMove::Describe(eng::TypeBuilder<GroundPosMove>& t) {
    t.field("isMovePlayer", &GroundPosMove::isMovePlayer);
    t.field("moveDirGroup", &GroundPosMove::moveDirGroup).field("isMoveOrder", &GroundPosMove::isMoveOrder);
    t.field("_intNextMoveIndex", &GroundPosMove::_intNextMoveIndex).field("isBeAttack", &GroundPosMove::isBeAttack);
    t.field("recoverSpeedTime", &GroundPosMove::recoverSpeedTime).field("playerDis", &GroundPosMove::playerDis);
    t.field("movePosDis", &GroundPosMove::movePosDis).field("moveTimelast", &GroundPosMove::moveTimelast);
    t.field("_isBeAttack", &GroundPosMove::_isBeAttack).field("_isStartTracking", &GroundPosMove::_isStartTracking);
    t.field("soldierEnemyAnimCtrl", &GroundPosMove::soldierEnemyAnimCtrl).field("sliodeEnemyCtrl", &GroundPosMove::sliodeEnemyCtrl);
    t.field("jiPuCarEnemyCtrl", &GroundPosMove::jiPuCarEnemyCtrl).field("tankEnemyCtrl", &GroundPosMove::tankEnemyCtrl);
    t.field("enemyType", &GroundPosMove::enemyType).field("isStartRecoverSpeed", &GroundPosMove::isStartRecoverSpeed);
    t.op(Msg::Init, &GroundPosMove::Init).op("StopMove", &GroundPosMove::StopMove).op("DestoryThis", &GroundPosMove::DestoryThis);
}

void GroundPosMove::Start() {
    if (!target.alive()) target = Gamemanager::Instance()->player;
}

void GroundPosMove::OnEnable() {
    world().Extension<Walkers>().Join(this);
    Invoke(Msg::Init.name(), 0.5f);
}

void GroundPosMove::OnDisable() {
    // The group and the manager may both be gone by now, so each lookup is checked before use.
    if (Walkers* w = world().FindExtension<Walkers>()) w->Leave(this);
    StopAllCoroutines();
    // Without this a mover switched off within its first half second would still get its Init.
    CancelInvoke(Msg::Init.name());
    // StopAllCoroutines may cut RecoverSpeed off before it clears this flag; left set, it would
    // keep Tick from ever starting another recovery.
    isStartRecoverSpeed = false;
    panicLeft_ = 0;
    if (Gamemanager* gm = Gamemanager::Existing()) gm->RemoveEnemy(gameObject());
}

void GroundPosMove::SetSoldierDefacult(SoldierEnemyAnimCtrl* anim, SliodeEnemyCtrl* soldier) {
    soldierEnemyAnimCtrl = anim;
    sliodeEnemyCtrl = soldier;
}

void GroundPosMove::SetJiPuCarDefacult(JiPuCarEnemyCtrl* jeep) { jiPuCarEnemyCtrl = jeep; }
void GroundPosMove::SetTankDefacult(TankEnemyCtrl* tank) { tankEnemyCtrl = tank; }

// Gives only the place. WalkAll ignores its height and does not move the body until agentSpeed_ is
// above zero too.
void GroundPosMove::SetDestination(const glm::vec3& p) {
    destination_ = p;
    hasDestination_ = true;
}

// Runs once per enabling, so a mover that is switched on again gets a fresh Tick and its patrol
// index goes up by one more.
void GroundPosMove::Init() {
    if (!target.alive()) target = Gamemanager::Instance()->player;
    StartCoroutine(Tick());
    if (isMovePlayer) {
        isActiveTracking = true;
        // Limits so wide that the chase practically never ends: at 0.2 s a decision, trackTime_
        // needs some 50,000 decisions without a stop near the hero to pass 10000.
        activeTrackingStartDis = activeTrackingDis = activeTrackingDur = 10000;
        if (target.alive()) SetDestination(target->transform().position());
    } else {
        // The index may reach the number of waypoints here; Waypoint wraps it. With four
        // waypoints, 3 becomes 4 and means waypoint 0.
        _intNextMoveIndex += 1;
        if (eng::GameObject* p = Waypoint()) SetDestination(p->transform().position());
    }
    Gamemanager::Instance()->AddEnemy(gameObject());
}

// Null when there is no group or it has no children. Callers must check for that, and a non-null
// result also tells them the child count is not zero.
eng::GameObject* GroundPosMove::Waypoint() const {
    if (!moveDirGroup.alive()) return nullptr;
    const auto& kids = moveDirGroup->transform().children();
    if (kids.empty()) return nullptr;
    return kids[size_t(_intNextMoveIndex) % kids.size()]->gameObject();
}

void GroundPosMove::Status(int status) {
    if (soldierEnemyAnimCtrl.alive()) soldierEnemyAnimCtrl->ChangeAnimator(EnemyStatusType(status), 0);
}

// The decision loop. Each pass ends in a wait, also on the early continue paths, since a pass
// without one would spin forever. OnDisable stops it.
eng::Task GroundPosMove::Tick() {
    co_await eng::Wait(kTick);
    for (;;) {
        auto* self = gameObject()->GetComponent<BaseEnemy>();
        if (self && self->HP <= 0) {
            // A dead mover is sent to where it stands, which WalkAll takes as arrived. The loop
            // keeps running, so decisions resume if HP rises again.
            SetDestination(transform().position());
            co_await eng::Wait(kTick);
            continue;
        }
        // A human attacks only while actively tracking; the jeep and the tank get the call on
        // every living pass and judge the range for themselves.
        if (enemyType == EnemyType::HUMAN && isActiveTracking && sliodeEnemyCtrl.alive())
            sliodeEnemyCtrl->FitPlayer(moveSpeedTurns);
        else if (enemyType == EnemyType::JIPUCHE && jiPuCarEnemyCtrl.alive())
            jiPuCarEnemyCtrl->FitPlayer(moveSpeedTurns);
        else if (enemyType == EnemyType::TANK && tankEnemyCtrl.alive())
            tankEnemyCtrl->FitPlayer(moveSpeedTurns);
        if (!target.alive()) {
            co_await eng::Wait(kTick);
            continue;
        }
        const glm::vec3 me = transform().position(), him = target->transform().position();
        const float d = glm::distance(me, him);
        // Too far from the hero to matter: the object is switched off, and the loop ends with it.
        if (d > hideDis) {
            DestoryThis();
            co_return;
        }
        // Panic replaces the chase and patrol logic below, but not the distance check above.
        if (panicLeft_ > 0) {
            PanicStep();
            co_await eng::Wait(kTick);
            continue;
        }
        // Figures stored in registered fields; the choices further down measure for themselves.
        if (!isMovePlayer) {
            if (eng::GameObject* p = Waypoint()) movePosDis = glm::distance(me, p->transform().position());
            playerDis = d;
            moveTimelast = activeTrackingDur - trackTime_;
        }
        // Applies the multiplier chosen on the previous pass, so a change made below reaches the
        // walking speed 0.2 s later.
        agentSpeed_ = moveSpeedTurns * moveSpeed;
        if (moveSpeedTurns > 1) {
            Status(int(EnemyStatusType::RUN));
            // The flag keeps it to one recovery at a time, although this line is passed on each
            // decision while running.
            if (!isStartRecoverSpeed) StartCoroutine(RecoverSpeed());
        } else if (moveSpeedTurns == 1 && soldierEnemyAnimCtrl.alive() && !isMovePlayer) {
            Status(int(EnemyStatusType::WALK));
        }
        if (isBeAttack) moveSpeedTurns = 2;
        // isBeAttack is spent in one pass and only gives the burst of speed; _isBeAttack stays set
        // until EndChase or a panic and keeps the chase going.
        isBeAttack = false;
        if (isActiveTracking || (isBeattackTracking && _isBeAttack)) {
            if (d <= activeTrackingStartDis) {
                _isStartTracking = true;
                MoveTrack();
            } else {
                // The order matters: the waypoint is set first and MoveTrack then overwrites it
                // while the chase lasts. If the chase ends in that call, the waypoint remains as
                // the destination.
                MoveForPos();
                if (_isStartTracking) MoveTrack();
            }
            if (isBeattackTracking && _isBeAttack) MoveTrack();
        } else {
            MoveForPos();
        }
        co_await eng::Wait(kTick);
    }
}

void GroundPosMove::EndChase() {
    moveSpeedTurns = 1;
    trackTime_ = 0;
    _isBeAttack = false;
    _isStartTracking = false;
}

// One chase decision: give up, close in, or stop beside the hero. The time limit counts only
// running after him, since a stop within trackingDis.y sets trackTime_ back to zero.
void GroundPosMove::MoveTrack() {
    if (!target.alive()) return;
    if (isMovePlayer) {
        if (trackTime_ > activeTrackingDur) return EndChase();
    } else {
        eng::Log::Debug("trackTime" + std::to_string(trackTime_) + "   " + std::to_string(activeTrackingDur));
        eng::GameObject* p = Waypoint();
        const float far = p ? glm::distance(transform().position(), p->transform().position()) : 0.f;
        if (far > activeTrackingDis || trackTime_ > activeTrackingDur) {
            eng::Log::Debug("NO CVON");
            return EndChase();
        }
    }
    trackTime_ += kTick;
    const glm::vec3 him = target->transform().position();
    if (glm::distance(transform().position(), him) > trackingDis.y) {
        moveSpeedTurns = 2;
        // Aims short of the hero by trackingDis.x along the mover's own facing, so the point lies
        // between the two once it has turned toward him.
        SetDestination(him - transform().forward() * trackingDis.x);
    } else {
        StopMove();
        trackTime_ = 0;
    }
}

void GroundPosMove::MoveForPos() {
    eng::GameObject* p = Waypoint();
    if (!p) return;
    // A waypoint counts as reached within 1 unit, height included. In order, the index wraps: with
    // four waypoints 3 is followed by 0.
    if (glm::distance(transform().position(), p->transform().position()) <= 1.f) {
        const int n = int(moveDirGroup->transform().children().size());
        _intNextMoveIndex = isMoveOrder ? (_intNextMoveIndex + 1) % n : eng::Rand().Range(0, n - 1);
        p = Waypoint();
    }
    SetDestination(p->transform().position());
}

eng::Task GroundPosMove::RecoverSpeed() {
    isStartRecoverSpeed = true;
    co_await eng::Wait(recoverSpeedTime);
    // Looked at after the wait, not before it: a tracker that has ended up near the hero stands
    // still, anyone else drops back to a walk.
    const bool near = target.alive() && glm::distance(transform().position(), target->transform().position()) < trackingDis.y;
    moveSpeedTurns = near && isActiveTracking ? 0.f : 1.f;
    isStartRecoverSpeed = false;
}

// The zero multiplier lasts, because MoveForPos sets a place but no speed. It takes something like
// a hit, MoveTrack, EndChase or RecoverSpeed to get the mover going again.
void GroundPosMove::StopMove() {
    Status(int(EnemyStatusType::IDLE));
    moveSpeedTurns = 0;
    agentSpeed_ = 0;
    hasDestination_ = false;
}

// ---- bystanders running from a fight ----------------------------------------------------------------------

bool GroundPosMove::Bystander() {
    // The tag is looked up once and the answer kept as 0 or 1; a later change of isNPC goes
    // unnoticed.
    if (bystander_ < 0) {
        auto* tag = gameObject()->GetComponent<ArticalTag>();
        bystander_ = tag && tag->isNPC ? 1 : 0;
    }
    return bystander_ == 1;
}

void GroundPosMove::Alarm(eng::World& world, const glm::vec3& at) {
    Walkers* w = world.FindExtension<Walkers>();
    if (!w) return;
    for (GroundPosMove* m : w->members)
        if (m->isActiveAndEnabled() && m->Bystander() && glm::distance(m->transform().position(), at) <= kPanicRadius)
            m->Panic(at);
}

// A second alarm during a panic restarts the clock and replaces the point to run from. The dead do
// not react.
void GroundPosMove::Panic(const glm::vec3& from) {
    if (auto* self = gameObject()->GetComponent<BaseEnemy>(); self && self->HP <= 0) return;
    panicFrom_ = from;
    panicLeft_ = kPanicTime;
    PanicStep(); // off at once, not at the next decision
}

void GroundPosMove::PanicStep() {
    // Panic calls this once at the start and Tick then once per decision, so 4 s is used up in
    // about 20 steps of 0.2 s.
    panicLeft_ -= kTick;
    if (panicLeft_ <= 0) return BackToRoute();
    const glm::vec3 me = transform().position();
    auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0, v.z); };
    glm::vec3 away = flat(me - panicFrom_);
    // Struck where it stands: away from the one who struck.
    if (glm::length(away) < 0.5f && target.alive()) away = flat(me - target->transform().position());
    // Fallbacks for a direction too short to normalize, which would give NaN: first the mover's
    // facing, then a fixed axis.
    if (glm::length(away) < 1e-3f) away = flat(transform().forward());
    if (glm::length(away) < 1e-3f) away = {0, 0, 1};
    moveSpeedTurns = kPanicTurns;
    agentSpeed_ = kPanicTurns * moveSpeed;
    // Hits taken in panic are dropped, so a bystander does not turn into a pursuer when it calms
    // down.
    isBeAttack = _isBeAttack = false;
    // Renewed on each step. Between two steps the mover covers 0.5 times moveSpeed, so with
    // moveSpeed under 10 it never reaches the point and stops.
    SetDestination(me + glm::normalize(away) * 5.f);
    Status(int(EnemyStatusType::RUN));
}

void GroundPosMove::BackToRoute() {
    panicLeft_ = 0;
    moveSpeedTurns = 1;
    agentSpeed_ = moveSpeed;
    Status(int(EnemyStatusType::WALK));
    // With no route to return to, StopMove replaces the walk just set with standing idle.
    if (!moveDirGroup.alive() || moveDirGroup->transform().children().empty()) return StopMove();
    const auto& kids = moveDirGroup->transform().children();
    float best = 1e30f;
    const glm::vec3 me = transform().position();
    for (size_t k = 0; k < kids.size(); ++k)
        if (const float d = glm::distance(kids[k]->position(), me); d < best) best = d, _intNextMoveIndex = int(k);
    // Already past the nearest, toward the next one: on to that, not back.
    const glm::vec3 at = kids[size_t(_intNextMoveIndex)]->position();
    const glm::vec3 next = kids[size_t(_intNextMoveIndex + 1) % kids.size()]->position();
    // Example: waypoints at x = 0 and x = 10, mover at x = 3. The nearest is 0, but the mover is 7
    // from the next while the nearest is 10 from it, so it goes on to 10. With one waypoint the
    // test is never true.
    if (isMoveOrder && glm::distance(me, next) < glm::distance(at, next))
        _intNextMoveIndex = (_intNextMoveIndex + 1) % int(kids.size());
    if (eng::GameObject* p = Waypoint()) SetDestination(p->transform().position());
}

// Only switches the object off; OnDisable then takes it out of the group and the manager.
void GroundPosMove::DestoryThis() { gameObject()->SetActive(false); }

void GroundPosMove::Update() {
    // Every mover gets Update, but only the first call in a frame does the work, and it does it
    // for all of them.
    if (world().Extension<Walkers>().FirstInFrame(world())) WalkAll(world());
}

// Every mover of the world one frame on: a ray down to the ground and one ahead into what stands in the way,
// all cast together; then every character moved together.
void GroundPosMove::WalkAll(eng::World& world) {
    Walkers& w = world.Extension<Walkers>();
    std::vector<GroundPosMove*> movers;
    std::vector<eng::CharacterController*> bodies;
    std::vector<glm::vec3> dirs;
    for (GroundPosMove* m : w.members) {
        if (!m->isActiveAndEnabled()) continue;
        auto* cc = m->gameObject()->GetComponent<eng::CharacterController>();
        if (!cc || !cc->isActiveAndEnabled()) continue;
        // Fallen, or caught by the black hole (which carries it off itself): it walks no more.
        if (m->soldierEnemyAnimCtrl.alive())
            if (auto* a = m->gameObject()->GetComponent<eng::Animator>(); a && a->GetInteger("DieType") != 0) continue;
        // movers and bodies grow together, and dirs and moves follow the same index, so a mover
        // must be skipped before this point or not at all.
        movers.push_back(m);
        bodies.push_back(cc);
    }
    if (movers.empty()) return;
    const float dt = world.time().deltaTime;
    const uint32_t mask = 1u << kGroundLayer;
    w.rays.assign(movers.size() * 2, {});
    dirs.assign(movers.size(), glm::vec3(0.f));
    for (size_t i = 0; i < movers.size(); ++i) {
        GroundPosMove& m = *movers[i];
        const glm::vec3 p = m.transform().position();
        glm::vec3 to = m.destination_ - p;
        to.y = 0;
        const float len = glm::length(to);
        // The 0.1 limit marks arrival and also keeps the division away from zero. A zero direction
        // means standing, though falling still applies.
        if (m.hasDestination_ && m.agentSpeed_ > 0 && len > 0.1f) dirs[i] = to / len;
        // Starts 0.6 above the feet and is 1 long, so it finds ground down to 0.4 below them.
        w.rays[2 * i] = {p + glm::vec3(0, 0.6f, 0), {0, -1, 0}, 1.f, mask};
        // ahead: what stands within a short step of its body's edge
        const float ahead = bodies[i]->radius * std::max(m.transform().lossyScale().x, m.transform().lossyScale().z) + 0.85f;
        // A standing mover has no direction, so its facing fills the slot and keeps the indices
        // regular; the result is ignored further down.
        w.rays[2 * i + 1] = {p + glm::vec3(0, 1.f, 0), glm::length(dirs[i]) > 0 ? dirs[i] : m.transform().forward(), ahead, mask};
    }
    eng::Physics::RaycastBatch(w.rays, w.hits, w.hit);
    std::vector<glm::vec3> moves(movers.size());
    for (size_t i = 0; i < movers.size(); ++i) {
        GroundPosMove& m = *movers[i];
        glm::vec3 dir = dirs[i];
        // Sidesteps by 70 degrees, always the same way round. The direction is worked out anew
        // from the destination each frame, so it straightens as soon as the ray ahead is clear.
        if (glm::length(dir) > 0 && w.hit[2 * i + 1]) dir = glm::angleAxis(glm::radians(70.f), glm::vec3(0, 1, 0)) * dir;
        const glm::vec3 p = m.transform().position();
        const float left = glm::length(glm::vec2(m.destination_.x - p.x, m.destination_.z - p.z));
        // Capped by the distance left, so a fast mover or a long frame does not carry it past the
        // destination.
        glm::vec3 step = dir * std::min(m.agentSpeed_ * dt, left);
        if (w.hit[2 * i]) {
            m.fallSpeed_ = 0;
            // Drops the body onto the ground with 0.01 extra to keep contact: a hit at 0.9 gives
            // -0.31, a hit at 0.6 or nearer gives -0.01.
            step.y = -std::max(0.f, w.hits[2 * i].distance - 0.6f) - 0.01f;
        } else {
            // No ground in reach: the fall gathers speed over frames, up to 20 units a second,
            // until a hit resets it.
            m.fallSpeed_ = std::min(m.fallSpeed_ + 9.81f * dt, 20.f);
            step.y = -m.fallSpeed_ * dt;
        }
        moves[i] = step;
        if (glm::length(dir) > 0)
            m.transform().SetRotation(eng::Rot::RotateTowards(m.transform().rotation(), eng::Rot::LookRotation(dir), kTurnRate * dt));
    }
    eng::CharacterController::MoveAll(bodies, moves);
}

} // namespace Modularity
