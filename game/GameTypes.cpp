/*
 * Registers the game's types by calling each subsystem's own function in a fixed order, core first
 * and demo last, so a new subsystem needs an include and a call here.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/arena/ArenaTypes.h"
#include "game/brawler/BrawlerTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/demo/DemoTypes.h"
#include "game/fight/FightTypes.h"
#include "game/freemode/FreemodeTypes.h"
#include "game/ui/GameUiTypes.h"

void RegisterGameTypes() {
    RegisterGameCoreTypes();
    RegisterAdsTypes();
    RegisterGameUiTypes();
    RegisterFightTypes();
    RegisterArenaTypes();
    RegisterBrawlerTypes();
    RegisterFreemodeTypes();
    RegisterDemoTypes();
}
