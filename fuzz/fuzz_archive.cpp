// The save archives: the menus' "archiveSign" and the arena's "archiveFight", as a hand-edited or damaged
// preference store may hold them.
#include "Fuzz.h"

#include "engine/core/base/Error.h"
#include "game/arena/LvCtrl.h"
#include "game/core/FightLevel.h"
#include "game/core/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string text = fuzz::Text(data, size);
    ManagerVars vars; // as the configuration asset gives it: four skins and four skills
    vars.playerInfo.skinInfos.resize(4);
    vars.playerInfo.skillS.resize(4);
    std::string problem;
    if (GameManager::RestoreArchive(vars, text, problem)) (void)GameManager::ArchiveText(vars);
    bool locks[3];
    int level = 0;
    try {
        FightLevel::ParseArchive(text, locks, level);
        (void)FightingSpace::LvCtrl::BoundLevelIndex(level);
    } catch (const eng::ParseError&) {
    }
    return 0;
}
