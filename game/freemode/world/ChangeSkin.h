#pragma once
// A random look for a street character: of its looks (each a set of parts under its bones) one is shown.
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace Modularity {

enum class ModelType { NPC = 0, SOLDIER = 1 };

struct SkinModelChange {
    HC_RECORD(SkinModelChange)
    std::string name;
    ModelType modelType = ModelType::SOLDIER;
    std::vector<eng::Ref<eng::GameObject>> _model;
    int index = 0;
    static void Describe(eng::TypeBuilder<SkinModelChange>& t) {
        t.field("name", &SkinModelChange::name).field("modelType", &SkinModelChange::modelType);
        t.field("_model", &SkinModelChange::_model).field("index", &SkinModelChange::index);
    }
};

class ChangeSkin : public eng::Component {
    HC_COMPONENT(ChangeSkin)
public:
    std::vector<SkinModelChange> skinModelChange;
    std::vector<eng::Ref<eng::GameObject>> models;

    void Start() override;
    // Hides every part and shows those of look `index` (-1: none).
    void ChangeSkins(int index);

    static void Describe(eng::TypeBuilder<ChangeSkin>& t) {
        t.field("skinModelChange", &ChangeSkin::skinModelChange).field("models", &ChangeSkin::models);
        t.op("ChangeSkins", &ChangeSkin::ChangeSkins);
    }
};

} // namespace Modularity
