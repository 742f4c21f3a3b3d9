#include <cmath>

#include "RenderTest.h"

namespace eng::test {
namespace {

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    TestWorld t;
    EXPECT_EQ(Camera::main(t.world()), nullptr);
    t.Make("Other")->AddComponent<Camera>();
    Camera* cam = MakeCamera(t);
    EXPECT_EQ(Camera::main(t.world()), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(t.world()), nullptr);
    cam->SetEnabled(true);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(t.world()), nullptr);
}

// Known points for a camera at (0,0,-10) looking along +z with a 90° vertical view on a 1280×720 screen.
TEST(Camera, ProjectsWorldToViewportAndScreen) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    cam->fieldOfView = 90;
    float aspect = 1280.f / 720.f;
    struct Case {
        glm::vec3 world, viewport;
    } cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10, 0}, {0.5f, 1, 10}},          // top edge: tan 45° × 10
        {{10 * aspect, 0, 0}, {1, 0.5f, 10}}, // right edge
        {{-5, -5, -5}, {0.5f - 0.5f * 5 / (5 * aspect), 0, 5}},
    };
    for (auto& c : cases) {
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        glm::vec3 s = cam->WorldToScreenPoint(c.world);
        ExpectNear(s, {c.viewport.x * 1280, c.viewport.y * 720, c.viewport.z}, 0.05f);
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 0.01f);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0);
}

TEST(Camera, ScreenCentreRayRunsAlongForwardOfATurnedCamera) {
    TestWorld t;
    Camera* cam = MakeCamera(t, {3, 2, 1}, {20, 70, 0});
    Ray r = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(r.direction, cam->transform().forward());
    ExpectNear(r.origin, glm::vec3(3, 2, 1) + cam->transform().forward() * cam->nearClipPlane);
    // Round trip at a depth, off centre.
    glm::vec3 w = cam->ScreenToWorldPoint({100, 600, 7});
    ExpectNear(cam->WorldToScreenPoint(w), {100, 600, 7}, 0.05f);
}

TEST(Camera, SeesBoxesInsideTheViewOnly) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    struct Case {
        glm::vec3 center;
        bool seen;
    } cases[] = {
        {{0, 0, 0}, true}, {{0, 0, -20}, false},   // behind
        {{40, 0, 0}, false}, {{0, 0, 2000}, false}, // beside, beyond the far plane
        {{9.5f, 0, 0}, true},                       // partly inside the right edge
    };
    for (auto& c : cases)
        EXPECT_EQ(cam->Sees(c.center - glm::vec3(0.5f), c.center + glm::vec3(0.5f)), c.seen) << c.center.x << "," << c.center.z;
}

} // namespace
} // namespace eng::test
