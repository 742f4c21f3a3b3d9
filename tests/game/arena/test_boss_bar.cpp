/*
 * Checks that the boss health bar follows the boss from first showing, through hits, to its death.
 * A fixture builds a small bar by hand and a 500-point boss, the tests send the boss "BeAttack"
 * messages and then read the images, scale and text of the bar. The last test also loads the real
 * arena scene and checks how its bar is layered.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/HPBloodShow.h"
#include "ArenaKit.h"
#include "kit/TestWorld.h"

namespace {
struct BossFight {
    eng::test::TestWorld t;
    eng::GameObject* bar = nullptr;
    eng::GameObject* segments = nullptr;
    FightingSpace::Enemy::EnemyBehaviorBase* boss = nullptr;
    BossFight() {
        MakeIdleLvCtrl(t);
        bar = t.Make("BossBlood", t.Make("MainPanel"));
        // Hidden at the start, so a bar found active later was switched on during the boss's first
        // frame and not by the setup.
        bar->SetActive(false);
        segments = t.Make("Segments", bar);
        segments->transform().SetLocalScale(glm::vec3(0.f));
        // Five segments share 500 points, so each stands for 100. With 250 left, segments 0 and 1
        // are full, 2 is half full, 3 and 4 are empty.
        for (int k = 0; k < 5; ++k) {
            auto* seg = t.Make("Seg" + std::to_string(k), segments);
            seg->AddComponent<eng::ui::Image>();
            t.Make("Inner", seg)->AddComponent<eng::ui::Image>();
        }
        bar->AddComponent<HPBloodShow>()->UIBlood = segments;
        auto* o = t.Make("Boss");
        // Kept inactive while the fields are filled in, so the boss becomes active with its kind
        // and hit points already set.
        o->SetActive(false);
        boss = o->AddComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
        boss->isBoos = true;
        boss->enemyType = FightingSpace::Enemy::EnemyType::Boss;
        boss->hpDefcult = 500;
        o->SetActive(true);
        t.Frames(1);
    }
    // The outer image of segment k, while Inner gives the image on its first child; k runs from 0
    // to 4.
    eng::ui::Image* Seg(int k) { return segments->transform().GetChild(k)->gameObject()->GetComponent<eng::ui::Image>(); }
    eng::ui::Image* Inner(int k) { return segments->transform().GetChild(k)->GetChild(0)->gameObject()->GetComponent<eng::ui::Image>(); }
};
} // namespace

TEST(BossBar, ShownByTheBossAndDropsInSegments) {
    BossFight f;
    EXPECT_TRUE(f.bar->activeSelf());
    f.t.Seconds(0.3);
    EXPECT_FLOAT_EQ(f.segments->transform().localScale().x, 1.f); // grown in when shown
    f.t.Send(f.boss->gameObject(), "BeAttack", 250);            // 250 of 500 left: segment 2 half full
    EXPECT_FLOAT_EQ(f.Inner(2)->fillAmount, 0.5f);
    EXPECT_FALSE(f.segments->transform().GetChild(3)->gameObject()->activeSelf());
    // The inner image was read right after the hit; the outer one gets 0.3 s to arrive at the same
    // half fill.
    f.t.Seconds(0.3);
    EXPECT_FLOAT_EQ(f.Seg(2)->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(f.Inner(3)->fillAmount, 0.f);
}

TEST(BossBar, HidesAndResetsWhenTheBossDies) {
    BossFight f;
    f.t.Send(f.boss->gameObject(), "BeAttack", 250);
    // The second 250 takes the boss from 250 to 0.
    f.t.Send(f.boss->gameObject(), "BeAttack", 250);
    f.t.Frames(1);
    EXPECT_FALSE(f.bar->activeSelf());
    EXPECT_FLOAT_EQ(f.segments->transform().localScale().x, 0.f);
    // The first hit had switched segment 3 off and drained inner images, so this proves a real
    // reset to a full bar.
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(f.segments->transform().GetChild(k)->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(f.Inner(k)->fillAmount, 1.f);
    }
}

// Over its backing, the bar says in numbers what the boss has left.
TEST(BossBar, ShowsTheHitPointsLeftOverItsBacking) {
    BossFight f;
    // Made after the bar has been shown, so the label must still be picked up at this point. The
    // hits then give 500 - 120 = 380 and 380 - 30 = 350.
    auto* text = f.t.Make("HpText", f.bar)->AddComponent<eng::ui::Text>();
    f.t.Send(f.boss->gameObject(), "BeAttack", 120);
    EXPECT_EQ(text->text, "380");
    f.t.Send(f.boss->gameObject(), "BeAttack", 30);
    EXPECT_EQ(text->text, "350");

    // The arena's own bar: a dark backing behind the segments, wider than them, and the number on top.
    eng::test::TestWorld t;
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t.Load("FightingScence_9.14");
    eng::Transform* bar = t->Find("Maincanvas")->transform().Find("MainPanel/BossBlood");
    ASSERT_TRUE(bar);
    ASSERT_GE(bar->childCount(), 3);
    eng::GameObject* back = bar->GetChild(0)->gameObject();
    EXPECT_EQ(back->name(), "Back") << "drawn first, behind";
    auto* backImg = back->GetComponent<eng::ui::Image>();
    ASSERT_TRUE(backImg);
    // The three colour channels are summed: 0.1 each gives 0.3 and passes, 0.2 each gives 0.6 and
    // fails.
    EXPECT_LT(backImg->color.x + backImg->color.y + backImg->color.z, 0.5f) << "dark";
    auto size = [](eng::Transform* o) { return o->gameObject()->GetComponent<eng::ui::RectTransform>()->sizeDelta; };
    EXPECT_GT(size(bar->GetChild(0)).x, size(bar->Find("Segments")).x);
    EXPECT_EQ(bar->GetChild(bar->childCount() - 1)->gameObject()->name(), "HpText") << "drawn last, on top";
}
