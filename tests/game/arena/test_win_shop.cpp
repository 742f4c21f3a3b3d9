// The arena win panel's shop: which offers the grid and the single-offer popup show, what they cost,
// and where a bought skin ends up. The real fight scene, reached from the menu with its house ads and
// analytics recorder.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/SkinnedMesh.h"
#include "engine/render/Texture.h"
#include "game/arena/LvCtrl.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuScene.h" // the house ads and the analytics recorder of the menu tests
#include "game/fight/GameWinPanel.h"

namespace {
using FightingSpace::GameWinPanel;
using Mode = eng::HeadlessAdPresenter::Mode;

const char* const kGrid[] = {"Skill_01Get", "Skill_02Get", "Skill_03Get", "Skin_01Get", "Skin_02Get"};
const char* const kPopupShows[] = {"SkillShow_1", "SkillShow_2", "SkillShow_3", "SkinShow_1", "SkinShow_2", "SkinShow_3"};
const char* const kHud[] = {"DodgeBtn", "SkillBtn_01", "SkillBtn_02"};

// Slot k's lock in an "archiveFight" text ("True-False-True_3").
bool LockedIn(const std::string& archive, int k) {
    size_t at = 0;
    for (int i = 0; i < k; ++i) at = archive.find('-', at) + 1;
    return archive.compare(at, 4, "True") == 0;
}

struct Shop {
    menu_test::MenuScene menu; // the player comes from the menu: house ads, analytics recorder, gateway
    eng::test::TestWorld& t = menu.t;
    eng::GameObject* win = nullptr;
    GameWinPanel* panel = nullptr;

