// Names written in content reach what they name: every clip event an animator plays, every button
// binding and every control an input map drives resolves on its target object, as the scenes and
// templates carry it (operations are found by name, so a misspelling would only go unheard at run time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Authored.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "kit/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::AuthoredContent;
using eng::GameObject;
using eng::Value;

struct Report {
    std::vector<std::string> problems;
    int clipEvents = 0, buttonCalls = 0, inputTargets = 0; // references checked
    std::set<std::string> eventsPlayed;                    // "<file>: <JSON path>" of each clip event checked
};

std::string Carried(const GameObject* o) {
    std::string s;
    for (const auto& c : o->components()) s += (s.empty() ? "" : ", ") + c->type().name;
    return s.empty() ? "nothing" : s;
}

// Empty when a component of o takes op with arg (as a message sent by name would reach it), else why not.
std::string Unresolved(const GameObject* o, const std::string& op, const Value& arg) {
    std::string overloads;
    for (const auto& c : o->components()) {
        if (c->type().BestOp(op, arg)) return {};
        if (!c->type().FindOps(op).empty()) overloads += (overloads.empty() ? "" : ", ") + c->type().name + "." + op;
    }
    std::string why = overloads.empty() ? "no operation \"" + op + "\" on " + o->path()
                                        : "no overload of " + overloads + " on " + o->path() + " takes " + arg.describe();
    return why + " (it carries " + Carried(o) + ")";
}

std::string Where(const AuthoredContent& tree, const eng::Component* c) {
    const std::string& entry = tree.EntryOf(c);
    return tree.file() + ": " + (entry.empty() ? c->gameObject()->path() + " (" + c->type().name + " from a template)" : entry);
}

void CheckClipEvents(const AuthoredContent& tree, GameObject* o, const eng::Animator& a, Report& r) {
    std::set<const eng::ClipEvent*> seen;
    for (const auto& layer : a.controller->layers)
        for (const auto& state : layer.states)
            for (const auto& motion : state.motions)
                for (const auto& e : motion.clip->events) {
                    if (!seen.insert(&e).second) continue;
                    ++r.clipEvents;
                    r.eventsPlayed.insert(e.file + ": " + e.path);
                    if (std::string why = Unresolved(o, e.op, e.arg); !why.empty())
                        r.problems.push_back(e.file + ": " + e.path + "/op: clip event \"" + e.op + "\" of " +
                                             motion.clip->name + " (state " + state.fullPath + " of " +
                                             a.controller->file + ", played by the animator at " + Where(tree, &a) +
                                             "): " + why);
                }
}

void CheckButton(const AuthoredContent& tree, const eng::ui::Button& b, Report& r) {
    for (size_t i = 0; i < b.onClick.size(); ++i) {
        const auto& call = b.onClick[i];
        ++r.buttonCalls;
        std::string where = Where(tree, &b) + "/fields/onClick/" + std::to_string(i);
        if (!call.target.alive()) r.problems.push_back(where + "/target: button binding \"" + call.op + "\" has no target");
        else if (std::string why = Unresolved(call.target.get(), call.op, call.Argument()); !why.empty())
            r.problems.push_back(where + "/op: button binding \"" + call.op + "\" of " + b.gameObject()->path() + ": " + why);
    }
}

void CheckTree(const AuthoredContent& tree, Report& r) {
    for (GameObject* o : tree.Objects())
        for (const auto& c : o->components()) {
            if (auto* a = dynamic_cast<const eng::Animator*>(c.get()); a && a->controller) CheckClipEvents(tree, o, *a, r);
            if (auto* b = dynamic_cast<const eng::ui::Button*>(c.get())) CheckButton(tree, *b, r);
        }
}

// The object an input map's target names in a scene as written: a path, or "Type.field" (the object that
// field of the first component of that type references).
GameObject* InputTarget(const AuthoredContent& scene, const std::string& target) {
    if (target.front() == '/') return scene.Find(target);
    auto dot = target.rfind('.');
    const eng::TypeInfo* type = dot == std::string::npos ? nullptr : eng::Registry::Find(target.substr(0, dot));
    const eng::FieldInfo* field = type ? type->FindField(target.substr(dot + 1)) : nullptr;
    if (!field || !field->objectRef) return nullptr;
    for (GameObject* o : scene.Objects())
        if (eng::Component* c = o->GetComponent(*type)) return field->objectRef(c);
    return nullptr;
}

