/*
 * Plays the brawler form of the fight from start panel to win or death and checks what the player
 * would see: panels, coins, skill locks, hit points and the stored saves. A test builds a
 * BrawlerScene, starts a level with Play() or a recorded replay, moves time on through s.t, and
 * then reads the scene's objects. KillAll() stands in for the fight where only its result matters,
 * and the win panel is then read 4.5 s later. Coins and locks live in shared game data, so each
 * expected sum builds on the steps before it in the same test.
 */
#include <gtest/gtest.h>

#include "BrawlerKit.h"
#include "../fight/FightKit.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/LvCtrl.h"
#include "game/core/FightForm.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerVars.h"
#include "game/brawler/GameStartPanel.h"
#include "game/brawler/GameWinPanel.h"
#include "game/arena/GameOverPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/HitImpact.h"

namespace {
// Returned by reference from the one shared ManagerVars, so each call reads the count as it is
// now, after whatever the last click paid or charged.
int& Coins() { return ManagerVars::GetManagerVars()->playerInfo.playerCoin; }
// The click goes to the UiSystem of this scene's own world with the button's object. The roll test
// uses s.menu.tap for the buy button instead, to press as a finger does.
void Click(BrawlerScene& s, const eng::Ref<eng::ui::Button>& b) { eng::ui::UiSystem::Of(s.t.world()).Click(b->gameObject()); }
} // namespace

TEST(BrawlerPlay, LevelOneWonByKeysFromThePlayButton) {
    BrawlerScene s;
    ASSERT_TRUE(s.PlayFile("brawler_level1.replay")) << s.error;
    EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf()) << "enemies left: " << s.enemies().size();
    // A fresh save starts at level 1, so one win raises the highest open level to 2.
    EXPECT_EQ(s.lv()->lvIDMax, 2);
    EXPECT_GT(s.fighter()->HP, 0);
}

TEST(BrawlerPlay, BossLevelFiveWonByKeys) {
    // The argument is a save string: three lock flags, "True" meaning locked, then the level after
    // the underscore. This one starts level 5 with no skill bought, so the win below must open
    // level 6.
    BrawlerScene s("True-True-True_5");
    ASSERT_TRUE(s.PlayFile("brawler_level5.replay")) << s.error;
    EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf()) << "enemies left: " << s.enemies().size();
    EXPECT_EQ(s.lv()->lvIDMax, 6);
}

TEST(BrawlerPlay, DeathShowsGameOverAndTheVideoRevives) {
    BrawlerScene s;
    s.Play();
    // A full bar is 200 hit points, so one blow of 250 is enough to kill without a fight.
    s.t.Send(s.fighter()->gameObject(), Msg::BeAttack, 250);
    // The panel is not expected at the moment of death: the test gives it 2.1 s, and by then the
    // clock must be stopped as well.
    s.t.Seconds(2.1);
    eng::GameObject* over = s.panel("GameOverPanel");
    ASSERT_TRUE(over->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 0);
    Click(s, over->GetComponent<GameOverPanel>()->againgBtn);
    s.t.Seconds(8); // the video plays to its end
    EXPECT_FLOAT_EQ(s.fighter()->HP, 200);
    EXPECT_FALSE(over->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 1);
    // Hit points alone do not make a revival. With "Die" still set the animator would hold a
    // fighter with 200 points in its death state.
    EXPECT_FALSE(s.fighter()->gameObject()->GetComponent<eng::Animator>()->GetBool("Die"));
}

TEST(BrawlerPlay, WinPanelPricesFromTheCoinsAndPaysTheBaseRewardOnce) {
    // The first argument is the save, empty for a new one, and the second the coins at the start.
    BrawlerScene s("", 1234);
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    auto* win = s.panel("GameWinrPanel")->GetComponent<FIGHT3D::GameWinPanel>();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 1) << "time runs on under this win panel";
    EXPECT_EQ(win->skill_02Pay, 1500);
    EXPECT_EQ(win->skill_03Pay, 11200);
    // Closing without the x1 button pays 100 and shows the next level.
    Click(s, win->closeBtn);
    // 1234 + 100 = 1334: closing pays the base reward because the x1 button has not paid it.
    EXPECT_EQ(Coins(), 1334);
    EXPECT_FALSE(win->gameObject()->activeSelf());
    EXPECT_TRUE(s.panel("GameStartPanel")->activeSelf());
    EXPECT_EQ(s.lv()->lvIDMax, 2);
    // The next win: x1 then close pays 100 in all; the prices stay those of the first showing.
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->goldX1_Btn);
    // x1 pays the 100 at once, 1334 to 1434. The close that follows must leave 1434, or the reward
    // would be paid twice for one win.
    EXPECT_EQ(Coins(), 1434);
    Click(s, win->closeBtn);
    EXPECT_EQ(Coins(), 1434);
    EXPECT_EQ(win->skill_02Pay, 1500);
}

