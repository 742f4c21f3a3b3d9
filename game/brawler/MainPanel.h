#pragma once
// The brawler's fight HUD: the shared one without pick-up, throw, lock overlays and mini-map.
#include "game/fight/FightHud.h"

namespace FIGHT3D {

class PlayerCtrl;

class MainPanel : public FightHud {
    HC_COMPONENT(MainPanel)
public:
    eng::Ref<PlayerCtrl> playerCtrl;
    static void Describe(eng::TypeBuilder<MainPanel>& t) { t.field("playerCtrl", &MainPanel::playerCtrl); }
};

} // namespace FIGHT3D
