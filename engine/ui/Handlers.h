#pragma once
// Handlers added in code (closures), each removable by the id Add returned. Invoke runs each handler
// behind the fault barrier; handlers may add or remove handlers while they run (see CallbackList).
#include "engine/core/Callbacks.h"
#include "engine/core/World.h"

namespace eng::ui {

template <class... A> class HandlerList {
public:
    int Add(std::function<void(A...)> fn) { return list_.Add(std::move(fn)); }
    void Remove(int id) { list_.Remove(id); }
    void Clear() { list_.Clear(); }
    int size() const { return list_.size(); }
    void Invoke(const char* what, const Component* owner, A... args) {
        list_.Walk([&](const auto& fn) { World::Guard(what, owner, [&] { fn(args...); }); });
    }

private:
    CallbackList<A...> list_;
};

} // namespace eng::ui
