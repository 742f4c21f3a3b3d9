#pragma once
// Messages of the free (city) mode's controls. The city's shared messages (blows, cars, buildings) are in
// game/core/Messages.h, the thumb stick's in game/ui/UiMessages.h.
#include <string>

#include "engine/core/Message.h"
#include "game/ui/UiMessages.h"

namespace Msg {
// The main UI to the hero: the mission's text ("MessionTward", string), and to the flying hero's controller
// the switch between flying and cruising ("ChangeMove", "ChangeFlyCruises").
inline const eng::MessageOf<std::string> MessionTward{"MessionTward"};
inline const eng::MessageOf<void> ChangeMove{"ChangeMove"};
inline const eng::MessageOf<void> ChangeFlyCruises{"ChangeFlyCruises"};
// The flight stick's value to the flying hero: climb or sink by it ("MoveVer", its vertical value), or stop.
inline const eng::MessageOf<float> MoveVer{"MoveVer"};
inline const eng::MessageOf<void> EndMoveVer{"EndMoveVer"};
// The foot soldier's attack clip: the frame its shot lands on the hero.
inline const eng::MessageOf<void> FitCallBack{"FitCallBack"};
// The siege family's firing clips (gunman, rocket soldier): the frame a shot or rocket leaves.
inline const eng::MessageOf<int> Attack{"Attack"};
} // namespace Msg
