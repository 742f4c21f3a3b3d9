/*
 * Builds the settings panel in code and ties it to the user's settings and the input maps. Show
 * builds the tree if there is none, loads the settings and opens the general page as the modal
 * layer. A general control edits the working copy, then save() stores it, applies it and
 * refreshes. The controls page goes through the InputSystem instead: a click on a cell starts a
 * capture, and update() gives the key pressed in a later frame to Rebind. refresh() writes current
 * values into the labels, so a handler that changes something must reach it.
 */
#include "engine/settings/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Files.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/settings/UserSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
const glm::vec4 kRowColour{0.16f, 0.2f, 0.32f, 1.f};
const glm::vec4 kButtonColour{0.95f, 0.72f, 0.2f, 1.f};
const glm::vec4 kCellColour{0.3f, 0.38f, 0.58f, 1.f};
const glm::vec4 kDark{0.08f, 0.07f, 0.05f, 1.f};
const glm::vec4 kLight{0.92f, 0.94f, 1.f, 1.f};

// Both anchors sit on one point, so the size is fixed and pos runs from that point to the box's
// centre. With the default top centre anchor, y is negative going down: -30 centres a child in a
// row 60 high.
GameObject* Box(World& w, const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                glm::vec2 anchor = {0.5f, 1.f}) {
    GameObject* o = w.CreateObject(name, parent);
    RectTransform& r = RectOf(o);
    r.SetAnchors(anchor, anchor);
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return o;
}
Text* Label(World& w, GameObject* parent, const std::string& text, int size, glm::vec4 colour, int align = MiddleCenter) {
    GameObject* o = w.CreateObject("Label", parent);
    // Fills its parent, so the parent box alone sets where the text lies.
    RectOf(o).Stretch();
    auto* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = colour;
    // Lets a click pass through the text to the button under it.
    t->raycastTarget = false;
    t->text = text;
    return t;
}
Button* MakeButton(World& w, const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                   const std::string& text, glm::vec4 colour, std::function<void()> fn) {
    GameObject* o = Box(w, name, parent, size, pos);
    o->AddComponent<Image>()->color = colour;
    auto* b = o->AddComponent<Button>();
    b->AddListener(std::move(fn));
    // The label must stay the button's first child: toggle() and refresh() find the caption with
    // GetChild(0).
    Label(w, o, text, size.y < 46 ? 20 : 24, colour == kButtonColour ? kDark : kLight);
    return b;
}
// Rounded, not cut: 0.699 shows as 70%, not 69%.
std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
std::string ModeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The stick's four directions are rows of their own.
struct Action {
    std::string binding; // binding name
    std::string dir;     // "up"... for a stick, empty for a button
    std::string label;   // authored label (through the string table)
};
} // namespace

// Holds the panel's objects and state. The Refs are empty until build() has run, and root tells
// whether there is a tree.
struct SettingsScreen::Impl {
    World& w;
    SettingsScreen* self;
    Ref<GameObject> root, general, controls, conflicts, rows;
    Ref<Text> sceneName;
    // The working copy the controls edit; Show loads it again at each opening.
    UserSettings settings;
    std::vector<Action> actions;
    // One cell for each entry of actions, at the same index; buildControls fills the three
    // together.
    std::vector<Ref<Button>> keyCells, padCells;
    // The shown scene's bindings as refresh() last read them.
    std::vector<input::Binding> bindings;
    int capturing = -1; // action row waiting for a key
    bool capturePad = false;
    // The frame of the click that began the capture.
    long captureFrame = -1;
    Ref<Text> musicValue, effectsValue, displayValue, resolutionValue, vsyncValue, shadowsValue, languageValue, lookValue;

    explicit Impl(World& world, SettingsScreen* s) : w(world), self(s) {}

