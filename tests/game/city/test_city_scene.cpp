// The city scene as generated: the streets and blocks, the hero, the camera rig, the HUD, the spawn
// points and the navigation mesh.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/freemode/panels/RankUPPanel.h"

using namespace Modularity;
using city_test::City;

TEST(CityScene, HoldsTheCityTheHeroTheCameraRigAndTheHud) {
    City c;
    ASSERT_TRUE(c.hero());
    EXPECT_EQ(c.hero()->name(), "绿巨人");
    EXPECT_EQ(c.hero()->layer(), PlayerMoveCtrl::kHeroLayer);
    EXPECT_EQ(c.gm()->player.get(), c.hero());
    EXPECT_EQ(c.t->FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_GE(c.t->Find("City")->transform().childCount(), 36); // at least 6 x 6 blocks
    EXPECT_GE(c.t->FindGameObjectsWithTag("Building").size(), 80u);
    EXPECT_GE(c.gm()->carList.size(), 20u); // the parked cars registered themselves
    for (const char* path : {"/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitBtn", "/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi",
                             "/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitGround", "/Canvas/MainUI/Jinneg_Btn/JinegBtn/JiGuang",
                             "/Canvas/MainUI/Jinneg_Btn/JinegBtn/DuckHole", "/Canvas/MainUI/CoinBack/CoinCount",
                             "/Canvas/MainUI/RoleRole", "/Canvas/MainUI/CrimeValue", "/Camera Track Targets", "/Main Camera",
                             "/Spawners/AiBornCenter/Traffic_NPC", "/Spawners/AiBornCenter/Traffic_Car",
                             "/Spawners/TanksBorn/BornTrans_1", "/Spawners/TanksBorn/BornTrans_2", "/RoadPoints/Loops"})
        EXPECT_TRUE(c.t->Find(path)) << path;
    // The HUD shows itself after registering; the other panels registered hidden.
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI"));
    EXPECT_FALSE(c.t->Find("/Canvas/LevelUpPanel"));
    EXPECT_FALSE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/CoinBack/CoinCount")->GetComponent<eng::ui::Text>()->text,
              std::to_string(c.vars().playerInfo.playerCoin));
    // The rank-up panel's first showing at scene start took slot 2 and it hid again.
    EXPECT_EQ(c.t->FindObjectOfType<RankUPPanel>(true)->id, 2);
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    // Ground under the camera on layer 10, and the streets are walkable for the enemies to come.
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({2, 50, 2}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject->layer(), 10);
}

TEST(CityScene, NavigationMeshCoversTheStreets) {
    City c;
    ASSERT_TRUE(eng::NavMesh::Bake());
    glm::vec3 on;
    EXPECT_TRUE(eng::NavMesh::SamplePosition({0, 0, 0}, on, 1));
    std::vector<glm::vec3> path;
    const glm::vec3 far = c.t->Find("/RoadPoints/Crossings/Cross_6_6")->transform().position();
    EXPECT_TRUE(eng::NavMesh::CalculatePath({0, 0, 0}, far, path));
}
