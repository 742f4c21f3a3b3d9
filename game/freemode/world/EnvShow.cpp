#include "game/freemode/world/EnvShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(EnvShow, eng::Component)

eng::Task EnvShow::Check() {
    for (;;) {
        ShowNear();
        co_await eng::Wait(kEvery);
    }
}

void EnvShow::ShowNear() {
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return;
    // in a car the hero sits hidden where he got in: the scenery round the car is what he sees
    const eng::GameObject* at = gm->isDriving && gm->driveCar.alive() ? gm->driveCar.get() : gm->player.get();
    const glm::vec3 here = at->transform().position();
    eng::Log::Debug("EnvShow: " + std::to_string(_env.size()) + " objects");
    for (const auto& o : _env) {
        if (!o.alive()) continue;
        const float d = glm::distance(o->transform().position(), here);
        eng::Log::Debug("EnvShow: " + o->name() + " at " + eng::Text::FormatNumber(d, "0.0"));
        o->SetActive(d < SHOWDIS);
    }
}
