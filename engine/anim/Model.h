#pragma once
// A character's look: primitive parts carried by the bones of the shared humanoid skeleton (rigid
// skinning: each part is a child object of its bone with a MeshRenderer, so it follows the bone's pose).
// content/models/<Name>.json (see docs/content-formats.md):
//   {"parts": [{"bone": "Head", "primitive": "sphere", "size": [0.24, 0.28, 0.25], "offset": [0, 0.12, 0],
//               "rotation": [0, 0, 0], "color": [0.95, 0.78, 0.62, 1], "name": "Face", "skin": false}]}
// size is the part's extent in metres along its own axes, offset and rotation place it in its bone's
// space (degrees, pitch / yaw / roll). "skin" (default true) says whether the part wears the skin texture
// of the character's SkinnedMeshRenderer (its colour then tints the texture).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Registry.h"

namespace eng {

struct ModelPart {
    std::string name; // the part's object; default "<Bone>_<index>"
    HumanBone bone = HumanBone::Hips;
    std::string primitive = "box";
    glm::vec3 size{0.1f};
    glm::vec3 offset{0.f};
    glm::vec3 rotation{0.f};
    glm::vec4 color{1.f};
    bool skin = true; // wears the character's skin texture (false: bare skin, hair, props keep their colour)
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    // Throws ContentError naming file, JSON path and what was expected.
    static std::shared_ptr<Model> Parse(const std::string& file, const std::string& text, std::string name);
    // content/models/<name>.json, loaded once and shared; nullptr and the error when it cannot.
    static std::shared_ptr<Model> Load(const std::string& name, std::string& error);
};

// Puts the model's parts on the character's rig (made when missing). Parts already there (by name, on
// their bone) are set again rather than doubled, so a copy of a dressed character stays as it is.
// Returns the parts' objects in the model's order.
std::vector<GameObject*> DressCharacter(GameObject& character, const Model& model);

// Dresses its object with a model when it appears.
class CharacterModel : public Component {
    HC_COMPONENT(CharacterModel)
public:
    Asset<Model> model;
    void Awake() override;
    static void Describe(TypeBuilder<CharacterModel>& t) { t.field("model", &CharacterModel::model); }
};

} // namespace eng
