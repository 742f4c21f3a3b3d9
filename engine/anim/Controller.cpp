/*
 * Parses animator controllers from JSON and resolves the names in them to indices, so that later
 * code need not look up strings. Parameters are read first, then the layers, and within a layer
 * the states come before the default state and the transitions. That order matters: blends and
 * conditions look up parameters, and transitions look up states of their own layer. Clips are
 * loaded along the way through LoadClip, so a missing clip makes the controller fail to load. As
 * with clip sets, the first error throws a ContentError with the JSON path.
 */
#include "engine/anim/Controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"

namespace eng {

using json = nlohmann::json;

// Accepts the short name or the full path and returns the index in states, or -1. Transitions and
// the default state store these indices, so states must not be reordered or removed after parsing.
int LayerDef::FindState(std::string_view s) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == s || states[i].fullPath == s) return int(i);
    return -1;
}

// Returns the index in parameters, or -1. Blends and conditions keep this index, so the order of
// parameters must stay fixed once they are read.
int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

namespace {

// Checked access to JSON values for this parser. It refers to the file name without copying it, so
// it must not outlive the ParseController call.
struct Ctx {
    const std::string& file;
    [[noreturn]] void fail(const std::string& path, const std::string& what) const { throw ContentError(file, path, what); }
    // Also fails when j is not an object, so callers can pass an array element without testing its
    // type first. The reference returned points into the document and is valid as long as that is.
    const json& need(const json& j, const char* key, const std::string& path) const {
        if (!j.is_object() || !j.contains(key)) fail(path + "/" + key, "missing");
        return j[key];
    }
    std::string str(const json& j, const std::string& path) const {
        if (!j.is_string()) fail(path, "expected a string");
        return j.get<std::string>();
    }
    float num(const json& j, const std::string& path) const { return codec::ReadFloat(j, file, path); }
    bool flag(const json& j, const std::string& path) const {
        if (!j.is_boolean()) fail(path, "expected a boolean");
        return j.get<bool>();
    }
    // Loads the clip now rather than on first play. An error from the clip set is reported at the
    // place in the controller that names the clip.
    std::shared_ptr<Clip> clip(const json& j, const std::string& path) const {
        std::string err;
        auto c = LoadClip(str(j, path), err);
        if (!c) fail(path, err);
        return c;
    }
};

// Appends one state to the layer. The parameters must be complete in ctl, because a blend is tied
// to its parameter by index here.
void ReadState(const Ctx& x, const AnimatorController& ctl, LayerDef& layer, const json& j, const std::string& p) {
    StateDef s;
    s.name = x.str(x.need(j, "name", p), p + "/name");
    s.fullPath = layer.name + "." + s.name;
    // The state is not in the layer yet, so a hit is a real duplicate. Names need to be unique
    // within one layer; two layers may both have an "Idle".
    if (layer.FindState(s.name) >= 0) x.fail(p + "/name", "a second state named \"" + s.name + "\"");
    // The two tests are equal when both keys are present or both are missing, so this one line
    // refuses both cases.
    if (j.contains("clip") == j.contains("blend")) x.fail(p, "a state needs a \"clip\" or a \"blend\"");
    if (j.contains("clip")) {
        // A plain clip is stored as a list of one motion, so both kinds of state have at least one
        // entry in motions. The threshold 0 is a filler here, as there is no blend parameter.
        s.motions.push_back({x.clip(j["clip"], p + "/clip"), 0});
    } else {
        const json& b = j["blend"];
        std::string bp = p + "/blend";
        std::string param = x.str(x.need(b, "parameter", bp), bp + "/parameter");
        s.blendParam = ctl.FindParameter(param);
        // The index is tested first, since -1 must not be used to look into parameters.
        if (s.blendParam < 0 || ctl.parameters[size_t(s.blendParam)].type != ParamType::Float)
            x.fail(bp + "/parameter", "expected the name of a float parameter");
        const json& ms = x.need(b, "motions", bp);
        if (!ms.is_array() || ms.empty()) x.fail(bp + "/motions", "expected an array of motions");
        for (size_t i = 0; i < ms.size(); ++i) {
            std::string mp = bp + "/motions/" + std::to_string(i);
            s.motions.push_back({x.clip(x.need(ms[i], "clip", mp), mp + "/clip"),
                                 x.num(x.need(ms[i], "threshold", mp), mp + "/threshold")});
            // Strictly rising thresholds keep the motions sorted and the gap between neighbours
            // above 0. The values 0, 2, 5 pass; 0, 2, 2 fails at the third motion.
            if (i > 0 && s.motions[i].threshold <= s.motions[i - 1].threshold)
                x.fail(mp + "/threshold", "thresholds must increase");
        }
    }
    // Without a "loop" key the state follows its first motion, whatever the other motions of a
    // blend say. An explicit value applies to the whole state and overrides the clips. front() is
    // valid because empty motion lists were refused above.
    s.loop = s.motions.front().clip->loop;
    if (j.contains("loop")) s.loop = x.flag(j["loop"], p + "/loop");
    if (j.contains("speed")) s.speed = x.num(j["speed"], p + "/speed");
    layer.states.push_back(std::move(s));
}

// Reads one condition and checks that the operator fits the type of the parameter, so a mismatch
// shows up at load time and not as a transition that does not fire.
Condition ReadCondition(const Ctx& x, const AnimatorController& ctl, const json& j, const std::string& p) {
    if (!j.is_array() || j.empty() || j.size() > 3) x.fail(p, "expected [parameter, operator, value] or [parameter]");
    Condition c;
    std::string name = x.str(j[0], p + "/0");
    c.param = ctl.FindParameter(name);
    if (c.param < 0) x.fail(p + "/0", "no parameter named \"" + name + "\"");
    ParamType type = ctl.parameters[size_t(c.param)].type;
    bool numeric = type == ParamType::Float || type == ParamType::Int;
    // The short form ["Jump"] means the same as ["Jump", "true"]. It suits bools and triggers; for
    // a number it fails the fit test below, as "true" is not a comparison.
    std::string op = j.size() > 1 ? x.str(j[1], p + "/1") : "true";
    static const std::pair<const char*, Condition::Op> ops[] = {
        {"greater", Condition::Op::Greater}, {"less", Condition::Op::Less},   {"equals", Condition::Op::Equals},
        {"notEqual", Condition::Op::NotEqual}, {"true", Condition::Op::True}, {"false", Condition::Op::False}};
    auto it = std::find_if(std::begin(ops), std::end(ops), [&](auto& o) { return op == o.first; });
    if (it == std::end(ops)) x.fail(p + "/1", "unknown operator \"" + op + "\"");
    c.op = it->second;
    bool opNumeric = c.op != Condition::Op::True && c.op != Condition::Op::False;
    // Numbers take comparisons, bools and triggers take true or false. A float is limited to
    // greater and less; equals and notEqual are left to ints.
    if (opNumeric != numeric || (type == ParamType::Float && (c.op == Condition::Op::Equals || c.op == Condition::Op::NotEqual)))
        x.fail(p + "/1", "operator \"" + op + "\" does not fit parameter \"" + name + "\"");
    if (type == ParamType::Trigger && c.op == Condition::Op::False) x.fail(p + "/1", "a trigger condition is \"true\"");
    if (opNumeric) {
        // Catches ["Speed", "greater"], which passes the length test at the top but has no value
        // to compare with.
        if (j.size() != 3) x.fail(p, "expected [parameter, operator, value]");
        c.threshold = x.num(j[2], p + "/2");
    }
    return c;
}

// Must run after all states of the layer are read, because both ends are looked up there. Names
// from other layers are not found, so a transition stays inside its layer.
void ReadTransition(const Ctx& x, const AnimatorController& ctl, LayerDef& layer, const json& j, const std::string& p) {
    TransitionDef t;
    std::string from = x.str(x.need(j, "from", p), p + "/from");
    // "Any" skips the lookup and leaves t.from at its default. A state that is itself called "Any"
    // can therefore be a source only by its full path.
    if (from != "Any") {
        t.from = layer.FindState(from);
        if (t.from < 0) x.fail(p + "/from", "no state named \"" + from + "\" in layer \"" + layer.name + "\"");
    }
    std::string to = x.str(x.need(j, "to", p), p + "/to");
    t.to = layer.FindState(to);
    if (t.to < 0) x.fail(p + "/to", "no state named \"" + to + "\" in layer \"" + layer.name + "\"");
    if (j.contains("conditions")) {
        const json& cs = j["conditions"];
        if (!cs.is_array()) x.fail(p + "/conditions", "expected an array of conditions");
        for (size_t i = 0; i < cs.size(); ++i)
            t.conditions.push_back(ReadCondition(x, ctl, cs[i], p + "/conditions/" + std::to_string(i)));
    }
    // A null counts as no exit time. The separate flag is needed because 0 is a usable exit time
    // and could not stand for "none".
    if (j.contains("exitTime") && !j["exitTime"].is_null()) {
        t.hasExitTime = true;
        t.exitTime = x.num(j["exitTime"], p + "/exitTime");
    }
    // An empty conditions array counts as none, so it needs an exit time too. Otherwise the
    // transition would have nothing to decide when it starts.
    if (!t.hasExitTime && t.conditions.empty()) x.fail(p, "a transition needs conditions or an exit time");
    // A negative duration becomes 0, so -0.2 means an immediate switch. The offset is not clamped,
    // since negative values have a meaning there.
    if (j.contains("duration")) t.duration = std::max(0.0f, x.num(j["duration"], p + "/duration"));
    if (j.contains("offset")) t.offset = x.num(j["offset"], p + "/offset");
    layer.transitions.push_back(std::move(t));
}

} // namespace

