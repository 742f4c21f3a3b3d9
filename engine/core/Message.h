#pragma once
// A named message, declared once as a constant of the subsystem that owns it, with the type of its
// argument:
//
//   namespace Msg {
//   inline const eng::MessageOf<int> BeAttack{"BeAttack"};      // the damage
//   inline const eng::MessageOf<void> Broken{"Broken"};         // no argument
//   inline const eng::MessageOf<void, bool> BeHit{"BeHit"};     // either no argument or from the right
//   }
//
// Senders pass the constant and an argument of a declared type (`target->SendMessage(Msg::BeAttack, 10)`)
// and receivers register their operation with the same constant (`t.op(Msg::BeAttack, &Enemy::BeAttack)`).
// None of these compiles: a misspelt name (SendMessage takes no string), an argument of a type the
// message does not declare (a float damage), a receiver whose parameter is none of the declared types.
// Argument types: void (none), bool, int, float, std::string (a string literal will do), GameObject*
// (or a Ref<GameObject>) and Value::List; a receiver may also take a Value, which accepts any argument.
//
// Names that come from content (clip events, button bindings, delayed calls) go by name through
// GameObject::SendMessageByName. Each declaration records its name and argument types at start-up, so an
// operation registered by a plain name that is also a declared message's name is checked as well: its
// registration is refused (a GameError naming the class, the parameter and the declared types) when its
// parameter is none of the declared types.
//
// A message expects a receiver unless declared MessageReceiver::Optional: in a debug build, one that
// reaches no component with an operation of its name logs a warning, once per message name.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Value.h"

namespace eng {

enum class MessageReceiver { Expected, Optional };

// A message name as written in its declaration: a string literal (consteval, so nothing built at run time).
class MessageName {
public:
    consteval MessageName(const char* name) : name_(name) {}
    constexpr const char* c_str() const { return name_; }

private:
    const char* name_;
};

// The name and the receiver expectation every declared message has.
class MessageBase {
public:
    using Receiver = MessageReceiver;
    constexpr std::string_view name() const { return name_; }
    constexpr const char* c_str() const { return name_; }
    constexpr bool expectsReceiver() const { return receiver_ == Receiver::Expected; }

protected:
    constexpr MessageBase(const char* name, Receiver receiver) : name_(name), receiver_(receiver) {}
    const char* name_;
    Receiver receiver_;
};

namespace detail {
// The kind an argument type travels as; unset for types a message cannot carry.
template <class P> struct PayloadKind {};
template <> struct PayloadKind<void> { static constexpr ArgKind value = ArgKind::None; };
template <> struct PayloadKind<bool> { static constexpr ArgKind value = ArgKind::Bool; };
template <> struct PayloadKind<int> { static constexpr ArgKind value = ArgKind::Int; };
template <> struct PayloadKind<float> { static constexpr ArgKind value = ArgKind::Float; };
template <> struct PayloadKind<std::string> { static constexpr ArgKind value = ArgKind::String; };
template <> struct PayloadKind<GameObject*> { static constexpr ArgKind value = ArgKind::Object; };
template <> struct PayloadKind<Value::List> { static constexpr ArgKind value = ArgKind::List; };
template <class P> concept Payload = requires { PayloadKind<P>::value; };

// The kind a receiver's parameter takes (Ref<GameObject> as an object, Value as any argument).
template <class A> constexpr ArgKind ParamKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Ref<GameObject>>) return ArgKind::Object;
    else if constexpr (std::is_same_v<D, Value>) return ArgKind::Any;
    else if constexpr (Payload<D> && !std::is_void_v<D>) return PayloadKind<D>::value;
    else return ArgKind::None; // not a parameter a message can fill
}
template <class... A> constexpr bool FitsKind(ArgKind declared) {
    if constexpr (sizeof...(A) == 0) return declared == ArgKind::None;
    else return ParamKindOf<A...>() == ArgKind::Any || (ParamKindOf<A...>() == declared && declared != ArgKind::None);
}

// Whether an argument of type A may be sent as payload type P: the same type, text for a string, a Ref
// for an object. No numeric conversions: an int damage is not a float one.
template <class P, class A> constexpr bool SendsAs() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_void_v<P>) return false;
    else if constexpr (std::is_same_v<P, std::string>) return std::is_convertible_v<const A&, std::string_view>;
    else if constexpr (std::is_same_v<P, GameObject*>) return std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>;
    else return std::is_same_v<D, P>;
}

// Records a declaration; the checks below use it.
void DeclareMessage(std::string_view name, std::initializer_list<ArgKind> kinds);
// For an operation registered as owner.name taking `param`: throws GameError when name is a declared
// message's and param is none of its argument types (or the name was declared twice with different ones).
void CheckOperation(std::string_view owner, std::string_view name, ArgKind param);
} // namespace detail

template <class... Ps> class MessageOf : public MessageBase {
    static_assert(sizeof...(Ps) > 0, "declare the argument type of the message: MessageOf<void> for none");
    static_assert((detail::Payload<Ps> && ...),
                  "a message carries void, bool, int, float, std::string, GameObject* or Value::List");

public:
    explicit MessageOf(MessageName name, Receiver receiver = Receiver::Expected)
        : MessageBase(name.c_str(), receiver) {
        detail::DeclareMessage(name_, {detail::PayloadKind<Ps>::value...});
    }
    // The same message where finding no receiver is normal (e.g. sent to whatever a blow touched).
    MessageOf Optional() const {
        MessageOf m = *this;
        m.receiver_ = Receiver::Optional;
        return m;
    }

    static constexpr bool kTakesNone = (std::is_void_v<Ps> || ...);
    template <class A> static constexpr bool kSends = (detail::SendsAs<Ps, A>() || ...);
    // A receiver's parameter list (empty or one) fits when it takes one of the declared types.
    template <class... A> static constexpr bool kFits = (detail::FitsKind<A...>(detail::PayloadKind<Ps>::value) || ...);

    // The argument as it travels (to the declared type it matched).
    template <class A> static Value Pack(A&& arg) {
        if constexpr ((std::is_same_v<Ps, std::string> || ...) && std::is_convertible_v<const A&, std::string_view> &&
                      !std::is_same_v<std::remove_cvref_t<A>, std::string>)
            return Value(std::string(std::string_view(arg)));
        else return Value(std::forward<A>(arg));
    }
};

} // namespace eng
