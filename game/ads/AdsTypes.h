#pragma once
// Registers the component and record types of game/ads (see "Registering types" in docs/engine.md).
void RegisterAdsTypes();
