#include <gtest/gtest.h>

#include "engine/core/base/Rotation.h"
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
