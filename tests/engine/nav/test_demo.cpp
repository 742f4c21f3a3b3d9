#include <gtest/gtest.h>

#include "engine/core/StateDump.h"
#include "game/demo/PhysicsChaser.h"
#include "game/demo/PhysicsDriver.h"
#include "game/demo/PhysicsWalker.h"
#include "kit/TestWorld.h"

using namespace eng;

// The demo scene, run headless for ten seconds as `--frames 300` does.
TEST(PhysicsDemo, AgentsReachTheTargetTheWalkerStopsAtItsWallCratesSettleAndTheCarDrives) {
    test::TestWorld t;
    t.Load("PhysicsDemo");
    t.Frames(300);
    auto chasers = t->FindObjectsOfType<PhysicsChaser>();
    ASSERT_EQ(chasers.size(), 5u);
    for (auto* c : chasers) EXPECT_TRUE(c->reached) << c->gameObject()->name() << " at " << c->distance;
    auto* walker = t->FindObjectOfType<PhysicsWalker>();
    EXPECT_TRUE(walker->grounded);
    EXPECT_TRUE(walker->blocked);
    EXPECT_NEAR(walker->transform().position().z, -6.5f - 0.4f, 0.1f);
    for (const char* crate : {"Crate1", "Crate2", "Crate3"}) {
        float y = t->Find(crate)->transform().position().y;
        EXPECT_GT(y, 0.4f) << crate;
        EXPECT_LT(y, 2.6f) << crate;
    }
    auto* driver = t->FindObjectOfType<PhysicsDriver>();
    EXPECT_GT(driver->driven, 4.f);
    EXPECT_LT(std::abs(driver->transform().position().x - 15.f), 1.f); // straight ahead
    glm::vec3 wheel = t->Find("Car/WheelFL")->transform().position();
    EXPECT_LT(wheel.y, 0.8f); // the wheel visual sits on the road, not at the car's origin
    // The dump carries what the headless run shows.
    auto dump = t.Dump().dump();
    EXPECT_NE(dump.find("\"reached\":true"), std::string::npos);
    EXPECT_EQ(t.log.count("rror"), 0) << t.log.text();
}
