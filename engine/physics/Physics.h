#pragma once
// Physics for game code: casts, layers, contacts. Bodies and colliders are components (Rigidbody.h,
// Collider.h, CharacterController.h); the simulation runs in fixed steps of time().fixedDeltaTime after
// each round of FixedUpdate, and stops while the time scale is 0.
//
// Rules: casts never report a collider whose volume contains the cast's start, nor trigger colliders,
// except the sphere and capsule casts that name layers in `triggers`: those report the triggers on them
// (volumes that stop nothing and only the casts that ask see, such as what stands in a camera's way).
// Contacts are delivered to the enabled components of the object that owns each collider that
// implement ContactListener; trigger events need a rigid body or a character controller on one side.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace eng {

class Collider;
class Rigidbody;
class World;

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
};

struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // points away from the other collider, toward the receiver
    float separation = 0;
};

// What a component receives about a solid contact. `collider` and `gameObject` are the other side.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Collider* thisCollider = nullptr;
    glm::vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
};

// Derive a component from this to receive the contacts of its object's colliders.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
};

namespace Physics {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr uint32_t AllLayers = 0xffffffffu;
inline constexpr int LayerCount = 32;

// Casts in the current world. maxDistance Infinity is unlimited; mask is a bit per layer.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
             uint32_t mask = AllLayers);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
             uint32_t mask = AllLayers);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                                   uint32_t mask = AllLayers);
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = Infinity, uint32_t mask = AllLayers, uint32_t triggers = 0);
std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance = Infinity, uint32_t mask = AllLayers);
// A capsule between the centres of its two end spheres, swept along direction.
std::vector<RaycastHit> CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                       const glm::vec3& direction, float maxDistance = Infinity,
                                       uint32_t mask = AllLayers, uint32_t triggers = 0);
bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                 RaycastHit& hit, float maxDistance = Infinity, uint32_t mask = AllLayers);
// Many rays at once against the world as it stands, spread over worker threads (see Parallel.h): hit[i]
// and hits[i] are what Raycast(queries[i]...) returns. The results never depend on the number of threads.
struct RayQuery {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0, 0, 1};
    float maxDistance = Infinity;
    uint32_t mask = AllLayers;
};
void RaycastBatch(const std::vector<RayQuery>& queries, std::vector<RaycastHit>& hits, std::vector<char>& hit);
// Many sphere casts at once, as RaycastBatch: hit[i] and hits[i] are what SphereCast(queries[i]...) returns.
struct SphereQuery {
    glm::vec3 origin{0.f};
    float radius = 0.5f;
    glm::vec3 direction{0, 0, 1};
    float maxDistance = Infinity;
    uint32_t mask = AllLayers;
};
void SphereCastBatch(const std::vector<SphereQuery>& queries, std::vector<RaycastHit>& hits, std::vector<char>& hit);
// Solid colliders whose volume overlaps the sphere.
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask = AllLayers);

// Layer-pair matrix (all pairs collide by default). Also content data: see PhysicsSettings.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Two colliders stop (or start again) colliding with each other.
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);

glm::vec3 Gravity();
void SetGravity(const glm::vec3& g);

// Pushes transform changes made by code into the simulation now (done anyway before every step).
void SyncTransforms();

// Until meshes exist, a box added at run time asks this for the object's mesh bounds (local centre and
// size). Without a provider, or when it returns false, the box is a unit cube.
using MeshBoundsProvider = std::function<bool(const GameObject&, glm::vec3& center, glm::vec3& size)>;
void SetMeshBoundsProvider(MeshBoundsProvider fn);
bool MeshBounds(const GameObject& o, glm::vec3& center, glm::vec3& size);

// Mask of a set of layers: Mask({9, 10}) == 512 | 1024.
uint32_t Mask(std::initializer_list<int> layers);
} // namespace Physics

// One pair of layers that do not collide (content data).
struct LayerPair {
    HC_RECORD(LayerPair)
    int a = 0;
    int b = 0;
    static void Describe(TypeBuilder<LayerPair>& t) { t.field("a", &LayerPair::a).field("b", &LayerPair::b); }
};

// Scene settings: gravity and the layer pairs that ignore each other, applied when the object appears.
class PhysicsSettings : public Component {
    HC_COMPONENT(PhysicsSettings)
public:
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    std::vector<LayerPair> ignoreLayers;
    void Awake() override;
    static void Describe(TypeBuilder<PhysicsSettings>& t) {
        t.field("gravity", &PhysicsSettings::gravity).field("ignoreLayers", &PhysicsSettings::ignoreLayers);
    }
};

} // namespace eng
