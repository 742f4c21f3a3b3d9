#pragma once
// The city's own manager, beside the global GameManager: the hero, the live enemies and cars (each kept
// nearest to the hero first), the crime value the spawner reads, the hero's free-mode hit points, the
// flags the skills, driving, camera and missions share, the wingmen in the air and the play-time report.
// It ends with its scene: a new city finds its new hero.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/ManagerVars.h"
#include "game/freemode/world/MarkedEnemyGroup.h"

namespace Modularity {

class Gamemanager : public BaseManager<Gamemanager>, public MarkedEnemyGroup {
    HC_COMPONENT(Gamemanager)
public:
    struct PlayerData {
        HC_RECORD(PlayerData)
        int decultHP = 1000;
        int HP = 1000;
        int coin = 0;
        static void Describe(eng::TypeBuilder<PlayerData>& t) {
            t.field("decultHP", &PlayerData::decultHP).field("HP", &PlayerData::HP).field("coin", &PlayerData::coin);
        }
    };

    eng::Ref<eng::GameObject> player;
    PlayerData playerData;
    bool wuDiTime = false;
    int cirmalValue = 0;
    int cirmalLv = 0;
    bool isDriving = false;
    eng::Ref<eng::GameObject> driveCar;
    bool isStaratMession = false;
    std::vector<eng::Ref<eng::GameObject>> enemyList;
    std::vector<eng::Ref<eng::GameObject>> carList;
    eng::Ref<eng::GameObject> outEnemy;
    glm::vec3 outPoint{0.f};
    std::vector<eng::Ref<eng::GameObject>> liaoJiList;
    bool wuDi = false;
    bool lockSecoundUI = false;
    bool isLoackEnemy = false;
    bool isLayzer = false;
    eng::Asset<ManagerVars> manager;

    // The manager of the running city, without making one (nullptr when there is none).
    static Gamemanager* Existing() {
        Gamemanager* g = _instance.get();
        return g && !g->gameObject()->isDestroying() ? g : nullptr;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { Report(); }
    void OnApplicationPause(bool) override { Report(); }
    void OnApplicationQuit() override { Report(); }

    void AddEnemy(eng::GameObject* enemy) { Add(enemyList, enemy); }
    void RemoveEnemy(eng::GameObject* enemy) { Remove(enemyList, enemy); }
    eng::GameObject* GetEnemy();
    void AddCar(eng::GameObject* car) { Add(carList, car); }
    void RemoveCar(eng::GameObject* car) { Remove(carList, car); }
    eng::GameObject* GetCar();
    eng::GameObject* GetZhunXingEnemy() { return outEnemy.alive() ? outEnemy.get() : nullptr; }
    void ArrEnemyLists() { Sort(enemyList); }
    // The aim overlay marks every enemy of the city, nearest first.
    std::vector<eng::Ref<eng::GameObject>>& MarkedEnemies() override { return enemyList; }
    void ArrCarLists() { Sort(carList); }
    int GetCirmalValue(int val);
    int GetCirmalLv(int val);
    int HpLess(int idamage);
    std::string LoadText();
    void ResolveJson();
    eng::Task ActionArr();
    // The aim target, published for what aims at it (the energy ball, the flying hero's fire): the
    // nearest live enemy within kAimReach that lies inside kAimCone degrees of the camera's view.
    void PublishAimTarget();
    static constexpr float kAimReach = 60, kAimCone = 40;
    eng::Task TaskSendMsg();

    int playCount() const { return i_; }
    bool reported() const { return isTongJi_; }

    // The heading of a transform: degrees about the vertical from +z toward +x.
    static float Heading(const eng::Transform& t);

    // The registry order rule: an exchange sort by distance to the hero, equal distances keep their
    // order; entries whose object is gone are dropped first.
    static void SortByDistance(std::vector<eng::Ref<eng::GameObject>>& list, const glm::vec3& from);

    static void Describe(eng::TypeBuilder<Gamemanager>& t);

private:
    static void Add(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* o);
    static void Remove(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* o);
    void Sort(std::vector<eng::Ref<eng::GameObject>>& list);
    void Report();
    int i_ = 1;
    bool isTongJi_ = false;
};

} // namespace Modularity
