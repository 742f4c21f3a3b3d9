#pragma once
// The brawler's panels, by their differences from the arena's: the HUD without pick-up, throw, lock
// overlays and mini-map; the start panel counting levels from one; the win panel that lets time run,
// has no single-offer popup, shows the HUD's skill buttons only once unlocked, prices skills 2 and 3
// from the coins at its first showing and pays the base reward of 100 once a showing.
#include "game/ui/fight/FightHud.h"
#include "game/ui/fight/GameStartPanel.h"
#include "game/ui/fight/GameWinPanel.h"

namespace FIGHT3D {

class PlayerCtrl;

class MainPanel : public FightHud {
    HC_COMPONENT(MainPanel)
public:
    eng::Ref<PlayerCtrl> playerCtrl;
    static void Describe(eng::TypeBuilder<MainPanel>& t) { t.field("playerCtrl", &MainPanel::playerCtrl); }
};

// The same strip and play button: the level tells the one-based number and the shown numbers match.
class GameStartPanel : public FightingSpace::GameStartPanel {
    HC_COMPONENT(GameStartPanel)
protected:
    bool Brawler() const override { return true; }
};

class GameWinPanel : public FightingSpace::GameWinPanel {
    HC_COMPONENT(GameWinPanel)
public:
    eng::Ref<MainPanel> mainPanel;
    static constexpr int kBaseReward = 100;

    void OnClose() override;
    void OnGoldX1() override;
    // The HUD's dodge and skill buttons are shown exactly when their slot is unlocked.
    void InitSkillIcon();
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<GameWinPanel>& t) {
        t.field("mainPanel", &GameWinPanel::mainPanel).op("InitSkillIcon", &GameWinPanel::InitSkillIcon);
    }

protected:
    bool PausesTime() const override { return false; }
    bool HasPopup() const override { return false; }
    void HudSkill(int k, bool unlocked) override;
    void PricesFirst() override;
    void AfterBind() override { Invoke("InitSkillIcon", 1); }
    void AfterShowing() override { InitSkillIcon(); }
    void SkinWorn(Item i, int offer, bool byVideo) override;
};

} // namespace FIGHT3D