    // The scenes with an input map (not the demos): the build list's order, then the rest by name.
    std::vector<std::string> maps() const {
        // names starts with the build list, found holds the scenes that have a file; joining them
        // gives the order, and the loop below filters it.
        std::vector<std::string> names = w.buildList(), found, out;
        // "Town.json" gives "Town". The size test drops a file named just ".json".
        for (const std::string& file : Files::List(Resources::ContentDir() + "/input"))
            if (file.size() > 5 && file.ends_with(".json")) found.push_back(file.substr(0, file.size() - 5));
        names.insert(names.end(), found.begin(), found.end());
        // Keeps a name at its first appearance, and only if it has an input file, so build-list
        // scenes without a map fall out.
        for (auto& name : names)
            if (name.find("Demo") == std::string::npos && std::find(out.begin(), out.end(), name) == out.end() &&
                std::find(found.begin(), found.end(), name) != found.end())
                out.push_back(name);
        return out;
    }
    // The scene whose controls are shown: the one picked with the arrows, else the one being
    // played if it has a map, else the first map. With no maps at all it is the active scene's
    // name.
    std::string scene() const {
        if (!self->controlsScene.empty()) return self->controlsScene;
        auto m = maps();
        const std::string playing = input::InputSystem::MapName(w, w.activeScene().name);
        if (std::find(m.begin(), m.end(), playing) != m.end()) return playing;
        return m.empty() ? w.activeScene().name : m.front();
    }
    void stepScene(int by) {
        auto m = maps();
        if (m.empty()) return;
        auto it = std::find(m.begin(), m.end(), scene());
        // Wraps round at both ends. With three maps, stepping back from 0 gives (0 - 1 + 3) % 3 =
        // 2; adding the size keeps the left side from going negative.
        int i = (int(it == m.end() ? 0 : it - m.begin()) + by + int(m.size())) % int(m.size());
        self->controlsScene = m[size_t(i)];
        // The rows come first, since refresh() fills the cells that belong to the new scene's
        // actions.
        buildControls();
        refresh();
    }

    // A failed save is logged, but the settings are still applied, so the choice holds for this
    // run.
    void save() {
        std::string err;
        if (!settings.Save(err)) Log::Error(err);
        settings.Apply(Window::Current());
        refresh();
    }

    std::vector<Window::Mode> modes() const {
        std::vector<Window::Mode> m;
        if (Window* win = Window::Current(); win && !win->offscreen()) m = win->DisplayModes();
        // With no window, an offscreen one or an empty list of modes, a few common sizes stand in.
        if (m.empty()) m = {{1920, 1080}, {1600, 900}, {1280, 720}};
        // A stored size the display does not list is added at the end, so stepResolution always
        // finds the current one.
        if (std::find(m.begin(), m.end(), Window::Mode{settings.width, settings.height}) == m.end())
            m.push_back({settings.width, settings.height});
        return m;
    }

    void stepResolution(int by) {
        auto m = modes();
        auto it = std::find(m.begin(), m.end(), Window::Mode{settings.width, settings.height});
        int i = int(it - m.begin()) + by;
        // Stops at the ends instead of wrapping: at the last mode, another step on stays there.
        i = std::clamp(i, 0, int(m.size()) - 1);
        settings.width = m[size_t(i)].width, settings.height = m[size_t(i)].height;
        save();
    }

    // Makes the whole tree; Show calls it only while root is not alive. Both pages are made here,
    // and ShowPage switches between them.
    void build() {
        GameObject* r = w.CreateObject("SettingsScreen");
        // The screen outlives a change of scene, so it need not be built again.
        w.DontDestroyOnLoad(r);
        r->AddComponent<Canvas>()->sortOrder = kSortOrder;
        GameObject* backdrop = w.CreateObject("Backdrop", r);
        RectOf(backdrop).Stretch();
        backdrop->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.94f};
        GameObject* panel = Box(w, "Panel", r, {1200, 700}, {0, 0}, {0.5f, 0.5f});
        panel->AddComponent<Image>()->color = {0.1f, 0.12f, 0.2f, 1.f};
        Label(w, Box(w, "Title", panel, {600, 60}, {0, -40}), "Settings", 40, {1, 0.86f, 0.3f, 1});
        MakeButton(w, "BackBtn", panel, {160, 54}, {-500, -40}, "Back", kButtonColour, [this] { self->Close(); });
        MakeButton(w, "GeneralTab", panel, {220, 50}, {-130, -105}, "General", kCellColour, [this] { self->ShowPage(false); });
        MakeButton(w, "ControlsTab", panel, {220, 50}, {130, -105}, "Controls", kCellColour, [this] { self->ShowPage(true); });

