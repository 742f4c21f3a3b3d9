#include "engine/tween/TweenTypes.h"

void eng::RegisterTweenTypes() {
    // No component or record types yet: list them here when the module gets some.
}
