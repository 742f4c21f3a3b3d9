#pragma once
// Keeps the hero in sight: whatever stands between the city camera and him fades out, and fades back in
// once it no longer does. Every frame a capsule (radius 0.2, from 0.2 above to 0.1 below the camera) is
// swept from the camera toward the hero; each object it meets has the mesh renderers of its subtree (but
// for parts with colliders of their own, which count by themselves) swapped to the see-through shader "Transparent/Diffuse" and loses 2 of alpha a second down to 0.3. Out
// of the way again it gains 2 a second up to 0.95, then stands opaque with the shaders it had. An object
// that stops blocking while it fades out fades back from where it got to; one that blocks again while it
// fades in fades out from there, its shaders kept from the first time.
//
// Never faded: the hero (or, while he drives, his car), objects tagged "Ground", and what he stands on:
// anything rising less than kFloorRise above his feet (the street, the kerb, the roof under him). The
// sweep ends at the hero (what is behind him hides nothing) and sees the layers of layerMask, and the
// trigger volumes on those of triggerMask (tree crowns: nothing bumps into them, yet they hide him).
// A faded thing keeps casting its shadow: it is only faded for the view.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Physics.h"

namespace eng {
class GameObject;
class MeshRenderer;
} // namespace eng

// One object in the way: its renderers, and the shader each had before it was faded.
struct CameraMaskInfo {
    HC_RECORD(CameraMaskInfo)
    eng::Ref<eng::GameObject> obj;
    std::vector<std::string> preMaterialShader;
    bool isDestroy = false;
    // The mesh renderers faded, entry for entry with preMaterialShader.
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;

    eng::GameObject* GetObj() const { return obj.get(); }
    const std::vector<std::string>& GetpreMaterialShader() const { return preMaterialShader; }
    // The alpha of its first material (1 when it has none left).
    float Alpha() const;
    static void Describe(eng::TypeBuilder<CameraMaskInfo>& t) {
        t.field("obj", &CameraMaskInfo::obj)
            .field("preMaterialShader", &CameraMaskInfo::preMaterialShader)
            .field("isDestroy", &CameraMaskInfo::isDestroy);
    }
};

class CameraHideOc : public eng::Component {
    HC_COMPONENT(CameraHideOc)
public:
    static constexpr float kRadius = 0.2f, kAbove = 0.2f, kBelow = 0.1f, kReach = 100;
    static constexpr float kFadeSpeed = 2, kSeeThrough = 0.3f, kNearlyOpaque = 0.95f;
    static constexpr float kFloorRise = 0.3f;
    static constexpr const char* kShader = "Transparent/Diffuse";

    eng::Ref<eng::GameObject> Player; // authored for reference; the hero is the game manager's player
    std::vector<CameraMaskInfo> Mask;               // in the way now
    std::vector<CameraMaskInfo> InTransparentList;  // fading out
    std::vector<CameraMaskInfo> OutTransparentList; // fading back in
    std::vector<eng::RaycastHit> hitInfo;           // the last sweep's hits
    int layerMask = -1;
    int triggerMask = 0;
    float aimHeight = 1; // the point on the hero the sweep heads for, above his feet

    static inline eng::Ref<CameraHideOc> instance;

    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Scan()); }
    void Update() override;
    // Forgets every object in the way, each put back as it was first.
    void ClearMask();

    static void Describe(eng::TypeBuilder<CameraHideOc>& t) {
        t.field("Player", &CameraHideOc::Player)
            .field("Mask", &CameraHideOc::Mask)
            .field("InTransparentList", &CameraHideOc::InTransparentList)
            .field("OutTransparentList", &CameraHideOc::OutTransparentList)
            .field("layerMask", &CameraHideOc::layerMask)
            .field("triggerMask", &CameraHideOc::triggerMask)
            .field("aimHeight", &CameraHideOc::aimHeight)
            .op("ClearMask", &CameraHideOc::ClearMask);
    }

private:
    eng::Task Scan();
    void Sweep();
    // What the camera keeps in sight: the hero, or the car he drives; nullptr when neither is there.
    eng::GameObject* Target() const;
    void PutIn(CameraMaskInfo& info);
    void PutOut(const CameraMaskInfo& info);
    static void Restore(const CameraMaskInfo& info);
};
