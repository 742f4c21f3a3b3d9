#pragma once
// Internal to the navigation module (and its tests and benchmarks): the per-world Detour state.
#if !defined(HC_ENGINE_INTERNAL)
#error "engine/nav/detail/ is internal to the engine (it carries library types): use engine/nav/NavMesh.h"
#endif
#include <memory>
#include <string>
#include <vector>

#include <DetourCommon.h>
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
    bool cacheOnDisk = true; // not part of the bake's key
};

// Triangles to bake: xyz per vertex, three indices per triangle.
struct NavGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
};

// Bakes triangles into Detour navigation data; false (and a message) on failure.
bool BuildNavData(const NavGeometry& g, const NavSettings& s, std::vector<unsigned char>& out, std::string& error);
// A Detour mesh over (a copy of) the data; nullptr (and a message) when the data does not load.
dtNavMesh* LoadNavData(const std::vector<unsigned char>& data, std::string& error);
// Both at once.
dtNavMesh* BuildNavMesh(const NavGeometry& g, const NavSettings& s, std::string& error);

// Bakes on disk: DataDir()/cache/navmesh/<key>.bin, the key a hash of the geometry and the settings.
struct NavCache {
    static std::string Key(const NavGeometry& g, const NavSettings& s);
    static std::string Folder();
    static std::string FileFor(const std::string& key);
    // The data of a valid file for this key; false with the reason otherwise (exists tells a missing file
    // from a damaged one).
    static bool Read(const std::string& file, const std::string& key, std::vector<unsigned char>& data,
                     std::string& error, bool& exists);
    // Written beside the target and renamed over it.
    static bool Write(const std::string& file, const std::string& key, const std::vector<unsigned char>& data,
                      std::string& error);
};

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
    enum class Source { None, Built, Cache };
    Source lastSource() const { return source_; } // where the last bake came from
    const std::string& cacheFile() const { return cacheFile_; }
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
    dtNavMesh* load(const NavGeometry& g, std::string& err); // from the cache, else baked (and cached)
    void place(NavMeshAgent* a); // into the crowd at its object's position
    bool follow(NavMeshAgent* a, const glm::vec3& now); // to where root motion took its object
    World& world_;
    NavSettings settings_;
    dtNavMesh* nav_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    const Scene* bakedScene_ = nullptr;
    bool dirty_ = true;
    Source source_ = Source::None;
    std::string cacheFile_;
    std::vector<NavMeshAgent*> agents_;
};

} // namespace eng
