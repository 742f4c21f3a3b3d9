#pragma once
// Internal: the run state of one timed sequence.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class Component;

struct SequenceState {
    uint64_t id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Task::Handle top;
    std::coroutine_handle<> leaf; // the innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    long notBeforeFrame = 0;
    std::function<bool()> pred;
    bool finished = false;
    bool stopRequested = false;
};
} // namespace eng
