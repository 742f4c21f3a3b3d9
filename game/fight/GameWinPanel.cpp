/*
 * Shows the shop after a won fight, where skills and skins go for coins or a reward video. Two
 * tables drive it: kItems describes what is sold, kOfferInfo holds the buttons of the grid's
 * offers, and OfferItem says which item an offer stands for at the moment. Start binds the grid's
 * buttons once, while OnEnable rebuilds grid and popup at each showing. A purchase ends in GridGet
 * or PopupGet, which grant the item and then refresh the buttons, as the coins and the owned items
 * have changed. What the player has is read from the level's skill locks and the player's skin
 * list, not kept here.
 */
#include "game/fight/GameWinPanel.h"

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerVars.h"

HC_REGISTER(FightingSpace::GameWinPanel, BasePanel)

namespace FightingSpace {

namespace {
using Btn = eng::Ref<eng::ui::Button>;
using P = GameWinPanel;

// Everything the panel sells, in the order of GameWinPanel::Item (the popup's rows).
struct ItemInfo {
    const char* gridShow;  // child of "SkillShows"
    const char* popupShow; // child of "Skill_Show"
    // Points at a field of the panel, so a price set on the component counts without a change to
    // the table.
    int P::*price;
    const char* analyticsKey;
    const char* hudButton; // skills only: the HUD button it unlocks
    int slot;              // skill slot, or -1
    int skin;              // skin index, or -1
};
// The fourth and sixth rows share the card "Skin_01Get", because skin offer 1 sells skin 2 first
// and skin 3 after it; in the popup each has its own picture. The skills must stay the first three
// rows, in slot order, since code below uses a slot number as a row index.
const ItemInfo kItems[P::ITEM_COUNT] = {
    {"Skill_01Get", "SkillShow_1", &P::skill_01Pay, "购买技能_01_翻滚", "DodgeBtn", 0, -1},
    {"Skill_02Get", "SkillShow_2", &P::skill_02Pay, "购买技能_02_砸地板", "SkillBtn_01", 1, -1},
    {"Skill_03Get", "SkillShow_3", &P::skill_03Pay, "购买技能_03_击掌", "SkillBtn_02", 2, -1},
    {"Skin_01Get", "SkinShow_1", &P::skin_01Pay, "购买皮肤_01", nullptr, -1, 2},
    {"Skin_02Get", "SkinShow_2", &P::skin_02Pay, "购买皮肤_02", nullptr, -1, 1},
    {"Skin_01Get", "SkinShow_3", &P::skin_03Pay, "购买皮肤_03", nullptr, -1, 3},
};

// The grid's offers: skill slots 0-2, skin offer 1, skin offer 2.
struct OfferInfo {
    Btn P::*buy;
    Btn P::*free;
    bool buyLocksItself; // buying makes the buy button unclickable
    const char* videoLabel;
};
constexpr int kOffers = 5;
const OfferInfo kOfferInfo[kOffers] = {
    {&P::buySkill_01Btn, &P::freeSkill_01Btn, true, "小游戏看视频获得技能"},
    {&P::buySkill_02Btn, &P::freeSkill_02Btn, false, "小游戏看视频获得技能"},
    {&P::buySkill_03Btn, &P::freeSkill_03Btn, false, "小游戏看视频获得技能"},
    {&P::buySkin_01Btn, &P::freeSkin_01Btn, false, "小游戏看视频获得皮肤"},
    {&P::buySkin_02Btn, &P::freeSkin_02Btn, false, "小游戏看视频获得皮肤"},
};
// Offers 0 to 2 equal the Item values of the skills; only the skin offers have to be mapped by
// OfferItem.
constexpr int kSkinOffer1 = 3, kSkinOffer2 = 4;

void Report(const std::string& key) { AdsManager::Instance()->SendStatistics("小游戏玩统计", 1, {{key, "摘要：1"}}); }
// This and the small helpers after it do nothing for a null transform or a dead button, so calls
// can be chained over scene objects that may be absent.
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void Clickable(const Btn& b, bool on) {
    if (b.alive()) b->SetInteractable(on);
}
eng::Transform* Child(eng::Transform* parent, const char* path) { return parent && path ? parent->Find(path) : nullptr; }
void SetText(eng::Transform* t, const std::string& text) {
    if (auto* label = t ? t->gameObject()->GetComponentInChildren<eng::ui::Text>(true) : nullptr) label->SetText(text);
}
// A card of the grid (or the popup) in its got-it state: its "Image" ("已获得") instead of the price and
// the buttons.
void ShowGot(eng::Transform* card) {
    if (!card) return;
    for (const char* c : {"Buy_Btn", "Free_Btn", "Coin_Text", "coins"}) SetActive(card->Find(c), false);
    SetActive(card->Find("Image"), true);
}
// The x3 button's moving highlight: it stops once the video is asked for, while the label stays.
void Highlight(const Btn& b, bool on) {
    if (b.alive()) SetActive(b->transform().Find("Glow"), on);
}
// A card's picture: the item's own icon (skin offer 1 changes between two skins).
void ShowIcon(eng::Transform* card, P::Item i) {
    eng::Transform* icon = Child(card, "Icon");
    auto* img = icon ? icon->gameObject()->GetComponent<eng::ui::Image>() : nullptr;
    if (!img) return;
    const ItemInfo& it = kItems[i];
    static const char* const kSkills[] = {"ShopIcon_Dodge", "ShopIcon_Slam", "ShopIcon_Clap"};
    // Skills take a fixed name by slot, skins build theirs from the index: skin 3 gives
    // "ShopIcon_Skin_3".
    img->SetSprite(it.slot >= 0 ? std::string(kSkills[it.slot]) : "ShopIcon_Skin_" + std::to_string(it.skin));
}
// The HUD's skill button of slot k: clickable and its lock overlay.
void HudButton(eng::World& w, int k, bool unlocked) {
    const char* name = kItems[k].hudButton;
    eng::GameObject* b = nullptr;
    // The path under the canvas wins; the search by name through the scene is only the fallback.
    // If neither finds the button, nothing changes.
    if (eng::GameObject* canvas = w.Find("Maincanvas"))
        if (eng::Transform* t = canvas->transform().Find(std::string("MainPanel/") + name)) b = t->gameObject();
    if (!b) b = w.Find(name);
    if (!b) return;
    if (auto* btn = b->GetComponent<eng::ui::Button>()) btn->SetInteractable(unlocked);
    SetActive(b->transform().Find("Clock"), !unlocked);
}
bool Locked(eng::World& w, int k) {
    FightLevel* lv = FightLevel::Current(w);
    // With no level in charge each slot counts as locked, so the skills show as not yet had.
    return !lv || lv->Locked(k);
}
SkinInfo* Skin(int k) {
    auto& skins = ManagerVars::GetManagerVars()->playerInfo.skinInfos;
    // An index outside the player's list gives null, which the callers take as a skin that is not
    // had and cannot be worn.
    return k >= 0 && k < int(skins.size()) ? &skins[size_t(k)] : nullptr;
}
// The fighter's skin: the skinned mesh on that object wears skin k's texture.
void Wear(eng::Transform* mesh, int k) {
    SkinInfo* skin = Skin(k);
    if (!mesh || !skin) return;
    if (auto* r = mesh->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) r->material().mainTexture = skin->spriteMaritalTexture.ptr;
}
} // namespace

void GameWinPanel::Describe(eng::TypeBuilder<GameWinPanel>& t) {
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
    t.op("setShow", &P::setShow).op("SetIndex", &P::SetIndex);
}

int GameWinPanel::Coins() const { return ManagerVars::GetManagerVars()->playerInfo.playerCoin; }

int GameWinPanel::Price(Item i) const { return this->*kItems[i].price; }

bool GameWinPanel::Has(Item i) const {
    const ItemInfo& it = kItems[i];
    if (it.slot >= 0) return !Locked(world(), it.slot);
    SkinInfo* skin = Skin(it.skin);
    // For a skin, isLock being true means the player has it, the reverse of a skill slot's islock.
    // Grant follows the same rule: it clears the flag of a skill and sets that of a skin.
    return skin && skin->isLock;
}

void GameWinPanel::Grant(Item i) {
    const ItemInfo& it = kItems[i];
    if (it.slot >= 0) {
        if (FightLevel* lv = FightLevel::Current(world()); lv && it.slot < int(lv->Skills().size())) lv->Skills()[size_t(it.slot)].islock = false;
        // The HUD button opens at once, without waiting for the next showing of the panel.
        HudSkill(it.slot, true);
    } else if (SkinInfo* skin = Skin(it.skin)) {
        skin->isLock = true;
    }
}

// Skin offer 1 is skin 3 once skin 2 is had; the video asks that at once, the coins by isThirdSkinBuy (set
// from it on showing), so that the card sells what it shows.
GameWinPanel::Item GameWinPanel::OfferItem(int n, bool byVideo) const {
    if (n < kSkinOffer1) return Item(n);
    if (n == kSkinOffer2) return SKIN_1;
    return (byVideo ? Has(SKIN_2) : isThirdSkinBuy) ? SKIN_3 : SKIN_2;
}

int GameWinPanel::OfferPrice(int n) const { return Price(OfferItem(n, false)); }

void GameWinPanel::PriceText(int n) {
    const Btn& b = this->*kOfferInfo[n].buy;
    if (b.alive()) SetText(&b->transform(), " " + std::to_string(OfferPrice(n)));
}

// Coins equal to the price are enough. An item already had cannot be bought again, whatever the
// coins.
bool GameWinPanel::CanBuy(int n) const { return Coins() >= OfferPrice(n) && !Has(OfferItem(n, false)); }

void GameWinPanel::RefreshBuyButtons() {
    // Affordability goes first and ShowOwned second, because for items already had the latter also
    // locks the video button and swaps the price for the got-it mark.
    for (int n = 0; n < kOffers; ++n) Clickable(this->*kOfferInfo[n].buy, CanBuy(n));
    ShowOwned();
}

// What is had shows so on its card and in the popup, with nothing left to press there.
void GameWinPanel::ShowOwned() {
    eng::Transform* grid = transform().Find("SkillShows");
    for (int n = 0; n < kOffers; ++n) {
        // The offer is resolved by isThirdSkinBuy, which a purchase does not touch. Skin 2 bought
        // in this showing therefore marks its card as got, and the card turns to skin 3 only when
        // the grid is next built.
        if (!Has(OfferItem(n, false))) continue;
        Clickable(this->*kOfferInfo[n].buy, false);
        Clickable(this->*kOfferInfo[n].free, false);
        ShowGot(Child(grid, kItems[OfferItem(n, false)].gridShow));
    }
    if (popupItem_ == NONE || !Has(popupItem_)) return;
    if (eng::Transform* popup = transform().Find("Skill_Show")) {
        for (const char* c : {"Buy_Btn", "Free_Btn"})
            if (eng::Transform* b = popup->Find(c))
                if (auto* btn = b->gameObject()->GetComponent<eng::ui::Button>()) btn->SetInteractable(false);
        ShowGot(popup);
    }
}

// Picks the cards by progress: the dodge alone, then the other two skills, then the skins once all
// three skills are had. The got-it marks of an earlier showing are cleared first, and OnEnable has
// ShowOwned put back those that still hold.
void GameWinPanel::ShowGrid() {
    eng::Transform* grid = transform().Find("SkillShows");
    eng::Transform* popup = transform().Find("Skill_Show");
    if (!popup)
        if (eng::GameObject* o = world().Find("Skill_Show")) popup = &o->transform();
    if (grid)
        for (eng::Transform* item : grid->children()) {
            SetActive(item->Find("Image"), false);
            for (const char* c : {"Buy_Btn", "coins", "Free_Btn"}) SetActive(item->Find(c), true);
        }
    auto gridShow = [grid](Item i, bool on) { SetActive(Child(grid, kItems[i].gridShow), on); };
    auto popupShow = [popup](Item i, bool on) { SetActive(Child(popup, kItems[i].popupShow), on); };
    auto hideParent = [](const Btn& b) {
        if (b.alive() && b->transform().parent()) b->transform().parent()->gameObject()->SetActive(false);
    };

    // Skin offer 1 is left out, as the item it stands for is settled only further down.
    for (int n : {0, 1, 2, kSkinOffer2}) Clickable(this->*kOfferInfo[n].buy, CanBuy(n));

    // The dodge must be had before the other two skills are offered.
    const bool dodge = !Locked(world(), 0);
    HudSkill(0, dodge);
    gridShow(DODGE, !dodge);
    popupShow(DODGE, !dodge);
    for (Item i : {SLAM, CLAP}) {
        gridShow(i, dodge);
        popupShow(i, dodge);
    }
    if (dodge) {
        // Of the two skills, one that is already had leaves the grid by hiding its buy button's
        // parent, while the other stays on sale.
        if (!Locked(world(), 1)) hideParent(buySkill_02Btn);
        if (!Locked(world(), 2)) hideParent(buySkill_03Btn);
    }

    // Every skill had: the grid turns to skins.
    if (dodge && !Locked(world(), 1) && !Locked(world(), 2)) {
        for (Item i : {DODGE, SLAM, CLAP}) {
            gridShow(i, false);
            popupShow(i, false);
        }
        gridShow(SKIN_2, true);
        popupShow(SKIN_2, true);
        ShowIcon(Child(grid, kItems[SKIN_2].gridShow), Has(SKIN_2) ? SKIN_3 : SKIN_2);
        // Skin 2 had moves the offer on to skin 3, even if that is had as well; ShowOwned then
        // marks the card.
        if (Has(SKIN_2)) { // offer 1 is skin 3
            popupShow(SKIN_2, false);
            popupShow(SKIN_3, true);
            Clickable(freeSkin_01Btn, true);
            Clickable(buySkin_01Btn, true);
        } else if (Has(SKIN_3)) { // no offer 1
            popupShow(SKIN_2, false);
            popupShow(SKIN_3, false);
            gridShow(SKIN_2, false);
        } else {
            popupShow(SKIN_2, true);
            popupShow(SKIN_3, false);
            Clickable(freeSkin_01Btn, true);
            Clickable(buySkin_01Btn, true);
        }
        gridShow(SKIN_1, !Has(SKIN_1));
        popupShow(SKIN_1, !Has(SKIN_1));
        // Must be set before the next two lines: price and affordability both go through
        // OfferItem, which chooses between skins 2 and 3 by this flag. The last line also replaces
        // the plain switch to clickable made for the buy button above.
        isThirdSkinBuy = Has(SKIN_2);
        PriceText(kSkinOffer1);
        Clickable(buySkin_01Btn, CanBuy(kSkinOffer1));
    }
}

// The single offer: the first thing missing (or the one chosen by SetIndex), with its own buttons.
void GameWinPanel::PreparePopup() {
    popupItem_ = NONE;
    eng::Transform* popup = transform().Find("Skill_Show");
    if (!popup) return;
    for (const ItemInfo& it : kItems) SetActive(popup->Find(it.popupShow), false);
    for (const char* c : {"Buy_Btn", "Free_Btn", "Coin_Text", "coins"}) SetActive(popup->Find(c), true);
    SetActive(popup->Find("Image"), false);
    // indexShow counts from 1, and 0 means no choice. A value of 2 takes row 1 whether it is had
    // or not; 0 takes the first row not yet had. When all are had, nothing is chosen and the popup
    // gets no listeners.
    for (int r = 0; r < ITEM_COUNT && popupItem_ == NONE; ++r)
        if (indexShow == r + 1 || (indexShow == 0 && !Has(Item(r)))) popupItem_ = Item(r);
    if (popupItem_ == NONE) return;

    // The listeners keep their own copy, so a video that ends late still grants the item that was
    // on offer when they were added.
    const Item item = popupItem_;
    SetActive(popup->Find(kItems[item].popupShow), true);
    SetText(popup->Find("Coin_Text"), std::to_string(Price(item)));
    // The reward callback runs later, when the panel may be gone. It asks this reference first and
    // touches the panel only if the object is still alive.
    eng::Ref<eng::GameObject> self = gameObject();
    if (eng::Transform* b = popup->Find("Buy_Btn"))
        if (auto* buy = b->gameObject()->GetComponent<eng::ui::Button>()) {
            // Set once per showing; after a purchase ShowOwned locks the button, as the popup's
            // item is then had.
            buy->SetInteractable(Coins() >= Price(item));
            buy->AddListener([this, item] {
                GameManager::Instance()->CoinChange(-Price(item));
                PopupGet(item);
            });
        }
    if (eng::Transform* f = popup->Find("Free_Btn"))
        if (auto* free = f->gameObject()->GetComponent<eng::ui::Button>()) {
            free->SetInteractable(true); // a showing before may have had its offer
            free->AddListener([this, item, self] {
                AdsManager::Instance()->InitRewardVideoAds(1, [this, item, self] {
                    if (self.alive()) PopupGet(item);
                }, "小玩法看视频获得奖励");
            });
        }
}

void GameWinPanel::PopupGet(Item i) {
    Grant(i);
    RefreshBuyButtons();
    // A skin is put on at once, on the first child of "Player". Without such an object it is still
    // granted, only not seen on the fighter.
    if (kItems[i].skin >= 0)
        if (eng::GameObject* player = world().Find("Player"); player && player->transform().childCount() > 0)
            Wear(player->transform().GetChild(0), kItems[i].skin);
}

void GameWinPanel::HudSkill(int k, bool unlocked) { HudButton(world(), k, unlocked); }

void GameWinPanel::Awake() {
    listener_ = FightLevel::Listen(world(), [this](FightNote note, int) {
        // Switching the object on is what runs OnEnable, which fills the panel, so the note needs
        // no further work.
        if (note == FightNote::WON && FightLevel::IsLevelPanel(gameObject())) gameObject()->SetActive(true);
    });
}

void GameWinPanel::OnDestroy() {
    if (listener_) FightLevel::Unlisten(world(), listener_);
    listener_ = 0;
}

void GameWinPanel::OnEnable() {
    eng::Transform* popup = transform().Find("Skill_Show");
    if (!popup)
        if (eng::GameObject* o = world().Find("Skill_Show")) popup = &o->transform();
    // PreparePopup adds listeners at every showing. Without this removal the second showing would
    // charge and grant twice for one press, the older listener still with its former item.
    if (HasPopup())
        for (const char* c : {"Buy_Btn", "Free_Btn"})
            if (eng::Transform* b = Child(popup, c))
                if (auto* btn = b->gameObject()->GetComponent<eng::ui::Button>()) btn->RemoveAllListeners();
    if (PausesTime()) world().SetTimeScale(0);
    isGetCoin = true;
    Clickable(goldX3_Btn, true);
    Clickable(goldX1_Btn, true);
    Highlight(goldX3_Btn, true);
    // The order counts: ShowGrid resets the cards and settles isThirdSkinBuy, PreparePopup chooses
    // popupItem_, and ShowOwned reads both.
    ShowGrid();
    if (HasPopup()) PreparePopup();
    ShowOwned();
    AfterShowing();
}

void GameWinPanel::Start() {
    if (bound_) return;
    bound_ = true;
    InitPanelType();
    Bind(closeBtn, [this] { OnClose(); });
    isThirdSkinBuy = Has(SKIN_2);
    eng::Ref<eng::GameObject> self = gameObject();
    for (int n = 0; n < kOffers; ++n) {
        const OfferInfo& o = kOfferInfo[n];
        // The handler keeps the offer's number and not its item, since skin offer 1 may stand for
        // another skin at a later press.
        Bind(this->*o.buy, [this, n] { GridGet(n, false); });
        Bind(this->*o.free, [this, n, self, label = o.videoLabel] {
            AdsManager::Instance()->InitRewardVideoAds(1, [this, n, self] {
                if (self.alive()) GridGet(n, true);
            }, label);
        });
    }
    Bind(goldX3_Btn, [this] { OnGoldX3(); });
    Bind(goldX1_Btn, [this] { OnGoldX1(); });
    // Comes before the labels are written, so a price changed in it already shows on the buttons.
    PricesFirst();
    for (int n = 0; n < kOffers; ++n) PriceText(n);
    AfterBind();
}

void GameWinPanel::AfterBind() {
    // Slot 0 is missing here because ShowGrid sets its button at every showing.
    HudSkill(1, !Locked(world(), 1));
    HudSkill(2, !Locked(world(), 2));
}

// A grid offer taken: coins (unless by video), the item, analytics, and a skin put on the fighter.
void GameWinPanel::GridGet(int n, bool byVideo) {
    const OfferInfo& o = kOfferInfo[n];
    // Fixed before Grant, which can change the answer: once skin 2 is granted by video, OfferItem
    // would name skin 3 for the same press, and the wrong skin would be reported and worn.
    const Item item = OfferItem(n, byVideo);
    // Taken before RefreshBuyButtons, so that the other offers are judged by the coins left: with
    // 500 coins and a price of 300, an offer at 250 locks.
    if (!byVideo) GameManager::Instance()->CoinChange(-Price(item));
    if (byVideo) Clickable(this->*o.free, false);
    if (byVideo || o.buyLocksItself) Clickable(this->*o.buy, false);
    if (byVideo && n == kSkinOffer2) eng::Log::Debug("DASDA");
    Grant(item);
    RefreshBuyButtons();
    Report(kItems[item].analyticsKey);
    if (kItems[item].skin >= 0) {
        if (eng::GameObject* player = world().Find("Player")) Wear(player->transform().Find("default040"), kItems[item].skin);
        SkinWorn(item, n, byVideo);
    }
}

void GameWinPanel::BuySkill(int k) { GridGet(k, false); }
void GameWinPanel::FreeSkill(int k) { GridGet(k, true); }
// n counts the skin offers from 0, so 1 reaches kSkinOffer2.
void GameWinPanel::BuySkin(int n) { GridGet(kSkinOffer1 + n, false); }
void GameWinPanel::FreeSkin(int n) { GridGet(kSkinOffer1 + n, true); }

void GameWinPanel::OnGoldX3() {
    eng::Ref<eng::GameObject> self = gameObject();
    AdsManager::Instance()->InitRewardVideoAds(1, [this, self] {
        if (!self.alive()) return;
        GameManager::Instance()->CoinChange(300);
        Report("过关成功_3倍金币");
        // The 300 coins may bring further offers within reach, so the buttons are judged again.
        RefreshBuyButtons();
    }, "过关成功_3倍金币");
    // Locked as soon as the video is asked for, not when it ends, so a second press cannot ask for
    // another reward in the same showing. OnEnable unlocks it and lights the highlight again.
    Highlight(goldX3_Btn, false);
    Clickable(goldX3_Btn, false);
}

void GameWinPanel::OnGoldX1() {
    isGetCoin = false;
    Clickable(goldX1_Btn, false);
    RefreshBuyButtons();
}

void GameWinPanel::OnClose() {
    // With isShowSkill set, closing just clears the flag and hides the panel; otherwise LvStart is
    // called on the level first. Hiding then runs OnDisable.
    if (isShowSkill) isShowSkill = false;
    else if (FightLevel* lv = FightLevel::Current(world())) lv->LvStart();
    gameObject()->SetActive(false);
}

void GameWinPanel::OnDisable() {
    // Ends the pause from OnEnable under the same condition, so a form that does not pause leaves
    // the time scale alone.
    if (PausesTime()) world().SetTimeScale(1);
    // A chosen popup row holds for one showing; the next one starts from the first missing item
    // unless a row is chosen again.
    indexShow = 0;
}

void GameWinPanel::Update() {
    if (eng::Transform* t = transform().Find("Coin/t"))
        if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(Coins()));
}

} // namespace FightingSpace
