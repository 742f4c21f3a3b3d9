/*
 * Builds a renderer's material from its authored fields and keeps track of whether that material
 * is its own or shared, so that edits through material() touch one object only. Awake makes the
 * material before joining the render world, and OnDestroy leaves it. Mesh renderers look their
 * mesh up lazily by name and cache world bounds per matrix version and mesh.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

HC_REGISTER(eng::Renderer, eng::Component)
HC_REGISTER(eng::MeshRenderer, eng::Renderer)

namespace eng {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.field("color", &Renderer::color)
        .field("texture", &Renderer::texture)
        .field("renderMode", &Renderer::renderMode)
        .field("shader", &Renderer::shaderName)
        .field("takesSkin", &Renderer::takesSkin)
        .field("castShadows", &Renderer::castShadows);
}

void Renderer::Awake() {
    ensureMaterial();
    slot_.Join(this, RenderKind::Renderer);
}

void Renderer::OnDestroy() { slot_.Leave(); }

void Renderer::ensureMaterial() {
    // A material set before Awake wins: the authored colour, texture, mode and shader are then not
    // applied.
    if (material_) return;
    auto m = std::make_shared<Material>();
    m->name = gameObject() ? gameObject()->name() : std::string();
    m->color = color;
    m->mainTexture = texture.ptr;
    // Out-of-range modes fall back to 0, so 7 and -1 both give mode 0.
    m->SetRenderMode(RenderMode(renderMode < 0 || renderMode > 3 ? 0 : renderMode));
    if (!m->SetShader(shaderName)) Log::Warning(describe() + ": unknown shader \"" + shaderName + "\", using Standard");
    material_ = std::move(m);
    ownsMaterial_ = true;
}

Material& Renderer::material() {
    ensureMaterial();
    // Copy on first write: after the clone, sharedMaterial() returns the clone too.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (!m) return;
    material_ = std::move(m);
    ownsMaterial_ = false;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (!m) return;
    material_ = std::move(m);
    ownsMaterial_ = true;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.field("mesh", &MeshRenderer::mesh); }

void MeshRenderer::findMesh() const {
    meshData_ = Mesh::Primitive(mesh);
    meshName_ = mesh;
    primitive_ = meshData_ != nullptr;
    // These were built for the previous name; meshAt would go on returning the old shape.
    for (auto& c : coarse_) c.reset();
    if (!meshData_) Log::Warning(describe() + ": unknown mesh \"" + mesh + "\"");
}

const std::shared_ptr<const Mesh>& MeshRenderer::meshAt(int detail) const {
    // Must come first: the look-up refreshes primitive_ and clears stale coarse meshes.
    const auto& full = meshShared();
    if (!primitive_ || detail <= 0) return full;
    // Detail 1 is entry 0.
    auto& c = coarse_[std::min(detail, Mesh::kCoarsestShadow) - 1];
    if (!c) c = Mesh::Primitive(mesh, detail);
    return c;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = meshData();
    const Transform& t = transform();
    unsigned version = t.matrixVersion();
    // Version 0 never counts as cached, since boundsVersion_ starts at 0 and a null mesh would
    // match the initial boundsMesh_.
    if (version == boundsVersion_ && m == boundsMesh_ && version != 0) return bounds_;
    const glm::mat4& w = t.localToWorldMatrix();
    bounds_ = m ? m->bounds.Transformed(w) : Bounds{}.Transformed(w);
    boundsVersion_ = version;
    boundsMesh_ = m;
    return bounds_;
}

} // namespace eng
