// The city's pedestrians and a fight: a blow landing a few metres from one, or a hit it lives through,
// sends it running off (the run's animation, faster than its walk) for a few seconds; then it walks
// back onto its route and on along it. One far from the fight walks on as before.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/TrafficSystem_2.h"
#include "game/freemode/world/TrafficSystem_3.h"

using city_test::City;
using Modularity::GroundPosMove;

namespace {

// Out on the ground beyond the city's last street: nothing parked or built there.
const glm::vec3 kOpen{-160, 0, 0};

glm::vec3 At(eng::GameObject* o) { return o->transform().position(); }
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The city with its own traffic and squads quiet; the hero on open ground facing +z.
struct Street : City {
    Street() : City(2) {
        for (auto* s : t->FindObjectsOfType<TrafficSystem_2>()) s->StopAllCoroutines();
        for (auto* s : t->FindObjectsOfType<TrafficSystem_3>()) s->StopAllCoroutines();
        if (eng::GameObject* squads = t->Find("/Spawners/Squads")) squads->SetActive(false);
        Place(kOpen);
        t.Frames(5);
    }
    // A pedestrian walking a straight route from `from` to `to` (and back), as a source puts one out.
    eng::GameObject* Walker(glm::vec3 from, glm::vec3 to) {
        eng::GameObject* route = t->CreateObject("_01");
        for (int k = 0; k < 5; ++k) {
            eng::GameObject* p = t->CreateObject("P" + std::to_string(k));
            p->transform().SetParent(&route->transform());
            p->transform().SetPosition(from + (to - from) * (float(k) / 4.f) + glm::vec3(0, 0.01f, 0));
        }
        eng::GameObject* man =
            t->Instantiate(*eng::Resources::Load<eng::Template>("City/Pedestrian_0"), from, glm::quat(1, 0, 0, 0));
        auto* mover = man->GetComponent<GroundPosMove>();
        mover->SetMoveDirGroup(route);
        mover->_intNextMoveIndex = 0;
        return probe.Watch(man);
    }
    // A soldier standing where the hero's blow lands, tough enough to take it.
    eng::GameObject* Soldier(glm::vec3 at) {
        eng::GameObject* s = t->Instantiate(*eng::Resources::Load<eng::Template>("City/Soldier"), at, glm::quat(1, 0, 0, 0));
        s->GetComponent<GroundPosMove>()->moveSpeed = 0;
        s->GetComponent<Modularity::BaseEnemy>()->HP = 100000;
        return probe.Watch(s);
    }
    // The walk the player sees: "MoveSpeed" 1 walks, 2 runs.
    static float Gait(eng::GameObject* man) { return man->GetComponent<eng::Animator>()->GetFloat("MoveSpeed"); }
    // Metres covered over `seconds`.
    float Covered(eng::GameObject* man, double seconds) {
        const glm::vec3 a = At(man);
        t.Seconds(seconds);
        return Flat(a, At(man));
    }
};

} // namespace

// A blow on a soldier five metres off: the pedestrian walking toward the fight turns and runs from it,
// faster than it walked; one thirty metres off walks on at its pace.
TEST(CityPedestrians, ABlowLandingFiveMetresOffSendsThemRunningAndOneFarOffWalksOn) {
    Street c;
    eng::GameObject* soldier = c.Soldier(kOpen + glm::vec3(0, 0, 1.6f));
    const glm::vec3 blow = At(soldier);
    // Both walk toward -x, the near one toward the spot where the blow will land.
    eng::GameObject* near = c.Walker(blow + glm::vec3(6.5f, 0, 2), blow + glm::vec3(-30, 0, 2));
    eng::GameObject* far = c.Walker(blow + glm::vec3(30, 0, 10), blow + glm::vec3(0, 0, 10));
    c.t.Seconds(1);
    const float walk = c.Covered(near, 1);
    EXPECT_GT(walk, 0.8f);
    EXPECT_FLOAT_EQ(Street::Gait(near), 1);
    ASSERT_NEAR(Flat(At(near), blow), 5.f, 1.f);
    const float before = Flat(At(near), blow);
    c.hulk()->OnFitClick();
    c.t.Seconds(0.6);
    ASSERT_GT(c.Taken(soldier), 0); // the blow landed
    const float fled = c.Covered(near, 1);
    EXPECT_GT(fled, walk * 1.5f);
    EXPECT_GT(Flat(At(near), blow), before + 1.5f);
    EXPECT_FLOAT_EQ(Street::Gait(near), 2);
    // The far one: his walk's pace and gait.
    EXPECT_NEAR(c.Covered(far, 1), walk, 0.2f);
    EXPECT_FLOAT_EQ(Street::Gait(far), 1);
    EXPECT_FALSE(far->GetComponent<GroundPosMove>()->isPanicking());
}

// Struck by the hero and still standing: it runs away from him; a few seconds later it walks back to
// the nearest point of its route and on along it.
TEST(CityPedestrians, HitAndLivingItRunsFromTheHeroThenWalksBackToItsRouteAndOn) {
    Street c;
    const glm::vec3 from = kOpen + glm::vec3(-1, 0, 1.2f), to = kOpen + glm::vec3(-1, 0, 40);
    eng::GameObject* man = c.Walker(from, to);
    c.t.Seconds(0.7); // out and about
    c.Place(At(man) + glm::vec3(1.2f, 0, 0), -90); // the hero steps up beside it
    c.hulk()->attackIdamage = 3; // a light blow: it lives
    c.hulk()->OnFitClick();
    c.t.Seconds(0.6);
    ASSERT_EQ(c.Taken(man), 3);
    EXPECT_GT(man->GetComponent<Modularity::BaseEnemy>()->HP, 0);
    const float start = Flat(At(man), At(c.hero()));
    c.t.Seconds(2);
    EXPECT_FLOAT_EQ(Street::Gait(man), 2);
    EXPECT_GT(Flat(At(man), At(c.hero())), start + 4.f);
    EXPECT_LT(At(man).x, from.x - 4.f); // off its route, away from him
    // Calm again: walking, back onto the route's line within the time a walk back takes.
    c.t.Seconds(GroundPosMove::kPanicTime);
    EXPECT_FLOAT_EQ(Street::Gait(man), 1);
    EXPECT_FALSE(man->GetComponent<GroundPosMove>()->isPanicking());
    int back = 0;
    while (std::fabs(At(man).x - from.x) > 0.3f && back < 30 * 20) c.t.Frames(1), ++back;
    EXPECT_LT(back, 30 * 20) << At(man).x;
    // and on along it toward its end.
    c.t.Seconds(1);
    const float z = At(man).z;
    c.t.Seconds(2);
    EXPECT_GT(At(man).z, z + 1.5f);
    EXPECT_LT(std::fabs(At(man).x - from.x), 0.3f);
}
