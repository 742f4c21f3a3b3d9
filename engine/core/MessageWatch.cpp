/*
 * Keeps one shared list of live watches, joined on construction and left on destruction, and hands
 * each message to the watches of its world in the order they were made.
 */
#include "engine/core/MessageWatch.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {
namespace {
std::vector<MessageWatch*> g_watches;
} // namespace

MessageWatch::MessageWatch(World& world, Fn fn) : world_(&world), fn_(std::move(fn)) { g_watches.push_back(this); }

MessageWatch::~MessageWatch() { g_watches.erase(std::find(g_watches.begin(), g_watches.end(), this)); }

void NotifyMessageWatches(const World* world, GameObject& target, std::string_view name, const Value& arg) {
    if (g_watches.empty() || !world) return;
    // A copy: a watcher may start or end watches.
    const std::vector<MessageWatch*> watches = g_watches;
    const SentMessage m{target, name, arg, World::Running()};
    // A watch started by a callback is not in the copy, so it does not receive this message.
    for (MessageWatch* w : watches)
        if (w->world_ == world && std::find(g_watches.begin(), g_watches.end(), w) != g_watches.end())
            w->fn_(m);
}

} // namespace eng
