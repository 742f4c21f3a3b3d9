#pragma once
// The arena fight HUD: punch, dodge, skill, pick-up and throw buttons with cooldowns and lock overlays,
// the fighter's health bar, coins, the settings button and the combo counter.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/BasePanel.h"
#include "game/core/ManagerVars.h"

namespace FightingSpace {

class PlayerCtrl;

class MainPanel : public BasePanel {
    HC_COMPONENT(MainPanel)
public:
    eng::Ref<eng::ui::Button> fitBtn, dodgeBtn, skill_01Btn, skill_02Btn, skill_PickUp, skill_Thorw, setBtn;
    int lvShowJiange = 600;
    int lvShowJiangeFix = 72;
    eng::Ref<eng::GameObject> miniMap;
    std::vector<Sprite> artWord;
    eng::Ref<PlayerCtrl> playerCtrl;
    eng::Tween doTw;
    float scaleFitCounts = 1.2f;
    float doScaleTimeFitCounts = 0.2f;
    bool isThrowBtn = false;
    Sprite boxingFit, weaponFit;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void EventFitCountUI(int count, bool show);
    void HideFitCounts();
    // The fighter at LvCtrl.player, or none.
    PlayerCtrl* Fighter() const;
    // Lays out the mini-map: one marker per entry of the level controller's levelConfig, along x at the
    // entry's levelPos z relative to the last entry's, times the entry count and lvShowJiange. Markers are
    // the children of miniMap (copies of its first child are made when there are fewer).
    void InitMiniMap();
    // Applies the three skill locks to the dodge and skill buttons (clickable / "Clock" overlay).
    void ApplyLocks();

    static void Describe(eng::TypeBuilder<MainPanel>& t);

private:
    eng::Task Cooldown(eng::Ref<eng::ui::Button> btn, int iceLength);
    bool ActionAllowed() const;
    eng::Transform* Child(const char* path) const { return transform().Find(path); }
    bool subscribed_ = false;
};

} // namespace FightingSpace
