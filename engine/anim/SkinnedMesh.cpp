/*
 * Copies one material's main texture onto the rig's parts and merges the parts' bounds. Both jobs
 * look up the root and its parts afresh on each call, so parts added or removed since the last
 * frame need no registration.
 */
#include "engine/anim/SkinnedMesh.h"

#include "engine/anim/Skeleton.h"

HC_REGISTER(eng::SkinnedMeshRenderer, eng::Renderer)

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
    // Assigns only where the texture differs; parts with takesSkin off keep their own.
    for (MeshRenderer* part : parts())
        if (part->takesSkin && part->material().mainTexture != skin) part->material().mainTexture = skin;
}

// Rendering follows LateUpdate, so a skin changed anywhere in the frame is drawn in that frame.
void SkinnedMeshRenderer::LateUpdate() { ApplySkin(); }

Bounds SkinnedMeshRenderer::worldBounds() const {
    Bounds out;
    bool any = false;
    for (MeshRenderer* part : parts()) {
        if (!part->isActiveAndEnabled()) continue;
        Bounds b = part->worldBounds();
        // The first box replaces the default one, which would otherwise stretch the union.
        if (!any) out = b;
        out.Encapsulate(b.min);
        out.Encapsulate(b.max);
        any = true;
    }
    // With no enabled part to measure, the result is a default box placed by this object's own
    // transform.
    if (!any) return Bounds{}.Transformed(transform().localToWorldMatrix());
    return out;
}

} // namespace eng
