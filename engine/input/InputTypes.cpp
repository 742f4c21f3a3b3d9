#include "engine/input/InputTypes.h"

void eng::RegisterInputTypes() {
    // No component or record types yet: list them here when the module gets some.
}
