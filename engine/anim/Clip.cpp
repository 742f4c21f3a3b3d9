/*
 * Turns the JSON of a clip set into Clip objects and answers what pose and root offset a clip has
 * at a given time. ParseClipSet walks the document through ReadClip, which checks each value
 * before storing it and throws a ContentError carrying the JSON path at the first bad one, so a
 * set is returned whole or not at all. Hand-written keys and sine cycles both end up as the same
 * time-ordered rotation tracks, and that order is what the binary searches in Sample and
 * SampleRoot rely on. LoadClip finds one clip by a "set/clip" reference.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Mathf.h"
#include "engine/core/base/Rotation.h"

namespace eng {

using json = nlohmann::json;

// Writes the rotations of the bones that have keys and leaves the others in out as they were, so
// the caller must fill those beforehand. Time is not wrapped and loop is not looked at: before the
// first key the first pose holds, after the last key the last one.
void Clip::Sample(float t, Pose& out) const {
    for (int b = 0; b < kBoneCount; ++b) {
        const auto& keys = tracks[size_t(b)];
        if (keys.empty()) continue;
        // Finds the first key later than t, so a time exactly on a key starts the span at that key
        // with factor 0. With keys at 0 and 0.5, t = 0.2 blends them by 0.4.
        auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.t; });
        if (it == keys.begin()) out.rot[size_t(b)] = keys.front().q;
        else if (it == keys.end()) out.rot[size_t(b)] = keys.back().q;
        else {
            const Key& a = *(it - 1);
            float span = it->t - a.t;
            out.rot[size_t(b)] = glm::slerp(a.q, it->q, span > 0 ? (t - a.t) / span : 0.0f);
        }
    }
    // Bits are only added, so sampling into a pose that is already partly filled keeps the bones
    // marked earlier.
    out.mask |= mask;
}

// Gives the motion since the clip's first root key, not the stored position. Times outside the
// keys are clamped, so any t past the end yields the whole travel of one pass. Without root keys
// the result is zero.
void Clip::SampleRoot(float t, glm::vec3& pos, float& yaw) const {
    pos = glm::vec3(0);
    yaw = 0;
    if (root.empty()) return;
    auto it = std::upper_bound(root.begin(), root.end(), t, [](float v, const RootKey& k) { return v < k.t; });
    if (it == root.begin()) {
        pos = root.front().pos;
        yaw = root.front().yaw;
    } else if (it == root.end()) {
        pos = root.back().pos;
        yaw = root.back().yaw;
    } else {
        const RootKey& a = *(it - 1);
        float span = it->t - a.t;
        float f = span > 0 ? (t - a.t) / span : 0.0f;
        pos = glm::mix(a.pos, it->pos, f);
        // Yaw is mixed as a plain number with no wrapping, so keys of 0 and 720 make two full
        // turns instead of none.
        yaw = a.yaw + (it->yaw - a.yaw) * f;
    }
    // Taking off the first key makes the motion start at zero even when the clip was written away
    // from the origin.
    pos -= root.front().pos;
    yaw -= root.front().yaw;
}

std::shared_ptr<Clip> ClipSet::Find(const std::string& clip) const {
    for (auto& c : clips)
        if (c->name == clip) return c;
    return nullptr;
}

namespace {

// Checking helpers that share the file name for error messages. The name is held by reference, so
// a Reader must not outlive the string it was made from.
struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& path, const std::string& what) const { throw ContentError(file, path, what); }
    float num(const json& j, const std::string& path) const { return codec::ReadFloat(j, file, path); }
    int whole(const json& j, const std::string& path) const {
        ReadContext ctx;
        ctx.file = file;
        ctx.path = path;
        return codec::ReadNumber<int>(j, ctx);
    }
    // Checks the size and runs num on each element just for its checks. Callers can then take the
    // elements with get<float>() directly.
    const json& arr(const json& j, const std::string& path, size_t n) const {
        if (!j.is_array() || j.size() != n) fail(path, "expected an array of " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) num(j[i], path + "/" + std::to_string(i));
        return j;
    }
    HumanBone bone(const std::string& name, const std::string& path) const {
        HumanBone b;
        if (!Skeleton::Find(name, b)) fail(path, "unknown bone \"" + name + "\"");
        return b;
    }
};

// Bakes sine waves into ordinary keys, so sampling needs no special case for cycles. An axis that
// is left out stays at angle 0.
void ReadCycle(const Reader& r, Clip& c, const json& cycle, const std::string& path, int samples) {
    if (!cycle.is_object()) r.fail(path, "expected an object of bone names");
    for (auto& [boneName, axes] : cycle.items()) {
        std::string bp = path + "/" + boneName;
        HumanBone b = r.bone(boneName, bp);
        // Keys are read before cycles, so a bone listed in both sections fails here. Appending a
        // second run of keys would break the time order of the track.
        if (!c.tracks[size_t(b)].empty()) r.fail(bp, "the bone has keys already");
        if (!axes.is_object()) r.fail(bp, "expected an object with pitch, yaw or roll");
        // Phase and times count whole turns of the wave, not radians: a phase of 0.25 starts at
        // the crest.
        struct Wave {
            float offset = 0, amplitude = 0, phase = 0, times = 1;
        } waves[3];
        const char* names[3] = {"pitch", "yaw", "roll"};
        for (auto& [axis, w] : axes.items()) {
            int i = axis == "pitch" ? 0 : axis == "yaw" ? 1 : axis == "roll" ? 2 : -1;
            std::string ap = bp + "/" + axis;
            if (i < 0) r.fail(ap, "expected pitch, yaw or roll");
            if (!w.is_array() || w.size() < 3 || w.size() > 4)
                r.fail(ap, "expected [offset, amplitude, phase] or [offset, amplitude, phase, times]");
            waves[i] = {r.num(w[0], ap + "/0"), r.num(w[1], ap + "/1"), r.num(w[2], ap + "/2"),
                        w.size() > 3 ? r.num(w[3], ap + "/3") : 1.0f};
        }
        (void)names;
        // The bound is inclusive, giving samples + 1 keys with the last one at the clip's end. For
        // a whole number of times the last pose equals the first and a loop closes without a jump.
        // With 16 samples, times 2 and phase 0.25, s = 4 gives sin of 0.75 turns, -1, so the angle
        // is offset minus amplitude.
        for (int s = 0; s <= samples; ++s) {
            float t = c.length * float(s) / float(samples);
            glm::vec3 e;
            for (int i = 0; i < 3; ++i)
                e[i] = waves[i].offset +
                       waves[i].amplitude * std::sin(2 * Mathf::Pi * (waves[i].times * float(s) / float(samples) + waves[i].phase));
            c.tracks[size_t(b)].push_back({t, Rot::Euler(e)});
        }
        c.mask |= 1u << int(b);
    }
}

std::shared_ptr<Clip> ReadClip(const Reader& r, const json& j, const std::string& path) {
    if (!j.is_object()) r.fail(path, "expected a clip object");
    auto c = std::make_shared<Clip>();
    // The contains test has to come first: operator[] on a const json object must not be used with
    // a missing key.
    if (!j.contains("name") || !j["name"].is_string()) r.fail(path + "/name", "expected the clip's name");
    c->name = j["name"].get<std::string>();
    if (j.contains("length")) c->length = r.num(j["length"], path + "/length");
    // Written as a negation so that NaN fails too. The length must be settled before the sections
    // below, which check their times against it and scale by it.
    if (!(c->length > 0)) r.fail(path + "/length", "expected a length above 0");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) r.fail(path + "/loop", "expected a boolean");
        c->loop = j["loop"].get<bool>();
    }
    int samples = 16;
    if (j.contains("samples")) {
        if (!j["samples"].is_number_integer() || r.whole(j["samples"], path + "/samples") < 2)
            r.fail(path + "/samples", "expected an integer of 2 or more");
        samples = j["samples"].get<int>();
    }
    // Unknown keys are errors, so a misspelt optional section is reported instead of silently
    // ignored.
    for (auto& item : j.items()) {
        const std::string& key = item.key(); // not a structured binding: clang 14 cannot capture those
        static const char* known[] = {"name", "length", "loop", "samples", "keys", "cycle", "root", "events"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) == std::end(known))
            r.fail(path + "/" + key, "unknown clip key");
    }
    if (j.contains("keys")) {
        const json& keys = j["keys"];
        if (!keys.is_object()) r.fail(path + "/keys", "expected an object of bone names");
        for (auto& [boneName, list] : keys.items()) {
            std::string bp = path + "/keys/" + boneName;
            HumanBone b = r.bone(boneName, bp);
            if (!list.is_array() || list.empty()) r.fail(bp, "expected an array of [time, pitch, yaw, roll]");
            // Starting below zero lets the first key sit at time 0. Later keys must be strictly
            // later, so two keys never share a time.
            float last = -1;
            for (size_t i = 0; i < list.size(); ++i) {
                std::string kp = bp + "/" + std::to_string(i);
                r.arr(list[i], kp, 4);
                float t = list[i][0].get<float>();
                // The small tolerance admits end times that rounding pushed just past the length:
                // for a length of 1, 1.00005 passes and 1.001 fails.
                if (t < 0 || t > c->length + 1e-4f) r.fail(kp + "/0", "key time outside the clip");
                if (t <= last) r.fail(kp + "/0", "key times must increase");
                last = t;
                c->tracks[size_t(b)].push_back(
                    {t, Rot::Euler(list[i][1].get<float>(), list[i][2].get<float>(), list[i][3].get<float>())});
            }
            c->mask |= 1u << int(b);
        }
    }
    if (j.contains("cycle")) ReadCycle(r, *c, j["cycle"], path + "/cycle", samples);
    if (j.contains("root")) {
        const json& root = j["root"];
        std::string rp = path + "/root";
        if (root.is_object()) {
            if (!root.contains("velocity")) r.fail(rp, "expected {\"velocity\": [x, y, z]} or a list of keys");
            const json& v = r.arr(root["velocity"], rp + "/velocity", 3);
            glm::vec3 vel(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
            float turn = root.contains("turn") ? r.num(root["turn"], rp + "/turn") : 0.0f; // degrees per second
            // Constant motion needs just two keys, since SampleRoot mixes linearly. A velocity of
            // 2 along z with a turn of 90 over 1.5 seconds ends at z = 3 and yaw 135; halfway it
            // gives 1.5 and 67.5.
            c->root = {{0, glm::vec3(0), 0}, {c->length, vel * c->length, turn * c->length}};
        } else if (root.is_array()) {
            float last = -1;
            for (size_t i = 0; i < root.size(); ++i) {
                std::string kp = rp + "/" + std::to_string(i);
                r.arr(root[i], kp, 5);
                float t = root[i][0].get<float>();
                if (t <= last || t > c->length + 1e-4f) r.fail(kp + "/0", "key times must increase within the clip");
                last = t;
                c->root.push_back({t, {root[i][1].get<float>(), root[i][2].get<float>(), root[i][3].get<float>()},
                                   root[i][4].get<float>()});
            }
        } else {
            r.fail(rp, "expected {\"velocity\": [x, y, z]} or a list of [time, x, y, z, yaw]");
        }
    }
    if (j.contains("events")) {
        const json& ev = j["events"];
        if (!ev.is_array()) r.fail(path + "/events", "expected an array");
        for (size_t i = 0; i < ev.size(); ++i) {
            std::string ep = path + "/events/" + std::to_string(i);
            const json& e = ev[i];
            if (!e.is_object()) r.fail(ep, "expected an event object");
            ClipEvent ce;
            ce.file = r.file;
            ce.path = ep;
            // A missing time is passed on as a JSON null, so it goes through the same number check
            // as a wrong one.
            ce.time = r.num(e.value("time", json()), ep + "/time");
            if (ce.time < 0 || ce.time > c->length + 1e-4f) r.fail(ep + "/time", "event time outside the clip");
            if (!e.contains("op") || !e["op"].is_string() || e["op"].get<std::string>().empty())
                r.fail(ep + "/op", "expected the operation's name");
            ce.op = e["op"].get<std::string>();
            // The three argument kinds share one slot, where a later one would overwrite an
            // earlier one. Counting them turns that case into an error; with none, arg keeps its
            // default.
            int args = 0;
            if (e.contains("int")) {
                if (!e["int"].is_number_integer()) r.fail(ep + "/int", "expected an integer");
                ce.arg = Value(r.whole(e["int"], ep + "/int"));
                ++args;
            }
            if (e.contains("float")) {
                ce.arg = Value(r.num(e["float"], ep + "/float"));
                ++args;
            }
            if (e.contains("string")) {
                if (!e["string"].is_string()) r.fail(ep + "/string", "expected a string");
                ce.arg = Value(e["string"].get<std::string>());
                ++args;
            }
            if (args > 1) r.fail(ep, "an event takes one argument at most");
            c->events.push_back(std::move(ce));
        }
        // Events may be listed in any order in the file. The stable sort keeps file order for
        // events at the same time.
        std::stable_sort(c->events.begin(), c->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    return c;
}

} // namespace

std::shared_ptr<ClipSet> ParseClipSet(const std::string& file, const std::string& text, const std::string& name) {
    json doc = Resources::ParseJson(file, text);
    Reader r{file};
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) r.fail("/clips", "expected an array of clips");
    auto set = std::make_shared<ClipSet>();
    set->name = name;
    for (size_t i = 0; i < doc["clips"].size(); ++i) {
        auto c = ReadClip(r, doc["clips"][i], "/clips/" + std::to_string(i));
        // Tested before the clip is added, or it would find itself. Unique names mean Find has one
        // possible answer.
        if (set->Find(c->name)) r.fail("/clips/" + std::to_string(i) + "/name", "a second clip named \"" + c->name + "\"");
        set->clips.push_back(c);
    }
    return set;
}

void RegisterClipLoader() { detail::RegisterContentLoader<ClipSet>("clips", ParseClipSet); }

// Returns null with a message in error when the reference is malformed or the set lacks the clip.
// The clip is shared, so it stays alive even if its set is released.
std::shared_ptr<Clip> LoadClip(const std::string& ref, std::string& error) {
    // Splits at the last slash, so set names may contain slashes: "a/b/run" is clip "run" of set
    // "a/b". "run", "/run" and "a/" are refused because one half would be missing.
    auto slash = ref.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == ref.size()) {
        error = "clip \"" + ref + "\": expected \"<set>/<clip>\"";
        return nullptr;
    }
    std::string setName = ref.substr(0, slash);
    auto set = Resources::Load<ClipSet>(setName, error);
    if (!set) return nullptr;
    auto clip = set->Find(ref.substr(slash + 1));
    if (!clip) error = "clip set \"" + setName + "\" has no clip \"" + ref.substr(slash + 1) + "\"";
    return clip;
}

} // namespace eng
