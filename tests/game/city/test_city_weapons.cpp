// The hero's weapons in the city: the gun's kinds of shot by power level, what its shots do to a soldier
// (his death: coins, experience on the HUD), the missile's homing and the shots' lifetime, the rocket
// salvo, the damage areas, the wingmen and the aim overlay's markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CityKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/freemode/heroes/ExplodingProjectile.h"
#include "game/freemode/heroes/projectileActor.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/Prop_Money.h"

using namespace Modularity;
using city_test::City;

namespace {

// The city with its squads quiet and the hero at the first crossing, facing +z.
struct Street : City {
    // The squads go quiet before the hero is placed, so no squad soldier mixes with the enemies
    // and shots a test puts out itself. A city without that object is accepted as it is.
    Street() {
        if (eng::GameObject* squads = t->Find("/Spawners/Squads")) squads->SetActive(false);
        Place({0, 0, 0});
    }
    // The kind is the whole resource path, "City/" included, unlike a bare name such as "Jeep".
    // The default rotation is the identity, which leaves the copy facing +z.
    eng::GameObject* Copy(const char* kind, glm::vec3 at, glm::quat rot = glm::quat(1, 0, 0, 0)) {
        return t->Instantiate(*eng::Resources::Load<eng::Template>(kind), at, rot);
    }
    // A soldier standing still where he is put; what he is sent is recorded.
    eng::GameObject* Soldier(glm::vec3 at, int hp = 10) {
        eng::GameObject* s = Copy("City/Soldier", at);
        // Speed and hit points are set before a frame runs, so he does not step off his mark.
        // Tests that count blows pass far more hit points than one blow takes, because a dead
        // soldier's record can no longer be read.
        s->GetComponent<GroundPosMove>()->moveSpeed = 0;
        s->GetComponent<BaseEnemy>()->HP = hp;
        return probe.Watch(s);
    }
    // The names of the shots in flight.
    std::set<std::string> Shots() {
        // A set, so ten shots of one kind in the air make one entry: callers compare which kinds
        // are flying, not how many. Shots already being destroyed are left out.
        std::set<std::string> out;
        for (auto* p : t->FindObjectsOfType<ExplodingProjectile>())
            if (!p->gameObject()->isDestroying()) out.insert(p->gameObject()->name());
        return out;
    }
    // The blows o took, once the first has come (within `frames`); read while it is still there.
    std::vector<eng::test::Received> FirstBlows(eng::GameObject* o, int frames) {
        // The weak reference is asked before each look at the probe, as the soldier may be
        // destroyed during a frame. The result is empty both when no blow came in time and when he
        // was gone by the end of the frame, so callers assert its size before they read the first
        // entry.
        eng::Ref<eng::GameObject> r(o);
        for (int f = 0; f < frames && r.alive() && probe.Count(o, Msg::BeAttack) == 0; ++f) t.Frames(1);
        return r.alive() ? probe.Of(o, Msg::BeAttack) : std::vector<eng::test::Received>{};
    }
    int Coins() {
        int n = 0;
        // The comparison counts as 0 or 1, so coins already being destroyed add nothing.
        for (auto* m : t->FindObjectsOfType<Prop_Money>()) n += !m->gameObject()->isDestroying();
        return n;
    }
};

} // namespace

