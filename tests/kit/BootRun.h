#pragma once
// The whole game from its boot scene, for game test binaries: house ads watched to the end, a fixed
// calendar day, no analytics, and replay files from the test folder's replays/.
#include <ctime>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/input/SdlInput.h"
#include "engine/platform/Clock.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "kit/ReplayFile.h"
#include "kit/TestWorld.h"

namespace eng::test {

struct NoAnalytics : eng::Analytics {
    void Init(const std::string&, const std::string&) override {}
    void PageBegin(const std::string&) override {}
    void PageEnd(const std::string&) override {}
    void Event(const std::string&, double, const eng::AnalyticsParams&) override {}
};

// The whole game from its boot scene, with house ads watched to the end, driven by a replay file.
struct BootRun {
    eng::test::TestWorld t;
    // contentDir: the game's content, or a copy with something damaged in it.
    explicit BootRun(const std::string& archive = "", const std::string& contentDir = HEROCITY_CONTENT_DIR)
        : t(contentDir) {
        std::tm day{};
        day.tm_year = 2026 - 1900, day.tm_mon = 11, day.tm_mday = 23, day.tm_hour = 12, day.tm_isdst = -1;
        eng::Clock::SetFixed(day); // the menu's sign-in records the day in the archive
        if (!archive.empty()) t.prefs().SetString("archiveSign", archive);
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        auto net = std::make_shared<eng::HouseAdNetwork>();
        net->Attach(t.world());
        net->SetPresenter(std::make_shared<eng::HeadlessAdPresenter>(net, eng::HeadlessAdPresenter::Mode::Watch));
        eng::Services::SetAds(net);
        eng::Services::SetAnalytics(std::make_shared<NoAnalytics>());
        t.knownNames = eng::input::IsReplayName;
        t.refusePress = "a run from the boot scene presses buttons as a player does (\"click\")";
        t.Load(t->buildList().front());
    }
    ~BootRun() {
        eng::Clock::ClearFixed();
        eng::Services::SetAds(nullptr);
        eng::Services::SetAnalytics(nullptr);
    }
    // "$OUT" in the replay text stands for outDir (where its dumps and screenshots go).
    void Play(const std::string& name, const std::string& outDir = "") {
        std::string replay, error;
        ASSERT_TRUE(ReadReplayFile(name, replay, error)) << error;
        for (size_t at; (at = replay.find("$OUT")) != std::string::npos;) replay.replace(at, 4, outDir);
        ASSERT_TRUE(t.Play(replay, error)) << error;
    }
    ManagerVars& vars() { return *GameManager::Instance()->manager; }
};


} // namespace eng::test
