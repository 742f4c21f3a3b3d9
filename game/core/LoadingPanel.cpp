#include "game/core/LoadingPanel.h"

#include "engine/core/World.h"
#include "game/core/FightForm.h"
#include "game/core/GameManager.h"

HC_REGISTER(LoadingPanel, BasePanel)

void LoadingPanel::OnEnable() {
    if (started()) StartCoroutine(TurnScence());
}

eng::Task LoadingPanel::TurnScence() {
    co_await eng::Wait(0.15);
    if (eng::GameObject* cam = world().Find("CameraTrans")) cam->SetActive(false);
    co_await eng::Wait(0.5);
    int type = GameManager::Instance()->manager->GameType;
    if (type >= 1 && type <= 3) world().LoadScene("FreeModeGame");
    else if (type == 4) {
        FightForm::Apply(world());
        world().LoadScene(FightForm::kScene);
    }
}