// What a binding of that kind drives on its target: a stick moves a joystick; a button press and a drag
// reach the target's pointer handler (it or a parent).
std::string ControlProblem(const eng::input::Binding& b, GameObject* o) {
    using eng::input::Binding;
    if (b.kind == Binding::Stick)
        return o->GetComponent<eng::ui::Joystick>() ? "" : "a stick binding's target has no eng.ui.Joystick";
    unsigned kind = b.kind == Binding::Button ? eng::ui::kPointerPress : eng::ui::kPointerDrag;
    if (eng::ui::FindPointerHandler(o, kind)) return {};
    return std::string("nothing on it or above it takes a ") + (b.kind == Binding::Button ? "press" : "drag");
}

// The scene and its variants share the map; a form may lack a control the others have (the brawler's
// camera drag, the arena's pick-up button), but each target is in one form at least.
void CheckInputMap(const std::string& dir, const std::string& scene, Report& r) {
    eng::input::InputSystem::SceneMap map;
    std::string error;
    if (!eng::input::InputSystem::ReadMap(scene, map, error)) {
        r.problems.push_back(error);
        return;
    }
    std::string mapFile = dir + "/input/" + scene + ".json";
    std::vector<std::unique_ptr<AuthoredContent>> forms;
    for (const auto& e : fs::directory_iterator(dir + "/scenes")) {
        std::string file = e.path().filename().string();
        bool variant = file.rfind(scene + ".", 0) == 0 && file.find('.', scene.size() + 1) == file.size() - 5;
        if (file == scene + ".json" || variant) forms.push_back(AuthoredContent::Scene(e.path().string()));
    }
    if (forms.empty()) r.problems.push_back(mapFile + ": no scene \"" + scene + "\" in " + dir + "/scenes");
    for (size_t i = 0; i < map.defaults.size(); ++i) {
        const auto& b = map.defaults[i];
        if (b.target.empty() || forms.empty()) continue; // an action game code reads
        ++r.inputTargets;
        std::string where = mapFile + ": /bindings/" + std::to_string(i) + "/target: \"" + b.name + "\" drives \"" +
                            b.target + "\"";
        bool found = false;
        for (const auto& form : forms)
            if (GameObject* o = InputTarget(*form, b.target)) {
                found = true;
                if (std::string why = ControlProblem(b, o); !why.empty())
                    r.problems.push_back(where + " in " + form->file() + ": " + why);
            }
        if (!found) {
            std::string files;
            for (const auto& form : forms) files += (files.empty() ? "" : ", ") + form->file();
            r.problems.push_back(where + ": no such object in " + files);
        }
    }
}

// Every scene (variants too) and template under dir, and every input map against its scene.
Report CheckContent(const std::string& dir) {
    eng::test::TestWorld w(dir); // content from dir, assets loaded afresh
    Report r;
    auto guarded = [&](const std::string& file, auto&& fn) {
        try {
            fn();
        } catch (const eng::ContentError& e) {
            r.problems.push_back(std::string(e.what()));
        } catch (const std::exception& e) {
            r.problems.push_back(file + ": " + e.what());
        }
    };
    for (const auto& e : fs::directory_iterator(dir + "/scenes"))
        if (e.path().filename() != "build.json")
            guarded(e.path().string(), [&] { CheckTree(*AuthoredContent::Scene(e.path().string()), r); });
    for (const auto& e : fs::recursive_directory_iterator(dir + "/templates"))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            std::string name = fs::relative(e.path(), dir + "/templates").replace_extension().generic_string();
            guarded(e.path().string(), [&] { CheckTree(*AuthoredContent::Template(name), r); });
        }
    for (const auto& e : fs::directory_iterator(dir + "/input"))
        guarded(e.path().string(), [&] { CheckInputMap(dir, e.path().stem().string(), r); });
    // An event of a clip that no animator's states play has nothing to reach: it would never fire.
    for (const auto& e : fs::directory_iterator(dir + "/clips")) {
        std::string error;
        auto set = eng::Resources::Load<eng::ClipSet>(e.path().stem().string(), error);
        if (!set) r.problems.push_back(error);
        else
            for (const auto& clip : set->clips)
                for (const auto& ev : clip->events)
                    if (!r.eventsPlayed.count(ev.file + ": " + ev.path))
                        r.problems.push_back(ev.file + ": " + ev.path + "/op: clip event \"" + ev.op + "\" of " + clip->name +
                                             ": no state of an animator in a scene or template plays its clip");
    }
    return r;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

} // namespace

