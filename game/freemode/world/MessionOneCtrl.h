#pragma once
// The hostages: while the guards under the mission's "Enemy" live the hostages wait; once the last guard
// is gone the next mission ("Mession_02", beside this mission's own group) is shown, this one goes and
// its report waits on the report button.
#include "engine/core/Registry.h"
#include "game/freemode/world/MessionCenter.h"
#include "game/freemode/world/MessionSendStat.h"

class MessionOneCtrl : public eng::Component {
    HC_COMPONENT(MessionOneCtrl)
public:
    static constexpr const char* kStart = "Save the hostages";
    static constexpr const char* kDone = "Patrol the next area";
    static constexpr const char* kReport = "玩家点击【任务一完成】按钮";
    static constexpr const char* kNext = "Mession_02";

    eng::Ref<eng::GameObject> mession; // the hostages' site: children "Enemy" (the guards) and "Pos"
    eng::Ref<MessionSendStat> mes;

    void OnEnable() override;
    void Update() override;

    static void Describe(eng::TypeBuilder<MessionOneCtrl>& t) {
        t.field("mession", &MessionOneCtrl::mession).field("mes", &MessionOneCtrl::mes);
    }
};
