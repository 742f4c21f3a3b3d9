#pragma once
// What the aim overlay marks: a list of enemies handed out by its owner (a squad, or the city's manager,
// which holds every enemy of every squad and spawner, nearest to the hero first). The overlay reads it
// and drops destroyed members from it (one per frame).
#include <vector>

#include "engine/core/Ref.h"

class MarkedEnemyGroup {
public:
    virtual ~MarkedEnemyGroup() = default;
    virtual std::vector<eng::Ref<eng::GameObject>>& MarkedEnemies() = 0;
};
