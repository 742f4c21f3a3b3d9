#pragma once
// The menu scene for the progression panels' tests: house ads (watched to the end or skipped), a
// recording analytics store, a fixed local date, and the configuration asset adjustable before the
// panels' first frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/ui/ChoseRolePanel.h"
#include "kit/SentEvents.h"
#include "kit/TestWorld.h"

namespace menu_test {

using Events = eng::test::SentEvents;

// std::tm counts years from 1900 and months from 0, so Day(2026, 12, 23) stores 126 and 11. The -1
// leaves daylight saving to be worked out by the C library.
inline std::tm Day(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return t;
}

struct MenuScene {
    eng::test::TestWorld t;
    std::shared_ptr<Events> events = std::make_shared<Events>();

    // configure runs after the scene exists and before its first frame (the panels' first activation).
    explicit MenuScene(std::function<void(ManagerVars&)> configure = {},
                       eng::HeadlessAdPresenter::Mode ads = eng::HeadlessAdPresenter::Mode::Watch,
                       std::tm date = Day(2026, 12, 23)) {
        eng::Clock::SetFixed(date);
        auto net = std::make_shared<eng::HouseAdNetwork>();
        net->Attach(t.world());
        net->SetPresenter(std::make_shared<eng::HeadlessAdPresenter>(net, ads));
        eng::Services::SetAds(net);
        eng::Services::SetAnalytics(events);
        auto* gateway = t.Add<AdsManager>("AdsManager");
        gateway->videoIDHight = gateway->videoIDMiddle = gateway->videoIdLow = "video";
        gateway->interstitialIDHight = gateway->interstitialIDMiddle = gateway->interstitialIDLow = "interstitial";
        Open(configure);
    }
    // The clock and services are global, so they are reset here or the next test would inherit
    // them. This body runs before the members are destroyed, so the world still exists while the
    // services are taken away.
    ~MenuScene() {
        eng::Clock::ClearFixed();
        eng::Services::SetAds(nullptr);
        eng::Services::SetAnalytics(nullptr);
    }
    // (Re)loads the menu, as a later visit does.
    void Open(const std::function<void(ManagerVars&)>& configure = {}) {
        t.Load("ManueScence");
        // Must stay between the load and the first frame: earlier the scene's GameManager is not
        // there for vars to read, and later the panels have already been built from the old
        // values.
        if (configure) configure(vars());
        t.Frames(1);
    }

    ManagerVars& vars() { return *GameManager::Instance()->manager; }
    // The true argument includes inactive objects, which is needed because many panels start
    // hidden.
    template <class T> T* panel() { return t->FindObjectOfType<T>(true); }
    eng::GameObject* panelOf(ScencePanemlType::PanelType kind) {
        return UIManager::Instance()->GetPanel(ScencePanemlType::ScenceType::MANUE, kind);
    }
    bool shown(const eng::Component* c) { return c->gameObject()->activeSelf(); }

    static eng::GameObject* at(const eng::Component* c, const std::string& path) {
        eng::Transform* found = c->transform().Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static eng::GameObject* at(eng::GameObject* o, const std::string& path) {
        eng::Transform* found = o->transform().Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static std::string text(eng::GameObject* o) { return o->GetComponent<eng::ui::Text>()->GetText(); }
    // Accepts null, so a path that at() cannot find counts as not shown. It looks at the object's
    // own switch only, not at its parents.
    static bool on(eng::GameObject* o) { return o && o->activeSelf(); }

    // As a finger does: a button hidden, covered or not interactable fails the test, naming why.
    void click(eng::GameObject* o) {
        std::string why;
        EXPECT_TRUE(eng::ui::UiSystem::Of(t.world()).Click(o, &why)) << why;
    }
    void click(const eng::Ref<eng::ui::Button>& b) { click(b->gameObject()); }
    // A finger's tap at a button's place on screen, whether or not the button is lit.
    void tap(const eng::Ref<eng::ui::Button>& b) {
        auto& ui = eng::ui::UiSystem::Of(t.world());
        ui.Layout();
        auto& r = eng::ui::RectOf(b->gameObject());
        ui.Tap(r.LocalToScreen(r.rect().center()));
    }
    // A button's action called whatever covers it, for a panel built by the test on no canvas.
    void press(const eng::Ref<eng::ui::Button>& b) { EXPECT_TRUE(eng::ui::UiSystem::Of(t.world()).Press(b->gameObject())); }
    // The panels a visit opens over the main panel by themselves (the day's sign-in, the activity
    // panel), closed as a player closes them before using the menu.
    void closeOpeningPanels() {
        for (const char* path : {"MenuCanvas/SignInPanel/CloseBtn", "MenuCanvas/ActivePanel/CloseBtn"}) closeIfShown(path);
    }
    // The day's sign-in panel, which opens over everything on a new day.
    void closeSignIn() { closeIfShown("MenuCanvas/SignInPanel/CloseBtn"); }
    void closeIfShown(const char* closeBtn) {
        if (eng::GameObject* o = t->Find(closeBtn); o && o->activeInHierarchy()) click(o);
    }

    // The skin shown in the menu's display (child of hero selection's cameraPos).
    int model() {
        auto* role = panel<ChoseRolePanel>();
        const auto& models = role->cameraPos->transform().children();
        // The first active child wins, and -1 means that no model is shown.
        for (int k = 0; k < int(models.size()); ++k)
            if (models[k]->gameObject()->activeSelf()) return k;
        return -1;
    }
};

} // namespace menu_test
