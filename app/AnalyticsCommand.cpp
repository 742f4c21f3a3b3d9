#include <cstdio>

#include "app/Run.h"
#include "engine/platform/Paths.h"

namespace app {

int RunAnalyticsCommand(const Options& opt) {
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    std::puts("no analytics events recorded");
    return 0;
}

} // namespace app
