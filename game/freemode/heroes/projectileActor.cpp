#include "game/freemode/heroes/projectileActor.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/freemode/heroes/HeroShots.h"

HC_REGISTER(Modularity::projectileActor, eng::Component)

namespace Modularity {

void projectileActor::Describe(eng::TypeBuilder<projectileActor>& t) {
    t.field("spawnLocator", &projectileActor::spawnLocator).field("bombList", &projectileActor::bombList);
    t.field("bombType", &projectileActor::bombType).field("fitPower", &projectileActor::fitPower);
    t.field("projectileSpeed", &projectileActor::projectileSpeed).field("isPlayer", &projectileActor::isPlayer);
    t.field("shots", &projectileActor::shots);
    t.op("FireStart", &projectileActor::FireStart).op("FireEnd", &projectileActor::FireEnd);
}

void projectileActor::FireStart() {
    if (bombList.empty()) return;
    const auto& kind = bombList[size_t(std::clamp(bombType, 0, int(bombList.size()) - 1))];
    const eng::Transform& from = spawnLocator.alive() ? spawnLocator->transform() : transform();
    if (Launch(world(), kind, from.position(), from.forward(), fitPower, nullptr)) shots += 1;
}

} // namespace Modularity