TEST(BrawlerPlay, ShopBuysTheRollWithCoinsAndASkillByVideoAndTheHudShowsThem) {
    BrawlerScene s("", 500);
    s.Play();
    // Taken once and used after both wins, as the HUD object stays the same between levels. Find
    // on a transform also reaches hidden children, which lets the test read activeSelf() of a
    // locked button.
    eng::Transform* hud = &s.panel("MainPanel")->transform();
    EXPECT_FALSE(hud->Find("DodgeBtn")->gameObject()->activeSelf()) << "locked skills are not on the HUD";
    s.KillAll();
    s.t.Seconds(4.5);
    auto* win = s.panel("GameWinrPanel")->GetComponent<FIGHT3D::GameWinPanel>();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->buySkill_01Btn);
    // The roll costs 100, so 500 becomes 400, and slot 0 is open straight away, before the panel
    // closes.
    EXPECT_EQ(Coins(), 400);
    EXPECT_FALSE(s.lv()->Locked(0));
    Click(s, win->closeBtn);
    EXPECT_EQ(Coins(), 500) << "closing paid the base 100";
    EXPECT_TRUE(hud->Find("DodgeBtn")->gameObject()->activeSelf()) << "shown as the panel closes";
    EXPECT_FALSE(hud->Find("SkillBtn_01")->gameObject()->activeSelf());
    // The next showing offers the other two skills: the first one by video.
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->freeSkill_02Btn);
    s.t.Seconds(8); // the video
    EXPECT_FALSE(s.lv()->Locked(1));
    // The video is the whole price: the coins are the same 500 as before it.
    EXPECT_EQ(Coins(), 500);
    Click(s, win->closeBtn);
    s.Play();
    EXPECT_TRUE(hud->Find("SkillBtn_01")->gameObject()->activeSelf());
    EXPECT_FALSE(hud->Find("SkillBtn_02")->gameObject()->activeSelf());
    s.lv()->SetArchive();
    // Slots 0 and 1 were obtained and read "False", slot 2 is still locked and reads "True". Two
    // wins from level 1 give the 3.
    EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), "False-False-True_3");
}

// The roll bought with coins enough for two: its card says "已获得" at once, and neither a finger nor the
// x1 button's refresh sells it again.
TEST(BrawlerPlay, TheRollBoughtIsHadAndNotSoldAgainAfterTheRefresh) {
    BrawlerScene s("", 2000);
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    auto* win = s.panel("GameWinrPanel")->GetComponent<FIGHT3D::GameWinPanel>();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    eng::Transform* card = win->transform().Find("SkillShows/Skill_01Get");
    // Run after the purchase and again after the refresh, since the refresh sets the buttons anew.
    // activeInHierarchy is used so that a hidden parent counts as hidden too.
    auto gotIt = [&] {
        EXPECT_TRUE(card->Find("Image")->gameObject()->activeInHierarchy());
        EXPECT_EQ(card->Find("Image")->gameObject()->GetComponentInChildren<eng::ui::Text>(true)->GetText(), "已获得");
        EXPECT_FALSE(card->Find("Buy_Btn")->gameObject()->activeInHierarchy());
        EXPECT_FALSE(card->Find("Free_Btn")->gameObject()->activeInHierarchy());
    };
    // 2000 - 100 = 1900. The second tap must change nothing although 1900 would pay for the roll
    // many times over, so a refusal cannot come from a lack of coins.
    s.menu.tap(win->buySkill_01Btn);
    EXPECT_EQ(Coins(), 1900);
    gotIt();
    s.menu.tap(win->buySkill_01Btn);
    EXPECT_EQ(Coins(), 1900);
    Click(s, win->goldX1_Btn); // the base reward, and the buy buttons refreshed
    EXPECT_EQ(Coins(), 2000);
    gotIt();
    s.menu.tap(win->buySkill_01Btn);
    EXPECT_EQ(Coins(), 2000) << "not sold again";
    GameManager::Instance()->SetArchive();
    // The stored string begins with the coins, ended by the first underscore, so cutting there
    // leaves just the number to compare.
    const std::string stored = s.t.prefs().GetString(GameManager::kArchiveKey);
    EXPECT_EQ(stored.substr(0, stored.find('_')), "2000") << "the coins in the store";
}

