/*
 * Shows the play-time rewards and pays them out, working on the claim flags and timers in the
 * shared signInfo. Update calls Refresh every frame, so the click handlers mostly change data and
 * leave the redrawing to the next frame. The claim button pays one reward per press, while the two
 * ad buttons act only in the callback they pass to the ads manager. Opening and closing the panel
 * also switches the hero shown by the neighbouring selection panel.
 */
#include "game/ui/ActivePanel.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ui/ChoseLevelPanel.h"
#include "game/ui/ChoseRolePanel.h"

HC_REGISTER(ActivePanel, BasePanel)

void ActivePanel::Describe(eng::TypeBuilder<ActivePanel>& t) {
    t.field("getBtn", &ActivePanel::getBtn)
        .field("getAllBtn", &ActivePanel::getAllBtn)
        .field("closeBtn", &ActivePanel::closeBtn)
        .field("getSkilBtn", &ActivePanel::getSkilBtn)
        .field("itemTrans", &ActivePanel::itemTrans);
    t.op("StartRole", &ActivePanel::StartRole)
        .op("OnGetBtn", &ActivePanel::OnGetBtn)
        .op("OnGetAllBtnClick", &ActivePanel::OnGetAllBtnClick)
        .op("OnGetSkilBtnClick", &ActivePanel::OnGetSkilBtnClick)
        .op("OnCloseBtnClick", &ActivePanel::OnCloseBtnClick);
}

// 65 gives "1:05" and a negative count gives "0:00". Minutes do not roll over into hours, so 3600
// gives "60:00".
std::string ActivePanel::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void ActivePanel::Start() {
    InitPanelType();
    gameObject()->SetActive(true); // open when the menu starts
    Bind(closeBtn, [this] { OnCloseBtnClick(); });
    Bind(getBtn, [this] { OnGetBtn(); });
    Bind(getAllBtn, [this] { OnGetAllBtnClick(); });
    Bind(getSkilBtn, [this] { OnGetSkilBtnClick(); });
}

void ActivePanel::SetGetInteractable(bool on) {
    if (getBtn.alive()) getBtn->SetInteractable(on);
}

namespace {
// Hero selection is the panel's sibling named "ChoseRolePanel".
ChoseRolePanel* SiblingRole(const eng::Transform& self) {
    // Only direct children of the same parent are searched, by name, so renaming or moving that
    // panel ends the link without an error.
    eng::Transform* parent = self.parent();
    if (!parent) return nullptr;
    for (eng::Transform* c : parent->children())
        if (c->gameObject()->name() == "ChoseRolePanel" && !c->gameObject()->isDestroying())
            return c->gameObject()->GetComponent<ChoseRolePanel>();
    return nullptr;
}
} // namespace

void ActivePanel::OnEnable() {
    // The button starts disabled; Refresh enables it once it finds a ready reward.
    SetGetInteractable(false);
    // The method is given as a string, so the compiler will not notice if it is renamed.
    Invoke("StartRole", 0.1f);
}

void ActivePanel::OnDisable() {
    if (gameObject()->isDestroying()) return; // the scene is going away
    if (auto* role = SiblingRole(transform())) role->OnChooseRole(0);
}

void ActivePanel::StartRole() {
    if (auto* role = SiblingRole(transform())) role->OnChooseRole(1);
}

