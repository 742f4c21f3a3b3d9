#pragma once
// Records the messages sent to chosen objects, so that a test asserts on what they received:
//
//   eng::test::MessageProbe probe(t.world());
//   probe.Watch(enemy);
//   ...                                                            // the hero punches
//   EXPECT_EQ(probe.Sum(enemy, Msg::BeAttack), 40);               // the damage it was dealt
//   EXPECT_EQ(probe.Texts(fighter), (std::vector<std::string>{"BeHitBig", "BeAttack 15"}));
//   EXPECT_EQ(probe.Of(enemy, Msg::BeAttack)[0].sender, "Modularity.HulkEventCtrl");
//
// Every message counts, whether a component of the object takes it or not, in the order sent. The
// probe belongs to the world it is made with and goes before it.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MessageWatch.h"
#include "engine/core/World.h"

namespace eng::test {

// One message as its target received it.
struct Received {
    std::string name;
    Value arg;
    std::string sender;          // the type of the component whose routine sent it; "" from outside (the test)
    Ref<GameObject> senderObject; // that component's object
    double time = 0;             // the world's simulation time when it was sent

    // "BeAttack 15", "BeHitBig", "OnBeHit Rocket": the name, then the argument if there is one.
    std::string text() const {
        switch (arg.kind()) {
        case ArgKind::None: return name;
        case ArgKind::Int: return name + " " + std::to_string(arg.asInt());
        case ArgKind::Float: {
            char b[32];
            std::snprintf(b, sizeof b, "%g", arg.asFloat());
            return name + " " + b;
        }
        case ArgKind::Bool: return name + (arg.asBool() ? " true" : " false");
        case ArgKind::String: return name + " " + arg.asString();
        case ArgKind::Object: return name + " " + (arg.asObject() ? arg.asObject()->name() : std::string("<destroyed>"));
        default: return name + " " + arg.describe();
        }
    }
};

class MessageProbe {
public:
    explicit MessageProbe(World& world) : watch_(world, [this](const SentMessage& m) { record(m); }) {}

    // Records what o receives from now on; returns o.
    GameObject* Watch(GameObject* o) {
        watched_.emplace_back(o);
        return o;
    }

    // What o received, in order; of one message only when it is given.
    std::vector<Received> Of(const GameObject* o) const { return select(o, {}); }
    template <class M> std::vector<Received> Of(const GameObject* o, const M& message) const {
        return select(o, message.name());
    }
    template <class M> int Count(const GameObject* o, const M& message) const { return int(Of(o, message).size()); }
    // The arguments of one message added up (a message whose argument is no int fails the test with a throw).
    template <class M> int Sum(const GameObject* o, const M& message) const {
        int sum = 0;
        for (const Received& r : Of(o, message)) sum += r.arg.asInt();
        return sum;
    }
    // Each received message as text (see Received::text).
    std::vector<std::string> Texts(const GameObject* o) const {
        std::vector<std::string> out;
        for (const Received& r : Of(o)) out.push_back(r.text());
        return out;
    }
    void Clear() { got_.clear(); }

private:
    struct Entry {
        Ref<GameObject> target;
        Received what;
    };
    void record(const SentMessage& m) {
        bool watched = false;
        for (const auto& w : watched_) watched = watched || w.get() == &m.target;
        if (!watched) return;
        Received r{std::string(m.name), m.arg, "", {}, m.target.world().time().time};
        if (m.sender) {
            r.sender = m.sender->type().name;
            r.senderObject = m.sender->gameObject();
        }
        got_.push_back({Ref<GameObject>(&m.target), std::move(r)});
    }
    std::vector<Received> select(const GameObject* o, std::string_view name) const {
        std::vector<Received> out;
        for (const Entry& e : got_)
            if (e.target.get() == o && (name.empty() || e.what.name == name)) out.push_back(e.what);
        return out;
    }

    std::vector<Ref<GameObject>> watched_;
    std::vector<Entry> got_;
    MessageWatch watch_; // last: it ends before what it writes into goes
};

} // namespace eng::test