// The brawler's HUD marks its enemies too: the wave's boxers, put on the floor behind the camera, each
// have a marker drawn at the screen's edge, and none once they are back in front of it.
TEST(BrawlerPlay, EnemiesPutOutOfViewHaveTheirMarkersOnTheHud) {
    BrawlerScene s;
    s.Play();
    auto* box = s.t->Find("Maincanvas/MainPanel/EdgeMarkers");
    ASSERT_TRUE(box);
    eng::Transform& cam = eng::Camera::main(s.t.world())->transform();
    auto list = s.enemies();
    ASSERT_EQ(list.size(), 2u);
    // Puts the enemies on a line across the view, `ahead` units before the camera, or behind it
    // when negative, and 2 units apart: the second one stands 2 to the right of the first.
    auto place = [&](float ahead) {
        for (size_t k = 0; k < list.size(); ++k) {
            glm::vec3 flat = cam.forward();
            // The camera's tilt is taken out before normalizing, so the distance is measured along
            // the floor. With the tilt left in, a steep camera would put the enemies nearer than
            // asked.
            flat.y = 0;
            glm::vec3 at = cam.position() + glm::normalize(flat) * ahead + cam.right() * (2.f * float(k));
            at.y = 0;
            ASSERT_TRUE(list[k]->GetComponent<eng::NavMeshAgent>()->Warp(at)) << "on the floor";
        }
        // One frame lets the HUD work its markers out from the new places before they are counted.
        s.t.Frames(1);
    };
    place(-5);
    EXPECT_EQ(MarkersOnScreen(s.t.world(), box), 2);
    place(8);
    EXPECT_EQ(MarkersOnScreen(s.t.world(), box), 0);
}

TEST(BrawlerPlay, SwitchingTheFormKeepsEachFormsSave) {
    BrawlerScene s;
    // Written before the switch, so the arena finds a save of its own. The two forms use separate
    // keys, "archiveFight" and "archiveFight3d".
    s.t.prefs().SetString("archiveFight", "False-True-True_3");
    s.t.Frames(1);
    auto* start = s.panel("GameStartPanel")->GetComponent<FIGHT3D::GameStartPanel>();
    ASSERT_TRUE(start->formBtn.alive());
    Click(s, start->formBtn);
    s.t.Frames(2);
    EXPECT_EQ(s.t.prefs().GetString(FightForm::kPrefKey), "arena");
    // The two names differ in the case of one letter: "LvCtrl" is the arena's level controller and
    // "LVCtrl" the brawler's. Having one without the other shows that the scene was really
    // exchanged.
    ASSERT_TRUE(s.t->Find("LvCtrl"));
    EXPECT_FALSE(s.t->Find("LVCtrl"));
    EXPECT_EQ(FightingSpace::LvCtrl::Find()->lvID, 4) << "the arena resumes its own level";
    EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), "True-True-True_1") << "the brawler's save was written on leaving";
    // And back to the brawler from the arena's start panel.
    auto* arenaStart = s.panel("GameStartPanel")->GetComponent<FightingSpace::GameStartPanel>();
    Click(s, arenaStart->formBtn);
    s.t.Frames(2);
    EXPECT_EQ(s.t.prefs().GetString(FightForm::kPrefKey), "brawler");
    EXPECT_TRUE(s.t->Find("LVCtrl"));
    // The round trip must give back the very string set at the start: neither entering nor leaving
    // the arena may alter its save here.
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "False-True-True_3");
}

TEST(BrawlerPlay, ShotsCostHitPointsAndTheHudBarShowsThem) {
    BrawlerScene s;
    s.Play();
    // The wave is removed first, so that what the fighter loses later can be put down to the
    // gunner alone.
    s.KillAll();
    s.t.Seconds(0.6);
    eng::GameObject* f = s.fighter()->gameObject();
    auto tpl = eng::Resources::Load<eng::Template>("Brawler/Gunner");
    const glm::vec3 at = f->transform().position() + f->transform().forward() * 3.f;
    // Placed 3 units straight ahead of the fighter, and switched on explicitly once it is in
    // place.
    s.t->Instantiate(*tpl, at, glm::quat(1, 0, 0, 0))->SetActive(true);
    auto* bar = s.panel("MainPanel")->transform().Find("Hp/HPFile")->gameObject()->GetComponent<eng::ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    s.t.Seconds(7); // the gunner asks to shoot after 5 s, steps up and fires
    EXPECT_FLOAT_EQ(s.fighter()->HP, 190);
    // One shot costs 10 of 200 points: 190 / 200 = 0.95 of the bar.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.95f);
}

namespace {
// The on-screen controls as drawn (screen pixels, y up).
std::vector<eng::ui::Rect> Controls(BrawlerScene& s) {
    std::vector<eng::ui::Rect> out;
    eng::GameObject* hud = s.t->Find("Maincanvas/MainPanel");
    for (const char* n : {"JoystickMove", "FitBtn", "DodgeBtn", "SkillBtn_01", "SkillBtn_02"}) {
        // Without a HUD each lookup gives null and the result is an empty list, so the caller
        // needs no check of its own.
        eng::Transform* b = hud ? hud->transform().Find(n) : nullptr;
        // Hidden controls are left out: a locked skill's button covers nothing on the screen.
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        auto& r = eng::ui::RectOf(b->gameObject());
        const glm::vec2 a = r.LocalToScreen(r.rect().min), c = r.LocalToScreen(r.rect().max());
        // The corners are ordered by min and abs, so the rectangle has a positive size whichever
        // corner comes out lower on the screen. Corners at y 300 and 200 give min 200 and height
        // 100.
        out.push_back({glm::min(a, c), glm::abs(c - a)});
    }
    return out;
}
} // namespace

