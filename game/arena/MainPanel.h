#pragma once
// The arena fight HUD: the shared fight HUD plus the pick-up and throw buttons, the lock overlays of the
// skill buttons, the health percentage, the punch button's look while a weapon is held, and the
// mini-map.
#include <vector>

#include "game/fight/FightHud.h"

namespace FightingSpace {

class PlayerCtrl;

class MainPanel : public FightHud {
    HC_COMPONENT(MainPanel)
public:
    eng::Ref<eng::ui::Button> skill_PickUp, skill_Thorw;
    int lvShowJiange = 600;
    int lvShowJiangeFix = 72;
    eng::Ref<eng::GameObject> miniMap;
    eng::Ref<PlayerCtrl> playerCtrl;
    bool isThrowBtn = false;
    Sprite boxingFit, weaponFit;

    // Lays out the mini-map: one marker per entry of the level controller's levelConfig, along x at the
    // entry's levelPos z relative to the last entry's, times the entry count and lvShowJiange. Markers are
    // the children of miniMap (copies of its first child are made when there are fewer).
    void InitMiniMap();
    // Applies the three skill locks to the dodge and skill buttons (clickable / "Clock" overlay).
    void ApplyLocks();

    static void Describe(eng::TypeBuilder<MainPanel>& t);

protected:
    void StartMore() override;
    void UpdateMore() override;
    // A weapon taken up: the pick-up button goes, the throw button comes, and back after the throw.
    void OnNote(FightNote note, int value) override;
};

} // namespace FightingSpace
