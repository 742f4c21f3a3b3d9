// Every component the game registers is found in the header named after its class, somewhere under
// game/; the few that share a file with their family are listed here with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace {

namespace fs = std::filesystem;

// Full registered name -> why the class has no header of its own.
const std::map<std::string, std::string> kSharedFiles = {
    {"FightingSpace.FarAttackEnemyCtrl", "the ranged arena enemy, a few overrides of arena/EnemyCtrl.h"},
    {"FightingSpace.SkillAreaBase", "the skill areas' base, with them in fight/Skill_01Ctrl.h"},
    {"FightingSpace.Skill_02Ctrl", "the second skill area, beside the first in fight/Skill_01Ctrl.h"},
    {"FIGHT3D.Skill_02Ctrl", "the brawler's second skill area, beside the first in brawler/Skill_01Ctrl.h"},
    {"LevelUpPanel", "the city's second reward panel, sharing helpers with freemode/panels/RankUPPanel.h"},
    {"LoadingScence", "the scene loader's screen, driven by core/TarnLoadScene.h beside it"},
    {"AnimDemoDriver", "the animation demo's two parts live together in demo/AnimDemo.h"},
    {"AnimDemoOrbit", "the animation demo's two parts live together in demo/AnimDemo.h"},
    {"Modularity.CamFloowTarget", "the city camera's parts live together in freemode/heroes/FreeCamera.h"},
    {"Modularity.CameraRotate", "the city camera's parts live together in freemode/heroes/FreeCamera.h"},
    {"Modularity.CameraFollow", "the city camera's parts live together in freemode/heroes/FreeCamera.h"},
    {"Modularity.CameraPullIn", "the city camera's parts live together in freemode/heroes/FreeCamera.h"},
};

// Header name -> the texts of the headers of that name.
std::multimap<std::string, std::string> Headers(const fs::path& gameDir) {
    std::multimap<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(gameDir))
        if (e.is_regular_file() && e.path().extension() == ".h") {
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            out.emplace(e.path().stem().string(), text.str());
        }
    return out;
}

// A header of the class's name declares it, inside the class's outermost namespace if it has one.
bool HasOwnHeader(const std::multimap<std::string, std::string>& headers, const eng::TypeInfo& t) {
    const size_t dot = t.name.find('.');
    const std::string ns = dot == std::string::npos ? "" : "namespace " + t.name.substr(0, dot);
    auto [from, to] = headers.equal_range(t.shortName);
    for (auto it = from; it != to; ++it)
        if (it->second.find("HC_COMPONENT(" + t.shortName + ")") != std::string::npos &&
            (ns.empty() || it->second.find(ns) != std::string::npos))
            return true;
    return false;
}

TEST(ComponentFiles, EachGameComponentIsInTheHeaderNamedAfterItsClass) {
    const fs::path game = fs::path(HEROCITY_CONTENT_DIR).parent_path() / "game";
    const auto headers = Headers(game);
    ASSERT_FALSE(headers.empty()) << game;
    int checked = 0;
    for (const eng::TypeInfo* t : eng::Registry::All()) {
        if (!t->isComponent || t->name.rfind("eng.", 0) == 0) continue;
        ++checked;
        const bool shared = kSharedFiles.count(t->name) > 0;
        const bool own = HasOwnHeader(headers, *t);
        EXPECT_TRUE(own || shared) << t->name << ": no game/**/" << t->shortName << ".h";
        EXPECT_FALSE(own && shared) << t->name << " has its own header now: drop it from the shared list";
    }
    EXPECT_GT(checked, 80);
    // Every shared-file entry still names a registered game component.
    for (const auto& [name, why] : kSharedFiles) {
        bool found = false;
        for (const eng::TypeInfo* t : eng::Registry::All()) found = found || (t->isComponent && t->name == name);
        EXPECT_TRUE(found) << name << " (" << why << ") is no registered component";
    }
}

} // namespace