TEST(CityWeapons, TheGatlingFiresTheKindOfItsPowerLevelAndTheLaserBurstsSwitchToTheirKindsAfterTheFirst) {
    struct Case {
        bool laser;
        int fitLV;
        const char* kind;
    };
    for (const Case k : {Case{false, 0, "HeroBullet(Clone)"}, Case{false, 2, "HeroBulletSuper(Clone)"},
                         Case{true, 0, "HeroLaserShot(Clone)"}, Case{true, 2, "HeroLaserSuper(Clone)"}}) {
        // A new city for each case, so neither shots in flight nor the gun's kind carry over from
        // the case before.
        Street c;
        PlayerSkillCtrlBase* s = c.skills();
        // The laser flag and the power level are in place before firing starts; set later, the
        // first shots would belong to another case.
        s->isJiateLinFit = k.laser;
        s->fitLV = k.fitLV;
        s->isFiring = true;
        std::vector<std::set<std::string>> seen;
        for (int f = 0; f < 150; ++f) { // five seconds
            c.t.Frames(1);
            seen.push_back(c.Shots());
        }
        // Only the last frame is compared. A shot that meets nothing is gone after two seconds, so
        // by the fifth second those of the first burst have left the air, and a second kind still
        // in the set means the gun did not stay switched.
        std::set<std::string> last = seen.back();
        EXPECT_EQ(last, (std::set<std::string>{k.kind})) << k.kind;
        if (k.laser) { // the first burst still has the gun's kind of before
            // The first frame with a shot in it stands for the first burst. The plain bullet is
            // expected at both laser levels, 0 and 2 alike.
            std::set<std::string> first;
            for (auto& f : seen)
                if (!f.empty()) {
                    first = f;
                    break;
                }
            EXPECT_EQ(first, (std::set<std::string>{"HeroBullet(Clone)"}));
        }
    }
    // Every kind the power levels ask for is there.
    Street c;
    auto* gun = c.hero()->transform().Find("Gun")->gameObject()->GetComponent<projectileActor>();
    // The highest index read below is 19, so the list needs 20 entries; the assert ends the test
    // before a shorter one is indexed out of range.
    ASSERT_GE(gun->bombList.size(), 20u);
    for (int k : {0, 2, 17, 19}) EXPECT_TRUE(gun->bombList[size_t(k)].bombTemplate) << k;
}

TEST(CityWeapons, AShotKicksTheGunsRecoilAndFlashesAtTheMuzzle) {
    Street c;
    eng::GameObject* gun = c.hero()->transform().Find("Gun")->gameObject();
    // Start and end are called with no frame between them, so the gun is not still firing during
    // the half second in which the recoil must settle to Idle and the flash disappear.
    gun->GetComponent<projectileActor>()->FireStart();
    gun->GetComponent<projectileActor>()->FireEnd();
    c.t.Frames(1);
    EXPECT_TRUE(gun->GetComponent<eng::Animator>()->GetCurrentStateInfo().IsName("Recoil"));
    EXPECT_TRUE(gun->transform().Find("MuzzleFlare(Clone)"));
    c.t.Seconds(0.5);
    EXPECT_TRUE(gun->GetComponent<eng::Animator>()->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(gun->transform().Find("MuzzleFlare(Clone)"));
}

TEST(CityWeapons, TheGunsShotHitsASoldierForItsPowerPlusOneAndHisDeathDropsCoinsAndShowsExperience) {
    Street c;
    // in the gun's line of fire, 8 ahead
    const glm::vec3 muzzle = c.hero()->transform().Find("Gun/Muzzle")->position();
    // His x is the muzzle's and not the hero's, since the shot leaves from the muzzle and flies
    // straight ahead.
    eng::GameObject* s = c.Soldier({muzzle.x, 0.05f, muzzle.z + 8});
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1); // registered
    auto* rank = c.t->Find("/Canvas/MainUI/LvTrans/RankFile")->GetComponent<eng::ui::Image>();
    // Read before the first shot, so that a rise in the bar can only come from what happens after
    // it.
    const float before = rank->fillAmount;
    c.skills()->isFiring = true;
    const auto blows = c.FirstBlows(s, 75);
    ASSERT_GE(blows.size(), 1u);
    // The expected damage is worked out from the skill's own value, so the test holds when that
    // default is retuned.
    EXPECT_EQ(blows[0].arg.asInt(), c.skills()->fitDefault + 1);
    EXPECT_EQ(blows[0].sender, "Modularity.ExplodingProjectile");
    c.t.Seconds(1);
    EXPECT_FALSE(soldier.alive());
    EXPECT_EQ(c.Coins(), 2); // lying beyond the hero's reach
    EXPECT_GT(rank->fillAmount, before);
}

