#pragma once
// The city's two reward panels: the rank-up panel sells a locked skill for coins (or a video) while the
// game stands still; the level-up panel pays one reward per level gained.
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

class RankUPPanel : public BasePanel {
    HC_COMPONENT(RankUPPanel)
public:
    eng::Ref<eng::ui::Button> getBtn, unlockBtn, closeBtn;
    eng::Ref<eng::GameObject> pay;
    int id = -1;

    static int Price(int slot) { return 2000 * (slot + 1); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitShowSkill();
    void InitShowSkill(int id);
    void OnGetBtnDown();
    void OnUnLockBtnDown();
    void OnCloseBtnDown();

    static void Describe(eng::TypeBuilder<RankUPPanel>& t);

private:
    void ShowOffer();
    void Unlock();
};

class LevelUpPanel : public BasePanel {
    HC_COMPONENT(LevelUpPanel)
public:
    eng::Ref<eng::ui::Button> closeBtn, getMoneyBtn, getDoubleMoneyBtn, getNewSkillBtn, getLevelUpOneBtn, getLevelUpTwoBtn,
        getLevelPuTongUpOneBtn, getLevelPuTongUpTwoBtn;
    int skilLockIndex = -1;
    int skiLevelUpIndex = -1;
    int skiLevelUpPutongIndex = 0;
    bool isFirst = true;
    eng::Ref<eng::GameObject> par;

    void Start() override;
    void OnEnable() override;
    void OnClose();
    void StopLoop();

    static void Describe(eng::TypeBuilder<LevelUpPanel>& t);

private:
    void Icon(const char* path, const eng::Asset<eng::ui::Sprite>& sprite);
    void RefreshHud(int slot);
};
