#pragma once
// Internal to the physics module (and its tests and benchmarks): the per-world Bullet state.
// Game code uses Physics.h and the component headers instead.
#if !defined(HC_ENGINE_INTERNAL)
#error "engine/physics/detail/ is internal to the engine (it carries library types): use engine/physics/Physics.h and the component headers"
#endif
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

class PhysicsWorld;

// Our side of a Bullet collision object (its user pointer).
struct PhysicsProxy {
    PhysicsWorld* pw = nullptr;
    Collider* collider = nullptr; // a collider with its own object
    Rigidbody* body = nullptr;    // a body: its colliders are the compound's children
    GameObject* object = nullptr;
    GameObject* root = nullptr; // the body's object, or the collider's own: pairs with one root never meet
    bool dynamic = false;       // a non-kinematic body
    bool moving = false;        // a body, a character, or a collider under a body
    bool trigger = false;
    // Whether the object has a contact listener, as found in step listenerStep (asked once per step).
    long listenerStep = -1;
    bool listens = false;
};

struct Collider::Impl {
    PhysicsWorld* pw = nullptr;
    bool registered = false;
    Rigidbody* body = nullptr; // part of this body's shape
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // when on its own
    PhysicsProxy proxy;
    // Place in the order colliders were made: contacts are sorted by it, so that their callbacks come in
    // the same order on every run, wherever the colliders sit in memory.
    uint64_t order = 0;
    glm::vec3 scale{1.f};
    glm::vec3 lastPos{0.f};
    glm::quat lastRot{1, 0, 0, 0};
};

struct Rigidbody::Impl {
    PhysicsWorld* pw = nullptr;
    bool registered = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> fallback;
    std::vector<Collider*> children;
    PhysicsProxy proxy;
    glm::vec3 lastPos{0.f};
    glm::quat lastRot{1, 0, 0, 0};
    glm::vec3 prevPos{0.f}, curPos{0.f};
    glm::quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    glm::vec3 pendingVelocity{0.f};
};

// Boundary conversions, in one place.
inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Capsule along axis (0 x, 1 y, 2 z); height includes the caps; sizes follow scale.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis, const glm::vec3& scale);
bool CapsuleContains(const glm::vec3& p, float radius, float height, int axis, const glm::vec3& scale);

// Drawing between fixed steps: a body's last two states blended by alpha (0 the older, 1 the newer), and
// the world matrix of something it carries moved from its current state to the blended one.
struct BlendedPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1, 0, 0, 0};
};
BlendedPose BlendPose(const glm::vec3& prevPos, const glm::quat& prevRot, const glm::vec3& curPos, const glm::quat& curRot,
                      float alpha);
glm::mat4 CarryTo(const glm::mat4& toWorld, const glm::vec3& curPos, const glm::quat& curRot, const BlendedPose& shown);


