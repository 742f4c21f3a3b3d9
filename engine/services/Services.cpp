/*
 * Holds the one set of services the process uses. Ads() and Analytics() make a local service on
 * first use unless one was set, while InstallLocal() builds both from options and replaces what
 * was there. A replaced service may be destroyed, so references returned earlier must not be kept
 * across a change.
 */
#include "engine/services/Services.h"

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/services/HouseAds.h"

namespace eng::Services {

namespace {
struct State {
    std::shared_ptr<AdNetwork> ads;
    // The same object as ads when that is a house network, otherwise null.
    std::shared_ptr<HouseAdNetwork> house;
    std::shared_ptr<eng::Analytics> analytics;
};
State& S() {
    static State s;
    return s;
}
} // namespace

AdNetwork& Ads() {
    auto& s = S();
    if (!s.ads) {
        s.house = std::make_shared<HouseAdNetwork>();
        if (World* w = World::CurrentOrNull()) s.house->Attach(*w);
        s.ads = s.house;
    }
    return *s.ads;
}

eng::Analytics& Analytics() {
    auto& s = S();
    if (!s.analytics) s.analytics = std::make_shared<SqliteAnalytics>(Paths::DataDir());
    return *s.analytics;
}

void SetAds(std::shared_ptr<AdNetwork> ads) {
    S().ads = std::move(ads);
    // Casts the stored pointer, since the parameter has been moved from.
    S().house = std::dynamic_pointer_cast<HouseAdNetwork>(S().ads);
}
void SetAnalytics(std::shared_ptr<eng::Analytics> a) { S().analytics = std::move(a); }
std::shared_ptr<HouseAdNetwork> LocalAds() { return S().house; }

bool InstallLocal(World& world, const LocalOptions& opt, std::string& error) {
    HouseAdSettings settings;
    // A failed load leaves settings at their defaults, so installation goes on and only the result
    // reports it.
    bool ok = opt.adSettingsFile.empty() || HouseAdSettings::Load(opt.adSettingsFile, settings, error);
    for (const std::string& key : opt.failingAds) settings.Fail(key);
    auto net = std::make_shared<HouseAdNetwork>(settings);
    net->Attach(world);
    if (opt.headless)
        net->SetPresenter(std::make_shared<HeadlessAdPresenter>(
            net, opt.watchAds ? HeadlessAdPresenter::Mode::Watch : HeadlessAdPresenter::Mode::Skip));
    SetAds(net);
    SetAnalytics(std::make_shared<SqliteAnalytics>(opt.dataDir.empty() ? Paths::DataDir() : opt.dataDir));
    return ok;
}

} // namespace eng::Services
