#pragma once
// Messages the shared HUD controls send.
#include "engine/core/Message.h"

namespace Msg {
// The flying stick's tap gestures, to the main UI; a hero without flight has no receiver.
inline constexpr eng::Message OnFlyDown{"OnFlyDown", eng::Message::Receiver::Optional};
inline constexpr eng::Message OnXunHangDown{"OnXunHangDown", eng::Message::Receiver::Optional};
} // namespace Msg