// Puts each item into one of three states: claimed, ready or counting down. The result depends
// only on signInfo, so running it every frame is harmless.
void ActivePanel::Refresh() {
    SignInfo& sign = MenuUi::Vars().signInfo;
    // Both lookups accept lists that are too short: a missing flag counts as unclaimed and a
    // missing timer as 0, which shows as ready.
    auto claimed = [&](int i) { return i < int(sign.giftIsGet.size()) && sign.giftIsGet[i]; };
    auto timer = [&](int i) { return i < int(sign.giftTimer.size()) ? sign.giftTimer[i] : 0; };
    if (itemTrans.alive()) {
        const auto& items = itemTrans->transform().children();
        for (int i = 0; i < int(items.size()) && i < kRewards; ++i) {
            const eng::Transform& item = *items[i];
            const bool got = claimed(i), ready = !got && timer(i) < 1;
            MenuUi::Show(item, "DefacultMask", !got && !ready);
            MenuUi::Show(item, "TimeBg", !got && !ready);
            MenuUi::Show(item, "Image", !got);
            MenuUi::Show(item, "IsGet", got);
            MenuUi::Show(item, "CanSign", ready);
            // This loop only ever enables the button; disabling it is left to OnEnable and the
            // click handlers.
            if (ready) SetGetInteractable(true);
            if (!got && !ready) MenuUi::SetText(item, "TimeBg/TimeShow", TimeText(timer(i)));
        }
    }
    // The skin reward is shown a second time on the panel itself, with its own "TimeBg" beside the
    // one inside its item.
    const eng::Transform& panel = transform();
    if (claimed(kSkinReward)) {
        MenuUi::Show(panel, "TimeBg", false);
    } else if (timer(kSkinReward) >= 1) {
        MenuUi::Show(panel, "TimeBg", true);
        MenuUi::SetText(panel, "TimeBg/TimeShow", TimeText(timer(kSkinReward)));
    } else {
        MenuUi::Show(panel, "TimeBg", false);
        MenuUi::Show(panel, "GetFreeSkin", true);
    }
}

void ActivePanel::OnGetBtn() {
    ManagerVars& v = MenuUi::Vars();
    SignInfo& sign = v.signInfo;
    int found = -1;
    for (int i = 0; i < kRewards && i < int(sign.giftIsGet.size()) && i < int(sign.giftTimer.size()); ++i)
        if (!sign.giftIsGet[i] && sign.giftTimer[i] < 0) {
            found = i;
            break;
        }
    SetGetInteractable(false); // the next refresh enables it again while another reward is ready
    if (found < 0) return;
    sign.giftIsGet[found] = true;
    auto& p = v.playerInfo;
    if (found == kSkinReward) {
        // Both ways of winning the skin, this one and the ad, set the flag to true.
        if (p.skinInfos.size() > 1) p.skinInfos[1].isLock = true;
    } else {
        // The coins grow with the position: reward 0 pays 100, reward 2 pays 300 and reward 5 pays
        // 600.
        p.playerCoin += 100 * (found + 1);
    }
}

void ActivePanel::OnGetAllBtnClick() {
    // The callback may run after the panel is gone, so it holds a reference and tests it before
    // touching any member.
    eng::Ref<ActivePanel> self(this);
    AdsManager::Instance()->InitRewardVideoAds(0, [self] {
        if (!self.alive()) return;
        // Nothing is paid here. A timer of -1 makes every unclaimed reward ready, and the claim
        // button then takes them one press at a time.
        for (int& t : MenuUi::Vars().signInfo.giftTimer) t = -1;
        self->SetGetInteractable(false);
    }, "看视频获得全部活跃度奖励");
}

void ActivePanel::OnGetSkilBtnClick() {
    eng::Ref<ActivePanel> self(this);
    AdsManager::Instance()->InitRewardVideoAds(0, [self] {
        if (!self.alive()) return;
        auto& skins = MenuUi::Vars().playerInfo.skinInfos;
        // The skin is granted directly; the timers and claim flags in signInfo stay as they are.
        if (skins.size() > 1) skins[1].isLock = true;
        MenuUi::Show(self->transform(), "RewardBg", true);
    }, "看视频获得皮肤奖励");
}

void ActivePanel::OnCloseBtnClick() {
    TwingAndSound(closeBtn);
    // Deactivating the panel leads to OnDisable, which puts hero 0 back on show.
    gameObject()->SetActive(false);
    AdsManager::Instance()->InterstitialAds("无");
}
