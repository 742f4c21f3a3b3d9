#pragma once
// A squad of the city: while the hero is near it keeps its members up to the count of the crime level's
// row, one new member every 2 s at a road point out of sight, walking the waypoints of its "IsBorn" child
// under its "Npc" child; when the hero has gone, the members go too. A level's mission group (isMession)
// instead spawns its whole set once, row by row, when the hero first comes within 20 of it.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseBorn.h"
#include "game/freemode/world/MarkedEnemyGroup.h"

namespace Modularity {

class RoadPoint;

struct BornEnemyConfig {
    HC_RECORD(BornEnemyConfig)
    int lv = 0;
    std::vector<eng::Asset<eng::Template>> enemy;
    int enemyCount = 0;
    static void Describe(eng::TypeBuilder<BornEnemyConfig>& t) {
        t.field("lv", &BornEnemyConfig::lv).field("enemy", &BornEnemyConfig::enemy).field("enemyCount", &BornEnemyConfig::enemyCount);
    }
};

class BornEnemyGroup : public BaseBorn, public MarkedEnemyGroup {
    HC_COMPONENT(BornEnemyGroup)
public:
    int cirmeLv = 0;
    std::vector<BornEnemyConfig> bornEnemyConfig;
    bool initNpc = false;
    bool woring = false;
    std::vector<eng::Ref<RoadPoint>> roadTaskList;
    std::vector<eng::Ref<eng::GameObject>> enemyList;
    std::vector<eng::Ref<eng::GameObject>> hideNextPos;
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> carBornTrans;
    eng::Ref<eng::GameObject> moveTarget;
    float disPlayerActive = 25;
    bool isMession = false;
    int bornEnemyCount = 0;

    void Start() override;
    void SetActiveTrue() { initNpc = true; }
    void SetActiveFalse();
    void Worning() {}
    // A member leaves the squad (killed, left behind, gone).
    void Leave(eng::GameObject* member);
    // A mission group: its members still in the fight, of every kind, or of
    // those carrying the component T only.
    int MembersLeft() const;
    template <class T> int MembersLeftWith() const {
        int n = 0;
        for (const auto& e : enemyList)
            if (Fighting(e) && e->template GetComponent<T>()) ++n;
        return n;
    }
    // A member still in the fight: there, shown and not wrecked or killed.
    static bool Fighting(const eng::Ref<eng::GameObject>& e);
    static constexpr float kMissionReach = 20.f; // the hero this near wakes a mission group
    static constexpr int kSoldierRow = 0, kCarRow = 3;
    // The aim overlay marks the squad's members.
    std::vector<eng::Ref<eng::GameObject>>& MarkedEnemies() override { return enemyList; }

    static void Describe(eng::TypeBuilder<BornEnemyGroup>& t);

private:
    eng::Task Squad();
    eng::Task MissionSet();

    void BornOne();
    float PlayerDistance() const;
};

} // namespace Modularity
