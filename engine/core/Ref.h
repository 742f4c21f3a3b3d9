#pragma once
// Weak handles across objects. A stored Ref to a destroyed object or component reads as "not alive";
// using it throws a recoverable GameError instead of touching freed memory.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/base/Error.h"

namespace eng {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { token_->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool isAlive() const { return token_->alive; }

protected:
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

[[noreturn]] void ThrowDeadRef(const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : p_(o.raw()), token_(o.token()) {}

    bool alive() const { return p_ && token_ && token_->alive; }
    explicit operator bool() const { return alive(); }
    // nullptr when empty or destroyed.
    T* get() const { return alive() ? p_ : nullptr; }
    T* operator->() const {
        if (!alive()) ThrowDeadRef(typeid(T).name());
        return p_;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        p_ = nullptr;
        token_.reset();
    }
    // Identity: two refs are equal when they were made from the same object (alive or not).
    bool operator==(const Ref& o) const { return token_ == o.token_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return !alive(); }

    T* raw() const { return p_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* p_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace eng
