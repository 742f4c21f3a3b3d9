#pragma once
// Shared by the arena tests: a level controller with a three-entry table and no waves, so that
// enemies, the fighter and the panels have the scene's controller without a fight running.
#include "game/arena/LvCtrl.h"
#include "kit/TestWorld.h"

inline FightingSpace::LvCtrl* MakeIdleLvCtrl(eng::test::TestWorld& t) {
    auto* o = t.Make("LvCtrl");
    o->SetActive(false); // fields first, then the creation routine
    auto* lv = o->AddComponent<FightingSpace::LvCtrl>();
    lv->lvConfig.resize(3);
    lv->fightGameSkills.resize(3);
    o->SetActive(true);
    return lv;
}
