#pragma once
// Watching the messages sent to the objects of a world, for tests and debugging tools:
//
//   eng::MessageWatch watch(world, [&](const eng::SentMessage& m) { seen.push_back(std::string(m.name)); });
//
// The watcher sees every message as it is sent (declared ones and those sent by name: clip events,
// button bindings), before any receiver runs, whether or not a component takes it. A watch belongs to
// one world and must not outlive it. While no watch exists a message costs nothing more.
#include <functional>
#include <string_view>

namespace eng {

class Component;
class GameObject;
class Value;
class World;

struct SentMessage {
    GameObject& target;
    std::string_view name;
    const Value& arg;
    // The component whose routine sent it (see World::Running); null when it came from outside any
    // (a test, the app's loop, an engine hook).
    const Component* sender;
};

class MessageWatch {
public:
    using Fn = std::function<void(const SentMessage&)>;
    MessageWatch(World& world, Fn fn);
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

private:
    friend void NotifyMessageWatches(const World* world, GameObject& target, std::string_view name, const Value& arg);
    World* world_;
    Fn fn_;
};

// Called by GameObject for each message it is sent (world: the target's, null off stage).
void NotifyMessageWatches(const World* world, GameObject& target, std::string_view name, const Value& arg);

} // namespace eng
