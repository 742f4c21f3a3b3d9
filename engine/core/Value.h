#pragma once
// The argument of a named message, a delayed call or a clip event.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;

enum class ArgKind { None, Int, Float, Bool, String, Object, List, Any };
const char* ArgKindName(ArgKind k);

class Value {
public:
    using List = std::vector<Value>;
    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(float(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(GameObject* o) : v_(Ref<GameObject>(o)) {}
    Value(Ref<GameObject> o) : v_(std::move(o)) {}
    Value(List l) : v_(std::move(l)) {}

    ArgKind kind() const;
    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }

    // Conversions used by dispatch; they throw GameError when the value does not convert.
    bool convertsTo(ArgKind k) const;
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    const std::string& asString() const;
    GameObject* asObject() const; // nullptr for a destroyed object
    const List& asList() const;
    std::string describe() const;

private:
    std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, List> v_;
};

} // namespace eng
