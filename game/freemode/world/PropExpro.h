#pragma once
// A prop that bursts into its pieces each time it is shown (each child gets a box collider and a rigid
// body and falls apart under physics) and is put back together when hidden, so a prop taken from a pool
// again starts from the same layout.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace eng {
class Component;
}

namespace Modularity {

class PropExpro : public eng::Component {
    HC_COMPONENT(PropExpro)
public:
    std::vector<glm::vec3> _listPos, _listRotatio;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(eng::TypeBuilder<PropExpro>& t) {
        t.field("_listPos", &PropExpro::_listPos).field("_listRotatio", &PropExpro::_listRotatio);
    }

private:
    std::vector<eng::Ref<eng::Component>> added_;
};

} // namespace Modularity