        GameObject* g = Box(w, "General", panel, {1200, 540}, {0, -430});
        general = g;
        // The next row's centre, measured up from the middle of the page. Each row() takes it and
        // moves it down by 76, a height of 60 and a gap of 16: 240, 164, 88 and so on.
        float y = 240;
        auto row = [&](const std::string& name, const std::string& label) {
            GameObject* o = Box(w, name, g, {900, 60}, {0, y - 270}, {0.5f, 1.f});
            // Moves the row's anchor from the page's top to its middle, where y is counted from.
            // At a page height of 540 the two agree: 240 above the middle is 30 below the top.
            RectOf(o).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            RectOf(o).SetAnchoredPosition({0, y});
            o->AddComponent<Image>()->color = kRowColour;
            Label(w, Box(w, "Name", o, {380, 60}, {-250, -30}), label, 26, kLight, MiddleLeft);
            y -= 76;
            return o;
        };
        auto value = [&](GameObject* o) {
            return Label(w, Box(w, "Value", o, {220, 60}, {200, -30}), "", 26, kLight);
        };
        // A row with minus and plus around a value; step gets -1 or 1. The returned label is for
        // refresh() to fill.
        auto stepper = [&](const std::string& name, const std::string& label, std::function<void(int)> step) {
            GameObject* o = row(name, label);
            MakeButton(w, "Minus", o, {64, 48}, {60, -30}, "-", kButtonColour, [step] { step(-1); });
            MakeButton(w, "Plus", o, {64, 48}, {340, -30}, "+", kButtonColour, [step] { step(1); });
            return value(o);
        };
        auto toggle = [&](const std::string& name, const std::string& label, std::function<void()> fn) {
            GameObject* o = row(name, label);
            auto* b = MakeButton(w, "Toggle", o, {300, 48}, {200, -30}, "", kCellColour, std::move(fn));
            // The value is the button's own caption, so its label is handed back in place of a
            // separate one.
            return b->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<Text>();
        };
        musicValue = stepper("Music", "Music volume", [this](int d) {
            // Counts in whole tenths, so repeated steps do not drift and an odd value falls onto
            // the grid: 0.73 and plus give 7.3 + 1, rounded to 8, so 0.8.
            settings.music = std::clamp(std::round(settings.music * 10 + d) / 10.f, 0.f, 1.f);
            save();
        });
        effectsValue = stepper("Effects", "Effects volume", [this](int d) {
            settings.effects = std::clamp(std::round(settings.effects * 10 + d) / 10.f, 0.f, 1.f);
            save();
        });
        displayValue = toggle("Display", "Display", [this] {
            settings.fullscreen = !settings.fullscreen;
            save();
        });
        resolutionValue = stepper("Resolution", "Resolution", [this](int d) { stepResolution(-d); }); // modes run largest first
        vsyncValue = toggle("VSync", "Vertical sync", [this] {
            settings.vsync = !settings.vsync;
            save();
        });
        shadowsValue = toggle("Shadows", "Shadows", [this] { // off, low, high, off...
            settings.shadows = ShadowQuality((int(settings.shadows) + 1) % 3);
            save();
        });
        languageValue = toggle("Language", "Language", [this] {
            auto& l = Strings::Languages();
            auto it = std::find(l.begin(), l.end(), Strings::Language());
            // The last language, or one not in the list, goes on to the first.
            settings.language = (it == l.end() || it + 1 == l.end()) ? l.front() : *(it + 1);
            save();
        });
        lookValue = stepper("Look", "Camera turn speed", [this](int d) {
            // Steps of a twentieth, 0.05: from 0.50, plus gives 10 + 1 = 11, so 0.55. The limits
            // apply after the rounding.
            settings.lookSpeed = std::clamp(std::round(settings.lookSpeed * 20 + d) / 20.f, UserSettings::kLookSpeedMin,
                                            UserSettings::kLookSpeedMax);
            save();
        });

