#include "game/freemode/world/BaseEnemy.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/GroundPosMove.h"

HC_REGISTER(Modularity::BaseEnemy, eng::Component)

namespace Modularity {

void BaseEnemy::Die() {
    if (auto* mover = gameObject()->GetComponent<GroundPosMove>()) mover->SetDestination(transform().position());
    world().Destroy(gameObject(), kBodyTime);
    GameManager* gm = GameManager::Instance();
    gm->AddExp(expValue);
    gm->CirmeValueChange(cirValue);
    // The city's own crime count, whose levels the squads read, rises with the same kill.
    Gamemanager::Instance()->GetCirmalValue(cirValue);
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::DIE, 1);
}

} // namespace Modularity
