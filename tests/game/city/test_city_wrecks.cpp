// What breaks in the city: buildings that shatter under the hero's blows and stand again, cars that
// smoke, burn and blow up, and the view that shakes with blasts and heavy blows.
#include <gtest/gtest.h>

#include <cmath>

#include "CityKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/freemode/world/CarCtrl.h"

using namespace Modularity;
using city_test::City;

namespace {

bool Shown(eng::GameObject* o) { return o && o->activeInHierarchy(); }

// Whether the building's own look (its facade) is drawn.
bool Standing(eng::GameObject* b) {
    eng::Transform* f = b->transform().Find("Facade");
    return f && Shown(f->gameObject()) && f->gameObject()->GetComponent<eng::Renderer>()->isActiveAndEnabled();
}

// Presses the fight button and lets the punch land; the blows the building took, counted.
int Punch(City& c, eng::GameObject* b) {
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitBtn");
    c.t.Seconds(0.7);
    return c.probe.Count(b, Msg::Broken);
}

} // namespace

TEST(CityBuilding, BlowsShakeItNineShatterItIntoFallingPiecesWhichGoAndItStandsAgainFromFull) {
    City c;
    c.gm()->carList.clear(); // no car in reach takes the blows instead
    city_test::Wall w = city_test::NearestBreakable(c);
    ASSERT_TRUE(w.building);
    eng::GameObject* b = w.building;
    c.probe.Watch(b);
    c.Place(w.spot, w.yaw);
    c.t.Frames(3);
    eng::Transform* pieces = b->transform().Find("DesGroup");
    ASSERT_TRUE(pieces && pieces->childCount() >= 8);
    ASSERT_TRUE(Standing(b));
    ASSERT_FALSE(Shown(pieces->gameObject()));
    // A blow shakes it: the drawn facade grows and shrinks about its size.
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitBtn");
    eng::Transform* facade = b->transform().Find("Facade");
    const glm::vec3 size = facade->lossyScale();
    float most = 0;
    for (int k = 0; k < 20; ++k) {
        c.t.Frames(1);
        most = std::max(most, glm::length(facade->lossyScale() - size));
    }
    ASSERT_EQ(c.probe.Count(b, Msg::Broken), 1);
    EXPECT_EQ(c.probe.Of(b, Msg::Broken)[0].sender, "Modularity.HulkEventCtrl");
    EXPECT_GT(most, 0.1f);
    c.t.Seconds(0.7);
    EXPECT_NEAR(glm::length(facade->lossyScale() - size), 0, 1e-3f); // settled back
    // It stands through the eighth blow; the ninth shatters it.
    std::vector<glm::vec3> whole;
    for (int k = 0; k < pieces->childCount(); ++k) whole.push_back(pieces->GetChild(k)->position());
    const int crime = GameManager::Instance()->cirmeValue, level = GameManager::Instance()->cirmeLV;
    for (int n = 0; n < 30 && c.probe.Count(b, Msg::Broken) < 9; ++n) {
        EXPECT_TRUE(Standing(b)) << c.probe.Count(b, Msg::Broken);
        Punch(c, b);
    }
    ASSERT_EQ(c.probe.Count(b, Msg::Broken), 9);
    EXPECT_FALSE(Standing(b));
    for (int k = 0; k < b->transform().childCount(); ++k)
        if (b->transform().GetChild(k) != pieces) {
            EXPECT_FALSE(Shown(b->transform().GetChild(k)->gameObject()));
        }
    ASSERT_TRUE(Shown(pieces->gameObject()));
    EXPECT_EQ(GameManager::Instance()->cirmeValue + 10 * GameManager::Instance()->cirmeLV, crime + 10 * level + 1);
    c.t.Seconds(2);
    // The pieces burst out and fall: most have left their place in the whole, the top ones lower down.
    float fell = 0;
    int moved = 0;
    for (int k = 0; k < pieces->childCount(); ++k) {
        const glm::vec3 now = pieces->GetChild(k)->position();
        moved += glm::distance(now, whole[k]) > 0.5f;
        fell = std::max(fell, whole[k].y - now.y);
    }
    EXPECT_GE(moved * 4, pieces->childCount() * 3) << moved;
    EXPECT_GT(fell, 2.f);
    // Through where it stood: no wall to punch, no blow taken.
    EXPECT_FALSE(b->GetComponent<eng::BoxCollider>()->enabled());
    Punch(c, b);
    EXPECT_EQ(c.probe.Count(b, Msg::Broken), 9);
    c.t.Seconds(3.2);
    EXPECT_FALSE(Shown(pieces->gameObject())); // the rubble is gone 5 s on
    EXPECT_FALSE(Standing(b));
    c.t.Seconds(70);
    EXPECT_TRUE(Standing(b)); // and 75 s on it stands again, solid, from full
    EXPECT_TRUE(b->GetComponent<eng::BoxCollider>()->enabled());
    c.Place(w.spot, w.yaw);
    c.t.Frames(3);
    for (int n = 0; n < 30 && c.probe.Count(b, Msg::Broken) < 18; ++n) {
        EXPECT_TRUE(Standing(b)) << c.probe.Count(b, Msg::Broken); // eight blows after the rebuild stand
        Punch(c, b);
    }
    EXPECT_FALSE(Standing(b)); // the ninth shatters it again
}

