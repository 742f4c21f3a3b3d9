#pragma once
// A named message, declared once as a constant of the subsystem that owns it:
//
//   namespace Msg {
//   inline constexpr eng::Message BeAttack{"BeAttack"};
//   }
//
// Senders pass the constant (`target->SendMessage(Msg::BeAttack, eng::Value(10))`) and receivers register
// their operation with the same constant (`t.op(Msg::BeAttack, &Enemy::BeAttack)`), so a misspelt name
// does not compile: SendMessage takes no string. Names that come from content (clip events, button
// bindings) go by name through GameObject::SendMessageByName.
//
// A message expects a receiver unless declared Optional: in a debug build, one that reaches no
// component with an operation of its name logs a warning, once per message name.
#include <string_view>

namespace eng {

class Message {
public:
    enum class Receiver { Expected, Optional };
    consteval explicit Message(const char* name, Receiver receiver = Receiver::Expected)
        : name_(name), receiver_(receiver) {}

    constexpr std::string_view name() const { return name_; }
    constexpr const char* c_str() const { return name_; }
    constexpr bool expectsReceiver() const { return receiver_ == Receiver::Expected; }
    // The same message where finding no receiver is normal (e.g. sent to whatever a blow touched).
    constexpr Message Optional() const {
        Message m = *this;
        m.receiver_ = Receiver::Optional;
        return m;
    }

private:
    const char* name_;
    Receiver receiver_;
};

} // namespace eng