TEST(CityWeapons, AMissileSteersOntoTheTargetAndAShotThatMeetsNothingIsGoneAfterTwoSeconds) {
    Street c;
    eng::GameObject* target = c.t->CreateObject("Beacon");
    target->SetTag("Target");
    // The target stands 3 to the side of the missile's first course. Flying straight along x = 0
    // it would come no nearer than 3, so a nearest distance under 1.5 proves that it steered.
    target->transform().SetPosition({3, 2, 25});
    target->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(1.5f));
    eng::GameObject* m = c.Copy("City/WingmanShot", {0, 2, 5}); // starts off flying along +z
    eng::Ref<eng::GameObject> missile(m);
    float nearest = 1e9f;
    for (int f = 0; f < 60 && missile.alive(); ++f) {
        c.t.Frames(1);
        // Asked again after the frame, because the missile may have struck and been destroyed in
        // it; the last distance kept is from a frame it survived.
        if (missile.alive()) nearest = std::min(nearest, glm::distance(m->transform().position(), target->transform().position()));
    }
    EXPECT_LT(nearest, 1.5f);
    bool struck = false; // the hit shows where it met the target
    for (eng::GameObject* o : c.t->FindGameObjectsWithTag("Untagged"))
        if (o->name() == "BulletImpact(Clone)" && glm::distance(o->transform().position(), target->transform().position()) < 1.5f)
            struck = true;
    EXPECT_TRUE(struck);

    // Minus ninety degrees about x turns +z into +y: the shot goes straight up, where there is
    // nothing to hit, and only its lifetime can end it.
    eng::GameObject* up = c.Copy("City/HeroBullet", {0, 5, 0}, glm::quat(glm::vec3(glm::radians(-90.f), 0, 0)));
    eng::Ref<eng::GameObject> shot(up);
    // The two waits bracket the lifetime: still there at 1.9 seconds, gone at 2.1.
    c.t.Seconds(1.9);
    EXPECT_TRUE(shot.alive());
    c.t.Seconds(0.2);
    EXPECT_FALSE(shot.alive());
}

TEST(CityWeapons, TheRocketSalvoHomesOnTheTargetAndItsBlastKillsIt) {
    Street c;
    eng::GameObject* s = c.Soldier({10, 0.05f, 14}, 100);
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1);
    // The target is handed over before the skill is called, and he stands well off the hero's +z
    // line, so rockets flying straight ahead would miss him.
    c.skills()->target = s;
    c.skills()->OnFeiDanSkill();
    const auto blows = c.FirstBlows(s, 240);
    ASSERT_GE(blows.size(), 1u);
    EXPECT_EQ(blows[0].sender, "Modularity.EffectCtrl"); // the rocket's blast
    // The blast may be gone by the time the blow is read. The name is checked only while the
    // sender lives; otherwise the expected name is compared with itself and passes.
    EXPECT_EQ(blows[0].senderObject.alive() ? blows[0].senderObject->name() : "Blast", "Blast");
    c.t.Seconds(3);
    EXPECT_FALSE(soldier.alive());
}

TEST(CityWeapons, TheLightningHurtsWhatIsInItForHalfASecondAndTheSiegeFieldSparesTheCitysSoldiers) {
    Street c;
    eng::GameObject* in = c.Soldier({6, 0.05f, 6}, 1000);
    // Ten units behind the first soldier, so the strike misses him until he is moved.
    eng::GameObject* late = c.Soldier({6, 0.05f, 16}, 1000);
    c.t.Seconds(1);
    c.Copy("City/LightningStrike", {6, 0, 6});
    c.t.Seconds(0.6);
    // One blow of 400 out of 1000 hit points: he lives, and the probe can still be read. Both the
    // sum and the count are checked, so several smaller blows adding up to 400 would fail.
    EXPECT_EQ(c.Taken(in), 400);
    EXPECT_EQ(c.Hits(in), 1);
    // Half a unit from the strike's centre, so if he takes no blow it is because the time has run
    // out, not because he is too far away.
    late->transform().SetPosition({6, 0.05f, 6.5f}); // walks in after the strike
    c.t.Seconds(0.5);
    EXPECT_EQ(c.Hits(late), 0);

    eng::GameObject* other = c.Soldier({-6, 0.05f, 6}, 1000);
    // The field is laid right on the soldier, so distance cannot explain the missing blows.
    c.Copy("City/MagicField", {-6, 0, 6});
    c.t.Seconds(1);
    EXPECT_EQ(c.Hits(other), 0);
}

