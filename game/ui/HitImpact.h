#pragma once
// How a landed blow is felt, in every mode that fights: the pause of the fight's time, the flash of the
// body struck, sparks at the contact, a number rising from the body, a shake of the view on heavy blows
// and blasts, a sound for each kind of blow, and a knock-back away from the striker. The knock-back is
// part of the fight (Landed); the rest are effects (Effects), which a world can go without (the command
// line's --no-effects): the fight's outcome is the same either way. A big body (a boss) is never pushed.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {
class GameObject;
class World;
} // namespace eng

enum class BlowKind { Punch, Kick, Heavy, Shot, Blast };

// Where a knock-back may take a body: along the lane only (its x kept), and never into what stands on
// the `walls` layers.
struct PushRule {
    bool laneOnly = false;
    uint32_t walls = 0;
};

class HitImpact {
public:
    // Unscaled seconds (whole frames) the fight stands still on a blow of that kind.
    static float PauseFor(BlowKind kind);
    // A blow of `damage` landed on `struck` from a striker at `from`: the knock-back, then the effects.
    static void Landed(eng::GameObject& struck, int damage, BlowKind kind, const glm::vec3& from, const PushRule& rule = {});
    // How far a blow of that kind pushes a body of a man's size, world units.
    static float PushFor(BlowKind kind);
    // The effects alone (no knock-back), at `struck`.
    static void Effects(eng::GameObject& struck, int damage, BlowKind kind, const glm::vec3& from);
    // Pushes `body` `distance` away from `from`, on the ground's plane, over a few frames of the fight.
    static void KnockBack(eng::GameObject& body, const glm::vec3& from, float distance, const PushRule& rule = {});
    // A warning on the ground: a flat mark from `from` to `to` (a ring when they meet), `width` wide,
    // shown for `seconds` of the fight's time; the object, named "ChargeMark".
    static eng::GameObject* MarkGround(eng::World& world, const glm::vec3& from, const glm::vec3& to, float width, float seconds);

    static void SetEffectsOn(eng::World& world, bool on);
    static bool EffectsOn(eng::World& world); // on unless switched off
};
