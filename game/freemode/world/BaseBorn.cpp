/*
 * Names spawned members by cutting one trailing "(Clone)" and adding the spawner's running number.
 */
#include "game/freemode/world/BaseBorn.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

HC_REGISTER(Modularity::BaseBorn, eng::Component)

namespace Modularity {

void BaseBorn::NameBorn(eng::GameObject& member, int& born) {
    static constexpr std::string_view kCopy = "(Clone)";
    std::string kind = member.name();
    // The length test must come first, as the unsigned subtraction would wrap for shorter names.
    if (kind.size() >= kCopy.size() && kind.compare(kind.size() - kCopy.size(), kCopy.size(), kCopy) == 0)
        kind.resize(kind.size() - kCopy.size());
    // Raised before use, so numbering starts at 1.
    member.SetName(kind + "_" + std::to_string(++born));
}

} // namespace Modularity
