#pragma once
// The siege family's spawner: by the siege level (GameManager.guiltyLv) it keeps so many gunmen, armoured
// cars, armoured helicopters and tanks alive around the camera, topping them up every few seconds on the
// ground a probe finds behind and beside it. Level 0 brings nothing. In siege mode the level chosen on
// the level map is the siege level, unless the scene sets one.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "game/freemode/world/BornEnemySystem.h"

class BornEnemySystem : public eng::Component {
    HC_COMPONENT(BornEnemySystem)
public:
    eng::Ref<eng::GameObject> taskPoint;
    Modularity::EnemysInfo enemysInfo;

    static constexpr int kProbeLayer = 9;
    static constexpr int kProbeRetries = 1000;
    static constexpr int kSiegeMode = 1; // GameType of siege mode

    void Start() override;

    void InitTrans(const std::function<void(const glm::vec3&)>& action);
    void Leave(eng::GameObject* enemy);
    // The siege level a level of the map (0 the first) stands for: its number, at most the rows there are.
    int LevelFor(int mapLevel) const;

    static void Describe(eng::TypeBuilder<BornEnemySystem>& t) {
        t.field("taskPoint", &BornEnemySystem::taskPoint).field("enemysInfo", &BornEnemySystem::enemysInfo);
    }

private:
    eng::Task JudgeEnemyCount();
    void Born(int kind, int row);
    int born_ = 0; // members made so far
};
