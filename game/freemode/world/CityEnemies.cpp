/*
 * Free functions that work on the calling enemy's own objects and fields and keep no state here.
 * HideBloodBar has to run before ShowBloodBar, because it records the size the bar later grows
 * back to. Each ShowBloodBar call replaces the pending hide, which waits in a coroutine on the
 * enemy and then shrinks the bar with a tween.
 */
#include "game/freemode/world/CityEnemies.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BornEnemySystem.h"

namespace Modularity {

void HideBloodBar(eng::GameObject* hpCube, glm::vec3& scale) {
    if (!hpCube) return;
    scale = hpCube->transform().localScale();
    hpCube->transform().SetLocalScale(glm::vec3(0.f));
}

namespace {
eng::Task HideLater(eng::Ref<eng::GameObject> cube, float wait, float lose, bool* doMoving) {
    co_await eng::Wait(wait);
    if (*doMoving || !cube.alive()) co_return;
    *doMoving = true;
    // The flag lives on the enemy that runs this sequence; the tween dies with the bar, which is its child.
    eng::Tweens::Scale(cube->transform(), glm::vec3(0.f), lose).OnComplete([cube, doMoving] {
        if (cube.alive()) *doMoving = false;
    });
}
} // namespace

void ShowBloodBar(eng::Component& owner, eng::GameObject* hpCube, float percent, BloodBar bar) {
    if (!hpCube) return;
    eng::Transform& t = hpCube->transform();
    if (!t.children().empty()) {
        eng::Transform& fill = *t.children()[0];
        glm::vec3 s = fill.localScale();
        // Goes straight into the scale, so percent is a fraction: 0.25, not 25.
        s.x = percent;
        fill.SetLocalScale(s);
    }
    // Only a bar at exactly zero is grown, so a hit on one already showing does not restart the
    // growth.
    if (t.localScale() == glm::vec3(0.f)) eng::Tweens::Scale(t, bar.scale, bar.invokeTime);
    // Without this the older wait would still run out: with hideTime 3, hits at 0 s and 2 s hide
    // the bar at 5 s, not 3 s.
    owner.StopCoroutine(bar.hide);
    bar.hide = owner.StartCoroutine(HideLater(eng::Ref<eng::GameObject>(hpCube), bar.hideTime, bar.loseTime, &bar.doMoving));
}

eng::GameObject* DamageEffect(eng::GameObject& vehicle, int stage) {
    eng::Transform* fx = vehicle.transform().Find("Expore");
    if (!fx || stage >= int(fx->children().size())) return nullptr;
    return fx->children()[size_t(stage)]->gameObject();
}

void DamageStages(eng::GameObject& vehicle, int hp, int full, const std::function<void()>& wrecked) {
    // 300 of 1000 gives 0.3 and shows both damage stages, 500 gives 0.5 and shows only the light
    // one. A full of 0 counts as no health left.
    const float r = full > 0 ? float(hp) / float(full) : 0.f;
    eng::Log::Debug(std::to_string(r));
    auto show = [&](int stage) {
        if (eng::GameObject* e = DamageEffect(vehicle, stage)) e->SetActive(true);
    };
    if (hp <= 0) {
        show(2);
        AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 1);
        // The vehicle is still used below, so the callback must leave it valid.
        if (wrecked) wrecked();
    }
    if (r <= 0.7f) show(0);
    if (r <= 0.4f) show(1);
}

void AimAtHero(eng::GameObject* fitCtrl) {
    if (!fitCtrl) return;
    if (Gamemanager* gm = Gamemanager::Existing(); gm && gm->player.alive())
        fitCtrl->transform().LookAt(gm->player->transform().position() + glm::vec3(0, 1, 0));
    // Reached without a living hero too: the fire then shows with the aim it last had.
    fitCtrl->SetActive(true);
}

void LeaveWhenHidden(eng::Component& enemy, BornEnemySystem* spawner, float after) {
    eng::GameObject* o = enemy.gameObject();
    if (spawner) spawner->Leave(o);
    // Skips an object whose destruction is already under way once the spawner has let it go.
    if (!o->isDestroying()) enemy.world().Destroy(o, after);
}

} // namespace Modularity
