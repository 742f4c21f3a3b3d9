#pragma once
// The arena's own clip events: operations that the fighters' and enemies' animation clips call by name
// (content/clips/Arena*.json names them as strings). The receivers register with these constants, so the
// C++ side spells each once; a clip event that reaches no receiver is warned about in a debug build.
// The blows ("BeAttack", "BeHit", ...) and the clip events the brawler shares ("CallBackAttack",
// "ATKPlayer", ...) are in game/core/Messages.h, the fighters' animation side's in game/fight/FightMessages.h.
#include "engine/core/Message.h"
#include "game/core/Messages.h"
#include "game/fight/FightMessages.h"

namespace Msg {
// The fighter's clips.
inline constexpr Message FitEnd{"FitEnd"};
inline constexpr Message OnDodgeStart{"OnDodgeStart"};
inline constexpr Message OnDodgeExcit{"OnDodgeExcit"};
inline constexpr Message OnFeiDanSkill{"OnFeiDanSkill"};
// The enemies' clips.
inline constexpr Message AttackBase{"AttackBase"};
inline constexpr Message IdleBase{"IdleBase"};
inline constexpr Message MoveBase{"MoveBase"};
inline constexpr Message MoveCallBack{"MoveCallBack"};
inline constexpr Message RocketStart{"RocketStart"};
} // namespace Msg
