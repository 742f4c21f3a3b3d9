#pragma once
// Registers the types of every engine module, in dependency order (see "Registering types" in
// docs/engine.md). The app calls it first, then RegisterGameTypes(); a test or benchmark that links
// only some modules calls their own Register<Module>Types() instead.
namespace eng {
void RegisterEngineTypes();
} // namespace eng
