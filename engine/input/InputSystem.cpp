#include "engine/input/InputSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Replay.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiSystem.h"

namespace eng::input {

using json = nlohmann::json;

namespace {
const char* const kPadSticks[] = {"left", "right"};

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
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "kind" && k != "target" && k != "keys" && k != "key" && k != "pad" && k != "mouse" &&
            k != "speed")
            throw ContentError(file, where + "/" + k, "unknown key");
    if (j.contains("keys")) {
        const json& keys = j["keys"];
        if (!keys.is_object()) throw ContentError(file, where + "/keys", "expected {\"up\", \"left\", \"down\", \"right\"}");
        std::string kw = where + "/keys";
        if (keys.contains("up")) b.up = Str(keys, "up", file, kw, true);
        if (keys.contains("left")) b.left = Str(keys, "left", file, kw, true);
        if (keys.contains("down")) b.down = Str(keys, "down", file, kw, true);
        if (keys.contains("right")) b.right = Str(keys, "right", file, kw, true);
    }
    if (j.contains("key")) b.key = Str(j, "key", file, where, true);
    if (j.contains("pad")) b.pad = Str(j, "pad", file, where, true);
    if (j.contains("mouse")) {
        b.mouse = Str(j, "mouse", file, where, true);
        if (b.mouse != "motion" && b.mouse != "right" && b.mouse != "middle" && !b.mouse.empty())
            throw ContentError(file, where + "/mouse", "expected motion, right or middle");
    }
    if (j.contains("speed")) {
        b.speed = codec::ReadFloat(j["speed"], file, where + "/speed");
    }
}

bool ReadJsonFile(const std::string& file, json& out, std::string& error) {
    std::string text, why;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    if (!Resources::ReadFile(file, text, error)) return false;
    try {
        out = Resources::ParseJson(file, text);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}
} // namespace

InputSystem::InputSystem(World& w) : world_(w) {
    w.hooks().beforeFrame.push_back([this] { Apply(); });
}

// ---- controllers --------------------------------------------------------------------------------------

void InputSystem::PadAdded(int id, std::string name) {
    auto& p = pads_[id];
    p.id = id;
    p.name = std::move(name);
    Log::Info("game controller connected: " + p.name);
}

void InputSystem::PadRemoved(int id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    auto held = it->second.buttons;
    for (auto& b : held) SetPadButton(id, b, false);
    Log::Info("game controller disconnected: " + it->second.name);
    pads_.erase(id);
}

void InputSystem::SetPadAxis(int id, int axis, float v) {
    auto& p = pads_[id];
    p.id = id;
    switch (axis) {
    case 0: p.left.x = v; break;
    case 1: p.left.y = v; break;
    case 2: p.right.x = v; break;
    case 3: p.right.y = v; break;
    case 4: p.triggerLeft = v; break;
    case 5: p.triggerRight = v; break;
    default: break;
    }
}

void InputSystem::SetPadButton(int id, const std::string& button, bool down) {
    auto& p = pads_[id];
    p.id = id;
    bool was = p.buttons.count(button) > 0;
    if (down == was) return;
    if (down) p.buttons.insert(button);
    else p.buttons.erase(button);
    // The key is held while any pad holds that button.
    if (down || !padButton(button)) world_.input().SetKey("pad_" + button, down);
}

glm::vec2 InputSystem::padStick(bool right) const {
    glm::vec2 best(0.f);
    for (auto& [id, p] : pads_) {
        glm::vec2 v = right ? p.right : p.left;
        if (glm::length(v) > glm::length(best)) best = v;
    }
    float len = glm::length(best);
    if (len < deadZone) return {0, 0};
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
    releaseAll();
    bindings_.clear();
    live_.clear();
    scene_ = scene;
    mapLoaded_ = true;
    std::string file = Resources::ContentDir() + "/input/" + scene + ".json";
    json doc;
    if (!ReadJsonFile(file, doc, error)) {
        if (!error.empty()) Log::Error(error);
        return error.empty(); // no map for this scene is fine
    }
    std::vector<Binding> out;
    try {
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
            ApplyFields(b, j, file, where);
            out.push_back(b);
        }
    } catch (const ContentError& e) {
        error = e.what();
        Log::Error(error);
        return false;
    }
    // The user's bindings, for every scene ("*") and then this one.
    std::string user = BindingsFile();
    json mine;
    std::string uerr;
    if (ReadJsonFile(user, mine, uerr)) {
        try {
            if (!mine.is_object()) throw ContentError(user, "/", "expected an object of scenes");
            for (const char* key : {"*", scene.c_str()}) {
                if (!mine.contains(key)) continue;
                const json& s = mine[key];
                if (!s.is_object()) throw ContentError(user, std::string("/") + key, "expected an object of bindings");
                for (auto& b : out)
                    if (s.contains(b.name)) ApplyFields(b, s[b.name], user, std::string("/") + key + "/" + b.name);
            }
        } catch (const ContentError& e) {
            Log::Error(std::string(e.what()) + " (the scene's own bindings are used)");
        }
    } else if (!uerr.empty()) {
        Log::Error(uerr + " (the scene's own bindings are used)");
    }
    bindings_ = std::move(out);
    live_.assign(bindings_.size(), Live{});
    return true;
}

