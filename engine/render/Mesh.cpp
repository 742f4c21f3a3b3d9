/*
 * Builds the engine's primitive meshes on demand and keeps one shared copy for each kind and
 * detail level. Primitive settles the level, looks in a cache under a lock, and on a miss has
 * Build drive a Builder, which adds vertices and lets tri settle the winding. Build ends with
 * ComputeBounds, so a mesh is complete before it is cached as const. PrimitiveFacets reads the
 * same level table as Build, which keeps its error figures in step with the geometry.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>

#include <cmath>
#include <map>
#include <mutex>

namespace eng {

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from the first vertex and not from the default zero box, which would stretch the
    // bounds to the origin for a mesh lying away from it.
    bounds = {vertices[0].pos, vertices[0].pos};
    for (auto& v : vertices) bounds.Encapsulate(v.pos);
}

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    Mesh m;
    int segments = 24; // around the y axis of round primitives
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m.vertices.push_back({p, n, uv});
        return uint32_t(m.vertices.size() - 1);
    }
    // Front faces wind clockwise seen from outside: in our left-handed frame that is the order whose
    // cross product points outward, which is what we enforce here.
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& A = m.vertices[a];
        const auto& B = m.vertices[b];
        const auto& C = m.vertices[c];
        glm::vec3 n = glm::cross(B.pos - A.pos, C.pos - A.pos);
        // The vertex normals decide which side is outside, so callers may pass the corners in
        // either order, but the vertices must already be in place.
        if (glm::dot(n, A.normal + B.normal + C.normal) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // The corners must go round the edge in order, since the split runs from a to c.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    void face(glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
        uint32_t a = vertex(center - u - v, n, {0, 0}), b = vertex(center + u - v, n, {1, 0});
        uint32_t c = vertex(center + u + v, n, {1, 1}), d = vertex(center - u + v, n, {0, 1});
        quad(a, b, c, d);
    }
    // Revolves a profile of (radius, y) points with 2D normals (radial, up) around the y axis.
    void lathe(const std::vector<glm::vec2>& prof, const std::vector<glm::vec2>& norm) {
        uint32_t base = uint32_t(m.vertices.size());
        int rows = int(prof.size());
        // Each row holds segments + 1 vertices: the last stands where the first does but has u =
        // 1, so the texture closes without running backwards over the final segment.
        for (int i = 0; i < rows; ++i)
            for (int s = 0; s <= segments; ++s) {
                float a = 2 * kPi * float(s) / segments;
                glm::vec3 dir(std::sin(a), 0, std::cos(a));
                glm::vec3 n = dir * norm[size_t(i)].x + glm::vec3(0, norm[size_t(i)].y, 0);
                if (glm::length(n) > 0) n = glm::normalize(n);
                vertex(dir * prof[size_t(i)].x + glm::vec3(0, prof[size_t(i)].y, 0), n,
                       {float(s) / segments, float(i) / float(rows - 1)});
            }
        for (int i = 0; i + 1 < rows; ++i)
            for (int s = 0; s < segments; ++s) {
                // With 24 segments a row takes 25 vertices, so c, one row on from a, is a + 25.
                uint32_t a = base + uint32_t(i * (segments + 1) + s), b = a + 1;
                uint32_t c = a + segments + 1, d = c + 1;
                if (prof[size_t(i)].x > 0 || prof[size_t(i + 1)].x > 0) {
                    // Where a row has shrunk to a pole, one triangle replaces the quad, whose
                    // other half would have no area. The threshold is there because the cosine of
                    // a quarter turn in floats comes out near zero, not exactly zero.
                    if (prof[size_t(i)].x > 1e-6f && prof[size_t(i + 1)].x > 1e-6f) quad(a, b, d, c);
                    else if (prof[size_t(i)].x > 1e-6f) tri(a, b, d);
                    else tri(a, d, c);
                }
            }
    }
    // The centre and rim get vertices of their own with the flat normal, so the edge to a lathed
    // side stays sharp.
    void disc(float y, float r, float ny) {
        uint32_t c = vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        uint32_t first = uint32_t(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / segments;
            vertex({std::sin(a) * r, y, std::cos(a) * r}, {0, ny, 0}, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) tri(c, first + uint32_t(s), first + uint32_t(s) + 1);
    }
};

void Arc(std::vector<glm::vec2>& p, std::vector<glm::vec2>& n, float cy, float r, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * float(i) / float(steps);
        glm::vec2 d(std::cos(a), std::sin(a));
        p.push_back({d.x * r, cy + d.y * r});
        n.push_back(d);
    }
}

// By detail level: segments around the y axis, and rows along half a turn of a round profile (a
// capsule's caps take half as many each).
struct Level {
    int segments, halfTurnRows;
};
// The row counts are even so that a capsule can halve them exactly; the last level leaves one row
// for each cap.
constexpr Level kLevels[Mesh::kCoarsestShadow + 1] = {{24, 16}, {12, 8}, {8, 6}, {6, 4}, {4, 2}};

bool IsFlat(std::string_view kind) { return kind == "box" || kind == "plane" || kind == "quad"; }

// detail 0 is the full mesh; each further level has fewer segments and rows on round primitives.
Mesh Build(std::string_view kind, int detail) {
    // The detail must already lie within the table. An unknown kind matches no branch and comes
    // back without vertices, which Primitive turns into nullptr.
    Builder b;
    const Level& level = kLevels[detail];
    b.segments = level.segments;
    if (kind == "box") {
        b.face({0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});
        b.face({0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        b.face({0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}, {1, 0, 0});
        b.face({-0.5f, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0}, {-1, 0, 0});
        b.face({0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
        b.face({0, -0.5f, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, -1, 0});
    } else if (kind == "sphere") {
        std::vector<glm::vec2> p, n;
        Arc(p, n, 0, 0.5f, -kPi / 2, kPi / 2, level.halfTurnRows);
        b.lathe(p, n);
    } else if (kind == "capsule") {
        std::vector<glm::vec2> p, n;
        // Both arcs have a point at angle 0, one at y -0.5 and one at 0.5, and the lathe's band
        // between those two forms the straight wall.
        Arc(p, n, -0.5f, 0.5f, -kPi / 2, 0, level.halfTurnRows / 2);
        Arc(p, n, 0.5f, 0.5f, 0, kPi / 2, level.halfTurnRows / 2);
        b.lathe(p, n);
    } else if (kind == "cylinder") {
        b.lathe({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}});
        b.disc(1, 0.5f, 1);
        b.disc(-1, 0.5f, -1);
    } else if (kind == "cone") {
        // The side runs 0.5 inward over a height of 1, so its direction is (-0.5, 1), and (1, 0.5)
        // is at right angles to that.
        glm::vec2 slant = glm::normalize(glm::vec2(1, 0.5f));
        b.lathe({{0.5f, -0.5f}, {0, 0.5f}}, {slant, slant});
        b.disc(-0.5f, 0.5f, -1);
    } else if (kind == "plane") {
        b.face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    } else if (kind == "quad") {
        b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    }
    b.m.name = std::string(kind);
    b.m.ComputeBounds();
    return std::move(b.m);
}

} // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view kind) { return Primitive(kind, 0); }

Mesh::Facets Mesh::PrimitiveFacets(int detail) {
    static const auto table = [] {
        // At level 4, the 4 segments give 1 - cos(45°), about 0.29 of the radius; 2 rows in half a
        // turn are 4 in a full one, so both figures agree there.
        std::array<Facets, kCoarsestShadow + 1> t{};
        // A chord over an angle a stands 1 - cos(a / 2) inside a circle of radius 1.
        for (int d = 0; d <= kCoarsestShadow; ++d)
            t[size_t(d)] = {1 - std::cos(kPi / float(kLevels[d].segments)),
                            1 - std::cos(kPi / float(2 * kLevels[d].halfTurnRows))};
        return t;
    }();
    return table[size_t(std::clamp(detail, 0, kCoarsestShadow))];
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view kind, int detail) {
    detail = IsFlat(kind) ? 0 : std::clamp(detail, 0, kCoarsestShadow);
    static std::mutex mu;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Mesh>, std::less<>> cache;
    // Held during the build too, so two threads asking for the same new mesh cannot both build it.
    std::lock_guard lock(mu);
    auto key = std::make_pair(std::string(kind), detail);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Mesh m = Build(kind, detail);
    // Unknown names are not cached, so they cannot make the map grow.
    if (m.vertices.empty()) return nullptr;
    auto p = std::make_shared<const Mesh>(std::move(m));
    cache.emplace(std::move(key), p);
    return p;
}

} // namespace eng
