#pragma once
// Handlers added in code (closures), each removable by the id Add returned. Invoke runs a snapshot, each
// handler behind the fault barrier, so handlers may add or remove handlers while they run.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace eng::ui {

template <class... A> class HandlerList {
public:
    int Add(std::function<void(A...)> fn) {
        handlers_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    int size() const { return int(handlers_.size()); }
    void Invoke(const char* what, const Component* owner, A... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot) World::Guard(what, owner, [&] { h.fn(args...); });
    }

private:
    struct Entry {
        int id;
        std::function<void(A...)> fn;
    };
    std::vector<Entry> handlers_;
    int next_ = 1;
};

} // namespace eng::ui
