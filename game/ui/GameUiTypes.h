#pragma once
// Registers the component and record types of game/ui (see "Registering types" in docs/engine.md).
void RegisterGameUiTypes();
