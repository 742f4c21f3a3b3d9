/*
 * Keeps the chosen skin in index and redraws model, board and buttons through OnChooseRole;
 * buying, the videos and starting the game then work from index or from the price text written
 * there. Starting copies a texture and a role into the shared player data through UseSkin, then
 * turns to the LOADING panel. ads.isUseNewADS switches between two flows: without it OnEnable
 * picks the skin from GameType, with it InitRole does, and the fight button may first offer
 * another skin. In skinInfos a true isLock means the skin is owned, the reverse of islock in
 * skillS.
 */
#include "game/ui/ChoseRolePanel.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"

HC_REGISTER(ChoseRolePanel, BasePanel)

void ChoseRolePanel::Describe(eng::TypeBuilder<ChoseRolePanel>& t) {
    t.field("getSkinBtn", &ChoseRolePanel::getSkinBtn)
        .field("doubleSkinBtn", &ChoseRolePanel::doubleSkinBtn)
        .field("fitBtn", &ChoseRolePanel::fitBtn)
        .field("backBtn", &ChoseRolePanel::backBtn)
        .field("index", &ChoseRolePanel::index)
        .field("cameraPos", &ChoseRolePanel::cameraPos)
        .field("notHaveTrans", &ChoseRolePanel::notHaveTrans)
        .field("okBtn", &ChoseRolePanel::okBtn)
        .field("noBtn", &ChoseRolePanel::noBtn)
        .field("cancelBtn", &ChoseRolePanel::cancelBtn);
    t.op("OnChooseRole", &ChoseRolePanel::OnChooseRole)
        .op("InitRole", &ChoseRolePanel::InitRole)
        .op("OnBuySkin", &ChoseRolePanel::OnBuySkin)
        .op("OnVideoBtnClick", &ChoseRolePanel::OnVideoBtnClick)
        .op("OnFitBtnClick", &ChoseRolePanel::OnFitBtnClick)
        .op("OnVideoBtnClickGo", &ChoseRolePanel::OnVideoBtnClickGo);
}

namespace {
ManagerVars& Vars() { return *GameManager::Instance()->manager; }
} // namespace