    // locks: "archiveFight" ("True-True-True_0": slots 0-2 locked, level 1); skins: owned besides skin 0;
    // both are in place before the panel's first activation.
    Shop(const std::string& locks, std::set<int> skins = {}, int coins = 0, Mode ads = Mode::Watch) : menu({}, ads) {
        t.prefs().SetString("archiveFight", locks);
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load("FightingScence_9.14");
        auto& info = vars().playerInfo;
        for (int k = 1; k < int(info.skinInfos.size()); ++k) info.skinInfos[size_t(k)].isLock = skins.count(k) > 0;
        info.playerCoin = coins;
        t.Frames(2);
        win = t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
        panel = win->GetComponent<GameWinPanel>();
    }
    ManagerVars& vars() { return menu.vars(); }
    void Open() {
        win->SetActive(true);
        t.Frames(1);
    }
    eng::GameObject* at(const std::string& path) { return menu_test::MenuScene::at(win, path); }
    bool on(const std::string& path) { return menu_test::MenuScene::on(at(path)); }
    eng::ui::Button* button(const std::string& path) { return at(path)->GetComponent<eng::ui::Button>(); }
    std::string text(const std::string& path) { return at(path)->GetComponentInChildren<eng::ui::Text>(true)->GetText(); }
    void click(const std::string& path) { menu.click(at(path)); }
    std::set<std::string> grid() {
        std::set<std::string> out;
        for (const char* g : kGrid)
            if (on(std::string("SkillShows/") + g)) out.insert(g);
        return out;
    }
    std::string popup() {
        std::string out;
        for (const char* p : kPopupShows)
            if (on(std::string("Skill_Show/") + p)) out += (out.empty() ? "" : "+") + std::string(p);
        return out;
    }
    bool hudLocked(const char* name) {
        eng::Transform* b = t->Find("Maincanvas")->transform().Find(std::string("MainPanel/") + name);
        return b->Find("Clock")->gameObject()->activeSelf() && !b->gameObject()->GetComponent<eng::ui::Button>()->interactable;
    }
    int reports(const std::string& key) {
        int n = 0;
        for (auto& r : menu.events->rows) n += r.name == "小游戏玩统计" && r.key == key && r.value == "摘要：1";
        return n;
    }
    // Every part of the fighter's suit wears the skin's texture (bare skin and hair keep their colour): the
    // skinned model is drawn with the renderer's texture, and any rigid part under the rig takes it too.
    std::shared_ptr<eng::Texture> worn(bool& same) {
        auto* skin = t->Find("Player/default040")->GetComponent<eng::SkinnedMeshRenderer>();
        auto parts = skin->parts();
        same = skin->modelData() || !parts.empty();
        for (auto* p : parts)
            if (p->takesSkin) same = same && p->material().mainTexture == skin->material().mainTexture;
        return skin->material().mainTexture;
    }
};

TEST(WinShop, GridAndPopupFollowTheLocksAndTheSkinsOwned) {
    struct Case {
        const char* locks;
        std::set<int> skins;
        std::set<std::string> grid;
        const char* popup;
        const char* skinOffer1Price;
    };
    const Case cases[] = {
        {"True-True-True_0", {}, {"Skill_01Get"}, "SkillShow_1", " 6000"}, // the dodge first
        {"False-True-True_0", {}, {"Skill_02Get", "Skill_03Get"}, "SkillShow_2", " 6000"},
        {"False-False-True_0", {}, {"Skill_03Get"}, "SkillShow_3", " 6000"},
        {"False-False-False_0", {}, {"Skin_01Get", "Skin_02Get"}, "SkinShow_1", " 6000"},
        {"False-False-False_0", {2}, {"Skin_01Get", "Skin_02Get"}, "SkinShow_2", " 12000"}, // offer 1 is skin 3
        {"False-False-False_0", {3}, {"Skin_02Get"}, "SkinShow_1", " 6000"},               // no offer 1
        {"False-False-False_0", {1, 2, 3}, {"Skin_01Get"}, "", " 12000"},                  // nothing left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locks + std::string(" skins ") + std::to_string(c.skins.size()) + " popup " + c.popup);
        Shop s(c.locks, c.skins, 100000);
        s.Open();
        EXPECT_EQ(s.grid(), c.grid);
        EXPECT_EQ(s.popup(), c.popup);
        const bool offers = *c.popup != 0;
        EXPECT_EQ(s.button("Skill_Show/Buy_Btn")->listenerCount(), offers ? 1 : 0);
        EXPECT_EQ(s.button("Skill_Show/Free_Btn")->listenerCount(), offers ? 1 : 0);
        EXPECT_EQ(s.text("SkillShows/Skin_01Get/Buy_Btn"), c.skinOffer1Price);
        EXPECT_EQ(s.text("SkillShows/Skill_03Get/Buy_Btn"), " 5000");
        // The HUD's skill buttons follow their locks (the dodge on showing, the others on first activation).
        for (int k = 0; k < 3; ++k) EXPECT_EQ(s.hudLocked(kHud[k]), LockedIn(c.locks, k)) << kHud[k];
    }
}

// Slot 2 costs 5000: clickable only from 5000 on, and bought once — after a refresh 0 coins buy nothing.
TEST(WinShop, FiveThousandCoinsBuyTheClapOnce) {
    for (int coins : {4999, 5000}) {
        SCOPED_TRACE(coins);
        Shop s("False-True-True_0", {}, coins);
        s.Open();
        auto* lv = FightingSpace::LvCtrl::Find();
        EXPECT_EQ(s.panel->buySkill_03Btn->IsInteractable(), coins >= 5000);
        s.menu.tap(s.panel->buySkill_03Btn); // greyed below 5000 and once bought
        EXPECT_EQ(lv->fightGameSkills[2].islock, coins < 5000);
        EXPECT_EQ(s.vars().playerInfo.playerCoin, coins >= 5000 ? 0 : coins);
        EXPECT_EQ(s.reports("购买技能_03_击掌"), coins >= 5000 ? 1 : 0);
        s.click("GoldX1"); // refreshes the buy buttons
        s.menu.tap(s.panel->buySkill_03Btn); // greyed below 5000 and once bought
        EXPECT_EQ(s.vars().playerInfo.playerCoin, coins >= 5000 ? 0 : coins);
        EXPECT_EQ(s.hudLocked("SkillBtn_02"), coins < 5000);
    }
}

TEST(WinShop, PopupRowsByIndexShow) {
    struct Case {
        const char* locks;
        std::set<int> skins;
        int index;
        const char* popup;
        const char* price;
        bool affordable; // with 6000 coins
    };
    const Case cases[] = {
        {"True-True-True_0", {}, 0, "SkillShow_1", "100", true},
        {"False-True-True_0", {}, 0, "SkillShow_2", "500", true},
        {"False-False-False_0", {2}, 0, "SkinShow_2", "9000", false}, // skin 2 owned: skin 1 next
        {"False-False-False_0", {1, 2}, 0, "SkinShow_3", "12000", false},
        {"True-True-True_0", {}, 3, "SkillShow_3", "5000", true},  // chosen, whatever is missing
        {"True-True-True_0", {}, 4, "SkinShow_1", "6000", true},
        {"False-False-False_0", {1, 2, 3}, 6, "SkinShow_3", "12000", false}, // chosen even when owned
        {"True-True-True_0", {}, 7, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locks) + " index " + std::to_string(c.index));
        Shop s(c.locks, c.skins, 6000);
        s.panel->SetIndex(c.index);
        s.Open();
        EXPECT_EQ(s.popup(), c.popup);
        if (*c.popup) {
            EXPECT_EQ(s.text("Skill_Show/Coin_Text"), c.price);
            EXPECT_EQ(s.button("Skill_Show/Buy_Btn")->interactable, c.affordable);
        }
        s.click("CloseBtn");
        EXPECT_EQ(s.panel->indexShow, 0) << "reset when hidden";
    }
}

