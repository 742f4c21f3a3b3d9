/*
 * Runs the win panel of a fight: it stops game time while shown, hands out coins and unlocks three
 * skills for coins or a video. OnEnable resets the buttons and lays out the offers at each
 * showing, while Start binds the handlers once. The islock flags in LvCtrl's fightGameSkills are
 * the shared state: UnlockSkill clears them, and both the offer grid and the HUD buttons are set
 * from them. Video rewards arrive in callbacks, possibly after the panel is gone, so these check a
 * reference to its object first.
 */
#include "game/ui/fight/GameWinPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/arena/LvCtrl.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerVars.h"

HC_REGISTER(FightingSpace::GameWinPanel, BasePanel)

namespace FightingSpace {

namespace {
const char* const kSkillKeys[3] = {"购买技能_01_翻滚", "购买技能_02_砸地板", "购买技能_03_击掌"};
// Both tables are indexed by skill slot, 0 to 2, in the order of fightGameSkills; reordering one
// alone would report or unlock the wrong button.
const char* const kHudButtons[3] = {"DodgeBtn", "SkillBtn_01", "SkillBtn_02"};

void Report(const std::string& key) { AdsManager::Instance()->SendStatistics("小游戏玩统计", 1, {{key, "摘要：1"}}); }
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void Clickable(const eng::Ref<eng::ui::Button>& b, bool on) {
    if (b.alive()) b->SetInteractable(on);
}
// The HUD's skill button k: clickable and its lock overlay.
void HudButton(eng::World& w, int k, bool unlocked) {
    // The button under Maincanvas/MainPanel is preferred; a search by bare name is the fallback.
    // If neither finds it, the HUD is left as it is.
    eng::GameObject* b = nullptr;
    if (eng::GameObject* canvas = w.Find("Maincanvas"))
        if (eng::Transform* t = canvas->transform().Find(std::string("MainPanel/") + kHudButtons[k])) b = t->gameObject();
    if (!b) b = w.Find(kHudButtons[k]);
    if (!b) return;
    if (auto* btn = b->GetComponent<eng::ui::Button>()) btn->SetInteractable(unlocked);
    SetActive(b->transform().Find("Clock"), !unlocked);
}
// A missing level controller or a list too short for slot k counts as locked, so the grid then
// offers the first skill rather than the later ones.
bool Locked(int k) {
    LvCtrl* lv = LvCtrl::Find();
    return !lv || k >= int(lv->fightGameSkills.size()) || lv->fightGameSkills[size_t(k)].islock;
}
} // namespace

void GameWinPanel::Describe(eng::TypeBuilder<GameWinPanel>& t) {
    using P = GameWinPanel;
    t.field("closeBtn", &P::closeBtn).field("buySkill_01Btn", &P::buySkill_01Btn).field("buySkill_02Btn", &P::buySkill_02Btn);
    t.field("buySkill_03Btn", &P::buySkill_03Btn).field("buySkin_01Btn", &P::buySkin_01Btn).field("buySkin_02Btn", &P::buySkin_02Btn);
    t.field("freeSkill_01Btn", &P::freeSkill_01Btn).field("freeSkill_02Btn", &P::freeSkill_02Btn);
    t.field("freeSkill_03Btn", &P::freeSkill_03Btn).field("freeSkin_01Btn", &P::freeSkin_01Btn).field("freeSkin_02Btn", &P::freeSkin_02Btn);
    t.field("goldX3_Btn", &P::goldX3_Btn).field("goldX1_Btn", &P::goldX1_Btn);
    t.field("skill_01Pay", &P::skill_01Pay).field("skill_02Pay", &P::skill_02Pay).field("skill_03Pay", &P::skill_03Pay);
    t.field("skin_01Pay", &P::skin_01Pay).field("skin_02Pay", &P::skin_02Pay).field("skin_03Pay", &P::skin_03Pay);
    t.field("skin_04Pay", &P::skin_04Pay).field("isShowSkill", &P::isShowSkill).field("indexShow", &P::indexShow);
    t.field("isGetCoin", &P::isGetCoin).field("isThirdSkinBuy", &P::isThirdSkinBuy);
    t.op("OnClose", &P::OnClose).op("OnGoldX3", &P::OnGoldX3).op("OnGoldX1", &P::OnGoldX1);
}

int GameWinPanel::Coins() const { return ManagerVars::GetManagerVars()->playerInfo.playerCoin; }

// Uses the balance at the moment of the call, so it has to run again after coins change. With the
// default prices and 600 coins, skills 1 and 2 are clickable (100 and 500) and skill 3 (5000) is
// not.
void GameWinPanel::RefreshBuyButtons() {
    const int c = Coins();
    Clickable(buySkill_01Btn, c >= skill_01Pay);
    Clickable(buySkill_02Btn, c >= skill_02Pay);
    Clickable(buySkill_03Btn, c >= skill_03Pay);
    Clickable(buySkin_01Btn, c >= (isThirdSkinBuy ? skin_03Pay : skin_01Pay));
    Clickable(buySkin_02Btn, c >= skin_02Pay);
}

void GameWinPanel::ShowGrid() {
    eng::Transform* grid = transform().Find("SkillShows");
    // Puts the inner parts of every entry back to the offered look. Which entries are visible at
    // all is decided by the lock checks below.
    if (grid)
        for (eng::Transform* item : grid->children()) {
            SetActive(item->Find("Image"), false);
            for (const char* c : {"Buy_Btn", "coins", "Free_Btn"}) SetActive(item->Find(c), true);
        }
    auto gridItem = [grid](const char* n) { return grid ? grid->Find(n) : nullptr; };
    // Slot 0 is the gate: until it is unlocked, its offer is shown and those of slots 1 and 2 stay
    // hidden.
    if (Locked(0)) {
        HudButton(world(), 0, false);
        SetActive(gridItem("Skill_01Get"), true);
        SetActive(gridItem("Skill_02Get"), false);
        SetActive(gridItem("Skill_03Get"), false);
    } else {
        HudButton(world(), 0, true);
        SetActive(gridItem("Skill_01Get"), false);
        SetActive(gridItem("Skill_02Get"), true);
        SetActive(gridItem("Skill_03Get"), true);
        // Has to follow the two activations above, because it hides the entry around a buy button
        // again once that skill is owned. With slots 0 and 2 unlocked and 1 locked, the parent of
        // buySkill_03Btn is hidden and Skill_02Get stays.
        if (!Locked(1) && buySkill_02Btn.alive() && buySkill_02Btn->transform().parent())
            buySkill_02Btn->transform().parent()->gameObject()->SetActive(false);
        if (!Locked(2) && buySkill_03Btn.alive() && buySkill_03Btn->transform().parent())
            buySkill_03Btn->transform().parent()->gameObject()->SetActive(false);
    }
    // With no skill left to sell, the skin entry takes the place of the three skill entries.
    if (!Locked(0) && !Locked(1) && !Locked(2)) {
        for (const char* n : {"Skill_01Get", "Skill_02Get", "Skill_03Get"}) SetActive(gridItem(n), false);
        SetActive(gridItem("Skin_01Get"), true);
    }
}

void GameWinPanel::OnEnable() {
    world().SetTimeScale(0);
    isGetCoin = true;
    Clickable(goldX3_Btn, true);
    Clickable(goldX1_Btn, true);
    // The first child of the triple-coin button is hidden by OnGoldX3, so each showing turns it on
    // again together with the button.
    if (goldX3_Btn.alive() && goldX3_Btn->transform().childCount() > 0) goldX3_Btn->transform().GetChild(0)->gameObject()->SetActive(true);
    RefreshBuyButtons();
    ShowGrid();
}

void GameWinPanel::Start() {
    // Makes a repeated call return at once, so the handlers are bound and the price labels written
    // a single time.
    if (bound_) return;
    bound_ = true;
    InitPanelType();
    Bind(closeBtn, [this] { OnClose(); });
    eng::Ref<eng::ui::Button> buys[3] = {buySkill_01Btn, buySkill_02Btn, buySkill_03Btn};
    eng::Ref<eng::ui::Button> frees[3] = {freeSkill_01Btn, freeSkill_02Btn, freeSkill_03Btn};
    // These values go into the labels only. BuySkill reads the price fields again at the click, so
    // a price has to be set before this point for label and charge to agree.
    const int prices[3] = {skill_01Pay, skill_02Pay, skill_03Pay};
    for (int k = 0; k < 3; ++k) {
        Bind(buys[k], [this, k] { BuySkill(k); });
        // The callback gets its own reference to the panel's object and tests it before using
        // this, since a video can end after the panel has been destroyed.
        eng::Ref<eng::GameObject> self = gameObject();
        Bind(frees[k], [this, k, self] {
            AdsManager::Instance()->InitRewardVideoAds(1, [this, k, self] {
                if (self.alive()) FreeSkill(k);
            }, "小游戏看视频获得技能");
        });
        if (auto* text = buys[k].alive() ? buys[k]->gameObject()->GetComponentInChildren<eng::ui::Text>(true) : nullptr)
            text->SetText(" " + std::to_string(prices[k]));
    }
    Bind(goldX3_Btn, [this] { OnGoldX3(); });
    Bind(goldX1_Btn, [this] { OnGoldX1(); });
    // Slot 0 is absent here because ShowGrid sets its HUD button at each showing.
    HudButton(world(), 1, !Locked(1));
    HudButton(world(), 2, !Locked(2));
}

// Shared last step of buying and of the free video. The flag is cleared first, so later ShowGrid
// and Locked calls agree with the HUD button enabled here.
void GameWinPanel::UnlockSkill(int k) {
    if (LvCtrl* lv = LvCtrl::Find(); lv && k < int(lv->fightGameSkills.size())) lv->fightGameSkills[size_t(k)].islock = false;
    HudButton(world(), k, true);
    Report(kSkillKeys[k]);
}

void GameWinPanel::BuySkill(int k) {
    const int prices[3] = {skill_01Pay, skill_02Pay, skill_03Pay};
    // CoinChange takes a difference, not a new balance: slot 1 at its default price passes -500.
    GameManager::Instance()->CoinChange(-prices[k]);
    if (k == 0) Clickable(buySkill_01Btn, false);
    UnlockSkill(k);
}

void GameWinPanel::FreeSkill(int k) {
    eng::Ref<eng::ui::Button> buys[3] = {buySkill_01Btn, buySkill_02Btn, buySkill_03Btn};
    eng::Ref<eng::ui::Button> frees[3] = {freeSkill_01Btn, freeSkill_02Btn, freeSkill_03Btn};
    // Once the reward is in, both ways of getting this skill are switched off, so it can't also be
    // paid for.
    Clickable(frees[k], false);
    Clickable(buys[k], false);
    UnlockSkill(k);
}

void GameWinPanel::OnGoldX3() {
    eng::Ref<eng::GameObject> self = gameObject();
    // Only the callback pays the 300 coins. The lines after this call don't wait for it: the
    // button goes dead as soon as the video is requested, and OnEnable revives it at the next
    // showing.
    AdsManager::Instance()->InitRewardVideoAds(1, [this, self] {
        if (!self.alive()) return;
        GameManager::Instance()->CoinChange(300);
        Report("过关成功_3倍金币");
        RefreshBuyButtons();
    }, "过关成功_3倍金币");
    if (goldX3_Btn.alive() && goldX3_Btn->transform().childCount() > 0) goldX3_Btn->transform().GetChild(0)->gameObject()->SetActive(false);
    Clickable(goldX3_Btn, false);
}

void GameWinPanel::OnGoldX1() {
    isGetCoin = false;
    Clickable(goldX1_Btn, false);
    RefreshBuyButtons();
}

void GameWinPanel::OnClose() {
    // isShowSkill works for one close: setShow raises it, the next close clears it and merely
    // hides the panel, and the close after that starts the level.
    if (isShowSkill) isShowSkill = false;
    else LvCtrl::Instance()->LvStart();
    gameObject()->SetActive(false);
}

void GameWinPanel::OnDisable() {
    // Counterpart of the zero set in OnEnable; without it the game would stay frozen after the
    // panel closes.
    world().SetTimeScale(1);
    indexShow = 0;
}

void GameWinPanel::Update() {
    // The balance is polled here, so coins gained or spent through GameManager appear without any
    // notification.
    if (eng::Transform* t = transform().Find("Coin/t"))
        if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(Coins()));
}

} // namespace FightingSpace
