#pragma once
// Registers the component types of game/fight, what the two fight forms share (see "Registering types"
// in docs/engine.md).
void RegisterFightTypes();
