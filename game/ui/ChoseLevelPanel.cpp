/*
 * Builds the level map and keeps one item of it selected, and holds the MenuUi helpers for the
 * menu's panels. Start binds the buttons and calls InitLevel, which spawns the items in path order
 * and selects the newest open one through NextLevelInit; later clicks go through the same method.
 * NextLevelInit redraws the board, sets whether the start button works and stores the level to
 * play in the shared ManagerVars. Item, level and position share one zero-based index, while
 * labels are one higher.
 */
#include "game/ui/ChoseLevelPanel.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/ui/ChoseRolePanel.h"

HC_REGISTER(ChoseLevelPanel, BasePanel)

// ---- shared menu helpers ----------------------------------------------------------------------------

namespace MenuUi {

void Show(const eng::Transform& root, const char* path, bool on) {
    if (eng::Transform* t = root.Find(path)) t->gameObject()->SetActive(on);
}

void SetText(const eng::Transform& root, const char* path, const std::string& text) {
    if (eng::Transform* t = root.Find(path))
        if (auto* label = t->gameObject()->GetComponent<eng::ui::Text>()) label->SetText(text);
}

ChoseRolePanel* HeroSelection(ScencePanemlType::ScenceType scene) {
    // The result is also null when the registered panel carries no ChoseRolePanel.
    eng::GameObject* p = UIManager::Instance()->GetPanel(scene, ScencePanemlType::PanelType::CHOSEROLE);
    return p ? p->GetComponent<ChoseRolePanel>() : nullptr;
}

void ShowHero(ScencePanemlType::ScenceType scene, int skin) {
    if (ChoseRolePanel* role = HeroSelection(scene)) role->OnChooseRole(skin);
}

// GameManager's manager must be set before the first call, since a reference can't stand for none.
ManagerVars& Vars() { return *GameManager::Instance()->manager; }

} // namespace MenuUi

// ---- level map --------------------------------------------------------------------------------------

void ChoseLevelPanel::Describe(eng::TypeBuilder<ChoseLevelPanel>& t) {
    t.field("levelItem", &ChoseLevelPanel::levelItem)
        .field("levelTrans", &ChoseLevelPanel::levelTrans)
        .field("backBtn", &ChoseLevelPanel::backBtn)
        .field("startBtn", &ChoseLevelPanel::startBtn)
        .field("cameraPos", &ChoseLevelPanel::cameraPos)
        .field("levelPos", &ChoseLevelPanel::levelPos)
        .field("levelInfoBord", &ChoseLevelPanel::levelInfoBord);
    t.op("InitLevel", &ChoseLevelPanel::InitLevel)
        .op("NextLevelInit", &ChoseLevelPanel::NextLevelInit)
        .op("OnBackBtnClick", &ChoseLevelPanel::OnBackBtnClick)
        .op("StartGame", &ChoseLevelPanel::StartGame);
}

void ChoseLevelPanel::Start() {
    InitPanelType();
    Bind(backBtn, [this] { OnBackBtnClick(); });
    Bind(startBtn, [this] { StartGame(); });
    InitLevel();
    if (levelTrans.alive()) {
        int n = int(MenuUi::Vars().messionSysetm.size());
        eng::ui::RectOf(levelTrans.get()).SetSizeDelta({float(n) * kItemWidth, 0.f});
    }
}

// Exactly one of the three looks is switched on, so a new look fully replaces the earlier one.
void ChoseLevelPanel::SetLook(eng::GameObject* item, Look look) {
    const eng::Transform& t = item->transform();
    MenuUi::Show(t, "LvOld", look == Look::Old);
    MenuUi::Show(t, "LvNew", look == Look::New);
    MenuUi::Show(t, "Lock", look == Look::Lock);
}

glm::vec3 ChoseLevelPanel::PositionOf(int k) const {
    int have = int(levelPos.size());
    if (k < have) return levelPos[k];
    // Past the authored path: go on with its last step (or one item width when there is none).
    glm::vec3 last = have ? levelPos[have - 1] : glm::vec3(-kItemWidth, 0.f, 0.f);
    glm::vec3 step = have >= 2 ? levelPos[have - 1] - levelPos[have - 2] : glm::vec3(kItemWidth, 0.f, 0.f);
    // With two positions at x 0 and 216, k = 3 gives 216 + 216 * 2 = 648. With none, last starts
    // one width left of the origin, so k = 0 lands on 0.
    return last + step * float(k - have + 1);
}

