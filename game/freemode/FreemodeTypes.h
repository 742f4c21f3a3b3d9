#pragma once
// Registers the component and record types of game/freemode (see "Registering types" in docs/engine.md).
void RegisterFreemodeTypes();
