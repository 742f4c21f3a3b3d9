/*
 * Turns a prop into loose physics pieces on show and undoes it on hide. OnEnable records each
 * child's local pose and adds the physics components; OnDisable removes those and restores the
 * poses by child index, so the order of the children must not change in between.
 */
#include "game/freemode/world/PropExpro.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

HC_REGISTER(Modularity::PropExpro, eng::Component)

namespace Modularity {

void PropExpro::OnEnable() {
    _listPos.clear();
    _listRotatio.clear();
    added_.clear();
    for (eng::Transform* piece : transform().children()) {
        _listPos.push_back(piece->localPosition());
        _listRotatio.push_back(piece->localEulerAngles());
        added_.push_back(piece->gameObject()->AddComponent<eng::BoxCollider>());
        added_.push_back(piece->gameObject()->AddComponent<eng::Rigidbody>());
    }
}

void PropExpro::OnDisable() {
    for (auto& c : added_)
        if (c.alive()) world().Destroy(c.get());
    added_.clear();
    const auto& pieces = transform().children();
    // The second bound covers children added while the prop was shown, which have no recorded
    // pose.
    for (size_t k = 0; k < pieces.size() && k < _listPos.size(); ++k) {
        pieces[k]->SetLocalPosition(_listPos[k]);
        pieces[k]->SetLocalEulerAngles(_listRotatio[k]);
    }
}

} // namespace Modularity
