#include "game/freemode/heroes/ComPanionPlaneBaseShotting.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HeroShots.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"

HC_REGISTER(Modularity::ComPanionPlaneBaseShotting, eng::Component)

namespace Modularity {

void ComPanionPlaneBaseShotting::Describe(eng::TypeBuilder<ComPanionPlaneBaseShotting>& t) {
    t.field("transClose", &ComPanionPlaneBaseShotting::transClose).field("Shots", &ComPanionPlaneBaseShotting::Shots);
    t.field("player", &ComPanionPlaneBaseShotting::player).field("ShotIndex", &ComPanionPlaneBaseShotting::ShotIndex);
    t.field("fireTime", &ComPanionPlaneBaseShotting::fireTime).field("floowTime", &ComPanionPlaneBaseShotting::floowTime);
    t.field("blood", &ComPanionPlaneBaseShotting::blood).field("changeEnemyTime", &ComPanionPlaneBaseShotting::changeEnemyTime);
    t.field("slot", &ComPanionPlaneBaseShotting::slot);
    t.op(Msg::BeAttack, &ComPanionPlaneBaseShotting::BeAttack);
}

void ComPanionPlaneBaseShotting::Start() { StartCoroutine(Shoot()); }

void ComPanionPlaneBaseShotting::LateUpdate() {
    if (!transClose.alive()) return;
    const glm::vec3 want = transClose->transform().position();
    const float k = std::clamp(world().time().deltaTime / std::max(floowTime, 1e-3f), 0.f, 1.f);
    transform().SetPosition(glm::mix(transform().position(), want, k));
    if (player.alive()) transform().SetRotation(player->transform().rotation());
}

eng::Task ComPanionPlaneBaseShotting::Shoot() {
    for (;;) {
        co_await eng::Wait(fireTime);
        if (Shots.empty()) continue;
        eng::GameObject* e = NearestEnemy(transform().position(), 40);
        if (!e) continue;
        ShotIndex = (ShotIndex + 1) % 10;
        eng::Transform* muzzle = transform().Find("Player_2017FeiDan");
        const glm::vec3 at = muzzle ? muzzle->position() : transform().position();
        if (eng::GameObject* s = Launch(world(), Shots[size_t(ShotIndex) % Shots.size()], at,
                                        e->transform().position() + glm::vec3(0, 1, 0) - at, 10, e))
            PlayerSkillCtrlBase::ChangeLayer(s->transform(), 10);
    }
}

void ComPanionPlaneBaseShotting::OnDestroy() {
    Gamemanager* gm = Gamemanager::Existing();
    if (!gm) return;
    auto& list = gm->liaoJiList;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r.get() == gameObject(); }), list.end());
    if (!player.alive() || slot < 0) return;
    if (auto* skills = player->GetComponent<PlayerSkillCtrlBase>())
        if (size_t(slot) < skills->rebortClass.liaoJiTrans.size()) skills->rebortClass.liaoJiTrans[size_t(slot)].isInit = false;
}

} // namespace Modularity