        GameObject* c = Box(w, "Controls", panel, {1200, 560}, {0, -420});
        // Set before buildControls runs, which hangs its rows on this object.
        controls = c;
        root = r;
        GameObject* pick = Box(w, "Scene", c, {600, 44}, {0, -22});
        MakeButton(w, "Prev", pick, {64, 40}, {-250, -22}, "<", kButtonColour, [this] { stepScene(-1); });
        MakeButton(w, "Next", pick, {64, 40}, {250, -22}, ">", kButtonColour, [this] { stepScene(1); });
        sceneName = Label(w, Box(w, "Value", pick, {400, 44}, {0, -22}), "", 24, {1, 0.86f, 0.3f, 1});
        buildControls();
        // refresh() reaches the text as this box's first child, so the label must be the first
        // thing put in it.
        conflicts = Box(w, "Conflicts", c, {1100, 36}, {0, -500});
        Label(w, conflicts.get(), "", 22, {1, 0.45f, 0.4f, 1})->fit = Text::FitShrink; // a long list: smaller
        MakeButton(w, "ResetBtn", c, {320, 44}, {0, -538}, "Reset to defaults", kButtonColour, [this] {
            std::string err;
            // scene() is asked at the click, so the reset goes to the scene picked then, not the
            // one shown when the panel was built.
            if (!input::InputSystem::Of(w).ResetToDefaults(scene(), err)) Log::Error(err);
            refresh();
        });
    }

    // Makes the rows for the scene that scene() names, leaving the cells blank until refresh().
    // Runs at build time and whenever another scene is picked.
    void buildControls() {
        std::string err;
        input::InputSystem::SceneMap m;
        input::InputSystem::ReadMap(scene(), m, err);
        // The three lists are emptied together, because a row's number is the index into each.
        actions.clear();
        keyCells.clear();
        padCells.clear();
        if (rows.alive()) { // the old scene's rows go at the end of the frame, out of the way now
            rows->SetName("Rows(old)");
            rows->SetActive(false);
            w.Destroy(rows.get());
        }
        rows = Box(w, "Rows", controls.get(), {1200, 460}, {0, -280});
        for (auto& b : m.bindings) {
            // A stick gives four rows under one binding name, a button one; other kinds get no
            // row.
            if (b.kind == input::Binding::Stick)
                for (const char* d : {"up", "left", "down", "right"}) actions.push_back({b.name, d, b.name + " " + d});
            else if (b.kind == input::Binding::Button) actions.push_back({b.name, "", b.name});
        }
        GameObject* c = rows.get();
        // Two columns of rows: name, key, pad; as tight as the scene's number of actions needs.
        size_t half = std::max<size_t>(1, (actions.size() + 1) / 2);
        // Up to 6 rows a column keep the full pitch of 62, as 420 / 6 is 70. With 10 the pitch is
        // 42 and each row 36 high. half is at least 1, so an empty map does not divide by zero.
        float pitch = std::min(62.f, 420.f / float(half)), h = pitch - 6;
        for (size_t i = 0; i < actions.size(); ++i) {
            float x = i < half ? -300.f : 300.f;
            // i % half starts the second column at the top again: of 9 actions the first 5 go
            // left, and number 5 is the first on the right.
            float y = -h / 2 - float(i % half) * pitch;
            GameObject* o = Box(w, "Action_" + actions[i].binding + (actions[i].dir.empty() ? "" : "_" + actions[i].dir), c,
                                {580, h}, {x, y});
            o->AddComponent<Image>()->color = kRowColour;
            Label(w, Box(w, "Name", o, {230, h}, {-160, -h / 2}), actions[i].label, 22, kLight, MiddleLeft);
            // The buttons keep their own copy of the row number, as i moves on.
            int row = int(i);
            keyCells.push_back(MakeButton(w, "Key", o, {150, h - 6}, {60, -h / 2}, "", kCellColour, [this, row] { capture(row, false); }));
            padCells.push_back(MakeButton(w, "Pad", o, {150, h - 6}, {215, -h / 2}, "", kCellColour, [this, row] { capture(row, true); }));
            if (!actions[i].dir.empty()) padCells.back()->interactable = false; // the stick is the stick
        }
    }

    // Makes one cell wait for input. A click on another cell moves the wait there, since only one
    // row is remembered.
    void capture(int row, bool pad) {
        capturing = row;
        capturePad = pad;
        captureFrame = w.time().frameCount;
        refresh();
    }

    // Turns the caught key into a change for Rebind and ends the wait. capturing must still hold a
    // valid row here.
    void finishCapture(const std::string& key) { // key: a key name, or "pad_<button>"
        const Action& a = actions[size_t(capturing)];
        nlohmann::json change;
        // The doubled braces make a JSON object. A pad button gives {"pad": name} without its
        // 4-character "pad_", a stick's direction {"keys": {"up": key}}, and a button {"key":
        // key}.
        if (capturePad) change = {{"pad", key.substr(4)}};
        else if (!a.dir.empty()) change = {{"keys", {{a.dir, key}}}};
        else change = {{"key", key}};
        std::string err;
        if (!input::InputSystem::Of(w).Rebind(scene(), a.binding, change, err)) Log::Error(err);
        // The wait ends even when Rebind fails; refresh() then shows what the map really holds.
        capturing = -1;
        refresh();
    }

    void update() {
        // The frame of the click itself is skipped, so the key or pad button that pressed the cell
        // is not taken as the new one.
        if (capturing < 0 || !self->shown() || w.time().frameCount <= captureFrame) return;
        for (const std::string& k : w.input().keysDown()) {
            // Escape cancels in both modes, so it cannot be bound from this screen.
            if (k == "escape") { // cancel
                capturing = -1;
                refresh();
                return;
            }
            bool isPad = k.rfind("pad_", 0) == 0;
            // Stick movement, and input from the device not asked for, is passed over and the wait
            // goes on.
            if (k.rfind("pad_stick", 0) == 0 || isPad != capturePad) continue;
            finishCapture(k);
            // Only the first fitting key counts; finishCapture has cleared capturing, which a
            // second call would use as an index.
            return;
        }
    }

    // Writes the settings, the scene's bindings and the conflicts into the labels of both pages,
    // hidden or not. Without a tree there is nothing to write to.
    void refresh() {
        if (!root.alive()) return;
        musicValue->SetText(Percent(settings.music));
        effectsValue->SetText(Percent(settings.effects));
        displayValue->SetText(settings.fullscreen ? "Fullscreen" : "Window");
        resolutionValue->SetText(ModeText(settings.width, settings.height));
        vsyncValue->SetText(settings.vsync ? "On" : "Off");
        // Indexed by the quality's number, so the order must match the cycle of the Shadows
        // button.
        static const char* const kShadowTexts[] = {"Off", "Low", "High"};
        shadowsValue->SetText(kShadowTexts[int(settings.shadows)]);
        // Shows the language in use, not the one in the working copy.
        languageValue->SetText(Strings::Language() == "zh" ? "中文" : "English");
        char look[16];
        std::snprintf(look, sizeof look, "%.2f°", double(settings.lookSpeed));
        lookValue->SetText(look);
        sceneName->SetText(scene()); // shown through the string table by its scene name
        std::string err;
        input::InputSystem::SceneMap m;
        // Read afresh each time, so a rebind, a reset or another scene shows at once.
        input::InputSystem::ReadMap(scene(), m, err);
        bindings = m.bindings;
        auto find = [&](const std::string& name) -> const input::Binding* {
            for (auto& b : bindings)
                if (b.name == name) return &b;
            return nullptr;
        };
        for (size_t i = 0; i < actions.size() && i < keyCells.size(); ++i) {
            const input::Binding* b = find(actions[i].binding);
            std::string key, pad;
            if (b) {
                const std::string& d = actions[i].dir;
                // A button has one key; a stick has one for each direction, and what is not up,
                // left or down is right.
                key = d.empty() ? b->key : d == "up" ? b->up : d == "left" ? b->left : d == "down" ? b->down : b->right;
                pad = b->pad.empty() ? "" : d.empty() ? input::PadButtonLabel(b->pad) : input::StickLabel(b->pad);
            }
            auto text = [](const Ref<Button>& cell) { return cell->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<Text>(); };
            // The waiting cell shows a prompt in place of its key; the row's other cell keeps its
            // value.
            bool waiting = capturing == int(i);
            text(keyCells[i])->SetText(waiting && !capturePad ? "Press a key" : key.empty() ? "-" : input::KeyLabel(key));
            text(padCells[i])->SetText(waiting && capturePad ? "Press a button" : pad.empty() ? "-" : pad);
        }
        std::string shown;
        for (auto& c : input::InputSystem::Conflicts(bindings)) { // "key: first, second", the names translated
            // For "e: Use, Jump" the colon is at 1 and the comma at 6, so the parts are "e", 3
            // characters from 3, "Use", and from 8 on, "Jump". Text of another shape is shown as
            // it came.
            size_t colon = c.find(": "), comma = c.find(", ", colon);
            std::string text = colon == std::string::npos || comma == std::string::npos
                                   ? c
                                   : Strings::Tr(input::KeyLabel(c.substr(0, colon))) + ": " +
                                         Strings::Tr(c.substr(colon + 2, comma - colon - 2)) + ", " +
                                         Strings::Tr(c.substr(comma + 2));
            shown += (shown.empty() ? "" : "   ") + text;
        }
        conflicts->transform().GetChild(0)->gameObject()->GetComponent<Text>()->SetText(
            shown.empty() ? "" : Strings::Tr("Used twice:") + " " + shown);
    }
};

