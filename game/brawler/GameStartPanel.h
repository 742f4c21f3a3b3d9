#pragma once
// The brawler's start panel: the shared one counting levels from one.
#include "game/fight/GameStartPanel.h"

namespace FIGHT3D {

// The same strip and play button: the level tells the one-based number and the shown numbers match.
class GameStartPanel : public FightingSpace::GameStartPanel {
    HC_COMPONENT(GameStartPanel)
protected:
    bool Brawler() const override { return true; }
};

} // namespace FIGHT3D
