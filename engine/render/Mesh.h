#pragma once
// Meshes on the CPU side: the primitives (box, sphere, capsule, cylinder, cone, plane, quad) built once
// and shared. Sizes: box 1 on each side; sphere diameter 1; capsule and cylinder 2 high, radius 0.5;
// cone 1 high (base at y −0.5), radius 0.5; plane 10 × 10 facing +y; quad 1 × 1 facing −z.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/base/Affine.h"

namespace eng {

struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one after transforming it by m.
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c, r;
        Affine::Box(m, center(), extents(), c, r);
        return {c - r, c + r};
    }
};

struct MeshVertex {
    glm::vec3 pos;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles; front faces wind clockwise seen from outside
    Bounds bounds;
    void ComputeBounds();

    // "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"; nullptr for anything else.
    static std::shared_ptr<const Mesh> Primitive(std::string_view kind);
    // The same primitive with less detail for drawing it small: each level up to kCoarsest has fewer
    // segments and rows on the round ones (24, 12, 8, 6 segments around; 16, 8, 6, 4 rows along half
    // a turn); flat ones are the same mesh at every level. Shadow maps may go one level further, to
    // kCoarsestShadow (4 segments, 2 rows: a sphere's shadow from the sun is a few texels across).
    static constexpr int kCoarsest = 3;
    static constexpr int kCoarsestShadow = 4;
    static std::shared_ptr<const Mesh> Primitive(std::string_view kind, int detail);
    // How far the facets of the round primitives at a detail level stand inside their true surface, per
    // unit of radius: between the segments around the y axis, and between the rows along the profile.
    struct Facets {
        float around, along;
    };
    static Facets PrimitiveFacets(int detail);
};

} // namespace eng
