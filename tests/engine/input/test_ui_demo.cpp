// The UI demo scene end to end: loaded from content, driven by a replay and by the mapping layer.
#include <gtest/gtest.h>

#include "kit/TestWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/demo/UiDemo.h"

using namespace eng;

TEST(UiDemoScene, ClicksCountScrollsAndDraws) {
    test::TestWorld t;
    t.Load("UiDemo");
    input::InputSystem::Of(t.world());
    auto& ui = ui::UiSystem::Of(t.world());
    ui.SetScreenSize(1920, 1080);
    std::string err;
    ASSERT_TRUE(t.Play("at 0 click /Canvas/Panel/ClickButton\n"
                       "at 0.1 click /Canvas/Panel/ClickButton\n"
                       "at 0.2 drag /Canvas/Levels -300 0\n"
                       "at 0.3 stick /Canvas/Stick 0 1\n",
                       err))
        << err;
    t.Press("space"); // the mapped key clicks too
    t.Frames(1);
    auto* demo = t->FindObjectOfType<UiDemo>();
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->clicks, 3);
    EXPECT_EQ(t->Find("Canvas/Panel/Counter")->GetComponent<ui::Text>()->text, "点击次数：3");
    EXPECT_FLOAT_EQ(t->Find("Canvas/Panel/Progress")->GetComponent<ui::ProgressBar>()->value, 0.3f);
    // 300 pixels at scale 1.5 is 200 UI units.
    auto& content = ui::RectOf(t->Find("Canvas/Levels/Content"));
    EXPECT_NEAR(content.anchoredPosition().x, -200, 1e-3);
    EXPECT_EQ(t->Find("Canvas/Stick")->GetComponent<ui::Joystick>()->value(), glm::vec2(0, 1));
    auto& list = ui.drawList();
    EXPECT_EQ(list.screenWidth, 1920);
    int textured = 0;
    for (auto& b : list.batches) textured += b.image != nullptr;
    EXPECT_GE(textured, 4); // sprites and the three texts
    EXPECT_FALSE(t.log.contains("[error]"));
}
