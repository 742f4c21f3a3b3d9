#pragma once
// The roaming threat of the city: by the crime level it keeps so many enemies of each kind alive around
// the camera, topping them up every few seconds on the ground a probe finds behind and beside it.
// Crime level 0 brings nothing; mission mode keeps the highest row.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseBorn.h"

namespace Modularity {

// The kinds of the threat's rows, in their order: 0 foot soldier, 1 rocket soldier, 2 jeep, 3 helicopter, 4 tank.
enum class EnemyType { 普通敌人 = 0, RPG敌人 = 1, 装甲车 = 2, 武装直升机 = 3, 坦克 = 4 };

struct BornE {
    HC_RECORD(BornE)
    std::string info;
    eng::Asset<eng::Template> enemyType;
    int enemyTypeIndex = 0; // how many of this kind to keep alive
    EnemyType enemyTypeS = EnemyType::普通敌人;
    static void Describe(eng::TypeBuilder<BornE>& t) {
        t.field("info", &BornE::info).field("enemyType", &BornE::enemyType);
        t.field("enemyTypeIndex", &BornE::enemyTypeIndex).field("enemyTypeS", &BornE::enemyTypeS);
    }
};

struct BornEnemyInfo {
    HC_RECORD(BornEnemyInfo)
    int guiltyLv = 0;
    std::vector<BornE> bornE;
    static void Describe(eng::TypeBuilder<BornEnemyInfo>& t) {
        t.field("guiltyLv", &BornEnemyInfo::guiltyLv).field("bornE", &BornEnemyInfo::bornE);
    }
};

struct EnemysInfo {
    HC_RECORD(EnemysInfo)
    std::vector<BornEnemyInfo> bornEnemyInfo; // one row per threat level, index = level - 1
    std::vector<eng::Ref<eng::GameObject>> normalEnemyList, rPGEnemyList, armoredCarList, armoredHelicopterList, tankeList;
    float timeJudgeEnemtCount = 5;

    // An enemy leaves whichever list holds it.
    void Remove(eng::GameObject* enemy);
    // How many of a list still live (the dead and the going are dropped from it).
    static size_t Alive(std::vector<eng::Ref<eng::GameObject>>& list);
    // How many of a kind row g keeps alive (none when the row has no template for it).
    size_t Need(int g, int kind) const;
    // Tops row g up, kind by kind (soldiers, armoured cars, helicopters, tanks), one member every 0.01 s
    // made by born(kind); a kind that held(kind) holds back waits for the next round.
    eng::Task TopUp(int g, std::function<bool(int)> held, std::function<void(int)> born);
    static void Describe(eng::TypeBuilder<EnemysInfo>& t) {
        t.field("bornEnemyInfo", &EnemysInfo::bornEnemyInfo).field("normalEnemyList", &EnemysInfo::normalEnemyList);
        t.field("rPGEnemyList", &EnemysInfo::rPGEnemyList).field("armoredCarList", &EnemysInfo::armoredCarList);
        t.field("armoredHelicopterList", &EnemysInfo::armoredHelicopterList).field("tankeList", &EnemysInfo::tankeList);
        t.field("timeJudgeEnemtCount", &EnemysInfo::timeJudgeEnemtCount);
    }
};

class BornEnemySystem : public BaseBorn {
    HC_COMPONENT(BornEnemySystem)
public:
    EnemysInfo enemysInfo;

    static constexpr int kProbeLayer = 10;
    static constexpr int kProbeRetries = 20;
    static constexpr int kLevels = 5;
    // The crime table the city's squads read their levels from, shipped with the game and put into the
    // data folder's Load/ the first time the city runs.
    static constexpr const char* kCrimeTable = "tables/TestTable.csv";

    void Awake() override;
    void Start() override;

    // Ground under the probe behind and beside the camera, one unit above it; none when there is none.
    void InitTrans(const std::function<void(const glm::vec3&)>& action);
    // The same probe on any ground layer, giving up after so many misses; the siege family's spawner uses it too.
    static void Probe(eng::World& w, int layer, int retries, const std::function<void(const glm::vec3&)>& action);
    // The main camera's forward along the ground (+z without a camera): what spawn points are set back along.
    static glm::vec3 FlatForward(eng::World& w);
    // An enemy of the spawner goes (killed, left behind).
    void Leave(eng::GameObject* enemy);

    static void Describe(eng::TypeBuilder<BornEnemySystem>& t) { t.field("enemysInfo", &BornEnemySystem::enemysInfo); }

private:
    eng::Task JudgeEnemyCount();
    void Born(int kind, int row);
    static void PlaceCrimeTable();
};

} // namespace Modularity