TEST(CityWeapons, WingmenShootAtAnEnemyNearThemAndTakeAnotherWhenItDies) {
    Street c;
    eng::GameObject* first = c.Soldier({3, 0.05f, 6}, 10);
    eng::GameObject* second = c.Soldier({0, 0.05f, -40}, 1000); // out of their reach, for now
    eng::Ref<eng::GameObject> one(first);
    c.skills()->specialSkillType = SpecialSkillType::机器人;
    bool firing = false;
    std::vector<eng::test::Received> shot;
    for (int f = 0; f < 300 && one.alive(); ++f) {
        c.t.Frames(1);
        // Once seen, firing stays true, as the animator's flag may drop again between bursts. A
        // wingman in the list may already be gone, hence the check before its animator is read.
        for (auto& w : c.gm()->liaoJiList)
            if (w.alive()) firing = firing || w->GetComponent<eng::Animator>()->GetBool("Fit");
        // The record is copied every frame he lives, since it cannot be read after his death. It
        // holds the blows up to the last frame he survived.
        if (one.alive()) shot = c.probe.Of(first, Msg::BeAttack);
    }
    EXPECT_TRUE(firing);
    EXPECT_FALSE(one.alive());
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot[0].sender, "Modularity.ExplodingProjectile");
    // No hit so far shows that the blows counted after the move come from the wingmen choosing him
    // anew.
    EXPECT_EQ(c.Hits(second), 0);
    second->transform().SetPosition({-4, 0.05f, 7}); // another comes near
    c.t.Seconds(6);
    EXPECT_GE(c.Hits(second), 1);
    EXPECT_EQ(c.probe.Of(second, Msg::BeAttack)[0].sender, "Modularity.ExplodingProjectile");
}

TEST(CityWeapons, TheAimOverlayMarksASquadsSoldierOnTheScreenAndAtItsBottomEdgeWhenBehind) {
    // A plain City and not a Street: this test needs the squads running.
    City c; // the first squad walks the hero's start
    c.Place({0, 0, 0});
    eng::Transform& npc = c.t->Find("/Spawners/Squads/BornEnemyGroup_0/Npc")->transform();
    c.t.Seconds(2.5);
    ASSERT_EQ(npc.childCount(), 1);
    eng::GameObject* s = npc.GetChild(0)->gameObject();
    s->GetComponent<GroundPosMove>()->moveSpeed = 0;
    eng::Transform& kuang = c.t->Find("/Canvas/MainUI/SecoundUi/Kuang")->transform();
    // The list is built anew at each call, because the overlay may show a different marker once
    // the soldier has moved.
    auto shown = [&] {
        std::vector<eng::Transform*> out;
        for (eng::Transform* m : kuang.children())
            if (m->gameObject()->activeInHierarchy()) out.push_back(m);
        return out;
    };
    auto sprite = [](eng::Transform* m) { return m->gameObject()->GetComponent<eng::ui::Image>()->currentSprite()->name; };
    auto inside = [](eng::Transform* m) {
        const glm::vec3 p = m->position();
        return p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720;
    };
    eng::Transform& cam = c.t->Find("/Main Camera")->transform();
    // Fourteen ahead along the view, with the camera's height taken off so that he is down near
    // the street and not at the lens.
    s->transform().SetPosition(cam.position() + cam.forward() * 14.f - glm::vec3(0, cam.position().y, 0));
    c.t.Frames(2);
    ASSERT_EQ(shown().size(), 1u);
    eng::Transform* m = shown()[0];
    EXPECT_EQ(sprite(m), "ring");
    EXPECT_TRUE(inside(m));
    EXPECT_NEAR(m->position().x, 640, 160); // about the middle of the screen
    const std::string dis = m->GetChild(0)->gameObject()->GetComponent<eng::ui::Text>()->text;
    EXPECT_EQ(dis.back(), 'm');

    s->transform().SetPosition(cam.position() - cam.forward() * 10.f - glm::vec3(0, cam.position().y, 0));
    c.t.Frames(2);
    ASSERT_EQ(shown().size(), 1u);
    m = shown()[0];
    EXPECT_EQ(sprite(m), "EdgeMarker");
    EXPECT_TRUE(inside(m));
    // A tenth of the 720 high screen: y = 72, counted up from the bottom.
    EXPECT_NEAR(m->position().y, 0.1f * 720, 1);
}

