#pragma once
// What the city's enemies share: the health bar over the head that grows in on a hit and shrinks away a
// while after the last, a vehicle's damage effects under its child "Expore" (0 light damage, 1 heavy
// damage, 2 the wreck's blast), the gun's fire aimed at the hero, and going when hidden.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace Modularity {

// An enemy's bar: its fields, as the enemy holds them.
struct BloodBar {
    glm::vec3& scale; // its shown size
    float hideTime, invokeTime, loseTime;
    bool& doMoving; // shrinking away now
    eng::SequenceHandle& hide;
};

// Remembers the bar's shown size and hides it.
void HideBloodBar(eng::GameObject* hpCube, glm::vec3& scale);
// The fill (child 0) at `percent` of its width, the bar grown in if hidden, and hidden again bar.hideTime
// after the last call.
void ShowBloodBar(eng::Component& owner, eng::GameObject* hpCube, float percent, BloodBar bar);

// A vehicle's damage effects after a hit, with hp of full left: the blast and its sound when it is
// wrecked (then `wrecked` runs), the light damage at 70 % and below, the heavy at 40 % and below.
void DamageStages(eng::GameObject& vehicle, int hp, int full, const std::function<void()>& wrecked = {});
// The damage effect `stage` of a vehicle (null when it has none).
eng::GameObject* DamageEffect(eng::GameObject& vehicle, int stage);

class BornEnemySystem;

// Turns a shot's fire effect on the hero's chest and shows it.
void AimAtHero(eng::GameObject* fitCtrl);
// An enemy hidden (left behind, or its squad gone) leaves its spawner's lists and goes `after` seconds on.
void LeaveWhenHidden(eng::Component& enemy, BornEnemySystem* spawner, float after);

} // namespace Modularity
