/*
 * Steps particle systems through simulated time, and has lines and world bars write their
 * triangles into a plain vertex list, so nothing here needs a graphics context. Each test builds
 * its own TestWorld. The particle tests share one helper and differ in how they move the clock,
 * while the geometry tests pass camera vectors by hand and measure the vertices they get back.
 */
#include "RenderTest.h"
#include "engine/render/Effects.h"

namespace eng::test {
namespace {

ParticleSystem* MakeParticles(TestWorld& t, float duration, bool loop) {
    GameObject* o = t.Make("Fx");
    auto* p = o->AddComponent<ParticleSystem>();
    p->duration = duration;
    p->loop = loop;
    p->emissionRate = 30;
    p->startLifetime = 0.5f;
    p->Clear(); // fields were set after the show that started it
    return p;
}

TEST(Particles, OneShotEmitsForItsDurationThenRunsOut) {
    TestWorld t;
    ParticleSystem* p = MakeParticles(t, 1, false);
    EXPECT_TRUE(p->isEmitting());
    t.Seconds(0.5);
    EXPECT_GT(p->particleCount(), 0);
    // Now 1.1 s in, past the 1 s duration, but particles born near the end live 0.5 s and are
    // still in the air.
    t.Seconds(0.6);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()); // live particles still fly
    t.Seconds(1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(Particles, LoopingKeepsEmittingUntilLoopIsSwitchedOff) {
    TestWorld t;
    ParticleSystem* p = MakeParticles(t, 0.5f, true);
    t.Seconds(3);
    EXPECT_TRUE(p->isEmitting());
    p->loop = false;
    // Switching loop off lets the current run finish, so the wait is a little longer than one 0.5
    // s duration.
    t.Seconds(0.6);
    EXPECT_FALSE(p->isEmitting());
}

TEST(Particles, HideClearsAndShowRestarts) {
    TestWorld t;
    ParticleSystem* p = MakeParticles(t, 1, false);
    t.Seconds(2);
    ASSERT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->time(), 0);
    t.Frames(3);
    EXPECT_GT(p->particleCount(), 0);
}

TEST(Line, PointsAndWidthsBuildARibbon) {
    TestWorld t;
    auto* l = t.Add<LineRenderer>("Line");
    l->SetPositionCount(2);
    l->SetPosition(0, {0, 0, 0});
    l->SetPosition(1, {0, 1, 0});
    l->SetWidth(0.2f, 0.2f);
    EXPECT_THROW(l->SetPosition(2, {}), GameError);
    std::vector<FxVertex> v;
    l->AppendGeometry({{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, v);
    // One segment between two points is a quad of two triangles, so six vertices.
    ASSERT_EQ(v.size(), 6u);
    float minX = 1, maxX = -1;
    for (auto& x : v) minX = std::min(minX, x.pos.x), maxX = std::max(maxX, x.pos.x);
    EXPECT_NEAR(maxX - minX, 0.2f, 1e-4f); // full width, turned toward the camera
    l->useWorldSpace = false;
    l->transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(l->worldBounds().center().x, 5, 1e-4f);
}

TEST(WorldBar, FillCoversItsShareFromTheLeft) {
    TestWorld t;
    auto* bar = t.Add<WorldBar>("Bar");
    bar->width = 2;
    bar->fill = 0.25f;
    std::vector<FxVertex> v;
    bar->AppendGeometry({{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, v);
    // Two quads: the first six vertices are the back of the bar, the last six the fill. The bar is
    // centred and 2 wide, so it starts at x = -1, and a fill of 0.25 covers 0.5 of it, ending at
    // -0.5. At zero fill the second quad is left out.
    ASSERT_EQ(v.size(), 12u);
    float maxX = -9;
    for (size_t i = 6; i < 12; ++i) maxX = std::max(maxX, v[i].pos.x);
    EXPECT_NEAR(maxX, -1 + 0.5f, 1e-4f);
    bar->fill = 0;
    v.clear();
    bar->AppendGeometry({{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, v);
    EXPECT_EQ(v.size(), 6u);
}

TEST(FaceCamera, TurnsToTheMainCamerasRotation) {
    TestWorld t;
    Camera* cam = MakeCamera(t, {0, 5, -10}, {30, 40, 0});
    auto* f = t.Add<FaceCamera>("Canvas");
    t.Frames(1);
    EXPECT_NEAR(glm::dot(f->transform().forward(), cam->transform().forward()), 1, 1e-4f);
}

} // namespace
} // namespace eng::test