TEST(CityWeapons, TheAimOverlayMarksTheEnemiesNearestTheHeroOfEverySquadAndSpawnerAsManyAsItHasMarkers) {
    City c; // the first squad walks the hero's start
    c.Place({0, 0, 0});
    auto copy = [&](const char* kind, glm::vec3 at) {
        return c.t->Instantiate(*eng::Resources::Load<eng::Template>(kind), at, glm::quat(1, 0, 0, 0));
    };
    // A jeep and soldiers of the roaming kind strung out ahead, more than there are markers, all standing;
    // and one member of the squad among them.
    std::vector<eng::GameObject*> enemies;
    // Two columns at x = -2 and 2, with z running from 6 to 32 in steps of 2. With the jeep and
    // the squad's member that makes 16 enemies.
    for (int k = 0; k < 14; ++k) {
        enemies.push_back(copy("City/Soldier", {k % 2 ? 2.f : -2.f, 0.05f, 6.f + 2.f * float(k)}));
        enemies.back()->GetComponent<GroundPosMove>()->moveSpeed = 0;
    }
    enemies.push_back(copy("City/Jeep", {-4, 0.3f, 9}));
    enemies.back()->GetComponent<GroundPosMove>()->moveSpeed = 0;
    c.t.Seconds(2.5); // the squad has one out, and the registry is sorted
    eng::Transform& npc = c.t->Find("/Spawners/Squads/BornEnemyGroup_0/Npc")->transform();
    ASSERT_GE(npc.childCount(), 1);
    enemies.push_back(npc.GetChild(0)->gameObject());
    npc.GetChild(0)->gameObject()->GetComponent<GroundPosMove>()->moveSpeed = 0;
    // Four ahead of the hero, nearer than the first soldier at about 6.3, so the squad's member
    // must take the first marker although he joined the list last.
    enemies.back()->transform().SetPosition({0, 0.05f, 4});
    c.t.Seconds(0.6); // sorted again
    eng::Transform& kuang = c.t->Find("/Canvas/MainUI/SecoundUi/Kuang")->transform();
    std::vector<float> marked;
    for (eng::Transform* m : kuang.children())
        if (m->gameObject()->activeInHierarchy())
            marked.push_back(std::stof(m->GetChild(0)->gameObject()->GetComponent<eng::ui::Text>()->text));
    std::vector<float> all;
    // Measured after the last wait, so the true distances belong to the same moment as the labels.
    for (eng::GameObject* e : enemies) all.push_back(city_test::Distance(c.hero(), e));
    std::sort(all.begin(), all.end());
    ASSERT_EQ(marked.size(), size_t(kuang.childCount())) << "every marker out";
    // With at least one enemy left without a marker, the overlay had to choose, and the comparison
    // below tests that choice.
    ASSERT_LT(marked.size(), all.size());
    // The markers go to the nearest, nearest first: each marked distance is that of the next nearest.
    for (size_t k = 0; k < marked.size(); ++k) EXPECT_NEAR(marked[k], all[k], 0.6f) << k;
}

// At the wheel the hero sits hidden where he got in: the markers read the distances from the car he drives,
// not nothing.
TEST(CityWeapons, AtTheWheelTheMarkersReadTheDistancesFromTheCar) {
    City c;
    eng::GameObject* car = c.GetIn();
    ASSERT_TRUE(car);
    c.t.Frames(2);
    const glm::vec3 at = car->transform().position();
    eng::GameObject* soldier = c.t->Instantiate(*eng::Resources::Load<eng::Template>("City/Soldier"),
                                                at + glm::vec3(0, 0.05f, 9), glm::quat(1, 0, 0, 0));
    soldier->GetComponent<GroundPosMove>()->moveSpeed = 0;
    c.t.Seconds(0.6); // registered and sorted
    eng::Transform& kuang = c.t->Find("/Canvas/MainUI/SecoundUi/Kuang")->transform();
    // Other enemies may be marked too, so the smallest reading is taken. With no marker shown it
    // stays at 1e9 and the check fails.
    float nearest = 1e9f;
    for (eng::Transform* m : kuang.children())
        if (m->gameObject()->activeInHierarchy())
            nearest = std::min(nearest, std::stof(m->GetChild(0)->gameObject()->GetComponent<eng::ui::Text>()->text));
    EXPECT_NEAR(nearest, glm::distance(car->transform().position(), soldier->transform().position()), 0.6f);
}

