#pragma once
// Registers every type of the game, one list per subsystem, after eng::RegisterEngineTypes() (see
// "Registering types" in docs/engine.md).
void RegisterGameTypes();
