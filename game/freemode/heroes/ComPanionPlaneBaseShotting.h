#pragma once
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "game/core/Messages.h"

namespace Modularity {

// A wingman: holds its formation slot beside the hero and shoots at the nearest enemy within reach.
class ComPanionPlaneBaseShotting : public eng::Component {
    HC_COMPONENT(ComPanionPlaneBaseShotting)
public:
    eng::Ref<eng::GameObject> transClose;
    std::vector<eng::Asset<eng::Template>> Shots;
    eng::Ref<eng::GameObject> player;
    int ShotIndex = 0;
    float fireTime = 0.5f;
    float floowTime = 0.1f;
    int blood = 30;
    float changeEnemyTime = 9;
    int slot = -1; // index of its formation slot in the hero's squadron

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void BeAttack(int) {} // the city wingman ignores hits
    static void Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t);

private:
    eng::Task Shoot();
};

} // namespace Modularity
