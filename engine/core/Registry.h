#pragma once
// One type registry for components and records. A class declares, next to itself, its full name, its
// authored fields and its operations callable by name (messages, delayed calls, clip events, UI bindings):
//
//   class Spinner : public eng::Component {
//       HC_COMPONENT(Spinner)
//   public:
//       float speed = 90;
//       void Stop();
//       static void Describe(eng::TypeBuilder<Spinner>& t) {
//           t.field("speed", &Spinner::speed).op("Stop", &Spinner::Stop);
//       }
//   };
//   HC_REGISTER(Spinner, eng::Component)            // in Spinner.cpp: defines Spinner::StaticType()
//
// and is listed in its module's registration function (eng::Register<Spinner>() in, e.g.,
// game/demo/DemoTypes.cpp), which the app, the tests and the benchmarks call before loading content.
// Content finds only registered types, by their full name. Records (value types stored inline in fields)
// use HC_RECORD / HC_REGISTER_RECORD the same way.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Value.h"
#include "engine/core/base/Text.h"

namespace eng {

using json = nlohmann::json;
class GameObject;
struct TypeInfo;

// Reading fields from content: errors name the file and the JSON path.
struct ReadContext {
    std::string file;
    std::string path;            // JSON path of the value being read
    GameObject* owner = nullptr; // object whose component is being read (relative references)
    struct PendingRef {
        std::string target;   // object path as written
        std::string jsonPath; // where it was written
        GameObject* owner;
        std::function<void(GameObject*)> assign; // throws ContentError when the object does not fit
    };
    std::vector<PendingRef>* refs = nullptr;
    [[noreturn]] void fail(const std::string& problem) const;
};

struct WriteContext {
    bool forDump = true;
};

// Copying a live object: references into the copied subtree are moved to the copy.
struct CopyContext {
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
    GameObject* map(GameObject* o) const;
    Component* map(Component* c) const;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(void*, const json&, ReadContext&)> read;
    std::function<json(const void*, WriteContext&)> write;
    std::function<void(const void*, void*, const CopyContext&)> copy;
    // For reference fields: the object referenced (nullptr when empty), else unset.
    std::function<GameObject*(const void*)> objectRef;
};

struct OpInfo {
    std::string name;
    ArgKind param = ArgKind::None;
    std::function<void(void*, const Value&)> call; // receives the Component* (or record*) as void*
};

enum PhaseBits : unsigned { kPhaseUpdate = 1, kPhaseLate = 2, kPhaseFixed = 4 };

struct TypeInfo {
    std::string name; // full name with namespaces joined by '.', e.g. "FIGHT3D.LVCtrl"
    std::string shortName;
    const TypeInfo* base = nullptr;
    std::type_index cpp = typeid(void);
    bool isComponent = false;
    unsigned phases = 0;
    std::function<std::unique_ptr<Component>()> create; // components only; empty when abstract
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view field) const; // own and inherited
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const; // base fields first
    // Overloads named op, most derived first.
    std::vector<const OpInfo*> FindOps(std::string_view op) const;
    // The overload of op a call with arg reaches (exact kind first, then an int widened to a float, then
    // one without a parameter, which ignores the argument); nullptr when none fits or there is no op.
    const OpInfo* BestOp(std::string_view op, const Value& arg) const;
};

class Registry {
public:
    static void Add(TypeInfo& info);
    // By full name ("FIGHT3D.LVCtrl"); a short name is accepted when it is unique.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index t);
    static std::vector<const TypeInfo*> All();
    // By full name only, as content names types; for a name that is not one, problem says why (a short
    // or "::" spelling of a registered type: use its full name; no such type registered).
    static const TypeInfo* FindFull(std::string_view name, std::string& problem);
};

// Makes T known by name (content, replays, state dumps). Called from the registration function of T's
// module or subsystem; registering again does nothing.
template <class T> void Register() { Registry::Add(const_cast<TypeInfo&>(T::StaticType())); }

// ---- value codecs -------------------------------------------------------------------------------

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };
template <class T> concept Described = requires { T::StaticType(); };

