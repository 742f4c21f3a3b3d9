#pragma once
// Shared by the brawler tests: the authored brawler scene, loaded like the game does when the player
// chose that form, with helpers to find its parts and play replay files.
#include <fstream>
#include <sstream>
#include <string>

#include "game/brawler/AnimCtrl.h"
#include "game/brawler/BaseBehavor.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/PlayerCtrl.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/Messages.h"
#include "engine/input/InputSystem.h"
#include "kit/ReplayFile.h"
#include "kit/TestWorld.h"
#include "../menu/MenuScene.h"

struct BrawlerScene {
    menu_test::MenuScene menu;
    eng::test::TestWorld& t = menu.t;
    std::string error;
    // archive: the "archiveFight3d" text to start from (none: the authored level 1); coins: the player's
    // coins when the scene starts (-1: as they are).
    explicit BrawlerScene(const std::string& archive = "", int coins = -1) {
        if (!archive.empty()) t.prefs().SetString(FIGHT3D::LVCtrl::kArchiveKey, archive);
        if (coins >= 0) menu.vars().playerInfo.playerCoin = coins;
        eng::input::InputSystem::Of(t.world()); // keys act through the scene's bindings
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t->SetSceneVariant("FightingScence_9.14", "brawler");
        t.Load("FightingScence_9.14");
        t.Frames(2);
    }
    FIGHT3D::LVCtrl* lv() { return FIGHT3D::LVCtrl::Find(); }
    FIGHT3D::PlayerCtrl* fighter() { return t->Find("Player")->GetComponent<FIGHT3D::PlayerCtrl>(); }
    std::vector<eng::Ref<eng::GameObject>>& enemies() { return lv()->Enemylist(); }
    eng::GameObject* panel(const std::string& name) { return t->Find("Maincanvas")->transform().Find(name)->gameObject(); }
    // Presses play and waits until the first wave is awake.
    void Play() {
        lv()->GameStart();
        t.Seconds(1.0);
    }
    bool PlayFile(const std::string& name) {
        std::string text;
        return eng::test::ReadReplayFile(name, text, error) && t.Play(text, error);
    }
    // Kills every live enemy at once (the fighter's blows, without the walk).
    void KillAll() {
        auto list = enemies();
        for (auto& e : list)
            if (e.alive()) t.Send(e.get(), Msg::BeHit, 100000);
    }
};

#include "engine/anim/Animator.h"
#include "engine/ui/UiSystem.h"

// A level controller with fifteen empty rows (no waves), the fight on, a fighter with the brawler's
// machine and the enemy centre: enemies are placed by hand.
struct BrawlerBench {
    eng::test::TestWorld t;
    FIGHT3D::LVCtrl* lv = nullptr;
    FIGHT3D::PlayerCtrl* p = nullptr;
    eng::Animator* anim = nullptr;
    BrawlerBench() {
        auto* o = t.Make("LVCtrl");
        o->SetActive(false);
        lv = o->AddComponent<FIGHT3D::LVCtrl>();
        lv->levelConfig.levelnums.resize(15);
        lv->isGameStart = true;
        o->SetActive(true);
        t.Add<FIGHT3D::EnemyCenterController>("EnemyCenterController");
        auto* f = t.Make("Player");
        f->SetActive(false);
        anim = f->AddComponent<eng::Animator>();
        anim->SetController(eng::Resources::Load<eng::AnimatorController>("BrawlerFighter"));
        f->AddComponent<FIGHT3D::AnimCtrl>();
        p = f->AddComponent<FIGHT3D::PlayerCtrl>();
        p->HP = 200;
        f->SetActive(true);
        t.Frames(1);
    }
    // A copy of a brawler template at (x, 0, z), awake.
    eng::GameObject* Enemy(const std::string& tpl, float x, float z) {
        auto* e = t->Instantiate(*eng::Resources::Load<eng::Template>("Brawler/" + tpl), {x, 0, z}, glm::quat(1, 0, 0, 0));
        e->SetActive(true);
        return e;
    }
    FIGHT3D::BaseBehavor* B(eng::GameObject* e) { return e->GetComponent<FIGHT3D::BaseBehavor>(); }
    // A boss of this template at (0, 0, z) told to attack with its attack choice I; one frame later.
    FIGHT3D::BaseBehavor* BossAttacking(const std::string& tpl, float z, int I) {
        auto* beh = B(Enemy(tpl, 0, z));
        beh->I = I;
        beh->behavorState = FIGHT3D::BehavorState::ATK;
        t.Frames(1);
        return beh;
    }
    FIGHT3D::EnemyCenterController* center() { return FIGHT3D::EnemyCenterController::Find(); }
    // Puts the fighter's machine in a state (as its animation would).
    void FighterIn(const std::string& state) {
        anim->Play(state, 0, 0.f);
        t.Frames(1);
    }
};
