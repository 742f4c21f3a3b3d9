/*
 * Holds the journal that the probe components write into and registers those components with the
 * engine.
 */
#include "Probe.h"

namespace probe {
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
void Note(const std::string& s) { Journal().push_back(s); }
std::string JournalText() {
    std::string out;
    // The comma goes in only once there is text before it, so entries a and b give "a,b" with none
    // in front.
    for (auto& s : Journal()) out += (out.empty() ? "" : ",") + s;
    return out;
}
} // namespace probe

HC_REGISTER(probe::Probe, eng::Component)
HC_REGISTER(probe::IntOnly, eng::Component)
HC_REGISTER_RECORD(probe::Slot)
HC_REGISTER(probe::Holder, eng::Component)
HC_REGISTER(probe::SubProbe, probe::Probe)
HC_REGISTER(probe::Looker, eng::Component)
HC_REGISTER(probe::Unlisted, eng::Component)

void probe::RegisterProbeTypes() {
    eng::Register<Probe>();
    eng::Register<IntOnly>();
    eng::Register<Slot>();
    eng::Register<Holder>();
    eng::Register<SubProbe>();
    eng::Register<Looker>();
}