// Casts: what to skip.
struct CastFilter {
    uint32_t mask = Physics::AllLayers;
    uint32_t triggers = 0;          // the layers (of mask) whose trigger colliders are reported too
    glm::vec3 origin{0.f};          // colliders containing it are skipped
    GameObject* ignoreRoot = nullptr; // colliders of this body root are skipped
    int layer = -1;                 // when set, pairs this layer ignores in the matrix are skipped
    bool skipStartOverlap = true;   // hits at the very start of a sweep are skipped
    bool onlyApproaching = false;   // hits whose normal does not face the motion are skipped
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& w);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    static PhysicsWorld& Of(World& w) { return w.Extension<PhysicsWorld>(); }

    World& world() { return world_; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

    // Registration (from component enable/disable and setters).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool endContacts);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void Changed(Collider* c);  // shape or flags changed: rebuilt now
    void Changed(Rigidbody* b); // mass, flags or constraints changed
    void Forget(Collider* c);   // destructor
    void SyncCollider(Collider* c); // its own object follows its transform now

    void Step(float dt);
    void SyncIn();

    // Queries. hits sorted nearest first; with `closest` at most one. They only read the world, so any
    // number may run at once on worker threads while nothing changes it (see PrepareConcurrentQueries).
    std::vector<RaycastHit> Ray(const glm::vec3& from, const glm::vec3& dir, float maxDistance, const CastFilter& f,
                                bool closest) const;
    // reach, when given, grows to the box of space the sweep looked at (what it could have hit).
    std::vector<RaycastHit> Sweep(const btConvexShape& shape, const glm::quat& rot, const glm::vec3& from,
                                  const glm::vec3& dir, float maxDistance, const CastFilter& f, bool closest,
                                  std::pair<glm::vec3, glm::vec3>* reach = nullptr) const;
    // Before queries on worker threads: brings every collider's cached world pose up to date, so that
    // reading it from several threads writes nothing, and takes a snapshot of the broadphase that casts
    // walk instead of its tree until EndConcurrentQueries (its leaves in the order the tree walk visits
    // them, binned over x and z: a cast tests only the leaves near it, in the same order, with the same
    // test, so it finds the same things in the same order). Nothing may change the world in between.
    void PrepareConcurrentQueries();
    void EndConcurrentQueries() { snapshotLive_ = false; }
    // Casts walk the snapshot only on a thread where one of these lives (the workers of a batch): they
    // then see the world as it was when it was taken (boxes and poses are copied), even while the calling
    // thread goes on changing it; elsewhere they walk the tree.
    struct SnapshotCasts {
        SnapshotCasts();
        ~SnapshotCasts();
        SnapshotCasts(const SnapshotCasts&) = delete;
        SnapshotCasts& operator=(const SnapshotCasts&) = delete;
        bool was;
    };
    // A walk's visit of a leaf the broadphase hands over, with the pose of its object.
    struct CastWalk : btBroadphaseRayCallback {
        virtual void visit(const btBroadphaseProxy* p, const btTransform& pose) = 0;
        bool process(const btBroadphaseProxy* p) override {
            visit(p, static_cast<const btCollisionObject*>(p->m_clientObject)->getWorldTransform());
            return true;
        }
    };
    // Prepares the worlds on construction and ends their concurrent queries when it goes.
    class ConcurrentQueries {
    public:
        explicit ConcurrentQueries(std::vector<PhysicsWorld*> worlds) : worlds_(std::move(worlds)) {
            for (PhysicsWorld* w : worlds_) w->PrepareConcurrentQueries();
        }
        ~ConcurrentQueries() { End(); }
        ConcurrentQueries(const ConcurrentQueries&) = delete;
        ConcurrentQueries& operator=(const ConcurrentQueries&) = delete;
        void End() {
            for (PhysicsWorld* w : worlds_) w->EndConcurrentQueries();
            worlds_.clear();
        }

    private:
        std::vector<PhysicsWorld*> worlds_;
    };
    // What a cast from a to b of a shape with the box [mn, mx] around its centre hands to the narrow
    // phase, in order (the snapshot's answer between the two calls above, the tree's otherwise).
    std::vector<const btCollisionObject*> CastCandidates(const glm::vec3& a, const glm::vec3& b, const glm::vec3& mn,
                                                         const glm::vec3& mx) const;
    // The box the broadphase knows a collider by (nullptr-safe: false when it has no object of its own).
    bool BroadphaseBox(const Collider* c, glm::vec3& min, glm::vec3& max) const;
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;

    // Filters.
    bool LayersCollide(int a, int b) const { return !(ignoreLayers_[a & 31] & (1u << (b & 31))); }
    void SetLayersCollide(int a, int b, bool on);
    bool Ignored(const Collider* a, const Collider* b) const;
    void SetIgnored(Collider* a, Collider* b, bool ignore);
    bool ProxiesMeet(const PhysicsProxy* a, const PhysicsProxy* b) const;
    bool ProxiesTouchNow(const PhysicsProxy* a, const PhysicsProxy* b) const; // incl. per-collider ignores

    // Display-pose provider: where t is drawn when it is (or rides on) a dynamic body that moved in
    // the last step; false when the transform itself is to be drawn.
    bool DisplayMatrix(const Transform& t, glm::mat4& toWorld) const;

    long steps() const { return steps_; }
    // Fraction of a step the frame is past the last step (0..1).
    float InterpolationAlpha() const;

private:
    // Two colliders, the one made first first; ordered by when they were made.
    struct PairKey {
        const Collider* first;
        const Collider* second;
        uint64_t firstOrder, secondOrder;
        bool operator==(const PairKey& o) const { return firstOrder == o.firstOrder && secondOrder == o.secondOrder; }
        bool operator<(const PairKey& o) const {
            return firstOrder != o.firstOrder ? firstOrder < o.firstOrder : secondOrder < o.secondOrder;
        }
    };
    static PairKey Key(const Collider* a, const Collider* b) {
        uint64_t oa = a->impl().order, ob = b->impl().order;
        return oa < ob ? PairKey{a, b, oa, ob} : PairKey{b, a, ob, oa};
    }
    // Lookups only, never walked in order.
    using IgnoreKey = std::pair<const Collider*, const Collider*>;
    static IgnoreKey IgnoreKeyOf(const Collider* a, const Collider* b) { return a < b ? IgnoreKey{a, b} : IgnoreKey{b, a}; }
    struct Pair {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
        bool ended = false; // its exit was delivered early (a collider left): gone at the next step
        bool heard = false; // a contact listener was on either side when it was gathered
        Collision ca, cb;   // as seen from a and from b
    };
    // One contact point that counts, found in a manifold; sorted by pair to gather each pair's points.
    struct Touch {
        PairKey key;
        int manifold, point; // point -1: every point of the manifold that touches
        Collider *ca, *cb; // as the manifold has them
        bool trigger;
        bool operator<(const Touch& o) const {
            return key != o.key ? key < o.key : manifold != o.manifold ? manifold < o.manifold : point < o.point;
        }
    };
    struct ContactEvent {
        enum Kind { Enter, Stay, Exit } kind;
        bool trigger;
        bool old; // of the previous step's pairs
        size_t index;
    };
    bool listens(PhysicsProxy* p);

    void registerCollider(Collider* c);
    void unregisterCollider(Collider* c);
    void rebuildBody(Rigidbody* b);
    void unregisterBody(Rigidbody* b);
    void reRootSubtree(GameObject* o);
    void syncOut();
    void updateContacts();
    void endContactsOf(Collider* c);

    // Walks the broadphase for a ray or sweep from a to b (the box [mn, mx] around it), calling back
    // each leaf the tree's walk would visit, in its order.
    void walkBroadphase(const btVector3& a, const btVector3& b, CastWalk& cb, const btVector3& mn,
                        const btVector3& mx) const;
    // The broadphase's leaves as the walk visits them (every leaf whose box passes the ray test, in the
    // tree's order: a box containing a leaf's passes whenever the leaf's does), binned over x and z.
    struct Snapshot {
        struct Leaf {
            btDbvtVolume volume;
            const btBroadphaseProxy* proxy;
            btTransform pose; // its object's
        };
        std::vector<Leaf> leaves; // in the walk's order
        std::vector<uint32_t> big;             // leaves over too many cells: tested by every cast
        std::vector<uint32_t> start, items;    // cell c holds items[start[c], start[c + 1]), in order
        float x0 = 0, z0 = 0, inv = 1;         // grid corner and cells per unit
        int w = 0, h = 0;
        std::vector<const btDbvtNode*> stack;
        void build(btDbvtBroadphase& bp);
    };
    Snapshot snapshot_;
    unsigned long snapshotChanges_ = ~0ul; // the broadphase's change count when it was taken
    bool snapshotLive_ = false;
    struct Broadphase;
    // Registered proxies that a moving one may pair with (dynamic bodies and triggers), counted when
    // asked after a registration changed (-1).
    int partners() const;
    mutable int partners_ = -1;

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_; // registered with their own object
    std::vector<Rigidbody*> bodies_;   // registered
    std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
    uint32_t ignoreLayers_[32] = {};
    std::set<IgnoreKey> ignoredPairs_;
    // Contacts, kept in buffers reused from step to step: the pairs touching (sorted by key), the
    // previous step's pairs, and the scratch of the step being gathered.
    std::vector<Pair> pairs_, oldPairs_;
    size_t pairCount_ = 0; // the pairs touching are pairs_[0, pairCount_)
    std::vector<Touch> touches_;
    std::vector<ContactEvent> events_;
    long steps_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

} // namespace eng
