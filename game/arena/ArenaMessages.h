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
inline const MessageOf<int> FitEnd{"FitEnd"}; // which blow ended (the strong hero's clips say it too)
inline const MessageOf<void> OnDodgeStart{"OnDodgeStart"};
inline const MessageOf<void> OnDodgeExcit{"OnDodgeExcit"};
inline const MessageOf<void, int> OnFeiDanSkill{"OnFeiDanSkill"}; // as RocketStart
// The enemies' clips.
inline const MessageOf<void> AttackBase{"AttackBase"};
inline const MessageOf<void> IdleBase{"IdleBase"};
inline const MessageOf<int> MoveBase{"MoveBase"}; // the walk to play
inline const MessageOf<void> MoveCallBack{"MoveCallBack"};
// The boss launches a rocket: from which launch point; the city hero's clip says none.
inline const MessageOf<void, int> RocketStart{"RocketStart"};
} // namespace Msg
