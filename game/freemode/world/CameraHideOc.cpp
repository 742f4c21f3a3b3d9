#include "game/freemode/world/CameraHideOc.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER_RECORD(CameraMaskInfo)
HC_REGISTER(CameraHideOc, eng::Component)

namespace {
using Records = std::vector<CameraMaskInfo>;

Records::iterator FindOf(Records& list, const eng::GameObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const CameraMaskInfo& m) { return m.obj.get() == o; });
}

// The mesh renderers of an object in the way: its own and those below it, but not those of a part below
// with a collider of its own (a tree's crown over its trunk), which is in the way or not by itself.
void Collect(eng::GameObject* o, bool top, std::vector<eng::MeshRenderer*>& out) {
    if (!top && o->GetComponent<eng::Collider>()) return;
    for (const auto& c : o->components())
        if (auto* r = dynamic_cast<eng::MeshRenderer*>(c.get())) out.push_back(r);
    for (int k = 0; k < o->transform().childCount(); ++k) Collect(o->transform().GetChild(k)->gameObject(), false, out);
}

// Moves every material of the object's renderers by `by` of alpha.
void AddAlpha(const CameraMaskInfo& info, float by) {
    for (const auto& r : info.renderers)
        if (r.alive()) r->material().color.w += by;
}
} // namespace

float CameraMaskInfo::Alpha() const {
    for (const auto& r : renderers)
        if (r.alive()) return r->material().color.w;
    return 1;
}

eng::GameObject* CameraHideOc::Target() const {
    // the game manager's player, or the city manager's when the scene sets only that one
    Modularity::Gamemanager* city = Modularity::Gamemanager::Existing();
    eng::GameObject* hero = GameManager::Instance()->player.get();
    if (!hero && city) hero = city->player.get();
    if (hero && hero->activeInHierarchy()) return hero;
    // in a car the hero sits hidden: the car is what is kept in sight
    if (city && city->isDriving && city->driveCar.alive() && city->driveCar->activeInHierarchy())
        return city->driveCar.get();
    return nullptr;
}

eng::Task CameraHideOc::Scan() {
    for (;;) {
        Sweep();
        co_await eng::NextFrame();
    }
}

void CameraHideOc::Sweep() {
    hitInfo.clear();
    eng::GameObject* target = Target();
    const glm::vec3 from = transform().position();
    if (target) {
        const glm::vec3 feet = target->transform().position();
        const glm::vec3 way = feet + glm::vec3(0, aimHeight, 0) - from;
        const float reach = std::min(kReach, glm::length(way) - kRadius); // up to the hero, not past him
        if (reach > 0)
            hitInfo = eng::Physics::CapsuleCastAll(from + glm::vec3(0, kAbove, 0), from - glm::vec3(0, kBelow, 0), kRadius,
                                                   way, reach, uint32_t(layerMask), uint32_t(triggerMask));
        // the hero himself, the ground and what he stands on hide nothing of him
        std::erase_if(hitInfo, [&](const eng::RaycastHit& h) {
            if (!h.gameObject || h.gameObject->transform().IsChildOf(target->transform())) return true;
            if (h.gameObject->CompareTag("Ground")) return true;
            glm::vec3 lo, hi;
            h.collider->Bounds(lo, hi);
            return hi.y < feet.y + kFloorRise;
        });
    }
    auto blocking = [&](const eng::GameObject* o) {
        return std::any_of(hitInfo.begin(), hitInfo.end(), [o](const eng::RaycastHit& h) { return h.gameObject == o; });
    };
    for (size_t i = Mask.size(); i-- > 0;)
        if (!Mask[i].obj.alive() || !blocking(Mask[i].obj.get())) {
            PutOut(Mask[i]);
            Mask.erase(Mask.begin() + long(i));
        }
    for (const eng::RaycastHit& h : hitInfo) {
        if (FindOf(Mask, h.gameObject) != Mask.end()) continue;
        CameraMaskInfo info;
        info.obj = h.gameObject;
        PutIn(info);
        Mask.push_back(std::move(info));
    }
}

void CameraHideOc::PutIn(CameraMaskInfo& info) {
    if (auto back = FindOf(OutTransparentList, info.GetObj()); back != OutTransparentList.end()) {
        // fading back in: fades out again from where it got to, with the shaders it had at first
        info.preMaterialShader = back->preMaterialShader;
        info.renderers = back->renderers;
        OutTransparentList.erase(back);
        InTransparentList.push_back(info);
        return;
    }
    std::vector<eng::MeshRenderer*> renderers;
    Collect(info.obj.get(), true, renderers);
    for (eng::MeshRenderer* r : renderers) {
        eng::Material& m = r->material();
        info.renderers.emplace_back(r);
        info.preMaterialShader.push_back(m.shader());
        m.SetShader(kShader);
        m.keepsShadow = true;
    }
    InTransparentList.push_back(info);
}

void CameraHideOc::PutOut(const CameraMaskInfo& info) {
    if (auto fading = FindOf(InTransparentList, info.GetObj()); fading != InTransparentList.end()) {
        OutTransparentList.push_back(std::move(*fading));
        InTransparentList.erase(fading);
        return;
    }
    OutTransparentList.push_back(info);
}

void CameraHideOc::Restore(const CameraMaskInfo& info) {
    for (size_t k = 0; k < info.renderers.size(); ++k) {
        if (!info.renderers[k].alive()) continue;
        eng::Material& m = info.renderers[k]->material();
        m.color.w = 1;
        if (k < info.preMaterialShader.size()) m.SetShader(info.preMaterialShader[k]);
        m.keepsShadow = false;
    }
}

void CameraHideOc::Update() {
    const float step = kFadeSpeed * world().time().deltaTime;
    for (size_t i = InTransparentList.size(); i-- > 0;) {
        CameraMaskInfo& info = InTransparentList[i];
        if (!info.obj.alive()) {
            InTransparentList.erase(InTransparentList.begin() + long(i));
            continue;
        }
        AddAlpha(info, -step);
        if (info.Alpha() <= kSeeThrough) InTransparentList.erase(InTransparentList.begin() + long(i));
    }
    for (size_t i = OutTransparentList.size(); i-- > 0;) {
        CameraMaskInfo& info = OutTransparentList[i];
        if (info.obj.alive()) {
            AddAlpha(info, step);
            if (info.Alpha() < kNearlyOpaque) continue;
            Restore(info);
        }
        OutTransparentList.erase(OutTransparentList.begin() + long(i));
    }
}

void CameraHideOc::ClearMask() {
    for (const Records* list : {&Mask, &InTransparentList, &OutTransparentList})
        for (const CameraMaskInfo& info : *list) Restore(info);
    Mask.clear();
    InTransparentList.clear();
    OutTransparentList.clear();
}
