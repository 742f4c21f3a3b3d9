#include <cmath>
#include <functional>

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

// The main camera is kept between calls: each way the first tagged camera can stop being it hands over to
// the next, and a camera that comes to be first takes over, as a walk over every object would find.
TEST(Camera, MainIsKeptYetFollowsEveryChangeOfTheTaggedCameras) {
    struct Case {
        const char* what;
        std::function<void(TestWorld&, Camera* first)> change;
    } cases[] = {
        {"destroyed", [](TestWorld& t, Camera* c) { t->Destroy(c->gameObject()); t.Frames(1); }},
        {"removed", [](TestWorld& t, Camera* c) { t->Destroy(c); t.Frames(1); }},
        {"disabled", [](TestWorld&, Camera* c) { c->SetEnabled(false); }},
        {"hidden", [](TestWorld&, Camera* c) { c->gameObject()->SetActive(false); }},
        {"retagged", [](TestWorld&, Camera* c) { c->gameObject()->SetTag("Untagged"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld t;
        Camera* first = MakeCamera(t);
        Camera* second = MakeCamera(t);
        EXPECT_EQ(Camera::main(t.world()), first);
        k.change(t, first);
        EXPECT_EQ(Camera::main(t.world()), second);
    }
    TestWorld t;
    Camera* untagged = t.Make("Earlier")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(t.world()), nullptr);
    Camera* later = MakeCamera(t); // a new one where there was none
    EXPECT_EQ(Camera::main(t.world()), later);
    untagged->gameObject()->SetTag("MainCamera"); // made earlier: it comes first
    EXPECT_EQ(Camera::main(t.world()), untagged);
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(t.world()), later);
    untagged->SetEnabled(true); // shown again
    EXPECT_EQ(Camera::main(t.world()), untagged);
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
