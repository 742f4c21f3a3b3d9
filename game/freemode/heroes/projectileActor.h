#pragma once
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace Modularity {

// The hero's gun: FireStart launches one projectile of kind `bombType` from `spawnLocator` (or the gun
// itself) along its forward axis; every projectile carries `fitPower` damage.
class projectileActor : public eng::Component {
    HC_COMPONENT(projectileActor)
public:
    eng::Ref<eng::GameObject> spawnLocator;
    std::vector<eng::Asset<eng::Template>> bombList;
    int bombType = 0;
    int fitPower = 10;
    float projectileSpeed = 60;
    bool isPlayer = true;
    int shots = 0; // projectiles fired so far

    void FireStart();
    void FireEnd() {}
    static void Describe(eng::TypeBuilder<projectileActor>& t);
};

} // namespace Modularity
