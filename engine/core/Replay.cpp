/*
 * Turns replay text into a checked list of timed commands, plays them into a world's input, and
 * writes the same text format when a run is recorded. Parse makes the checks that need no world,
 * so run can index and convert arguments without testing them again. RunDue hands the due commands
 * to run, which sets keys or calls the hooks of the input and the caller's Actions; ReleaseKeys
 * must follow the frame to end one-frame presses. The position in the list only moves forward, so
 * a Replay plays once.
 */
#include "engine/core/Replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"

namespace eng {
namespace {
struct VerbRule {
    const char* verb;
    int args; // -1: one or more
};
// The verbs Parse accepts, with the exact number of words after the verb: "stick" takes 3, a
// target, X and Y. A verb added here also needs a branch in Replay::run, or it parses and then
// fails when its time comes.
constexpr VerbRule kVerbs[] = {{"click", 1}, {"press", 1}, {"key", 1},  {"pad", 1},  {"padaxis", 2},    {"keydown", 1},
                               {"keyup", 1}, {"stick", 3}, {"drag", 3}, {"tap", 2}, {"dump", 1}, {"screenshot", 1},
                               {"quit", 0}};

// Walks the axis names up to the null that ends them. Parse refuses a name that gives -1, so the
// index run passes on is a real one.
int PadAxisIndex(const std::string& name) {
    for (int i = 0; PadAxisName(i); ++i)
        if (name == PadAxisName(i)) return i;
    return -1;
}

// A number a command can use: read as content numbers are (Text::ParseDouble), and usable as a float.
bool ParseNumber(const std::string& s, double& out) {
    try {
        out = Text::ParseDouble(s);
    } catch (const ParseError&) {
        return false;
    }
    return Text::FloatProblem(out) == nullptr;
}

// Replays are short texts: a file beyond this is not one (or is a device that never ends).
constexpr size_t kReplayLimit = size_t(4) << 20;
} // namespace

// Works line by line and throws at the first bad one, so a Replay is returned only when the whole
// text is valid. An empty text gives a replay that is finished from the start.
Replay Replay::Parse(const std::string& file, const std::string& text, const NameCheck& known) {
    Replay r;
    r.file_ = file;
    // An editor's byte-order mark is not part of the first command.
    std::istringstream in(Text::StartsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text);
    std::string lineText;
    int line = 0;
    double last = 0;
    while (std::getline(in, lineText)) {
        // Counted before blank and comment lines are skipped, so that the number in an error
        // matches the one an editor shows.
        ++line;
        // Cuts at the first '#' wherever it stands, so no argument can contain one.
        if (auto hash = lineText.find('#'); hash != std::string::npos) lineText.resize(hash);
        std::istringstream words(lineText);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        std::string where = "line " + std::to_string(line);
        // Three words is the shortest command: "at 2 quit" has no arguments, while "at 1.5 click
        // /A" leaves "/A" as args[0].
        if (w[0] != "at" || w.size() < 3) throw ContentError(file, where, "expected \"at SECONDS COMMAND ARGS\"");
        ReplayCommand c;
        c.line = line;
        if (!ParseNumber(w[1], c.at) || c.at < 0) throw ContentError(file, where, "bad time \"" + w[1] + "\"");
        // Equal times are allowed and keep their file order. RunDue depends on this sorting,
        // because it stops at the first command that is not due yet.
        if (c.at < last) throw ContentError(file, where, "times must not go backwards");
        last = c.at;
        c.verb = w[2];
        c.args.assign(w.begin() + 3, w.end());
        const VerbRule* rule = nullptr;
        for (const auto& v : kVerbs)
            if (c.verb == v.verb) rule = &v;
        if (!rule) throw ContentError(file, where, "unknown command \"" + c.verb + "\"");
        // Must come before the checks below: they read args[0] to args[2] without looking at the
        // size.
        if (int(c.args.size()) != rule->args)
            throw ContentError(file, where, "\"" + c.verb + "\" takes " + std::to_string(rule->args) + " argument(s)");
        double tmp;
        // Only args 1 and 2 are numbers here, as args[0] is the target. The target itself is not
        // looked up, since that needs a world and its objects may not exist until the command
        // runs.
        if ((c.verb == "stick" || c.verb == "drag") && (!ParseNumber(c.args[1], tmp) || !ParseNumber(c.args[2], tmp)))
            throw ContentError(file, where, "expected two usable numbers after the target (finite, within a float's range)");
        bool keyVerb = c.verb == "key" || c.verb == "keydown" || c.verb == "keyup";
        // Without a NameCheck the names go unchecked. The second argument tells it which set to
        // search: false for the three key verbs, true for "pad".
        if (known && (keyVerb || c.verb == "pad") && !known(c.args[0], !keyVerb))
            throw ContentError(file, where, std::string("unknown ") + (keyVerb ? "key" : "gamepad button") + " \"" + c.args[0] + "\"");
        if (c.verb == "padaxis" && PadAxisIndex(c.args[0]) < 0)
            throw ContentError(file, where, "unknown gamepad axis \"" + c.args[0] + "\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        if (c.verb == "padaxis" && (!ParseNumber(c.args[1], tmp) || tmp < -1 || tmp > 1))
            throw ContentError(file, where, "expected an axis value from -1 to 1, not \"" + c.args[1] + "\"");
        if (c.verb == "tap" && (!ParseNumber(c.args[0], tmp) || !ParseNumber(c.args[1], tmp)))
            throw ContentError(file, where, "expected two usable numbers (finite, within a float's range)");
        r.commands_.push_back(std::move(c));
    }
    return r;
}

Replay Replay::Load(const std::string& file, const NameCheck& known) {
    std::string text, err;
    if (!Files::Read(file, text, err, kReplayLimit)) throw ContentError(file, "cannot read the replay file: " + err);
    return Parse(file, text, known);
}

// Returns a pointer the world owns, or nullptr. A leading '/' selects lookup by path, anything
// else is read as "Type.field".
GameObject* Replay::ResolveTarget(World& world, const std::string& target) {
    if (target.empty()) return nullptr;
    if (target.front() == '/') {
        // Paths see hidden objects too: the UI decides whether a hidden button can be clicked.
        std::string_view p(target);
        p.remove_prefix(1);
        size_t slash = p.find('/');
        // For "/Maincanvas/MainPanel/DodgeBtn" this is "Maincanvas", and the rest,
        // "MainPanel/DodgeBtn", is searched below that root. For "/Maincanvas" there is no second
        // slash and the root itself is the answer.
        std::string_view first = p.substr(0, slash);
        auto roots = world.Roots();
        auto pers = world.PersistentRoots();
        // Persistent roots go last, so an ordinary root of the same name is tried first.
        roots.insert(roots.end(), pers.begin(), pers.end());
        for (GameObject* r : roots) {
            if (r->name() != first || r->isDestroying()) continue;
            if (slash == std::string_view::npos) return r;
            // A root without the rest of the path does not end the search: another root may have
            // the same name.
            if (Transform* t = r->transform().Find(p.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    // Splits at the last dot, so the type name may itself contain dots but the field name cannot.
    auto dot = target.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const TypeInfo* type = Registry::Find(target.substr(0, dot));
    if (!type) return nullptr;
    const FieldInfo* f = type->FindField(target.substr(dot + 1));
    if (!f || !f->objectRef) return nullptr;
    for (GameObject* o : world.AllObjects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        // Components of derived types match as well. The first live match decides: if its field
        // refers to nothing, the result is null and no other component is tried.
        for (auto& c : o->components())
            if (c->isAlive() && c->type().IsA(*type)) return f->objectRef(static_cast<const void*>(c.get()));
    }
    return nullptr;
}

bool Replay::RunDue(World& world, const Actions& actions, std::string& error) {
    // A command at time t runs once the frames played so far reach t, before the next frame; during a hit
    // pause it waits for the frame after it, so that the game meets it as it would without the pause.
    if (world.hitPaused()) return true;
    double now = world.time().playTime - start_;
    // The tolerance covers the recorder's rounding to six decimals: an event at 1.2345678 is
    // written as 1.234568, slightly late, and still runs on a frame at 1.2345678. With start_ at
    // 10, a command at 2 runs when playTime reaches 12.
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-6) {
        // Advanced before the command runs, so a failed command is not tried again by a later
        // call.
        const ReplayCommand& c = commands_[next_++];
        if (!run(world, c, actions, error)) {
            error = file_ + ":" + std::to_string(c.line) + ": " + error;
            return false;
        }
    }
    return true;
}

// Carries out one command and returns false with the reason in error; RunDue puts the file and
// line in front.
bool Replay::run(World& world, const ReplayCommand& c, const Actions& actions, std::string& error) {
    auto& in = world.input();
    auto needTarget = [&](GameObject*& o) {
        o = ResolveTarget(world, c.args[0]);
        if (!o) error = "unknown target \"" + c.args[0] + "\"";
        return o != nullptr;
    };
    auto num = [&](size_t i) { return Text::ParseFloat(c.args[i]); }; // checked by Parse
    if (c.verb == "key") {
        in.SetKey(c.args[0], true);
        // Released after this frame: World::Step lets the press last one frame, then the release follows.
        pendingRelease_.push_back(c.args[0]);
        return true;
    }
    if (c.verb == "pad") { // a gamepad button for one frame, as the key "pad_<button>" the pads set
        in.SetKey("pad_" + c.args[0], true);
        pendingRelease_.push_back("pad_" + c.args[0]);
        return true;
    }
    if (c.verb == "keydown") {
        in.SetKey(c.args[0], true);
        return true;
    }
    if (c.verb == "keyup") {
        in.SetKey(c.args[0], false);
        return true;
    }
    // What the pointers do is recorded as these commands (the clicks of the mouse and fingers are
    // recorded by the buttons they click; these go through pointers of their own).
    auto note = [&] {
        // Without a listener nothing is recorded. The line is rebuilt as verb and arguments, the
        // form Parse expects after the time, and note is called only after success so that failed
        // commands stay out of a recording.
        if (!in.onEvent) return;
        std::string line = c.verb;
        for (const auto& a : c.args) line += " " + a;
        in.onEvent(line);
    };
    if (c.verb == "padaxis") {
        if (!in.padAxis) {
            error = "padaxis needs the input layer";
            return false;
        }
        in.padAxis(PadAxisIndex(c.args[0]), num(1)); // records itself, as a pad's axis does
        return true;
    }
    // Tested before the target is looked up, so a refused press gives this reason even when its
    // target does not exist.
    if (c.verb == "press" && !pressRefused_.empty()) {
        error = "\"press\" is refused here: " + pressRefused_;
        return false;
    }
    if (c.verb == "click" || c.verb == "press" || c.verb == "stick" || c.verb == "drag") {
        GameObject* o = nullptr;
        if (!needTarget(o)) return false;
        bool ok = false;
        std::string why;
        // A hook that is not set counts as a failure instead of being called. Only click can fill
        // in why; the others get the general message below.
        if (c.verb == "click") ok = in.pointer.click && in.pointer.click(o, why);
        else if (c.verb == "press") ok = in.pointer.press && in.pointer.press(o);
        else if (c.verb == "stick") ok = in.pointer.stick && in.pointer.stick(o, {num(1), num(2)});
        else ok = in.pointer.drag && in.pointer.drag(o, {num(1), num(2)});
        if (!ok) error = "\"" + c.verb + "\" failed on " + o->path() + (why.empty() ? " (no UI element there takes it)" : ": " + why);
        if (ok) note();
        return ok;
    }
    if (c.verb == "tap") {
        bool ok = in.pointer.tap && in.pointer.tap({num(0), num(1)});
        if (!ok) error = "tap failed (no UI attached)";
        if (ok) note();
        return ok;
    }
    if (c.verb == "dump") return actions.dump && actions.dump(c.args[0], error);
    if (c.verb == "screenshot") {
        if (!actions.screenshot) {
            error = "screenshots need the renderer";
            return false;
        }
        return actions.screenshot(c.args[0], error);
    }
    if (c.verb == "quit") {
        // Having no quit handler is not an error. Returning true lets RunDue carry on with later
        // commands that are already due.
        if (actions.quit) actions.quit();
        return true;
    }
    error = "unknown command \"" + c.verb + "\"";
    return false;
}

void Replay::ReleaseKeys(World& world) {
    // The list is emptied afterwards, so each press is released once and calling this on a frame
    // without presses does nothing.
    for (auto& k : pendingRelease_) world.input().SetKey(k, false);
    pendingRelease_.clear();
}

bool ReplayRecorder::Open(const std::string& file, std::string& error) {
    file_ = file;
    problem_.clear();
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        error = "cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    // The '#' makes this a comment to Parse. Flushing it at once brings out a write error here,
    // while the caller can still be told, and not at the first event.
    std::fprintf(out_, "# herocity replay\n");
    if (std::fflush(out_) != 0) {
        error = "cannot write the recording " + file + ": " + std::strerror(errno);
        std::fclose(out_);
        out_ = nullptr;
        return false;
    }
    return true;
}

// Ends the recording after a failed write; out_ must still be open. The message is built first
// because logging and closing can change errno. Clearing out_ turns later Notes into no-ops, and
// problem_ keeps the reason for Close.
bool ReplayRecorder::failed(std::string* error) {
    problem_ = "cannot write the recording " + file_ + ": " + std::strerror(errno);
    Log::Error(problem_ + " (the recording stops here)");
    std::fclose(out_);
    out_ = nullptr;
    if (error) *error = problem_;
    return false;
}

void ReplayRecorder::Note(double at, const std::string& command) {
    if (!out_) return;
    // Gives lines such as "at 1.500000 click /A". Flushing each one hands it to the system right
    // away, so a crash of the game does not lose the events before it.
    if (std::fprintf(out_, "at %.6f %s\n", at, command.c_str()) < 0 || std::fflush(out_) != 0) failed(nullptr);
}

// Can be called repeatedly, as the destructor does after an explicit Close: with out_ null it only
// reports the stored result, including a failure from an earlier Note.
bool ReplayRecorder::Close(std::string* error) {
    if (out_) {
        bool ok = std::fflush(out_) == 0 && !std::ferror(out_);
        if (!ok) return failed(error);
        if (std::fclose(out_) != 0) {
            // The stream is gone even when fclose fails, so it must not be closed a second time.
            out_ = nullptr;
            problem_ = "cannot write the recording " + file_ + ": " + std::strerror(errno);
            Log::Error(problem_);
        }
        out_ = nullptr;
    }
    if (!problem_.empty() && error) *error = problem_;
    return problem_.empty();
}

} // namespace eng
