/*
 * Fills the strip of level markers before a fight and starts the level when play is pressed. The
 * LEVEL_SHOWN note, listened to from Awake on, can bring InitLevelShow before Start has run, so
 * the one-time binding of buttons sits in Register, which whichever comes first calls.
 */
#include "game/fight/GameStartPanel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/FightForm.h"
#include "game/core/FightLevel.h"
#include "game/core/ManagerVars.h"

HC_REGISTER(FightingSpace::GameStartPanel, BasePanel)

namespace FightingSpace {

void GameStartPanel::Register() {
    if (registered_) return;
    registered_ = true;
    InitPanelType();
    Bind(playBtn, [this] { OnPlay(); });
    Bind(setBtn, [this] { StartCoroutine(TurnPanel(PanelType::SET, true)); });
    Bind(formBtn, [this] { OnSwitchForm(); });
}

void GameStartPanel::Awake() {
    listener_ = FightLevel::Listen(world(), [this](FightNote note, int value) {
        if (note == FightNote::LEVEL_SHOWN && FightLevel::IsLevelPanel(gameObject())) ShowLevel(value);
    });
}

void GameStartPanel::OnDestroy() {
    if (listener_) FightLevel::Unlisten(world(), listener_);
    listener_ = 0;
}

void GameStartPanel::Start() {
    // The level controller may have shown this panel already; registering must not hide it then.
    bool shown = registered_;
    Register();
    if (shown) gameObject()->SetActive(true);
}

void GameStartPanel::InitLevelShow(int levelID) {
    if (!registered_) Register();
    levelID = std::clamp(levelID, 0, FightLevel::kLastLevel - 1); // the markers' numbers stay inside int range
    // The strip shows the block of five that holds the level. Index 3 gives first = 1 and current
    // = 3, so the markers read 1 to 5 with 4 attacked; index 7 gives first = 6 and current = 2, so
    // they read 6 to 10 with 8 attacked.
    const int c = levelID % 10;
    const int first = c <= 4 ? levelID - c + 1 : levelID - c + 6;
    const int current = c <= 4 ? c : c - 5;
    eng::Transform* area = levelShowTrans.alive() ? levelShowTrans->transform().Find("Area") : nullptr;
    if (area) {
        for (int k = 0; k < area->childCount(); ++k) {
            eng::Transform* m = area->GetChild(k);
            auto show = [m](const char* child, bool on) {
                if (eng::Transform* t = m->Find(child)) t->gameObject()->SetActive(on);
            };
            show("Finished", k < current);
            show("Attacking", k == current);
            show("Locked", k > current);
            if (eng::Transform* t = m->Find("Text"))
                if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>()) text->SetText(std::to_string(first + k));
        }
    }
    // Shown last, when the markers already carry the new level.
    gameObject()->SetActive(true);
}

void GameStartPanel::OnPlay() {
    gameObject()->SetActive(false);
    // With no level in charge, play just hides the panel.
    if (FightLevel* lv = FightLevel::Current(world())) lv->GameStart();
}

void GameStartPanel::Update() {
    if (coin.alive()) coin->SetText(std::to_string(ManagerVars::GetManagerVars()->playerInfo.playerCoin));
}

} // namespace FightingSpace

namespace FightingSpace {

void GameStartPanel::OnSwitchForm() {
    // The choice is made and applied before the reload, so the scene loads in the other form.
    FightForm::Choose(Brawler() ? FightForm::Form::Arena : FightForm::Form::Brawler);
    FightForm::Apply(world());
    world().LoadScene(FightForm::kScene);
}

} // namespace FightingSpace