TEST(ContentNames, EveryClipEventButtonBindingAndInputTargetResolvesOnItsObject) {
    Report r = CheckContent(HEROCITY_CONTENT_DIR);
    EXPECT_TRUE(r.problems.empty()) << Lines(r.problems);
    // It did look (every clip event, above): the menu's bindings and the maps of three scenes too.
    EXPECT_GT(r.buttonCalls, 0);
    EXPECT_GT(r.inputTargets, 0);
}

// A copy of the game's content with one name changed: the check names the file, the JSON path, the name
// and the object it should have reached, and nothing else.
TEST(ContentNames, ANameChangedInARealFileIsReportedWhereItIsWritten) {
    struct Case {
        const char* file;    // under content/
        const char* pointer; // the JSON value changed
        nlohmann::json value;
        std::vector<std::string> expect; // in every problem reported
        const char* reportedIn = nullptr; // the file every problem names first, when not the one changed
    };
    const Case cases[] = {
        {"clips/Hulk.json", "/clips/6/events/0/op", "OnFitt",
         {"clips/Hulk.json: /clips/6/events/0/op: clip event \"OnFitt\" of Punch1 (state Base Layer.Punch1 of ", "no operation \"OnFitt\" on /绿巨人 (it carries eng.Animator"}},
        {"scenes/ManueScence.json", "/objects/3/children/1/children/0/children/2/components/2/fields/onClick/0/op",
         "OnChoseRole",
         {"scenes/ManueScence.json: /objects/3/children/1/children/0/children/2/components/2/fields/onClick/0/op",
          "\"OnChoseRole\"", "no operation \"OnChoseRole\" on /MenuCanvas/ChoseRolePanel"}},
        {"scenes/ManueScence.json", "/objects/3/children/1/children/0/children/2/components/2/fields/onClick/0/arg",
         "second",
         {"/fields/onClick/0/op: button binding \"OnChooseRole\"", "takes string \"second\""}},
        {"input/FreeModeGame.json", "/bindings/4/target", "/Canvas/MainUI/Jinneg_Btn/JinegBtn/FistBtn",
         {"input/FreeModeGame.json: /bindings/4/target: \"fight\" drives \"/Canvas/MainUI/Jinneg_Btn/JinegBtn/FistBtn\"",
          ": no such object in /tmp"}},
        // The punch state plays the idle clip: the punch's events would never fire.
        {"controllers/Humanoid.json", "/layers/0/states/2/clip", "Humanoid/Idle",
         {"clips/Humanoid.json: /clips/3/events/", "of Punch: no state of an animator in a scene or template plays its clip"},
         "clips/Humanoid.json"},
    };
    for (const auto& c : cases) {
        fs::path dir = fs::temp_directory_path() / ("content-names-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(HEROCITY_CONTENT_DIR, dir, fs::copy_options::recursive);
        fs::path file = dir / c.file;
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        ASSERT_TRUE(doc.contains(nlohmann::json::json_pointer(c.pointer))) << c.file << c.pointer;
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::ofstream(file) << doc.dump(1);

        Report r = CheckContent(dir.string());
        fs::remove_all(dir);
        ASSERT_FALSE(r.problems.empty()) << c.file << c.pointer;
        for (const auto& p : r.problems) {
            EXPECT_EQ(p.rfind(dir.string() + "/" + (c.reportedIn ? c.reportedIn : c.file) + ": ", 0), 0u) << p;
            for (const auto& e : c.expect) EXPECT_NE(p.find(e), std::string::npos) << "expected \"" << e << "\" in\n" << p;
        }
    }
}