eng::GameObject* ChoseRolePanel::Child(const char* path) const {
    eng::Transform* t = transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

void ChoseRolePanel::Show(const char* path, bool on) const {
    if (eng::GameObject* o = Child(path)) o->SetActive(on);
}

// An i that matches no child hides all the models.
void ChoseRolePanel::ShowModel(int i) const {
    if (!cameraPos.alive()) return;
    const auto& models = cameraPos->transform().children();
    for (int k = 0; k < int(models.size()); ++k) models[k]->gameObject()->SetActive(k == i);
}

void ChoseRolePanel::Start() {
    InitPanelType();
    Bind(getSkinBtn, [this] { OnBuySkin(); });
    Bind(doubleSkinBtn, [this] { OnVideoBtnClick(); });
    Bind(fitBtn, [this] { OnFitBtnClick(); });
    Bind(okBtn, [this] { OnVideoBtnClickGo(); });
    Bind(noBtn, [this] { OnNoBtn(); });
    Bind(cancelBtn, [this] { OnCancelBtn(); });
    Bind(backBtn, [this] { OnBackBtn(); });
    ShowModel(0);
}

// GameType 2 selects skin 1, 1 selects skin 2 and 3 selects skin 3; with another value, such as 4,
// the selection stays as it was.
void ChoseRolePanel::OnEnable() {
    ManagerVars& v = Vars();
    if (v.ads.isUseNewADS) return;
    switch (v.GameType) {
    case 2: OnChooseRole(1); break;
    case 1: OnChooseRole(2); break;
    case 3:
        OnChooseRole(3);
        eng::Log::Debug("CHOOSER 3");
        break;
    default: break;
    }
}

void ChoseRolePanel::OnChooseRole(int i) {
    const auto& skins = Vars().playerInfo.skinInfos;
    // Checked before anything is touched, so a bad number leaves index and the display as they
    // were.
    if (i < 0 || i >= int(skins.size())) throw eng::GameError("no skin " + std::to_string(i));
    ShowModel(i);
    auto mark = [&](int k, bool on) {
        if (eng::Transform* t = transform().Find("DownInfo"); t && k >= 0 && k < t->childCount())
            if (eng::Transform* m = t->GetChild(k)->Find("CheckRole")) m->gameObject()->SetActive(on);
    };
    // The old mark goes off before index changes, because index is the record of which mark is
    // lit. Choosing the same skin again still ends with its mark on.
    mark(index, false);
    index = i;
    mark(index, true);

    const SkinInfo& s = skins[i];
    if (auto* o = Child("GetBtn/Text"))
        if (auto* text = o->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(s.coinPay));
    if (auto* o = Child("InFoBord/Name"))
        if (auto* text = o->GetComponent<eng::ui::Text>()) text->SetText(s.name);
    if (auto* o = Child("InFoBord/FitIcon"))
        if (auto* image = o->GetComponent<eng::ui::Image>()) image->SetSprite(s.jiNengBtn.ptr);
    // Child k is lit while value >= k, so a value of 0 already lights child 0 and a value of 2
    // lights children 0, 1 and 2.
    auto pips = [&](const char* row, int value) {
        if (eng::Transform* t = transform().Find(row))
            for (int k = 0; k < t->childCount(); ++k) t->GetChild(k)->gameObject()->SetActive(value >= k);
    };
    pips("InFoBord/Life/BloodInFo", s.bloodStength);
    pips("InFoBord/Fit/FitInFo", s.fitStength);

    bool owned = s.isLock;
    if (notHaveTrans.alive()) notHaveTrans->SetActive(!owned);
    Show("GetBtn", !owned);
    Show("FreeBtn", !owned);
    Show("FigntBtn", owned);
}

void ChoseRolePanel::InitRole() {
    ManagerVars& v = Vars();
    if (!v.ads.isUseNewADS) return;
    // GameType 1 gives skin 2, 2 gives 3, and 3 or 4 give 1. If that skin is not owned, skin 0 is
    // selected instead, while the member skin keeps the number for the offer in OnFitBtnClick.
    skin = (v.GameType == 3 || v.GameType == 4) ? 1 : v.GameType + 1;
    OnChooseRole(v.playerInfo.skinInfos.at(skin).isLock ? skin : 0);
}

void ChoseRolePanel::OnBuySkin() {
    TwingAndSound(getSkinBtn);
    GameManager* gm = GameManager::Instance();
    eng::GameObject* label = Child("GetBtn/Text");
    auto* text = label ? label->GetComponent<eng::ui::Text>() : nullptr;
    if (!text) throw eng::GameError("hero selection has no price text \"GetBtn/Text\"");
    // The charge is the price on display, which OnChooseRole wrote for index, so the label must
    // stay a plain number. A balance equal to the price is enough.
    int price = eng::Text::ParseInt(text->GetText());
    auto& p = gm->manager->playerInfo;
    if (p.playerCoin >= price) {
        gm->CoinChange(-price);
        p.skinInfos.at(index).isLock = true;
        if (notHaveTrans.alive()) notHaveTrans->SetActive(false);
        Show("GetBtn", false);
        Show("FreeBtn", false);
        Show("FigntBtn", true);
    }
    gm->SetArchive();
}

void ChoseRolePanel::OnVideoBtnClick() {
    TwingAndSound(doubleSkinBtn);
    // The callback may run after the panel is gone, so it goes through a Ref and checks it first.
    // It leaves isLock alone, so the skin is still for sale afterwards.
    eng::Ref<ChoseRolePanel> self(this);
    AdsManager::Instance()->InitRewardVideoAds(1, [self] {
        if (self.alive()) self->OnFitBtnClick();
    }, "观看广告获得皮肤[" + std::to_string(index) + "]");
}

// Texture and role may come from different skins, as in OnNoBtn. A number outside skinInfos throws
// through at().
void ChoseRolePanel::UseSkin(int textureOf, int portraitOf) {
    auto& p = Vars().playerInfo;
    p.nowUseMarital = p.skinInfos.at(textureOf).spriteMaritalTexture;
    p.nowUseRole = p.skinInfos.at(portraitOf).role;
}

void ChoseRolePanel::OnFitBtnClick() {
    ManagerVars& v = Vars();
    if (v.ads.isUseNewADS) {
        eng::Log::Debug("DASDADS");
        // The offer needs both conditions to fail: the pre-selected skin is not owned and skin 0
        // is selected. It then selects the offered skin, so index already points at it when okBtn
        // or noBtn is pressed.
        if (v.playerInfo.skinInfos.at(skin).isLock || index != 0) {
            AudioManager::Instance()->PlayBtnAudio(AudioSpace::SoundType::BTN01);
        } else {
            Show("Panel", true); // the stronger-hero offer
            OnChooseRole(skin);
            ShowModel(skin);
            return;
        }
    } else {
        TwingAndSound(fitBtn);
    }
    UseSkin(index, index);
    // Playing a skin unlocks its skill for good.
    static const int freeSkill[] = {0, 2, 1, 3};
    // Index 1 frees slot 2 and index 2 frees slot 1; 0 and 3 keep their number. Skins from 4 up
    // have no entry in the table, hence the range check.
    if (index >= 0 && index < 4) v.playerInfo.skillS.at(freeSkill[index]).islock = false;
    TurnP(PanelType::LOADING, false, TweenEffectTypeButton::BIG);
}

void ChoseRolePanel::OnVideoBtnClickGo() {
    TwingAndSound(doubleSkinBtn);
    eng::Ref<ChoseRolePanel> self(this);
    AdsManager::Instance()->InitRewardVideoAds(1, [self] {
        if (!self.alive()) return;
        if (self->notHaveTrans.alive()) self->notHaveTrans->SetActive(false);
        self->Show("FigntBtn", true);
        // index is read when the reward arrives, not at the click. Unlike OnFitBtnClick, this path
        // leaves the skill slots as they are.
        self->UseSkin(self->index, self->index);
        self->TurnP(PanelType::LOADING, false, TweenEffectTypeButton::BIG);
    }, "使用更强英雄进入游戏[" + std::to_string(index) + "]");
}

void ChoseRolePanel::OnNoBtn() {
    UseSkin(0, index);
    Vars().achievementInfos.at(0).isFinish = true;
    TurnP(PanelType::LOADING, false, TweenEffectTypeButton::BIG);
}

void ChoseRolePanel::OnBackBtn() {
    gameObject()->SetActive(false);
    // Only the display goes back to the first model; index keeps the last choice.
    ShowModel(0);
    TwingAndSound(backBtn);
}
