#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"

namespace Modularity {

// A wingman of the city: holds its formation slot beside the hero and, every half second, shoots at its
// target, or looks for one among the city's enemies (a random one, taken when within 10). With a target it
// flies up to 5 of it and fires ("Fit" on its animator); when the target dies it finds another.
class ComPanionPlaneBaseShotting : public eng::Component {
    HC_COMPONENT(ComPanionPlaneBaseShotting)
public:
    std::vector<eng::Asset<eng::Template>> Shots;
    int ShotIndex = 0;
    bool isFire = false;
    float fireTime = 0.5f;
    glm::vec3 offSet{0.f};
    float floowTime = 0.1f;
    float floowDis = 1;
    eng::Ref<eng::GameObject> transClose;
    RebortClass companionPlaneCtrl;
    eng::Ref<eng::GameObject> gameShow;
    int blood = 30;
    glm::vec3 oldPos{0.f};
    glm::vec3 offasPos{0.f};
    eng::Ref<eng::GameObject> firePoint;
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> targetObject;
    bool beAttack = false;
    bool moveAround = false;
    float changeEnemyTime = 9;
    int slot = -1; // index of its formation slot in the hero's squadron

    static constexpr float kFireEvery = 0.5f, kFindReach = 10, kFireReach = 5, kApproach = 0.2f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void BeAttack(int) {} // the city's wingmen are not shot down
    void StartFire();
    void EndFire();
    void Hide();
    static void Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t);

private:
    void SetFit(bool on);
    void FreeSlot();
    void Shoot();
};

} // namespace Modularity
