/*
 * Runs two panels that work on the same playerInfo and choose what to offer when they are enabled.
 * The rank-up panel stops time, shows a skill slot with its price, and ends either way of paying
 * in Unlock. The level-up panel picks its target skills in OnEnable; its reward buttons, wired in
 * Start, change coins, locks or levels and finish through OnClose. Unlocking a skill in either
 * panel also redraws that skill's button on the HUD.
 */
#include "game/freemode/panels/RankUPPanel.h"

#include "engine/core/World.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/panels/SkillButtonsHud.h"

HC_REGISTER(RankUPPanel, BasePanel)
HC_REGISTER(LevelUpPanel, BasePanel)

namespace {
ManagerVars& Vars() { return *GameManager::Instance()->manager; }

// The first locked skill slot, or -1.
int FirstLocked() {
    const auto& s = Vars().playerInfo.skillS;
    for (size_t k = 0; k < s.size(); ++k)
        if (s[k].islock) return int(k);
    return -1;
}
} // namespace

// ---- rank-up ------------------------------------------------------------------------------------------

void RankUPPanel::Describe(eng::TypeBuilder<RankUPPanel>& t) {
    t.field("getBtn", &RankUPPanel::getBtn).field("unlockBtn", &RankUPPanel::unlockBtn).field("closeBtn", &RankUPPanel::closeBtn);
    t.field("pay", &RankUPPanel::pay).field("id", &RankUPPanel::id);
    t.op("OnGetBtnDown", &RankUPPanel::OnGetBtnDown).op("OnUnLockBtnDown", &RankUPPanel::OnUnLockBtnDown);
    t.op("OnCloseBtnDown", &RankUPPanel::OnCloseBtnDown);
}

void RankUPPanel::Start() {
    InitPanelType();
    Bind(getBtn, [this] { OnGetBtnDown(); });
    Bind(unlockBtn, [this] { OnUnLockBtnDown(); });
    Bind(closeBtn, [this] { OnCloseBtnDown(); });
}

void RankUPPanel::OnEnable() {
    // An id still at -1 marks the first enabling, which shows no offer and leaves time running.
    // Setting it to 2 lets the next enabling through.
    if (id == -1) {
        id = 2;
        return;
    }
    world().SetTimeScale(0);
    InitShowSkill();
}

// Unlock and OnCloseBtnDown both close the panel by deactivating its object, so this one place
// sets time running again for either.
void RankUPPanel::OnDisable() { world().SetTimeScale(1); }

void RankUPPanel::InitShowSkill() {
    // The first locked slot is offered; when none is left the panel switches itself off and id
    // keeps its earlier value.
    const int j = FirstLocked();
    if (j >= 0) id = j;
    else gameObject()->SetActive(false);
    ShowOffer();
}

// Here the caller picks the slot, so FirstLocked is not consulted.
void RankUPPanel::InitShowSkill(int slot) {
    id = slot;
    ShowOffer();
}

void RankUPPanel::ShowOffer() {
    // The price grows by 2000 a slot: 2000 for slot 0, 6000 for slot 2. Having exactly the price
    // is enough to enable the button.
    const int price = Price(id);
    if (pay.alive())
        if (auto* text = pay->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(price));
    if (getBtn.alive()) getBtn->SetInteractable(Vars().playerInfo.playerCoin >= price);
    // An object of this name found through the world is preferred, and the panel's own child is
    // the fallback. Among the first five children only the one at index id stays active; later
    // children are not touched.
    if (eng::GameObject* line = world().Find("SkillShowTimeLine")) {
        eng::Transform& l = line->transform();
        for (int k = 0; k < l.childCount() && k < 5; ++k) l.GetChild(k)->gameObject()->SetActive(k == id);
    } else if (eng::Transform* own = transform().Find("SkillShowTimeLine")) {
        for (int k = 0; k < own->childCount() && k < 5; ++k) own->GetChild(k)->gameObject()->SetActive(k == id);
    }
}

void RankUPPanel::Unlock() {
    auto& skills = Vars().playerInfo.skillS;
    // id is a public field that others can set, so it is checked before it indexes the skills. An
    // id out of range unlocks nothing and leaves the panel open.
    if (id < 0 || size_t(id) >= skills.size()) return;
    skills[size_t(id)].islock = false;
    // The HUD looks its buttons up by effect type, not by slot number. If there is no HUD the
    // unlock still stands, only without the redraw.
    const int kind = int(skills[size_t(id)].effectType);
    if (eng::GameObject* hud = GetPanel(PanelType::MAIN, false, TweenEffectTypeButton::BIG))
        if (auto* main = SkillButtonsHud::On(hud)) main->InintJiNenngBtn(kind);
    gameObject()->SetActive(false);
}

