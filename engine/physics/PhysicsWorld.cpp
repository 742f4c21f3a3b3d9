/*
 * Binds the engine's colliders and rigid bodies to a Bullet dynamics world, steps it, reports
 * contacts and answers rays and sweeps. A collider becomes either a child shape of the body on its
 * own object or a collision object by itself, and a PhysicsProxy in the Bullet object's user
 * pointer leads filters, contacts and casts back to the components. A step copies in transforms
 * moved by code, advances Bullet once, writes the results back, then compares the touching pairs
 * with the previous step's to tell listeners. Casts walk the broadphase trees, or a flat snapshot
 * of them when prepared for several threads, and pass the leaves to exact tests.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/core/base/Vec.h"
#include "engine/render/DisplayPose.h"

namespace eng {
namespace {
// Bullet casts run between two finite points, and a hit's distance is its fraction times the
// length, so infinity cannot be passed on. A hit at fraction 0.25 of an unlimited cast reads as
// 2500.
constexpr float kUnlimited = 10000.f; // "unlimited" casts reach this far
// Bullet keeps contact points that are still slightly apart, with a positive distance. Solid pairs
// count up to this gap, so a resting body does not flicker between touching and not; triggers use
// 0 instead.
constexpr float kTouch = 0.01f;       // solid contacts count within this gap

// The user pointer has to be set before an object is added to the dynamics world, because the pair
// filter reads it as soon as pairs are looked for.
PhysicsProxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr; }

// Asked when a pair is about to form. A pair already kept is not asked about again here, which is
// why NearCallback repeats the test in every step.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        return a->pw->ProxiesMeet(a, b);
    }
};

// Runs for each kept pair in the narrow phase. It applies the rules that can change while two
// boxes stay overlapped: layers, the layer matrix and the ignored pairs.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* a = ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    auto* b = ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && !a->pw->ProxiesTouchNow(a, b)) {
        // Layers or ignore lists changed since the pair formed: drop its contacts.
        if (pair.m_algorithm) {
            btManifoldArray ms;
            // Without the clearing, the solver would go on pushing on the old points.
            // updateContacts skips manifolds that have no points, so listeners get an exit for the
            // pair.
            pair.m_algorithm->getAllContactManifolds(ms);
            for (int i = 0; i < ms.size(); ++i) ms[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

// The shape is built at the object's scale already, so the pose holds only rotation and position,
// and the centre must be scaled by hand. A centre of (0,1,0) at scale 2 lies 2 units along the
// object's own up axis.
btTransform ColliderPose(const Collider& c, const glm::vec3& scale) {
    const Transform& t = c.transform();
    glm::quat r = t.rotation();
    return ToBt(t.position() + r * (c.center() * scale), r);
}

// Calls fn on each enabled listener of the object. The first pass only looks for a listener, so
// that objects without one cost no allocation.
template <class F> void Deliver(GameObject* o, F fn) {
    if (!o || !o->isAlive()) return;
    bool any = false;
    for (auto& c : o->components())
        if (ComponentCast<ContactListener>(c.get())) {
            any = true;
            break;
        }
    if (!any) return;
    // The listeners are gathered before the first call because a callback may add or remove
    // components, which would upset a walk over the live list. Each reference is resolved again
    // just before its call, so one destroyed or disabled by an earlier callback is passed over.
    std::vector<Ref<Component>> ls;
    for (auto& c : o->components())
        if (ComponentCast<ContactListener>(c.get())) ls.emplace_back(c.get());
    for (auto& r : ls) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        World::Guard("contact", c, [&] { fn(*ComponentCast<ContactListener>(c)); });
    }
}
} // namespace

// Bullet's dbvt broadphase, counting the changes to its trees (the casts' snapshot is taken again only
// after one). A proxy moved by code that could not pair with anything skips the search for new pairs:
// with no dynamic body and no trigger in the world and no pair kept, every pair it found would be refused
// by the filter, and the count of pairs it tried only matters to the clean-up of kept pairs.
struct PhysicsWorld::Broadphase : btDbvtBroadphase {
    const PhysicsWorld* pw = nullptr;
    // Compared with snapshotChanges_ to tell whether the flat snapshot still matches the trees. An
    // override that alters the trees must raise it, or concurrent casts would go on using old
    // boxes and poses.
    unsigned long changes = 0;

    btBroadphaseProxy* createProxy(const btVector3& mn, const btVector3& mx, int shapeType, void* user, int group,
                                   int mask, btDispatcher* d) override {
        ++changes;
        return btDbvtBroadphase::createProxy(mn, mx, shapeType, user, group, mask, d);
    }
    void destroyProxy(btBroadphaseProxy* p, btDispatcher* d) override {
        ++changes;
        btDbvtBroadphase::destroyProxy(p, d);
    }
    void setAabb(btBroadphaseProxy* p, const btVector3& mn, const btVector3& mx, btDispatcher* d) override {
        ++changes;
        const PhysicsProxy* px = ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        bool lonely = px && !px->dynamic && !px->trigger && !m_deferedcollide &&
                      m_paircache->getNumOverlappingPairs() == 0 && pw->partners() == 0;
        if (!lonely) return btDbvtBroadphase::setAabb(p, mn, mx, d);
        // With this flag up, Bullet moves the leaf but leaves out the search for overlaps. Setting
        // it back to false is right because lonely demands that it was false on entry.
        m_deferedcollide = true;
        btDbvtBroadphase::setAabb(p, mn, mx, d);
        m_deferedcollide = false;
    }
    void calculateOverlappingPairs(btDispatcher* d) override {
        ++changes;
        btDbvtBroadphase::calculateOverlappingPairs(d);
    }
    void resetPool(btDispatcher* d) override {
        ++changes;
        btDbvtBroadphase::resetPool(d);
    }
};

// Registrations change who may pair: counted again when next asked.
struct RecountPartners {
    // Works from the destructor so that every return path of a registration is covered, and so
    // that a count cached halfway, while the lists were still changing, is thrown away as well.
    int& count;
    ~RecountPartners() { count = -1; }
};

// Counts the objects that can be the reason for a pair: dynamic bodies and triggers. A world of
// static walls and one kinematic platform gives 0. The result is kept until a registration sets it
// to -1. Colliders inside a body are not in colliders_, so they are not counted beside it.
int PhysicsWorld::partners() const {
    if (partners_ < 0) {
        int n = 0;
        for (const Collider* c : colliders_) n += c->impl().proxy.dynamic || c->impl().proxy.trigger;
        for (const Rigidbody* b : bodies_) n += b->impl().proxy.dynamic || b->impl().proxy.trigger;
        partners_ = n;
    }
    return partners_;
}

PhysicsWorld::PhysicsWorld(World& w) : world_(w) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    auto bp = std::make_unique<Broadphase>();
    // Needed by setAabb, which asks the world for partners(), so it is set before the broadphase
    // is handed over.
    bp->pw = this;
    broadphase_ = std::move(bp);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<Filter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the boxes of active objects only. Static objects and sleeping bodies
    // moved by code therefore need the updateSingleAabb calls in SyncCollider and SyncIn; without
    // them casts and pairs would use the old place.
    dynamics_->setForceUpdateAllAabbs(false);
    w.hooks().physicsStep.Add([this](float dt) { Step(dt); });
    DisplayPoses::Of(w).Add([this](const Transform& t, glm::mat4& m) { return DisplayMatrix(t, m); });
}

PhysicsWorld::~PhysicsWorld() {
    // The Bullet objects belong to the components' own data, so they are taken out of the dynamics
    // world here but not deleted, and the link back to this world is cut.
    for (Rigidbody* b : bodies_) {
        dynamics_->removeRigidBody(b->impl().body.get());
        b->impl().pw = nullptr;
        b->impl().registered = false;
    }
    for (Collider* c : colliders_) {
        dynamics_->removeCollisionObject(c->impl().object.get());
        c->impl().pw = nullptr;
        c->impl().registered = false;
    }
}

// ---- filters ------------------------------------------------------------------------------------

bool PhysicsWorld::ProxiesMeet(const PhysicsProxy* a, const PhysicsProxy* b) const {
    // The root is the object of the body that a collider belongs to or hangs below, else its own
    // object. Colliders under one body thus never meet each other, and neither do two on the same
    // bodiless object.
    if (a->root == b->root) return false;
    // Solid contacts need a dynamic body; trigger contacts need something that moves.
    bool meet = a->dynamic || b->dynamic || ((a->trigger || b->trigger) && (a->moving || b->moving));
    // By the rule above a kinematic body and a static wall do not meet, a kinematic body and a
    // trigger do, and a static trigger and a static wall do not. The layers have the last word.
    return meet && LayersCollide(a->object->layer(), b->object->layer());
}

bool PhysicsWorld::ProxiesTouchNow(const PhysicsProxy* a, const PhysicsProxy* b) const {
    if (!ProxiesMeet(a, b)) return false;
    if (ignoredPairs_.empty()) return true;
    // Runs fn over the colliders behind a proxy, one for a collider on its own or the body's
    // children, and stops at the first true.
    auto each = [](const PhysicsProxy* p, auto fn) {
        if (p->collider) return fn(p->collider);
        for (Collider* c : p->body->impl().children)
            if (fn(c)) return true;
        return false;
    };
    // Touching unless every collider pair of the two is ignored.
    bool anyFree = each(a, [&](Collider* ca) { return each(b, [&](Collider* cb) { return !Ignored(ca, cb); }); });
    // A body is one Bullet object, so the answer holds for the whole of it. With two colliders
    // against a wall and only one of them ignoring it, the pair is kept.
    return anyFree;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool on) {
    // The check also keeps the array index and the shift by the layer number within bounds, as
    // shifting a 32-bit value by 32 or more is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("physics: layer out of range (0..31): " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    // Both rows are written so that the matrix stays symmetric and a lookup may come in either
    // order. Ignoring layers 3 and 9 sets bit 9 (512) in row 3 and bit 3 (8) in row 9.
    if (on) {
        ignoreLayers_[a] &= ~(1u << b);
        ignoreLayers_[b] &= ~(1u << a);
    } else {
        ignoreLayers_[a] |= 1u << b;
        ignoreLayers_[b] |= 1u << a;
    }
}

bool PhysicsWorld::Ignored(const Collider* a, const Collider* b) const { return ignoredPairs_.count(IgnoreKeyOf(a, b)) > 0; }

void PhysicsWorld::SetIgnored(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    if (ignore) ignoredPairs_.insert(IgnoreKeyOf(a, b));
    else ignoredPairs_.erase(IgnoreKeyOf(a, b));
}

// Drops the ignored pairs that name c on either side. erase returns the next element, since the
// iterator to the erased one can no longer be advanced.
void PhysicsWorld::Forget(Collider* c) {
    for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();)
        it = (it->first == c || it->second == c) ? ignoredPairs_.erase(it) : std::next(it);
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    // Adding a collider that is already in is a refresh: it comes out first, so it is never listed
    // twice.
    if (c->impl().registered) unregisterCollider(c);
    c->impl().pw = this;
    registerCollider(c);
}

// With endContacts set, the other side of each touching pair gets its exit at once instead of
// after the next step. The collider leaves the world first, so a callback that casts does not find
// it.
void PhysicsWorld::RemoveCollider(Collider* c, bool endContacts) {
    if (!c->impl().registered) return;
    unregisterCollider(c);
    if (endContacts) endContactsOf(c);
}

// Registers the collider again without ending its contacts. The pair records stay, so a collider
// that still touches after the next step gets a stay, not an exit and an enter.
void PhysicsWorld::Changed(Collider* c) {
    if (!c->impl().registered) return;
    unregisterCollider(c);
    registerCollider(c);
}

void PhysicsWorld::registerCollider(Collider* c) {
    RecountPartners recount{partners_};
    auto& im = c->impl();
    GameObject* o = c->gameObject();
    Rigidbody* own = o->GetComponent<Rigidbody>();
    // Must be set before rebuildBody runs, which passes over colliders that are not registered.
    im.registered = true;
    // Triggers and character capsules keep an object of their own even on a body's object. The
    // whole compound shares one proxy, and that proxy is never a trigger.
    if (own && own->impl().registered && !c->isTrigger() && !c->isCharacter()) {
        rebuildBody(own); // takes c into the body's shape
        return;
    }
    Rigidbody* above = o->GetComponentInParent<Rigidbody>();
    if (above && !above->impl().registered) above = nullptr;
    im.scale = c->transform().lossyScale();
    im.shape = c->MakeShape(im.scale);
    im.object = std::make_unique<btCollisionObject>();
    im.object->setCollisionShape(im.shape.get());
    // Below a body the root is that body's object, which stops the collider from meeting it.
    // dynamic stays false even under a dynamic body, because this object is not simulated but
    // follows its transform; moving is what lets it set off triggers.
    im.proxy = PhysicsProxy{this, c, nullptr, o, above ? above->gameObject() : o, false,
                            above != nullptr || c->isCharacter(), c->isTrigger()};
    im.object->setUserPointer(&im.proxy);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (im.proxy.moving) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips a pair when both of its objects are inactive. A kinematic object that fell
        // asleep would stop producing contacts with static triggers.
        im.object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Contacts with the trigger are still found, which the events need, but the solver does not
    // push on them.
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    im.object->setCollisionFlags(flags);
    im.lastPos = c->transform().position();
    im.lastRot = c->transform().rotation();
    im.object->setWorldTransform(ColliderPose(*c, im.scale));
    // The group and mask let everything through. With a filter callback installed Bullet asks that
    // instead of comparing the two.
    dynamics_->addCollisionObject(im.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    colliders_.push_back(c);
}

// Undoes either form of registration. Contact records are left alone; ending them is up to
// RemoveCollider.
void PhysicsWorld::unregisterCollider(Collider* c) {
    RecountPartners recount{partners_};
    auto& im = c->impl();
    im.registered = false;
    if (Rigidbody* b = im.body) {
        im.body = nullptr;
        // registered is already false, so the rebuild leaves this collider out. The shape is
        // released only after it, because the body's old compound points at the shape until the
        // rebuild takes it down.
        if (b->impl().registered) rebuildBody(b);
        im.shape.reset();
        im.childIndex = -1;
        return;
    }
    if (im.object) {
        dynamics_->removeCollisionObject(im.object.get());
        colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
        im.object.reset();
    }
    im.shape.reset();
}

// Order matters here: registered must be true before colliders below look for a body above them,
// and the body is built before reRootSubtree moves those colliders to their new root. The
// colliders on the object itself are drawn in by rebuildBody.
void PhysicsWorld::AddBody(Rigidbody* b) {
    b->impl().pw = this;
    b->impl().registered = true;
    b->impl().pendingVelocity = b->authoredVelocity_;
    rebuildBody(b);
    reRootSubtree(b->gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->impl().registered) return;
    unregisterBody(b);
    // Cleared before the colliders are registered again. Otherwise registerCollider would find a
    // registered body on the object and build it anew around them.
    b->impl().registered = false;
    // Its colliders go on alone.
    std::vector<Collider*> members = b->impl().children;
    b->impl().children.clear();
    for (Collider* c : members) {
        c->impl().body = nullptr;
        c->impl().shape.reset();
        c->impl().registered = false;
        registerCollider(c);
    }
    reRootSubtree(b->gameObject());
}

void PhysicsWorld::Changed(Rigidbody* b) {
    if (b->impl().registered) rebuildBody(b);
}

// Root, motion flags and activation are set only at registration, so a collider with its own
// object has to go through it again. One inside a body's compound takes its root from that body
// and is left as it is.
void PhysicsWorld::reRootSubtree(GameObject* o) {
    // Colliders below a body that joined or left have a new root.
    for (Collider* c : o->GetComponentsInChildren<Collider>(true))
        if (c->impl().registered && c->impl().object) {
            unregisterCollider(c);
            registerCollider(c);
        }
}

void PhysicsWorld::unregisterBody(Rigidbody* b) {
    RecountPartners recount{partners_};
    auto& bi = b->impl();
    if (bi.body) {
        dynamics_->removeRigidBody(bi.body.get());
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
        bodyOf_.erase(b->gameObject());
    }
    // The body goes first because it holds a plain pointer to the shape, then the compound, then
    // the fallback that the compound may point to. The colliders' own shapes are left for the
    // caller to release.
    bi.body.reset();
    bi.compound.reset();
    bi.fallback.reset();
}

// Builds a new Bullet body from the component's settings and the registered solid colliders on its
// object. It serves the first registration and every later change of a collider or setting, so
// what must outlast a rebuild, the velocities and the display poses, is carried over by hand.
void PhysicsWorld::rebuildBody(Rigidbody* b) {
    RecountPartners recount{partners_};
    auto& bi = b->impl();
    GameObject* o = b->gameObject();
    Transform& t = o->transform();
    // The pending velocity is used only by a body that had no Bullet body before; a rebuild takes
    // over the old one's linear and angular velocity instead.
    btVector3 lin = ToBt(bi.pendingVelocity), ang(0, 0, 0);
    bool hadBody = bool(bi.body);
    if (hadBody) {
        lin = bi.body->getLinearVelocity();
        ang = bi.body->getAngularVelocity();
    }
    unregisterBody(b);
    // Only now, with the old body and compound gone, may the shapes they pointed to be freed.
    for (Collider* c : bi.children) {
        c->impl().shape.reset();
        c->impl().childIndex = -1;
    }
    bi.children.clear();

    glm::vec3 scale = t.lossyScale();
    bi.compound = std::make_unique<btCompoundShape>();
    for (auto& comp : o->components()) {
        auto* c = ComponentCast<Collider>(comp.get());
        if (!c || !c->impl().registered || c->isTrigger() || c->isCharacter()) continue;
        auto& im = c->impl();
        // This happens when a body is added to an object whose colliders were already in the
        // world. Left in place, the collider would be there twice.
        if (im.object) { // was on its own until now
            dynamics_->removeCollisionObject(im.object.get());
            colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
            im.object.reset();
        }
        im.body = b;
        im.scale = scale;
        im.shape = c->MakeShape(scale);
        // Must equal the shape's position in the compound, since ColliderOf turns Bullet's child
        // index straight into an index of children. A shape is therefore added to the compound in
        // the same turn as its collider is added to the list.
        im.childIndex = int(bi.children.size());
        bi.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)), im.shape.get());
        bi.children.push_back(c);
    }
    bool solid = !bi.children.empty();
    if (!solid) {
        // No collider of its own: the character capsule if there is one, else a point that touches nothing.
        if (auto* cc = o->GetComponent<CharacterController>(); cc && cc->isActiveAndEnabled()) {
            // The fallback is not among children, so ColliderOf returns null for it and casts and
            // contact events report nothing for this shape.
            bi.fallback = cc->MakeShape(scale);
            bi.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(cc->center() * scale)), bi.fallback.get());
            solid = true;
        } else {
            bi.fallback = std::make_unique<btSphereShape>(0.01f);
            bi.compound->addChildShape(btTransform::getIdentity(), bi.fallback.get());
        }
    }
    // One collider at the body's origin is the body's shape itself: no compound around it, so pairs of
    // such bodies meet shape to shape.
    btCollisionShape* shape = bi.compound.get();
    if (bi.children.size() == 1 && bi.children[0]->center() == glm::vec3(0.f)) shape = bi.children[0]->impl().shape.get();
    // Mass 0 tells Bullet that a body cannot be moved by forces. The lower limit keeps a
    // non-kinematic body with an authored mass of 0 from turning into a fixed one.
    float mass = b->isKinematic_ ? 0.f : std::max(b->mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // There is no motion state: SyncIn and syncOut copy the poses between transform and body
    // themselves.
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    bi.body = std::make_unique<btRigidBody>(ci);
    btRigidBody& rb = *bi.body;
    bi.lastPos = t.position();
    bi.lastRot = t.rotation();
    // A rebuild keeps the two display poses, so a body that changes a collider in mid-flight is
    // still drawn smoothly between its last two steps.
    if (!hadBody) {
        bi.prevPos = bi.curPos = bi.lastPos;
        bi.prevRot = bi.curRot = bi.lastRot;
    }
    rb.setWorldTransform(ToBt(bi.lastPos, bi.lastRot));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    int flags = rb.getCollisionFlags();
    if (b->isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setActivationState(DISABLE_DEACTIVATION);
    }
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    // Set before the body is added, because adding it would give it the world's gravity. The flag
    // also keeps it out of later changes of the world's gravity.
    if (!b->useGravity_) rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int k = b->constraints_;
    // A factor of 0 on an axis cancels velocity changes along or about it. The carried velocity is
    // multiplied by the same factors further down, so motion on a newly frozen axis is dropped
    // too.
    rb.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    // Bullet scales velocity by (1 - damping)^dt, so this gives a decay of exp(-drag * dt) that
    // does not depend on the step length. Drag 1 becomes damping 0.632 and leaves 0.368 of the
    // speed after a second; drag 0 leaves it all. Negative drag counts as 0.
    rb.setDamping(1 - std::exp(-std::max(0.f, b->drag_)), 1 - std::exp(-std::max(0.f, b->angularDrag_)));
    rb.setSleepingThresholds(0.05f, 0.05f);
    bi.proxy = PhysicsProxy{this, nullptr, b, o, o, !b->isKinematic_, true, false};
    rb.setUserPointer(&bi.proxy);
    dynamics_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b->useGravity_) rb.setGravity(btVector3(0, 0, 0));
    if (!b->isKinematic_) {
        rb.setLinearVelocity(lin * rb.getLinearFactor());
        rb.setAngularVelocity(ang * rb.getAngularFactor());
    }
    bodies_.push_back(b);
    bodyOf_[o] = b;
}

// Gets the world ready for casts from several threads. Reading each collider's matrix and rotation
// here, on one thread, has them worked out before the threads read them.
void PhysicsWorld::PrepareConcurrentQueries() {
    auto warm = [](const Collider* c) {
        const Transform& t = c->transform();
        (void)t.localToWorldMatrix();
        (void)t.rotation();
    };
    for (Collider* c : colliders_) warm(c);
    for (Rigidbody* b : bodies_)
        for (Collider* c : b->impl().children) warm(c);
    auto& bp = static_cast<Broadphase&>(*broadphase_);
    // The tree leaves are copied again only when the broadphase has counted a change. The leaf
    // poses may be reused as well, since moving an object also refreshes its box, which counts as
    // a change.
    if (snapshotChanges_ != bp.changes) snapshot_.build(bp);
    snapshotChanges_ = bp.changes;
    snapshotLive_ = true;
}

// Copies the leaves of both trees into a flat array and sorts their indices into a grid over x and
// z. The cells share one array: cell c owns items[start[c]] up to items[start[c + 1]]. Leaves that
// would cover many cells go into big, which each cast tests. w stays 0 when there is no grid.
void PhysicsWorld::Snapshot::build(btDbvtBroadphase& bp) {
    leaves.clear();
    big.clear();
    items.clear();
    start.clear();
    w = h = 0;
    // The box starts inside out, so the first tree's bounds replace it entirely.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (btDbvt& set : bp.m_sets) { // as the walk goes: the dynamic set, then the fixed one
        if (!set.m_root) continue;
        lo.setMin(set.m_root->volume.Mins());
        hi.setMax(set.m_root->volume.Maxs());
        stack.push_back(set.m_root);
        while (!stack.empty()) { // depth first, the second child first
            const btDbvtNode* n = stack.back();
            stack.pop_back();
            if (n->isinternal()) {
                stack.push_back(n->childs[0]);
                stack.push_back(n->childs[1]);
            } else {
                auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
                // The pose is copied next to the box, so casts through the snapshot get it without
                // reading the live object.
                leaves.push_back({n->volume, proxy, static_cast<const btCollisionObject*>(proxy->m_clientObject)->getWorldTransform()});
            }
        }
    }
    const size_t n = leaves.size();
    const float ex = hi.x() - lo.x(), ez = hi.z() - lo.z();
    if (n < 16 || !std::isfinite(ex) || !std::isfinite(ez) || ex < 0 || ez < 0) { // few leaves: every cast tests them all
        for (size_t i = 0; i < n; ++i) big.push_back(uint32_t(i));
        return;
    }
    // About one leaf per cell where they are spread evenly.
    const float cell = std::max({std::sqrt(ex * ez / float(n)), std::max(ex, ez) / 256.f, 1e-3f});
    x0 = lo.x();
    z0 = lo.z();
    inv = 1.f / cell;
    w = std::clamp(int(ex * inv) + 1, 1, 256);
    h = std::clamp(int(ez * inv) + 1, 1, 256);
    // One entry more than there are cells. The counts go in one place to the right, so that the
    // running sum turns them into start positions.
    start.assign(size_t(w) * size_t(h) + 1, 0);
    constexpr int kMaxCells = 16;
    auto cells = [&](const Leaf& l, int& xa, int& xb, int& za, int& zb) {
        const btVector3& mn = l.volume.Mins();
        const btVector3& mx = l.volume.Maxs();
        // Converting an infinite or NaN coordinate to int is undefined, so such boxes, an endless
        // plane's for example, go to big.
        if (!(std::isfinite(mn.x()) && std::isfinite(mn.z()) && std::isfinite(mx.x()) && std::isfinite(mx.z()))) return false;
        xa = std::clamp(int(std::floor((mn.x() - x0) * inv)), 0, w - 1);
        xb = std::clamp(int(std::floor((mx.x() - x0) * inv)), 0, w - 1);
        za = std::clamp(int(std::floor((mn.z() - z0) * inv)), 0, h - 1);
        zb = std::clamp(int(std::floor((mx.z() - z0) * inv)), 0, h - 1);
        // A leaf over 4 by 4 cells is still entered in each of them; one over 5 by 4 goes to big,
        // which keeps the item array from swelling.
        return (xb - xa + 1) * (zb - za + 1) <= kMaxCells;
    };
    int xa, xb, za, zb;
    for (size_t i = 0; i < n; ++i) {
        if (!cells(leaves[i], xa, xb, za, zb)) {
            big.push_back(uint32_t(i));
            continue;
        }
        for (int z = za; z <= zb; ++z)
            for (int x = xa; x <= xb; ++x) ++start[size_t(z) * size_t(w) + size_t(x) + 1];
    }
    // Counts of 2, 0 and 3 become starts 0, 2, 2, 5: the first cell owns items 0 and 1, the second
    // none, the third items 2 to 4.
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    items.resize(start.back());
    // A write position for each cell, separate from start because start must keep the beginnings
    // for the casts.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) // in order: every cell's list comes out sorted
        if (cells(leaves[i], xa, xb, za, zb))
            for (int z = za; z <= zb; ++z)
                for (int x = xa; x <= xb; ++x) items[fill[size_t(z) * size_t(w) + size_t(x)]++] = uint32_t(i);
}

// Gives the box as the broadphase holds it, which is that of the last sync. False for a collider
// inside a body's compound, as only the body has a box there.
bool PhysicsWorld::BroadphaseBox(const Collider* c, glm::vec3& mn, glm::vec3& mx) const {
    if (!c || !c->impl().registered || !c->impl().object) return false;
    const btBroadphaseProxy* p = c->impl().object->getBroadphaseHandle();
    if (!p) return false;
    mn = ToGlm(p->m_aabbMin);
    mx = ToGlm(p->m_aabbMax);
    return true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    PhysicsProxy* p = ProxyOf(o);
    if (!p) return nullptr;
    if (p->collider) return p->collider;
    auto& ch = p->body->impl().children;
    // A body with a single centred collider uses the bare shape, for which Bullet reports no child
    // (-1); child 0 is then the one there is. An index past the end, as for a body that has only
    // its fallback shape, gives null.
    if (childIndex < 0) childIndex = 0;
    return childIndex < int(ch.size()) ? ch[childIndex] : nullptr;
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider* c) {
    auto& im = c->impl();
    if (!im.registered || !im.object) return;
    const Transform& t = c->transform();
    glm::vec3 p = t.position();
    glm::quat r = t.rotation();
    if (p == im.lastPos && r == im.lastRot) return;
    glm::vec3 s = t.lossyScale();
    if (s != im.scale) {
        // The shape and the centre's offset were built for the old scale, so new ones are needed
        // and the collider is registered again.
        Changed(c);
        return;
    }
    im.lastPos = p;
    im.lastRot = r;
    im.object->setWorldTransform(ToBt(p + r * (c->center() * s), r));
    dynamics_->updateSingleAabb(im.object.get());
}

// Brings in poses changed since the last sync. The comparison is exact and against the values
// syncOut read back from the transform, so a difference means that something other than the
// simulation moved the object.
void PhysicsWorld::SyncIn() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        auto& bi = b->impl();
        const Transform& t = b->transform();
        glm::vec3 p = t.position();
        glm::quat r = t.rotation();
        if (p == bi.lastPos && r == bi.lastRot) continue;
        bi.lastPos = p;
        bi.lastRot = r;
        btRigidBody& rb = *bi.body;
        rb.setWorldTransform(ToBt(p, r));
        // A kinematic body keeps its old interpolation transform on purpose: Bullet derives the
        // velocity of the move from the difference, and with it the body pushes and carries what
        // it touches.
        if (!b->isKinematic_) { // moved by code: a teleport
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            // A sleeping body would otherwise stay hanging where the code put it.
            rb.activate(true);
            // Both display poses are set to the new place, so that the jump is not drawn as a
            // glide.
            bi.prevPos = bi.curPos = p;
            bi.prevRot = bi.curRot = r;
        }
        dynamics_->updateSingleAabb(&rb);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
}

void PhysicsWorld::syncOut() {
    for (Rigidbody* b : bodies_) {
        auto& bi = b->impl();
        btRigidBody& rb = *bi.body;
        // Kinematic bodies are driven by their transforms, so nothing is written back. The pose
        // SyncIn took in becomes the current one, and the one before it the start of the blend.
        if (b->isKinematic_) {
            bi.prevPos = bi.curPos;
            bi.prevRot = bi.curRot;
            bi.curPos = bi.lastPos;
            bi.curRot = bi.lastRot;
            continue;
        }
        // AddBody starts from this value, so a body that is taken out and added again carries on
        // at the speed it had.
        b->authoredVelocity_ = ToGlm(rb.getLinearVelocity());
        // Asleep: the two poses become equal, which ends the blending, and the transform is not
        // written at all.
        if (!rb.isActive()) {
            bi.prevPos = bi.curPos;
            bi.prevRot = bi.curRot;
            continue;
        }
        const btTransform& tr = rb.getWorldTransform();
        glm::vec3 p = ToGlm(tr.getOrigin());
        glm::quat r = glm::normalize(ToGlm(tr.getRotation()));
        Transform& t = b->transform();
        t.SetPositionAndRotation(p, r);
        // As the transform reads it back (renormalised, or through a parent), so that the next step does
        // not take the rounding for a move by code.
        p = t.position();
        r = t.rotation();
        bi.lastPos = p;
        bi.lastRot = r;
        bi.prevPos = bi.curPos;
        bi.prevRot = bi.curRot;
        bi.curPos = p;
        bi.curRot = r;
    }
}

void PhysicsWorld::Step(float dt) {
    // A call from inside the simulation is ignored, as Bullet's step cannot be entered twice. A dt
    // of 0 or less does nothing, not even a sync.
    if (stepping_ || dt <= 0) return;
    stepping_ = true;
    SyncIn();
    // With 0 as the maximum of substeps Bullet advances once by exactly dt and does no splitting
    // or interpolation of its own.
    dynamics_->stepSimulation(dt, 0, dt);
    syncOut();
    ++steps_;
    // Cleared before the contacts go out, so a callback may step the world again. delivering_ then
    // keeps that inner step from touching the pair lists being read.
    stepping_ = false;
    updateContacts();
}

BlendedPose BlendPose(const glm::vec3& prevPos, const glm::quat& prevRot, const glm::vec3& curPos, const glm::quat& curRot,
                      float alpha) {
    float a = std::clamp(alpha, 0.f, 1.f);
    return {glm::mix(prevPos, curPos, a), Rot::Slerp(prevRot, curRot, a)};
}

// Takes the matrix out of the body's current pose and puts it into the shown one, which leaves
// scale and any offset from the body intact. With the body at x = 4 and shown at x = 1, a child at
// x = 6 is drawn at x = 3.
glm::mat4 CarryTo(const glm::mat4& toWorld, const glm::vec3& curPos, const glm::quat& curRot, const BlendedPose& shown) {
    auto rigid = [](const glm::vec3& p, const glm::quat& r) {
        glm::mat4 m = glm::mat4_cast(r);
        m[3] = glm::vec4(p, 1.f);
        return m;
    };
    return rigid(shown.position, shown.rotation) * glm::inverse(rigid(curPos, curRot)) * toWorld;
}

// Finds the nearest body at or above the transform and carries its matrix to the pose between the
// last two steps. False means that the transform is drawn as it stands.
bool PhysicsWorld::DisplayMatrix(const Transform& t, glm::mat4& toWorld) const {
    if (bodyOf_.empty()) return false;
    for (const Transform* at = &t; at; at = at->parent()) {
        auto it = bodyOf_.find(at->gameObject());
        if (it == bodyOf_.end()) continue;
        const Rigidbody* b = it->second;
        const auto& bi = b->impl();
        // Kinematic bodies are drawn where their transform is, and a body at rest has nothing to
        // blend.
        if (b->isKinematic_ || (bi.prevPos == bi.curPos && bi.prevRot == bi.curRot)) return false;
        // Moved by code since the step: drawn where the code put it.
        if (at->position() != bi.curPos || at->rotation() != bi.curRot) return false;
        toWorld = CarryTo(t.localToWorldMatrix(), bi.curPos, bi.curRot,
                          BlendPose(bi.prevPos, bi.prevRot, bi.curPos, bi.curRot, InterpolationAlpha()));
        return true;
    }
    return false;
}

float PhysicsWorld::InterpolationAlpha() const {
    const Time& t = world_.time();
    if (t.fixedDeltaTime <= 0) return 1;
    // How far time has gone past the last fixed step, as a share of a step: at time 1.015 with the
    // step at 1.0 and a step length of 0.02 it is 0.75. The clamp keeps poses from being drawn
    // beyond the last simulated one.
    float a = float((t.time - t.fixedTime) / t.fixedDeltaTime);
    return std::clamp(a, 0.f, 1.f);
}

// ---- contacts -----------------------------------------------------------------------------------

bool PhysicsWorld::listens(PhysicsProxy* p) {
    // The components are scanned once per object and step, however many pairs it is in. steps_ was
    // raised just before updateContacts, so the answer from an earlier step does not match.
    if (p->listenerStep != steps_) {
        p->listenerStep = steps_;
        p->listens = false;
        for (auto& c : p->object->components())
            if (ComponentCast<ContactListener>(c.get())) {
                p->listens = true;
                break;
            }
    }
    return p->listens;
}

// Turns Bullet's manifolds into enter, stay and exit events. Touching points are listed and sorted
// by collider pair, each pair is folded into one record, the records are compared with the
// previous step's, and the events go out only after both lists are complete.
void PhysicsWorld::updateContacts() {
    if (delivering_) return; // a step from inside a contact callback: its contacts wait for the next one
    touches_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (!np) continue;
        PhysicsProxy* pa = ProxyOf(m->getBody0());
        PhysicsProxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        const bool trigger = pa->trigger || pb->trigger;
        const float reach = trigger ? 0.f : kTouch;
        // With one collider on each side every point of the manifold is the same pair: one entry for all.
        auto single = [](const PhysicsProxy* p) { return p->collider || p->body->impl().children.size() <= 1; };
        // Saves an entry for each point: the first point within reach is enough, and the point
        // index -1 stands for the whole manifold, whose points are gone through again below.
        if (single(pa) && single(pb)) {
            Collider* ca = ColliderOf(m->getBody0(), 0);
            Collider* cb = ColliderOf(m->getBody1(), 0);
            if (!ca || !cb || (!trigger && (ca->isCharacter() || cb->isCharacter()))) continue;
            for (int j = 0; j < np; ++j)
                if (m->getContactPoint(j).getDistance() <= reach) {
                    touches_.push_back({Key(ca, cb), i, -1, ca, cb, trigger});
                    break;
                }
            continue;
        }
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = pa->collider ? pa->collider : ColliderOf(m->getBody0(), pt.m_index0);
            Collider* cb = pb->collider ? pb->collider : ColliderOf(m->getBody1(), pt.m_index1);
            if (!ca || !cb) continue;
            if (pt.getDistance() > reach) continue;
            if (!trigger && (ca->isCharacter() || cb->isCharacter())) continue; // characters raise triggers only
            touches_.push_back({Key(ca, cb), i, j, ca, cb, trigger});
        }
    }
    // Brings all touches of one pair together, even from different manifolds, and puts the pairs
    // in the key order that the comparison with the previous step depends on.
    std::sort(touches_.begin(), touches_.end());

    // This step's pairs go into the old buffer, whose slots (and their contact lists) are reused.
    std::swap(pairs_, oldPairs_);
    // pairs_ is never shortened: only the first used slots belong to this step, and those behind
    // them are leftovers whose contact lists keep their memory for later.
    size_t used = 0;
    auto fill = [](Collision& c, Collider* self, Collider* other, bool heard) {
        c.collider = other;
        c.thisCollider = self;
        c.gameObject = other->gameObject();
        c.contacts.clear();
        c.rigidbody = other->attachedRigidbody();
        c.relativeVelocity = glm::vec3(0.f);
        if (!heard) return; // velocities are for listeners
        glm::vec3 vs = c.rigidbody ? c.rigidbody->velocity() : glm::vec3(0.f);
        Rigidbody* sb = self->attachedRigidbody();
        glm::vec3 vt = sb ? sb->velocity() : glm::vec3(0.f);
        // The other side's velocity minus the receiver's own, with 0 for a collider without a
        // body. If the other moves at 3 along x and the receiver at -1, it is 4.
        c.relativeVelocity = vs - vt;
    };
    // pairs_ now holds the slots of two steps ago: reuse them for this one.
    for (size_t t = 0; t < touches_.size();) {
        const Touch& first = touches_[t];
        if (used == pairs_.size()) pairs_.emplace_back();
        Pair& p = pairs_[used++];
        p.key = first.key;
        p.a = const_cast<Collider*>(first.key.first);
        p.b = const_cast<Collider*>(first.key.second);
        p.trigger = first.trigger;
        p.ended = false;
        btPersistentManifold* m0 = dispatcher_->getManifoldByIndexInternal(first.manifold);
        // Contact details are only worth gathering when someone listens.
        bool heard = listens(ProxyOf(m0->getBody0())) || listens(ProxyOf(m0->getBody1()));
        fill(p.ca, p.a.raw(), p.b.raw(), heard);
        fill(p.cb, p.b.raw(), p.a.raw(), heard);
        bool wanted = heard && !p.trigger;
        p.heard = heard;
        for (; t < touches_.size() && touches_[t].key == p.key; ++t) {
            const Touch& h = touches_[t];
            if (!wanted) continue;
            btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(h.manifold);
            // The key has its own order, which need not be Bullet's. If body0's collider is the
            // key's second, then its contacts belong in p.cb, the record sent to b, and body1's in
            // p.ca.
            bool swapped = p.key.first != h.ca;
            auto add = [&](const btManifoldPoint& pt) {
                // normalWorldOnB points from body1 toward body0.
                glm::vec3 n0 = ToGlm(pt.m_normalWorldOnB);
                // Each side gets the point on the other's surface and the normal that points
                // towards itself, so body1 receives the same normal negated.
                ContactPoint for0{ToGlm(pt.getPositionWorldOnB()), n0, pt.getDistance()};
                ContactPoint for1{ToGlm(pt.getPositionWorldOnA()), -n0, pt.getDistance()};
                (swapped ? p.cb : p.ca).contacts.push_back(for0);
                (swapped ? p.ca : p.cb).contacts.push_back(for1);
            };
            if (h.point >= 0) {
                add(m->getContactPoint(h.point));
                continue;
            }
            for (int j = 0; j < m->getNumContacts(); ++j) // the manifold's every point that touches
                if (m->getContactPoint(j).getDistance() <= kTouch) add(m->getContactPoint(j));
        }
    }
    // Both are sorted by key: walk them side by side. oldPairs_ holds the previous step's pairs.
    std::vector<Pair>& prev = oldPairs_;
    // The count is saved before it is overwritten, because the previous step's list also has
    // leftover slots at its end.
    size_t prevCount = pairCount_;
    pairCount_ = used;
    events_.clear();
    size_t o = 0;
    auto before = [](const PairKey& a, const PairKey& b) { return a < b; };
    for (size_t i = 0; i < used; ++i) {
        const Pair& p = pairs_[i];
        while (o < prevCount && before(prev[o].key, p.key)) ++o;
        // A pair marked ended has had its exit from endContactsOf already. If it touches again it
        // counts as new and gets an enter.
        bool had = o < prevCount && prev[o].key == p.key && !prev[o].ended;
        if (!had) events_.push_back({ContactEvent::Enter, p.trigger, false, i});
        else if (prev[o].trigger != p.trigger) {
            // One side changed between trigger and solid while touching. The exit goes out as the
            // old kind and the enter as the new one, so a listener sees matching calls.
            events_.push_back({ContactEvent::Exit, prev[o].trigger, true, o});
            events_.push_back({ContactEvent::Enter, p.trigger, false, i});
        } else events_.push_back({ContactEvent::Stay, p.trigger, false, i});
    }
    // The second walk finds previous pairs that are missing now. The ended ones are passed over,
    // so their exit is not sent twice.
    for (size_t i = 0, j = 0; i < prevCount; ++i) {
        if (prev[i].ended) continue;
        while (j < used && before(pairs_[j].key, prev[i].key)) ++j;
        if (!(j < used && pairs_[j].key == prev[i].key)) events_.push_back({ContactEvent::Exit, prev[i].trigger, true, i});
    }

    delivering_ = true;
    for (size_t ei = 0; ei < events_.size(); ++ei) {
        const ContactEvent e = events_[ei];
        Pair& pair = e.old ? prev[e.index] : pairs_[e.index];
        // Staying in touch with nobody listening on either side: nothing to tell.
        if (e.kind == ContactEvent::Stay && !pair.heard) continue;
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) continue;
        // An earlier callback in this loop may have taken a collider out of the world. Enter and
        // stay would then be wrong, but an exit is still owed.
        if (e.kind != ContactEvent::Exit && (!a->impl().registered || !b->impl().registered)) continue;
        if (e.kind == ContactEvent::Exit) {
            // The old record holds the points of the previous step, which mean nothing once the
            // two are apart.
            pair.ca.contacts.clear();
            pair.cb.contacts.clear();
        }
        auto send = [&](GameObject* to, Collider* other, const Collision& c) {
            Deliver(to, [&](ContactListener& l) {
                if (e.trigger) {
                    if (e.kind == ContactEvent::Enter) l.OnTriggerEnter(*other);
                    else if (e.kind == ContactEvent::Stay) l.OnTriggerStay(*other);
                    else l.OnTriggerExit(*other);
                } else {
                    if (e.kind == ContactEvent::Enter) l.OnCollisionEnter(c);
                    else if (e.kind == ContactEvent::Stay) l.OnCollisionStay(c);
                    else l.OnCollisionExit(c);
                }
            });
        };
        send(a->gameObject(), b, pair.ca);
        // The first side's callback may have destroyed either collider, so both are looked at
        // again before the second side is told.
        if (!pair.b.alive() || !pair.a.alive()) continue;
        send(b->gameObject(), a, pair.cb);
    }
    delivering_ = false;
}

void PhysicsWorld::endContactsOf(Collider* c) {
    for (size_t i = 0; i < pairCount_; ++i) {
        Pair& p = pairs_[i];
        if (p.ended || (p.key.first != c && p.key.second != c)) continue;
        // Marked before the callback, so that neither a nested removal nor the next updateContacts
        // sends this exit again. Only the other side is told here, not the listeners on c's own
        // object.
        p.ended = true;
        bool cIsA = p.a.raw() == c;
        Collider* other = (cIsA ? p.b : p.a).get();
        if (!other) continue;
        // A copy, as is the trigger flag below: a callback may step the world, and that step swaps
        // and rewrites the pair lists.
        Collision col = cIsA ? p.cb : p.ca;
        col.contacts.clear();
        bool trigger = p.trigger;
        Deliver(other->gameObject(), [&](ContactListener& l) {
            if (trigger) l.OnTriggerExit(*c);
            else l.OnCollisionExit(col);
        });
    }
}

// ---- queries ------------------------------------------------------------------------------------

namespace {
// Returns true for what a cast must pass over. A trigger on layer 9 needs bit 512 both in mask and
// in triggers to be seen, while a solid collider needs it in mask only. When f.layer is set, the
// layer matrix applies too, as if an object on that layer made the cast.
bool Skip(const PhysicsWorld& pw, const PhysicsProxy* px, const CastFilter& f) {
    if (!px) return true;
    if (f.ignoreRoot && px->root == f.ignoreRoot) return true;
    int layer = px->object->layer();
    if (!(f.mask & (1u << (layer & 31)))) return true;
    if (px->trigger && !(f.triggers & (1u << (layer & 31)))) return true;
    if (f.layer >= 0 && !pw.LayersCollide(f.layer, layer)) return true;
    return false;
}

// Keeps a hit: the nearest only when `closest` (and narrows the cast to it), else every one.
btScalar Keep(std::vector<RaycastHit>& hits, bool closest, Collider* c, const glm::vec3& point, const glm::vec3& normal,
              float distance, btScalar fraction, btScalar& closestFraction) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.gameObject = c->gameObject();
    h.rigidbody = c->attachedRigidbody();
    // For the nearest hit, lowering the closest fraction makes the tests that follow ignore
    // anything farther, so each kept hit replaces the last. Otherwise the fraction stays as it was
    // and every collider is still reported.
    if (closest) {
        hits.assign(1, h);
        closestFraction = fraction;
    } else hits.push_back(h);
    return closestFraction;
}

struct LeafVisit : btDbvt::ICollide {
    btBroadphaseRayCallback* cb;
    void Process(const btDbvtNode* leaf) override { cb->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};
// Fills in what the box tests need. A zero component gets a huge inverse instead of a division by
// zero. A span of (0, 0, -5) gives an inverse of -1 and a sign of 1 on z, and a greatest lambda of
// 5, the length of the span.
void AimAt(btBroadphaseRayCallback& cb, const btVector3& dir, const btVector3& span) {
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
    }
    cb.m_lambda_max = dir.dot(span);
}

struct RayWalk : PhysicsWorld::CastWalk {
    btTransform from, to;
    btCollisionWorld::RayResultCallback* result;
    RayWalk(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r) : result(&r) {
        from.setIdentity();
        from.setOrigin(a);
        to.setIdentity();
        to.setOrigin(b);
        AimAt(*this, (b - a).normalized(), b - a);
    }
    void visit(const btBroadphaseProxy* proxy, const btTransform& pose) override {
        // Nothing can be nearer than a hit at fraction 0, so the remaining leaves need no test.
        if (result->m_closestHitFraction == btScalar(0)) return;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result->needsCollision(o->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), pose, *result);
    }
};

// Two upright capsules (a character's sweep and one standing in its way), cast as Bullet's continuous
// convex cast does (conservative advancement along the nearest points' normal, starting from where the
// sweep starts, giving up on motion away from the normal, done within 1 mm), with their nearest points
// worked out exactly: the cores of two upright capsules are parallel segments, the case where Bullet's
// distance algorithm degenerates and falls back on its slow penetration solver every time.
struct UprightCapsules {
    btVector3 a, b;  // the centres: the swept one where it starts, the other
    btScalar ha, hb; // half the length of each core segment
    btScalar ra, rb;
    // Whether both are capsules upright in the world, the swept one not turning; false: Bullet's general cast.
    static bool Of(const btConvexShape& swept, const btTransform& from, const btTransform& to, const btCollisionObject& other,
                   const btTransform& pose, UprightCapsules& out) {
        const btCollisionShape* os = other.getCollisionShape();
        if (swept.getShapeType() != CAPSULE_SHAPE_PROXYTYPE || os->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
        const auto& ca = static_cast<const btCapsuleShape&>(swept);
        const auto& cb = static_cast<const btCapsuleShape&>(*os);
        // A turning sweep is left to Bullet, as the closed form below holds only while both axes
        // stay vertical.
        if (ca.getUpAxis() != 1 || cb.getUpAxis() != 1 || !(from.getBasis() == to.getBasis())) return false;
        auto upright = [](const btMatrix3x3& m) {
            // The second column is where the shape's own y axis points in the world. Turning about
            // the vertical is allowed, since a capsule looks the same from all sides.
            const btVector3 y = m.getColumn(1);
            return std::abs(y.x()) < btScalar(1e-6) && std::abs(y.z()) < btScalar(1e-6) && y.y() > 0;
        };
        if (!upright(from.getBasis()) || !upright(pose.getBasis())) return false;
        out = {from.getOrigin(), pose.getOrigin(), ca.getHalfHeight(), cb.getHalfHeight(), ca.getRadius(), cb.getRadius()};
        return true;
    }
    // The nearest points of the two with the swept one's centre at `at`: the gap between the surfaces, the
    // normal from the other towards it, and the point on the other. False where the cores meet.
    bool Nearest(const btVector3& at, btScalar& gap, btVector3& n, btVector3& onB) const {
        const btScalar lowA = at.y() - ha, highA = at.y() + ha, lowB = b.y() - hb, highB = b.y() + hb;
        btScalar ya, yb;
        // Picks the heights of the nearest core points. Cores over 0..1 and 3..4 give 1 and 3.
        // Cores over 0..2 and 1..4 overlap, all heights from 1 to 2 are equally near, and the
        // middle one, 1.5, is taken for both, which makes the normal horizontal.
        if (lowA > highB) ya = lowA, yb = highB;
        else if (lowB > highA) ya = highA, yb = lowB;
        else ya = yb = (std::max(lowA, lowB) + std::min(highA, highB)) / 2;
        const btVector3 v(at.x() - b.x(), ya - yb, at.z() - b.z());
        const btScalar len = v.length();
        if (len < btScalar(1e-6)) return false;
        n = v / len;
        // Negative when the surfaces overlap while the cores are still apart.
        gap = len - (ra + rb);
        onB = btVector3(b.x(), yb, b.z()) + n * rb;
        return true;
    }
    // Bullet's btContinuousConvexCollision::calcTimeOfImpact for this pair, with no allowed penetration.
    // Returns 0 when the cast does not hit, 1 when it does (fraction, normal, point), -1 when the cores meet.
    int Cast(const btVector3& motion, btScalar& fraction, btVector3& normal, btVector3& point) const {
        constexpr btScalar kClose = 0.001f;
        constexpr int kMaxIterations = 64;
        const btVector3 rel = -motion;
        if (rel.length() == btScalar(0)) return 0;
        btScalar gap, lambda = 0, last = 0;
        btVector3 n, c;
        if (!Nearest(a, gap, n, c)) return -1;
        // n points from the other capsule to the swept one, so a positive product means that the
        // gap is closing. Moving away or sliding past is no hit, even if the two overlap at the
        // start.
        if (rel.dot(n) <= SIMD_EPSILON) return 0;
        // If the two already touch or overlap and are approaching, the loop does not run and the
        // hit is reported at fraction 0.
        for (int iter = 0; gap > kClose;) {
            const btScalar toward = rel.dot(n);
            if (toward <= SIMD_EPSILON) return 0;
            // Advances by the time the gap would take to close along the normal: a gap of 2 and a
            // motion of 10 straight at the other adds 0.2. The gap cannot close sooner than that,
            // so the step never jumps through the other capsule.
            lambda += gap / toward;
            if (lambda > btScalar(1) || lambda < btScalar(0) || lambda <= last) return 0;
            last = lambda;
            if (!Nearest(a + motion * lambda, gap, n, c)) return -1;
            if (++iter > kMaxIterations) return 0;
        }
        fraction = lambda;
        normal = n;
        point = c;
        return 1;
    }
};

struct SweepWalk : PhysicsWorld::CastWalk {
    btTransform from, to;
    const btConvexShape* shape;
    btCollisionWorld::ConvexResultCallback* result;
    // A sweep straight up or down without turning (a character's steps): the shape's box where it starts.
    int vertical = 0; // +1 up, -1 down, 0 otherwise
    btVector3 startMin, startMax;
    SweepWalk(const btConvexShape* s, const btTransform& a, const btTransform& b, btCollisionWorld::ConvexResultCallback& r)
        : from(a), to(b), shape(s), result(&r) {
        btVector3 span = b.getOrigin() - a.getOrigin();
        // A span too short to normalise gets a zero direction, so the walk only tests boxes around
        // the start.
        AimAt(*this, span.fuzzyZero() ? btVector3(0, 0, 0) : span.normalized(), span);
        if (span.x() == 0 && span.z() == 0 && std::abs(span.y()) >= btScalar(1e-4) && a.getBasis() == b.getBasis()) {
            vertical = span.y() > 0 ? 1 : -1;
            s->getAabb(a, startMin, startMax);
        }
    }
    // Moving straight away from a convex thing wholly below (or above) where it starts, the cast cannot
    // meet it: Bullet's continuous cast gives up when the motion does not close the gap along the normal
    // between the nearest points, and that normal points from the thing towards the shape (every point
    // of the one is above every point of the other).
    bool movesAwayFrom(const btCollisionObject* o, const btTransform& pose) const {
        if (!vertical || !o->getCollisionShape()->isConvex()) return false;
        btVector3 mn, mx;
        o->getCollisionShape()->getAabb(pose, mn, mx);
        constexpr btScalar kGap = 1e-3f;
        return vertical > 0 ? mx.y() < startMin.y() - kGap : mn.y() > startMax.y() + kGap;
    }
    void visit(const btBroadphaseProxy* proxy, const btTransform& pose) override {
        if (result->m_closestHitFraction == btScalar(0)) return;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result->needsCollision(o->getBroadphaseHandle()) || movesAwayFrom(o, pose)) return;
        if (UprightCapsules pair; UprightCapsules::Of(*shape, from, to, *o, pose, pair)) {
            btScalar fraction = 0;
            btVector3 n, c;
            const int hit = pair.Cast(to.getOrigin() - from.getOrigin(), fraction, n, c);
            if (hit == 0) return; // -1: the cores meet, and Bullet's cast below answers
            if (hit == 1) { // as Bullet's cast reports it
                // The comparison is needed here because this path bypasses the one inside Bullet;
                // without it a farther capsule could replace a nearer hit.
                if (n.length2() > btScalar(0.0001) && fraction < result->m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult r(o, nullptr, n.normalized(), c, fraction);
                    result->addSingleResult(r, true);
                }
                return;
            }
        }
        btCollisionWorld::objectQuerySingle(shape, from, to, o, o->getCollisionShape(), pose, *result, 0);
    }
};

// The box a sweep of shape from a to b tests the broadphase with (as the dynamics world computes it).
void SweepBox(const btConvexShape& shape, const btTransform& a, const btTransform& b, btVector3& mn, btVector3& mx) {
    btVector3 lin, ang;
    btTransformUtil::calculateVelocity(a, b, 1.f, lin, ang);
    btTransform r;
    r.setIdentity();
    // Only the rotation goes in, so the box is relative to the moving centre. The walk adds the
    // path itself.
    r.setRotation(a.getRotation());
    shape.calculateTemporalAabb(r, btVector3(0, 0, 0), ang, 1.f, mn, mx);
}

// The same for a sweep that keeps its rotation q at both ends: then the box depends only on q and the
// shape's size, so a capsule or a sphere swept again with the same ones (a character's every sweep)
// reuses the last box worked out on this thread.
void SweepBox(const btConvexShape& shape, const btQuaternion& q, const btTransform& a, const btTransform& b, btVector3& mn,
              btVector3& mx) {
    const int type = shape.getShapeType();
    // Only for these two types do the dimensions, scale, margin and axis in the key describe the
    // whole shape. Two hulls could share all of these and still differ.
    if (type != CAPSULE_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return SweepBox(shape, a, b, mn, mx);
    struct Key {
        float v[12];
        int type, up;
    } key{};
    const auto& inner = static_cast<const btConvexInternalShape&>(shape);
    const btVector3& dims = inner.getImplicitShapeDimensions();
    const btVector3& scale = inner.getLocalScaling();
    float v[12] = {q.x(), q.y(), q.z(), q.w(), dims.x(), dims.y(), dims.z(), scale.x(), scale.y(), scale.z(), shape.getMargin(), 0};
    // The keys are compared byte by byte, so all twelve floats are filled, the last with a plain
    // 0. Equal values stored as different bytes, such as 0 and -0, only cost a fresh calculation.
    std::memcpy(key.v, v, sizeof v);
    key.type = type;
    key.up = type == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape&>(shape).getUpAxis() : 0;
    thread_local Key last{};
    thread_local btVector3 lastMn, lastMx;
    thread_local bool have = false;
    if (have && std::memcmp(&key, &last, sizeof key) == 0) {
        mn = lastMn;
        mx = lastMx;
        return;
    }
    SweepBox(shape, a, b, mn, mx);
    last = key;
    lastMn = mn;
    lastMx = mx;
    have = true;
}

void SortHits(std::vector<RaycastHit>& hits) {
    // The sort is stable, so hits at equal distance stay in the order of the walk. That order is
    // the same through the trees and the snapshot, and so is the result.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}
} // namespace

// The broadphase walk of a ray or sweep, as the dynamics world does it, but with a stack per thread so
// that casts may run on several threads at once (the world's own keeps one shared stack); between
// PrepareConcurrentQueries and EndConcurrentQueries through the snapshot, which hands over the same leaves
// in the same order.
namespace {
thread_local bool tSnapshotCasts = false;
}
// Turns on the snapshot for casts of this thread while the object lives. The former value is put
// back at the end, so these may be nested.
PhysicsWorld::SnapshotCasts::SnapshotCasts() : was(tSnapshotCasts) { tSnapshotCasts = true; }
PhysicsWorld::SnapshotCasts::~SnapshotCasts() { tSnapshotCasts = was; }

// Hands cb each leaf whose box the moving box aabbMin..aabbMax may meet between from and to. The
// snapshot is used only if it is live, this thread asked for it and all the numbers are finite,
// since the grid turns coordinates into ints.
void PhysicsWorld::walkBroadphase(const btVector3& from, const btVector3& to, CastWalk& cb, const btVector3& aabbMin,
                                  const btVector3& aabbMax) const {
    const btVector3& inv = cb.m_rayDirectionInverse;
    auto finite = [](const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); };
    if (!snapshotLive_ || !tSnapshotCasts || !finite(inv) || !finite(from) || !finite(to) || !finite(aabbMin) || !finite(aabbMax) ||
        !std::isfinite(cb.m_lambda_max)) {
        thread_local btAlignedObjectArray<const btDbvtNode*> stack;
        auto& dbvt = static_cast<btDbvtBroadphase&>(*broadphase_);
        LeafVisit v;
        v.cb = &cb;
        for (btDbvt& set : dbvt.m_sets)
            set.rayTestInternal(set.m_root, from, to, inv, cb.m_signs, cb.m_lambda_max, aabbMin, aabbMax, stack, v);
        return;
    }
    const Snapshot& s = snapshot_;
    thread_local std::vector<uint32_t> found;
    found.assign(s.big.begin(), s.big.end());
    // The list of a single cell is already in order and free of repeats. Sorting is needed only
    // once big leaves or several cells are mixed.
    bool sort = !found.empty();
    if (s.w > 0) {
        // The leaves whose box meets the one around the cast; the ray test below picks the same ones as
        // the tree's (a little slack for its rounding).
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        lo += aabbMin;
        hi += aabbMax;
        // At coordinates up to 100 the slack is 0.002. It grows with the distance from the origin
        // because float rounding does.
        const float slack = 1e-3f + 1e-5f * std::max({std::abs(lo.x()), std::abs(lo.z()), std::abs(hi.x()), std::abs(hi.z())});
        // Positions outside the grid are moved to its edge cells, just as build does with the
        // leaves, so nothing near the border is missed.
        auto cell = [&](float v, float o, int m) { return std::clamp(int(std::floor((v - o) * s.inv)), 0, m - 1); };
        const int xa = cell(lo.x() - slack, s.x0, s.w), xb = cell(hi.x() + slack, s.x0, s.w);
        const int za = cell(lo.z() - slack, s.z0, s.h), zb = cell(hi.z() + slack, s.z0, s.h);
        for (int z = za; z <= zb; ++z)
            for (int x = xa; x <= xb; ++x) {
                size_t c = size_t(z) * size_t(s.w) + size_t(x);
                found.insert(found.end(), s.items.begin() + s.start[c], s.items.begin() + s.start[c + 1]);
            }
        sort = sort || xa != xb || za != zb;
    }
    if (sort) {
        // Leaf indices follow the order of the tree walk, so sorting restores it, and a leaf found
        // through several cells is visited once.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    btVector3 bounds[2];
    for (uint32_t i : found) {
        const Snapshot::Leaf& leaf = s.leaves[i];
        // The leaf grows by the swept box turned around, so that a thin ray can stand in for the
        // sweep. A leaf over 4..6 and a shape over -0.5..0.5 give 3.5..6.5.
        bounds[0] = leaf.volume.Mins() - aabbMax;
        bounds[1] = leaf.volume.Maxs() - aabbMin;
        btScalar tmin = 1.f, lambdaMin = 0.f;
        if (btRayAabb2(from, inv, cb.m_signs, bounds, tmin, lambdaMin, cb.m_lambda_max)) cb.visit(leaf.proxy, leaf.pose);
    }
}

// Lists what the broadphase would offer to a sweep of the box mn..mx from a to b, before layers,
// triggers or exact shapes are considered.
std::vector<const btCollisionObject*> PhysicsWorld::CastCandidates(const glm::vec3& a, const glm::vec3& b,
                                                                   const glm::vec3& mn, const glm::vec3& mx) const {
    struct Collect : CastWalk {
        std::vector<const btCollisionObject*> out;
        void visit(const btBroadphaseProxy* p, const btTransform&) override {
            out.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        }
    } c;
    btVector3 span = ToBt(b - a);
    AimAt(c, span.fuzzyZero() ? btVector3(0, 0, 0) : span.normalized(), span);
    walkBroadphase(ToBt(a), ToBt(b), c, ToBt(mn), ToBt(mx));
    // The list is a member of a local, which a plain return would copy.
    return std::move(c.out);
}

std::vector<RaycastHit> PhysicsWorld::Ray(const glm::vec3& from, const glm::vec3& dir, float maxDistance,
                                          const CastFilter& f, bool closest) const {
    glm::vec3 d = Vec::Normalize(dir);
    float len = std::isinf(maxDistance) ? kUnlimited : maxDistance;
    // Written with a negation so that a NaN distance is refused as well.
    if (d == glm::vec3(0.f) || !(len > 0)) return {};
    struct CB : btCollisionWorld::RayResultCallback {
        const PhysicsWorld* pw;
        const CastFilter* f;
        bool closest;
        glm::vec3 from, d;
        float len;
        std::vector<RaycastHit> hits;
        bool needsCollision(btBroadphaseProxy* p) const override {
            const PhysicsProxy* px = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject));
            if (Skip(*pw, px, *f)) return false;
            // A collider on its own that holds the start is skipped whatever the ray would find in it
            // (the caster's own capsule, typically): cheaper asked before the ray test than after it.
            return !(px->collider && px->collider->Contains(f->origin));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = pw->ColliderOf(r.m_collisionObject, child);
            // Asked again at this point because for a body the collider is known only once the
            // child has been hit. A child that holds the start is dropped without narrowing the
            // ray, so what lies behind it can still be found.
            if (!c || c->Contains(f->origin)) return m_closestHitFraction;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            m_collisionObject = r.m_collisionObject;
            // d has length 1, so the fraction times the length is a distance in world units: 0.25
            // of a ray of 40 is 10.
            float dist = r.m_hitFraction * len;
            return Keep(hits, closest, c, from + d * dist, Vec::Normalize(ToGlm(n)), dist, r.m_hitFraction,
                        m_closestHitFraction);
        }
    } cb;
    cb.pw = this;
    cb.f = &f;
    cb.closest = closest;
    cb.from = from;
    cb.d = d;
    cb.len = len;
    RayWalk walk(ToBt(from), ToBt(from + d * len), cb);
    walkBroadphase(walk.from.getOrigin(), walk.to.getOrigin(), walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    if (!closest) SortHits(cb.hits);
    return std::move(cb.hits);
}

std::vector<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& shape, const glm::quat& rot, const glm::vec3& from,
                                            const glm::vec3& dir, float maxDistance, const CastFilter& f, bool closest,
                                            std::pair<glm::vec3, glm::vec3>* reach) const {
    glm::vec3 d = Vec::Normalize(dir);
    float len = std::isinf(maxDistance) ? kUnlimited : maxDistance;
    if (d == glm::vec3(0.f) || !(len > 0)) return {};
    struct CB : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* pw;
        const CastFilter* f;
        bool closest;
        glm::vec3 d;
        float len;
        std::vector<RaycastHit> hits;
        bool needsCollision(btBroadphaseProxy* p) const override {
            return !Skip(*pw, ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject)), *f);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = pw->ColliderOf(r.m_hitCollisionObject, child);
            if (!c) return m_closestHitFraction;
            // A fraction of 0 means that the shape overlapped the collider before it moved.
            // Without skipStartOverlap such hits are kept.
            if (f->skipStartOverlap && (r.m_hitFraction <= 0 || c->Contains(f->origin))) return m_closestHitFraction;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            glm::vec3 nn = Vec::Normalize(ToGlm(n));
            // Drops surfaces that face along the motion or lie parallel to it. Sweeping down, a
            // floor with normal (0,1,0) gives -1 and stays; a wall gives 0 and is dropped.
            if (f->onlyApproaching && glm::dot(nn, d) >= 0) return m_closestHitFraction;
            return Keep(hits, closest, c, ToGlm(r.m_hitPointLocal), nn, r.m_hitFraction * len, r.m_hitFraction,
                        m_closestHitFraction);
        }
    } cb;
    cb.pw = this;
    cb.f = &f;
    cb.closest = closest;
    cb.d = d;
    cb.len = len;
    btQuaternion q = ToBt(rot);
    // Both ends share one rotation, which is what allows the stored box in SweepBox and the
    // upright capsule test.
    btTransform a(q, ToBt(from)), b(q, ToBt(from + d * len));
    btVector3 mn, mx;
    SweepBox(shape, q, a, b, mn, mx);
    SweepWalk walk(&shape, a, b, cb);
    walkBroadphase(a.getOrigin(), b.getOrigin(), walk, mn, mx);
    if (reach) {
        // Grows the caller's box by all the space this sweep searched, hit or not. It only ever
        // widens, so one box can gather several sweeps and must hold sensible bounds beforehand. A
        // sweep refused for its direction or length leaves it untouched.
        reach->first = glm::min(reach->first, glm::min(ToGlm(a.getOrigin()), ToGlm(b.getOrigin())) + ToGlm(mn));
        reach->second = glm::max(reach->second, glm::max(ToGlm(a.getOrigin()), ToGlm(b.getOrigin())) + ToGlm(mx));
    }
    if (!closest) SortHits(cb.hits);
    return std::move(cb.hits);
}

} // namespace eng
