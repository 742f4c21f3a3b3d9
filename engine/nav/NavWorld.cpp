/*
 * Keeps one Detour navigation mesh, query and crowd per world and ties them to agent components.
 * Queries and agent placement go through Nearest, which bakes first if the scene changed or the
 * mesh was marked dirty; a bake collects static colliders, loads or builds the data, then puts the
 * known agents back into the new crowd. After each world update, Update takes in object moves,
 * steps the crowd and writes positions and yaw back. An agent's crowdIndex is valid just for the
 * current crowd, with -1 meaning not placed, so whatever frees the crowd must reset the indices
 * first.
 */
#include "engine/nav/detail/NavWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Mathf.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

HC_REGISTER(eng::NavMeshSurface, eng::Component)
HC_REGISTER(eng::NavMeshAgent, eng::Component)

namespace eng {
namespace {
constexpr int kMaxAgents = 512;
// Half extents of the search box: 2 to each side and 4 up and down from the point asked about.
const glm::vec3 kPlaceExtents{2.f, 4.f, 2.f};

// An animator applying root motion moves the object; the agent then only steers (and turns it).
bool RootMotionDrives(const NavMeshAgent& a) {
    auto* an = a.gameObject()->GetComponent<Animator>();
    return an && an->isActiveAndEnabled() && an->applyRootMotion;
}

void Collect(World& w, const NavSettings& s, NavGeometry& g) {
    for (Collider* c : w.FindObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger() || c->isCharacter() || c->attachedRigidbody()) continue;
        // The mask keeps the shift within 0 to 31; a collider on layer 3 counts when bit value 8
        // is set in includeLayers.
        if (!(s.includeLayers & (1u << (c->gameObject()->layer() & 31)))) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            g.AddBox(c->transform().localToWorldMatrix(), box->center(), box->size());
        } else {
            // Round shapes stand in as their bounds.
            glm::vec3 mn, mx;
            // The bounds are taken as world space, hence the identity matrix: corners (4,0,-1) and
            // (6,2,1) give a box centred at (5,1,0) with size 2 on each axis.
            c->Bounds(mn, mx);
            g.AddBox(glm::mat4(1.f), (mn + mx) * 0.5f, mx - mn);
        }
    }
}
} // namespace

NavWorld::NavWorld(World& w) : world_(w) {
    w.hooks().afterUpdate.Add([this] { Update(world_.time().deltaTime); });
    // Detour passes a polygon that shares at least one flag with the include mask, so one whose
    // flags are all zero is left out.
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    for (NavMeshAgent* a : agents_) a->crowdIndex = -1;
    release();
}

