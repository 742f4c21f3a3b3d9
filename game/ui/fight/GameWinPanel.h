#pragma once
// The arena's win panel: time stands still while it is open; coin reward (x3 by video, x1), the skill
// shop grid (coins or video) and the close button that starts the next level.
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

namespace FightingSpace {

class GameWinPanel : public BasePanel {
    HC_COMPONENT(GameWinPanel)
public:
    eng::Ref<eng::ui::Button> closeBtn, buySkill_01Btn, buySkill_02Btn, buySkill_03Btn, buySkin_01Btn, buySkin_02Btn;
    eng::Ref<eng::ui::Button> freeSkill_01Btn, freeSkill_02Btn, freeSkill_03Btn, freeSkin_01Btn, freeSkin_02Btn;
    eng::Ref<eng::ui::Button> goldX3_Btn, goldX1_Btn;
    int skill_01Pay = 100, skill_02Pay = 500, skill_03Pay = 5000;
    int skin_01Pay = 6000, skin_02Pay = 9000, skin_03Pay = 12000, skin_04Pay = 20000;
    bool isShowSkill = false;
    int indexShow = 0;
    bool isGetCoin = true;
    bool isThirdSkinBuy = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void setShow() { isShowSkill = true; }
    void SetIndex(int n) { indexShow = n; }
    void OnClose();
    // Skill slot k (0 dodge, 1 ground slam, 2 clap): bought with coins or got by a video.
    void BuySkill(int k);
    void FreeSkill(int k);
    void OnGoldX3();
    void OnGoldX1();
    // Buy buttons clickable exactly when the coins cover their price.
    void RefreshBuyButtons();

    static void Describe(eng::TypeBuilder<GameWinPanel>& t);

private:
    void UnlockSkill(int k);
    void ShowGrid();
    int Coins() const;
    bool bound_ = false;
};

} // namespace FightingSpace