// A reference to an asset by name (template, text, texture, clip...), loaded through Resources.
template <class T> struct Asset {
    std::string name;
    std::shared_ptr<T> ptr;
    T* get() const { return ptr.get(); }
    T* operator->() const {
        if (!ptr) throw GameError("missing asset \"" + name + "\"");
        return ptr.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return bool(ptr); }
};
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<Asset<T>> : std::true_type { using type = T; };

namespace codec {
std::string PathOf(const GameObject* o);
GameObject* ObjectOf(const Component* c);
Component* FindComponentOn(GameObject* o, const TypeInfo& t);
void ReadDescribed(const TypeInfo& t, void* obj, const json& j, ReadContext& ctx);
json WriteDescribed(const TypeInfo& t, const void* obj, WriteContext& ctx);
void CopyDescribed(const TypeInfo& t, const void* src, void* dst, const CopyContext& ctx);
std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& name, std::string& error);

template <class T> const char* KindName() {
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return "an integer";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a string";
    else return "a value";
}

// The one way content numbers are read: a JSON number as T, or ctx.fail with the reason (not a number, not
// whole, beyond T's range, or a float value no float can use: see Text::FloatProblem).
template <class T> T ReadNumber(const json& j, ReadContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) ctx.fail("expected an integer");
        bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) ctx.fail("integer out of range");
        return j.get<T>();
    } else {
        if (!j.is_number()) ctx.fail("expected a number");
        double d = j.get<double>();
        if (const char* problem = Text::FloatProblem(d)) ctx.fail(problem);
        return T(d);
    }
}
// The same for readers that keep their own file and path.
float ReadFloat(const json& j, const std::string& file, const std::string& path);

template <class T> void Read(const json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.fail("expected a boolean");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        out = ReadNumber<T>(j, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) ctx.fail("expected an integer (enumerator value)");
        out = T(ReadNumber<std::underlying_type_t<T>>(j, ctx));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.fail("expected a string");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        constexpr int n = T::length();
        if (!j.is_array() || int(j.size()) != n) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
            out[i] = ReadNumber<float>(j[i], ctx);
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::type;
        if (j.is_null()) { out.reset(); return; }
        if (!j.is_string()) ctx.fail("expected an object path or null");
        if (!ctx.refs) ctx.fail("references are not allowed here");
        T* slot = &out;
        std::string where = ctx.path;
        std::string file = ctx.file;
        ctx.refs->push_back({j.get<std::string>(), where, ctx.owner, [slot, where, file](GameObject* o) {
                                 if constexpr (std::is_same_v<Target, GameObject>) {
                                     *slot = o;
                                 } else {
                                     Component* c = FindComponentOn(o, Target::StaticType());
                                     if (!c)
                                         throw ContentError(file, where,
                                                            "object " + PathOf(o) + " has no " + Target::StaticType().name);
                                     *slot = static_cast<Target*>(c);
                                 }
                             }});
    } else if constexpr (IsAsset<T>::value) {
        using A = typename IsAsset<T>::type;
        if (j.is_null()) { out = {}; return; }
        if (!j.is_string()) ctx.fail("expected an asset name or null");
        out.name = j.get<std::string>();
        std::string err;
        out.ptr = std::static_pointer_cast<A>(LoadAsset(typeid(A), out.name, err));
        if (!out.ptr) ctx.fail(err);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        if (!j.is_array()) ctx.fail("expected an array of booleans");
        out.assign(j.size(), false);
        std::string base = ctx.path;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.path = base + "/" + std::to_string(i);
            bool b = false;
            Read(j[i], b, ctx);
            out[i] = b;
        }
        ctx.path = base;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ctx.fail("expected an array");
        out.clear();
        out.resize(j.size());
        std::string base = ctx.path;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.path = base + "/" + std::to_string(i);
            Read(j[i], out[i], ctx);
        }
        ctx.path = base;
    } else if constexpr (Described<T>) {
        if (!j.is_object()) ctx.fail("expected an object with the fields of " + T::StaticType().name);
        ReadDescribed(T::StaticType(), &out, j, ctx);
    } else {
        static_assert(sizeof(T) == 0, "field type has no codec");
    }
}

