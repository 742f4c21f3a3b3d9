#pragma once
#include "app/Cli.h"

namespace app {
int RunGame(const Options& opt);
int RunPrefsCommand(const Options& opt);
int RunAnalyticsCommand(const Options& opt);
} // namespace app
