#pragma once
// The brawler's win panel, by its differences from the arena's: it lets time run, has no single-offer
// popup, shows the HUD's skill buttons only once unlocked, prices skills 2 and 3 from the coins at its
// first showing and pays the base reward of 100 once a showing.
#include "game/brawler/MainPanel.h"
#include "game/fight/GameWinPanel.h"

namespace FIGHT3D {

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