template <class T> json Write(const T& v, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) return json(std::underlying_type_t<T>(v));
    else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return json(v);
    else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        json a = json::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(v[i]);
        return a;
    } else if constexpr (IsRef<T>::value) {
        if (!v.alive()) return nullptr;
        using Target = typename IsRef<T>::type;
        if constexpr (std::is_same_v<Target, GameObject>) return PathOf(v.get());
        else return PathOf(ObjectOf(v.get()));
    } else if constexpr (IsAsset<T>::value) {
        return v.name.empty() ? json(nullptr) : json(v.name);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        json a = json::array();
        for (bool e : v) a.push_back(e);
        return a;
    } else if constexpr (IsVector<T>::value) {
        json a = json::array();
        for (const auto& e : v) a.push_back(Write(e, ctx));
        return a;
    } else if constexpr (Described<T>) {
        return WriteDescribed(T::StaticType(), &v, ctx);
    } else {
        static_assert(sizeof(T) == 0, "field type has no codec");
    }
}

template <class T> void Copy(const T& src, T& dst, const CopyContext& ctx) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::type;
        if (!src.alive()) { dst = src; return; }
        if constexpr (std::is_same_v<Target, GameObject>) dst = ctx.map(src.get());
        else dst = static_cast<Target*>(ctx.map(static_cast<Component*>(src.get())));
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        dst = src;
    } else if constexpr (IsVector<T>::value) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Copy(src[i], dst[i], ctx);
    } else if constexpr (Described<T>) {
        CopyDescribed(T::StaticType(), &src, &dst, ctx);
    } else {
        dst = src;
    }
}

template <class T> std::string TypeLabel() {
    if constexpr (IsRef<T>::value) return "ref";
    else if constexpr (IsAsset<T>::value) return "asset";
    else if constexpr (IsVector<T>::value) return "array";
    else if constexpr (Described<T>) return T::StaticType().name;
    else return KindName<T>();
}

template <class P> constexpr ArgKind ParamKind() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>) return ArgKind::Object;
    else if constexpr (std::is_same_v<D, Value::List>) return ArgKind::List;
    else if constexpr (std::is_same_v<D, Value>) return ArgKind::Any;
    else static_assert(sizeof(D) == 0, "operation parameter type not supported");
}
template <class P> decltype(auto) ArgAs(const Value& v) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return v.asBool();
    else if constexpr (std::is_same_v<D, int>) return v.asInt();
    else if constexpr (std::is_same_v<D, float>) return v.asFloat();
    else if constexpr (std::is_same_v<D, std::string>) return v.asString();
    else if constexpr (std::is_same_v<D, GameObject*>) return v.asObject();
    else if constexpr (std::is_same_v<D, Ref<GameObject>>) return Ref<GameObject>(v.asObject());
    else if constexpr (std::is_same_v<D, Value::List>) return v.asList();
    else return (v);
}
} // namespace codec

void StartSequenceOn(Component* c, Task t);

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(const char* name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = codec::TypeLabel<F>();
        f.read = [member](void* o, const json& j, ReadContext& ctx) { codec::Read(j, self(o)->*member, ctx); };
        f.write = [member](const void* o, WriteContext& ctx) { return codec::Write(cself(o)->*member, ctx); };
        f.copy = [member](const void* s, void* d, const CopyContext& ctx) {
            codec::Copy(cself(s)->*member, self(d)->*member, ctx);
        };
        if constexpr (IsRef<F>::value) {
            f.objectRef = [member](const void* o) -> GameObject* {
                const auto& r = cself(o)->*member;
                if (!r.alive()) return nullptr;
                if constexpr (std::is_same_v<typename IsRef<F>::type, GameObject>) return r.get();
                else return codec::ObjectOf(r.get());
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R, class... A>
        requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1)
    TypeBuilder& op(const char* name, R (C::*m)(A...)) {
        return addOp<C, R, A...>(name, m);
    }
    template <class C, class R, class... A>
        requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1)
    TypeBuilder& op(const char* name, R (C::*m)(A...) const) {
        return addOp<C, R, A...>(name, m);
    }
    // An operation receiving a declared message (engine/core/Message.h): same name as its senders use,
    // and a parameter of one of the message's argument types (or none where it declares void).
    template <class... Ps, class C, class R, class... A>
        requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1 && MessageOf<Ps...>::template kFits<A...>)
    TypeBuilder& op(const MessageOf<Ps...>& message, R (C::*m)(A...)) {
        return addOp<C, R, A...>(message.c_str(), m);
    }
    template <class... Ps, class C, class R, class... A>
        requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1 && MessageOf<Ps...>::template kFits<A...>)
    TypeBuilder& op(const MessageOf<Ps...>& message, R (C::*m)(A...) const) {
        return addOp<C, R, A...>(message.c_str(), m);
    }