// Fills a new controller and returns it when everything has been read; an exception leaves no
// half-built controller behind.
std::shared_ptr<AnimatorController> ParseController(const std::string& file, const std::string& text,
                                                     const std::string& name) {
    json doc = Resources::ParseJson(file, text);
    Ctx x{file};
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = name;
    ctl->file = file;
    if (!doc.is_object()) x.fail("", "expected a controller object");
    // Parameters are optional, but without them a blend or a condition cannot name one and fails.
    if (doc.contains("parameters")) {
        const json& ps = doc["parameters"];
        if (!ps.is_array()) x.fail("/parameters", "expected an array");
        for (size_t i = 0; i < ps.size(); ++i) {
            std::string p = "/parameters/" + std::to_string(i);
            ParamDef d;
            d.name = x.str(x.need(ps[i], "name", p), p + "/name");
            if (ctl->FindParameter(d.name) >= 0) x.fail(p + "/name", "a second parameter named \"" + d.name + "\"");
            std::string type = x.str(x.need(ps[i], "type", p), p + "/type");
            if (type == "float") d.type = ParamType::Float;
            else if (type == "int") d.type = ParamType::Int;
            else if (type == "bool") d.type = ParamType::Bool;
            else if (type == "trigger") d.type = ParamType::Trigger;
            else x.fail(p + "/type", "expected float, int, bool or trigger");
            if (ps[i].contains("default")) {
                const json& v = ps[i]["default"];
                // Bools go to flag; ints and floats share number. A trigger has no starting value,
                // so a default on one is an error.
                if (d.type == ParamType::Bool) d.flag = x.flag(v, p + "/default");
                else if (d.type == ParamType::Int) {
                    ReadContext ctx;
                    ctx.file = file;
                    ctx.path = p + "/default";
                    d.number = float(codec::ReadNumber<int>(v, ctx));
                } else if (d.type == ParamType::Float) d.number = x.num(v, p + "/default");
                else x.fail(p + "/default", "a trigger has no default");
            }
            ctl->parameters.push_back(std::move(d));
        }
    }
    const json& layers = x.need(doc, "layers", "");
    if (!layers.is_array() || layers.empty()) x.fail("/layers", "expected an array of layers");
    for (size_t li = 0; li < layers.size(); ++li) {
        std::string lp = "/layers/" + std::to_string(li);
        const json& lj = layers[li];
        LayerDef layer;
        layer.name = x.str(x.need(lj, "name", lp), lp + "/name");
        // The first layer has full weight by default and the later ones none, so they have to be
        // given a weight in the file or at run time.
        layer.weight = li == 0 ? 1.0f : 0.0f;
        if (lj.contains("weight")) layer.weight = x.num(lj["weight"], lp + "/weight");
        if (lj.contains("ikPass")) layer.ikPass = x.flag(lj["ikPass"], lp + "/ikPass");
        if (lj.contains("mask") && !lj["mask"].is_null()) {
            const json& m = lj["mask"];
            if (!m.is_array()) x.fail(lp + "/mask", "expected an array of bone names");
            // A list replaces the default mask instead of adding to it, so the bits start from 0.
            // An empty list therefore gives a layer without bones, while null or a missing key
            // keeps the default.
            layer.mask = 0;
            for (size_t i = 0; i < m.size(); ++i) {
                HumanBone b;
                std::string bn = x.str(m[i], lp + "/mask/" + std::to_string(i));
                if (!Skeleton::Find(bn, b)) x.fail(lp + "/mask/" + std::to_string(i), "unknown bone \"" + bn + "\"");
                layer.mask |= 1u << int(b);
            }
        }
        const json& states = x.need(lj, "states", lp);
        if (!states.is_array() || states.empty()) x.fail(lp + "/states", "expected an array of states");
        for (size_t si = 0; si < states.size(); ++si)
            ReadState(x, *ctl, layer, states[si], lp + "/states/" + std::to_string(si));
        // Looked up after the states have been read, by short name or full path. Without the key,
        // defaultState keeps the value LayerDef starts with.
        if (lj.contains("default")) {
            layer.defaultState = layer.FindState(x.str(lj["default"], lp + "/default"));
            if (layer.defaultState < 0) x.fail(lp + "/default", "no such state");
        }
        if (lj.contains("transitions")) {
            const json& ts = lj["transitions"];
            if (!ts.is_array()) x.fail(lp + "/transitions", "expected an array");
            for (size_t ti = 0; ti < ts.size(); ++ti)
                ReadTransition(x, *ctl, layer, ts[ti], lp + "/transitions/" + std::to_string(ti));
        }
        // The layer is complete here. Moving it is fine because its transitions refer to states by
        // index, not by pointer.
        ctl->layers.push_back(std::move(layer));
    }
    return ctl;
}

// Loading a controller in turn loads clip sets, so RegisterClipLoader has to have run as well by
// the time one is requested.
void RegisterControllerLoader() { detail::RegisterContentLoader<AnimatorController>("controllers", ParseController); }

} // namespace eng
