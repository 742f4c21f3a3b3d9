#pragma once
// The fight's win panel (the arena's; the brawler's differs in a few hooks): time stands still while it is open; coin reward (x3 by video, x1), the shop
// grid "SkillShows" (the three skills, then two skin offers; coins or video), the single-offer popup
// "Skill_Show" (a child of the panel) and the close button that starts the next level.
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

namespace FightingSpace {

class GameWinPanel : public BasePanel {
    HC_COMPONENT(GameWinPanel)
public:
    eng::Ref<eng::ui::Button> closeBtn, buySkill_01Btn, buySkill_02Btn, buySkill_03Btn, buySkin_01Btn, buySkin_02Btn;
    eng::Ref<eng::ui::Button> freeSkill_01Btn, freeSkill_02Btn, freeSkill_03Btn, freeSkin_01Btn, freeSkin_02Btn;
    eng::Ref<eng::ui::Button> goldX3_Btn, goldX1_Btn;
    int skill_01Pay = 100, skill_02Pay = 500, skill_03Pay = 5000;
    int skin_01Pay = 6000, skin_02Pay = 9000, skin_03Pay = 12000, skin_04Pay = 20000;
    bool isShowSkill = false;
    int indexShow = 0;
    bool isGetCoin = true;
    bool isThirdSkinBuy = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void setShow() { isShowSkill = true; }
    void SetIndex(int n) { indexShow = n; }
    virtual void OnClose();
    // Skill slot k (0 dodge, 1 ground slam, 2 clap): bought with coins or got by a video.
    void BuySkill(int k);
    void FreeSkill(int k);
    // Skin offer n (0: skin 2, or skin 3 once skin 2 is had; 1: skin 1): bought with coins or got by a video.
    void BuySkin(int n);
    void FreeSkin(int n);
    void OnGoldX3();
    virtual void OnGoldX1();
    // Buy buttons clickable exactly when the coins cover their price and the item is not had yet; what
    // is had shows "got it" on its card and in the popup.
    void RefreshBuyButtons();

    // What can be had here, in the popup's order: skill slots 0-2, then skins 2, 1, 3.
    enum Item { DODGE, SLAM, CLAP, SKIN_2, SKIN_1, SKIN_3, ITEM_COUNT, NONE = -1 };
    // The popup's offer of this showing (NONE when it offers nothing or there is no popup).
    Item popupItem() const { return popupItem_; }

    static void Describe(eng::TypeBuilder<GameWinPanel>& t);

protected:
    // The form's differences.
    virtual bool PausesTime() const { return true; }
    virtual bool HasPopup() const { return true; }
    // The HUD's button of skill slot k, after a showing's check or a grant.
    virtual void HudSkill(int k, bool unlocked);
    // After the handlers are bound at the first activation (before the price texts: PricesFirst).
    virtual void PricesFirst() {}
    virtual void AfterBind();
    virtual void AfterShowing() {}
    // Skin item i was just worn, got from grid offer n.
    virtual void SkinWorn(Item, int, bool) {}
    int Coins() const;

private:
    // Grid offers: 0-2 the skill slots, 3 and 4 the skin offers.
    Item OfferItem(int n, bool byVideo) const;
    int OfferPrice(int n) const;
    bool CanBuy(int n) const;
    void ShowOwned();
    int Price(Item i) const;
    bool Has(Item i) const;
    // Owns or unlocks the item; a skill's HUD button is unlocked with it.
    void Grant(Item i);
    void GridGet(int n, bool byVideo);
    void PriceText(int n);
    void ShowGrid();
    void PreparePopup();
    void PopupGet(Item i);
    Item popupItem_ = NONE;
    bool bound_ = false;
    int listener_ = 0;
};

} // namespace FightingSpace
