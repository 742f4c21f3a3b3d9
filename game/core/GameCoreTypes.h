#pragma once
// Registers the component and record types of game/core (see "Registering types" in docs/engine.md).
void RegisterGameCoreTypes();
