// The city's edge: the wall around the ground holds the hero and the cars in, and what ends off the
// ground is put back on a street.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/physics/Physics.h"

using namespace Modularity;
using city_test::City;

// Each case pushes the stick for 900 frames, thirty seconds at 30 frames a second. The asserts
// inside the loop check each frame, so a brief slip through the wall fails even if he comes back.
TEST(CityEdge, HoldingTheStickTowardsAnEdgeForThirtySecondsStopsTheHeroAtTheWall) {
    // axis indexes the position (0 is x, 2 is z) and sign makes the distance towards the wall
    // positive: at x = -180 with sign -1, the check below sees 180.
    struct Case { glm::vec2 stick; glm::vec3 start; int axis; float sign; };
    for (const Case& k : {Case{{1, 0}, {150, 0, 0}, 0, 1}, Case{{-1, 0}, {-150, 0, 0}, 0, -1},
                          Case{{0, 1}, {0, 0, 150}, 2, 1}, Case{{0, -1}, {0, 0, -150}, 2, -1}}) {
        City c;
        const glm::vec2 half = c.GroundHalf();
        c.Place(k.start);
        for (int f = 0; f < 30 * 30; ++f) {
            c.move()->Move(k.stick.x, k.stick.y, 0);
            c.t.Frames(1);
            const glm::vec3 p = c.hero()->transform().position();
            ASSERT_LT(std::fabs(p.x), half.x) << "frame " << f << " stick " << k.stick.x << "," << k.stick.y;
            ASSERT_LT(std::fabs(p.z), half.y) << "frame " << f;
            ASSERT_GT(p.y, -0.5f) << "frame " << f;
        }
        const glm::vec3 p = c.hero()->transform().position();
        // Staying inside is not enough, since a hero who never moved would pass too. half.x also
        // serves the z cases, so the ground must be about as deep as it is wide.
        EXPECT_GT(k.sign * p[k.axis], half.x - 6) << "it ran to the wall";
        EXPECT_NEAR(p.y, 0, 0.3);
    }
}

TEST(CityEdge, ACarDrivenAtTheEdgeStopsAtTheWallWithTheHeroInside) {
    City c;
    const glm::vec2 half = c.GroundHalf();
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    car->transform().SetPosition({150, 0.9f, 0});
    car->transform().SetEulerAngles({0, 90, 0}); // facing +x, the east wall
    eng::Physics::SyncTransforms();
    c.t.Frames(2);
    // Set by hand, so the hero need not stand at the door for the drive handler to have a car.
    c.gm()->driveCar = car;
    c.hulk()->OnDriveBtnClick();
    ASSERT_TRUE(c.gm()->isDriving);
    c.t->input().SetKey("w", true);
    float farthest = 0;
    for (int f = 0; f < 30 * 12; ++f) {
        c.t.Frames(1);
        const glm::vec3 p = car->transform().position();
        // The furthest point is kept because the car may roll back from the wall before the loop
        // ends.
        farthest = std::max(farthest, p.x);
        ASSERT_LT(p.x, half.x) << "frame " << f;
        ASSERT_GT(p.y, -2.f) << "frame " << f;
    }
    c.t->input().SetKey("w", false);
    EXPECT_GT(farthest, half.x - 10); // it got to the wall
    c.hulk()->OnDriveExcitBtnClick();
    c.t.Frames(10);
    EXPECT_LT(std::fabs(c.hero()->transform().position().x), half.x);
    EXPECT_GT(c.hero()->transform().position().y, -0.5f);
}

TEST(CityEdge, WhatEndsOffTheGroundIsPutBackOnTheNearestStreetCrossing) {
    City c;
    const glm::vec2 half = c.GroundHalf();
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    // past the wall, and far below the street
    struct Case { eng::GameObject* o; glm::vec3 at; };
    // All four cases share one city, so the second move of the hero or the car starts from
    // wherever the first one left him or it.
    for (const Case& k : {Case{c.hero(), {half.x + 8, 0, 20}}, Case{c.hero(), {10, -40, 10}},
                          Case{car, {-half.x - 8, 0.9f, -30}}, Case{car, {0, -291, 0}}}) {
        k.o->transform().SetPosition(k.at);
        eng::Physics::SyncTransforms();
        c.t.Frames(5);
        const glm::vec3 p = k.o->transform().position();
        EXPECT_LT(std::fabs(p.x), half.x) << k.o->name();
        EXPECT_LT(std::fabs(p.z), half.y) << k.o->name();
        EXPECT_GT(p.y, -0.5f) << k.o->name();
        // Two more seconds would show a fall through the street, and the upper bound rules out
        // being left high above it.
        c.t.Frames(60); // and it stays on the street
        EXPECT_GT(k.o->transform().position().y, -0.5f) << k.o->name();
        EXPECT_LT(k.o->transform().position().y, 3.f) << k.o->name();
    }
}
