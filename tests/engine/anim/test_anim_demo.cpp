#include <gtest/gtest.h>

#include "engine/anim/Model.h"
#include "engine/core/base/Rotation.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/demo/AnimDemo.h"
#include "kit/TestWorld.h"

using namespace eng;

// The demo scene from content/: idle, walk, run, punch on parameters; the punch's event logs; the head
// follows the moving target.
TEST(AnimDemo, RunsThroughItsStatesAndLooksAtTheTarget) {
    test::TestWorld t;
    t.Load("AnimDemo");
    auto* hero = t->Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* anim = hero->GetComponent<Animator>();
    auto* driver = hero->GetComponent<AnimDemoDriver>();
    std::vector<std::string> seen;
    for (int f = 0; f < 30 * 7; ++f) {
        t.Frames(1);
        std::string s = anim->GetCurrentStateInfo().name;
        if (anim->GetCurrentStateInfo().IsName("MoveBlend")) {
            float speed = anim->GetFloat("Speed");
            if (speed < 0.1f) continue; // on its way out
            s = speed < 2 ? "walk" : "run";
        }
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        if (f == 45) { // the target is ahead and to the right
            Transform* head = anim->GetBoneTransform(HumanBone::Head);
            glm::vec3 to = t->Find("Target")->transform().position() + glm::vec3(0, 1, 0) - head->position();
            EXPECT_GT(glm::dot(head->rotation() * glm::vec3(0, 0, 1), glm::normalize(to)), 0.8f) << "the head follows";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "walk", "run", "Punch", "Idle"}));
    EXPECT_EQ(driver->punches, 1);
    EXPECT_TRUE(t.log.contains("AnimDemo: punch lands at frame"));
    EXPECT_GT(driver->footSteps, 4);
    EXPECT_EQ(t.Dump()["scene"], "AnimDemo");
}

// The humanoid is seen: its model's parts are drawn on the bones, and walking moves them.
TEST(AnimDemo, TheHumanoidIsDrawnAndItsPoseChangesOnScreen) {
    std::string err;
    if (!Window::SharedOffscreen(&err)) GTEST_SKIP() << "no OpenGL context: " << err;
    test::TestWorld t;
    auto gfx = Graphics::Create(t.world(), 320, 240, err);
    ASSERT_TRUE(gfx) << err;
    t.Load("AnimDemo");
    GameObject* hero = t->Find("Hero");
    EXPECT_GE(hero->GetComponentsInChildren<MeshRenderer>().size(), 17u) << "a part on every bone";
    // Pixels of the shirt's red, and the picture itself, after idling and while walking.
    auto shot = [&](const char* name, std::vector<uint8_t>& px) {
        gfx->Draw();
        px = gfx->ReadPixels();
        ASSERT_TRUE(gfx->SaveScreenshot(testing::TempDir() + "/" + name, err)) << err;
        int red = 0;
        for (size_t i = 0; i < px.size(); i += 4) red += px[i] > 150 && px[i + 1] < 80 && px[i + 2] < 80 ? 1 : 0;
        EXPECT_GT(red, 100) << name;
    };
    std::vector<uint8_t> idle, walking;
    t.Frames(15);
    shot("AnimDemo_idle.png", idle);
    t.Frames(45); // two seconds in: walking
    ASSERT_TRUE(hero->GetComponent<Animator>()->GetCurrentStateInfo().IsName("MoveBlend"));
    shot("AnimDemo_walk.png", walking);
    long changed = 0;
    for (size_t i = 0; i < idle.size(); i += 4) changed += std::abs(int(idle[i]) - int(walking[i])) > 40 ? 1 : 0;
    EXPECT_GT(changed, 200) << "the limbs moved on screen; see " << testing::TempDir();
}
