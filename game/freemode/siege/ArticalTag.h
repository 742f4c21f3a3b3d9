#pragma once
// What the siege family's screen markers and kills read off an enemy: where its marker sits, its kind,
// and the crime a kill adds.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

class ArticalTag : public eng::Component {
    HC_COMPONENT(ArticalTag)
public:
    glm::vec3 PosUIOff{0.f};
    int enemyType = 0; // 0 gunman, 1 rocket soldier, 2 armoured car, 3 helicopter, 4 tank
    int crimeval = 1;

    static void Describe(eng::TypeBuilder<ArticalTag>& t) {
        t.field("PosUIOff", &ArticalTag::PosUIOff).field("enemyType", &ArticalTag::enemyType).field("crimeval", &ArticalTag::crimeval);
    }
};
