#pragma once
// The settings panel (sound and vibration switches, close, home), the city's defeat panel (restart or
// home) and the fight modes' game-over panel (revive for a video, or home).
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

namespace FightingSpace { class PlayerCtrl; }

class SetPanel : public BasePanel {
    HC_COMPONENT(SetPanel)
public:
    eng::Ref<eng::ui::Button> closeBtn, soundBtn, movingBtn, homeBtn;
    eng::Ref<eng::ui::Button> settingsBtn; // the desktop's settings screen
    eng::Ref<eng::GameObject> cameraTrans;

    void Start() override;
    void OnHome();
    void OnCloseBtn();
    void OnSound();
    void OnMoving();
    void OnSettings();
    void OnClose();

    static void Describe(eng::TypeBuilder<SetPanel>& t) {
        t.field("closeBtn", &SetPanel::closeBtn).field("soundBtn", &SetPanel::soundBtn).field("movingBtn", &SetPanel::movingBtn);
        t.field("homeBtn", &SetPanel::homeBtn).field("cameraTrans", &SetPanel::cameraTrans).field("settingsBtn", &SetPanel::settingsBtn);
        t.op("OnHome", &SetPanel::OnHome).op("OnCloseBtn", &SetPanel::OnCloseBtn).op("OnSound", &SetPanel::OnSound).op("OnMoving", &SetPanel::OnMoving);
    }
};

class DefeatPanel : public BasePanel {
    HC_COMPONENT(DefeatPanel)
public:
    eng::Ref<eng::ui::Button> againgBtn, homeBTn;

    void Start() override;
    void OnAgain();
    void OnHome();

    static void Describe(eng::TypeBuilder<DefeatPanel>& t) {
        t.field("againgBtn", &DefeatPanel::againgBtn).field("homeBTn", &DefeatPanel::homeBTn);
        t.op("OnAgain", &DefeatPanel::OnAgain).op("OnHome", &DefeatPanel::OnHome);
    }
};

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
