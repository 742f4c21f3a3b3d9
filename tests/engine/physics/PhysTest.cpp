/*
 * Registers Recorder with the component system in one source file.
 */
#include "PhysTest.h"

HC_REGISTER(phys::Recorder, eng::Component)
