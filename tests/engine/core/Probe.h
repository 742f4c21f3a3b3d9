/*
 * Gives the tests components whose callbacks and operations can be observed from outside. Life
 * cycle callbacks and operations pass through Note into the journal, and JournalText joins it into
 * one string to compare. The per-frame callbacks only raise counters, which keeps the journal
 * short. Each Describe lists the fields and operations that the engine can reach by name.
 */
#pragma once
// Small components for the engine core tests: they write what happens to them into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace probe {

// Returns the one static vector by reference. Entries stay from test to test until a caller clears
// them.
std::vector<std::string>& Journal();
std::string JournalText(); // "a,b,c"
void Note(const std::string& s);
void RegisterProbeTypes(); // the components below, named by the fixture scenes

class Probe : public eng::Component {
    HC_COMPONENT(Probe)
public:
    std::string id = "p";
    int hp = 10;
    float speed = 1.5f;
    bool flag = false;
    eng::Ref<eng::GameObject> target;
    std::vector<int> values;
    // These counters and throwInUpdate are not in Describe, so they are reached from C++ and not
    // as described fields.
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    bool throwInUpdate = false;

    void Awake() override { Note(id + ".awake"); }
    void OnEnable() override { Note(id + ".enable"); }
    void Start() override { Note(id + ".start"); }
    void Update() override {
        // Counted before the throw, so an Update that fails still shows up in the count.
        ++updates;
        if (throwInUpdate) throw eng::GameError("boom");
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note(id + ".disable"); }
    void OnDestroy() override { Note(id + ".destroy"); }
    void OnApplicationPause(bool p) override { Note(id + (p ? ".pause" : ".resume")); }
    void OnApplicationQuit() override { Note(id + ".quit"); }

    void Hit() { Note(id + ".Hit()"); }
    void Hit(int d) { Note(id + ".Hit(" + std::to_string(d) + ")"); }
    void Flag(bool b) { Note(id + ".Flag(" + std::string(b ? "true" : "false") + ")"); }
    // Written as whole tenths to keep the text short: 1.5 becomes 15. Further digits are cut off.
    void Speed(float f) { Note(id + ".Speed(" + std::to_string(int(f * 10)) + ")"); }
    // A null object is written as "null" and never dereferenced.
    void Touch(eng::GameObject* o) { Note(id + ".Touch(" + (o ? o->name() : std::string("null")) + ")"); }
    void Say(std::string s) { Note(id + ".Say(" + s + ")"); }
    void Ping() { Note(id + ".Ping"); }
    void Fail() { throw eng::GameError("Fail called"); }

    static void Describe(eng::TypeBuilder<Probe>& t) {
        t.field("id", &Probe::id).field("hp", &Probe::hp).field("speed", &Probe::speed).field("flag", &Probe::flag);
        t.field("target", &Probe::target).field("values", &Probe::values);
        // The casts choose between the two overloads, since &Probe::Hit alone is ambiguous. Both
        // go under one name.
        t.op("Hit", static_cast<void (Probe::*)()>(&Probe::Hit))
            .op("Hit", static_cast<void (Probe::*)(int)>(&Probe::Hit))
            .op("Flag", &Probe::Flag)
            .op("Speed", &Probe::Speed)
            .op("Touch", &Probe::Touch)
            .op("Say", &Probe::Say)
            .op("Ping", &Probe::Ping)
            .op("Fail", &Probe::Fail);
    }
};

// Only an int overload: a message without an argument does not fit it.
class IntOnly : public eng::Component {
    HC_COMPONENT(IntOnly)
public:
    void Hit(int d) { Note("IntOnly.Hit(" + std::to_string(d) + ")"); }
    static void Describe(eng::TypeBuilder<IntOnly>& t) { t.op("Hit", &IntOnly::Hit); }
};

struct Slot {
    HC_RECORD(Slot)
    std::string label;
    int count = 0;
    // Together with Holder::slots this puts an object reference inside a record inside a list.
    eng::Ref<eng::GameObject> where;
    static void Describe(eng::TypeBuilder<Slot>& t) {
        t.field("label", &Slot::label).field("count", &Slot::count).field("where", &Slot::where);
    }
};

class Holder : public eng::Component {
    HC_COMPONENT(Holder)
public:
    eng::Ref<Probe> probe;
    std::vector<Slot> slots;
    static void Describe(eng::TypeBuilder<Holder>& t) { t.field("probe", &Holder::probe).field("slots", &Holder::slots); }
};

// A derived component: inherits the fields and operations of Probe.
class SubProbe : public Probe {
    HC_COMPONENT(SubProbe)
public:
    int extra = 0;
    // Only the added field is listed. The rest comes through Probe, named as the base in
    // HC_REGISTER.
    static void Describe(eng::TypeBuilder<SubProbe>& t) { t.field("extra", &SubProbe::extra); }
};

// Described (HC_REGISTER) but not listed in RegisterProbeTypes(): content cannot name it.
class Unlisted : public eng::Component {
    HC_COMPONENT(Unlisted)
};

// Looks around from its creation routine: by name, by child path and by type.
class Looker : public eng::Component {
    HC_COMPONENT(Looker)
public:
    // The notes record what can be found at the moment Awake runs, and so how much of the scene
    // exists by then.
    void Awake() override {
        auto& w = world();
        auto seen = [](const void* p) { return std::string(p ? "found" : "missing"); };
        Note("root:" + seen(w.Find("Later")));
        Note("child:" + seen(w.Find("Own Child")));
        Note("path:" + seen(w.Find("Looker/Own Child")));
        auto* later = w.FindObjectOfType<SubProbe>();
        // Writes the id and not just "found", which also shows whether that component's fields
        // were filled in yet.
        Note("type:" + (later ? later->id : std::string("missing")));
    }
};

} // namespace probe
