/*
 * Pays for a won level, moves play on to the next one and loads a scene. OnEnable shrinks two
 * buttons to nothing, and ShowNextUI later grows them back and fills in the reward texts. Reward
 * depends on storyGameLV, which ExitMession changes, so coins have to be paid before the level
 * moves on.
 */
#include "game/freemode/panels/MessionLv.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"

HC_REGISTER(MessionLv, BasePanel)

void MessionLv::Describe(eng::TypeBuilder<MessionLv>& t) {
    t.field("doubleGiftBtn", &MessionLv::doubleGiftBtn).field("nextLVBtn", &MessionLv::nextLVBtn);
    t.field("homeLVBtn", &MessionLv::homeLVBtn).field("gameGift", &MessionLv::gameGift);
    t.field("gameGiftTrouble", &MessionLv::gameGiftTrouble);
    t.op("ShowNextUI", &MessionLv::ShowNextUI).op("OnNextClick", &MessionLv::OnNextClick);
    t.op("OnTripleClick", &MessionLv::OnTripleClick).op("OnHomeClick", &MessionLv::OnHomeClick);
}

namespace {
ManagerVars& Vars() { return *GameManager::Instance()->manager; }
} // namespace

void MessionLv::Start() {
    InitPanelType();
    Bind(nextLVBtn, [this] { OnNextClick(); });
    Bind(doubleGiftBtn, [this] { OnTripleClick(); });
    Bind(homeLVBtn, [this] { OnHomeClick(); });
}

void MessionLv::OnEnable() {
    for (auto* b : {&nextLVBtn, &homeLVBtn})
        if (b->alive()) (*b)->transform().SetLocalScale(glm::vec3(0.f));
    world().After(2, gameObject(), [this] { ShowNextUI(); });
}

void MessionLv::ShowNextUI() {
    for (auto* b : {&nextLVBtn, &homeLVBtn})
        if (b->alive()) eng::Tweens::Scale((*b)->transform(), 1.f, 0.2f);
    const ManagerVars& v = Vars();
    // storyGameLV counts from 0: the first level shows +100 and +300, the third +300 and +900.
    if (gameGift.alive()) gameGift->SetText("+" + std::to_string(Reward(v, kReward)));
    if (gameGiftTrouble.alive()) gameGiftTrouble->SetText("+" + std::to_string(Reward(v, kTripleReward)));
}

void MessionLv::ExitMession(ManagerVars& v) {
    // Every level is reached in turn; after the last the map counts them all done (lvMax = the number of
    // levels) and play goes round to the first again.
    const int n = int(v.messionSysetm.size());
    // With 5 levels, winning index 4 gives next = 5: lvMax becomes 5 and play returns to index 0.
    // Replaying index 1 when lvMax is 4 leaves lvMax alone, so progress is not lost.
    const int next = v.storyGameLV + 1;
    if (next >= v.playerInfo.lvMax) v.playerInfo.lvMax = std::min(next, n);
    v.storyGameLV = next >= n ? 0 : next;
}

void MessionLv::OnNextClick() {
    TwingAndSound(nextLVBtn);
    AdsManager::Instance()->InterstitialAds("无");
    GameManager::Instance()->CoinChange(Reward(Vars(), kReward));
    ExitMession(Vars());
    eng::World& w = world();
    w.After(0.2, gameObject(), [&w] { w.LoadScene(w.activeScene().name); });
}

void MessionLv::OnTripleClick() {
    TwingAndSound(doubleGiftBtn);
    // The video may end after the panel is gone; then nothing is paid and the level stays.
    eng::Ref<MessionLv> self(this);
    AdsManager::Instance()->InitRewardVideoAds(kVideo, [self] {
        if (!self.alive()) return;
        GameManager::Instance()->CoinChange(Reward(Vars(), kTripleReward)); // before the level moves on
        ExitMession(Vars());
        eng::World& w = self->world();
        w.LoadScene(w.activeScene().name);
    }, "任务奖励获得三倍金币");
}

void MessionLv::OnHomeClick() {
    TwingAndSound(homeLVBtn);
    AdsManager::Instance()->InterstitialAds("无");
    eng::World& w = world();
    // The level moves on inside the delayed call, just before the load, and no coins are paid on
    // this way out.
    w.After(0.2, gameObject(), [&w] {
        ExitMession(Vars());
        w.LoadScene(0);
    });
}
