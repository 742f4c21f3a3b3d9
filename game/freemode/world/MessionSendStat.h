#pragma once
// The report button of the city's scripted missions: a finished mission leaves its report here, and the
// player's press sends it to the analytics service once; a press with nothing waiting sends nothing.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

class MessionSendStat : public eng::Component {
    HC_COMPONENT(MessionSendStat)
public:
    static constexpr const char* kEvent = "Vorn任务系统统计";
    static constexpr const char* kKey = "当前确定任务节点";
    static constexpr const char* kPrefix = "摘要：";

    eng::Ref<eng::ui::Button> button; // the button this sits on, found on first activation
    std::string STATMSG;              // the report waiting to be sent; empty when none
    eng::Ref<eng::GameObject> pendingMark; // lit on the button while a report waits

    void Start() override;
    void Update() override;
    void OnClick();

    static void Describe(eng::TypeBuilder<MessionSendStat>& t) {
        t.field("STATMSG", &MessionSendStat::STATMSG).field("pendingMark", &MessionSendStat::pendingMark);
        t.op("OnClick", &MessionSendStat::OnClick);
    }
};
