// The spider hero in the city: catching a wall and climbing it with hands and feet on it, over the top
// onto the roof, letting go, the web's anchor and its pull, punches and web bullets.
#include <gtest/gtest.h>

#include <cmath>

#include "CityKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/spider/BullectSpider.h"
#include "game/freemode/heroes/spider/FreeClimb.h"
#include "game/freemode/heroes/spider/SPROEEventCtrl.h"
#include "game/freemode/heroes/spider/Wire.h"

using namespace Modularity;
using city_test::City;

namespace {

struct Spider : City {
    Spider() : City(0, CityHero::Hero::Spider) {}
    SPROEEventCtrl* ctrl() { return hero()->GetComponent<SPROEEventCtrl>(); }
    FreeClimb* climb() { return hero()->GetComponent<FreeClimb>(); }
    glm::vec3 at() { return hero()->transform().position(); }
    // The movement stick held as a thumb holds it, until the next Stick.
    void Stick(float x, float y) { eng::ui::UiSystem::Of(t.world()).HoldStick(t->Find("/Canvas/MainUI/JoystickMove"), {x, y}); }
    // The stick held toward a direction on the ground, as the camera looks now.
    void StickToward(glm::vec3 d) {
        const eng::Transform& cam = eng::Camera::main(t.world())->transform();
        glm::vec3 f = cam.forward(), r = cam.right();
        f.y = r.y = 0;
        f = glm::normalize(f), r = glm::normalize(r);
        Stick(glm::dot(d, r), glm::dot(d, f));
    }
    // Frames until done() or the limit; whether done() came.
    template <class F> bool Until(F done, int frames) {
        for (int k = 0; k < frames; ++k) {
            if (done()) return true;
            t.Frames(1);
        }
        return done();
    }
};

// The face of a building's wall the hero stands at: its plane (a point on it and its outward normal) and
// its top.
struct Face {
    glm::vec3 point{0.f}, normal{0.f};
    float top = 0;
    float Gap(const glm::vec3& p) const { return glm::dot(p - point, normal); }
};
Face FaceOf(const city_test::Wall& w) {
    const auto* box = w.building->GetComponent<eng::BoxCollider>();
    const glm::vec3 c = w.building->transform().position(), size = box->size();
    Face f;
    f.normal = w.out;
    f.point = c + w.out * (std::fabs(w.out.x) > 0.5f ? size.x / 2 : size.z / 2);
    eng::RaycastHit hit;
    EXPECT_TRUE(eng::Physics::Raycast(f.point - w.out * 0.5f + glm::vec3(0, 200, 0), {0, -1, 0}, hit, 400, 1u << 8));
    f.top = hit.point.y;
    return f;
}

} // namespace

TEST(CitySpider, TheSpiderCityHoldsHimWithHisOwnButtons) {
    Spider c;
    ASSERT_TRUE(c.hero());
    EXPECT_EQ(c.hero()->name(), "蜘蛛侠");
    EXPECT_TRUE(c.ctrl());
    EXPECT_EQ(c.gm()->player.get(), c.hero());
    for (const char* b : {"FitBtn", "JumpBtn", "ZhuSiBtn", "ShootBtn"})
        EXPECT_TRUE(c.button(std::string("/Canvas/MainUI/Jinneg_Btn/SpiderBtn/") + b)) << b;
}

