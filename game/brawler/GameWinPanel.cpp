/*
 * Keeps the win panel, the coin balance and the HUD's skill buttons in step. Buttons are found by
 * name under mainPanel, so a missing panel or button is passed over without effect. Visibility
 * follows the level's locks, while HudSkill only makes an unlocked button clickable.
 */
#include "game/brawler/GameWinPanel.h"

#include "engine/core/World.h"
#include "game/brawler/PlayerCtrl.h"
#include "game/core/GameManager.h"

HC_REGISTER(FIGHT3D::GameWinPanel, FightingSpace::GameWinPanel)

namespace FIGHT3D {

namespace {
// The index is the skill slot, the same number that Locked takes.
const char* const kHudButtons[3] = {"DodgeBtn", "SkillBtn_01", "SkillBtn_02"};
}

void GameWinPanel::HudSkill(int k, bool unlocked) {
    if (!mainPanel.alive() || k < 0 || k > 2 || !unlocked) return;
    if (eng::Transform* b = mainPanel->transform().Find(kHudButtons[k]))
        if (auto* btn = b->gameObject()->GetComponent<eng::ui::Button>()) btn->SetInteractable(true);
}

void GameWinPanel::InitSkillIcon() {
    FightLevel* lv = FightLevel::Current(world());
    if (!mainPanel.alive() || !lv) return;
    for (int k = 0; k < 3; ++k)
        if (eng::Transform* b = mainPanel->transform().Find(kHudButtons[k])) b->gameObject()->SetActive(!lv->Locked(k));
}

// Integer division drops the part below a hundred: with 1234 coins the second price is 1500 and
// the third 11200.
void GameWinPanel::PricesFirst() {
    const int coins = Coins();
    skill_01Pay = 100;
    skill_02Pay = coins / 100 * 100 + 300;
    skill_03Pay = coins / 100 * 100 + 10000;
}

void GameWinPanel::OnGoldX1() {
    FightingSpace::GameWinPanel::OnGoldX1();
    GameManager::Instance()->CoinChange(kBaseReward);
    RefreshBuyButtons();
}

void GameWinPanel::OnClose() {
    // The flag is cleared right after paying, so closing again does not pay twice.
    if (isGetCoin) GameManager::Instance()->CoinChange(kBaseReward);
    isGetCoin = false;
    // The level number was already raised by the win, so this shows the next level's set piece.
    if (FightLevel* lv = FightLevel::Current(world())) lv->LvStart();
    gameObject()->SetActive(false);
}

void GameWinPanel::OnDisable() {
    FightingSpace::GameWinPanel::OnDisable();
    InitSkillIcon();
}

// Skin offer 1 by video: skin 3 brings its lightning, skin 2 none; the fire of skin 1 goes either way.
void GameWinPanel::SkinWorn(Item i, int offer, bool byVideo) {
    if (!byVideo || offer != 3) return;
    if (eng::GameObject* player = world().Find("Player")) {
        if (eng::Transform* fx = player->transform().Find("FX_Electricity_02")) {
            if (i == SKIN_3) fx->gameObject()->SetActive(true);
            if (i == SKIN_2) fx->gameObject()->SetActive(false);
        }
        if (auto* p = player->GetComponent<PlayerCtrl>())
            for (auto& f : p->fireFX)
                if (f.alive()) f->SetActive(false);
    }
}

} // namespace FIGHT3D
