/*
 * Turns the running world into JSON and writes it to disk. WriteStateDump serialises what
 * DumpState returns; DumpState records the scene name and clock, walks the object trees and hands
 * each live object to DumpObject. Component fields and resource assets pass through the same codec
 * call, driven by their type description.
 */
#include "engine/core/StateDump.h"

#include <filesystem>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Files.h"

namespace eng {

nlohmann::json DumpObject(const GameObject& o) {
    json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    // Position and rotation are world values, but the scale below is local: a child scaled 2 under
    // a parent scaled 3 is dumped as 2.
    glm::vec3 p = o.transform().position();
    j["position"] = {p.x, p.y, p.z};
    glm::vec3 r = o.transform().eulerAngles();
    j["rotation"] = {r.x, r.y, r.z};
    glm::vec3 s = o.transform().localScale();
    j["scale"] = {s.x, s.y, s.z};
    if (o.isPersistent()) j["persistent"] = true;
    json comps = json::array();
    WriteContext ctx;
    for (auto& c : o.components()) {
        if (!c->isAlive()) continue;
        json cj;
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        cj["fields"] = codec::WriteDescribed(c->type(), static_cast<const void*>(c.get()), ctx);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

nlohmann::json DumpState(const World& world) {
    json j;
    j["scene"] = world.activeScene().name;
    j["frame"] = world.time().frameCount;
    j["time"] = world.time().time;
    j["timeScale"] = world.time().timeScale;
    json objs = json::array();
    std::vector<const GameObject*> stack;
    auto walk = [&](const std::vector<GameObject*>& roots) {
        // Pushed in reverse because the stack pops from the back: roots A, B come out as A, then
        // A's whole subtree, then B.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // Leaving here, before the children are pushed, drops the whole subtree of a dead or
            // dying object.
            if (!o->isAlive() || o->isDestroying()) continue;
            objs.push_back(DumpObject(*o));
            const auto& ch = o->transform().children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    };
    walk(world.Roots());
    walk(world.PersistentRoots());
    j["objects"] = std::move(objs);
    json assets = json::object();
    WriteContext ctx;
    Resources::ForEachRecordAsset([&](const std::string& name, const TypeInfo& t, const void* p) {
        assets[name] = {{"type", t.name}, {"fields", codec::WriteDescribed(t, p, ctx)}};
    });
    if (!assets.empty()) j["assets"] = std::move(assets);
    return j;
}

bool WriteStateDump(const World& world, const std::string& file, std::string& error) {
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    // With ec passed, a failure to create the folder does not throw; the caller gets the outcome
    // of Files::Write.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return Files::Write(file, DumpState(world).dump(2) + "\n", error);
}

} // namespace eng
