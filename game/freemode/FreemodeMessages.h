#pragma once
// Messages of the free (city) mode's controls. The city's shared messages (blows, cars, buildings) are in
// game/core/Messages.h.
#include "engine/core/Message.h"

namespace Msg {
// The flying stick's tap gestures, to the main UI; a hero without flight has no receiver.
inline constexpr eng::Message OnFlyDown{"OnFlyDown", eng::Message::Receiver::Optional};
inline constexpr eng::Message OnXunHangDown{"OnXunHangDown", eng::Message::Receiver::Optional};
// The main UI to the hero: the mission's text ("MessionTward", string), and to the flying hero's controller
// the switch between flying and cruising ("ChangeMove", "ChangeFlyCruises").
inline constexpr eng::Message MessionTward{"MessionTward"};
inline constexpr eng::Message ChangeMove{"ChangeMove"};
inline constexpr eng::Message ChangeFlyCruises{"ChangeFlyCruises"};
} // namespace Msg