TEST(BrawlerPlay, TheCameraShowsTheFighterWholeAndMostlyKeepsEnemiesFromUnderTheControls) {
    // Feet and the top of the head inside the drawn frame, every frame of two levels played by keys; the
    // enemies' bodies seldom drawn under the stick or a button.
    int enemyFrames = 0, underControls = 0;
    for (auto [archive, replay] : {std::pair{"", "brawler_level1.replay"}, std::pair{"True-True-True_5", "brawler_level5.replay"}}) {
        BrawlerScene s(archive);
        eng::GameObject* body = s.t->Find("Player");
        std::string text;
        // The replay is read as text here because Play() takes a callback that is run for the
        // frames, which the measuring below needs.
        ASSERT_TRUE(eng::test::ReadReplayFile(replay, text, s.error)) << s.error;
        int frames = 0, cut = 0;
        std::string first;
        ASSERT_TRUE(s.t.Play(text, s.error, [&] {
            const eng::Camera* cam = eng::Camera::main(s.t.world());
            const glm::vec3 at = body->transform().position();
            const float tall = 1.8f * body->transform().lossyScale().y;
            ++frames;
            // A point is cut when it lies behind the camera (z not above 0) or outside 0..1 on
            // either axis. The break counts a frame once even if both feet and head are out.
            for (glm::vec3 v : {cam->WorldToViewportPoint(at), cam->WorldToViewportPoint(at + glm::vec3(0, tall, 0))})
                if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
                    if (cut++ == 0) first = std::to_string(s.t->time().time) + " s: (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
                    break;
                }
            const std::vector<eng::ui::Rect> controls = Controls(s);
            for (auto& e : s.enemies()) {
                if (!e.alive()) continue;
                const glm::vec3 at = e->transform().position();
                const glm::vec3 feet = cam->WorldToScreenPoint(at);
                const glm::vec3 head = cam->WorldToScreenPoint(at + glm::vec3(0, 1.8f * e->transform().lossyScale().y, 0));
                // An enemy behind the camera is not drawn, and its projected x and y would mean
                // nothing, so it enters neither count.
                if (feet.z <= 0) continue;
                ++enemyFrames;
                bool under = false;
                // The body is taken as an upright line at the feet's x, from feet to head. It is
                // under a control when that x is within the rectangle's width and the two height
                // ranges overlap.
                for (auto& r : controls)
                    under |= feet.x >= r.min.x && feet.x <= r.max().x && std::min(feet.y, head.y) <= r.max().y &&
                             std::max(feet.y, head.y) >= r.min.y;
                underControls += under;
            }
        })) << s.error;
        EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf()) << replay;
        EXPECT_GT(frames, 100) << replay;
        EXPECT_EQ(cut, 0) << replay << ": frames with the fighter cut by the frame's edge; first at " << first;
    }
    // Guards the ratio below: with few or no enemies measured, a low count under the controls
    // would prove nothing. For 6000 enemy frames the limit is 300, one in twenty.
    EXPECT_GT(enemyFrames, 5000);
    EXPECT_LT(underControls, enemyFrames / 20) << "enemies drawn under the controls in " << underControls << " of "
                                               << enemyFrames << " enemy frames";
}

// The blows' effects change nothing of the fight: the boss level played by the same keys ends the same
// with them and without them.
TEST(BrawlerPlay, TheBossLevelEndsTheSameWithAndWithoutEffects) {
    struct Outcome {
        bool won;
        float hp;
        size_t left;
    };
    // Each call has a scene of its own that is gone when it returns, so nothing carries over from
    // one run to the other. The switch is set before the first key is played.
    auto play = [](bool effects) {
        BrawlerScene s("True-True-True_5");
        HitImpact::SetEffectsOn(s.t.world(), effects);
        EXPECT_TRUE(s.PlayFile("brawler_level5.replay")) << s.error;
        return Outcome{s.panel("GameWinrPanel")->activeSelf(), s.fighter()->HP, s.enemies().size()};
    };
    const Outcome with = play(true), without = play(false);
    // Asserted by itself, as two equal defeats would satisfy the comparisons below.
    EXPECT_TRUE(with.won);
    EXPECT_EQ(with.won, without.won);
    // Compared exactly, not within a tolerance: the same keys must give the same blows, and even a
    // small drift would mean the effects touch the fight.
    EXPECT_EQ(with.hp, without.hp);
    EXPECT_EQ(with.left, without.left);
}
