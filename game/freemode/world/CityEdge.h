#pragma once
// The city's last line of defence against falling out of the world. The generator puts walls round
// the ground; whatever still gets past them (squeezed through a corner, thrown over, dropped from a
// height) and ends outside the ground or below it is put back on the nearest street crossing: the
// hero, or the car it drives together with the hero inside, or a parked car.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace eng {
class GameObject;
}

namespace Modularity {

class CityEdge : public eng::Component {
    HC_COMPONENT(CityEdge)
public:
    glm::vec2 halfSize{150.f, 150.f}; // the ground's half extent round the origin (x, z)
    float floorY = -5.f;              // anything below this has fallen through
    float lift = 1.f;                 // put back this high above the crossing
    void FixedUpdate() override;
    // True when a point is off the ground: outside its extent or below the floor.
    bool Outside(const glm::vec3& p) const;
    // Puts an object back at the crossing nearest to where it left; false if there is no crossing.
    bool PutBack(eng::GameObject* o);
    static void Describe(eng::TypeBuilder<CityEdge>& t) {
        t.field("halfSize", &CityEdge::halfSize).field("floorY", &CityEdge::floorY).field("lift", &CityEdge::lift);
    }
};

} // namespace Modularity
