#pragma once
// The fight forms' game-over panel: revive for a video, or home. It names the arena's fighter; the
// brawler's scenes point it at their fighter's object instead (playerCtrl2).
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

namespace FightingSpace { class PlayerCtrl; }

class GameOverPanel : public BasePanel {
    HC_COMPONENT(GameOverPanel)
public:
    eng::Ref<eng::ui::Button> againgBtn, homeBTn;
    eng::Ref<FightingSpace::PlayerCtrl> playerCtrl;
    // The brawler's fighter (its scene object), for fight scenes of that kind.
    eng::Ref<eng::GameObject> playerCtrl2;

    void Start() override;
    void OnAgain();
    void Revive();
    void OnHome();

    static void Describe(eng::TypeBuilder<GameOverPanel>& t);
};
