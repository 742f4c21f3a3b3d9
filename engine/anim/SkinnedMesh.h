#pragma once
// A character's skin. The character's look is made of primitive parts carried by the rig's bones (each a
// MeshRenderer, see Model.h); this renderer draws nothing itself, it holds the one material whose main
// texture every part under the root bone shows. Each part keeps its own colour tint. A texture changed
// at run time reaches the parts before the next frame is drawn. Its bounds are the union of the parts'.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
    HC_COMPONENT(SkinnedMeshRenderer)
public:
    // The rig's root ("Hips" under the character). Unset: the rig of this object's parent, then its own.
    Ref<GameObject> rootBone;

    // The object whose parts wear the skin (nullptr when there is no rig yet).
    GameObject* root() const;
    // Every part under the root bone, hidden ones included.
    std::vector<MeshRenderer*> parts() const;
    // Puts the skin's texture on the parts now (also done every frame after LateUpdate).
    void ApplySkin();

    Bounds worldBounds() const override;
    bool boundsWithin(const Transform& root) const override {
        GameObject* r = this->root();
        return r && r->transform().IsChildOf(root);
    }
    void LateUpdate() override;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t) { t.field("rootBone", &SkinnedMeshRenderer::rootBone); }
};

} // namespace eng
