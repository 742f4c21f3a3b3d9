#pragma once
// The panel shown before each fight level: the player's coins, a strip of five level markers and the
// play button that starts the fight.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BasePanel.h"

namespace FightingSpace {

class GameStartPanel : public BasePanel {
    HC_COMPONENT(GameStartPanel)
public:
    eng::Ref<eng::ui::Button> setBtn, addCoinBtn, playBtn;
    eng::Ref<eng::GameObject> levelShowTrans;
    eng::Ref<eng::ui::Text> coin;
    // Switches the fight to the other form (stored as the player's choice) and reloads the scene.
    eng::Ref<eng::ui::Button> formBtn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // levelID: the zero-based index of the level about to be played.
    void InitLevelShow(int levelID);
    void OnPlay();
    void OnSwitchForm();

    static void Describe(eng::TypeBuilder<GameStartPanel>& t) {
        t.field("setBtn", &GameStartPanel::setBtn).field("addCoinBtn", &GameStartPanel::addCoinBtn);
        t.field("playBtn", &GameStartPanel::playBtn).field("levelShowTrans", &GameStartPanel::levelShowTrans);
        t.field("coin", &GameStartPanel::coin).field("formBtn", &GameStartPanel::formBtn).op("InitLevelShow", &GameStartPanel::InitLevelShow).op("OnPlay", &GameStartPanel::OnPlay);
    }

protected:
    // The form this panel belongs to.
    virtual bool Brawler() const { return false; }
    // Shows the panel for the level of this one-based number.
    virtual void ShowLevel(int number) { InitLevelShow(number - 1); }
    void Register();

private:
    bool registered_ = false;
    int listener_ = 0;
};

} // namespace FightingSpace
