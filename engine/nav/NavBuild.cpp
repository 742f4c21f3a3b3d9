// Baking: triangles of the static colliders -> Recast heightfield -> polygon mesh -> Detour mesh.
#include <Recast.h>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/detail/NavWorld.h"

namespace eng {

// Appends 8 corners and 12 triangles, so many boxes can share one geometry. The box spans c plus
// and minus half of size in local space, and m takes it to the world. Indices are offset by the
// vertices already present.
void NavGeometry::AddBox(const glm::mat4& m, const glm::vec3& c, const glm::vec3& size) {
    int base = int(verts.size() / 3);
    glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: bit 0 is x, bit 1 y, bit 2 z. Corner 5 (binary 101) is
        // +x, -y, +z, and the face table relies on this numbering.
        glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        glm::vec4 w = m * glm::vec4(c + corner, 1.f);
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    // Outward faces, counter-clockwise seen from outside in Recast's (y-up) terms.
    static const int faces[12][3] = {{0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2},
                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    // Recast marks a triangle walkable when cross(b - a, c - a) points up, so every face is wound to
    // point outward whatever the handedness of the transform.
    glm::vec3 centre = glm::vec3(m * glm::vec4(c, 1.f));
    auto at = [&](int i) { return glm::vec3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]); };
    for (auto& f : faces) {
        int a = base + f[0], b = base + f[1], d = base + f[2];
        glm::vec3 n = glm::cross(at(b) - at(a), at(d) - at(a));
        // Compares the normal with the direction from the box centre to the triangle's centre. For
        // a unit cube, top face 2, 6, 7 has normal (0, 1, 0) and a dot of 0.5, so it stays.
        // Mirrored in x, the normal is (0, -1, 0) and the dot -0.5, so two corners are swapped.
        bool outward = glm::dot(n, (at(a) + at(b) + at(d)) / 3.f - centre) > 0;
        if (outward) tris.insert(tris.end(), {a, b, d});
        else tris.insert(tris.end(), {a, d, b});
    }
}

// Each stage feeds the next, and the first failure ends the bake with its reason in error. out is
// written only on success, so a failed bake leaves the caller's bytes as they were.
bool BuildNavData(const NavGeometry& g, const NavSettings& s, std::vector<unsigned char>& out, std::string& error) {
    int nv = int(g.verts.size() / 3), nt = int(g.tris.size() / 3);
    if (nt == 0) {
        error = "no static colliders to walk on";
        return false;
    }
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants whole cells here, rounded against the agent: height and radius up, climb down.
    // With cells 0.25 high and 0.3 wide, height 1.8 becomes 8 cells, climb 0.4 becomes 1 and
    // radius 0.4 becomes 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // An edge limit of 12 world units, turned into cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, not world units, so a smaller cell size also shrinks the ground
    // they cover: 64 cells are 4 square units at 0.25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also Detour's limit per polygon; a higher value would make dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    // Needs at least one vertex, because the bounds start from the first; the empty check above
    // comes first for that.
    rcCalcBounds(g.verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    auto fail = [&](const char* what) {
        error = what;
        return false;
    };
    // This and the later Recast objects are held with their own free functions, so every early
    // return releases what was built so far.
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the walkable area is too large for the cell size");
    // Area 0 means not walkable. Triangles too steep for the slope limit keep it but are still
    // rasterized, so walls block instead of vanishing.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, g.tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("could not rasterize the colliders");
    // The order matters: this filter can make low obstacles such as kerbs walkable when they are
    // within climbing height, while the next two only take walkable spans away, at ledges and
    // under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                               rcFreeCompactHeightfield);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact heightfield");
    // Pulls the walkable area back from walls and edges by the agent's radius, so paths can treat
    // the agent as a point. It must come before the distance field and regions, which are built
    // from what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not erode the walkable area");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    // Regions grow from the distance field built just before. The border is 0 because the whole
    // mesh is a single tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("could not build regions");
    std::unique_ptr<rcContourSet, void (*)(rcContourSet*)> cset(rcAllocContourSet(), rcFreeContourSet);
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("could not build contours");
    std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> pmesh(rcAllocPolyMesh(), rcFreePolyMesh);
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("could not build polygons");
    std::unique_ptr<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> dmesh(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Takes the compact heightfield as well as the polygons, since the surface heights are sampled
    // from it.
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("could not build the detail mesh");
    // An empty mesh is no error to Recast, so it is caught here, where the message can name the
    // cause.
    if (pmesh->npolys == 0) return fail("nothing walkable: no upward surface wide and clear enough for an agent");
    // Detour's query filter accepts a polygon only if its flags share a bit with the filter's
    // include mask, so a polygon left at 0 would never be found.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree lets queries find polygons by bounds without scanning the whole tile.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("could not create the navigation data");
    // Detour allocated the buffer, so it is copied out and then released with dtFree rather than
    // delete.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// Returns a mesh the caller owns and must release with dtFreeNavMesh, or null with error set.
dtNavMesh* LoadNavData(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no navigation data";
        return nullptr;
    }
    // Detour keeps (and frees) its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    dtNavMesh* nav = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh only when init succeeds. After a failure it
    // still belongs to this function and is freed separately.
    if (dtStatusFailed(nav->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        error = "the navigation data does not load";
        return nullptr;
    }
    return nav;
}

// Goes through the same bytes that BuildNavData outputs, so a fresh bake is loaded just like
// stored data. When the bake fails, nothing is loaded and error keeps the bake's reason.
dtNavMesh* BuildNavMesh(const NavGeometry& g, const NavSettings& s, std::string& error) {
    std::vector<unsigned char> data;
    return BuildNavData(g, s, data, error) ? LoadNavData(data, error) : nullptr;
}

} // namespace eng
