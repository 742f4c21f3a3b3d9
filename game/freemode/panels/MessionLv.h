#pragma once
// The result panel of a won siege level: after a moment its next-level and home buttons grow in beside
// the reward, which a video triples. Every way out leaves the level (the next one becomes the level to
// play) and loads a scene.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BasePanel.h"
#include "game/core/ManagerVars.h"

class MessionLv : public BasePanel {
    HC_COMPONENT(MessionLv)
public:
    static constexpr int kReward = 100, kTripleReward = 300; // coins per level number
    static constexpr int kVideo = 1;

    eng::Ref<eng::ui::Button> doubleGiftBtn, nextLVBtn, homeLVBtn;
    eng::Ref<eng::ui::Text> gameGift, gameGiftTrouble;

    void Start() override;
    void OnEnable() override;

    void ShowNextUI();
    void OnNextClick();
    void OnTripleClick();
    void OnHomeClick();
    // Leaves the won level: the next level becomes the one to play and the newest open one.
    static void ExitMession(ManagerVars& vars);
    // The coins of the level being played, plain or tripled.
    static int Reward(const ManagerVars& vars, int perLevel) { return perLevel * (vars.storyGameLV + 1); }

    static void Describe(eng::TypeBuilder<MessionLv>& t);
};
