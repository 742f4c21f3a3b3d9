#pragma once
// The siege levels in the city: the level chosen on the level map is a list of mission steps (reach a
// place, clear the level's enemy group, take a car...). The controller places the steps' targets, shows
// the steps on the HUD's board, completes them one after another and opens the result panel when the
// last is done. In the other city modes it only announces the patrol and stands aside.
#include <string>

#include "engine/core/Registry.h"
#include "game/core/ManagerVars.h"

class SecoundUi;
namespace Modularity {
class BornEnemyGroup;
}

class StoryGameCtrl : public eng::Component {
    HC_COMPONENT(StoryGameCtrl)
public:
    static constexpr int kLevelMode = 1;        // GameType of the siege levels
    static constexpr float kReach = 20.f;       // a place counts as reached this near
    static constexpr float kFinishDelay = 2.f;  // the result panel this long after the last step

    bool messionStart = false;
    eng::Ref<eng::GameObject> bornEnemy;       // the roaming threat
    eng::Ref<eng::GameObject> freeMession;     // the free modes' mission content
    eng::Ref<eng::GameObject> freeMessionInfo; // and its info display
    eng::Ref<SecoundUi> secoundUI;
    std::string msg;

    void Start() override;
    void Update() override;

    void InitGameLvInfo();
    void Finish();

    // The level being played and its current step (nullptr when there is none).
    MessionSysetm* level() const;
    const MessionCode* currentStep() const;
    // Whether a step of that kind is complete now.
    bool StepDone(MessionType kind) const;
    // The pieces of the scene the steps use.
    eng::GameObject* targetMarker() const;  // child 0, marked by the overlay
    eng::GameObject* enemyRoot() const;     // "Mession_02Enemy"
    eng::GameObject* movePos() const;       // "Mession_01MovePos"
    Modularity::BornEnemyGroup* group() const; // on "Mession_02Enemy/Road"

    // "x,y,z" → a position; false (and nothing written) when the text is not three numbers.
    static bool ParsePosition(const std::string& text, glm::vec3& out);
    // Whether a step kind sets up and waits on the level's enemy group.
    static bool IsEnemyStep(MessionType kind);

    static void Describe(eng::TypeBuilder<StoryGameCtrl>& t);

private:
    void PlaceTarget();
};
