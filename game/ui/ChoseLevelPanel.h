#pragma once
// The siege mode's level map: a horizontal path of level items (completed, the newest open one, locked
// ones), an information board for the chosen level, and the start button into hero selection.
#include <vector>

#include <glm/glm.hpp>

#include "game/core/BasePanel.h"
#include "game/core/ManagerVars.h"

class ChoseRolePanel;

// Small helpers the menu's panels share.
namespace MenuUi {
// Shows or hides the child at that path (nothing when there is none).
void Show(const eng::Transform& root, const char* path, bool on);
// Sets the text of the child at that path (nothing when there is none or it has no text).
void SetText(const eng::Transform& root, const char* path, const std::string& text);
// Hero selection of this scene kind, through the panel registry; nullptr when not registered.
ChoseRolePanel* HeroSelection(ScencePanemlType::ScenceType scene);
// Hero selection shows skin i in the menu's display (nothing when there is no hero selection).
void ShowHero(ScencePanemlType::ScenceType scene, int skin);
// The shared configuration asset of the running scene.
ManagerVars& Vars();
} // namespace MenuUi

class ChoseLevelPanel : public BasePanel {
    HC_COMPONENT(ChoseLevelPanel)
public:
    static constexpr float kItemWidth = 216.f;
    // The board when every level is won.
    static constexpr const char* kAllDone = "全部通关";
    static constexpr const char* kAllDoneInfo = "所有关卡都已完成，可以再玩任何一关\n";

    TemplateRef levelItem;                // root button + "LvOld", "LvNew", "Lock", "Text"
    eng::Ref<eng::GameObject> levelTrans; // receives the items
    eng::Ref<eng::ui::Button> backBtn, startBtn;
    eng::Ref<eng::GameObject> cameraPos;
    std::vector<glm::vec3> levelPos;        // one local position per item (levels + 2)
    eng::Ref<eng::GameObject> levelInfoBord; // "LevelShow", "RewardGift", "InfoBord"

    void Start() override;

    void InitLevel();
    void NextLevelInit(int Level);
    void OnBackBtnClick();
    void StartGame();

    // The items in spawn order (empty before the map is built).
    const std::vector<eng::Ref<eng::GameObject>>& items() const { return items_; }
    eng::GameObject* selected() const { return lvTrans.alive() ? lvTrans.get() : nullptr; }

    static void Describe(eng::TypeBuilder<ChoseLevelPanel>& t);

private:
    eng::Ref<eng::GameObject> lvTrans; // the item shown as selected
    std::vector<eng::Ref<eng::GameObject>> items_;

    enum class Look { Old, New, Lock };
    static void SetLook(eng::GameObject* item, Look look);
    eng::GameObject* Spawn(Look look, int label);
    glm::vec3 PositionOf(int k) const;
};
