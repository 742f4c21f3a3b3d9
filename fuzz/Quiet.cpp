/*
 * Turns off the log's standard-error output on the first call and does nothing on later ones.
 */
#include "Fuzz.h"

#include "engine/core/base/Log.h"

void fuzz::Quiet() {
    static bool done = [] {
        eng::Log::SetStderr(false);
        return true;
    }();
    (void)done;
}
