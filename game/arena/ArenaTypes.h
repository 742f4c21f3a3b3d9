#pragma once
// Registers the component and record types of game/arena (see "Registering types" in docs/engine.md).
void RegisterArenaTypes();
