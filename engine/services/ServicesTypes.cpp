#include "engine/services/ServicesTypes.h"

void eng::RegisterServicesTypes() {
    // No component or record types yet: list them here when the module gets some.
}
