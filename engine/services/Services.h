#pragma once
// The services the game reaches: the ad network and analytics. The app installs the local ones at
// start-up; until then the first use makes them (house ads with default settings on the current world,
// analytics in the data folder).
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"

namespace eng {

class World;
class HouseAdNetwork;

namespace Services {

AdNetwork& Ads();
eng::Analytics& Analytics();
void SetAds(std::shared_ptr<AdNetwork> ads);
void SetAnalytics(std::shared_ptr<eng::Analytics> analytics);

struct LocalOptions {
    std::string dataDir;         // analytics.db goes here
    std::string adSettingsFile;  // empty: default settings
    std::vector<std::string> failingAds; // ad-unit ids (or keys as in the settings' "units") that never load
    bool watchAds = true;        // headless: watch every ad to its end, or skip it
    bool headless = true;        // false: the UI sets its own presenter later
};
// Installs house ads (run by world's frames) and the SQLite analytics. False with the error when the
// ad settings file is bad (defaults are used then).
bool InstallLocal(World& world, const LocalOptions& opt, std::string& error);
std::shared_ptr<HouseAdNetwork> LocalAds();

} // namespace Services
} // namespace eng
