/*
 * Holds the bone table and finds or builds the matching objects under a character. The HumanBone
 * value is the index into the table, so names, parents and bind offsets are plain lookups, and
 * BuildRig returns its array in the same order. The table must follow the order of the enum and
 * list parents before children.
 */
#include "engine/anim/Skeleton.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng::Skeleton {

namespace {
// parent is an index into kBones, or -1 for the root, and bind is relative to that parent. Down
// the left leg the heights add up to 1.0 - 0.05 - 0.42 - 0.43 = 0.1 m for the foot.
struct BoneDef {
    const char* name;
    int parent;
    glm::vec3 bind;
};
// A character about 1.8 m tall; the feet rest 0.1 m above the origin (the sole).
constexpr BoneDef kBones[kBoneCount] = {
    {"Hips", -1, {0, 1.0f, 0}},
    {"Spine", 0, {0, 0.1f, 0}},
    {"Chest", 1, {0, 0.2f, 0}},
    {"Neck", 2, {0, 0.25f, 0}},
    {"Head", 3, {0, 0.1f, 0}},
    {"LeftUpperArm", 2, {-0.2f, 0.2f, 0}},
    {"LeftLowerArm", 5, {0, -0.3f, 0}},
    {"LeftHand", 6, {0, -0.28f, 0}},
    {"RightUpperArm", 2, {0.2f, 0.2f, 0}},
    {"RightLowerArm", 8, {0, -0.3f, 0}},
    {"RightHand", 9, {0, -0.28f, 0}},
    {"LeftUpperLeg", 0, {-0.1f, -0.05f, 0}},
    {"LeftLowerLeg", 11, {0, -0.42f, 0}},
    {"LeftFoot", 12, {0, -0.43f, 0}},
    {"RightUpperLeg", 0, {0.1f, -0.05f, 0}},
    {"RightLowerLeg", 14, {0, -0.42f, 0}},
    {"RightFoot", 15, {0, -0.43f, 0}},
};

// Searches depth first and returns the first match. An object being destroyed is not returned, but
// its children are still searched.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject()->name() == name && !c->gameObject()->isDestroying()) return c;
        if (Transform* t = FindDescendant(*c, name)) return t;
    }
    return nullptr;
}
} // namespace

const char* Name(HumanBone b) { return kBones[int(b)].name; }
int Parent(HumanBone b) { return kBones[int(b)].parent; }
glm::vec3 BindPosition(HumanBone b) { return kBones[int(b)].bind; }

// The match is exact, case included; on failure out keeps its old value.
bool Find(std::string_view name, HumanBone& out) {
    for (int i = 0; i < kBoneCount; ++i)
        if (name == kBones[i].name) {
            out = HumanBone(i);
            return true;
        }
    return false;
}

std::array<Transform*, kBoneCount> BuildRig(GameObject& character) {
    std::array<Transform*, kBoneCount> out{};
    for (int i = 0; i < kBoneCount; ++i) { // parents come before their children
        // A bone found at any depth is taken with its current pose and parent; only newly made
        // bones get the bind offset.
        Transform* t = FindDescendant(character.transform(), kBones[i].name);
        if (!t) {
            Transform& parent = kBones[i].parent < 0 ? character.transform() : *out[size_t(kBones[i].parent)];
            GameObject* o = character.world().CreateObject(kBones[i].name, parent.gameObject());
            o->transform().SetLocalPosition(kBones[i].bind);
            t = &o->transform();
        }
        out[size_t(i)] = t;
    }
    return out;
}

} // namespace eng::Skeleton
