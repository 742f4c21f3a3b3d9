// The effect spawner: a ring of fire thrown out and gone, and lights blinking one after another.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Resources.h"
#include "game/freemode/world/FXShow.h"
#include "kit/TestWorld.h"

TEST(CityFxShow, TheFireRingGoesOutTwoUnitsEveryTenDegreesAndIsGoneAfterItsLife) {
    eng::test::TestWorld t;
    auto* fx = t.Add<FXShow>("Spawner");
    fx->transform().SetPosition({5, 0, 5});
    fx->fireFX.name = "City/MuzzleFlare";
    fx->fireFX.ptr = eng::Resources::Load<eng::Template>("City/MuzzleFlare");
    ASSERT_TRUE(fx->fireFX);
    auto copies = [&] {
        std::vector<eng::GameObject*> out;
        // Only scene roots are searched, so a copy parented under another object would not be
        // counted. One already marked for destruction does not count as alive.
        for (eng::GameObject* o : t->activeScene().roots)
            if (o->name() == "MuzzleFlare(Clone)" && !o->isDestroying()) out.push_back(o);
        return out;
    };
    fx->FX_01(1); // nothing
    EXPECT_TRUE(copies().empty());
    fx->FX_01(2);
    ASSERT_EQ(copies().size(), size_t(FXShow::kCopies));
    // Stops 0.05 s short of fes; the 0.1 s step after the loop carries the clock past it, which
    // pins the life from both sides.
    t.Seconds(fx->fes - 0.05);
    int round = 0;
    for (eng::GameObject* c : copies()) {
        const glm::vec3 out = c->transform().position() - glm::vec3(5, 0, 5);
        EXPECT_NEAR(glm::length(out), 2, 0.3f);
        EXPECT_TRUE(c->activeSelf());
        const float heading = glm::degrees(std::atan2(out.x, out.z));
        // The remainder is the signed distance to the nearest multiple of 10: a heading of 179.8
        // gives -0.2 and adds 1, while 184 gives 4 and adds 0.
        round += std::fabs(std::remainder(heading, 10.f)) < 0.5f;
    }
    EXPECT_EQ(round, FXShow::kCopies) << "one every 10 degrees";
    t.Seconds(0.1);
    EXPECT_TRUE(copies().empty());
}

TEST(CityFxShow, TheLightsBlinkOneAfterAnother) {
    eng::test::TestWorld t;
    auto* fx = t.Add<FXShow>("Spawner");
    eng::GameObject* lights = t.Make("Light", fx->gameObject());
    eng::GameObject* a = t.Make("A", lights);
    eng::GameObject* b = t.Make("B", lights);
    fx->FX_01(3);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // The extra 0.05 s carries the clock past the switch, so the check does not fall on its very
    // frame.
    t.Seconds(fx->Les + 0.05);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    t.Seconds(fx->Les);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
}
