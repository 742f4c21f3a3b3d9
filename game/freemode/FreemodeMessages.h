#pragma once
// Messages of the free (city) mode's controls. The city's shared messages (blows, cars, buildings) are in
// game/core/Messages.h, the thumb stick's in game/ui/UiMessages.h.
#include "engine/core/Message.h"
#include "game/ui/UiMessages.h"

namespace Msg {
// The main UI to the hero: the mission's text ("MessionTward", string), and to the flying hero's controller
// the switch between flying and cruising ("ChangeMove", "ChangeFlyCruises").
inline constexpr eng::Message MessionTward{"MessionTward"};
inline constexpr eng::Message ChangeMove{"ChangeMove"};
inline constexpr eng::Message ChangeFlyCruises{"ChangeFlyCruises"};
// The foot soldier's attack clip: the frame its shot lands on the hero.
inline constexpr eng::Message FitCallBack{"FitCallBack"};
} // namespace Msg
