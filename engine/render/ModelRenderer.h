#pragma once
// Draws a model loaded from a glTF file (ModelData.h) with its own materials, tinted by this renderer's
// material colour; a main texture set on that material (a skin) is worn in place of the file's base
// colour textures. Its vertices are placed by a palette of matrices, one per slot of the model, skinned on
// the GPU with up to four weights per vertex. Here every slot sits at the object's own place, so the model
// is drawn in its bind pose (a prop); a character's renderer (SkinnedMeshRenderer) poses the slots on its
// rig's bones.
#include <vector>

#include "engine/render/ModelData.h"
#include "engine/render/Renderer.h"

namespace eng {

class ModelRenderer : public Renderer {
    HC_COMPONENT(ModelRenderer)
public:
    Asset<ModelData> model;

    const ModelData* modelData() const { return model.get(); }
    // The transform the palette is given in (this object's here).
    virtual const Transform& poseRoot() const { return transform(); }
    // The palette in poseRoot()'s space, one matrix per slot of the model (empty: every slot at identity).
    virtual void Pose(std::vector<glm::mat4>& out) const { out.clear(); }
    // The palette in world space, placed by `root` (poseRoot()'s world matrix, or its pose to draw).
    void WorldPalette(const glm::mat4& root, std::vector<glm::mat4>& out) const;

    Bounds worldBounds() const override;
    static void Describe(TypeBuilder<ModelRenderer>& t) { t.field("model", &ModelRenderer::model); }

private:
    mutable std::vector<glm::mat4> scratch_;
};

} // namespace eng
