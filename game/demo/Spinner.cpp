/*
 * Scaling by frame time keeps the turning speed independent of the frame rate.
 */
#include "game/demo/Spinner.h"

#include "engine/core/World.h"

HC_REGISTER(Spinner, eng::Component)

void Spinner::Update() { transform().Rotate({0, degreesPerSecond * world().time().deltaTime, 0}); }
