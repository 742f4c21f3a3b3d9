#pragma once
// A character's skin, in one of two forms.
//
// With a `model` (a glTF file, content/models/<name>.glb): one mesh with per-vertex weights on the shared
// humanoid skeleton, skinned on the GPU. The model's joints are mapped onto the rig's bones by name (see
// ModelData.h); when it appears, the rig's bones take the positions of the model's joints (so the
// character has the model's proportions, and what hangs on a bone sits where the mesh has it), and from
// then on the mesh follows the bones as the clips, state machines and IK pose them. The model is authored
// in the skeleton's bind pose: standing, facing glTF's front (+Z), arms hanging down.
//
// Without one: the character's look is made of primitive parts carried by the rig's bones (each a
// MeshRenderer, see Model.h); this renderer draws nothing itself.
//
// Either way it holds the one material whose main texture every part under the root bone shows, and
// which a model wears in place of its own base colour textures. Each part keeps its own colour tint. A
// texture changed at run time reaches the parts before the next frame is drawn. Its bounds are the posed
// model's, or the union of the parts'.
#include <array>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/render/ModelRenderer.h"

namespace eng {

class SkinnedMeshRenderer : public ModelRenderer {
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

    // The character: the object above the rig's root (this object's parent, or itself, before the rig).
    const Transform& poseRoot() const override;
    // Each slot of the model on its bone, in the character's space.
    void Pose(std::vector<glm::mat4>& out) const override;

    Bounds worldBounds() const override;
    bool boundsWithin(const Transform& root) const override {
        if (modelData()) return false;
        GameObject* r = this->root();
        return r && r->transform().IsChildOf(root);
    }
    void Awake() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t) { t.field("rootBone", &SkinnedMeshRenderer::rootBone); }

private:
    void bindModel();
    std::array<Ref<GameObject>, kBoneCount> bones_{}; // (a bone destroyed since leaves its slot where the character is)
    std::array<glm::vec3, kBoneCount> rest_{}; // each bone's place in the bind pose, in the character's space
    std::vector<int> slotBone_;                // per slot of the model: its bone, or -1
    const ModelData* bound_ = nullptr;         // the model the rig was fitted to
};

} // namespace eng