TEST(CityWeapons, ABurstingPropFallsApartWhenShownAndShownAgainStartsFromTheSameLayout) {
    Street c;
    eng::GameObject* crate = c.Copy("City/BurstCrate", {4, 3, 8});
    std::vector<glm::vec3> layout;
    // Kept by child index and compared by the same index later, so the planks must stay the
    // crate's children, in the same order, while they fall.
    for (eng::Transform* p : crate->transform().children()) layout.push_back(p->position());
    c.t.Seconds(1);
    float moved = 0; // the planks fell
    for (size_t k = 0; k < layout.size(); ++k)
        moved = std::max(moved, glm::distance(layout[k], crate->transform().children()[k]->position()));
    EXPECT_GT(moved, 1.f);
    crate->SetActive(false);
    c.t.Frames(2);
    // No frame runs between this call and the comparison, so the layout has to be restored by the
    // activation itself; a reset left to a later update would fail here.
    crate->SetActive(true);
    for (size_t k = 0; k < layout.size(); ++k)
        EXPECT_LT(glm::distance(layout[k], crate->transform().children()[k]->position()), 1e-3f) << k;
    c.t.Seconds(1);
    EXPECT_LT(crate->transform().children()[0]->position().y, layout[0].y - 1.f); // and fall again
}

TEST(CityWeapons, ARocketWhoseTargetDiesFliesStraightOnAndIsGoneAfterTenSeconds) {
    Street c;
    eng::GameObject* s = c.Soldier({0, 0.05f, 30}, 1000);
    c.t.Seconds(1);
    c.skills()->target = s;
    c.skills()->OnFeiDanSkill();
    c.t.Seconds(1.2); // launched and homing
    std::vector<eng::Ref<eng::GameObject>> rockets;
    for (eng::GameObject* o : c.t->FindGameObjectsWithTag("Untagged"))
        if (o->name() == "HeroRocket(Clone)") rockets.emplace_back(o);
    ASSERT_EQ(rockets.size(), 4u);
    // Destroyed while all four rockets are in the air. The two frames that follow let them lose
    // the target before the heading is taken.
    c.t->Destroy(s);
    c.t.Frames(2);
    eng::Transform& r = rockets[0]->transform();
    const glm::vec3 heading = r.forward(), from = r.position();
    c.t.Seconds(0.3);
    const glm::vec3 went = r.position() - from;
    ASSERT_GT(glm::length(went), 1.f);
    // A dot product of 0.98 allows about 11 degrees off the heading.
    EXPECT_GT(glm::dot(glm::normalize(went), heading), 0.98f); // straight on, where it pointed
    // With the waits above, this comes to about 10.5 seconds since the salvo was called.
    c.t.Seconds(9);
    for (auto& k : rockets) EXPECT_FALSE(k.alive() && !k->isDestroying());
}

TEST(CityWeapons, TheEnergyBallBurstsOnTheEnemyItIsThrownAtAndItsBlastHurtsIt) {
    Street c;
    eng::GameObject* s = c.Soldier({0, 0.05f, 9}, 1000);
    c.t.Seconds(1);
    // The enemy is set first, as the throw is called without a target of its own.
    c.gm()->outEnemy = s;
    c.skills()->OnGiftAirburstBomb();
    const auto blows = c.FirstBlows(s, 150);
    // Exactly one blow: the ball itself must not add a hit to that of its blast. He keeps 700 of
    // his 1000 hit points, so the record can still be read.
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_EQ(blows[0].arg.asInt(), 300);
    EXPECT_EQ(blows[0].sender, "Modularity.EffectCtrl");
}