bool InputSystem::Rebind(const std::string& scene, const std::string& name, const json& change, std::string& error) {
    std::string file = BindingsFile();
    json doc = json::object();
    if (std::filesystem::exists(file)) {
        if (!ReadJsonFile(file, doc, error) || !doc.is_object()) {
            if (error.empty()) error = file + ": /: expected an object of scenes";
            error += "; not changed";
            return false;
        }
    }
    try {
        Binding probe;
        ApplyFields(probe, change, "<change>", "");
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    json& entry = doc[scene][name];
    if (!entry.is_object()) entry = json::object();
    entry.update(change);
    if (!Paths::EnsureDir(Paths::ConfigDir(), &error)) return false;
    if (!Files::Write(file, doc.dump(2) + "\n", error)) return false;
    if (scene == scene_ || scene == "*") return LoadMap(scene_, error);
    return true;
}

void InputSystem::releaseAll() {
    auto* ui = world_.FindExtension<ui::UiSystem>();
    for (auto& l : live_)
        if (l.pointer != ui::kNoPointer && ui) ui->Release(l.pointer);
    for (size_t i = 0; i < live_.size() && i < bindings_.size(); ++i)
        if (bindings_[i].kind == Binding::Stick && live_[i].last != glm::vec2(0.f) && ui)
            if (GameObject* o = Replay::ResolveTarget(world_, bindings_[i].target)) ui->HoldStick(o, {0, 0});
    for (auto& l : live_) l = Live{};
}

void InputSystem::Apply() {
    const std::string& scene = world_.activeScene().name;
    if (!mapLoaded_ || scene != scene_) {
        std::string err;
        LoadMap(scene, err);
    }
    glm::vec2 mouse = mouseDelta_;
    mouseDelta_ = {0, 0};
    if (bindings_.empty()) return;
    auto& ui = ui::UiSystem::Of(world_);
    auto& in = world_.input();
    float dt = world_.time().frameTime; // frames of play, whether or not time is paused
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Live& l = live_[i];
        GameObject* target = Replay::ResolveTarget(world_, b.target);
        if (!target || !target->activeInHierarchy()) {
            if (l.pointer != ui::kNoPointer) ui.Release(l.pointer);
            l = Live{};
            continue;
        }
        if (b.kind == Binding::Stick) {
            glm::vec2 v(float(in.GetKey(b.right)) - float(in.GetKey(b.left)), float(in.GetKey(b.up)) - float(in.GetKey(b.down)));
            if (glm::length(v) > 1) v = glm::normalize(v);
            if (b.pad == "left" || b.pad == "right") {
                glm::vec2 p = padStick(b.pad == "right");
                if (glm::length(p) > glm::length(v)) v = p;
            }
            if (v != l.last) ui.HoldStick(target, v);
            l.last = v;
        } else if (b.kind == Binding::Button) {
            bool held = (!b.key.empty() && in.GetKey(b.key)) || (!b.pad.empty() && padButton(b.pad));
            if (held && !l.held) l.pointer = ui.PressOn(target);
            if (!held && l.held && l.pointer != ui::kNoPointer) {
                ui.Release(l.pointer);
                l.pointer = ui::kNoPointer;
            }
            l.held = held;
        } else {
            glm::vec2 d(0.f);
            if (b.pad == "left" || b.pad == "right") d += padStick(b.pad == "right") * b.speed * dt;
            bool mouseOn = b.mouse == "motion" || (b.mouse == "right" && mouseHeld_[1]) || (b.mouse == "middle" && mouseHeld_[2]);
            if (mouseOn) d += mouse;
            if (d != glm::vec2(0.f)) {
                if (l.pointer == ui::kNoPointer || !ui.IsHeld(l.pointer)) l.pointer = ui.PressOn(target, {0, 0}, true);
                ui.MoveBy(l.pointer, d);
            } else if (l.pointer != ui::kNoPointer) {
                ui.Release(l.pointer);
                l.pointer = ui::kNoPointer;
            }
        }
    }
}

} // namespace eng::input
