/*
 * Turns keyboard, mouse and gamepad state into presses, stick tilts and drags on the scene's UI
 * controls, following a binding map read from JSON. A map is the content file for the scene with
 * the user's own changes laid over it; Rebind and ResetToDefaults edit the user's file and reload
 * the map if it is the one in play. Device calls only store state or set "pad_" keys on the
 * world's input, and Apply, run before each frame, does the mapping. bindings_ and live_ are
 * parallel lists: live_[i] carries what binding i was doing last frame, so both have to be
 * replaced together. Pressed and Held read the result of the last Apply.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/SdlInput.h"

#include <cstdio>
#include <algorithm>
#include <fstream>

#include "engine/core/Replay.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Navigator.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiSystem.h"

namespace eng::input {

using json = nlohmann::json;

namespace {
const char* const kPadSticks[] = {"left", "right"};

// where is the JSON path of the parent, so an error names the exact field, as in
// "/bindings/2/name". An optional field gives "" when missing, but a value of the wrong type
// throws either way.
std::string Str(const json& j, const char* key, const std::string& file, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) throw ContentError(file, where + "/" + key, "missing");
        return "";
    }
    if (!j[key].is_string()) throw ContentError(file, where + "/" + key, "expected a string");
    return j[key].get<std::string>();
}

// Applies the changeable parts of a binding from JSON (content or the user's file).
void ApplyFields(Binding& b, const json& j, const std::string& file, const std::string& where) {
    if (!j.is_object()) throw ContentError(file, where, "expected an object");
    // A misspelt field is refused instead of being silently ignored. name, kind and target are
    // accepted here but not applied: ReadMap sets them, and in the user's file they change
    // nothing.
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "kind" && k != "target" && k != "keys" && k != "key" && k != "pad" && k != "mouse" &&
            k != "speed" && k != "shares")
            throw ContentError(file, where + "/" + k, "unknown key");
    if (j.contains("keys")) {
        const json& keys = j["keys"];
        if (!keys.is_object()) throw ContentError(file, where + "/keys", "expected {\"up\", \"left\", \"down\", \"right\"}");
        std::string kw = where + "/keys";
        // Each direction is optional and an absent one keeps its value, so {"up": "w"} over a
        // binding moves only up. An empty string passes the check below and leaves that direction
        // without a key.
        if (keys.contains("up")) b.up = Str(keys, "up", file, kw, true);
        if (keys.contains("left")) b.left = Str(keys, "left", file, kw, true);
        if (keys.contains("down")) b.down = Str(keys, "down", file, kw, true);
        if (keys.contains("right")) b.right = Str(keys, "right", file, kw, true);
    }
    if (j.contains("key")) b.key = Str(j, "key", file, where, true);
    if (j.contains("pad")) b.pad = Str(j, "pad", file, where, true);
    // The checks run on the merged binding, not just on the fields this JSON names. Empty means
    // unbound and is allowed.
    auto checkKey = [&](const std::string& k, const std::string& at) {
        if (!k.empty() && !IsKeyName(k)) throw ContentError(file, at, "unknown key \"" + k + "\"");
    };
    checkKey(b.up, where + "/keys/up");
    checkKey(b.left, where + "/keys/left");
    checkKey(b.down, where + "/keys/down");
    checkKey(b.right, where + "/keys/right");
    checkKey(b.key, where + "/key");
    if (!b.pad.empty()) {
        // What pad may hold depends on the kind, so b.kind must be set before this function is
        // called: a button takes a pad button's name, a stick or drag takes "left" or "right".
        bool stickPad = b.kind != Binding::Button;
        if (stickPad ? (b.pad != "left" && b.pad != "right") : !IsPadButtonName(b.pad))
            throw ContentError(file, where + "/pad",
                               stickPad ? "expected the left or right stick" : "unknown gamepad button \"" + b.pad + "\"");
    }
    if (j.contains("mouse")) {
        b.mouse = Str(j, "mouse", file, where, true);
        if (b.mouse != "motion" && b.mouse != "right" && b.mouse != "middle" && !b.mouse.empty())
            throw ContentError(file, where + "/mouse", "expected motion, right or middle");
    }
    if (j.contains("speed")) {
        b.speed = codec::ReadFloat(j["speed"], file, where + "/speed");
        if (b.speed < 0) throw ContentError(file, where + "/speed", "expected a speed of 0 or more");
    }
    if (j.contains("shares")) {
        const json& s = j["shares"];
        if (!s.is_array()) throw ContentError(file, where + "/shares", "expected a list of binding names");
        // The list replaces the earlier one, it is not added to it. A bad entry throws with the
        // list half filled, so callers discard or restore the binding on ContentError.
        b.shares.clear();
        for (size_t i = 0; i < s.size(); ++i) {
            if (!s[i].is_string()) throw ContentError(file, where + "/shares/" + std::to_string(i), "expected a binding name");
            b.shares.push_back(s[i].get<std::string>());
        }
    }
}

// False has two meanings, told apart by error: still empty means there is no such file, text means
// it could not be read or parsed. Callers therefore have to pass error in empty.
bool ReadJsonFile(const std::string& file, json& out, std::string& error) {
    std::string text, why;
    if (!Files::Present(file)) return false; // a dangling or looping link is read, and named, below
    if (!Resources::ReadFile(file, text, error)) return false;
    try {
        out = Resources::ParseJson(file, text);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Every binding of every scene's input map, by name only (the maps are checked when their scene loads).
std::vector<Binding> AllContentBindings() {
    // Gathered only to tell whether a name under "*" in the user's file exists in some scene. A
    // map that cannot be read is passed over without a message here, and entries carry nothing but
    // their name.
    std::vector<Binding> all;
    Binding named;
    std::string dir = Resources::ContentDir() + "/input";
    for (const std::string& name : Files::List(dir)) {
        json doc;
        std::string ignored;
        if (!name.ends_with(".json") || !ReadJsonFile(dir + "/" + name, doc, ignored)) continue;
        if (doc.is_object() && doc.contains("bindings") && doc["bindings"].is_array())
            for (const json& j : doc["bindings"])
                if (j.is_object() && j.contains("name") && j["name"].is_string())
                    named.name = j["name"].get<std::string>(), all.push_back(named);
    }
    return all;
}
} // namespace

// The callbacks registered here capture this, so the object must stay alive and at the same
// address for as long as the world or the navigator can call them.
InputSystem::InputSystem(World& w) : world_(w) {
    w.hooks().beforeFrame.Add([this] { Apply(); });
    w.input().padAxis = [this](int axis, float v) { SetPadAxis(0, axis, v); }; // replays: one pad
    // Menus by keys and pads, after the map has taken the keys of its controls.
    auto& nav = ui::Navigator::Of(w);
    nav.reserved = [this](const std::string& key) { return Reserves(key); };
    nav.mapped = [this](const GameObject* o) { return IsMapped(o); };
}

// ---- controllers --------------------------------------------------------------------------------------

void InputSystem::PadAdded(int id, std::string name) {
    // The entry may already exist, since axis and button events create one for an unknown id; its
    // state is kept and just the name is filled in.
    auto& p = pads_[id];
    p.id = id;
    p.name = std::move(name);
    Log::Info("game controller connected: " + p.name);
}

void InputSystem::PadRemoved(int id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // A copy, because SetPadButton erases from the very set this loop would otherwise be walking.
    auto held = it->second.buttons;
    // Buttons go up while the pad is still listed, so each "pad_" key is released unless another
    // pad holds the same button. Erasing the entry first would leave those keys down for good.
    for (auto& b : held) SetPadButton(id, b, false);
    Log::Info("game controller disconnected: " + it->second.name);
    pads_.erase(id);
}

void InputSystem::SetPadAxis(int id, int axis, float v) {
    auto& p = pads_[id];
    p.id = id;
    // Axes 0 to 3 are the sticks, stored raw; dead zone and length limit are applied when padStick
    // reads them. An axis outside 0 to 5 leaves before anything is noted.
    switch (axis) {
    case 0: p.left.x = v; break;
    case 1: p.left.y = v; break;
    case 2: p.right.x = v; break;
    case 3: p.right.y = v; break;
    case 4: p.triggerLeft = v; break;
    case 5: p.triggerRight = v; break;
    default: return;
    }
    // A trigger pulled past half way is also a button, "lefttrigger" / "righttrigger", for the map.
    if (axis >= 4) SetPadButton(id, axis == 4 ? "lefttrigger" : "righttrigger", v > kTriggerPressed);
    // The note carries the axis and value but not the pad's id, which is why the replay hook set
    // in the constructor can feed everything to pad 0.
    if (auto& note = world_.input().onEvent) note(std::string("padaxis ") + PadAxisName(axis) + " " + Text::ToText(v));
}

void InputSystem::SetPadButton(int id, const std::string& button, bool down) {
    auto& p = pads_[id];
    p.id = id;
    bool was = p.buttons.count(button) > 0;
    // Repeats stop here. A trigger calls this for every value it reports, and only crossing the
    // threshold may count as a press or release.
    if (down == was) return;
    // The set is updated before padButton is asked below; otherwise this pad's own button would
    // still be found and the key would never go up.
    if (down) p.buttons.insert(button);
    else p.buttons.erase(button);
    // The key is held while any pad holds that button.
    if (down || !padButton(button)) world_.input().SetKey("pad_" + button, down);
}

// With several pads the stick tilted furthest wins; tilts are not added together.
glm::vec2 InputSystem::padStick(bool right) const {
    glm::vec2 best(0.f);
    for (auto& [id, p] : pads_) {
        glm::vec2 v = right ? p.right : p.left;
        if (glm::length(v) > glm::length(best)) best = v;
    }
    float len = glm::length(best);
    if (len < deadZone) return {0, 0};
    // Past the dead zone the tilt is passed on unscaled, so it starts at about deadZone and not at
    // 0. A corner reading of (1, 1) has length 1.41 and is cut to (0.71, 0.71), the same reach as
    // straight ahead.
    return len > 1 ? best / len : best;
}

bool InputSystem::padButton(const std::string& button) const {
    for (auto& [id, p] : pads_)
        if (p.buttons.count(button)) return true;
    return false;
}

// ---- mapping ------------------------------------------------------------------------------------------

std::string InputSystem::BindingsFile() { return Paths::ConfigDir() + "/bindings.json"; }

bool InputSystem::LoadMap(const std::string& scene, std::string& error) {
    // Must come first: letting go of held controls needs the old bindings_ to find the targets
    // that match live_.
    releaseAll();
    bindings_.clear();
    live_.clear();
    defaults_.clear();
    userErrors_.clear();
    scene_ = scene;
    mapLoaded_ = true;
    SceneMap m;
    // Read into a local map, so a failure leaves the scene with no bindings at all, never with
    // half a map or the previous scene's.
    if (!ReadMap(scene, m, error)) return false;
    bindings_ = std::move(m.bindings);
    defaults_ = std::move(m.defaults);
    userErrors_ = std::move(m.userErrors);
    live_.assign(bindings_.size(), Live{});
    return true;
}

std::string InputSystem::MapName(const World& w, const std::string& scene) {
    const std::string& variant = w.SceneVariant(scene);
    if (variant.empty()) return scene;
    const std::string own = scene + "." + variant;
    // Scene "yard" with variant "night" uses "yard.night" if that map exists, else "yard". The
    // user's entries are looked up under the returned name too, so a variant with its own map does
    // not take the plain scene's entries.
    return Files::Present(Resources::ContentDir() + "/input/" + own + ".json") ? own : scene;
}

bool InputSystem::ReadMap(const std::string& scene, SceneMap& m, std::string& error) {
    m = SceneMap{};
    std::string file = Resources::ContentDir() + "/input/" + scene + ".json";
    json doc;
    if (!ReadJsonFile(file, doc, error)) {
        if (!error.empty()) Log::Error(error);
        return error.empty(); // no map for this scene is fine
    }
    std::vector<Binding> out;
    try {
        // A missing file is fine, but a file that is there must hold a bindings array. One bad
        // binding in the content fails the whole map, unlike errors in the user's file further
        // down.
        if (!doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_array())
            throw ContentError(file, "/bindings", "expected an array of bindings");
        for (size_t i = 0; i < doc["bindings"].size(); ++i) {
            const json& j = doc["bindings"][i];
            std::string where = "/bindings/" + std::to_string(i);
            if (!j.is_object()) throw ContentError(file, where, "expected an object");
            Binding b;
            b.name = Str(j, "name", file, where, true);
            std::string kind = Str(j, "kind", file, where, true);
            if (kind == "stick") b.kind = Binding::Stick;
            else if (kind == "drag") b.kind = Binding::Drag;
            else if (kind == "button") b.kind = Binding::Button;
            else throw ContentError(file, where + "/kind", "expected stick, drag or button");
            b.target = Str(j, "target", file, where, true);
            // Comes after kind is known, because the pad check depends on it.
            ApplyFields(b, j, file, where);
            out.push_back(b);
        }
    } catch (const ContentError& e) {
        error = e.what();
        Log::Error(error);
        return false;
    }
    // Copied before the user's changes are laid on, so the defaults stay as the content wrote
    // them; Rebind takes an action's kind from here.
    m.defaults = out;
    // The user's bindings, for every scene ("*") and then this one.
    std::string user = BindingsFile();
    json mine;
    std::string uerr;
    if (ReadJsonFile(user, mine, uerr)) {
        try {
            if (!mine.is_object()) throw ContentError(user, "/", "expected an object of scenes");
            // Both entries are checked before any binding is touched, so a malformed one drops the
            // user's file as a whole and out is still purely the scene's.
            for (const char* key : {"*", scene.c_str()})
                if (mine.contains(key) && !mine[key].is_object())
                    throw ContentError(user, std::string("/") + key, "expected an object of bindings");
            // Each action on its own: an error in one keeps that action at the scene's default.
            for (auto& b : out) {
                // Kept to undo a change that fails part way. If "*" applied well but the scene's
                // entry is wrong, the action goes back to the content's binding, not to the "*"
                // version.
                Binding authored = b;
                try {
                    // The order gives the scene the last word: with key "e" under "*" and "f"
                    // under the scene, the result is "f", while fields the scene leaves out stay
                    // as "*" set them.
                    for (const char* key : {"*", scene.c_str()})
                        if (mine.contains(key) && mine[key].contains(b.name)) {
                            const json& change = mine[key][b.name];
                            std::string at = std::string("/") + key + "/" + b.name;
                            // An action keeps the control it drives: another target is a mistake.
                            if (change.is_object() && change.contains("target") && change["target"] != b.target)
                                throw ContentError(user, at + "/target",
                                                   "unknown target " + change["target"].dump() + " (\"" + b.name +
                                                       "\" drives " + b.target + ")");
                            ApplyFields(b, change, user, at);
                        }
                } catch (const ContentError& e) {
                    b = authored;
                    m.userErrors.push_back(e.what());
                    Log::Error(std::string(e.what()) + " (\"" + b.name + "\" keeps its default)");
                }
            }
            // Names of no action: this scene's own for its entry, any scene's for "*".
            auto known = [&](const std::vector<Binding>& list, const std::string& name) {
                return std::any_of(list.begin(), list.end(), [&](const Binding& b) { return b.name == name; });
            };
            std::vector<Binding> everywhere;
            // This reads every input map on disk, so it is done only when the user's file has a
            // "*" entry.
            if (mine.contains("*")) everywhere = AllContentBindings();
            for (const std::string& key : {std::string("*"), scene})
                if (mine.contains(key))
                    for (auto& [name, change] : mine[key].items())
                        if (!known(out, name) && (key == scene || !known(everywhere, name))) {
                            std::string why = user + ": /" + key + "/" + name + ": unknown action \"" + name + "\" (" +
                                              (key == scene ? "the scene " + scene + " has no such action" : "no scene has it") +
                                              "; ignored)";
                            m.userErrors.push_back(why);
                            Log::Error(why);
                        }
        } catch (const ContentError& e) {
            // Trouble in the user's file never makes ReadMap fail; the game goes on with the
            // scene's bindings.
            Log::Error(std::string(e.what()) + " (the scene's own bindings are used)");
        }
    } else if (!uerr.empty()) {
        Log::Error(uerr + " (the scene's own bindings are used)");
    }
    m.bindings = std::move(out);
    return true;
}

namespace {
// The user's file as it stands (an empty object when there is none); false, and the file left alone, when
// it cannot be read as an object of scenes.
bool ReadUserFile(json& doc, std::string& error) {
    std::string file = InputSystem::BindingsFile();
    doc = json::object();
    if (!Files::Present(file)) return true;
    if (ReadJsonFile(file, doc, error) && doc.is_object()) return true;
    // An empty error at this point means the file parsed but was not an object. Returning false
    // keeps Rebind and ResetToDefaults from writing over a file they could not understand.
    if (error.empty()) error = file + ": /: expected an object of scenes";
    error += "; not changed";
    return false;
}
} // namespace

bool InputSystem::Rebind(const std::string& scene, const std::string& name, const json& change, std::string& error) {
    json doc;
    if (!ReadUserFile(doc, error)) return false;
    try {
        // The change is tried on a throwaway binding first, so an invalid one is reported before
        // anything is written. If the scene has no action of that name, probe keeps the default
        // kind.
        Binding probe; // checked as the scene's binding of that name is
        SceneMap m;
        std::string ignored;
        if (ReadMap(scene, m, ignored))
            for (auto& b : m.defaults)
                if (b.name == name) probe.kind = b.kind;
        ApplyFields(probe, change, "<change>", "");
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    json& entry = doc[scene][name];
    if (!entry.is_object()) entry = json::object();
    // Merges by top-level field: a new "key" leaves a stored "pad" alone, but a new "keys" object
    // replaces the stored one whole, including directions it does not name.
    entry.update(change);
    return writeUserFile(doc, scene, error);
}

bool InputSystem::ResetToDefaults(const std::string& scene, std::string& error) {
    json doc;
    if (!ReadUserFile(doc, error)) return false;
    doc.erase(scene);
    // The entries shared by all scenes go as well, since they would otherwise still override this
    // scene's defaults.
    doc.erase("*");
    return writeUserFile(doc, scene, error);
}

bool InputSystem::writeUserFile(const json& doc, const std::string& scene, std::string& error) {
    std::string file = BindingsFile();
    if (!Paths::EnsureDir(Paths::ConfigDir(), &error)) return false;
    if (!Files::Replace(file, doc.dump(2) + "\n", error)) return false;
    // scene_ is the loaded map's name. Reloading makes the change take effect at once and lets go
    // of whatever the old map was holding; other scenes pick it up when their map loads.
    if (scene == scene_ || scene == "*") return LoadMap(scene_, error);
    return true;
}

bool InputSystem::Pressed(const std::string& name) const {
    // Several bindings may carry the same name, and one that was pressed is enough. pressedNow is
    // set for buttons alone and lasts until the next Apply.
    for (size_t i = 0; i < bindings_.size() && i < live_.size(); ++i)
        if (bindings_[i].name == name && live_[i].pressedNow) return true;
    return false;
}

bool InputSystem::Held(const std::string& name) const {
    // Hides the state without clearing it: wasDown keeps following the key under a modal, so a key
    // still down when the modal closes reads as held again but not as a new press.
    if (auto* ui = world_.FindExtension<ui::UiSystem>(); ui && ui->modalShown()) return false;
    for (size_t i = 0; i < bindings_.size() && i < live_.size(); ++i)
        if (bindings_[i].name == name && live_[i].wasDown) return true;
    return false;
}

bool InputSystem::HasBinding(const std::string& name) const {
    for (auto& b : bindings_)
        if (b.name == name) return true;
    return false;
}

bool InputSystem::Reserves(const std::string& key) const {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        // A stick on the pad's left stick holds its tilt too: walking does not move a menu's focus.
        bool uses = b.key == key || b.up == key || b.down == key || b.left == key || b.right == key ||
                    (b.kind == Binding::Button && !b.pad.empty() && key == "pad_" + b.pad) ||
                    (b.kind == Binding::Stick && b.pad == "left" && key.rfind("pad_stick", 0) == 0);
        if (!uses) continue;
        GameObject* target = Replay::ResolveTarget(world_, b.target);
        if (!target || !target->activeInHierarchy() || !ui::UiSystem::Of(world_).AllowsInput(target)) continue;
        // A button covered by a panel does not reserve its key, leaving it to the menu on top.
        // Sticks and drags reserve theirs whenever their control is active and allowed input.
        if (b.kind != Binding::Button || ui::UiSystem::Of(world_).Reachable(target)) return true;
    }
    return false;
}

bool InputSystem::IsMapped(const GameObject* o) const {
    for (auto& b : bindings_)
        if (Replay::ResolveTarget(world_, b.target) == o) return true;
    return false;
}

std::vector<std::string> InputSystem::Conflicts(const std::vector<Binding>& bindings) {
    std::vector<std::string> out;
    std::map<std::string, std::vector<const Binding*>> seen; // key -> the bindings using it so far
    // One side naming the other in shares is enough for both.
    auto shared = [](const Binding& a, const Binding& b) {
        return std::find(a.shares.begin(), a.shares.end(), b.name) != a.shares.end() ||
               std::find(b.shares.begin(), b.shares.end(), a.name) != b.shares.end();
    };
    for (auto& b : bindings) {
        std::vector<std::string> keys = {b.key, b.up, b.down, b.left, b.right};
        if (b.kind == Binding::Button && !b.pad.empty()) keys.push_back("pad_" + b.pad);
        for (auto& k : keys) {
            if (k.empty()) continue;
            auto& users = seen[k];
            // Reports at most one clash per use of a key. If A, B and C all use "e" and share
            // nothing, the list gets "e: A, B" and "e: A, C", but not B with C.
            for (const Binding* first : users)
                if (first->name != b.name && !shared(*first, b)) {
                    out.push_back(k + ": " + first->name + ", " + b.name);
                    break;
                }
            // A binding may use one key in two fields; it is still listed once.
            if (std::find(users.begin(), users.end(), &b) == users.end()) users.push_back(&b);
        }
    }
    return out;
}

void InputSystem::releaseAll() {
    auto* ui = world_.FindExtension<ui::UiSystem>();
    for (auto& l : live_)
        if (l.pointer != ui::kNoPointer && ui) ui->Release(l.pointer);
    // A tilted stick is sent back to the centre, since the new map may have no binding that would
    // ever do it. ui can be null here, in which case only the stored state is reset.
    for (size_t i = 0; i < live_.size() && i < bindings_.size(); ++i)
        if (bindings_[i].kind == Binding::Stick && live_[i].last != glm::vec2(0.f) && ui)
            if (GameObject* o = Replay::ResolveTarget(world_, bindings_[i].target)) ui->HoldStick(o, {0, 0});
    for (auto& l : live_) l = Live{};
}

std::string InputSystem::MapName(const World& w) { return MapName(w, w.activeScene().name); }

void InputSystem::Apply() {
    const std::string& scene = world_.activeScene().name;
    // playing_ holds the scene's name, not the map's. Comparing with scene_ would reload every
    // frame for a variant with its own map, as "yard" differs from "yard.night". A failed load is
    // remembered as well, so it is not tried again each frame.
    if (!mapLoaded_ || scene != playing_ || world_.SceneVariant(scene) != variant_) {
        std::string err;
        LoadMap(MapName(world_, scene), err);
        playing_ = scene;
        variant_ = world_.SceneVariant(scene);
    }
    // Taken and cleared before the early return below, so movement does not pile up in scenes
    // without bindings and arrive later as one jump.
    glm::vec2 mouse = mouseDelta_;
    mouseDelta_ = {0, 0};
    auto& ui = ui::UiSystem::Of(world_);
    auto& in = world_.input();
    // The left stick tilted past half way reads as the keys "pad_stickup" ... "pad_stickright" (menus).
    glm::vec2 s = padStick(false);
    // Done ahead of the bindings check, so menus get these keys in scenes without a map. A
    // diagonal such as (0.6, 0.6) holds up and right together.
    const std::pair<const char*, bool> tilt[] = {{"pad_stickup", s.y > 0.5f}, {"pad_stickdown", s.y < -0.5f},
                                                 {"pad_stickleft", s.x < -0.5f}, {"pad_stickright", s.x > 0.5f}};
    for (auto& [key, on] : tilt)
        if (in.GetKey(key) != on) in.SetKey(key, on, true);
    if (bindings_.empty()) return;
    bool claims = ui::Navigator::Of(world_).ClaimsConfirm();
    float dt = world_.time().frameTime; // frames of play, whether or not time is paused
    // A press and release between two frames still counts: GetKeyDown lasts the frame. Return / A go to
    // the menu focus when the player has moved it.
    auto down = [&](const std::string& k) {
        return (in.GetKey(k) || in.GetKeyDown(k)) && !(claims && ui::Navigator::IsConfirmKey(k));
    };
    auto keyDown = [&](const Binding& b) { return !b.key.empty() && down(b.key); };
    auto padDown = [&](const Binding& b) { return !b.pad.empty() && down("pad_" + b.pad); };
    // Whether a shown button listed after binding i takes the key or pad button that holds i.
    auto takenByLater = [&](size_t i) {
        const Binding& b = bindings_[i];
        for (size_t k = i + 1; k < bindings_.size(); ++k) {
            const Binding& o = bindings_[k];
            if (o.kind != Binding::Button) continue;
            // Judged by the key that is actually down. If this binding has key "e" and pad "x" and
            // a later button has only "e", holding "e" goes to the later one while pad "x" still
            // acts here.
            bool shares = (keyDown(b) && o.key == b.key) || (padDown(b) && o.pad == b.pad);
            GameObject* t = shares ? Replay::ResolveTarget(world_, o.target) : nullptr;
            if (t && t->activeInHierarchy() && ui.Reachable(t)) return true;
        }
        return false;
    };
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Live& l = live_[i];
        if (b.kind == Binding::Button) {
            // Worked out before the target is looked up, so Pressed and Held also answer for
            // actions whose control is hidden or absent.
            bool held = keyDown(b) || padDown(b);
            l.pressedNow = held && !l.wasDown && !ui.modalShown();
            l.clickedNow = false;
            l.wasDown = held;
        }
        GameObject* target = Replay::ResolveTarget(world_, b.target);
        if (!target || !target->activeInHierarchy()) {
            if (l.pointer != ui::kNoPointer) ui.Release(l.pointer);
            // The rest is reset, last included, so a stick still tilted when its control comes
            // back is sent again. Keeping wasDown stops a key held throughout from counting as a
            // new press.
            bool wasDown = l.wasDown, pressedNow = l.pressedNow; // Pressed() still reads it
            l = Live{};
            l.wasDown = wasDown, l.pressedNow = pressedNow;
            continue;
        }
        if (b.kind == Binding::Stick) {
            // Opposite keys cancel out. Up and right give (1, 1), shortened to (0.71, 0.71) so
            // diagonals are no faster.
            glm::vec2 v(float(in.GetKey(b.right)) - float(in.GetKey(b.left)), float(in.GetKey(b.up)) - float(in.GetKey(b.down)));
            if (glm::length(v) > 1) v = glm::normalize(v);
            if (b.pad == "left" || b.pad == "right") {
                glm::vec2 p = padStick(b.pad == "right");
                // Keys and pad are not added; the longer one wins, and the keys win a tie.
                if (glm::length(p) > glm::length(v)) v = p;
            }
            // Only changes are sent. Letting go is a change to (0, 0), so the control hears of it.
            if (v != l.last) ui.HoldStick(target, v);
            l.last = v;
        } else if (b.kind == Binding::Button) {
            // Keys and pad buttons act when pressed: the click comes with the press, the button shows
            // pressed while held, and the release clicks nothing more.
            bool held = l.wasDown;
            // A button covered by a panel on top is not pressed (the panel takes the keys). Of two shown
            // buttons on one key, the one listed later is pressed: maps list the always-there controls
            // first and the ones that come with a moment after them (a defuse button beside the car door).
            if (held && !l.held && ui.Reachable(target) && !takenByLater(i)) {
                l.pointer = ui.PressOn(target, {0, 0}, false, true);
                l.clickedNow = l.pointer != ui::kNoPointer;
            }
            if (!held && l.held && l.pointer != ui::kNoPointer) {
                ui.Release(l.pointer);
                l.pointer = ui::kNoPointer;
            }
            // Set even when the press was refused above, so a key held while a panel covers the
            // button does not click it once the panel closes; it has to be pressed afresh.
            l.held = held;
        } else {
            glm::vec2 d(0.f);
            // Stick tilt is a rate, so it is scaled by time: tilt 0.5 at speed 400 over 0.02 s
            // moves 4. Mouse movement is already a distance and is added as it is.
            if (b.pad == "left" || b.pad == "right") d += padStick(b.pad == "right") * b.speed * dt;
            bool mouseOn = b.mouse == "motion" || (b.mouse == "right" && mouseHeld_[1]) || (b.mouse == "middle" && mouseHeld_[2]);
            if (mouseOn && mouse != glm::vec2(0.f)) {
                d += mouse;
                in.NoteAction("drag", target->path(), mouse); // the mouse's look, recorded as its drag
            }
            if (d != glm::vec2(0.f)) {
                // One press spans the whole movement. A new one starts if there is none or the UI
                // has dropped it, and the first frame without movement releases it.
                if (l.pointer == ui::kNoPointer || !ui.IsHeld(l.pointer)) l.pointer = ui.PressOn(target, {0, 0}, true);
                ui.MoveBy(l.pointer, d);
            } else if (l.pointer != ui::kNoPointer) {
                ui.Release(l.pointer);
                l.pointer = ui::kNoPointer;
            }
        }
    }
    // A press that clicked a shown control is that control's: an action sharing the key or button (the
    // pad's A starts the level and rolls) does not also read it as pressed.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        // A separate pass, because the binding that clicked may be listed after the one that loses
        // its press. The clicking binding keeps its own, and Held is not affected.
        if (!live_[i].pressedNow || live_[i].clickedNow) continue;
        for (size_t k = 0; k < bindings_.size(); ++k)
            if (k != i && live_[k].clickedNow &&
                ((!bindings_[i].key.empty() && bindings_[i].key == bindings_[k].key) ||
                 (!bindings_[i].pad.empty() && bindings_[i].pad == bindings_[k].pad)))
                live_[i].pressedNow = false;
    }
}

} // namespace eng::input
