#pragma once
// A list of callbacks that may change while it is being walked: a callback may add callbacks (they wait
// until the walk is over, then join at their place, and run from the next walk on) and remove any,
// itself included (a removed one is not called again, even later in the same walk, and goes once the
// walk is over). Walks may nest; the list settles when the outermost one ends.
#include <algorithm>
#include <functional>
#include <vector>

namespace eng {

template <class... A> class CallbackList {
public:
    using Fn = std::function<void(A...)>;

    CallbackList() = default;
    // A copy has the callbacks on the list (and those waiting to join it), and is not being walked.
    CallbackList(const CallbackList& o) : entries_(o.entries_), pending_(o.pending_), next_(o.next_) { settle(); }
    CallbackList& operator=(const CallbackList& o) {
        if (this == &o) return *this;
        Clear();
        for (auto* from : {&o.entries_, &o.pending_})
            for (auto& e : *from) pending_.push_back(e);
        next_ = std::max(next_, o.next_);
        settle();
        return *this;
    }
    // A callback may destroy the list it is on (a button whose click loads another scene): the walk
    // then ends without touching it again.
    ~CallbackList() {
        if (gone_) *gone_ = true;
    }

    // Returns the id that removes it again (never 0).
    int Add(Fn fn) { return insert(std::move(fn), false); }
    // Runs before those already there (from the next walk on, when added during one).
    int AddFirst(Fn fn) { return insert(std::move(fn), true); }
    void Remove(int id) {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (e.id == id) e.removed = true;
        settle();
    }
    void Clear() {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list) e.removed = true;
        settle();
    }
    // Callbacks that are on the list (those waiting for a walk to end count; removed ones do not).
    int size() const {
        int n = 0;
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list) n += !e.removed;
        return n;
    }
    bool empty() const { return size() == 0; }

    // Calls each callback through call(fn), in order: call(const Fn&) may wrap it (a fault barrier).
    template <class Call> void Walk(Call&& call) {
        ++walking_;
        bool gone = false;
        struct End {
            CallbackList& l;
            bool& gone;
            bool* outer;
            ~End() {
                if (gone) {
                    if (outer) *outer = true; // the walks around this one end too
                    return;
                }
                l.gone_ = outer;
                --l.walking_;
                l.settle();
            }
        } end{*this, gone, gone_};
        gone_ = &gone;
        const size_t n = entries_.size(); // nothing is added to entries_ while walking
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].removed) call(entries_[i].fn);
            if (gone) return;
        }
    }
    void operator()(A... args) {
        Walk([&](const Fn& fn) { fn(args...); });
    }

private:
    struct Entry {
        int id;
        bool first;
        bool removed = false;
        Fn fn;
    };
    int insert(Fn fn, bool first) {
        int id = next_++;
        pending_.push_back({id, first, false, std::move(fn)});
        settle();
        return id;
    }
    void settle() {
        if (walking_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        // A callback added by one being moved in can add more: take the list out before moving it in.
        while (!pending_.empty()) {
            auto add = std::move(pending_);
            pending_.clear();
            for (auto& e : add) {
                if (e.removed) continue;
                if (e.first) entries_.insert(entries_.begin(), std::move(e));
                else entries_.push_back(std::move(e));
            }
        }
    }

    std::vector<Entry> entries_, pending_;
    int next_ = 1;
    int walking_ = 0;
    bool* gone_ = nullptr; // the innermost walk's, set when the list is destroyed under it
};

} // namespace eng
