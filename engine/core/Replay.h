#pragma once
// Scripted input. A replay file is text, one command a line: "at SECONDS COMMAND ARGS", '#' comments.
//   click TARGET          press and release a UI button as a finger does, at its place on screen: a
//                         button that is hidden, covered there or not interactable fails the replay
//   press TARGET          run a button's action whatever covers it (not in a run from the boot scene)
//   key NAME | keydown NAME | keyup NAME
//   pad BUTTON            press a gamepad button ("a", "b", "dpdown", "start"...) for one frame
//   padaxis AXIS VALUE    set a gamepad axis (leftx, lefty, rightx, righty: y up; lefttrigger, righttrigger)
//   stick TARGET X Y      hold a joystick at (X, Y) until the next stick command
//   drag TARGET DX DY     drag an element by pixels
//   tap X Y               tap a screen position in pixels, y from the top (as in screenshots)
//   dump FILE | screenshot FILE | quit
// TARGET is an object path ("/Maincanvas/MainPanel/DodgeBtn") or "Type.field": the object referenced by
// that field of the first shown component of that type. Times count frames of play (they go on while the
// game is paused, so that a replay can close a pause panel; the frames of a hit pause do not count).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class World;
class GameObject;

struct ReplayCommand {
    double at = 0;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

class Replay {
public:
    // Whether a key name (pad: a gamepad button name) is one the input knows; given, an unknown name is
    // an error of the file.
    using NameCheck = std::function<bool(const std::string& name, bool pad)>;
    // Throws ContentError naming the file and line.
    static Replay Parse(const std::string& file, const std::string& text, const NameCheck& known = {});
    static Replay Load(const std::string& file, const NameCheck& known = {});
    // A run from the boot scene plays as a player does: its "press" commands fail, naming why.
    void RefusePress(std::string why) { pressRefused_ = std::move(why); }

    struct Actions {
        std::function<bool(const std::string& file, std::string& error)> dump;
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        std::function<void()> quit;
    };
    // Runs every command that is due before this frame. Returns false, with a message naming the file
    // and line, when a command fails (unknown target, a target that cannot take the action...).
    bool RunDue(World& world, const Actions& actions, std::string& error);
    // Releases the keys of "key" commands; call after the frame in which they were pressed.
    void ReleaseKeys(World& world);
    bool finished() const { return next_ >= commands_.size(); }
    // Times count from this moment of play (Time::playTime: unscaled seconds, hit pauses left out)
    // instead of the world's start: a replay run on a world that has played already.
    void StartAt(double seconds) { start_ = seconds; }
    const std::vector<ReplayCommand>& commands() const { return commands_; }

    // Finds the object a TARGET names; nullptr when there is none.
    static GameObject* ResolveTarget(World& world, const std::string& target);

private:
    bool run(World& world, const ReplayCommand& c, const Actions& actions, std::string& error);
    std::string file_;
    std::vector<ReplayCommand> commands_;
    size_t next_ = 0;
    double start_ = 0;
    std::vector<std::string> pendingRelease_;
    std::string pressRefused_;
};

// Writes the input of a run as a replay file, a line per event.
// A failed write (a full disk, a closed pipe) is logged once, with the reason, and ends the recording.
class ReplayRecorder {
public:
    bool Open(const std::string& file, std::string& error);
    void Note(double at, const std::string& command);
    // False with the reason when any write of the recording failed.
    bool Close(std::string* error = nullptr);
    ~ReplayRecorder() { Close(); }

private:
    bool failed(std::string* error);
    FILE* out_ = nullptr;
    std::string file_, problem_;
};

} // namespace eng
