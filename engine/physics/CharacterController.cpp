#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/base/Mathf.h"
#include "engine/core/base/Parallel.h"
#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER(eng::CharacterController, eng::Collider)

namespace eng {

void CharacterController::OnEnable() {
    Collider::OnEnable();
    // A body on the same object takes the capsule as its shape.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>(); rb && rb->impl().pw) rb->impl().pw->Changed(rb);
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const {
    return MakeCapsule(radius, height, 1, scale);
}

bool CharacterController::ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const {
    return CapsuleContains(p, radius, height, 1, scale);
}

int CharacterController::SimpleMove(const glm::vec3& speed) {
    return Move(glm::vec3(speed.x, 0, speed.z) * world().time().deltaTime);
}

bool CharacterController::canMove() const { return isActiveAndEnabled() && impl().registered && impl().pw; }

int CharacterController::Move(const glm::vec3& d) {
    if (!canMove()) return 0;
    Plan p = plan(d);
    apply(p);
    return p.flags;
}

CharacterController::Plan CharacterController::plan(const glm::vec3& d) const {
    const PhysicsWorld& pw = *impl().pw;
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    // The capsule stays upright whatever the object's rotation; it is made again when its size changed.
    if (!moveShape_ || moveScale_ != scale || moveRadius_ != radius ||
        moveHeight_ != height) {
        moveShape_ = MakeShape(scale);
        moveScale_ = scale;
        moveRadius_ = radius;
        moveHeight_ = height;
    }
    const auto& capsule = static_cast<const btConvexShape&>(*moveShape_);
    glm::vec3 start = t.position();
    glm::vec3 offset = center_ * scale;
    glm::vec3 c = start + offset;
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    const float skin = std::max(0.001f, skinWidth);

    CastFilter f;
    f.ignoreRoot = impl().proxy.root;
    f.layer = gameObject()->layer();
    f.skipStartOverlap = false;
    f.onlyApproaching = true;

    Plan out;
    out.run = true;
    out.start = start;
    out.scale = scale;
    out.reach = {c, c};
    out.across = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    int flags = 0;
    // Slides the capsule centre by delta; horizontal passes treat steep slopes as walls.
    auto slide = [&](glm::vec3 p, glm::vec3 delta, bool horizontal) {
        for (int i = 0; i < 5; ++i) {
            float len = glm::length(delta);
            if (len < 1e-6f) break;
            glm::vec3 dir = delta / len;
            auto hits = pw.Sweep(capsule, glm::quat(1, 0, 0, 0), p, dir, len + skin, f, true, &out.reach);
            out.swept(p, p + dir * (len + skin));
            if (hits.empty()) {
                p += delta;
                break;
            }
            const RaycastHit& h = hits[0];
            out.stoppedAt(h.collider);
            float travel = std::clamp(h.distance - skin, 0.f, len);
            p += dir * travel;
            glm::vec3 n = h.normal;
            bool walkable = n.y >= cosLimit;
            if (walkable) flags |= CollidedBelow;
            else if (n.y < -0.5f) flags |= CollidedAbove;
            else flags |= CollidedSides;
            if (!horizontal && walkable && dir.y < 0) break; // landed: no sliding down gentle slopes
            if (horizontal && !walkable && n.y > 0) {
                n.y = 0;
                float l = glm::length(n);
                n = l > 1e-5f ? n / l : -dir;
            }
            delta = dir * (len - travel);
            delta -= n * glm::dot(delta, n);
        }
        return p;
    };

    glm::vec3 horizontal(d.x, 0, d.z);
    float lift = 0;
    if (glm::length(horizontal) > 1e-6f && stepOffset > 0) {
        int before = flags;
        glm::vec3 up = slide(c, {0, stepOffset, 0}, false);
        flags = before; // bumping the head while stepping up is not a hit
        lift = up.y - c.y;
        c = up;
    }
    c = slide(c, horizontal, true);
    if (d.y > 0) {
        if (lift > 0) c = slide(c, {0, -lift, 0}, false);
        c = slide(c, {0, d.y, 0}, false);
    } else {
        c = slide(c, {0, d.y - lift, 0}, false);
    }
    out.end = c - offset;
    out.flags = flags;
    return out;
}

void CharacterController::Plan::swept(const glm::vec3& a, const glm::vec3& b) {
    if (sweepCount < int(sweeps.size())) sweeps[size_t(sweepCount++)] = {a, b};
    else lost = true;
}

void CharacterController::Plan::stoppedAt(const Collider* c) {
    if (std::find(hits.begin(), hits.begin() + hitCount, c) != hits.begin() + hitCount) return;
    if (hitCount < int(hits.size())) hits[size_t(hitCount++)] = c;
    else lost = true;
}

bool CharacterController::Plan::stopped(const Collider* c) const {
    return lost || std::find(hits.begin(), hits.begin() + hitCount, c) != hits.begin() + hitCount;
}

bool CharacterController::mayMeet(const Plan& p) const {
    if (p.lost) return true;
    const Transform& t = transform();
    // Both capsules stand upright: seen from above, this one is a disc and each sweep a stadium.
    glm::vec3 up = t.rotation() * glm::vec3(0, 1, 0);
    if (std::abs(up.x) > 1e-6f || std::abs(up.z) > 1e-6f) return true;
    glm::vec3 scale = t.lossyScale();
    glm::vec3 axis = t.position() + center_ * scale;
    glm::vec2 q(axis.x, axis.z);
    // A cast stops where the gap closes to within 0.001 (Bullet's continuous convex cast); room to spare.
    constexpr float kSlack = 0.02f;
    float reach = p.across + radius * std::max(std::abs(scale.x), std::abs(scale.z)) + kSlack;
    for (int i = 0; i < p.sweepCount; ++i) {
        glm::vec2 a(p.sweeps[size_t(i)].first.x, p.sweeps[size_t(i)].first.z);
        glm::vec2 b(p.sweeps[size_t(i)].second.x, p.sweeps[size_t(i)].second.z);
        glm::vec2 ab = b - a;
        float l2 = glm::dot(ab, ab);
        float s = l2 > 0 ? std::clamp(glm::dot(q - a, ab) / l2, 0.f, 1.f) : 0.f;
        glm::vec2 gap = q - (a + ab * s);
        if (glm::dot(gap, gap) <= reach * reach) return true;
    }
    return false;
}

void CharacterController::apply(const Plan& p) {
    Transform& t = transform();
    glm::vec3 start = t.position();
    t.SetPosition(p.end);
    impl().pw->SyncCollider(this);
    flags_ = p.flags;
    grounded_ = (p.flags & CollidedBelow) != 0;
    float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (p.end - start) / dt : glm::vec3(0.f);
}

std::vector<int> CharacterController::MoveAll(const std::vector<CharacterController*>& cs, const std::vector<glm::vec3>& moves) {
    std::vector<int> flags(cs.size(), 0);
    const size_t n = std::min(cs.size(), moves.size());
    // Scratch kept from call to call on this thread (taken, so that a call from inside one starts afresh).
    struct Scratch {
        std::vector<Plan> plans;
        std::vector<int32_t> head; // per grid cell: its last entry in `links`, -1 when empty
        std::vector<std::pair<uint32_t, int32_t>> links; // a change and the cell's entry before it
    };
    thread_local Scratch kept;
    Scratch scratch = std::move(kept);
    struct GiveBack {
        Scratch& from;
        ~GiveBack() { kept = std::move(from); }
    } giveBack{scratch};
    std::vector<Plan>& plans = scratch.plans;
    plans.resize(n);
    std::vector<PhysicsWorld*> worlds;
    for (size_t i = 0; i < n; ++i) {
        plans[i].run = cs[i] && cs[i]->canMove();
        if (!plans[i].run) continue;
        PhysicsWorld* pw = cs[i]->impl().pw;
        if (std::find(worlds.begin(), worlds.end(), pw) == worlds.end()) worlds.push_back(pw);
    }
    // Every plan is worked out against the world as it stands: on the workers, against the broadphase's
    // snapshot, which keeps the world as it was while the calling thread keeps the moves in order beside
    // them (each as soon as its plan is done; it works out any it reaches first itself).
    // Moves kept there change nothing the plans read but the broadphase and the moved controllers' own
    // poses, unless one controller carries another or a move would make a collider anew (its scale
    // changed): then the plans are all worked out first.
    // Fewer moves than this are done on the calling thread: waking the pool costs more than it saves
    // (bench_crowd's BM_MoveBatch finds the two even at about 64 moves).
    constexpr size_t kPoolFrom = 64;
    auto alongside = [&] {
        if (Parallel::Threads() <= 1 || n < kPoolFrom) return false;
        std::vector<const Transform*> movers;
        for (size_t i = 0; i < n; ++i)
            if (plans[i].run) {
                if (cs[i]->transform().lossyScale() != cs[i]->impl().scale) return false;
                movers.push_back(&cs[i]->transform());
            }
        std::sort(movers.begin(), movers.end());
        for (const Transform* t : movers)
            for (const Transform* p = t->parent(); p; p = p->parent())
                if (std::binary_search(movers.begin(), movers.end(), p)) return false;
        return true;
    }();
    // Per plan: 0 to do, 1 taken, 2 done.
    std::unique_ptr<std::atomic<uint8_t>[]> state(new std::atomic<uint8_t>[n]);
    for (size_t i = 0; i < n; ++i) state[i].store(plans[i].run ? 0 : 2, std::memory_order_relaxed);
    std::atomic<bool> failed{false};
    auto take = [&](size_t i) {
        uint8_t free = 0;
        return state[i].compare_exchange_strong(free, 1, std::memory_order_acq_rel);
    };
    auto work = [&](size_t i) {
        PhysicsWorld::SnapshotCasts snapshot;
        try {
            plans[i] = cs[i]->plan(moves[i]);
        } catch (...) {
            failed.store(true);
            state[i].store(2, std::memory_order_release);
            throw;
        }
        state[i].store(2, std::memory_order_release);
    };
    auto planAll = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i)
            if (take(i)) work(i);
    };
    // The plan of i, done: false when working one out failed (the failure reaches the caller).
    auto planned = [&](size_t i) {
        if (take(i)) work(i);
        else
            while (state[i].load(std::memory_order_acquire) != 2) std::this_thread::yield();
        return !failed.load();
    };
    using Box = std::pair<glm::vec3, glm::vec3>;
    struct Change {
        Box box;
        const CharacterController* who; // nullptr: anything may have changed in the box
        bool left;
    };
    // The grid spans where the controllers stand, with room for their moves.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < n; ++i)
        if (plans[i].run) {
            glm::vec3 p = cs[i]->transform().position();
            float room = glm::length(moves[i]) + 4.f;
            if (!std::isfinite(room)) continue;
            lo = glm::min(lo, glm::vec2(p.x, p.z) - room);
            hi = glm::max(hi, glm::vec2(p.x, p.z) + room);
        }
    constexpr float kCell = 2.f;
    const int w = hi.x >= lo.x ? std::clamp(int((hi.x - lo.x) / kCell) + 1, 1, 256) : 1;
    const int h = hi.y >= lo.y ? std::clamp(int((hi.y - lo.y) / kCell) + 1, 1, 256) : 1;
    std::vector<int32_t>& head = scratch.head;
    std::vector<std::pair<uint32_t, int32_t>>& links = scratch.links;
    head.assign(size_t(w) * size_t(h), -1);
    links.clear();
    std::vector<Change> changed;
    changed.reserve(2 * n);
    auto cells = [&](const Box& b, auto fn) { // cells outside the grid fold onto its border: never missed
        int x0 = std::clamp(int(std::floor((b.first.x - lo.x) / kCell)), 0, w - 1);
        int x1 = std::clamp(int(std::floor((b.second.x - lo.x) / kCell)), 0, w - 1);
        int z0 = std::clamp(int(std::floor((b.first.z - lo.y) / kCell)), 0, h - 1);
        int z1 = std::clamp(int(std::floor((b.second.z - lo.y) / kCell)), 0, h - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (fn(head[size_t(z) * size_t(w) + size_t(x)])) return true;
        return false;
    };
    auto overlaps = [](const Box& a, const Box& b) {
        return glm::all(glm::lessThanEqual(a.first, b.second)) && glm::all(glm::lessThanEqual(b.first, a.second));
    };
    auto mark = [&](const Box& b, const CharacterController* who, bool left) {
        changed.push_back({b, who, left});
        uint32_t k = uint32_t(changed.size() - 1);
        cells(b, [&](int32_t& first) {
            links.push_back({k, first});
            first = int32_t(links.size() - 1);
            return false;
        });
    };
    auto keep = [&] {
        for (size_t i = 0; i < n; ++i) {
            if (!planned(i)) return;
            CharacterController* c = cs[i];
            if (!plans[i].run || !c->canMove()) continue; // switched off by an earlier move's side effects
            // Moved since by what carries it, or by its own earlier move's side effects.
            const Transform& t = c->transform();
            bool stale = t.position() != plans[i].start || t.lossyScale() != plans[i].scale;
            stale = stale || cells(plans[i].reach, [&](int32_t at) {
                for (; at >= 0; at = links[size_t(at)].second) {
                    const Change& ch = changed[links[size_t(at)].first];
                    if (overlaps(ch.box, plans[i].reach) &&
                        (!ch.who || (ch.left ? plans[i].stopped(ch.who) : ch.who->mayMeet(plans[i]))))
                        return true;
                }
                return false;
            });
            if (stale) plans[i] = c->plan(moves[i]);
            PhysicsWorld& pw = *c->impl().pw;
            Box before, after;
            bool had = pw.BroadphaseBox(c, before.first, before.second);
            c->apply(plans[i]);
            if (!had || !pw.BroadphaseBox(c, after.first, after.second)) {
                mark(plans[i].reach, nullptr, false); // cannot tell where the broadphase knew it: all it looked at counts
            } else if (before != after) {
                mark(before, c, true);
                mark(after, c, false);
            }
            flags[i] = plans[i].flags;
        }
    };
    PhysicsWorld::ConcurrentQueries scope(worlds);
    if (alongside) {
        Parallel::ForBeside(n, planAll, keep, kPoolFrom);
    } else {
        Parallel::For(n, planAll, kPoolFrom);
        scope.End(); // the moves below change the world
        keep();
    }
    return flags;
}

} // namespace eng