void RankUPPanel::OnGetBtnDown() {
    const int price = Price(id);
    auto& coins = Vars().playerInfo.playerCoin;
    if (coins < price) return; // the button is not interactable then; a forced click buys nothing
    // With 7000 coins and slot 2 on offer, 6000 are taken and 1000 remain.
    coins -= price;
    Unlock();
}

void RankUPPanel::OnUnLockBtnDown() {
    // The video's callback runs later, so it asks this reference whether the object still lives
    // before it touches the panel.
    eng::Ref<eng::GameObject> self(gameObject());
    AdsManager::Instance()->InitRewardVideoAds(1, [this, self] {
        if (self.alive()) Unlock();
    }, "看视频解锁技能");
}

void RankUPPanel::OnCloseBtnDown() { gameObject()->SetActive(false); }

// ---- level-up ------------------------------------------------------------------------------------------------

void LevelUpPanel::Describe(eng::TypeBuilder<LevelUpPanel>& t) {
    t.field("closeBtn", &LevelUpPanel::closeBtn).field("getMoneyBtn", &LevelUpPanel::getMoneyBtn);
    t.field("getDoubleMoneyBtn", &LevelUpPanel::getDoubleMoneyBtn).field("getNewSkillBtn", &LevelUpPanel::getNewSkillBtn);
    t.field("getLevelUpOneBtn", &LevelUpPanel::getLevelUpOneBtn).field("getLevelUpTwoBtn", &LevelUpPanel::getLevelUpTwoBtn);
    t.field("getLevelPuTongUpOneBtn", &LevelUpPanel::getLevelPuTongUpOneBtn);
    t.field("getLevelPuTongUpTwoBtn", &LevelUpPanel::getLevelPuTongUpTwoBtn);
    t.field("skilLockIndex", &LevelUpPanel::skilLockIndex).field("skiLevelUpIndex", &LevelUpPanel::skiLevelUpIndex);
    t.field("skiLevelUpPutongIndex", &LevelUpPanel::skiLevelUpPutongIndex).field("isFirst", &LevelUpPanel::isFirst);
    t.field("par", &LevelUpPanel::par);
    t.op("OnClose", &LevelUpPanel::OnClose).op("StopLoop", &LevelUpPanel::StopLoop);
}

void LevelUpPanel::Start() {
    InitPanelType();
    // Wraps a handler so that the button's tween and sound come first. The button reference and
    // the handler are captured by value because the click comes after Start has returned and its
    // locals are gone.
    auto on = [this](const eng::Ref<eng::ui::Button>& b, std::function<void()> fn) {
        Bind(b, [this, b, fn] {
            TwingAndSound(b);
            fn();
        });
    };
    auto video = [](const char* label, std::function<void()> reward) {
        AdsManager::Instance()->InitRewardVideoAds(1, std::move(reward), label);
    };
    eng::Ref<eng::GameObject> self(gameObject());
    // Makes a reward do nothing if the panel's object was destroyed while the video ran. The
    // rewards use `this`, so every video reward here goes through it.
    auto guarded = [self](std::function<void()> fn) {
        return [self, fn] {
            if (self.alive()) fn();
        };
    };
    // The comma runs both calls in order: the coins are paid, then the panel closes.
    on(getMoneyBtn, [this] { GameManager::Instance()->CoinChange(500), OnClose(); });
    on(getDoubleMoneyBtn, [this, video, guarded] {
        video("升级获得双倍金币", guarded([this] { GameManager::Instance()->CoinChange(1000), OnClose(); }));
    });
    on(getNewSkillBtn, [this, video, guarded] {
        // With no locked skill there is nothing to give, so no video is started.
        if (skilLockIndex < 0) return;
        const std::string label = "获得新技能[" + std::to_string(skilLockIndex) + "]";
        AdsManager::Instance()->InitRewardVideoAds(1, guarded([this] {
            auto& skills = Vars().playerInfo.skillS;
            // The index is tested again because OnEnable may have reset it to -1 between the click
            // and the end of the video.
            if (skilLockIndex >= 0 && size_t(skilLockIndex) < skills.size()) {
                skills[size_t(skilLockIndex)].islock = false;
                RefreshHud(skilLockIndex);
            }
            OnClose();
        }), label);
        (void)video;
    });
    // A missing skill raises nothing, but the panel closes all the same.
    auto raiseSkill = [this](int by) {
        auto& skills = Vars().playerInfo.skillS;
        if (skiLevelUpIndex >= 0 && size_t(skiLevelUpIndex) < skills.size()) skills[size_t(skiLevelUpIndex)].lv += by;
        OnClose();
    };
    auto raiseAttack = [this](int by) {
        auto& p = Vars().playerInfo.SkillP;
        // The cast turns a negative index into a huge one, so this single comparison covers both
        // ends of the range.
        if (size_t(skiLevelUpPutongIndex) < p.size()) p[size_t(skiLevelUpPutongIndex)].lv += by;
        OnClose();
    };
    on(getLevelUpOneBtn, [raiseSkill] { raiseSkill(1); });
    on(getLevelUpTwoBtn, [video, guarded, raiseSkill] { video("升两级技能/普通攻击", guarded([raiseSkill] { raiseSkill(2); })); });
    on(getLevelPuTongUpOneBtn, [raiseAttack] { raiseAttack(1); });
    on(getLevelPuTongUpTwoBtn,
       [video, guarded, raiseAttack] { video("升两级技能/普通攻击", guarded([raiseAttack] { raiseAttack(2); })); });
    // This button gives no reward and does not pass through OnClose, so no effect is played.
    Bind(closeBtn, [this] {
        gameObject()->SetActive(false);
        TwingAndSound(closeBtn);
    });
}