eng::GameObject* ChoseLevelPanel::Spawn(Look look, int label) {
    eng::GameObject* item = world().Instantiate(*levelItem, levelTrans.get());
    item->SetName("Level" + std::to_string(label)); // replays and tests pick items by label
    SetLook(item, look);
    MenuUi::SetText(item->transform(), "Text", "Level " + std::to_string(label));
    // items_ doesn't hold this item yet, so its size is the new item's own index; adding the item
    // first would shift the whole path by one.
    item->transform().SetLocalPosition(PositionOf(int(items_.size())));
    items_.emplace_back(item);
    return item;
}

void ChoseLevelPanel::InitLevel() {
    if (!levelItem) throw eng::GameError("the level map has no item template (levelItem)");
    if (!levelTrans.alive()) throw eng::GameError("the level map has no content (levelTrans)");
    ManagerVars& v = MenuUi::Vars();
    int n = int(v.messionSysetm.size());
    v.ClampLvMax(); // an authored value; a stored one is clamped where the archive is restored
    // With n = 10 and m = 3 the map gets three completed items, the open one labelled 4 and locked
    // ones labelled 5 to 12: n + 2 in all. With m = n, one locked item still follows.
    const int m = v.playerInfo.lvMax;
    if (int(levelPos.size()) < n + 2)
        eng::Log::Warning(describe() + ": levelPos has " + std::to_string(levelPos.size()) + " positions for " +
                          std::to_string(n + 2) + " level items; the rest continue the path");

    // The listeners belong to the items' buttons, so they hold a Ref and check it instead of
    // relying on this panel still being there.
    eng::Ref<ChoseLevelPanel> self(this);
    auto onClick = [](eng::GameObject* item, std::function<void()> fn) {
        if (auto* btn = item->GetComponent<eng::ui::Button>()) btn->AddListener(std::move(fn));
    };
    for (int i = 0; i < m; ++i)
        onClick(Spawn(Look::Old, i + 1), [self, i] {
            if (self.alive()) self->NextLevelInit(i);
        });
    // Reads lvMax at the click, whereas the completed items keep the index they were made with.
    onClick(Spawn(Look::New, m + 1), [self] {
        if (self.alive()) self->NextLevelInit(MenuUi::Vars().playerInfo.lvMax);
    });
    // Needs item m in items_, so it comes after the spawn of the open item. The locked items that
    // follow get no listener.
    NextLevelInit(m);
    for (int i = m; i <= n; ++i) Spawn(Look::Lock, i + 2);
}

void ChoseLevelPanel::NextLevelInit(int Level) {
    if (Level < 0 || Level >= int(items_.size())) return;
    // The earlier selection is restyled first, so choosing the selected item again still ends as
    // New.
    if (lvTrans.alive()) SetLook(lvTrans.get(), Look::Old);
    lvTrans = items_[Level];
    SetLook(lvTrans.get(), Look::New);

    ManagerVars& v = MenuUi::Vars();
    const bool playable = Level < int(v.messionSysetm.size());
    std::string steps;
    if (playable)
        for (int k : v.messionSysetm[Level].messionCode) // indices into the step list
            if (k >= 0 && k < int(v.messionCode.size())) steps += v.messionCode[k].messionInfo + "\n";
    if (levelInfoBord.alive()) {
        const eng::Transform& board = levelInfoBord->transform();
        // Past the last level (every level won) the board says so; the completed ones can still be chosen.
        MenuUi::SetText(board, "LevelShow", playable ? "Level " + std::to_string(Level + 1) : std::string(kAllDone));
        // Level index 2, labelled 3, shows +300.
        MenuUi::SetText(board, "RewardGift", playable ? "+" + std::to_string(100 * (Level + 1)) : std::string());
        MenuUi::SetText(board, "InfoBord", playable ? steps : std::string(kAllDoneInfo));
    }
    // Each choice resets the completion of all levels, not just that of the chosen one.
    for (MessionSysetm& s : v.messionSysetm) s.messionComplete = 0;
    // Every level done: the newest item has no level behind it, so there is nothing to start.
    if (startBtn.alive()) startBtn->SetInteractable(playable);
    // An unplayable choice leaves the earlier storyGameLV in place.
    if (playable) v.storyGameLV = Level;
}

void ChoseLevelPanel::OnBackBtnClick() {
    if (cameraPos.alive()) cameraPos->SetActive(true);
    gameObject()->SetActive(false);
}

void ChoseLevelPanel::StartGame() {
    TurnP(PanelType::CHOSEROLE, false, TweenEffectTypeButton::BIG);
    AdsManager::Instance()->InterstitialAds("无");
    if (cameraPos.alive()) cameraPos->SetActive(true);
    MenuUi::ShowHero(panelInfo.scenceType, 2);
}
