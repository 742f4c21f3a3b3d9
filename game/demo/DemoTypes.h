#pragma once
// Registers the component types of the demo scenes (see "Registering types" in docs/engine.md). The
// engine tests that build single demo sources in call the part they build.
void RegisterDemoTypes();
void RegisterAnimDemoTypes();    // AnimDemo.cpp
void RegisterPhysicsDemoTypes(); // PhysicsDemoTypes.cpp (the Physics*.cpp demos)
void RegisterUiDemoTypes();      // UiDemo.cpp
