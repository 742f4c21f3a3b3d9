/*
 * Holds one report string that missions write directly, mirrors its presence on a marker each
 * frame, and sends and empties it on a press.
 */
#include "game/freemode/world/MessionSendStat.h"

#include "game/ads/AdsManager.h"

HC_REGISTER(MessionSendStat, eng::Component)

void MessionSendStat::Start() {
    button = gameObject()->GetComponent<eng::ui::Button>();
    if (button.alive()) button->AddListener([this] { OnClick(); });
}

void MessionSendStat::Update() {
    // SetActive is called only when the marker disagrees with STATMSG.
    if (pendingMark.alive() && pendingMark->activeSelf() == STATMSG.empty()) pendingMark->SetActive(!STATMSG.empty());
}

void MessionSendStat::OnClick() {
    if (STATMSG.empty()) return;
    AdsManager::Instance()->SendStatistics(kEvent, 1, {{kKey, kPrefix + STATMSG}});
    STATMSG.clear();
}
