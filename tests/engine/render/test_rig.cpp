/*
 * Runs small scenes frame by frame and checks where the camera ends up and what it looks at. The
 * pose comes either from a CameraBrain, which takes it from the live VirtualCamera, or from a
 * CarFollowCamera on the camera's own object. Settings are changed between calls to Frames, and
 * the camera is read after them, because the new pose is worked out during a frame. Wall plays the
 * obstacle: it shortens the wanted position and notes the pivots it was asked about. The shake
 * test compares view matrices instead, since a shake must leave the transform alone.
 */
#include "RenderTest.h"
#include "engine/render/CameraRig.h"

namespace eng::test {
// A wall at x = wallX that a camera coming from +x may not pass: it stops a metre short, on the line from the pivot.
struct Wall : Component, CameraObstacles {
    HC_COMPONENT(Wall)
public:
    float wallX = 0;
    std::vector<glm::vec3> pivots;
    // Scales the whole step from pivot to wanted, so height and sideways shift shrink along with
    // x. With the pivot at x 10, wanted at 4 and the wall at 6, the factor is (10 - 7) / (10 - 4)
    // = 0.5, which gives x 7. The pivot must lie beyond wallX + 1, or the factor is zero or
    // negative.
    glm::vec3 Clear(const glm::vec3& pivot, const glm::vec3& wanted) override {
        pivots.push_back(pivot);
        if (wanted.x >= wallX + 1) return wanted;
        return pivot + (wanted - pivot) * ((pivot.x - (wallX + 1)) / (pivot.x - wanted.x));
    }
};

namespace {

// Members are built in the order they are declared, so the world must stay first: the others are
// made in it.
struct Rig {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    CameraBrain* brain = cam->gameObject()->AddComponent<CameraBrain>();
    GameObject* target = t.Make("Target");
    VirtualCamera* vcam = t.Add<VirtualCamera>("VCam");
    Rig() {
        target->transform().SetPosition({10, 0, 0});
        target->transform().SetEulerAngles({0, 90, 0}); // faces +x
        vcam->follow = target;
    }
};

// The largest difference between two matrices' entries.
float Apart(const glm::mat4& a, const glm::mat4& b) {
    float d = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
    return d;
}

TEST(CameraShake, TheDrawnViewShakesWhileTheRigKeepsItsPoseAndSettlesExactlyAfterTheDuration) {
    Rig r;
    auto* shake = r.cam->gameObject()->AddComponent<CameraShake>();
    r.t.Frames(2);
    const glm::mat4 steady = r.cam->viewMatrix();
    const glm::vec3 pose = r.cam->transform().position();
    CameraShake::ShakeMain(r.t.world(), 1);
    float most = 0;
    // Rounded up, plus one frame to see the end: a duration of 0.5 at steps of 0.2 would run 3 + 1
    // frames.
    const int frames = int(std::ceil(shake->duration / r.t.world().time().deltaTime)) + 1;
    for (int k = 0; k < frames; ++k) {
        r.t.Frames(1);
        // The peak is kept because a shake may pass close to its resting place in a single frame.
        most = std::max(most, Apart(r.cam->viewMatrix(), steady));
        ExpectNear(r.cam->transform().position(), pose); // the rig's pose is untouched
    }
    EXPECT_GT(most, 0.05f);
    EXPECT_FALSE(shake->isShaking());
    // Compared exactly, without a tolerance, so a small leftover offset fails too.
    EXPECT_EQ(Apart(r.cam->viewMatrix(), steady), 0.f);
    // Off, it shakes nothing.
    shake->SetEnabled(false);
    CameraShake::ShakeMain(r.t.world(), 1);
    r.t.Frames(3);
    EXPECT_EQ(Apart(r.cam->viewMatrix(), steady), 0.f);
}

TEST(CameraRig, FollowsTheTargetAndLooksAlongIt) {
    Rig r;
    r.vcam->offset = {0, 2, -6};
    r.t.Frames(1);
    ExpectNear(r.cam->transform().position(), {4, 2, 0}); // 6 behind along −x, 2 up
    ExpectNear(r.cam->transform().forward(), {1, 0, 0});
    r.target->transform().SetPosition({20, 0, 0});
    r.t.Frames(1);
    ExpectNear(r.cam->transform().position(), {14, 2, 0});
}

TEST(CameraRig, BrainOffLeavesTheCameraToTheGame) {
    Rig r;
    r.t.Frames(1);
    r.brain->SetEnabled(false);
    r.cam->transform().SetPosition({0, 50, 0});
    r.target->transform().SetPosition({30, 0, 0});
    r.t.Frames(2);
    ExpectNear(r.cam->transform().position(), {0, 50, 0});
    r.brain->SetEnabled(true);
    r.t.Frames(1);
    // No offset is set in this test, so 6 behind x 30 and 2 up rest on VirtualCamera's defaults.
    ExpectNear(r.cam->transform().position(), {24, 2, 0});
}

TEST(CameraRig, ThirdPersonShoulderOffsetIsInTheTargetsFrame) {
    Rig r;
    r.vcam->thirdPerson = true;
    r.vcam->verticalArmLength = 0;
    r.vcam->cameraDistance = 3;
    r.vcam->shoulderOffset = {0, 0.32f, 1.21f};
    r.t.Frames(1);
    // Target faces +x: its forward offset 1.21 goes to +x, then 3 back.
    ExpectNear(r.cam->transform().position(), {10 + 1.21f - 3, 0.32f, 0});
    r.vcam->shoulderOffset = {0.5f, 2.01f, -2.51f}; // set from code each frame
    r.t.Frames(1);
    // Turned by 90 degrees, the target's right is world -z, so a shoulder 0.5 to the right lands
    // at z -0.5.
    ExpectNear(r.cam->transform().position(), {10 - 2.51f - 3, 2.01f, -0.5f});
}

TEST(CameraRig, HighestPriorityVirtualCameraIsLive) {
    Rig r;
    auto* other = r.t.Add<VirtualCamera>("Other");
    other->transform().SetPosition({0, 9, 9});
    other->priority = 20;
    r.t.Frames(1);
    EXPECT_EQ(r.brain->activeCamera(), other);
    // With nothing to follow, this camera is used where its own transform stands.
    ExpectNear(r.cam->transform().position(), {0, 9, 9});
    other->gameObject()->SetActive(false);
    r.t.Frames(1);
    EXPECT_EQ(r.brain->activeCamera(), r.vcam);
}

TEST(CameraRig, CarCameraChasesItsTargetAndSwitchesTargets) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    auto* car = cam->gameObject()->AddComponent<CarFollowCamera>();
    car->positionDamping = 0.5f;
    GameObject* a = t.Make("CarA");
    GameObject* b = t.Make("CarB");
    b->transform().SetPosition({100, 0, 0});
    car->SetTarget(a);
    t.Frames(1);
    ExpectNear(cam->transform().position(), {0, car->height, -car->distance}); // placed at once
    car->SetTarget(b);
    t.Frames(1);
    ExpectNear(cam->transform().position(), {100, car->height, -car->distance});
    a->transform().SetPosition({0, 0, 0});
    // The same target moves 10 along z, so the camera may not jump as it did on the switch: it
    // must end strictly between its old place and the new one.
    b->transform().SetPosition({100, 0, 10});
    t.Frames(1); // smoothed: part of the way
    float z = cam->transform().position().z;
    EXPECT_GT(z, -car->distance);
    EXPECT_LT(z, 10 - car->distance);
    glm::vec3 look = glm::normalize(glm::vec3(100, car->lookHeight, 10) - cam->transform().position());
    ExpectNear(cam->transform().forward(), look);
}

TEST(CameraRig, ObstaclesOnTheVirtualCameraPullTheDampedCameraIn) {
    Rig r;
    r.vcam->offset = {0, 0, -6}; // wants x = 4
    r.vcam->damping = 0.5f;
    // The obstacle sits on the virtual camera's object here; the car test puts it on the camera
    // itself.
    auto* wall = r.vcam->gameObject()->AddComponent<Wall>();
    wall->wallX = 6;
    r.t.Frames(1);
    ExpectNear(r.cam->transform().position(), {7, 0, 0}); // a metre short of the wall, from the target
    ASSERT_FALSE(wall->pivots.empty());
    ExpectNear(wall->pivots.back(), {10, 0, 0});
    wall->SetEnabled(false); // gone: the camera eases back out
    r.t.Frames(1);
    const float x = r.cam->transform().position().x;
    // Both bounds are strict: staying at 7 fails, and so does jumping straight to 4.
    EXPECT_LT(x, 7);
    EXPECT_GT(x, 4);
}

TEST(CameraRig, ObstaclesOnTheCarCameraKeepItShortOfTheWallBehindTheCar) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    auto* chase = cam->gameObject()->AddComponent<CarFollowCamera>();
    chase->positionDamping = 0;
    GameObject* car = t.Make("Car");
    car->transform().SetPosition({10, 0, 0});
    car->transform().SetEulerAngles({0, 90, 0}); // faces +x: the camera wants to be at x = 10 - distance
    auto* wall = cam->gameObject()->AddComponent<Wall>();
    wall->wallX = 4;
    chase->SetTarget(car);
    t.Frames(1);
    const glm::vec3 pivot{10, chase->lookHeight, 0}, wanted{10 - chase->distance, chase->height, 0};
    ASSERT_FALSE(wall->pivots.empty());
    ExpectNear(wall->pivots.back(), pivot); // turning about the point it looks at
    // The line is cut at x 5, which is 5 of the `distance` units between pivot and wanted. This
    // needs a distance above 5, or the wall would not be in the way.
    ExpectNear(cam->transform().position(), pivot + (wanted - pivot) * (5.f / chase->distance)); // a metre short
    ExpectNear(cam->transform().forward(), glm::normalize(pivot - cam->transform().position()));
    wall->wallX = -10; // out of the way: where it wants to be
    t.Frames(1);
    ExpectNear(cam->transform().position(), wanted);
}

} // namespace
} // namespace eng::test

HC_REGISTER(eng::test::Wall, eng::Component)
