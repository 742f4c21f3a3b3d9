#pragma once
// The named messages that scene objects of the game send each other, each declared once. Senders and the
// receivers' registration both use these constants (see "Named messages" in docs/engine.md); a subsystem's
// own messages live in its <Subsystem>Messages.h next to these.
#include "engine/core/Message.h"

namespace Msg {
using eng::Message;

// ---- blows and damage (city, arena and brawler alike) -------------------------------------------------
// int damage, or none. Heroes' blows, thrown objects, skills, projectiles and damage areas send it to
// city enemies and cars and to arena enemies; enemies, rockets and projectiles send it to the hero and
// to the fighters.
inline constexpr Message BeAttack{"BeAttack"};
// none, bool (from the right) or int: close-combat strikes and enemy attacks.
inline constexpr Message BeHit{"BeHit"};
inline constexpr Message BeHitBig{"BeHitBig"};
// int effect index: which hit effect the fighter shows (arena melee enemies, projectiles).
inline constexpr Message OnBeHitFX{"OnBeHitFX"};
// the attacker object: the brawler boss's charge.
inline constexpr Message OnBeHit{"OnBeHit"};
inline constexpr Message OnFallGround{"OnFallGround"};

// ---- close-combat clip events (arena and brawler clips name them in content) ------------------------------
inline constexpr Message CallBackAttack{"CallBackAttack"}; // the frame a fighter's blow lands
inline constexpr Message ATKPlayer{"ATKPlayer"};           // the frames an enemy's blow lands
inline constexpr Message ATKPlayerHit{"ATKPlayerHit"};
inline constexpr Message ATKPlayerHitBig{"ATKPlayerHitBig"};
inline constexpr Message ATKEnd{"ATKEnd"};
inline constexpr Message AttackFire{"AttackFire"};         // a ranged enemy fires

// ---- the city ---------------------------------------------------------------------------------------
inline constexpr Message BeAttackCar{"BeAttackCar"};               // traffic cars -> pedestrians
inline constexpr Message BeAttackTerminates{"BeAttackTerminates"}; // the strong hero tearing off a tank barrel
inline constexpr Message Die{"Die"};                               // the siege black hole -> siege enemies
inline constexpr Message Broken{"Broken"};                         // shells, damage areas, blows -> breakable buildings
inline constexpr Message StopCar{"StopCar"};                       // the strong hero at a car door -> traffic cars
inline constexpr Message ReStart{"ReStart"};
inline constexpr Message TriggerEnter{"TriggerEnter"};             // the hero's PlayerEvent -> the hero's parent (scene object)
inline constexpr Message Init{"Init"};                             // delayed call of ground movers and parked cars on themselves

// ---- the HUD, from the game manager -------------------------------------------------------------------
// To the main panel of the running game (the city HUD refreshes its blood bar and level).
inline constexpr Message BloodChange{"BloodChange"};
inline constexpr Message OnLvChange{"OnLvChange"};
} // namespace Msg