// The hook and the navigator's test hold a bare pointer to this screen, so it must live as long as
// the world calls them.
SettingsScreen::SettingsScreen(World& w) : impl_(std::make_unique<Impl>(w, this)) {
    w.hooks().beforeFrame.Add([this] { impl_->update(); });
    // The focus keeps off the keys while the screen waits for a new one.
    Navigator::Of(w).holdsKeys = [this] { return impl_->capturing >= 0 && shown(); };
}

// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
SettingsScreen::~SettingsScreen() = default;

SettingsScreen& SettingsScreen::Of(World& w) { return w.Extension<SettingsScreen>(); }

void SettingsScreen::Open(World& w) { Of(w).Show(); }

void SettingsScreen::Show() {
    // Comes first, as everything below works on the tree.
    if (!impl_->root.alive()) impl_->build();
    // Loaded at every opening, so settings saved elsewhere since the last one are not overwritten
    // by an old copy.
    impl_->settings = UserSettings::Load();
    // With no language stored, the one in use is filled in, so a later save of any option names
    // it.
    if (impl_->settings.language.empty()) impl_->settings.language = Strings::Language();
    impl_->root->SetActive(true);
    ShowPage(false);
    UiSystem::Of(impl_->w).SetModal(impl_->root.get());
}

void SettingsScreen::Close() {
    // A wait left over would otherwise take a key at the next opening.
    impl_->capturing = -1;
    if (!impl_->root.alive()) return;
    auto& ui = UiSystem::Of(impl_->w);
    // The modal place is given up only if this screen still holds it; another layer may have taken
    // it since.
    if (ui.modal() == impl_->root.get()) ui.SetModal(nullptr);
    impl_->root->SetActive(false);
}

bool SettingsScreen::shown() const { return impl_->root.alive() && impl_->root->activeSelf(); }
GameObject* SettingsScreen::root() const { return impl_->root.get(); }

void SettingsScreen::ShowPage(bool controls) {
    if (!impl_->root.alive()) return;
    // Changing pages drops a waiting capture, so no key is taken for a cell that is out of sight.
    impl_->capturing = -1;
    impl_->general->SetActive(!controls);
    impl_->controls->SetActive(controls);
    impl_->refresh();
}

} // namespace eng::ui
