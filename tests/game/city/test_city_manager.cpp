// The free-mode manager: the enemy and car registries kept nearest first, the aim target, the hero's hit
// points, the crime level and the play time.
#include <gtest/gtest.h>

#include "CityKit.h"

using namespace Modularity;
using city_test::City;

TEST(CityManager, RegistriesKeepTheNearestFirstAndEachObjectOnce) {
    City c;
    Gamemanager* gm = c.gm();
    c.Place({0, 0, 0});
    auto* far = c.Target("Far", {9, 0, 0});
    auto* near = c.Target("Near", {2, 0, 0});
    auto* mid = c.Target("Mid", {0, 0, -5});
    gm->enemyList.clear();
    gm->AddEnemy(far);
    gm->AddEnemy(far);
    EXPECT_EQ(gm->enemyList.size(), 1u);
    gm->ArrEnemyLists(); // one entry: nothing to do
    gm->AddEnemy(near);
    gm->RemoveEnemy(mid); // absent: nothing
    EXPECT_EQ(gm->GetEnemy(), far); // not sorted yet
    c.t.Frames(16);                 // the half-second sort
    EXPECT_EQ(gm->GetEnemy(), near);
    gm->AddEnemy(mid);
    gm->ArrEnemyLists();
    ASSERT_EQ(gm->enemyList.size(), 3u);
    EXPECT_EQ(gm->enemyList[0].get(), near);
    EXPECT_EQ(gm->enemyList[1].get(), mid);
    EXPECT_EQ(gm->enemyList[2].get(), far);
    // Equal distances keep their order.
    auto* twinA = c.Target("TwinA", {0, 0, 4});
    auto* twinB = c.Target("TwinB", {4, 0, 0});
    std::vector<eng::Ref<eng::GameObject>> twins{twinB, twinA};
    Gamemanager::SortByDistance(twins, {0, 0, 0});
    EXPECT_EQ(twins[0].get(), twinB);
    // A destroyed car at the front is skipped and dropped.
    gm->carList.clear();
    gm->AddCar(near);
    gm->AddCar(far);
    c.t->Destroy(near);
    c.t.Frames(1);
    EXPECT_EQ(gm->GetCar(), far);
    EXPECT_EQ(gm->carList.size(), 1u);
}

TEST(CityManager, TheNearestEnemyInViewIsPublishedAsTheAimTarget) {
    City c;
    c.Place({0, 0, 0});
    auto* behind = c.Target("Behind", {0, 0, -4});
    auto* ahead = c.Target("Ahead", {1, 0, 15});
    auto* farAhead = c.Target("Far", {0, 0, 90});
    c.gm()->AddEnemy(behind);
    c.gm()->AddEnemy(farAhead);
    c.t.Frames(16);
    EXPECT_FALSE(c.gm()->GetZhunXingEnemy()); // behind the camera, or beyond reach
    c.gm()->AddEnemy(ahead);
    c.t.Frames(16);
    EXPECT_EQ(c.gm()->GetZhunXingEnemy(), ahead);
    c.t->Destroy(ahead);
    c.t.Frames(16);
    EXPECT_FALSE(c.gm()->outEnemy.alive());
}

TEST(CityManager, HitPointsStayInsideTheirRangeAndCrimeLevelNotBelowZero) {
    City c;
    Gamemanager* gm = c.gm();
    EXPECT_EQ(gm->playerData.HP, 1000);
    EXPECT_EQ(gm->HpLess(-50), 1000);
    EXPECT_EQ(gm->HpLess(2000), 0);
    gm->cirmalLv = 2;
    EXPECT_EQ(gm->GetCirmalLv(5), 0);
}

TEST(CityManager, PlayTimeIsReportedOnceAndCountsStoryPeriods) {
    City c;
    Gamemanager* gm = c.gm();
    EXPECT_EQ(gm->playCount(), 1);
    c.t->SendApplicationPause(true);
    EXPECT_TRUE(gm->reported());
    c.t->SendApplicationQuit(); // the second moment sends nothing more (the flag stays)
    EXPECT_TRUE(gm->reported());
    // Story mode counts started 20 s periods: 45 s of play reads 3.
    c.vars().GameType = 2;
    eng::GameObject* o = c.t->CreateObject("Story manager");
    c.t->Destroy(gm->gameObject());
    c.t.Frames(1);
    auto* story = o->AddComponent<Gamemanager>();
    c.t.Seconds(45);
    EXPECT_EQ(story->playCount(), 3);
}