private:
    static T* self(void* o) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(o));
        else return static_cast<T*>(o);
    }
    static const T* cself(const void* o) { return self(const_cast<void*>(o)); }

    template <class C, class R, class... A, class M> TypeBuilder& addOp(const char* name, M m) {
        OpInfo op;
        op.name = name;
        if constexpr (sizeof...(A) == 1) op.param = codec::ParamKind<A...>();
        // A name from content may also be a declared message's: its parameter must fit the declaration.
        detail::CheckOperation(info_.name, op.name, op.param);
        op.call = [m](void* o, const Value& v) {
            T* t = self(o);
            if constexpr (std::is_same_v<R, Task>) {
                if constexpr (sizeof...(A) == 0) StartSequenceOn(t, (t->*m)());
                else StartSequenceOn(t, (t->*m)(codec::ArgAs<A...>(v)));
            } else {
                if constexpr (sizeof...(A) == 0) (void)(t->*m)();
                else (void)(t->*m)(codec::ArgAs<A...>(v));
            }
        };
        info_.ops.push_back(std::move(op));
        return *this;
    }
    TypeInfo& info_;
};

namespace detail {
std::string FullTypeName(const char* cppName); // "FIGHT3D::LVCtrl" -> "FIGHT3D.LVCtrl"

template <class T> constexpr unsigned PhasesOf() {
    unsigned p = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= kPhaseUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= kPhaseLate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= kPhaseFixed;
    }
    return p;
}

template <class T, class Base> TypeInfo& MakeType(const char* cppName) {
    static TypeInfo info;
    info.name = FullTypeName(cppName);
    auto dot = info.name.rfind('.');
    info.shortName = dot == std::string::npos ? info.name : info.name.substr(dot + 1);
    info.cpp = typeid(T);
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (!std::is_same_v<Base, void> && !std::is_same_v<Base, Component>) info.base = &Base::StaticType();
    info.phases = PhasesOf<T>();
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(info);
    if constexpr (requires { T::Describe(b); }) T::Describe(b);
    return info;
}
} // namespace detail

} // namespace eng

#define HC_CONCAT_(a, b) a##b
#define HC_CONCAT(a, b) HC_CONCAT_(a, b)

// Inside a component class body.
#define HC_COMPONENT(T)                                                                                 \
public:                                                                                                 \
    static const ::eng::TypeInfo& StaticType();                                                         \
    const ::eng::TypeInfo& type() const override { return StaticType(); }                              \
                                                                                                        \
private:

// Inside a record struct body.
#define HC_RECORD(T) static const ::eng::TypeInfo& StaticType();

// In the class's source file, at namespace scope (outside any namespace). Base is eng::Component for
// direct components, the registered base class otherwise, void for records. It describes the type;
// eng::Register<T>() in the module's registration function makes it known by name.
#define HC_REGISTER(T, Base)                                                                            \
    const ::eng::TypeInfo& T::StaticType() {                                                            \
        static ::eng::TypeInfo& info = ::eng::detail::MakeType<T, Base>(#T);                            \
        return info;                                                                                    \
    }
#define HC_REGISTER_RECORD(T) HC_REGISTER(T, void)
