#pragma once
// State-machine controllers: content/controllers/<Name>.json, shared by every animator that names it.
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Punch", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "weight": 1, "mask": ["Head", ...], "ikPass": true, "default": "Idle",
//      "states": [{"name": "Idle", "clip": "Humanoid/Idle", "speed": 1, "loop": true},
//                 {"name": "MoveBlend", "blend": {"parameter": "Speed",
//                    "motions": [{"clip": "Humanoid/Walk", "threshold": 0.5}, {"clip": "Humanoid/Run", "threshold": 1}]}}],
//      "transitions": [{"from": "Idle", "to": "MoveBlend", "conditions": [["Speed", "greater", 0.1]],
//                       "duration": 0.1, "offset": 0},
//                      {"from": "Any", "to": "Punch", "conditions": [["Punch"]]},
//                      {"from": "Punch", "to": "Idle", "exitTime": 0.9, "duration": 0.2}]}]}
//
// Parameter types: float, int, bool, trigger. Condition operators: greater, less, equals, notEqual (numbers),
// true / false (bools; a trigger or bool named alone means true). Transition durations and offsets are
// fractions of the target state's length. A transition needs conditions, an exit time, or both; "from":
// "Any" transitions are tried first and never to the state already playing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

enum class ParamType { Float, Int, Bool, Trigger };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float number = 0; // float and int defaults
    bool flag = false;
};

struct Condition {
    enum class Op { Greater, Less, Equals, NotEqual, True, False };
    int param = -1;
    Op op = Op::True;
    float threshold = 0;
};

struct TransitionDef {
    int from = -1; // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0; // fraction of the target state's length
    float offset = 0;   // normalized start time of the target state
};

struct Motion {
    std::shared_ptr<Clip> clip;
    float threshold = 0;
};

struct StateDef {
    std::string name;
    std::string fullPath; // "Base Layer.Idle"
    std::vector<Motion> motions; // one, or the children of a blend by threshold
    int blendParam = -1;
    float speed = 1;
    bool loop = true;
};

struct LayerDef {
    std::string name;
    float weight = 1;
    BoneMask mask = kAllBones;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    int FindState(std::string_view nameOrPath) const;
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<ParamDef> parameters;
    std::vector<LayerDef> layers;
    int FindParameter(std::string_view name) const;
};

// Throws ContentError naming the file and JSON path (clips that cannot be loaded included).
std::shared_ptr<AnimatorController> ParseController(const std::string& file, const std::string& text,
                                                     const std::string& name);

} // namespace eng
