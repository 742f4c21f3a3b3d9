#pragma once
// Shared by the city tests: the authored city scene, loaded as the game does and stepped with the fixed
// frame time, its hero and HUD, targets that record the messages they receive, and the hero's moves.
//
//   City c;                                         // "FreeModeGame", past the HUD's start-up
//   c.Place({0, 0, 0});                             // the hero on the street, facing +z
//   auto* enemy = c.Target("Soldier", {0, 0, 2.5f}); // tagged "Enemy", watched by c.probe
//   c.hulk()->OnFitClick();
//   c.t.Seconds(0.5);
//   EXPECT_EQ(c.Taken(enemy), c.hulk()->attackIdamage);
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/CityHero.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/MouseAim.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/world/MainUI.h"
#include "kit/MessageProbe.h"
#include "kit/TestWorld.h"

namespace city_test {

struct City {
    eng::test::TestWorld t;
    // What the targets below received (and anything else a test watches).
    eng::test::MessageProbe probe{t.world()};

    // gameType: the mode the menu chose (0: as the configuration asset has it); before: what else the
    // menu left behind, set up before the city loads; variant: the city of another hero ("iron":
    // scenes/FreeModeGame.iron.json), "" the strong hero's.
    explicit City(int gameType = 0, const std::function<void(eng::test::TestWorld&)>& before = {}, const char* variant = "");
    City(int gameType, const char* variant) : City(gameType, {}, variant) {}
    // The city that holds `hero`.
    City(int gameType, CityHero::Hero hero)
        : City(gameType, {}, hero == CityHero::Hero::Hulk ? "" : CityHero::Name(hero)) {}

    eng::GameObject* hero() { return hero_.get(); }
    // After the city has loaded again (a new level, a restart): its new hero.
    void Reloaded() { hero_ = t->FindWithTag("Player"); }
    Modularity::Gamemanager* gm() { return Modularity::Gamemanager::Instance(); }
    Modularity::HulkEventCtrl* hulk() { return hero()->GetComponent<Modularity::HulkEventCtrl>(); }
    Modularity::PlayerMoveCtrl* move() { return hero()->GetComponent<Modularity::PlayerMoveCtrl>(); }
    Modularity::PlayerSkillCtrlBase* skills() { return hero()->GetComponent<Modularity::PlayerSkillCtrlBase>(); }
    eng::Animator* anim() { return hero()->GetComponent<eng::Animator>(); }
    ::MainUI* hud() { return t->Find("MainUI")->GetComponent<::MainUI>(); }
    ManagerVars& vars() { return *GameManager::Instance()->manager; }

    // The button at a scene path (null when it is not shown), and a click on it.
    eng::ui::Button* button(const std::string& path);
    void Click(const std::string& path);
    // Holds a key down for a frame and lets go; a key bound to a button clicks on its release, two frames on.
    void Key(const std::string& key);

    // Puts the hero down at a point (on the street level), facing yaw degrees.
    void Place(glm::vec3 p, float yaw = 0);
    // A bare object with this tag at a point; what it is sent is recorded.
    eng::GameObject* Target(const std::string& name, glm::vec3 at, const char* tag = "Enemy");
    // The damage a target was dealt, and how many blows it took.
    int Taken(eng::GameObject* o) const { return probe.Sum(o, Msg::BeAttack); }
    int Hits(eng::GameObject* o) const { return probe.Count(o, Msg::BeAttack); }

    void UnlockSkills();
    // The parked car nearest the hero.
    eng::GameObject* NearestCar();
    // Gets into the parked car nearest the hero at its door, as a player does; the car, or null.
    eng::GameObject* GetIn();
    // Half the ground's extent, as the generator wrote it for the edge watch.
    glm::vec2 GroundHalf();

private:
    eng::Ref<eng::GameObject> hero_; // kept: tag searches do not see it while it sits in a car
};

float Distance(eng::GameObject* a, eng::GameObject* b);

// The breakable building nearest the hero's start, and the spot by one of its outer walls he punches
// it from (facing it); no building when the city has none.
struct Wall {
    eng::GameObject* building = nullptr;
    glm::vec3 spot{0.f};
    float yaw = 0;
    glm::vec3 out{0.f}; // from the wall out into the street
};
Wall NearestBreakable(City& c);
// The same for the nearest building with this tag.
Wall NearestBuilding(City& c, const char* tag);

} // namespace city_test