// The crowd and the query point into the mesh, so they go before it. The pointers are nulled
// because baked(), crowd() and Update test them to tell whether there is anything to use.
void NavWorld::release() {
    if (crowd_) dtFreeCrowd(crowd_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (nav_) dtFreeNavMesh(nav_);
    crowd_ = nullptr;
    query_ = nullptr;
    nav_ = nullptr;
}

bool NavWorld::Bake() {
    for (NavMeshAgent* a : agents_) a->crowdIndex = -1;
    release();
    // Both marks are set before the work starts. Placing agents below calls EnsureBaked again,
    // which would otherwise recurse, and a failed bake is not retried on every query, just after
    // MarkDirty, a scene change or an explicit Bake.
    dirty_ = false;
    bakedScene_ = &world_.activeScene();
    settings_ = NavSettings{};
    if (auto* s = world_.FindObjectOfType<NavMeshSurface>()) {
        settings_ = {s->agentRadius, s->agentHeight, s->agentMaxClimb, s->agentMaxSlope,
                     s->cellSize,    s->cellHeight,  unsigned(s->includeLayers), s->cacheOnDisk};
    }
    NavGeometry g;
    Collect(world_, settings_, g);
    std::string err;
    // On failure the agents stay listed with index -1, so a later bake that succeeds can still
    // place them.
    nav_ = load(g, err);
    if (!nav_) {
        Log::Warning("navigation mesh for scene \"" + world_.activeScene().name + "\" not built: " + err);
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    query_->init(nav_, 2048);
    crowd_ = dtAllocCrowd();
    // The second value is the largest agent radius the crowd is set up for, at least 2: a baked
    // radius of 0.5 gives 2, one of 1.5 gives 3.
    crowd_->init(kMaxAgents, std::max(2.f, settings_.agentRadius * 2), nav_);
    dtObstacleAvoidanceParams p;
    // Starts from the crowd's own slot 0 so that the values not set here keep their defaults.
    // Params selects this slot for the agents.
    std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &p);
    // Works from a copy, since Add appends to agents_ while this loop runs.
    auto agents = agents_;
    agents_.clear();
    for (NavMeshAgent* a : agents) Add(a);
    return true;
}

dtNavMesh* NavWorld::load(const NavGeometry& g, std::string& err) {
    source_ = Source::None;
    cacheFile_.clear();
    std::vector<unsigned char> data;
    std::string key;
    // The key stays empty when caching is off or there are no triangles, and that also skips the
    // write at the end.
    if (settings_.cacheOnDisk && !g.tris.empty()) {
        key = NavCache::Key(g, settings_);
        cacheFile_ = NavCache::FileFor(key);
        bool exists = false;
        std::string why;
        // Either step can reject the file: Read, or Detour when loading the bytes. A file that is
        // merely missing leaves exists false and is baked without a warning.
        if (NavCache::Read(cacheFile_, key, data, why, exists)) {
            if (dtNavMesh* nav = LoadNavData(data, why)) {
                source_ = Source::Cache;
                return nav;
            }
        }
        if (exists) Log::Warning("navmesh cache " + cacheFile_ + " ignored (" + why + "); baking it again");
    }
    if (!BuildNavData(g, settings_, data, err)) return nullptr;
    // The fresh data must load before it is written, so data Detour refuses never reaches the
    // cache.
    dtNavMesh* nav = LoadNavData(data, err);
    if (!nav) return nullptr;
    source_ = Source::Built;
    if (!key.empty()) {
        std::string why;
        if (!NavCache::Write(cacheFile_, key, data, why)) Log::Warning("navmesh cache not saved: " + why);
    }
    return nav;
}

bool NavWorld::EnsureBaked() {
    if (dirty_ || bakedScene_ != &world_.activeScene()) Bake();
    return nav_ != nullptr;
}

bool NavWorld::Nearest(const glm::vec3& p, const glm::vec3& ext, dtPolyRef& ref, glm::vec3& onMesh) {
    if (!EnsureBaked()) return false;
    float pt[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon, leaving ref at 0, so both are
    // checked.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &ext.x, &filter_, &ref, pt)) || !ref) return false;
    onMesh = {pt[0], pt[1], pt[2]};
    return true;
}

void NavWorld::Add(NavMeshAgent* a) {
    // Listed before the bake check, so that a bake started here already places this agent; the
    // index test below then prevents adding it to the crowd twice.
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
    a->crowdIndex = -1;
    if (!EnsureBaked()) return;
    if (a->crowdIndex < 0) place(a); // else placed by the bake just now
}

void NavWorld::place(NavMeshAgent* a) {
    dtPolyRef ref;
    glm::vec3 at;
    glm::vec3 foot = a->transform().position() - glm::vec3(0, a->baseOffset, 0);
    if (!Nearest(foot, kPlaceExtents, ref, at)) {
        Log::Warning(a->describe() + ": not close enough to the navigation mesh to be placed on it");
        return;
    }
    dtCrowdAgentParams p{};
    // Added with zeroed parameters because Params needs a valid index to fill in the real ones.
    a->crowdIndex = crowd_->addAgent(&at.x, &p);
    if (a->crowdIndex < 0) {
        Log::Warning(a->describe() + ": the crowd is full");
        return;
    }
    Params(a);
    // Without this the next Update would take the object's current position for a move by code and
    // place the agent again.
    a->lastWritten = a->transform().position();
    // Picks up a target set before placement or held across a new bake. A stopped agent is left
    // out because SetDestination would clear its stop.
    if (a->hasTarget_ && !a->stopped_) a->SetDestination(a->destination_);
}

bool NavWorld::follow(NavMeshAgent* a, const glm::vec3& now) {
    // Slides the agent along the mesh to where its object went, keeping its path and velocity.
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex);
    glm::vec3 foot = now - glm::vec3(0, a->baseOffset, 0);
    // The corridor moves along the surface and halts at the mesh border, so the result can fall
    // short of foot.
    if (!ag || !ag->corridor.movePosition(&foot.x, query_, &filter_)) return false;
    dtVcopy(ag->npos, ag->corridor.getPos());
    // Measured from above, so height differences don't count. An object 0.7 past the edge fails,
    // and Update then removes the agent and places it anew.
    if (glm::length(glm::vec2(ag->npos[0] - foot.x, ag->npos[2] - foot.z)) > 0.5f) return false; // left the mesh
    a->lastWritten = now;
    return true;
}

void NavWorld::Remove(NavMeshAgent* a) {
    if (a->crowdIndex >= 0 && crowd_) crowd_->removeAgent(a->crowdIndex);
    a->crowdIndex = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

void NavWorld::Params(NavMeshAgent* a) {
    if (a->crowdIndex < 0 || !crowd_) return;
    dtCrowdAgentParams p{};
    // Update compares against these same lower limits; if they differed, a radius of 0 would look
    // changed on every frame.
    p.radius = std::max(0.05f, a->radius);
    p.height = std::max(0.1f, a->height);
    p.maxAcceleration = std::max(0.f, a->acceleration);
    p.maxSpeed = std::max(0.f, a->speed);
    // With a radius of 0.5, neighbours are considered within 6 units and path shortcuts within 15.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = a;
    crowd_->updateAgentParameters(a->crowdIndex, &p);
}

void NavWorld::Update(float dt) {
    if (dt <= 0 || !crowd_ || agents_.empty()) return;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex);
        glm::vec3 now = a->transform().position();
        // A move beyond a thousandth of a unit since the last write came from outside. Under root
        // motion it is followed and the path kept; otherwise, or when following fails, the agent
        // is removed and placed again, which asks for its destination once more.
        if (glm::length(now - a->lastWritten) > 1e-3f && !(RootMotionDrives(*a) && follow(a, now))) {
            // Moved by code: the agent starts again from there.
            crowd_->removeAgent(a->crowdIndex);
            place(a);
            if (a->crowdIndex < 0) continue;
            ag = crowd_->getAgent(a->crowdIndex);
        }
        if (ag->params.maxSpeed != std::max(0.f, a->speed) || ag->params.maxAcceleration != std::max(0.f, a->acceleration) ||
            ag->params.radius != std::max(0.05f, a->radius))
            Params(a);
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex);
        glm::vec3 pos(ag->npos[0], ag->npos[1] + a->baseOffset, ag->npos[2]);
        glm::vec3 vel(ag->vel[0], 0, ag->vel[2]);
        // The distance is horizontal and runs to the requested destination. Only the crowd's
        // target is dropped: hasTarget_ stays set, so hasPath() remains true after arrival.
        if (a->hasTarget_ && !a->stopped_ && a->stoppingDistance > 0 &&
            glm::length(glm::vec3(pos.x - a->destination_.x, 0, pos.z - a->destination_.z)) <= a->stoppingDistance)
            crowd_->resetMoveTarget(a->crowdIndex);
        Transform& t = a->transform();
        if (a->updatePosition && !RootMotionDrives(*a)) t.SetPosition(pos);
        if (a->updateRotation && glm::length(vel) > 0.1f) {
            // Yaw 0 faces +z, so a velocity along +x gives 90 degrees. Slow movement is skipped
            // above because its direction is too unsteady to turn by.
            float want = glm::degrees(std::atan2(vel.x, vel.z));
            glm::vec3 e = t.eulerAngles();
            // At 120 degrees per second and a step of 0.02 s the turn is at most 2.4 degrees.
            // Pitch and roll are then set to zero.
            float yaw = Mathf::MoveTowardsAngle(e.y, want, a->angularSpeed * dt);
            t.SetRotation(Rot::Euler(0, yaw, 0));
        }
        // Read back even when the position was not written, so that the next frame measures just
        // what moved the object in between.
        a->lastWritten = t.position();
    }
}