TEST(CityBuilding, TheDashAndAThrownBinBreakItToo) {
    City c;
    c.gm()->carList.clear();
    city_test::Wall w = city_test::NearestBreakable(c);
    ASSERT_TRUE(w.building);
    c.probe.Watch(w.building);
    // The dash into its wall: one blow a touch.
    c.Place(w.spot, w.yaw);
    c.t.Frames(3);
    c.skills()->OnWuDiBtnClick();
    c.t.Frames(10);
    EXPECT_EQ(c.probe.Count(w.building, Msg::Broken), 1);
    // A bin that flies into it.
    c.t.Seconds(6);
    eng::GameObject* bin = nullptr;
    for (auto* tag : c.t->FindObjectsOfType<ArticalTag>())
        if (tag->gameObject()->name().rfind("Bin", 0) == 0) bin = tag->gameObject();
    ASSERT_TRUE(bin);
    const glm::vec3 wall = w.building->transform().position();
    const glm::vec3 from = w.spot + glm::normalize(glm::vec3(w.spot.x - wall.x, 0, w.spot.z - wall.z)) * 3.f;
    bin->transform().SetPosition(from + glm::vec3(0, 1.5f, 0));
    bin->GetComponent<ArticalTag>()->isFit = true; // thrown
    auto* body = bin->GetComponent<eng::Rigidbody>();
    body->SetConstraints(0);
    body->SetVelocity(glm::normalize(glm::vec3(wall.x - from.x, 0, wall.z - from.z)) * 12.f);
    c.Place(from + glm::vec3(0, 0, 20), 0); // out of the way
    c.t.Seconds(1);
    const auto blows = c.probe.Of(w.building, Msg::Broken);
    ASSERT_GE(blows.size(), 2u); // a blow each time it strikes the wall
    EXPECT_EQ(blows[1].sender, "Modularity.ArticalTag");
}

TEST(CityCar, AThrownBinTouchingItsDoorHitsTheCar) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    c.probe.Watch(car);
    eng::GameObject* door = c.probe.Watch(car->transform().Find("Door")->gameObject());
    auto* bin = c.t->FindObjectOfType<ArticalTag>();
    bin->isFit = true; // thrown
    bin->Hit(door);
    EXPECT_EQ(c.Taken(car), ArticalTag::kCarDamage);
    EXPECT_EQ(c.Hits(door), 0);
    EXPECT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
}

namespace {
eng::ParticleSystem* Effect(eng::GameObject* car, int k) {
    eng::Transform* fx = car->transform().Find("Export");
    return fx && k < fx->childCount() ? fx->GetChild(k)->gameObject()->GetComponent<eng::ParticleSystem>() : nullptr;
}
// Whether the effect is shown with particles drawn.
bool Burning(eng::GameObject* car, int k) {
    eng::ParticleSystem* p = Effect(car, k);
    return p && p->isActiveAndEnabled() && p->particleCount() > 0;
}
} // namespace

