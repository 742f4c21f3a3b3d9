#pragma once
// The static event hub: listeners register typed callbacks for an event kind; a broadcast calls every
// callback of that kind with the sender's arguments, synchronously, in the order they were added.
// Errors are raised as eng::GameError with the hub's own texts.
#include <any>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/base/Error.h"

enum class EventCentType {
    COUCH = 0,
    BLOODCHANGE_UI = 1,
    MESSION_UI = 2,
    FIT_COUNT = 3,
    VIDEO_CALLBACK = 4,
    AD_PAUSE_GAME = 5,
};
const char* EnumName(EventCentType t);

namespace detail {
template <class T> std::string ArgTypeName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return typeid(T).name();
}
} // namespace detail

// A callback of 0 to 5 typed arguments. Two callbacks are equal when they name the same method on the
// same object (or the same free function).
template <class... A>
class CallBack {
    static_assert(sizeof...(A) <= 5, "CallBack takes at most five arguments");

public:
    template <class C>
    CallBack(C* obj, void (C::*method)(A...)) : obj_(obj), thunk_(&CallMember<C>) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_.data(), &method, sizeof(method));
    }
    explicit CallBack(void (*fn)(A...)) : obj_(nullptr), thunk_(&CallFree) {
        std::memcpy(key_.data(), &fn, sizeof(fn));
    }
    void operator()(A... args) const { thunk_(obj_, key_.data(), args...); }
    bool operator==(const CallBack& o) const { return obj_ == o.obj_ && thunk_ == o.thunk_ && key_ == o.key_; }

    static std::string KindName() {
        std::string s = "CallBack";
        if constexpr (sizeof...(A) > 0) {
            s += "<";
            ((s += detail::ArgTypeName<A>() + ","), ...);
            s.back() = '>';
        }
        return s;
    }

private:
    template <class C> static void CallMember(void* obj, const char* key, A... args) {
        void (C::*m)(A...);
        std::memcpy(&m, key, sizeof(m));
        (static_cast<C*>(obj)->*m)(args...);
    }
    static void CallFree(void*, const char* key, A... args) {
        void (*f)(A...);
        std::memcpy(&f, key, sizeof(f));
        f(args...);
    }
    void* obj_;
    void (*thunk_)(void*, const char*, A...);
    std::array<char, 16> key_{};
};

class EventCenter {
public:
    template <class... A> static void AddListener(EventCentType type, const CallBack<A...>& cb) {
        Entry& e = Table()[type]; // a missing entry is added empty
        if (e.list.has_value() && e.kind != typeid(CallBack<A...>))
            throw eng::GameError(Fill("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", type,
                                      e.kindName, CallBack<A...>::KindName()));
        if (!e.list.has_value()) {
            e.kind = typeid(CallBack<A...>);
            e.kindName = CallBack<A...>::KindName();
            e.list = std::vector<CallBack<A...>>{};
        }
        std::any_cast<std::vector<CallBack<A...>>&>(e.list).push_back(cb);
    }

    template <class... A> static void RemoveListener(EventCentType type, const CallBack<A...>& cb) {
        auto& table = Table();
        auto it = table.find(type);
        if (it == table.end()) throw eng::GameError(Fill("移除监听错误：没有事件码{0}", type));
        Entry& e = it->second;
        if (!e.list.has_value()) throw eng::GameError(Fill("移除监听错误：事件{0}没有对应的委托", type));
        if (e.kind != typeid(CallBack<A...>))
            throw eng::GameError(Fill("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}", type,
                                      e.kindName, CallBack<A...>::KindName()));
        auto& list = std::any_cast<std::vector<CallBack<A...>>&>(e.list);
        for (auto r = list.rbegin(); r != list.rend(); ++r) // the last matching one goes
            if (*r == cb) {
                list.erase(std::next(r).base());
                break;
            }
        if (list.empty()) table.erase(it);
    }

    template <class... Args> static void Broadcast(EventCentType type, Args&&... args) {
        using CB = CallBack<Arg<Args>...>;
        auto& table = Table();
        auto it = table.find(type);
        if (it == table.end()) return;
        Entry& e = it->second;
        if (!e.list.has_value() || e.kind != typeid(CB))
            throw eng::GameError(Fill("广播事件错误：事件{0}对应委托具有不同的类型", type));
        auto snapshot = std::any_cast<std::vector<CB>&>(e.list); // listeners added or removed meanwhile wait
        for (const auto& cb : snapshot) cb(Arg<Args>(args)...);
    }

    // For tests: whether the table has an entry for the event.
    static bool HasEntry(EventCentType type) { return Table().count(type) > 0; }

private:
    // A string literal argument is sent as a string.
    template <class T>
    using Arg = std::conditional_t<std::is_convertible_v<T, const char*> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                   std::string, std::decay_t<T>>;
    struct Entry {
        std::type_index kind = typeid(void);
        std::string kindName;
        std::any list; // std::vector<CallBack<A...>>; no value while the entry is empty
    };
    static std::map<EventCentType, Entry>& Table();
    static std::string Fill(std::string text, EventCentType type, const std::string& a = {}, const std::string& b = {});
};