// ---- components ---------------------------------------------------------------------------------

void NavMeshSurface::Awake() { NavWorld::Of(world()).MarkDirty(); }

void NavMeshAgent::OnEnable() { NavWorld::Of(world()).Add(this); }
void NavMeshAgent::OnDisable() {
    if (auto* nw = world().FindExtension<NavWorld>()) nw->Remove(this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Stored before the checks, so a call that returns false still leaves a target for place() to
    // request once the agent gets onto the mesh.
    destination_ = target;
    hasTarget_ = true;
    stopped_ = false; // a new destination always moves it again
    if (!isActiveAndEnabled() || crowdIndex < 0) {
        Log::Warning(describe() + ": SetDestination needs an enabled agent on the navigation mesh");
        return false;
    }
    NavWorld& nw = NavWorld::Of(world());
    dtPolyRef ref;
    glm::vec3 at;
    if (!nw.Nearest(target, kPlaceExtents * 2.f, ref, at)) {
        Log::Warning(describe() + ": destination is off the navigation mesh");
        return false;
    }
    // The crowd heads for the nearest mesh point, while destination_ keeps the point as given.
    // True means the request was accepted, not that the target can be reached, since the crowd
    // plans the path in later updates.
    return nw.crowd()->requestMoveTarget(crowdIndex, ref, &at.x);
}

void NavMeshAgent::Stop() {
    stopped_ = true;
    if (crowdIndex < 0) return;
    if (auto* nw = world().FindExtension<NavWorld>(); nw && nw->crowd()) {
        float zero[3] = {0, 0, 0};
        // A zero velocity request replaces the crowd's target, but hasTarget_ and destination_
        // stay for Resume to request again.
        nw->crowd()->requestMoveVelocity(crowdIndex, zero);
    }
}

void NavMeshAgent::Resume() {
    // Leaves a moving agent alone instead of making it plan its path again.
    if (!stopped_) return;
    stopped_ = false;
    if (hasTarget_) SetDestination(destination_);
}

void NavMeshAgent::ResetPath() {
    hasTarget_ = false;
    if (crowdIndex < 0) return;
    if (auto* nw = world().FindExtension<NavWorld>(); nw && nw->crowd()) nw->crowd()->resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::Warp(const glm::vec3& p) {
    // The object moves first because Add places the agent from the object's position. A disabled
    // agent's object is moved too, though the result is false.
    transform().SetPosition(p);
    if (!isActiveAndEnabled()) return false;
    NavWorld& nw = NavWorld::Of(world());
    nw.Remove(this);
    nw.Add(this);
    return crowdIndex >= 0;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (crowdIndex < 0) return false;
    auto* nw = world().FindExtension<NavWorld>();
    if (!nw || !nw->crowd()) return false;
    const dtCrowdAgent* ag = nw->crowd()->getAgent(crowdIndex);
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasTarget_) return 0;
    glm::vec3 p = transform().position() - glm::vec3(0, baseOffset, 0);
    // Straight line from the agent's foot to the requested point, not the length of the path: an
    // offset of (3,0,4) gives 5 whatever lies between.
    return glm::length(destination_ - p);
}

glm::vec3 NavMeshAgent::velocity() const {
    if (crowdIndex < 0) return glm::vec3(0.f);
    auto* nw = world().FindExtension<NavWorld>();
    if (!nw || !nw->crowd()) return glm::vec3(0.f);
    const dtCrowdAgent* ag = nw->crowd()->getAgent(crowdIndex);
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

namespace {
NavMeshAgent* AgentOf(GameObject* o, const char* what) {
    NavMeshAgent* a = o ? o->GetComponent<NavMeshAgent>() : nullptr;
    // Covers a null object as well as one without an agent, so callers need only test the returned
    // pointer.
    if (!a) Log::Warning(std::string(what) + ": " + (o ? o->path() : std::string("no object")) + " has no navigation agent");
    return a;
}
} // namespace

bool NavMeshAgent::SetDestinationOf(GameObject* o, const glm::vec3& target) {
    auto* a = AgentOf(o, "SetDestination");
    return a && a->SetDestination(target);
}
bool NavMeshAgent::StopOf(GameObject* o) {
    auto* a = AgentOf(o, "Stop");
    if (a) a->Stop();
    return a != nullptr;
}
bool NavMeshAgent::IsOnNavMeshOf(GameObject* o) {
    auto* a = o ? o->GetComponent<NavMeshAgent>() : nullptr;
    return a && a->isOnNavMesh();
}

// ---- queries ------------------------------------------------------------------------------------

namespace NavMesh {
bool Bake() { return NavWorld::Of(World::Current()).Bake(); }
bool IsBaked() {
    // Looks without baking, unlike the queries below, which bake on demand through Nearest.
    auto* nw = World::Current().FindExtension<NavWorld>();
    return nw && nw->baked();
}
bool SamplePosition(const glm::vec3& p, glm::vec3& onMesh, float maxDistance) {
    NavWorld& nw = NavWorld::Of(World::Current());
    dtPolyRef ref;
    if (!nw.Nearest(p, glm::vec3(maxDistance), ref, onMesh)) return false;
    // The search box reaches further at its corners than maxDistance: with 1, a point offset by
    // (0.9,0,0.9) is found but lies about 1.27 away and is refused. onMesh has been written by
    // then.
    return glm::length(onMesh - p) <= maxDistance;
}
bool CalculatePath(const glm::vec3& a, const glm::vec3& b, std::vector<glm::vec3>& corners) {
    corners.clear();
    NavWorld& nw = NavWorld::Of(World::Current());
    dtPolyRef ra, rb;
    glm::vec3 pa, pb;
    if (!nw.Nearest(a, kPlaceExtents, ra, pa) || !nw.Nearest(b, kPlaceExtents, rb, pb)) return false;
    dtPolyRef polys[256];
    int n = 0;
    // When the end can't be reached, Detour still succeeds with a path to the polygon nearest to
    // it. A route longer than 256 polygons is cut short, so its last polygon isn't rb either and
    // the check at the end returns false, with corners holding the part that was found.
    if (dtStatusFailed(nw.query()->findPath(ra, rb, &pa.x, &pb.x, &nw.filter(), polys, &n, 256)) || n == 0) return false;
    float pts[3 * 64];
    int np = 0;
    nw.query()->findStraightPath(&pa.x, &pb.x, polys, n, pts, nullptr, nullptr, &np, 64);
    for (int i = 0; i < np; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    // A partial path (the end not reached) is no path.
    return np > 0 && polys[n - 1] == rb;
}
} // namespace NavMesh

} // namespace eng
