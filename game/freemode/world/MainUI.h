#pragma once
// The city HUD: health, crime meter, coins, level and experience, the four skill buttons with their
// cooldown covers, restore health, clear crime, pick up / throw / fight, drive and leave, the run-speed
// switch, settings, reload and the mission message board. Beside it the flight-stick adapter.
#include <string>

#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"
#include "game/ui/ConfirmPanel.h"
#include "game/freemode/panels/SkillButtonsHud.h"

namespace Modularity {
class HulkEventCtrl;
class PlayerSkillCtrlBase;
}

class MainUI : public BasePanel, public SkillButtonsHud {
    HC_COMPONENT(MainUI)
public:
    eng::Ref<eng::ui::Button> reload;
    eng::Ref<ConfirmPanel> reloadAsk; // asks before the reload throws the run away
    eng::Ref<eng::GameObject> cirmeValueFile;
    eng::Ref<eng::GameObject> hpValueFile;
    eng::Ref<eng::GameObject> coinCount;
    eng::Ref<eng::GameObject> lvTrans;
    eng::Ref<eng::GameObject> bloodTrans;
    eng::Ref<eng::ui::Button> wuDiBtn, levelUpBtn, layzerBtn, darkHoleBtn, fitGroundBtn, reCoverBtn, clearCrimeBtn,
        speedSwichBtn;
    eng::Ref<eng::GameObject> messionTrans;
    std::string nowMess;
    eng::Ref<eng::ui::Button> catchBtn, throwBtn, setBtn, fitBtn;
    eng::Ref<Modularity::HulkEventCtrl> eventHulkCtrl;
    eng::Ref<eng::ui::Button> driveBtn, driveDownBtn;
    eng::Ref<eng::GameObject> messionBord;
    bool canGet = false;
    bool messionShow = false;
    eng::Ref<eng::GameObject> cirClearTrans;
    int oldLevel = 0;
    float showClear = -1;
    int mesIndex = 0;

    // Cooldown lengths in steps (one step a frame).
    static constexpr int kDashCooldown = 50, kLaserCooldown = 70, kBlackHoleCooldown = 100, kGroundPoundCooldown = 60;
    static constexpr int kClearCrimePrice = 1000;
    // The scene the reload button opens: the city itself.
    static constexpr const char* kReloadScene = "FreeModeGame";

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void BloodChange();
    void BloodChange(int blood);
    void OnLvChange();
    void InintJiNenngBtn(int jinnegEffectType) override;
    void InintJiNenngBtnAll();
    void ChangeCatchBtn(bool isTrue) { canGet = isTrue; }
    void MessionUIShow(std::string info);
    void HideMession() { messionShow = false; }
    void GetMessNow(const std::string& mes);
    eng::Task MessionTrans();
    eng::Task CriMeClear();
    eng::Task StartJiNnegLengQue(int iceLength, eng::Ref<eng::ui::Button> btn);

    void OnCatchBtnClick();
    void OnThrowBtnClick();
    void OnFitBtnClick();
    void OnDriveBtnClick(bool isDrive);
    void OnSpeedSwichBtnClick();
    void OnSetBtnClick();
    void OnReloadBtnClick();
    void OnWuDiBtnClick();
    void OnLayZerClick();
    void OnDarkHoleClick();
    void OnFitGroundClick();
    void OnReCoverClick();
    void OnClearCrimeBtnClick();
    void OnBloodChange();

    // Crime meter fill: a level is a fifth of the bar, its points fill that fifth.
    static float CrimeFill(int level, int points) { return float(level) / 5.f + float(points) / 50.f; }

    static void Describe(eng::TypeBuilder<MainUI>& t);

private:
    // A skill button: locked → the rank-up offer of its slot; unlocked → the skill and its cooldown.
    // A hero without the strong hero's actions (the flying one) uses his skill directly (`own`).
    void SkillButton(int slot, void (Modularity::HulkEventCtrl::*skill)(), void (Modularity::PlayerSkillCtrlBase::*own)(),
                     int cooldown, const eng::Ref<eng::ui::Button>& btn);
    Modularity::HulkEventCtrl* Hulk() const;
    void SetFill(const eng::Ref<eng::GameObject>& o, float f);
    void SetText(eng::Transform* t, const std::string& s);
    bool subscribed_ = false;
};

namespace Modularity {

// The flight stick's adapter and the hold/throw/fight buttons of heroes other than the strong one.
class MainUI : public BasePanel {
    HC_COMPONENT(MainUI)
public:
    eng::Ref<eng::ui::Button> catchBtn, throwBtn, fitBtn;
    eng::Ref<HulkEventCtrl> eventHulkCtrl;
    eng::Ref<eng::GameObject> eventIRONCtrl;
    eng::Ref<eng::GameObject> joystick;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ChangeCatchBtn(bool on);
    // The HUD's refresh reaches the adapter too: it shows no blood of its own.
    void BloodChange() {}
    void BloodChange(int blood);
    void OnCatchBtnClick();
    void OnThrowBtnClick();
    void OnFitBtnClick();
    void OnXunHangDown();
    void OnFlyDown();
    // The flight stick's value: climb or sink beyond a tenth of its travel, else stop climbing.
    void UpDownChange(glm::vec2 v);

    static void Describe(eng::TypeBuilder<MainUI>& t);

private:
    bool subscribed_ = false;
    int stickListener_ = -1;
};

} // namespace Modularity
