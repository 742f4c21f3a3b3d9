// The city's weapons as drawn: a squad's soldier marked by the aim overlay while the hero's gun, his
// rockets and his wingmen fire.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CityKit.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/freemode/world/GroundPosMove.h"

using namespace Modularity;
using city_test::City;

TEST(CityWeaponsDraw, TheAimOverlaysMarkIsDrawnOverASoldierWhileTheGunRocketsAndWingmenFire) {
    City c;
    std::string err;
    std::unique_ptr<eng::Graphics> gfx;
    if (eng::Window::SharedOffscreen()) gfx = eng::Graphics::Create(c.t.world(), 1280, 720, err);
    if (!gfx) GTEST_SKIP() << "no OpenGL context";
    c.Place({0, 0, 0});
    PlayerSkillCtrlBase* s = c.skills();
    s->specialSkillType = SpecialSkillType::机器人;
    c.t.Seconds(4.5); // the squad by the start has two, the wingmen are up
    eng::Transform& npc = c.t->Find("/Spawners/Squads/BornEnemyGroup_0/Npc")->transform();
    ASSERT_GE(npc.childCount(), 1);
    eng::Transform& cam = c.t->Find("/Main Camera")->transform();
    glm::vec3 ahead = cam.position() + cam.forward() * 16.f;
    ahead.y = 0.05f;
    eng::GameObject* soldier = npc.GetChild(0)->gameObject();
    soldier->GetComponent<GroundPosMove>()->moveSpeed = 0;
    soldier->transform().SetPosition(ahead);
    s->target = soldier;
    s->isFiring = true;
    s->specialSkillType = SpecialSkillType::火箭弹;
    s->OnFeiDanSkill();
    c.t.Seconds(0.8);
    gfx->Draw();
    const auto& px = gfx->ReadPixels();
    // The marker: shown, and its red ring drawn where it stands.
    eng::Transform* marker = nullptr;
    for (eng::Transform* m : c.t->Find("/Canvas/MainUI/SecoundUi/Kuang")->transform().children())
        if (m->gameObject()->activeInHierarchy() && !marker) marker = m;
    ASSERT_TRUE(marker);
    const int mx = int(marker->position().x), my = 720 - int(marker->position().y);
    int red = 0;
    for (int y = my - 26; y <= my + 26; ++y)
        for (int x = mx - 26; x <= mx + 26; ++x) {
            if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
            const uint8_t* p = &px[size_t(y * 1280 + x) * 4];
            red += p[0] > 170 && p[1] < 110 && p[2] < 110;
        }
    EXPECT_GT(red, 40) << "marker at " << mx << "," << my;
    if (const char* dir = std::getenv("CITY_KEEP_SHOTS")) gfx->SaveScreenshot(std::string(dir) + "/city-weapons.png", err);
}
