/*
 * Reads the variant inside Value for callers that dispatch arguments. kind() maps the stored
 * alternative to an ArgKind, convertsTo tests a conversion beforehand, and the as... getters
 * perform it or throw a GameError whose text comes from describe().
 */
#include "engine/core/Value.h"

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace eng {

void ThrowDeadRef(const char* typeName) {
    throw GameError(std::string("use of a destroyed or missing ") + typeName);
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::List: return "list";
    case ArgKind::Any: return "any";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

ArgKind Value::kind() const {
    // The numbers follow the order of the alternatives in v_'s declaration; reordering them there
    // means changing this switch too. Any is never returned: it is only something to ask for.
    switch (v_.index()) {
    case 0: return ArgKind::None;
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::Bool;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Object;
    default: return ArgKind::List;
    }
}

bool Value::convertsTo(ArgKind k) const {
    ArgKind mine = kind();
    if (k == ArgKind::Any || k == mine) return true;
    return k == ArgKind::Float && mine == ArgKind::Int; // widening only
}

// get_if matches the exact alternative, so a float or bool is refused, not rounded or cast.
int Value::asInt() const {
    if (auto* p = std::get_if<int>(&v_)) return *p;
    throw GameError("argument is " + describe() + ", not an int");
}
float Value::asFloat() const {
    if (auto* p = std::get_if<float>(&v_)) return *p;
    // The one widening that convertsTo allows; the two must agree. Ints beyond 2^24 may lose
    // precision.
    if (auto* p = std::get_if<int>(&v_)) return float(*p);
    throw GameError("argument is " + describe() + ", not a float");
}
bool Value::asBool() const {
    if (auto* p = std::get_if<bool>(&v_)) return *p;
    throw GameError("argument is " + describe() + ", not a bool");
}
// The reference points into this Value and is good only while it lives unchanged.
const std::string& Value::asString() const {
    if (auto* p = std::get_if<std::string>(&v_)) return *p;
    throw GameError("argument is " + describe() + ", not a string");
}
// A wrong kind throws, while a destroyed object yields nullptr, so callers must check the result.
GameObject* Value::asObject() const {
    if (auto* p = std::get_if<Ref<GameObject>>(&v_)) return p->get();
    throw GameError("argument is " + describe() + ", not an object");
}
const Value::List& Value::asList() const {
    if (auto* p = std::get_if<List>(&v_)) return *p;
    throw GameError("argument is " + describe() + ", not a list");
}

std::string Value::describe() const {
    switch (kind()) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int " + std::to_string(std::get<int>(v_));
    case ArgKind::Float: return "float " + std::to_string(std::get<float>(v_));
    case ArgKind::Bool: return std::get<bool>(v_) ? "bool true" : "bool false";
    case ArgKind::String: return "string \"" + std::get<std::string>(v_) + "\"";
    case ArgKind::Object: {
        auto* o = std::get<Ref<GameObject>>(v_).get();
        return o ? "object " + o->path() : "destroyed object";
    }
    default: {
        std::string s = "list (";
        const auto& l = std::get<List>(v_);
        // Nested lists recurse: a list of 1 and true reads "list (int 1, bool true)", an empty one
        // "list ()".
        for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].describe();
        return s + ")";
    }
    }
}

} // namespace eng
