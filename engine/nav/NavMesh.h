#pragma once
// Navigation: a mesh baked from the scene's static solid colliders (those without a rigid body), the
// first time anything needs it after a scene appears, and agents that walk it with local avoidance.
// Bakes are kept in the data folder (cache/navmesh/<hash>.bin) and reused for the same geometry and
// settings; a damaged cache file is logged, baked again and replaced.
//
// Agent rules: SetDestination clears a stop (a stop never latches); a disabled agent leaves its object
// to tweens and code and starts again from wherever the object is when enabled; moving the object by
// code while the agent is on also puts the agent there (and plans again from there). While an enabled
// Animator on the object applies root motion, the animation moves the object and the agent only steers:
// it follows the object along the mesh, turns it toward its path (updateRotation) and reports the
// velocity to animate with; with root motion off the agent moves the object itself. Calls on an object without an agent, or on an
// agent off the mesh, return false and log a warning; nothing throws.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace eng {

// Bake settings for the scene (optional: defaults are used without one).
class NavMeshSurface : public Component {
    HC_COMPONENT(NavMeshSurface)
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int includeLayers = -1; // bit per layer of the colliders that count
    bool cacheOnDisk = true; // keep the bake under the data folder and reuse it for the same geometry
    void Awake() override;
    static void Describe(TypeBuilder<NavMeshSurface>& t) {
        t.field("agentRadius", &NavMeshSurface::agentRadius).field("agentHeight", &NavMeshSurface::agentHeight);
        t.field("agentMaxClimb", &NavMeshSurface::agentMaxClimb).field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
        t.field("cellSize", &NavMeshSurface::cellSize).field("cellHeight", &NavMeshSurface::cellHeight);
        t.field("includeLayers", &NavMeshSurface::includeLayers).field("cacheOnDisk", &NavMeshSurface::cacheOnDisk);
    }
};

namespace NavMesh {
// Bakes now from the current world's static colliders; false (with the reason logged) when nothing
// walkable was found.
bool Bake();
bool IsBaked();
// Nearest point on the mesh within maxDistance.
bool SamplePosition(const glm::vec3& p, glm::vec3& onMesh, float maxDistance);
// Corner points of the path from a to b (both ends included); false when there is none.
bool CalculatePath(const glm::vec3& a, const glm::vec3& b, std::vector<glm::vec3>& corners);
} // namespace NavMesh

class NavMeshAgent : public Component {
    HC_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120.f; // degrees per second
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;
    bool updatePosition = true;
    bool updateRotation = true;

    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    bool hasPath() const { return hasTarget_; }
    // Stops where it is; a later SetDestination (or Resume) moves it again.
    void Stop();
    void Resume();
    bool isStopped() const { return stopped_; }
    void SetStopped(bool on) { on ? Stop() : Resume(); }
    void ResetPath();
    bool Warp(const glm::vec3& p);
    bool isOnNavMesh() const;
    float remainingDistance() const;
    glm::vec3 velocity() const;

    // The same on any object: false and a warning when it carries no agent.
    static bool SetDestinationOf(GameObject* o, const glm::vec3& target);
    static bool StopOf(GameObject* o);
    static bool IsOnNavMeshOf(GameObject* o);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavMeshAgent>& t) {
        t.field("speed", &NavMeshAgent::speed).field("angularSpeed", &NavMeshAgent::angularSpeed);
        t.field("acceleration", &NavMeshAgent::acceleration).field("stoppingDistance", &NavMeshAgent::stoppingDistance);
        t.field("radius", &NavMeshAgent::radius).field("height", &NavMeshAgent::height);
        t.field("baseOffset", &NavMeshAgent::baseOffset);
        t.field("updatePosition", &NavMeshAgent::updatePosition).field("updateRotation", &NavMeshAgent::updateRotation);
        t.op("Stop", &NavMeshAgent::Stop).op("Resume", &NavMeshAgent::Resume).op("ResetPath", &NavMeshAgent::ResetPath);
    }

    // ---- module internals ----
    int crowdIndex = -1;
    glm::vec3 lastWritten{0.f};

private:
    friend class NavWorld;
    glm::vec3 destination_{0.f};
    bool hasTarget_ = false;
    bool stopped_ = false;
};

} // namespace eng
