#pragma once
// The global game manager of a scene: boots the game (frame-rate cap, configuration asset, save archive),
// owns the save archive "archiveSign", and is the shared blackboard of the running scene (hero, blood,
// crime, flags, companions, siege-enemy registry). One per scene: its own creation routine, not kept
// across scene loads; the archive carries the run's state from one instance to the next.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/GameEnums.h"
#include "game/core/ManagerVars.h"

class GameManager : public BaseMonoManger<GameManager> {
    HC_COMPONENT(GameManager)
public:
    static constexpr const char* kArchiveKey = "archiveSign";

    eng::Ref<eng::GameObject> player;
    int cirmeValue = 0;
    int cirmeLV = 0;
    eng::Asset<ManagerVars> manager;
    ScencePanemlType::ScenceType nowScence = ScencePanemlType::ScenceType::MANUE;
    int blood = 1000;
    int defcultBlood = 1000;
    bool isPause = false;
    bool isFlyStart = false;
    bool audioMute = false;
    bool isShake = false;
    eng::Ref<eng::GameObject> outPos;
    glm::vec3 outPoint{0.f};
    bool isLoackEnemy = false;
    int guiltyLv = 0;
    bool isLayzer = false;
    bool lockSecoundUI = false;
    bool wuDi = false;
    std::vector<eng::Ref<eng::GameObject>> liaoJiList;
    std::vector<eng::Ref<eng::GameObject>> gameObjectsE;

    void Awake() override;
    void Start() override;
    void OnDisable() override { SetArchive(); }
    void OnApplicationPause(bool) override { SetArchive(); }
    void OnApplicationQuit() override { SetArchive(); }

    void GetArchive();
    void SetArchive();
    void BloodChange(int bloodChange);
    void GetBloodChange(int changeValue);
    void CirmeValueChange(int cirmeValueChange);
    void CoinChange(int cirmeValueChange);
    void AddExp(int EXP);
    // The template of the first effect entry of that kind; nullptr when none matches.
    eng::Template* InsEffect(JinnegEffectType jinnegEffectType);
    void AddObjectsEnemy(eng::GameObject* enemy);
    void RemoveObjectsEnemy(eng::GameObject* enemy);
    std::vector<eng::Ref<eng::GameObject>>& GetObjectsEnemy() { return gameObjectsE; }
    void GetMessNow(const std::string&) {}
    void ThreeMinteAchievement() {}

    // The archive text of an asset: "{0}_{1}_{2}_{3}_{4} ".
    static std::string ArchiveText(const ManagerVars& vars);
    // Restores an archive text into an asset, field by field, in order. A field that does not parse ends
    // the restore there (what came before stays restored); returns false then, with the problem.
    static bool RestoreArchive(ManagerVars& vars, const std::string& text, std::string& problem);

    static void Describe(eng::TypeBuilder<GameManager>& t);

private:
    eng::Task WaitKeep();
    void SortEnemies();
    void ShowGamePanel(ScencePanemlType::PanelType panel, const eng::MessageOf<void>* message);
};
