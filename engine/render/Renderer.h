#pragma once
// What every drawn thing has in common: on/off (the component's enabled flag), a material instance,
// world bounds, and visibility to cameras. A renderer starts invisible; it becomes visible in the first
// frame in which any enabled camera sees its bounds, and components on its object that derive from
// VisibilityListener hear OnBecameVisible / OnBecameInvisible when that changes.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace eng {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

// For objects drawn by renderers on their descendants (a character dressed in parts under its bones):
// components deriving from this hear whether any renderer of their object's subtree, the object's own
// included, is visible. Like a renderer the subtree starts invisible; OnHierarchyBecameVisible comes when
// the first of its renderers becomes visible, OnHierarchyBecameInvisible when the last one stops being
// visible. Tested on frames in which a renderer of the subtree changes; enabled components only.
class HierarchyVisibilityListener {
public:
    virtual ~HierarchyVisibilityListener() = default;
    virtual void OnHierarchyBecameVisible() {}
    virtual void OnHierarchyBecameInvisible() {}
    bool hierarchyVisible() const { return hierarchyVisible_; }

private:
    friend class RenderWorld;
    bool hierarchyVisible_ = false;
};

// Geometry built on the CPU each frame in world space (lines, particles, bars), drawn without lighting.
struct FxVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};
struct FxView {
    glm::vec3 position, right, up, forward; // of the camera drawing
};

class Renderer : public Component {
    HC_COMPONENT(Renderer)
public:
    // Authored look; turned into this renderer's own material when it first appears.
    glm::vec4 color{1, 1, 1, 1};
    Asset<Texture> texture;
    int renderMode = 0;          // RenderMode
    std::string shaderName = "Standard";
    // Whether a character's skin (a SkinnedMeshRenderer above it) puts its texture on this renderer.
    bool takesSkin = true;
    // Whether it casts the sun's shadow (mesh and model renderers with an opaque or cut-out material only,
    // or a see-through one that keepsShadow: lines, particles, bars and other see-through things never do).
    bool castShadows = true;

    // The material of this renderer alone (made from the shared one on first use, so that changes touch
    // this object only). sharedMaterial may be shared between renderers.
    Material& material();
    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetMaterial(std::shared_ptr<Material> m); // this renderer's own instance from now on

    bool isVisible() const { return visible_; }
    virtual Bounds worldBounds() const = 0;
    // What the visibility pass may know of worldBounds() without placing it (it bounds whole subtrees at
    // once, see RenderWorld): whether worldBounds() is the box around the world boxes of some mesh renderers under `root` (or a
    // point at this object's position when none of them is shown).
    virtual bool boundsWithin(const Transform& /*root*/) const { return false; }
    // Renderers without a mesh append triangles (3 vertices each) here.
    virtual void AppendGeometry(const FxView& /*view*/, std::vector<FxVertex>& /*out*/) const {}
    // Whether those triangles are sprites drawn as soft round dots when the material has no texture
    // (particles), rather than as flat colour (bars, lines).
    virtual bool roundSprites() const { return false; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Renderer>& t);

private:
    friend class RenderWorld;
    void ensureMaterial();
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool visible_ = false;
    int group_ = -1; // the render world's group of subtree this renderer is culled with (-1: alone)
    int groupMember_ = 0; // its place among the group's members
    RenderSlot slot_;
};

// A mesh drawn with a material. mesh names a primitive ("box", "sphere", "capsule", "cylinder", "cone",
// "plane", "quad").
class MeshRenderer : public Renderer {
    HC_COMPONENT(MeshRenderer)
public:
    std::string mesh = "box";
    const Mesh* meshData() const {
        if (!meshData_ || meshName_ != mesh) findMesh();
        return meshData_.get();
    }
    const std::shared_ptr<const Mesh>& meshShared() const {
        meshData();
        return meshData_;
    }
    // A mesh of our own in place of the primitive (until `mesh` is changed).
    void SetMesh(std::shared_ptr<const Mesh> m) {
        meshData_ = std::move(m);
        meshName_ = mesh;
        primitive_ = false;
        for (auto& c : coarse_) c.reset();
    }
    // The mesh drawn at a detail level: the primitive's coarser versions (Mesh::Primitive(kind, detail)),
    // a mesh of our own at every level.
    const std::shared_ptr<const Mesh>& meshAt(int detail) const;
    // Whether it draws the primitive named by `mesh` (which has coarser versions for drawing it small).
    bool drawsPrimitive() const {
        meshData();
        return primitive_;
    }
    Bounds worldBounds() const override;
    // The box in the object's own space that worldBounds() places by the object's matrix, once the mesh
    // has been looked up (nullptr before, so that asking costs no look-up).
    const Bounds* localBox() const {
        if (!meshData_ || meshName_ != mesh) return nullptr;
        return &meshData_->bounds;
    }
    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    void findMesh() const; // the primitive that `mesh` names
    mutable std::shared_ptr<const Mesh> meshData_;
    mutable std::string meshName_;
    mutable bool primitive_ = false;
    mutable std::shared_ptr<const Mesh> coarse_[Mesh::kCoarsestShadow]; // detail 1.. of the primitive, on first use
    // The last world bounds, for the matrix version and mesh they were found for.
    mutable Bounds bounds_;
    mutable unsigned boundsVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
};

} // namespace eng
