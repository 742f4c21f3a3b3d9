// The fight seam belongs to its world: two worlds in one process (as these tests build) each have their
// own level in charge and their own listening panels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/FightLevel.h"
#include "game/core/ManagerVars.h"
#include "kit/TestWorld.h"

namespace {

struct StubLevel : FightLevel {
    std::vector<SkillS> skills;
    std::vector<SkillS>& Skills() override { return skills; }
    FightFighter* Fighter() const override { return nullptr; }
    void GameStart() override {}
    void LvStart() override {}
    std::vector<eng::GameObject*> LiveEnemies() override { return {}; }
    eng::GameObject* PanelRoot() const override { return nullptr; }
    using FightLevel::TakeOver;
};

TEST(FightSeam, TwoWorldsKeepTheirOwnLevelAndListeners) {
    eng::test::TestWorld a, b;
    auto level = std::make_unique<StubLevel>();
    level->TakeOver(a.world());
    EXPECT_EQ(FightLevel::Current(a.world()), level.get());
    EXPECT_EQ(FightLevel::Current(b.world()), nullptr);

    std::vector<int> heardA, heardB;
    const int ida = FightLevel::Listen(a.world(), [&](FightNote, int v) { heardA.push_back(v); });
    const int idb = FightLevel::Listen(b.world(), [&](FightNote, int v) { heardB.push_back(v); });
    FightLevel::Tell(a.world(), FightNote::LEVEL_SHOWN, 3);
    FightLevel::Tell(b.world(), FightNote::LEVEL_SHOWN, 7);
    EXPECT_EQ(heardA, std::vector<int>{3});
    EXPECT_EQ(heardB, std::vector<int>{7});

    // A panel of one world that stops listening leaves the other world's panels alone.
    FightLevel::Unlisten(b.world(), idb);
    FightLevel::Tell(a.world(), FightNote::WON, 1);
    FightLevel::Tell(b.world(), FightNote::WON, 2);
    EXPECT_EQ(heardA, (std::vector<int>{3, 1}));
    EXPECT_EQ(heardB, std::vector<int>{7});
    FightLevel::Unlisten(a.world(), ida);

    level.reset();
    EXPECT_EQ(FightLevel::Current(a.world()), nullptr) << "a level that goes steps down";
}

} // namespace
