/*
 * Drives the real fighting scene headlessly and checks what a player would see: levels won by
 * recorded input, shop offers and prices, save text, the camera, the HUD and enemy markers. Most
 * tests build a FightScene, optionally with a save string planted before the scene loads, then
 * advance frames by hand or through a replay script and read the results back from the scene's
 * objects. Replays can carry a callback that samples state as frames pass, so extremes and counts
 * are gathered during play and judged afterwards. HeldWave goes further and freezes an opening
 * wave for hit tests. The save string ties the tests together: three skill locks, then a level
 * index one below the level number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "game/arena/ArenaMessages.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/EnemyCtrl.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/ManagerVars.h"
#include "game/fight/GameStartPanel.h"
#include "game/fight/GameWinPanel.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/arena/AnimCtrl.h"
#include "game/fight/EdgeMarkers.h"
#include "../fight/FightKit.h"
#include "kit/ReplayFile.h"
#include "kit/TestWorld.h"

namespace {
// Owns the test world, so the raw object pointers taken from it are good only while the FightScene
// lives. The `error` member is scratch space for tests that run a script through `t.Play`
// directly.
struct FightScene {
    eng::test::TestWorld t;
    std::string error;
    explicit FightScene(const std::string& archive = "") {
        // The save has to be in the prefs before the scene loads, since the level is already
        // chosen by the time the constructor ends: "True-True-True_4" gives lvID 5. An empty
        // argument leaves the key unwritten, and the scene then opens at level 1.
        if (!archive.empty()) t.prefs().SetString("archiveFight", archive);
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load("FightingScence_9.14");
        // Two frames let the freshly loaded objects start up before a test reads them.
        t.Frames(2);
    }
    FightingSpace::LvCtrl* lv() { return FightingSpace::LvCtrl::Instance(); }
    // Reading comes first and short-circuits: if the file can't be read, nothing is played and
    // `error` carries the reason. The parameter hides the member of the same name, so callers may
    // pass either their own string or `s.error`.
    bool Play(const std::string& name, std::string& error, const std::function<void()>& eachFrame = [] {}) {
        std::string text;
        return eng::test::ReadReplayFile(name, text, error) && t.Play(text, error, eachFrame);
    }
};
} // namespace

TEST(ArenaScene, LoadsWithItsLevelTableFighterAndPanels) {
    FightScene s;
    auto* lv = s.lv();
    ASSERT_TRUE(lv);
    EXPECT_GE(lv->lvConfig.size(), 10u);
    EXPECT_EQ(lv->boos_Groups.size(), 3u);
    EXPECT_EQ(lv->lvID, 1);
    auto* player = s.t->Find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->transform().GetChild(0)->gameObject()->name(), "default040");
    EXPECT_FLOAT_EQ(player->GetComponent<FightingSpace::PlayerCtrl>()->HP, 200);
    EXPECT_EQ(lv->player.get(), player);
    EXPECT_TRUE(s.t->Find("Maincanvas/GameStartPanel"));
    // Find on the world serves throughout as a visibility test, because it does not return a
    // hidden object. To reach a hidden panel, the tests look up the canvas first and call Find on
    // its transform.
    EXPECT_FALSE(s.t->Find("Maincanvas/MainPanel")); // hidden until play
    // Every wave fits the spawn points, the boss point last.
    const int points = lv->enemyBorn->transform().childCount();
    // Strictly less, since the last child is kept for the boss: with 5 children under enemyBorn a
    // wave may hold at most 4 enemies.
    for (auto& c : lv->lvConfig)
        for (auto& w : c.enemyWave) EXPECT_LT(int(w.enemy.size()), points);
}

TEST(ArenaScene, ReplayWinsLevelOne) {
    // No save is given, so the fight starts at level 1 with the skills still locked, which the
    // save text at the end confirms.
    FightScene s;
    std::string error;
    ASSERT_TRUE(s.Play("arena_level1.replay", error)) << error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << s.lv()->enemylist.size()
                                                       << ", wave " << s.lv()->_enemyWave;
    // Every blow and clip event of the fight found its receiver (a debug build warns otherwise).
    EXPECT_FALSE(s.t.log.contains("found no receiver"));
    // The win panel alone would not show that the fighter survived, so the health is checked as
    // well.
    EXPECT_GT(s.t->Find("Player")->GetComponent<FightingSpace::PlayerCtrl>()->HP, 0);
    EXPECT_EQ(s.t->time().timeScale, 0); // the win panel holds time

    // The close button starts level 2.
    ASSERT_TRUE(s.t.Play("at 0.5 click /Maincanvas/GameWinrPanel/CloseBtn\nat 1.0 quit\n", error)) << error;
    EXPECT_FALSE(s.t->Find("Maincanvas/GameWinrPanel"));
    EXPECT_TRUE(s.t->Find("Maincanvas/GameStartPanel"));
    EXPECT_EQ(s.lv()->lvID, 2);
    EXPECT_EQ(s.t->time().timeScale, 1);
    // Pausing the application writes the save. The suffix is lvID - 1, so level 2 is stored as 1,
    // and the three True values are the skill locks, untouched because nothing was bought.
    s.t->SendApplicationPause(true);
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "True-True-True_1");
}

// Offers and button states are checked right after the panel is shown, so coins are set while it
// is hidden. Skill indexes count from 0 while the shop's cards count from 1: BuySkill(0) buys what
// Skill_01Get offers.
TEST(ArenaShop, PricesAndTheDodgeFirstRule) {
    FightScene s;
    auto* vars = ManagerVars::GetManagerVars().get();
    // One coin short of the dearest skill, which puts the third button just on the wrong side of
    // its price.
    vars->playerInfo.playerCoin = 4999;
    // The win panel is hidden at this point, so it is reached through the canvas's transform.
    auto* win = s.t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
    auto* panel = win->GetComponent<FightingSpace::GameWinPanel>();
    win->SetActive(true);
    // Reads the card's own flag, not whether its parents are shown, so the answer depends on the
    // offer logic alone.
    auto shown = [&](const char* item) { return win->transform().Find(std::string("SkillShows/") + item)->gameObject()->activeSelf(); };
    EXPECT_EQ(s.t->time().timeScale, 0);
    EXPECT_TRUE(shown("Skill_01Get"));
    EXPECT_FALSE(shown("Skill_02Get")); // the dodge comes first
    EXPECT_FALSE(shown("Skill_03Get"));
    // Being affordable and being offered are separate: this button can be pressed at 4999 coins
    // although its card is still hidden behind the dodge.
    EXPECT_TRUE(panel->buySkill_02Btn->IsInteractable());
    EXPECT_FALSE(panel->buySkill_03Btn->IsInteractable()); // 5000 needed

    // The dodge costs 100, so 4999 becomes 4899, and its lock in the level controller opens at
    // once.
    panel->BuySkill(0);
    EXPECT_EQ(vars->playerInfo.playerCoin, 4899);
    EXPECT_FALSE(s.lv()->fightGameSkills[0].islock);
    panel->OnGoldX1(); // no coins, buttons refreshed
    EXPECT_EQ(vars->playerInfo.playerCoin, 4899);
    EXPECT_FALSE(panel->goldX1_Btn->IsInteractable());

    // Hiding and showing the panel again gives it a new balance and the changed locks to work
    // from. With the dodge owned, its card goes and the other two skills are offered.
    win->SetActive(false);
    vars->playerInfo.playerCoin = 5000;
    win->SetActive(true);
    EXPECT_FALSE(shown("Skill_01Get"));
    EXPECT_TRUE(shown("Skill_02Get"));
    EXPECT_TRUE(shown("Skill_03Get"));
    EXPECT_TRUE(panel->buySkill_03Btn->IsInteractable());
    // A balance equal to the price is enough: 5000 - 5000 leaves 0.
    panel->BuySkill(2);
    EXPECT_EQ(vars->playerInfo.playerCoin, 0);
    EXPECT_FALSE(s.lv()->fightGameSkills[2].islock);
    // The HUD button for skill index 2 is SkillBtn_02, while the shop calls the same skill
    // Skill_03Get. MainPanel is still hidden because play has not begun, hence the lookup through
    // the transform.
    auto* hudSkill = s.t->Find("Maincanvas")->transform().Find("MainPanel/SkillBtn_02");
    EXPECT_FALSE(hudSkill->Find("Clock")->gameObject()->activeSelf());
    // Skills 0 and 2 were bought and 1 was not, which gives False-True-False; the level is still
    // the first, index 0.
    s.t->SendApplicationPause(true);
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "False-True-False_0");
}

// Waits of 1.9 s and then 0.2 s bracket the two-second delay, so a panel that comes early fails
// the first check and one that comes later than 2.1 s fails the second.
TEST(ArenaScene, GameOverTwoSecondsAfterDeathAndReviveStandsTheFighterUp) {
    FightScene s;
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    // 200 is the fighter's full health, so this single blow kills.
    s.t.Send(player, "BeAttack", 200);
    s.t.Seconds(1.9);
    EXPECT_FALSE(s.t->Find("Maincanvas/GameOverPanel"));
    s.t.Seconds(0.2);
    auto* over = s.t->Find("Maincanvas/GameOverPanel");
    ASSERT_TRUE(over);
    EXPECT_EQ(s.t->time().timeScale, 0);
    // The panel holds time at scale 0, so the revive has to restore both the health and the time
    // scale before the waiting below can move the fighter.
    over->SendMessageByName("Revive");
    EXPECT_FLOAT_EQ(p->HP, 200);
    EXPECT_EQ(s.t->time().timeScale, 1);
    // Time for the fighter to get up; the animator must then be back at index 0 with the death
    // flag cleared, or it would stay down with full health.
    s.t.Seconds(2);
    EXPECT_EQ(player->GetComponent<eng::Animator>()->GetInteger("AnimAndex"), 0); // standing, free to move
    EXPECT_FALSE(player->GetComponent<eng::Animator>()->GetBool("Die"));
}

TEST(ArenaScene, ReplayWinsLevelFiveAgainstTheBoss) {
    FightScene s("True-True-True_4"); // level index 4: level 5
    ASSERT_EQ(s.lv()->lvID, 5);
    std::string error;
    ASSERT_TRUE(s.Play("arena_level5.replay", error)) << error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << s.lv()->enemylist.size();
}

TEST(ArenaScene, KeyboardAndGamepadPlayTheLevel) {
    // Dodge unlocked: Space and the pad's A roll once each; Return / A start the level from its panel.
    FightScene s("False-True-True_0");
    // Pad buttons are set on the world's input system directly, whereas the keyboard goes through
    // the world's input object. Both stay held until they are released explicitly.
    auto& in = eng::input::InputSystem::Of(s.t.world());
    auto* anim = s.t->Find("Player")->GetComponent<FightingSpace::AnimCtrl>();
    // One frame down, then up: the press must start the level from its panel and be used up by
    // that, so the fighter still reads index 0 two frames later.
    in.SetPadButton(0, "a", true);
    s.t.Frames(1);
    in.SetPadButton(0, "a", false);
    s.t.Frames(2);
    ASSERT_TRUE(s.t->Find("Maincanvas/MainPanel")) << "pad A starts the level";
    EXPECT_EQ(anim->animIndex, 0) << "the press that started the level is not also a roll";
    struct Press {
        const char* what;
        std::function<void(bool)> hold;
    };
    // The two devices run in turn on the same scene. The release before the wait makes the next
    // press a new one, and the wait is needed because a roll still cooling down would swallow it.
    // Index 7 is the roll.
    for (const Press& p : {Press{"space", [&](bool d) { s.t->input().SetKey("space", d); }},
                           Press{"pad a", [&](bool d) { in.SetPadButton(0, "a", d); }}}) {
        p.hold(true);
        s.t.Frames(1);
        p.hold(false);
        s.t.Frames(2); // (the roll began with the press)
        EXPECT_EQ(anim->animIndex, 7) << p.what;
        s.t.Seconds(2); // the roll ends and its cooldown runs out
        EXPECT_EQ(anim->animIndex, 0) << p.what;
    }
}

// The walls stand near z = -10 and z = 70. A yaw of 180 faces the near one and a yaw of 0 the far
// one, so both blocked cases put the fighter half a unit from a wall and looking at it.
TEST(ArenaScene, TheLaneEndsStopTheFighter) {
    FightScene s;
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    // The open-lane case comes first: without it, a ForWardMove that refused everywhere would
    // still satisfy the two wall checks.
    player->transform().SetPosition({12, 0, 30});
    player->transform().SetEulerAngles({0, 180, 0}); // facing the near end
    // After a direct move the world runs on before the question is asked, so the answer reflects
    // the new position and facing.
    s.t.Frames(2);
    EXPECT_TRUE(p->ForWardMove()) << "open lane";
    player->transform().SetPosition({12, 0, -9.5f});
    s.t.Frames(2);
    EXPECT_FALSE(p->ForWardMove()) << "the near wall (layer 9) blocks the way";
    player->transform().SetPosition({12, 0, 69.5f});
    player->transform().SetEulerAngles({0, 0, 0});
    s.t.Frames(2);
    EXPECT_FALSE(p->ForWardMove()) << "the far wall blocks the way";
}

TEST(ArenaScene, TwentyOneLevelsInARowWithExtraWavesAndBosses) {
    // Every enemy falls as it comes; the table of ten is used up twice over, so levels 11-21 bring one
    // and then two extra waves, and 15 and 20 their bosses.
    FightScene s;
    auto* lv = s.lv();
    auto* win = s.t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
    auto* start = s.t->Find("Maincanvas")->transform().Find("GameStartPanel")->gameObject();
    // Messages from loading are dropped here, so the check for "failed" at the end covers just the
    // 21 levels.
    s.t.log.clear();
    for (int level = 1; level <= 21; ++level) {
        ASSERT_EQ(lv->lvID, level);
        ASSERT_TRUE(start->activeSelf()) << level;
        // Hiding the start panel and calling GameStart takes the place of clicking the play
        // button.
        start->SetActive(false);
        lv->GameStart();
        bool boss = false;
        // A limit of 3600 frames, two minutes of 1/30 s frames, keeps a level that can't be won
        // from hanging the test; the assertion after the loop then reports it.
        for (int f = 0; f < 30 * 120 && !win->activeSelf(); ++f) {
            // The loop runs over a copy because a killing blow can change enemylist during the
            // walk. The copy's entries may by then refer to destroyed objects, hence the alive()
            // check.
            for (auto& e : std::vector<eng::Ref<eng::GameObject>>(lv->enemylist))
                if (e.alive()) {
                    // The boss flag is read before the blow lands, since the enemy may be gone
                    // afterwards.
                    if (auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>(); b && b->isBoos) boss = true;
                    e->SendMessage(Msg::BeAttack, 100000);
                }
            s.t.Frames(1);
        }
        ASSERT_TRUE(win->activeSelf()) << "level " << level << " was not won";
        // Checked in both directions: a boss must come where BossSlot gives a slot of 0 or above,
        // and none may come where it gives a negative value.
        EXPECT_EQ(boss, FightingSpace::LvCtrl::BossSlot(level) >= 0) << "level " << level;
        s.t.Frames(1);
        // Closing the panel is what moves on to the next level, so lvID and the start panel are
        // checked at the top of the next pass.
        win->GetComponent<FightingSpace::GameWinPanel>()->OnClose();
        s.t.Frames(2);
    }
    EXPECT_FALSE(s.t.log.contains("failed")) << s.t.log.text();
    EXPECT_EQ(s.t->time().timeScale, 1);
}

TEST(ArenaHud, TheComboDigitsReadAsOneNumber) {
    // Without a font the digits can't be drawn and there is no ink to measure, so the test is
    // skipped instead of failing.
    if (!eng::ui::Text::FontAvailable()) GTEST_SKIP() << "no UI font on this machine";
    FightScene s;
    ASSERT_TRUE(s.t.Play("at 0.5 click /Maincanvas/GameStartPanel/PlayBtn\nat 1.0 quit\n", s.error)) << s.error;
    // The inked columns of each digit's picture, in canvas pixels.
    auto ink = [&](const char* name) {
        auto* o = s.t->Find(std::string("Maincanvas/MainPanel/FitCounts/NumberGrid/") + name);
        EXPECT_TRUE(o && o->activeSelf()) << name;
        auto& rt = eng::ui::RectOf(o);
        const auto& img = *o->GetComponent<eng::ui::Image>()->sprite.ptr->image;
        // Starts as an empty range, lo past the last column and hi before the first, so the first
        // inked pixel sets both. A pixel counts as ink when its alpha is above 127, which leaves
        // out the faint edge of the glyph.
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] > 127) lo = std::min(lo, x), hi = std::max(hi, x);
        // Converts image columns to canvas units, taking the anchored position as the picture's
        // centre. A 64-pixel image drawn 32 wide at x = 100 has left = 84 and scale = 0.5; ink in
        // columns 10 to 49 then spans 89 to 109. The last column gets + 1 because its right edge
        // is wanted.
        const float left = rt.anchoredPosition().x - rt.sizeDelta.x / 2, scale = rt.sizeDelta.x / float(img.width);
        return std::make_pair(left + lo * scale, left + (hi + 1) * scale);
    };
    for (int count : {10, 23, 88}) {
        // The count is broadcast as the game does it, and one frame lets the HUD swap its pictures
        // before they are measured.
        EventCenter::Broadcast(EventCentType::FIT_COUNT, count, true);
        s.t.Frames(1);
        auto [tensLeft, tensRight] = ink("T");
        auto [onesLeft, onesRight] = ink("S");
        EXPECT_GT(onesLeft, tensRight) << count << ": the digits do not overlap";
        if (count != 10) { // a narrow 1 leaves more room
            // The gap is judged against the inked width of the ones digit, so the limit follows
            // the drawn size: a digit 20 wide allows a gap below 8.
            EXPECT_LT(onesLeft - tensRight, (onesRight - onesLeft) * 0.4f) << count << ": the gap is narrow next to a digit";
        }
    }
}

TEST(ArenaShop, EveryCardShowsItsItemsPictureAndTheX3ButtonKeepsItsLabel) {
    FightScene s;
    auto* win = s.t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
    // Gives the name of the picture on a card, or "(none)" if the icon object, its image or its
    // sprite is missing, so that a broken card shows up as an entry in the set instead of a crash.
    auto icon = [&](const std::string& path) {
        eng::Transform* t = win->transform().Find(path + "/Icon");
        auto* img = t ? t->gameObject()->GetComponent<eng::ui::Image>() : nullptr;
        return img && img->sprite.ptr ? img->sprite.name : std::string("(none)");
    };
    win->SetActive(true);
    // Five offer cards and six display slots go into one set. Shared pictures collapse, so exactly
    // six names must remain: fewer would mean two items share a picture, more that an offer uses
    // one of its own.
    std::set<std::string> pictures;
    for (const char* card : {"Skill_01Get", "Skill_02Get", "Skill_03Get", "Skin_01Get", "Skin_02Get"})
        pictures.insert(icon(std::string("SkillShows/") + card));
    for (const char* show : {"SkillShow_1", "SkillShow_2", "SkillShow_3", "SkinShow_1", "SkinShow_2", "SkinShow_3"})
        pictures.insert(icon(std::string("Skill_Show/") + show));
    EXPECT_FALSE(pictures.count("(none)"));
    EXPECT_EQ(pictures.size(), 6u) << "three skills and three skins, each its own picture";
    for (const std::string& name : pictures) {
        std::string err;
        auto sprite = eng::ui::Sprite::Find(name, err);
        ASSERT_TRUE(sprite) << err;
        const auto& rgba = sprite->image->rgba;
        std::set<uint32_t> colours;
        // Steps through RGBA pixels four bytes at a time and skips those with alpha of 200 or
        // less. The top 4 bits of each channel are kept, so (255, 128, 16) becomes 0xF81 and
        // nearly equal shades count as one colour; slight noise can't make a flat swatch look like
        // a picture.
        for (size_t p = 0; p < rgba.size(); p += 4)
            if (rgba[p + 3] > 200) colours.insert(uint32_t(rgba[p] >> 4) << 8 | uint32_t(rgba[p + 1] >> 4) << 4 | (rgba[p + 2] >> 4));
        EXPECT_GE(colours.size(), 3u) << name << " is a picture, not a plain swatch";
    }

    // Skin 2 had: skin offer 1 sells skin 3, and its card shows skin 3.
    for (auto& k : s.lv()->fightGameSkills) k.islock = false;
    // Index 2 is the third skin, while the icon names count from 1, hence ShopIcon_Skin_3 below.
    // The skill locks are opened first so that no skill is left to sell.
    ManagerVars::GetManagerVars()->playerInfo.skinInfos[2].isLock = true;
    // The offers were chosen when the panel was last shown, so it is shown again after the locks
    // change.
    win->SetActive(false);
    win->SetActive(true);
    EXPECT_EQ(icon("SkillShows/Skin_01Get"), "ShopIcon_Skin_3");

    // The x3 video: the button's highlight stops, its label stays.
    ASSERT_TRUE(s.t.Play("at 0.2 click /Maincanvas/GameWinrPanel/GoldX3\nat 0.3 quit\n", s.error)) << s.error;
    auto* x3 = win->transform().Find("GoldX3");
    EXPECT_FALSE(x3->gameObject()->GetComponent<eng::ui::Button>()->IsInteractable());
    EXPECT_TRUE(x3->Find("Label")->gameObject()->activeSelf());
    EXPECT_FALSE(x3->Find("Glow")->gameObject()->activeSelf());
    // The stopped highlight belongs to one showing of the panel and must come back with the next.
    win->SetActive(false);
    win->SetActive(true);
    EXPECT_TRUE(x3->Find("Glow")->gameObject()->activeSelf()) << "the next showing moves again";
}

// A level index below the first is no save the game writes (before the first level it holds -1): the
// first level is played and the text is kept aside, as other damaged saves are; -1 itself is no damage.
TEST(ArenaScene, ASaveBelowTheFirstLevelPlaysTheFirstAndKeepsTheTextAside) {
    // The cases sit on both sides of the limit: -3 is plainly below it, -2147483648 is the lowest
    // int, where a careless subtraction or negation would overflow, and -1 is the one negative
    // index accepted as normal.
    const struct {
        const char* save;
        bool damaged;
    } cases[] = {{"True-True-True_-3", true}, {"True-True-True_-2147483648", true}, {"True-True-True_-1", false}};
    // A new scene is built for each save, so a damaged copy kept by one case can't be seen by the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        FightScene s(c.save);
        EXPECT_EQ(s.lv()->lvID, 1); // the first level
        EXPECT_EQ(s.t.log.contains("below the first level"), c.damaged) << s.t.log.text();
        // The copy must exist exactly when the save was damaged; a harmless -1 must not leave one
        // behind.
        EXPECT_EQ(s.t.prefs().HasKey("archiveFight.damaged-1"), c.damaged);
        if (c.damaged) EXPECT_EQ(s.t.prefs().GetString("archiveFight.damaged-1"), c.save);
        // The first marker must read 1, which shows that the panel as well as the controller uses
        // the corrected index.
        auto* first = s.t->Find("Maincanvas/GameStartPanel/LevelShow/Area/Marker_0/Text");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetComponent<eng::ui::Text>()->text, "1");
    }
}

TEST(ArenaScene, AHandEditedSaveFarBeyondTheLastLevelPlaysTheLastLevel) {
    // 2147483647 is the largest int, so adding 1 to turn this index into a level number would
    // overflow unless it is bounded first.
    FightScene s("True-True-True_2147483647");
    constexpr int last = FightingSpace::LvCtrl::kLastLevel;
    EXPECT_EQ(s.lv()->lvID, last);
    EXPECT_TRUE(s.t.log.contains("beyond the last level")) << s.t.log.text();
    auto marker = [&](int k) {
        auto* t = s.t->Find("Maincanvas/GameStartPanel/LevelShow/Area/Marker_" + std::to_string(k) + "/Text");
        return t ? t->GetComponent<eng::ui::Text>()->text : std::string("(none)");
    };
    // Five markers end at the last level, so the first of them shows last - 4 and the highlighted
    // one is number 4.
    EXPECT_EQ(marker(0), std::to_string(last - 4));
    EXPECT_EQ(marker(4), std::to_string(last));
    EXPECT_TRUE(s.t->Find("Maincanvas/GameStartPanel/LevelShow/Area/Marker_4/Attacking")->activeSelf());

    // The level is fought like any other (it is a boss level), and the save keeps the bound index.
    ASSERT_TRUE(s.t.Play("at 0.5 click /Maincanvas/GameStartPanel/PlayBtn\nat 2.0 quit\n", s.error)) << s.error;
    EXPECT_FALSE(s.lv()->enemylist.empty());
    s.t->SendApplicationPause(true);
    // The stored index is the bounded one, last - 1, not the huge number that was loaded, so the
    // next start needs no correction.
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "True-True-True_" + std::to_string(last - 1));

    // The panel itself takes any index without leaving int range.
    auto* panel = s.t->Find("Maincanvas")->transform().Find("GameStartPanel")->gameObject()->GetComponent<FightingSpace::GameStartPanel>();
    // InitLevelShow is called directly with both ends of int, since the controller bounds its own
    // index and would not pass these on.
    for (int index : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        panel->InitLevelShow(index);
        // stoll reads a wider range than int, so a label beyond int's range fails the comparison
        // with its value instead of throwing.
        EXPECT_GE(std::stoll(marker(0)), 1) << index;
        EXPECT_LE(std::stoll(marker(4)), last) << index;
    }
}

namespace {
// The first wave of level 1 brought in and held still: one grunt right in front of the fighter, one
// behind it out of every reach.
struct HeldWave : FightScene {
    // These three are borrowed from the scene. `near` and `far` are raw pointers taken out of
    // enemylist, so they must not be used once their enemy has been destroyed.
    eng::GameObject* player = nullptr;
    eng::GameObject* near = nullptr;
    eng::GameObject* far = nullptr;
    // The default save has the three skills unlocked, so the skill buttons work without a
    // purchase. The checks here are EXPECT because a fatal gtest assertion can't be used in a
    // constructor.
    explicit HeldWave(const std::string& archive = "False-False-False_0") : FightScene(archive) {
        player = t->Find("Player");
        EXPECT_TRUE(t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.5 quit\n", error)) << error;
        EXPECT_GE(lv()->enemylist.size(), 2u);
        // With their behaviour off, the enemies neither walk away nor strike, so positions and
        // health change only through what the test does.
        for (auto& e : lv()->enemylist) e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>()->SetEnabled(false);
        near = lv()->enemylist[0].get();
        far = lv()->enemylist[1].get();
        const glm::vec3 p = player->transform().position();
        // The fighter faces +z here: 0.9 ahead is within a blow's reach, and 4 behind is meant to
        // be beyond it.
        near->transform().SetPosition(p + glm::vec3(0, 0, 0.9f));
        far->transform().SetPosition(p + glm::vec3(0, 0, -4.f));
        t.Frames(1);
    }
    int Hp(eng::GameObject* e) { return e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>()->hp; }
};
} // namespace

TEST(ArenaScene, EachSkillHurtsTheEnemyInItsAreaAndNoneOutside) {
    struct Case {
        const char* button;
        int damage;
    };
    for (Case c : {Case{"SkillBtn_01", 12}, Case{"SkillBtn_02", 11}}) {
        // A new held wave for each skill keeps the first skill's damage, cooldown and knock-back
        // out of the second case.
        HeldWave s;
        const int nearHp = s.Hp(s.near), farHp = s.Hp(s.far);
        ASSERT_TRUE(s.t.Play(std::string("at 0.1 click /Maincanvas/MainPanel/") + c.button + "\nat 2.5 quit\n", s.error)) << s.error;
        // Equality, not less-than: a skill that struck twice would take 24 instead of 12 and fail
        // here.
        EXPECT_EQ(s.Hp(s.near), nearHp - c.damage) << c.button << ": the enemy in the area";
        EXPECT_EQ(s.Hp(s.far), farHp) << c.button << ": the enemy out of the area";
    }
}

TEST(ArenaScene, AThrownWeaponHurtsTheEnemyItMeets) {
    HeldWave s;
    auto* fighter = s.player->GetComponent<FightingSpace::PlayerCtrl>();
    auto* bat = s.t->Find("Bat_ground");
    ASSERT_TRUE(bat);
    // Puts the fighter on the ground half a unit short of the weapon: for a weapon at (3, 0.4, 12)
    // it stands at (3, 0, 11.5). The yaw of 0 set next turns it towards the weapon.
    s.player->transform().SetPosition(bat->transform().position() - glm::vec3(0, bat->transform().position().y, 0.5f));
    s.player->transform().SetEulerAngles({0, 0, 0});
    s.t.Frames(2);
    ASSERT_EQ(fighter->getGo.get(), bat) << "the weapon within reach is offered";
    ASSERT_TRUE(s.t.Play("at 0.1 click /Maincanvas/MainPanel/PickUpBtn\nat 2.0 quit\n", s.error)) << s.error;
    ASSERT_TRUE(s.t->Find("Maincanvas/MainPanel/ThrowBtn")) << "picked up";
    // Position is read again after the pick-up, so the target stands 2 units ahead of where the
    // fighter really is at the throw.
    const glm::vec3 p = s.player->transform().position();
    s.near->transform().SetPosition(p + glm::vec3(0, 0, 2.f));
    const int farHp = s.Hp(s.far);
    ASSERT_TRUE(s.t.Play("at 0.1 click /Maincanvas/MainPanel/ThrowBtn\nat 2.0 quit\n", s.error)) << s.error;
    // The throw must be what empties the enemy's health; the far enemy and the fighter's own
    // health show that the weapon hurt nobody else.
    EXPECT_EQ(s.Hp(s.near), 0) << "a thrown weapon deals 300";
    EXPECT_EQ(s.Hp(s.far), farHp);
    EXPECT_FLOAT_EQ(fighter->HP, 200) << "the weapon leaves the hand that throws it unhurt";
}

TEST(ArenaScene, ABossRocketHitsTheFighter) {
    FightScene s("True-True-True_4"); // level 5: its boss comes with the last wave
    // A lambda called on the spot, so that finding the boss can return from inside two loops. It
    // holds an EXPECT because a fatal assertion needs a function returning void; the null result
    // is caught by the assertion after it.
    auto* boss = [&]() -> eng::GameObject* {
        EXPECT_TRUE(s.t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.5 quit\n", s.error)) << s.error;
        // Up to 1800 frames, one minute, are allowed for the ordinary enemies to fall and the
        // boss's wave to arrive.
        for (int f = 0; f < 30 * 60; ++f) {
            for (auto& e : s.lv()->enemylist) {
                auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
                if (b->isBoos) return e.get();
                e->SendMessage(Msg::BeAttack, 100000); // through to the boss's wave
            }
            s.t.Frames(1);
        }
        return nullptr;
    }();
    ASSERT_TRUE(boss);
    // Behaviours are switched off, and the boss's animator as well, so that no ordinary attack or
    // clip event can lower the fighter's health; the loss checked below then has to come from the
    // launched rocket.
    for (auto& e : s.lv()->enemylist) e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>()->SetEnabled(false);
    if (auto* a = boss->GetComponent<eng::Animator>()) a->SetEnabled(false); // only the launch below
    auto* fighter = s.t->Find("Player")->GetComponent<FightingSpace::PlayerCtrl>();
    const float hp = fighter->HP;
    boss->SendMessage(Msg::RocketStart, 0);
    // Leaves the rocket time to fly to the fighter.
    s.t.Seconds(6);
    EXPECT_LT(fighter->HP, hp) << "the rocket reached the fighter";
}

TEST(ArenaScene, HoldingEachDirectionWithRollsKeepsTheFighterOnTheLane) {
    // Every way the stick points, 20 s each, rolling all the while; enemies hit and knock it about.
    FightScene s("False-True-True_0");
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    p->HP = 1e6f; // the point is where it goes, not how long it lasts
    // Lowest and highest position start inside out, so the first sampled frame sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    int rolls = 0, lastIndex = 0;
    ASSERT_TRUE(s.Play("arena_lane_hold.replay", s.error, [&] {
        const glm::vec3 q = player->transform().position();
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
        const int index = p->anim->animIndex;
        // Counts the change into index 7, not the frames spent there: 0, 7, 7, 0, 7 is two rolls.
        if (index == 7 && lastIndex != 7) ++rolls;
        lastIndex = index;
    })) << s.error;
    // YCircumscribes holds the limits of the fighter's world x, its x member the lower and its y
    // member the upper. The small allowance covers float rounding at the limit.
    EXPECT_GE(lo.x, p->YCircumscribes.x - 1e-3f);
    EXPECT_LE(hi.x, p->YCircumscribes.y + 1e-3f);
    EXPECT_GT(lo.z, -10.f) << "not through the near wall";
    EXPECT_LT(hi.z, 70.f) << "not through the far wall";
    // Without movement and rolls the limits above would hold trivially, so both are required to
    // have happened.
    EXPECT_GT(hi.x - lo.x, 5.f) << "it did step from side to side";
    EXPECT_GT(rolls, 30) << "it did roll";
}

TEST(ArenaScene, ReplayWinsLevelOneWithTheTwoSkillsAndTheRollOnly) {
    FightScene s("False-False-False_0");
    auto* anim = s.t->Find("Player")->GetComponent<FightingSpace::AnimCtrl>();
    // Gathers the animation indexes seen during the fight: 5 and 6 are the skills, 7 the roll, 1
    // and 2 the punches. Sampling every frame catches an action that is over long before the
    // replay ends.
    std::set<int> actions;
    ASSERT_TRUE(s.Play("arena_level1_skills.replay", s.error, [&] { actions.insert(anim->animIndex); })) << s.error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << s.lv()->enemylist.size() << ", wave "
                                                       << s.lv()->_enemyWave;
    EXPECT_TRUE(actions.count(5) && actions.count(6) && actions.count(7)) << "both skills and the roll were used";
    EXPECT_FALSE(actions.count(1) || actions.count(2)) << "no punch";
}

TEST(ArenaScene, NoPartOfTheLaneWhereAFighterStandsIsUnderTheHudsButtons) {
    FightScene s;
    ASSERT_TRUE(s.t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.5 quit\n", s.error)) << s.error;
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    // Collected once, after play has begun, so the buttons of the visible HUD are in the list and
    // those of hidden panels are not.
    std::vector<std::pair<std::string, eng::ui::RectTransform*>> buttons;
    for (auto* b : s.t->FindObjectsOfType<eng::ui::Button>())
        if (b->gameObject()->activeInHierarchy()) buttons.push_back({b->gameObject()->name(), &eng::ui::RectOf(b->gameObject())});
    ASSERT_GE(buttons.size(), 5u);
    int under = 0;
    std::string first;
    // The fighter at either side and both ends: the ground it can stand on, a body's half width wider.
    for (float fx : {p->YCircumscribes.x, p->YCircumscribes.y})
        for (float fz : {-9.f, 30.f, 69.f}) {
            player->transform().SetPosition({fx, 0, fz});
            // The camera follows the fighter, so it needs frames to settle before points are
            // projected; otherwise they would be measured from the previous place.
            s.t.Frames(2);
            auto* cam = eng::Camera::main(s.t.world());
            ASSERT_TRUE(cam);
            // Samples the lane every half unit, 0.3 wider on both sides for the body. The extra
            // 0.01 on the upper limit keeps rounding from dropping a last column that falls
            // exactly on the edge.
            for (float x = p->YCircumscribes.x - 0.3f; x <= p->YCircumscribes.y + 0.31f; x += 0.5f)
                for (float z = -10.f; z <= 70.f; z += 0.5f) {
                    const glm::vec3 sp = cam->WorldToScreenPoint({x, 0, z});
                    // Points behind the camera have no meaningful screen position, and those
                    // outside the picture can't lie under a button.
                    if (sp.z <= 0 || sp.x < 0 || sp.y < 0 || sp.x > cam->pixelWidth() || sp.y > cam->pixelHeight()) continue;
                    for (auto& [name, rt] : buttons) {
                        glm::vec2 local;
                        // The increment comes last in the chain, so it runs just for a point that
                        // is inside a button. Hits are all counted this way, but the text is built
                        // for the first one alone.
                        if (rt->ScreenToLocal({sp.x, sp.y}, local) && rt->rect().Contains(local) && under++ == 0)
                            first = "lane point (" + std::to_string(x) + ", " + std::to_string(z) + ") with the fighter at (" +
                                    std::to_string(fx) + ", " + std::to_string(fz) + ") lies under " + name;
                    }
                }
        }
    EXPECT_EQ(under, 0) << first;
}

TEST(ArenaScene, BodiesKeepApartWhileTheyWalkUpAndWait) {
    // Level 1's grunts and level 5's boss, the fighter standing still and then walking into them.
    for (const char* archive : {"True-True-True_0", "True-True-True_4"}) {
        FightScene s(archive);
        auto* player = s.t->Find("Player");
        auto* fighter = player->GetComponent<FightingSpace::PlayerCtrl>();
        fighter->HP = 1e6f;
        // Smallest distances seen during the whole run, starting far above any real one. They are
        // judged after the replay, so a single overlapping frame is enough to fail.
        float closest = 1e9f, closestToFighter = 1e9f;
        int frame = 0;
        bool boss = false;
        auto watch = [&] {
            // Skips 44 frames, about a second and a half, half a second of which passes before the
            // click that starts the level.
            if (++frame < 45) return; // the wave's first steps out of the spawn points
            std::vector<glm::vec3> at;
            for (auto& e : s.lv()->enemylist) {
                auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
                using BT = FightingSpace::Enemy::BehaviorType;
                // Bodies may come close on purpose while struck, attacking or falling, so just
                // enemies that walk up or wait are compared.
                if (b->behavior == BT::Lock || (b->behaviorType != BT::ATKING_ACTIVE && b->behaviorType != BT::ATKING_UNACTIVE))
                    continue; // struck, attacking or falling
                at.push_back(e->transform().position());
                boss = boss || b->isBoos;
            }
            // Distance on the ground; a difference in height must not hide two bodies on one spot.
            auto flat = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
            for (size_t i = 0; i < at.size(); ++i) {
                for (size_t j = i + 1; j < at.size(); ++j) closest = std::min(closest, flat(at[i], at[j]));
                // The fighter is compared only at index 0, when no blow, skill or roll is carrying
                // it into an enemy.
                if (fighter->anim->animIndex == 0) closestToFighter = std::min(closestToFighter, flat(at[i], player->transform().position()));
            }
        };
        std::string replay = "at 0.5 click /Maincanvas/GameStartPanel/PlayBtn\n";
        const bool bossLevel = std::string(archive).ends_with("_4");
        if (bossLevel) // the boss comes with the last wave: every other enemy falls at once
            for (int k = 0; k < 20; ++k) replay += "at " + std::to_string(1 + k) + " key j\n";
        // Stands still until 22 s, then pushes the stick to one side for 10 s to walk into whoever
        // is waiting, and lets go before the end.
        replay += "at 22 stick /Maincanvas/MainPanel/JoystickMove -1 0\nat 32 stick /Maincanvas/MainPanel/JoystickMove 0 0\nat 33 quit\n";
        ASSERT_TRUE(s.t.Play(replay, s.error, [&] {
            // Clears ordinary enemies for the first 600 frames, 20 s, so the boss's wave is
            // reached; later arrivals live and are measured too. The list is copied because the
            // blows can change it.
            if (bossLevel)
                for (auto& e : std::vector<eng::Ref<eng::GameObject>>(s.lv()->enemylist))
                    if (auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>(); b && !b->isBoos && frame < 30 * 20)
                        b->BeAttack(100000);
            watch();
        })) << s.error;
        // Guards the setup: the boss level must really have measured a boss, and the first level
        // must not have.
        EXPECT_EQ(boss, bossLevel) << archive;
        EXPECT_GE(closest, 0.6f) << archive << ": two enemies on one spot";
        EXPECT_GE(closestToFighter, 0.55f) << archive << ": the fighter inside an enemy";
    }
}

TEST(ArenaScene, EnemiesOffTheScreenGetAnEdgeMarkerWithTheirDistance) {
    FightScene s("True-True-True_1"); // level 2 and its older, wandering enemy
    ASSERT_TRUE(s.t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.5 quit\n", s.error)) << s.error;
    auto* player = s.t->Find("Player");
    player->GetComponent<FightingSpace::PlayerCtrl>()->HP = 1e6f;
    auto* box = s.t->Find("Maincanvas/MainPanel/EdgeMarkers");
    ASSERT_TRUE(box);
    auto* markers = box->GetComponent<FightingSpace::EdgeMarkers>();
    auto* cam = eng::Camera::main(s.t.world());
    // An independent count to hold the markers against: living enemies whose point one unit above
    // the ground falls outside the 0..1 viewport or behind the camera. The older kind has no
    // EnemyBehaviorBase, so it has no health to read here and counts as living.
    auto offScreen = [&] {
        int n = 0;
        for (auto& e : s.lv()->enemylist) {
            auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
            if (b && b->hp <= 0) continue;
            glm::vec3 v = cam->WorldToViewportPoint(e->transform().position() + glm::vec3(0, 1, 0));
            n += v.z < 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
        }
        return n;
    };
    // One enemy sent far ahead along the lane: a marker at the right edge, with its distance.
    auto* far = s.lv()->enemylist.back().get();
    // Kept from walking, so that the distance is still exactly 30 when the label is read.
    far->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>()->SetEnabled(false);
    far->transform().SetPosition(player->transform().position() + glm::vec3(0, 0, 30));
    s.t.Frames(2);
    ASSERT_EQ(markers->shown, offScreen());
    ASSERT_GE(markers->shown, 1);
    auto* m = box->transform().GetChild(0)->gameObject();
    const glm::vec2 at = eng::ui::RectOf(m).anchoredPosition(), size = eng::ui::RectOf(box).rect().size;
    // On a box 1000 wide the marker has to sit between 900 and 1000: at the edge, but not beyond
    // it.
    EXPECT_GT(at.x, size.x * 0.9f) << "at the right edge";
    EXPECT_LE(at.x, size.x);
    EXPECT_EQ(m->GetComponentInChildren<eng::ui::Text>()->text, "30.0m");

    // Back among the others: as they walk about for a minute, every enemy out of view has its marker.
    far->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>()->SetEnabled(true);
    // Compared in every frame of the minute, so a marker that lags or lingers for a single frame
    // is noticed.
    int mismatched = 0;
    ASSERT_TRUE(s.t.Play("at 60 quit\n", s.error, [&] { mismatched += markers->shown != offScreen(); })) << s.error;
    EXPECT_EQ(mismatched, 0);
    s.t.Frames(1);
    far->transform().SetPosition(player->transform().position() + glm::vec3(0, 0, 2));
    // The whole list goes two units in front of the fighter, well in view, so the count must fall
    // to 0 and old markers must go.
    for (auto& e : s.lv()->enemylist) e->transform().SetPosition(player->transform().position() + glm::vec3(0, 0, 2));
    s.t.Frames(2);
    EXPECT_EQ(markers->shown, 0) << "nothing marked while every enemy is in view";
}

// Level 2 brings the older wandering enemy beside the newer ones: each enemy of the wave, put far ahead
// along the lane out of the camera's view, has its marker drawn at the screen's edge.
TEST(ArenaScene, EveryEnemyPutOutOfViewHasItsMarkerTheOlderWandererToo) {
    FightScene s("True-True-True_1");
    ASSERT_TRUE(s.t.Play("at 0.2 click /Maincanvas/GameStartPanel/PlayBtn\nat 0.5 quit\n", s.error)) << s.error;
    auto* player = s.t->Find("Player");
    player->GetComponent<FightingSpace::PlayerCtrl>()->HP = 1e6f;
    auto* box = s.t->Find("Maincanvas/MainPanel/EdgeMarkers");
    ASSERT_TRUE(box);
    // Proves that the wave really holds an enemy of the older kind, recognised by its EnemyCtrl;
    // without one the test would pass and show nothing about it.
    bool older = false;
    int placed = 0;
    for (auto& e : s.lv()->enemylist) {
        older |= e->GetComponent<FightingSpace::EnemyCtrl>() != nullptr;
        // Enemies stand at 30, 33, 36 and so on ahead, spaced so that no two share a place.
        e->transform().SetPosition(player->transform().position() + glm::vec3(0, 0, 30.f + 3.f * float(placed++)));
    }
    ASSERT_TRUE(older) << "the wave has an older wandering enemy";
    ASSERT_GE(placed, 2);
    // A single frame, because the enemies keep their behaviour here and would soon walk back
    // towards the view.
    s.t.Frames(1);
    EXPECT_EQ(MarkersOnScreen(s.t.world(), box), placed);
}

TEST(ArenaScene, TheBossesOfLevelsTenFifteenAndTwentyAreFoughtByReplay) {
    // Through each level's waves (the table's extra waves included) to its boss, which the fighter's
    // punches and skills then hurt while it strikes back; the bosses of 10 and 15 fall.
    struct Case {
        // `slot` is the index in boos_Groups that the level's boss should come from, so levels 10
        // and 20 expect the same one.
        int level, slot;
        bool beaten; // level 20's boss outlasts its replay
    };
    for (Case c : {Case{10, 2, true}, Case{15, 1, true}, Case{20, 2, false}}) {
        FightScene s("False-False-False_" + std::to_string(c.level - 1));
        ASSERT_EQ(s.lv()->lvID, c.level);
        auto* fighter = s.t->Find("Player")->GetComponent<FightingSpace::PlayerCtrl>();
        fighter->HP = 20000; // a long fight: the point is the boss, not the fighter's stamina
        std::string bossName;
        // Last values seen while the boss was in the list. They outlive it, so they can still be
        // compared when it has fallen and been removed.
        int bossHp = 0, bossFull = 0;
        ASSERT_TRUE(s.Play("arena_boss_level" + std::to_string(c.level) + ".replay", s.error, [&] {
            for (auto& e : s.lv()->enemylist)
                if (auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>(); b && b->isBoos) {
                    bossName = e->name();
                    bossHp = b->hp;
                    bossFull = b->hpDefcult;
                }
        })) << s.error;
        // Slot names are paths, and the spawned copy carries the last part plus "(Clone)":
        // "Group/BossA" gives "BossA(Clone)". With no slash, rfind returns npos, and npos + 1
        // wraps to 0, which keeps the whole name.
        const std::string slot = s.lv()->boos_Groups[size_t(c.slot)].name;
        EXPECT_EQ(bossName, slot.substr(slot.rfind('/') + 1) + "(Clone)") << "level " << c.level;
        EXPECT_GT(bossFull, 0) << "level " << c.level << ": the boss came";
        EXPECT_LT(bossHp, bossFull) << "level " << c.level << ": the fighter hurt the boss";
        EXPECT_LT(fighter->HP, 20000) << "level " << c.level << ": and was hurt in turn";
        if (c.beaten) {
            EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "level " << c.level << " won";
        }
    }
}

TEST(ArenaScene, NoTwoChildrenOfOneObjectShareAName) {
    // Paths name the HUD's and the shop's parts ("SkillShows/Skin_01Get/Icon"): a second child of the
    // same name would be found in its place or hidden behind it.
    FightScene s;
    // A std::function, so that the lambda can call itself by name. The set is new for each parent:
    // equal names are fine in different branches, just not between siblings.
    std::function<void(eng::Transform&, const std::string&)> walk = [&](eng::Transform& t, const std::string& path) {
        std::set<std::string> names;
        for (eng::Transform* c : t.children()) {
            EXPECT_TRUE(names.insert(c->gameObject()->name()).second) << path << "/" << c->gameObject()->name();
            walk(*c, path + "/" + c->gameObject()->name());
        }
    };
    for (const char* root : {"Maincanvas", "Player", "LvCtrl", "EnemyBorn"}) walk(s.t->Find(root)->transform(), root);
}

namespace {
// Where a standing body meets the drawn frame: its feet and the top of its head as viewport points
// (0..1, y up) of the main camera, as it stands after the frame.
struct BodyOnScreen {
    // z is the depth in front of the camera; a point with z of 0 or less is behind it, and its x
    // and y mean nothing.
    glm::vec3 feet, head;
};
BodyOnScreen Project(eng::World& w, eng::GameObject* body) {
    const eng::Camera* cam = eng::Camera::main(w);
    const glm::vec3 at = body->transform().position();
    // A body is taken as 1.8 units tall, scaled by its world height: a scale of 1.5 gives 2.7, so
    // large bosses are measured at their real size.
    const float tall = 1.8f * body->transform().lossyScale().y;
    return {cam->WorldToViewportPoint(at), cam->WorldToViewportPoint(at + glm::vec3(0, tall, 0))};
}
// The middle is the inner 60 percent of the screen both ways, and depth is tested first so that a
// point behind the camera does not pass.
bool InMiddle(const glm::vec3& v) { return v.z > 0 && v.x >= 0.2f && v.x <= 0.8f && v.y >= 0.2f && v.y <= 0.8f; }
// A HUD element as drawn: the screen rect (pixels, y up) of every shown image and text under it; empty
// (min above max) when nothing of it shows.
eng::ui::Rect Drawn(eng::GameObject* o) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    std::function<void(eng::GameObject*)> grow = [&](eng::GameObject* g) {
        // A hidden object ends the descent, since nothing below it is drawn either. Parents of the
        // starting object are not looked at.
        if (!g->activeSelf()) return;
        if (g->GetComponent<eng::ui::Graphic>()) {
            const auto& r = eng::ui::RectOf(g);
            // Two opposite corners are enough for a rect that is not rotated.
            for (glm::vec2 c : {r.rect().min, r.rect().max()}) {
                const glm::vec2 p = r.LocalToScreen(c);
                lo = glm::min(lo, p), hi = glm::max(hi, p);
            }
        }
        for (eng::Transform* c : g->transform().children()) grow(c->gameObject());
    };
    grow(o);
    // When nothing was drawn, hi - lo is negative, and callers recognise the empty rect by that.
    return {lo, hi - lo};
}
// Whether the upright segment from feet to head (viewport points) passes through a rect in pixels.
bool Covers(const eng::ui::Rect& r, const BodyOnScreen& b, glm::vec2 px) {
    if (r.size.x < 0) return false;
    const glm::vec2 feet = glm::vec2(b.feet) * px, head = glm::vec2(b.head) * px;
    // An overlap test on both axes that takes the head as the upper end. With a bar from y = 500
    // to 540 and feet at 300, a head at 520 is covered and one at 490 is not, provided the x
    // ranges meet.
    return std::max(feet.x, head.x) >= r.min.x && std::min(feet.x, head.x) <= r.max().x && head.y >= r.min.y &&
           feet.y <= r.max().y;
}
} // namespace

TEST(ArenaScene, TheCameraKeepsTheFighterAtTheScreensCentreAndOffTheHudAllThroughLevelOne) {
    FightScene s;
    auto* player = s.t->Find("Player");
    int frames = 0, outside = 0, covered = 0, offCentre = 0;
    std::string first, under, centre;
    ASSERT_TRUE(s.Play("arena_level1.replay", s.error, [&] {
        const eng::Camera* cam = eng::Camera::main(s.t.world());
        eng::GameObject* hud = s.t->Find("Maincanvas/MainPanel");
        // Frames before the HUD appears, or after it has gone, are left out. The later check for
        // more than 300 counted frames makes sure that this did not skip the fight.
        if (!cam || !hud) return;
        const BodyOnScreen b = Project(s.t.world(), player);
        const glm::vec2 px(float(cam->pixelWidth()), float(cam->pixelHeight()));
        ++frames;
        // Describes the current frame, and is called just for the first failure of each kind, so
        // the message names the moment to look at.
        const auto where = [&] {
            return "at " + std::to_string(s.t->time().time) + " s: feet (" + std::to_string(b.feet.x) + ", " +
                   std::to_string(b.feet.y) + "), head (" + std::to_string(b.head.x) + ", " + std::to_string(b.head.y) + ")";
        };
        if (!InMiddle(b.feet) || !InMiddle(b.head))
            if (outside++ == 0) first = where();
        // The body's middle near the screen's centre, both ways: the fight at mid-screen, not high above the floor.
        const glm::vec3 mid = (b.feet + b.head) * 0.5f;
        // The body's middle may stray 0.12 from the centre, that is from 0.38 to 0.62 in x and y.
        // This is tighter than the InMiddle test, which looks at feet and head separately.
        if (std::fabs(mid.x - 0.5f) > 0.12f || std::fabs(mid.y - 0.5f) > 0.12f)
            if (offCentre++ == 0) centre = where();
        // EdgeMarkers is passed over by name; the other children of the HUD are measured as drawn,
        // so their hidden or empty parts cover nothing.
        for (eng::Transform* part : hud->transform().children()) // the stick, the buttons, the bars, the coins
            if (part->gameObject()->name() != "EdgeMarkers" && Covers(Drawn(part->gameObject()), b, px))
                if (covered++ == 0) under = part->gameObject()->name() + " at " + std::to_string(s.t->time().time) + " s";
    })) << s.error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")); // the whole level
    EXPECT_GT(frames, 300);
    EXPECT_EQ(outside, 0) << "frames with the fighter out of the middle of the screen; first " << first;
    EXPECT_EQ(offCentre, 0) << "frames with the fighter's middle away from the screen's centre; first " << centre;
    EXPECT_EQ(covered, 0) << "frames with the HUD over the fighter; first " << under;
}

TEST(ArenaScene, TheBossBarNeverCoversTheBossOnScreen) {
    FightScene s("False-False-False_9");
    // Enough health to last the recorded fight, so that the boss and its bar stay on screen long
    // enough to be measured.
    s.lv()->player->GetComponent<FightingSpace::PlayerCtrl>()->HP = 20000;
    int seen = 0, covered = 0;
    ASSERT_TRUE(s.Play("arena_boss_level10.replay", s.error, [&] {
        eng::GameObject* bar = s.t->Find("Maincanvas/MainPanel/BossBlood");
        const eng::Camera* cam = eng::Camera::main(s.t.world());
        if (!bar || !cam) return;
        const eng::ui::Rect drawn = Drawn(bar);
        const glm::vec2 px(float(cam->pixelWidth()), float(cam->pixelHeight()));
        for (auto& e : s.lv()->enemylist) {
            auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>();
            // Counts just the frames where the boss exists and its bar has something drawn, so
            // `seen` is the real number of comparisons.
            if (!b || !b->isBoos || drawn.size.x < 0) continue;
            ++seen;
            if (Covers(drawn, Project(s.t.world(), e.get()), px)) ++covered;
        }
    })) << s.error;
    // Zero covered frames would mean little if the bar or the boss had hardly appeared, so at
    // least 101 comparisons are required.
    EXPECT_GT(seen, 100) << "frames with the boss and its bar on screen";
    EXPECT_EQ(covered, 0) << "frames with the boss bar over the boss";
}
