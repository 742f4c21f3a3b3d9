#pragma once
#include <functional>

#include "app/Cli.h"

namespace eng {
class World;
}

namespace app {
// prepare: the game's own set-up of the world before the first scene is loaded (preferences are open).
int RunGame(const Options& opt, const std::function<void(eng::World&)>& prepare = {});
int RunPrefsCommand(const Options& opt);
int RunAnalyticsCommand(const Options& opt);
} // namespace app