// A skin taken from the grid or the popup, by coins or by video, is worn by the fighter on the next frame.
TEST(WinShop, ASkinFromTheGridOrThePopupReachesTheFighter) {
    struct Case {
        const char* route;
        const char* button; // under the win panel
        Mode ads;
        int skin;           // owned afterwards (-1: none)
        int coins;          // from 20000
        const char* report; // grid analytics ("" for none)
    };
    const Case cases[] = {
        {"grid coins", "SkillShows/Skin_02Get/Buy_Btn", Mode::Watch, 1, 11000, "购买皮肤_02"},
        {"grid video", "SkillShows/Skin_01Get/Free_Btn", Mode::Watch, 2, 20000, "购买皮肤_01"},
        {"popup coins", "Skill_Show/Buy_Btn", Mode::Watch, 2, 14000, ""},
        {"popup video", "Skill_Show/Free_Btn", Mode::Watch, 2, 20000, ""},
        {"popup video skipped", "Skill_Show/Free_Btn", Mode::Skip, -1, 20000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Shop s("False-False-False_0", {}, 20000, c.ads);
        s.t.Seconds(2); // the videos load
        s.Open();
        ASSERT_EQ(s.popup(), "SkinShow_1");
        bool same = false;
        auto before = s.worn(same);
        s.click(c.button);
        s.t.Seconds(8); // a video plays to its end
        auto& skins = s.vars().playerInfo.skinInfos;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(skins[size_t(k)].isLock, k == c.skin) << k;
        EXPECT_EQ(s.vars().playerInfo.playerCoin, c.coins);
        auto now = s.worn(same);
        EXPECT_EQ(now, c.skin < 0 ? before : skins[size_t(c.skin)].spriteMaritalTexture.ptr);
        EXPECT_TRUE(same) << "every part wears the skin";
        for (const char* key : {"购买皮肤_01", "购买皮肤_02", "购买皮肤_03"})
            EXPECT_EQ(s.reports(key), std::string(key) == c.report ? 1 : 0) << key;
        const bool popupGot = c.skin == 2; // the popup's offer, had from wherever it was got
        EXPECT_EQ(s.on("Skill_Show/Image"), popupGot);
        EXPECT_EQ(s.on("Skill_Show/Buy_Btn"), !popupGot);
    }
}

// Closing a panel opened for a single offer starts no level; after a win it starts the next one.
TEST(WinShop, ClosingASingleOfferStartsNoLevel) {
    for (bool single : {true, false}) {
        Shop s("True-True-True_0");
        auto* lv = FightingSpace::LvCtrl::Find();
        const int level = lv->lvID;
        if (single) s.panel->setShow();
        s.Open();
        EXPECT_EQ(s.t->time().timeScale, 0);
        s.click("CloseBtn");
        EXPECT_FALSE(s.win->activeSelf());
        EXPECT_FALSE(s.panel->isShowSkill);
        EXPECT_EQ(lv->lvID, single ? level : level + 1) << single;
        EXPECT_EQ(s.t->time().timeScale, 1);
    }
}
// What is got is had: its card and the popup say "已获得" at once, whichever way it was got, a finger
// can buy it no more, and no refresh of the buy buttons (x1, or the x3 video's coins) sells it again.
// The player has coins enough for two purchases of it.
TEST(WinShop, WhatIsGotShowsGotItAndIsNeverSoldAgain) {
    struct Case {
        const char* route;
        const char* locks;
        const char* card;   // under "SkillShows"
        const char* button; // under the win panel
        int itemPrice;      // its price in coins
        bool byVideo;
        bool x3; // the refresh by the x3 video, else by x1
    };
    const Case cases[] = {
        {"slam by coins on its card", "False-True-True_0", "Skill_02Get", "SkillShows/Skill_02Get/Buy_Btn", 500, false, false},
        {"roll by coins on its card", "True-True-True_0", "Skill_01Get", "SkillShows/Skill_01Get/Buy_Btn", 100, false, true},
        {"slam by video on its card", "False-True-True_0", "Skill_02Get", "SkillShows/Skill_02Get/Free_Btn", 500, true, false},
        {"slam by coins in the popup", "False-True-True_0", "Skill_02Get", "Skill_Show/Buy_Btn", 500, false, true},
        {"roll by video in the popup", "True-True-True_0", "Skill_01Get", "Skill_Show/Free_Btn", 100, true, false},
        {"skin 2 by coins on its card", "False-False-False_0", "Skin_01Get", "SkillShows/Skin_01Get/Buy_Btn", 6000, false, true},
        {"skin 2 by video in the popup", "False-False-False_0", "Skin_01Get", "Skill_Show/Free_Btn", 6000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Shop s(c.locks, {}, 2 * c.itemPrice + 1000);
        const int start = s.vars().playerInfo.playerCoin;
        s.t.Seconds(2); // the videos load
        s.Open();
        const std::string card = std::string("SkillShows/") + c.card;
        ASSERT_TRUE(s.on(card));
        auto gotIt = [&](const std::string& where) {
            EXPECT_TRUE(s.at(where + "/Image")->activeInHierarchy()) << where;
            EXPECT_EQ(s.text(where + "/Image"), "已获得") << where;
            EXPECT_FALSE(s.at(where + "/Buy_Btn")->activeInHierarchy()) << where;
            EXPECT_FALSE(s.at(where + "/Free_Btn")->activeInHierarchy()) << where;
        };
        auto buyAgain = [&] {
            for (const char* b : {"/Buy_Btn", "/Free_Btn"}) {
                s.menu.tap(s.at(card + b)->GetComponent<eng::ui::Button>());
                s.menu.tap(s.at(std::string("Skill_Show") + b)->GetComponent<eng::ui::Button>());
                s.t.Seconds(8); // a video would play to its end
            }
        };
        s.menu.tap(s.at(c.button)->GetComponent<eng::ui::Button>());
        s.t.Seconds(8);
        const int after = start - (c.byVideo ? 0 : c.itemPrice);
        EXPECT_EQ(s.vars().playerInfo.playerCoin, after);
        gotIt(card);
        gotIt("Skill_Show"); // the popup offers the same item
        buyAgain();
        EXPECT_EQ(s.vars().playerInfo.playerCoin, after) << "bought once";
        // The coin reward refreshes the buy buttons: still had, still not for sale.
        if (c.x3) {
            s.click("GoldX3");
            s.t.Seconds(8);
        } else {
            s.click("GoldX1");
        }
        const int rewarded = after + (c.x3 ? 300 : 0);
        EXPECT_EQ(s.vars().playerInfo.playerCoin, rewarded);
        gotIt(card);
        gotIt("Skill_Show");
        buyAgain();
        EXPECT_EQ(s.vars().playerInfo.playerCoin, rewarded) << "not sold again after the refresh";
        GameManager::Instance()->SetArchive();
        const std::string stored = s.t.prefs().GetString(GameManager::kArchiveKey);
        EXPECT_EQ(stored.substr(0, stored.find('_')), std::to_string(rewarded)) << "the coins in the store";
        // The next showing's popup offers the next item, its buttons for a finger again.
        s.click("CloseBtn");
        s.Open();
        EXPECT_FALSE(s.on("Skill_Show/Image"));
        for (const char* b : {"Skill_Show/Buy_Btn", "Skill_Show/Free_Btn"}) EXPECT_TRUE(s.at(b)->activeInHierarchy()) << b;
        EXPECT_TRUE(s.button("Skill_Show/Free_Btn")->interactable);
        EXPECT_EQ(s.button("Skill_Show/Buy_Btn")->interactable, rewarded >= std::stoi(s.text("Skill_Show/Coin_Text")));
    }
}
} // namespace
