// The settings screen from every place it opens, by keys alone and by gamepad alone: it opens, a change
// is kept, and the player is back where the screen was opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/settings/SettingsScreen.h"
#include "engine/settings/UserSettings.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/FightForm.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/ui/SetPanel.h"
#include "kit/BootRun.h"

using eng::test::BootRun;

namespace {

struct Place {
    const char* name;   // the replays are settings_<name>_keys / _pad
    const char* scene;  // where the player is when the screen closes
    bool paused;        // opened from a pause panel, which is shown again
    const char* form;   // the fight form stored before the run ("" for none)
};

TEST(SettingsReplays, OpenedByKeysOrPadFromTheMenuAndEveryPausePanelKeepsAChangeAndComesBack) {
    const Place places[] = {
        {"menu", "ManueScence", false, ""},
        {"arena", "FightingScence_9.14", true, "arena"},
        {"brawler", "FightingScence_9.14", true, "brawler"},
        {"city", "FreeModeGame", true, ""},
    };
    for (const Place& p : places)
        for (const char* by : {"keys", "pad"}) {
            const std::string replay = std::string("settings_") + p.name + "_" + by + ".replay";
            SCOPED_TRACE(replay);
            std::error_code ec;
            std::filesystem::remove(eng::UserSettings::File(), ec); // the defaults: music at 100 %
            BootRun r;
            eng::input::InputSystem::Of(r.t.world());
            if (*p.form) r.t.prefs().SetString(FightForm::kPrefKey, p.form);
            r.Play(replay);
            EXPECT_EQ(r.t->activeScene().name, p.scene);
            EXPECT_FALSE(eng::ui::SettingsScreen::Of(r.t.world()).shown());
            auto* pause = r.t->FindObjectOfType<SetPanel>();
            EXPECT_EQ(pause != nullptr, p.paused) << "the pause panel is shown again";
            EXPECT_FLOAT_EQ(eng::UserSettings::Load().music, 0.9f) << "the music one step down, kept";
            if (std::string(p.form) == "brawler") EXPECT_TRUE(r.t->FindObjectOfType<FIGHT3D::LVCtrl>()) << "the brawler form";
            std::filesystem::remove(eng::UserSettings::File(), ec);
        }
}

TEST(SettingsReplays, TheCameraTurnSpeedSetByKeysOrPadInTheCityIsKeptAndTurnsTheView) {
    for (const char* by : {"keys", "pad"}) {
        const std::string replay = std::string("settings_city_look_") + by + ".replay";
        SCOPED_TRACE(replay);
        std::error_code ec;
        std::filesystem::remove(eng::UserSettings::File(), ec);
        {
            BootRun r;
            eng::input::InputSystem::Of(r.t.world());
            r.Play(replay);
            EXPECT_EQ(r.t->activeScene().name, "FreeModeGame");
            EXPECT_FALSE(eng::ui::SettingsScreen::Of(r.t.world()).shown());
            EXPECT_FLOAT_EQ(eng::UserSettings::Load().lookSpeed, 0.5f) << "one step up from 0.45, kept";
            auto* view = r.t->FindObjectOfType<Modularity::CamFloowTarget>();
            ASSERT_TRUE(view);
            const float before = view->rotateY;
            r.t->input().pointer.drag(r.t->Find("/Canvas/MainUI/CameraArea"), {100, 0});
            r.t.Frames(2);
            EXPECT_NEAR(view->rotateY - before, 50, 1e-3) << "100 pixels at 0.5 degrees a pixel";
        }
        std::filesystem::remove(eng::UserSettings::File(), ec);
        eng::UserSettings{}.Apply(nullptr);
    }
}

} // namespace