// A path that is not found, or an object without an Image, is passed over and keeps its look.
void LevelUpPanel::Icon(const char* path, const eng::Asset<eng::ui::Sprite>& sprite) {
    if (eng::Transform* t = transform().Find(path))
        if (auto* img = t->gameObject()->GetComponent<eng::ui::Image>()) img->sprite = sprite;
}

void LevelUpPanel::OnEnable() {
    // Both are cleared before the early return below, so the first enabling leaves no skill
    // chosen.
    skilLockIndex = -1;
    skiLevelUpIndex = -1;
    if (isFirst) {
        isFirst = false;
        return;
    }
    const auto& info = Vars().playerInfo;
    skilLockIndex = FirstLocked();
    auto show = [this](const char* path, bool on) {
        if (eng::Transform* t = transform().Find(path)) t->gameObject()->SetActive(on);
    };
    if (skilLockIndex < 0) {
        show("GetSkillBtn", false);
        show("GetSkillLevelUp", true);
        // Finds the skill with the lowest level. The first entry seeds the search and the strict
        // comparison keeps the earlier one on a tie: levels 3, 1, 1 give index 1.
        for (size_t k = 0; k < info.skillS.size(); ++k)
            if (skiLevelUpIndex < 0 || info.skillS[k].lv < info.skillS[size_t(skiLevelUpIndex)].lv) skiLevelUpIndex = int(k);
        if (skiLevelUpIndex >= 0) Icon("GetSkillLevelUp/MoneyIcon", info.skillS[size_t(skiLevelUpIndex)].effectsprite);
    } else {
        show("GetSkillBtn", true);
        show("GetSkillLevelUp", false);
        Icon("GetSkillBtn/MoneyIcon", info.skillS[size_t(skilLockIndex)].effectsprite);
    }
    if (info.SkillP.size() >= 2) {
        // Only the first two attacks compete, and a tie goes to the first: levels 2 and 1 choose
        // index 1, levels 2 and 2 choose index 0.
        skiLevelUpPutongIndex = info.SkillP[1].lv < info.SkillP[0].lv ? 1 : 0;
        Icon("GetFitLevelUp/MoneyIcon", info.SkillP[size_t(skiLevelUpPutongIndex)].effectsprite);
    }
}

void LevelUpPanel::RefreshHud(int slot) {
    // slot is used as an index unchecked, so the caller must have tested it, as the new-skill
    // reward does.
    const int kind = int(Vars().playerInfo.skillS[size_t(slot)].effectType);
    if (eng::GameObject* hud = GetPanel(PanelType::MAIN, false, TweenEffectTypeButton::BIG))
        if (auto* main = SkillButtonsHud::On(hud)) main->InintJiNenngBtn(kind);
}

void LevelUpPanel::OnClose() {
    world().SetTimeScale(1);
    if (eng::Template* fx = GameManager::Instance()->InsEffect(JinnegEffectType::升级特效)) {
        // The effect appears at the world origin unless a living player gives a better place.
        glm::vec3 at(0.f);
        if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive())
            at = gm->player->transform().position();
        par = world().Instantiate(*fx, at, glm::quat(1, 0, 0, 0));
        // StopLoop is called by name, so a rename must be made here and in Describe alike.
        Invoke("StopLoop", 2);
    }
    gameObject()->SetActive(false);
}

void LevelUpPanel::StopLoop() {
    if (!par.alive()) return;
    // Ending the loop lets particles already in the air finish; the object itself goes only after
    // a further delay.
    for (auto* ps : par->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->loop = false;
    world().Destroy(par.get(), 4);
}
