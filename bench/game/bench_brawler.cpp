// The brawler form of the fight scene with 30 enemies on the navigation mesh at once: the cost of a
// frame with and without drawing. The fighter cannot die, so the crowd keeps roaming, closing in,
// taking turns and shooting for the whole run.
#include "bench/game/CrowdBench.h"

#include "game/brawler/PlayerCtrl.h"
#include "game/brawler/LVCtrl.h"

#include "engine/ui/UiSystem.h"

namespace {

constexpr int kEnemies = 30;

// Level 1 started by its play button, then topped up to kEnemies enemies on the spawn points.
bool StartCrowdedBrawl(eng::World& world, std::string& error) {
    world.SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    world.SetSceneVariant("FightingScence_9.14", "brawler");
    world.LoadSceneNow("FightingScence_9.14");
    world.StepSeconds(0.5); // the first wave is out
    auto* lv = FIGHT3D::LVCtrl::Find();
    if (!lv || !lv->player.alive()) {
        error = "the brawler scene has no level controller or fighter";
        return false;
    }
    // The fight starts as a player starts it: the start panel's play button, which also puts the panel away.
    eng::GameObject* panel = world.Find("Maincanvas/GameStartPanel");
    eng::GameObject* play = world.Find("Maincanvas/GameStartPanel/PlayBtn");
    if (!panel || !play || !eng::ui::UiSystem::Of(world).Click(play) || !lv->isGameStart) {
        error = "the brawler's start panel has no play button that starts the fight";
        return false;
    }
    world.Step();
    if (panel->activeInHierarchy()) {
        error = "the start panel is still shown over the fight";
        return false;
    }
    if (auto* p = lv->player->GetComponent<FIGHT3D::PlayerCtrl>()) p->HP = 1e9f;
    const char* kinds[] = {"Brawler/Boxer", "Brawler/Gunner", "Brawler/Variant"};
    eng::GameObject* born = world.Find("EnemyBornTrans");
    for (int i = int(lv->Enemylist().size()); i < kEnemies; ++i) {
        auto tpl = eng::Resources::Load<eng::Template>(kinds[i % 3], error);
        if (!tpl) {
            error = std::string("template ") + kinds[i % 3] + ": " + error;
            return false;
        }
        eng::Transform* p = born->transform().GetChild(i % born->transform().childCount());
        glm::vec3 at = p->position() + glm::vec3(float(i / 8) * 0.8f, 0, 0);
        world.Instantiate(*tpl, at, glm::quat(1, 0, 0, 0))->SetActive(true);
    }
    world.StepSeconds(1); // every enemy is awake
    if (int(lv->Enemylist().size()) < kEnemies) {
        error = "only " + std::to_string(lv->Enemylist().size()) + " enemies registered";
        return false;
    }
    return true;
}

void BM_BrawlerThirtyEnemies(benchmark::State& state) {
    bench::Crowd crowd;
    crowd.start = StartCrowdedBrawl;
    crowd.enemies = []() -> const std::vector<eng::Ref<eng::GameObject>>& { return FIGHT3D::LVCtrl::Find()->Enemylist(); };
    crowd.fighter = [] { return FIGHT3D::LVCtrl::Find()->player.get(); };
    bench::RunCrowd(state, crowd);
}
BENCHMARK(BM_BrawlerThirtyEnemies)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
