#pragma once
// The bomb: guards under the mission's "Enemy", the bomb `c4` and its countdown. Within reach of the bomb
// its defuse tip shows with the defuse button: each press adds seconds of work, standing there adds the
// time spent (when isCheckC4), stepping away undoes it; 20 s of work defuse it, and the report waits on
// the report button. When the countdown runs out first the bomb goes off and the run is lost.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/freemode/world/MessionCenter.h"
#include "game/freemode/world/MessionSendStat.h"

class MessionTwoCtrl : public eng::Component {
    HC_COMPONENT(MessionTwoCtrl)
public:
    static constexpr const char* kStart = "<Size=43>Defuse the Bomb</Size>";
    static constexpr const char* kDone = "To patrol the city, to protect the city is our mission";
    static constexpr const char* kBlown = "The bomb went off";
    static constexpr const char* kReport = "玩家点击【任务二完成】按钮";
    static constexpr float kReach = 3;  // how near the bomb the hero works on it
    static constexpr float kPress = 3;  // seconds of work a press of the defuse button adds
    static constexpr float kDefuse = 20; // seconds of work that defuse it

    eng::Ref<eng::GameObject> mession; // the bomb's site: children "DollyCart1", "Enemy", "Pos"
    eng::Ref<MessionSendStat> mes;
    float checkOutC4 = 0; // the work done on the bomb, in seconds
    eng::Ref<eng::GameObject> c4;
    eng::Ref<eng::GameObject> c4Tips; // the tip by the bomb; its child 0 is the work's fill
    bool isCheckC4 = false;
    eng::Ref<eng::ui::Button> checkBtn; // the defuse button, shown with the tip
    float timeLimit = 90;               // the countdown from when the mission opens
    float timeLeft = 0;
    eng::Ref<eng::GameObject> timeText; // the countdown on the HUD (a text)
    eng::Ref<eng::GameObject> blast;    // shown where the bomb stood when it goes off

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CheckC4() { checkOutC4 += kPress; }
    void CancleCheckC4() {}

    // The countdown as the HUD shows it: whole seconds left, rounded up.
    static std::string TimeShown(float left);

    static void Describe(eng::TypeBuilder<MessionTwoCtrl>& t);

private:
    void Defused();
    void Explode();
    void ShowTime(bool on);
};
