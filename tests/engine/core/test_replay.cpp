/*
 * Plays short text scripts of timed commands into a World and checks what its input receives.
 * Replay::Parse turns the text into commands or throws a ContentError, so bad numbers and unknown
 * key names fail before anything runs. RunDue then carries out the commands whose time has come;
 * targets are looked up only there, and a failure comes back as false with a message. The frame
 * loops call RunDue before Step, and ReleaseKeys after it where keys are tapped.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Replay.h"

using namespace eng;

TEST(Replays, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"at 1 click\n", "r.txt: line 1: \"click\" takes 1 argument(s)"},
        {"# c\n\nat x key space\n", "r.txt: line 3: bad time \"x\""},
        {"at 1 jump\n", "r.txt: line 1: unknown command \"jump\""},
        {"at 2 quit\nat 1 quit\n", "r.txt: line 2: times must not go backwards"},
        {"click /A\n", "r.txt: line 1: expected \"at SECONDS COMMAND ARGS\""},
        {"at 1 stick /A x 0\n", "r.txt: line 1: expected two usable numbers after the target"},
        // Numbers no float can hold are refused here, not when the command runs.
        {"at 1 stick /A 1e-320 0\n", "r.txt: line 1: expected two usable numbers after the target"},
        {"at 1 drag /A 0 1e400\n", "r.txt: line 1: expected two usable numbers after the target"},
        {"at 1 drag /A 1e39 0\n", "r.txt: line 1: expected two usable numbers after the target"},
        {"at 1 stick /A nan 0\n", "r.txt: line 1: expected two usable numbers after the target"},
        {"at 1 tap inf 3\n", "r.txt: line 1: expected two usable numbers"},
        {"at 1 tap 4 -1e-40\n", "r.txt: line 1: expected two usable numbers"},
        {"at 1e-320 quit\n", "r.txt: line 1: bad time \"1e-320\""},
        // Names the input does not know (here: keys "w" and "space", the pad's "a").
        {"at 0 keydown w\nat 1 key spcae\n", "r.txt: line 2: unknown key \"spcae\""},
        {"at 1 keyup W\n", "r.txt: line 1: unknown key \"W\""},
        {"at 1 pad start\n", "r.txt: line 1: unknown gamepad button \"start\""},
        {"at 1 padaxis leftz 0\n", "r.txt: line 1: unknown gamepad axis \"leftz\""},
        {"at 1 padaxis leftx 1.5\n", "r.txt: line 1: expected an axis value from -1 to 1, not \"1.5\""},
        {"at 1 press\n", "r.txt: line 1: \"press\" takes 1 argument(s)"},
    };
    // With pad true only "a" is known, otherwise only "w" and "space". The match is exact, which
    // is why "W" is refused.
    auto known = [](const std::string& name, bool pad) { return pad ? name == "a" : name == "w" || name == "space"; };
    for (const auto& c : cases) {
        try {
            Replay::Parse("r.txt", c.text, known);
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            // The text is searched for, not compared whole, so a case may give just the start of a
            // message.
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(Replays, AByteOrderMarkIsNotPartOfTheFirstCommand) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // \xBF would run on into the "a" of "at".
    Replay r = Replay::Parse("r.txt", "\xEF\xBB\xBF" "at 0.5 key space\nat 1 quit\n");
    ASSERT_EQ(r.commands().size(), 2u);
    EXPECT_EQ(r.commands()[0].verb, "key");
}

TEST(Replays, KeysTargetsAndCommandsRunAtTheirTime) {
    World w;
    auto* canvas = w.CreateObject("Maincanvas");
    auto* btn = w.CreateObject("DodgeBtn", canvas);
    auto* holder = w.CreateObject("Menu")->AddComponent<probe::Probe>();
    holder->target = btn;
    std::vector<std::string> clicked;
    w.input().pointer.click = [&](GameObject* o, std::string&) {
        clicked.push_back(o->path());
        return true;
    };
    auto r = Replay::Parse("r.txt", "at 0 keydown w\n"
                                    "at 0.1 key space # a tap\n"
                                    "at 0.2 click /Maincanvas/DodgeBtn\n"
                                    "at 0.2 click probe.Probe.target\n"
                                    "at 0.5 keyup w\n"
                                    "at 1 quit\n");
    bool quit = false;
    Replay::Actions actions;
    actions.quit = [&] { quit = true; };
    bool spaceDown = false, spaceHeldLater = false;
    // A step is a thirtieth of a second, so the quit at 1 is due around frame 30; the bound of 40
    // ends the loop if it does not come.
    for (int f = 0; f < 40 && !quit; ++f) {
        std::string err;
        ASSERT_TRUE(r.RunDue(w, actions, err)) << err;
        if (w.input().GetKeyDown("space")) spaceDown = true;
        w.Step();
        r.ReleaseKeys(w);
        if (f > 5 && w.input().GetKey("space")) spaceHeldLater = true;
        // Frame 10 lies between the keydown at 0 and the keyup at 0.5, about frame 15: ReleaseKeys
        // must let go of the tapped space but leave "w" held.
        if (f == 10) {
            EXPECT_TRUE(w.input().GetKey("w"));
        }
    }
    EXPECT_TRUE(quit);
    EXPECT_TRUE(spaceDown);
    EXPECT_FALSE(spaceHeldLater);
    EXPECT_FALSE(w.input().GetKey("w"));
    // The second click named a component's field, probe.Probe.target, which leads to the same
    // button, hence the same path twice.
    EXPECT_EQ(clicked, (std::vector<std::string>{"/Maincanvas/DodgeBtn", "/Maincanvas/DodgeBtn"}));
}

TEST(Replays, StartedLateTheirTimesCountFromTheStart) {
    World w;
    w.Step(30); // a second played before the replay starts
    auto r = Replay::Parse("r.txt", "at 0.5 quit\n");
    // Without this the clock already reads 1, past 0.5, and quit would run on the first pass.
    // Counted from 1 it is due at 1.5, which is 15 steps later.
    r.StartAt(w.time().unscaledTime);
    bool quit = false;
    Replay::Actions actions;
    actions.quit = [&] { quit = true; };
    int frames = 0;
    std::string err;
    for (; frames < 60; ++frames) {
        ASSERT_TRUE(r.RunDue(w, actions, err)) << err;
        if (quit) break;
        w.Step();
    }
    EXPECT_EQ(frames, 15) << "half a second after the start, not at once";
}

TEST(Replays, AnUnknownTargetIsAnErrorWithTheLine) {
    World w;
    w.input().pointer.click = [](GameObject*, std::string&) { return true; };
    auto r = Replay::Parse("r.txt", "\nat 0 click /Nowhere/Btn\n");
    std::string err;
    EXPECT_FALSE(r.RunDue(w, {}, err));
    EXPECT_EQ(err, "r.txt:2: unknown target \"/Nowhere/Btn\"");
    auto r2 = Replay::Parse("r.txt", "at 0 click NoType.field\n");
    EXPECT_FALSE(r2.RunDue(w, {}, err));
}

TEST(Replays, PressIsRefusedWhereTheRunSaysSoAndOtherwiseReachesTheButton) {
    World w;
    w.CreateObject("Btn");
    int pressed = 0;
    w.input().pointer.press = [&](GameObject*) { return ++pressed, true; };
    auto r = Replay::Parse("r.txt", "at 0 press /Btn\n");
    std::string err;
    ASSERT_TRUE(r.RunDue(w, {}, err)) << err;
    EXPECT_EQ(pressed, 1);
    auto refused = Replay::Parse("r.txt", "\nat 0 press /Btn\n");
    // Set on this one replay after parsing, it acts when the command comes due: the reason ends
    // the message and the press callback is not reached, so the count stays 1.
    refused.RefusePress("players click");
    EXPECT_FALSE(refused.RunDue(w, {}, err));
    EXPECT_EQ(err, "r.txt:2: \"press\" is refused here: players click");
    EXPECT_EQ(pressed, 1);
}

TEST(InputKeys, ReleaseAllLetsGoOfEveryHeldKeyForOneFrame) {
    World w;
    w.input().SetKey("w", true);
    w.input().SetKey("space", true);
    w.Step();
    EXPECT_TRUE(w.input().GetKey("w"));
    // The keys are up at once, but their up edge stays readable until the next Step.
    w.input().ReleaseAll();
    EXPECT_FALSE(w.input().GetKey("w"));
    EXPECT_TRUE(w.input().GetKeyUp("w"));
    EXPECT_TRUE(w.input().GetKeyUp("space"));
    w.Step();
    EXPECT_FALSE(w.input().GetKeyUp("w"));
}
