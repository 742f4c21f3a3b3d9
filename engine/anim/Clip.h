#pragma once
// Animation clips: bone rotation keys, a root-motion track and events, on the shared humanoid skeleton.
// Clips live in clip sets, content/clips/<Set>.json, and are named "<Set>/<Clip>" ("Humanoid/Walk").
//
// A clip in its set:
//   {"name": "Walk", "length": 1.0, "loop": true,
//    "keys":  {"RightUpperArm": [[0, -80, 0, 0], [0.2, -90, 0, 0]]},   // [time, pitch, yaw, roll]
//    "cycle": {"LeftUpperLeg": {"pitch": [0, 30, 0]}},                 // [offset, amplitude, phase, (times)]
//    "root":  {"velocity": [0, 0, 1.4]}  or  [[time, x, y, z, yaw], ...],
//    "events": [{"time": 0.25, "op": "FootStep"}, {"time": 0.3, "op": "FitEnd", "int": 1}]}
// A cycle is a sine over the clip's length: offset + amplitude * sin(2π (times * t / length + phase)),
// sampled "samples" times (default 16) per clip. Angles in degrees, times in seconds.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "engine/core/base/Error.h"

namespace eng {

// Local bone rotations; bones outside mask are in the bind pose.
struct Pose {
    std::array<glm::quat, kBoneCount> rot;
    BoneMask mask = 0;
    Pose() { rot.fill(glm::quat(1, 0, 0, 0)); }
};

struct ClipEvent {
    float time = 0; // seconds
    std::string op;
    Value arg;
    std::string file, path; // where it is written: the clip set's file and the event's JSON path
};

class Clip {
public:
    struct Key {
        float t;
        glm::quat q;
    };
    struct RootKey {
        float t;
        glm::vec3 pos;
        float yaw;
    };

    std::string name;
    float length = 1;
    bool loop = true;
    std::array<std::vector<Key>, kBoneCount> tracks;
    BoneMask mask = 0; // bones with a track
    std::vector<RootKey> root;
    std::vector<ClipEvent> events; // by time

    // t in seconds within [0, length].
    void Sample(float t, Pose& out) const;
    // Root offset at t (0..length) from the clip's start, in the character's own axes.
    void SampleRoot(float t, glm::vec3& pos, float& yaw) const;
};

struct ClipSet {
    std::string name;
    std::vector<std::shared_ptr<Clip>> clips;
    std::shared_ptr<Clip> Find(const std::string& clip) const;
};

// Parses a clip set; throws ContentError naming file and JSON path.
std::shared_ptr<ClipSet> ParseClipSet(const std::string& file, const std::string& text, const std::string& name);
namespace detail {
// Loads assets of type T by name from content/<folder>/<name>.json with parse(file, text, name).
template <class T, class Parse> void RegisterContentLoader(const char* folder, Parse parse) {
    std::string dir = folder;
    Resources::RegisterLoader<T>([dir, parse](const std::string& name, std::string& error) -> std::shared_ptr<T> {
        std::string file = Resources::ContentDir() + "/" + dir + "/" + name + ".json", text;
        if (!Resources::ReadFile(file, text, error)) return nullptr;
        try {
            return parse(file, text, name);
        } catch (const ContentError& e) {
            error = e.what();
            return nullptr;
        }
    });
}
} // namespace detail

// "Humanoid/Walk": the set from content/clips (loaded once), then the clip. nullptr with a message.
std::shared_ptr<Clip> LoadClip(const std::string& ref, std::string& error);

} // namespace eng
