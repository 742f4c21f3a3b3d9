#pragma once
// The named messages that scene objects of the game send each other, each declared once with the type of
// its argument. Senders and the receivers' registration both use these constants, so the compiler checks
// the name and the argument at both ends (see "Named messages" in docs/engine.md); a subsystem's own
// messages live in its <Subsystem>Messages.h next to these.
#include "engine/core/Message.h"

namespace Msg {
using eng::MessageOf;

// ---- blows and damage (city, arena and brawler alike) -------------------------------------------------
// The damage. Heroes' blows, thrown objects, skills, projectiles and damage areas send it to city enemies
// and cars and to arena enemies; enemies, rockets and projectiles send it to the hero and to the fighters.
inline const MessageOf<int> BeAttack{"BeAttack"};
// Close-combat strikes and enemy attacks: none (enemies' blows and projectiles, to the fighters), whether
// from the right (the arena fighter's strikes) or the damage (the brawler fighter's strikes).
inline const MessageOf<void, bool, int> BeHit{"BeHit"};
inline const MessageOf<void> BeHitBig{"BeHitBig"}; // a blow that throws to the ground
// The effect index: which hit effect the fighter shows (arena melee enemies, projectiles).
inline const MessageOf<int> OnBeHitFX{"OnBeHitFX"};
// the attacker object: the brawler boss's charge.
inline const MessageOf<eng::GameObject*> OnBeHit{"OnBeHit"};
inline const MessageOf<void> OnFallGround{"OnFallGround"};

// ---- close-combat clip events (arena and brawler clips name them in content) ------------------------------
inline const MessageOf<int> CallBackAttack{"CallBackAttack"}; // the frame a fighter's blow lands: which blow
inline const MessageOf<void> ATKPlayer{"ATKPlayer"};           // the frames an enemy's blow lands
inline const MessageOf<void> ATKPlayerHit{"ATKPlayerHit"};
inline const MessageOf<void> ATKPlayerHitBig{"ATKPlayerHitBig"};
inline const MessageOf<void> ATKEnd{"ATKEnd"};
inline const MessageOf<void> AttackFire{"AttackFire"};         // a ranged enemy fires

// ---- the city ---------------------------------------------------------------------------------------
inline const MessageOf<void> BeAttackCar{"BeAttackCar"};               // traffic cars -> pedestrians
inline const MessageOf<void> BeAttackTerminates{"BeAttackTerminates"}; // the strong hero tearing off a tank barrel
inline const MessageOf<void> Die{"Die"};                               // the siege black hole -> siege enemies
inline const MessageOf<void> Broken{"Broken"};                         // shells, damage areas, blows -> breakable buildings
inline const MessageOf<void> StopCar{"StopCar"};                       // the strong hero at a car door -> traffic cars
inline const MessageOf<void> ReStart{"ReStart"};
inline const MessageOf<eng::GameObject*> TriggerEnter{"TriggerEnter"}; // the hero's PlayerEvent -> the hero's parent: what it touched
inline const MessageOf<void> Init{"Init"};                             // delayed call of ground movers and parked cars on themselves

// ---- the HUD, from the game manager -------------------------------------------------------------------
// To the main panel of the running game (the city HUD refreshes its blood bar and level).
inline const MessageOf<void> BloodChange{"BloodChange"};
inline const MessageOf<void> OnLvChange{"OnLvChange"};
} // namespace Msg
