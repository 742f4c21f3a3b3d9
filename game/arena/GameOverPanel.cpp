/*
 * Offers a beaten fighter another life after a reward video, or the way back to the menu. OnAgain
 * waits for the video and hands over to Revive, which restarts time, revives the fighter and hides
 * the panel.
 */
#include "game/arena/GameOverPanel.h"

#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/FightLevel.h"
#include "game/ui/SetPanel.h"

HC_REGISTER(GameOverPanel, BasePanel)

void GameOverPanel::Describe(eng::TypeBuilder<GameOverPanel>& t) {
    t.field("againgBtn", &GameOverPanel::againgBtn).field("homeBTn", &GameOverPanel::homeBTn);
    t.field("playerCtrl", &GameOverPanel::playerCtrl).field("playerCtrl2", &GameOverPanel::playerCtrl2);
    t.op("OnAgain", &GameOverPanel::OnAgain).op("Revive", &GameOverPanel::Revive).op("OnHome", &GameOverPanel::OnHome);
}

void GameOverPanel::Start() {
    InitPanelType();
    Bind(againgBtn, [this] { OnAgain(); });
    Bind(homeBTn, [this] { OnHome(); });
}

void GameOverPanel::OnAgain() {
    eng::Ref<eng::GameObject> self = gameObject();
    AdsManager::Instance()->InitRewardVideoAds(1, [this, self] {
        // The video ends later, when the panel may be gone, so self is tested before this is used.
        if (self.alive()) Revive();
    }, "重新开始游戏");
}

void GameOverPanel::Revive() {
    world().SetTimeScale(1);
    // playerCtrl wins over playerCtrl2; if neither yields a fighter, the level's own one is used.
    eng::GameObject* fighter = playerCtrl.alive() ? playerCtrl->gameObject() : playerCtrl2.get();
    FightFighter* f = FightFighter::Of(fighter);
    if (!f)
        if (FightLevel* lv = FightLevel::Current(world())) f = lv->Fighter();
    if (f) f->Revive();
    gameObject()->SetActive(false);
}

void GameOverPanel::OnHome() {
    world().SetTimeScale(1);
    TwingAndSound(homeBTn);
    world().LoadScene(kMenuScene);
}