TEST(CityCar, DamageShowsSmokeHeavierSmokeAndFireByWhatIsLeftAndTheWreckBlowsUpPayingExperienceAndCrime) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    for (int k = 0; k < CarCtrl::kEffects; ++k) ASSERT_TRUE(Effect(car, k)) << k;
    eng::Ref<eng::GameObject> ref(car);
    const int hp = car->GetComponent<CarCtrl>()->defcultHP;
    ASSERT_EQ(hp, 1000);
    // The health left after each blow and the effects drawn then: smoke, heavier smoke, fire, blast.
    struct Stage {
        int damage;
        bool shown[CarCtrl::kEffects];
    };
    const Stage stages[] = {
        {390, {false, false, false, false}}, // 61 %
        {10, {true, false, false, false}},   // 60 %
        {200, {true, true, false, false}},   // exactly 40 %: both smokes, no fire
        {190, {true, true, false, false}},   // 21 %
        {10, {true, true, true, false}},     // 20 %
    };
    for (const Stage& s : stages) {
        c.t.Send(car, Msg::BeAttack, s.damage);
        c.t.Frames(10);
        for (int k = 0; k < CarCtrl::kEffects; ++k) EXPECT_EQ(Burning(car, k), s.shown[k]) << s.damage << " effect " << k;
    }
    EXPECT_FALSE(car->GetComponent<CarCtrl>()->IsWrecked());
    // The last blow: the blast, thrown up, out of the car list, experience and crime in the stores and
    // the HUD's crime meter.
    GameManager* g = GameManager::Instance();
    const int exp = c.vars().playerInfo.exp, crime = g->cirmeValue + 10 * g->cirmeLV;
    auto* meter = c.hud()->cirmeValueFile->GetComponent<eng::ui::Image>();
    const float fill = meter->fillAmount;
    const float y = car->transform().position().y;
    c.t.Send(car, Msg::BeAttack, 200);
    c.t.Frames(3);
    for (int k = 0; k < CarCtrl::kEffects; ++k) EXPECT_TRUE(Burning(car, k)) << "effect " << k;
    EXPECT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
    EXPECT_EQ(c.vars().playerInfo.exp, exp + 1);
    EXPECT_EQ(g->cirmeValue + 10 * g->cirmeLV, crime + 3);
    EXPECT_GT(meter->fillAmount, fill);
    for (auto& r : c.gm()->carList) EXPECT_NE(r.get(), car);
    c.t.Seconds(0.4);
    EXPECT_GT(car->transform().position().y, y + 1.f);
    // Hits on the wreck change nothing; it is gone a while after.
    c.t.Send(car, Msg::BeAttack, 1000);
    EXPECT_EQ(c.vars().playerInfo.exp, exp + 1);
    c.t.Seconds(5);
    EXPECT_FALSE(ref.alive());
}

TEST(CityCar, AWreckWithNoBodyStillLeavesTheListAndPays) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    car->GetComponent<eng::Rigidbody>()->SetEnabled(false);
    c.t.world().Destroy(car->GetComponent<eng::Rigidbody>());
    c.t.Frames(1);
    const int exp = c.vars().playerInfo.exp;
    c.t.log.clear();
    c.t.Send(car, Msg::BeAttack, 1000);
    EXPECT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
    EXPECT_EQ(c.vars().playerInfo.exp, exp + 1);
    for (auto& r : c.gm()->carList) EXPECT_NE(r.get(), car);
    EXPECT_TRUE(c.t.log.contains("no body to throw")) << c.t.log.text();
}

namespace {
float Apart(const glm::mat4& a, const glm::mat4& b) {
    float d = 0;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) d = std::max(d, std::fabs(a[col][row] - b[col][row]));
    return d;
}
} // namespace

TEST(CityCamera, TheViewShakesOnACarsBlastAndOnTheGroundPoundThenSettles) {
    for (const char* what : {"blast", "ground pound"}) {
        City c;
        c.UnlockSkills();
        eng::GameObject* car = c.NearestCar();
        ASSERT_TRUE(car);
        // He stands back from the car, the car ahead of the view.
        const glm::vec3 at = car->transform().position();
        c.Place({at.x, 0, at.z - 12}, 0);
        c.t.Seconds(2);
        eng::Camera* cam = eng::Camera::main(c.t.world());
        ASSERT_TRUE(cam);
        const glm::mat4 steady = cam->viewMatrix();
        c.t.Frames(2);
        ASSERT_LT(Apart(cam->viewMatrix(), steady), 1e-4f) << what; // nothing moves it before
        if (std::string(what) == "blast") c.t.Send(car, Msg::BeAttack, 1000);
        else c.skills()->OnFitGroundClick();
        float most = 0;
        for (int k = 0; k < 30; ++k) {
            c.t.Frames(1);
            most = std::max(most, Apart(cam->viewMatrix(), steady));
        }
        EXPECT_GT(most, 0.02f) << what;
        c.t.Seconds(1);
        EXPECT_LT(Apart(cam->viewMatrix(), steady), 1e-3f) << what;
    }
}
