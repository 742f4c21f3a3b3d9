/*
 * Turns a model's pose into world matrices and a world box.
 */
#include "engine/render/ModelRenderer.h"

HC_REGISTER(eng::ModelRenderer, eng::Renderer)

namespace eng {

void ModelRenderer::WorldPalette(const glm::mat4& root, std::vector<glm::mat4>& out) const {
    const ModelData* m = modelData();
    const size_t n = m ? m->slots.size() : 0;
    Pose(out);
    // Covers an empty pose and one of the wrong length, so callers can index every slot.
    if (out.size() != n) out.assign(n, glm::mat4(1));
    for (glm::mat4& s : out) s = root * s;
}

Bounds ModelRenderer::worldBounds() const {
    const ModelData* m = modelData();
    const glm::mat4& root = poseRoot().localToWorldMatrix();
    // Without a model, a default box is placed instead.
    if (!m || m->slots.empty()) return Bounds{}.Transformed(root);
    WorldPalette(root, scratch_);
    return m->PosedBounds(scratch_.data());
}

} // namespace eng
