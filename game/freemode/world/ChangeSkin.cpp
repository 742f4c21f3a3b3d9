/*
 * Pools the parts of every look into one list at start, then changes looks by hiding the whole
 * pool before showing one look's parts.
 */
#include "game/freemode/world/ChangeSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/base/Random.h"

HC_REGISTER_RECORD(Modularity::SkinModelChange)
HC_REGISTER(Modularity::ChangeSkin, eng::Component)

namespace Modularity {

void ChangeSkin::Start() {
    for (auto& look : skinModelChange)
        for (auto& part : look._model) models.push_back(part);
    if (!skinModelChange.empty()) ChangeSkins(int(eng::Rand().Index(skinModelChange.size())));
}

void ChangeSkin::ChangeSkins(int index) {
    for (auto& part : models)
        if (part.alive()) part->SetActive(false);
    // Tested only after the hiding, so an index out of range leaves every pooled part hidden.
    if (index < 0 || size_t(index) >= skinModelChange.size()) return;
    for (auto& part : skinModelChange[size_t(index)]._model)
        if (part.alive()) part->SetActive(true);
}

} // namespace Modularity
