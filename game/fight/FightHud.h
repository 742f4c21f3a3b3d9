#pragma once
// What the HUDs of both fight forms share: the punch, dodge and skill buttons (with cooldowns, acting only
// while the fighter's running action allows it), the settings button, the health bar "Hp/HPFile" (HP/200),
// the coins "Coin/t" and the combo digits "FitCounts". Hidden when a level is shown, shown when the fight
// starts. Each form adds its own differences in MainPanel.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/BasePanel.h"
#include "game/core/FightLevel.h"
#include "game/core/ManagerVars.h"

class FightHud : public BasePanel {
    HC_COMPONENT(FightHud)
public:
    eng::Ref<eng::ui::Button> fitBtn, dodgeBtn, skill_01Btn, skill_02Btn, setBtn;
    std::vector<Sprite> artWord;
    eng::Tween doTw;
    float scaleFitCounts = 1.2f;
    float doScaleTimeFitCounts = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void EventFitCountUI(int count, bool show);
    void HideFitCounts();
    // The scene's fighter, or none.
    FightFighter* Fighter() const;

    static void Describe(eng::TypeBuilder<FightHud>& t);

protected:
    // The form's differences: more handlers at the first activation, more per frame, notes it cares for.
    virtual void StartMore() {}
    virtual void UpdateMore() {}
    virtual void OnNote(FightNote, int) {}
    bool ActionAllowed() const;
    eng::Transform* Child(const char* path) const { return transform().Find(path); }

private:
    eng::Task Cooldown(eng::Ref<eng::ui::Button> btn, int iceLength);
    bool subscribed_ = false;
    int listener_ = 0;
};
