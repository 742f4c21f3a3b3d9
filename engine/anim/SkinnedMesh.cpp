/*
 * Fits a character's rig to its skinned model and turns the bones' current places into one matrix
 * per model slot. Binding records each bone's bind place and each slot's bone, and posing measures
 * movement against those records, so it yields nothing until the current model has been bound.
 * Awake binds first, and LateUpdate binds again when the model data has changed. Without a model,
 * the material's main texture goes to the part renderers under the root bone, whose boxes make up
 * the bounds.
 */
#include "engine/anim/SkinnedMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

HC_REGISTER(eng::SkinnedMeshRenderer, eng::ModelRenderer)

namespace eng {

GameObject* SkinnedMeshRenderer::root() const {
    if (GameObject* r = rootBone.get()) return r;
    const char* hips = Skeleton::Name(HumanBone::Hips);
    if (Transform* p = transform().parent())
        if (Transform* t = p->Find(hips)) return t->gameObject();
    if (Transform* t = transform().Find(hips)) return t->gameObject();
    return nullptr;
}

std::vector<MeshRenderer*> SkinnedMeshRenderer::parts() const {
    GameObject* r = root();
    return r ? r->GetComponentsInChildren<MeshRenderer>(true) : std::vector<MeshRenderer*>{};
}

void SkinnedMeshRenderer::ApplySkin() {
    const std::shared_ptr<Texture>& skin = material().mainTexture;
    for (MeshRenderer* part : parts())
        if (part->takesSkin && part->material().mainTexture != skin) part->material().mainTexture = skin;
}

void SkinnedMeshRenderer::Awake() {
    ModelRenderer::Awake();
    bindModel();
}

// Rendering follows LateUpdate, so a skin changed anywhere in the frame is drawn in that frame.
void SkinnedMeshRenderer::LateUpdate() {
    ApplySkin();
    if (modelData() != bound_) bindModel();
}

const Transform& SkinnedMeshRenderer::poseRoot() const {
    if (GameObject* r = root())
        if (Transform* p = r->transform().parent()) return *p;
    const Transform* p = transform().parent();
    return p ? *p : transform();
}

// The rig (made when missing), fitted to the model's joints: each bone the model has a joint for moves to
// that joint's place relative to its parent bone; the others keep theirs.
void SkinnedMeshRenderer::bindModel() {
    bound_ = modelData();
    slotBone_.clear();
    if (!bound_) return;
    GameObject& character = *const_cast<Transform&>(poseRoot()).gameObject();
    auto bones = Skeleton::BuildRig(character);
    for (int i = 0; i < kBoneCount; ++i) bones_[size_t(i)] = bones[size_t(i)]->gameObject();
    std::array<bool, kBoneCount> fitted{};
    std::array<glm::vec3, kBoneCount> joint{};
    for (const ModelData::Slot& s : bound_->slots) {
        HumanBone b;
        // Find sets b only when it succeeds, so b may be read below only once the slot's entry is
        // known to be 0 or more.
        slotBone_.push_back(!s.name.empty() && Skeleton::Find(s.name, b) ? int(b) : -1);
        if (slotBone_.back() >= 0 && s.joint) {
            fitted[size_t(b)] = true;
            joint[size_t(b)] = s.rest;
        }
    }
    // A parent's rest place must be known before its children's. With the parent at height 1.0 and
    // a joint at 1.2, the bone's local height becomes 0.2 and its rest 1.2. Plain sums suffice
    // because bind-pose bones have no rotation.
    for (int i = 0; i < kBoneCount; ++i) { // parents first
        const int p = Skeleton::Parent(HumanBone(i));
        const glm::vec3 above = p < 0 ? glm::vec3(0) : rest_[size_t(p)];
        Transform& bone = *bones[size_t(i)];
        if (fitted[size_t(i)]) bone.SetLocalPosition(joint[size_t(i)] - above);
        rest_[size_t(i)] = above + bone.localPosition();
    }
}

void SkinnedMeshRenderer::Pose(std::vector<glm::mat4>& out) const {
    const ModelData* m = modelData();
    out.clear();
    // After a model change slotBone_ still describes the old slots, so there is no pose until
    // LateUpdate binds again.
    if (!m || m != bound_) return;
    const glm::mat4 toCharacter = glm::inverse(poseRoot().localToWorldMatrix());
    out.resize(m->slots.size(), glm::mat4(1));
    for (size_t s = 0; s < out.size(); ++s) {
        const int b = slotBone_[s];
        GameObject* bone = b < 0 ? nullptr : bones_[size_t(b)].get();
        if (!bone) continue;
        // Read from the right: take the vertex from its bind place to the bone's origin, move it
        // with the bone, then return to character space. In the bind pose this cancels to the
        // identity.
        out[s] = toCharacter * bone->transform().localToWorldMatrix() * glm::translate(glm::mat4(1), -rest_[size_t(b)]);
    }
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (modelData()) return ModelRenderer::worldBounds();
    Bounds out;
    bool any = false;
    for (MeshRenderer* part : parts()) {
        if (!part->isActiveAndEnabled()) continue;
        Bounds b = part->worldBounds();
        // Starting from the first part's box keeps the default box out of the union.
        if (!any) out = b;
        out.Encapsulate(b.min);
        out.Encapsulate(b.max);
        any = true;
    }
    if (!any) return Bounds{}.Transformed(transform().localToWorldMatrix());
    return out;
}

} // namespace eng
