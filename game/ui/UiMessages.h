#pragma once
// Messages the shared HUD controls send.
#include "engine/core/Message.h"

namespace Msg {
// The flying stick's tap gestures, to the main UI; a hero without flight has no receiver.
inline const eng::MessageOf<void> OnFlyDown{"OnFlyDown", eng::MessageReceiver::Optional};
inline const eng::MessageOf<void> OnXunHangDown{"OnXunHangDown", eng::MessageReceiver::Optional};
} // namespace Msg
