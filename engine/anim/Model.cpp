/*
 * Turns a model's JSON into a list of checked parts, then builds those parts as child objects on a
 * character's bones. Parsing throws at the first bad key or value, so a model that comes out names
 * known bones and known primitives. Dressing relies on that: it asks the skeleton for the rig,
 * finds or makes an object for each part, and overwrites its transform and renderer settings.
 * CharacterModel dresses its own object in Awake.
 */
#include "engine/anim/Model.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Error.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
using json = nlohmann::json;

// Checks one JSON value at a time and reports a failure with the file and the JSON path. It keeps
// a reference to the file name, so it must not outlive the string given to Parse.
struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& path, const std::string& what) const { throw ContentError(file, path, what); }
    // The array must hold exactly N numbers. ReadFloat gets the path of the single element, so the
    // second number of the first part's size is /parts/0/size/1.
    template <int N> glm::vec<N, float> vec(const json& j, const std::string& path) const {
        if (!j.is_array() || int(j.size()) != N) fail(path, "expected an array of " + std::to_string(N) + " numbers");
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) fail(path, "expected an array of " + std::to_string(N) + " numbers");
            v[i] = codec::ReadFloat(j[size_t(i)], file, path + "/" + std::to_string(i));
        }
        return v;
    }
    bool boolean(const json& j, const std::string& path) const {
        if (!j.is_boolean()) fail(path, "expected true or false");
        return j.get<bool>();
    }
    std::string str(const json& j, const std::string& path) const {
        if (!j.is_string()) fail(path, "expected a string");
        return j.get<std::string>();
    }
};

} // namespace

void RegisterModelLoader() { detail::RegisterContentLoader<Model>("models", Model::Parse); }

std::shared_ptr<Model> Model::Parse(const std::string& file, const std::string& text, std::string name) {
    Reader r{file};
    json doc = Resources::ParseJson(file, text);
    if (!doc.is_object()) r.fail("", "expected an object with \"parts\"");
    for (auto& [k, v] : doc.items())
        if (k != "parts") r.fail("/" + k, "unknown key");
    if (!doc.contains("parts") || !doc["parts"].is_array()) r.fail("/parts", "expected an array of parts");
    auto m = std::make_shared<Model>();
    m->name = std::move(name);
    const json& parts = doc["parts"];
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string p = "/parts/" + std::to_string(i);
        const json& j = parts[i];
        if (!j.is_object()) r.fail(p, "expected a part object");
        ModelPart part;
        // part.bone starts as Hips, so without this flag a missing key would look like a part
        // meant for the hips.
        bool hasBone = false;
        for (auto& [k, v] : j.items()) {
            std::string kp = p + "/" + k;
            if (k == "bone") {
                std::string b = r.str(v, kp);
                if (!Skeleton::Find(b, part.bone)) r.fail(kp, "unknown bone \"" + b + "\" (Hips, Spine, Chest, Neck, Head, LeftUpperArm...)");
                hasBone = true;
            } else if (k == "primitive") {
                part.primitive = r.str(v, kp);
                // Checked here because DressCharacter dereferences the result of Mesh::Primitive
                // for this name without testing it.
                if (!Mesh::Primitive(part.primitive))
                    r.fail(kp, "unknown primitive \"" + part.primitive + "\" (box, sphere, capsule, cylinder, cone, plane, quad)");
            } else if (k == "name") {
                part.name = r.str(v, kp);
                HumanBone clash;
                // BuildRig looks bones up by name among the character's descendants, so a part
                // named like a bone could be taken for that bone.
                if (part.name.empty() || Skeleton::Find(part.name, clash)) r.fail(kp, "expected a part name that is not a bone name");
            } else if (k == "size") {
                part.size = r.vec<3>(v, kp);
            } else if (k == "offset") {
                part.offset = r.vec<3>(v, kp);
            } else if (k == "rotation") {
                part.rotation = r.vec<3>(v, kp);
            } else if (k == "color") {
                part.color = r.vec<4>(v, kp);
            } else if (k == "skin") {
                part.skin = r.boolean(v, kp);
            } else {
                r.fail(kp, "unknown key");
            }
        }
        if (!hasBone) r.fail(p + "/bone", "expected the bone that carries the part");
        // The index counts through the whole list, not per bone: a nameless third part on the head
        // becomes Head_2. Reordering the list therefore changes such names, and DressCharacter
        // matches existing objects by name.
        if (part.name.empty()) part.name = std::string(Skeleton::Name(part.bone)) + "_" + std::to_string(i);
        m->parts.push_back(std::move(part));
    }
    return m;
}

std::shared_ptr<Model> Model::Load(const std::string& name, std::string& error) {
    return Resources::Load<Model>(name, error);
}

std::vector<GameObject*> DressCharacter(GameObject& character, const Model& model) {
    auto bones = Skeleton::BuildRig(character);
    std::vector<GameObject*> out;
    for (const ModelPart& part : model.parts) {
        Transform& bone = *bones[size_t(part.bone)];
        GameObject* o = nullptr;
        // Only direct children of the bone are compared. An object already being destroyed is
        // passed over, so the part gets a fresh one instead of vanishing with it.
        for (Transform* c : bone.children())
            if (c->gameObject()->name() == part.name && !c->gameObject()->isDestroying()) o = c->gameObject();
        if (!o) o = character.world().CreateObject(part.name, bone.gameObject());
        // The primitive's own extent, so that size is in metres (flat sides keep scale 1).
        glm::vec3 natural = Mesh::Primitive(part.primitive)->bounds.max - Mesh::Primitive(part.primitive)->bounds.min;
        glm::vec3 scale;
        // With a natural extent of 2 and a size of 0.5 the scale is 0.25. The threshold keeps a
        // flat side from dividing by zero.
        for (int a = 0; a < 3; ++a) scale[a] = natural[a] > 1e-6f ? part.size[a] / natural[a] : 1.f;
        Transform& t = o->transform();
        t.SetLocalPosition(part.offset);
        t.SetLocalEulerAngles(part.rotation);
        t.SetLocalScale(scale);
        auto* mr = o->GetComponent<MeshRenderer>();
        if (!mr) mr = o->AddComponent<MeshRenderer>();
        mr->mesh = part.primitive;
        mr->color = part.color;
        mr->material().color = part.color;
        mr->takesSkin = part.skin;
        out.push_back(o);
    }
    return out;
}

void CharacterModel::Awake() {
    if (model) DressCharacter(*gameObject(), *model);
}

} // namespace eng

HC_REGISTER(eng::CharacterModel, eng::Component)
