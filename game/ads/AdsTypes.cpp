/*
 * Registers the ad manager, the one type in this list.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"

void RegisterAdsTypes() {
    eng::Register<AdsManager>();
}
