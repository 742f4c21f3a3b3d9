#pragma once
// Internal to the navigation module (and its tests and benchmarks): the per-world Detour state.
#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace eng {

struct NavSettings {
    float agentRadius = 0.5f, agentHeight = 2.f, agentMaxClimb = 0.4f, agentMaxSlope = 45.f;
    float cellSize = 0.2f, cellHeight = 0.1f;
    unsigned includeLayers = 0xffffffffu;
};

// Triangles to bake: xyz per vertex, three indices per triangle.
struct NavGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
};

// Builds a Detour mesh from triangles; nullptr (and a message) on failure.
dtNavMesh* BuildNavMesh(const NavGeometry& g, const NavSettings& s, std::string& error);

class NavWorld {
public:
    explicit NavWorld(World& w);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;
    static NavWorld& Of(World& w) { return w.Extension<NavWorld>(); }

    bool Bake();
    bool EnsureBaked(); // bakes when the scene changed or the settings were touched
    void MarkDirty() { dirty_ = true; }
    bool baked() const { return nav_ != nullptr; }
    dtNavMeshQuery* query() { return query_; }
    dtCrowd* crowd() { return crowd_; }
    const dtQueryFilter& filter() const { return filter_; }
    bool Nearest(const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref, glm::vec3& onMesh);

    void Add(NavMeshAgent* a);
    void Remove(NavMeshAgent* a);
    void Params(NavMeshAgent* a);
    void Update(float dt);

private:
    void release();
    void place(NavMeshAgent* a); // into the crowd at its object's position
    World& world_;
    NavSettings settings_;
    dtNavMesh* nav_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    const Scene* bakedScene_ = nullptr;
    bool dirty_ = true;
    std::vector<NavMeshAgent*> agents_;
};

} // namespace eng
