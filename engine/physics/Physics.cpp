/*
 * Answers physics queries and changes physics settings by forwarding them to the PhysicsWorld of
 * the current world. A cast packs its origin and masks into a CastFilter, calls Ray or Sweep, and
 * takes the first element of the returned list when one hit is wanted. The batch forms do the same
 * in ranges spread over worker threads, inside a ConcurrentQueries scope. OverlapSphere instead
 * runs a Bullet contact test with a temporary probe object. The mesh bounds provider is the one
 * piece of state kept here, and it is shared by all worlds.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Parallel.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER_RECORD(eng::LayerPair)
HC_REGISTER(eng::PhysicsSettings, eng::Component)

namespace eng {
namespace {
PhysicsWorld& PW() { return PhysicsWorld::Of(World::Current()); }
Physics::MeshBoundsProvider& BoundsProvider() {
    // A function-local static is built on first use, so a provider can be set even while other
    // files' statics are still being initialised.
    static Physics::MeshBoundsProvider fn;
    return fn;
}
CastFilter From(const glm::vec3& origin, uint32_t mask, uint32_t triggers = 0) {
    CastFilter f;
    f.origin = origin;
    f.mask = mask;
    f.triggers = triggers;
    return f;
}
} // namespace

void PhysicsSettings::Awake() {
    // Uses the component's own world, which need not be the one World::Current() returns.
    PhysicsWorld& pw = PhysicsWorld::Of(world());
    pw.dynamics().setGravity(ToBt(gravity));
    for (size_t i = 0; i < ignoreLayers.size(); ++i) {
        const LayerPair& p = ignoreLayers[i];
        // Layers are bit positions in a 32-bit mask. A bad pair is logged with its index and
        // skipped, and the pairs after it still apply.
        if (p.a < 0 || p.a > 31 || p.b < 0 || p.b > 31) {
            Log::Error(describe() + ": ignoreLayers/" + std::to_string(i) + ": layers must be 0..31");
            continue;
        }
        pw.SetLayersCollide(p.a, p.b, false);
    }
}

namespace Physics {

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, uint32_t mask) {
    auto hits = PW().Ray(origin, direction, maxDistance, From(origin, mask), true);
    // On a miss the caller's hit is left as it was, so it means something only when this returns
    // true.
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask) {
    RaycastHit h;
    return Raycast(origin, direction, h, maxDistance, mask);
}

void RaycastBatch(const std::vector<RayQuery>& queries, std::vector<RaycastHit>& hits, std::vector<char>& hit) {
    PhysicsWorld& pw = PW();
    hits.assign(queries.size(), RaycastHit{});
    // Both arrays get their full size before the workers start, so each query writes only its own
    // index and needs no lock. The flags are char because vector<bool> packs its bits, and
    // neighbouring writes from two threads would then race.
    hit.assign(queries.size(), 0);
    PhysicsWorld::ConcurrentQueries scope({&pw});
    // Fewer rays than this are cast on the calling thread: waking the pool costs more than it saves
    // (bench_crowd's BM_RayBatch finds the two even at about 256 rays).
    constexpr size_t kPoolFrom = 256;
    Parallel::For(queries.size(), [&](size_t b, size_t e) {
        // Made inside the lambda, so each range has its own on the thread that runs it, and it
        // ends with that range.
        PhysicsWorld::SnapshotCasts snapshot;
        for (size_t i = b; i < e; ++i) {
            const RayQuery& q = queries[i];
            auto found = pw.Ray(q.origin, q.direction, q.maxDistance, From(q.origin, q.mask), true);
            // A miss keeps the default RaycastHit and the 0 flag assigned above.
            if (found.empty()) continue;
            hits[i] = found[0];
            hit[i] = 1;
        }
    }, kPoolFrom);
}

void SphereCastBatch(const std::vector<SphereQuery>& queries, std::vector<RaycastHit>& hits, std::vector<char>& hit) {
    PhysicsWorld& pw = PW();
    hits.assign(queries.size(), RaycastHit{});
    hit.assign(queries.size(), 0);
    PhysicsWorld::ConcurrentQueries scope({&pw});
    constexpr size_t kPoolFrom = 64; // a sweep costs several rays
    Parallel::For(queries.size(), [&](size_t b, size_t e) {
        PhysicsWorld::SnapshotCasts snapshot;
        for (size_t i = b; i < e; ++i) {
            const SphereQuery& q = queries[i];
            // The shape lives on the worker's own stack, so no two threads share one. The floor
            // keeps a zero or negative radius from making a degenerate sphere.
            btSphereShape s(std::max(q.radius, 1e-3f));
            auto found = pw.Sweep(s, glm::quat(1, 0, 0, 0), q.origin, q.direction, q.maxDistance, From(q.origin, q.mask), true);
            if (found.empty()) continue;
            hits[i] = found[0];
            hit[i] = 1;
        }
    }, kPoolFrom);
}

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask) {
    return PW().Ray(origin, direction, maxDistance, From(origin, mask), false);
}

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                uint32_t mask, uint32_t triggers) {
    btSphereShape s(std::max(radius, 1e-3f));
    auto hits = PW().Sweep(s, glm::quat(1, 0, 0, 0), origin, direction, maxDistance, From(origin, mask, triggers), true);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance, uint32_t mask) {
    btSphereShape s(std::max(radius, 1e-3f));
    return PW().Sweep(s, glm::quat(1, 0, 0, 0), origin, direction, maxDistance, From(origin, mask), false);
}

namespace {
std::vector<RaycastHit> Capsule(const glm::vec3& p1, const glm::vec3& p2, float radius, const glm::vec3& direction,
                                float maxDistance, uint32_t mask, bool closest, uint32_t triggers = 0) {
    // p1 and p2 are the centres of the end caps, so len is already the cylinder length Bullet
    // wants. From (0,0,0) to (2,0,0) that is length 2 about the middle (1,0,0), and the caps reach
    // a further radius at each end.
    glm::vec3 axis = p2 - p1;
    float len = glm::length(axis);
    glm::vec3 mid = (p1 + p2) * 0.5f;
    // Bullet's capsule runs along y: turn y onto the segment.
    glm::quat rot(1, 0, 0, 0);
    // Points that nearly coincide give no direction to divide out; the rotation then stays
    // identity, which does no harm because the capsule is practically a sphere.
    if (len > 1e-5f) rot = Rot::FromToRotation(glm::vec3(0, 1, 0), axis / len);
    btCapsuleShape s(std::max(radius, 1e-3f), len);
    return PW().Sweep(s, rot, mid, direction, maxDistance, From(mid, mask, triggers), closest);
}
} // namespace

std::vector<RaycastHit> CapsuleCastAll(const glm::vec3& p1, const glm::vec3& p2, float radius,
                                       const glm::vec3& direction, float maxDistance, uint32_t mask, uint32_t triggers) {
    return Capsule(p1, p2, radius, direction, maxDistance, mask, false, triggers);
}

bool CapsuleCast(const glm::vec3& p1, const glm::vec3& p2, float radius, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance, uint32_t mask) {
    auto hits = Capsule(p1, p2, radius, direction, maxDistance, mask, true);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask) {
    PhysicsWorld& pw = PW();
    btSphereShape s(std::max(radius, 1e-3f));
    // The probe's user pointer is left null, and addSingleResult relies on that to tell it from
    // the world's own objects.
    btCollisionObject probe;
    probe.setCollisionShape(&s);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct CB : btCollisionWorld::ContactResultCallback {
        PhysicsWorld* pw;
        uint32_t mask;
        std::vector<Collider*> out;
        // Replaces Bullet's group and mask test, so only this decides what is tested: objects
        // without a proxy and triggers are dropped, then the layer is checked. The & 31 keeps the
        // shift in range, so layer 33 would be read as layer 1.
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* px = static_cast<PhysicsProxy*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
            return px && !px->trigger && (mask & (1u << (px->object->layer() & 31)));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int ia,
                                 const btCollisionObjectWrapper* b, int, int ib) override {
            // Bullet can also report points that are close but still apart; a positive distance
            // means no overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe may come as either side of the pair, and the child index has to be taken
            // from the same side as the object.
            bool aIsProbe = a->getCollisionObject()->getUserPointer() == nullptr;
            const btCollisionObject* o = aIsProbe ? b->getCollisionObject() : a->getCollisionObject();
            Collider* c = pw->ColliderOf(o, aIsProbe ? ib : ia);
            // One collider can yield several contact points, yet it is listed once.
            if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return 0;
        }
    } cb;
    cb.pw = &pw;
    cb.mask = mask;
    pw.dynamics().contactTest(&probe, cb);
    // cb.out is a member and not a local variable, so without std::move it would be copied.
    return std::move(cb.out);
}

// The world stores whether layers collide, the opposite of ignore, so the flag is inverted here
// and in the getter. The collider pair calls below pass it straight through.
void IgnoreLayerCollision(int a, int b, bool ignore) { PW().SetLayersCollide(a, b, !ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return !PW().LayersCollide(a, b); }
void IgnoreCollision(Collider* a, Collider* b, bool ignore) { PW().SetIgnored(a, b, ignore); }
bool GetIgnoreCollision(const Collider* a, const Collider* b) { return PW().Ignored(a, b); }

glm::vec3 Gravity() { return ToGlm(PW().dynamics().getGravity()); }
void SetGravity(const glm::vec3& g) { PW().dynamics().setGravity(ToBt(g)); }
void SyncTransforms() { PW().SyncIn(); }

void SetMeshBoundsProvider(MeshBoundsProvider fn) { BoundsProvider() = std::move(fn); }
bool MeshBounds(const GameObject& o, glm::vec3& center, glm::vec3& size) {
    auto& fn = BoundsProvider();
    // With no provider set this returns false and leaves the outputs alone, and BoxCollider::Awake
    // then keeps its default size.
    return fn && fn(o, center, size);
}

// Layers outside 0..31 are dropped silently, as shifting by them would be undefined. Layers {0, 3}
// give 1 | 8 = 9, and an empty list gives 0, which matches nothing in OverlapSphere.
uint32_t Mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= 1u << l;
    return m;
}

} // namespace Physics
} // namespace eng
