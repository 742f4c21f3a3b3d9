#pragma once
// The one humanoid skeleton every character shares, so every clip and the IK pass fit every character.
// Bones are child objects of the character, named after the bone, nested as the skeleton nests them:
//   Hips/Spine/Chest/Neck/Head, Chest/LeftUpperArm/LeftLowerArm/LeftHand (and Right...),
//   Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot (and Right...).
// In the bind pose every bone has no rotation; its forward is the character's forward (+z), left bones
// sit at -x. Arms hang down.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class GameObject;
class Transform;

enum class HumanBone : int {
    Hips, Spine, Chest, Neck, Head,
    LeftUpperArm, LeftLowerArm, LeftHand,
    RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot,
    RightUpperLeg, RightLowerLeg, RightFoot,
};
inline constexpr int kBoneCount = 17;
using BoneMask = std::uint32_t; // one bit per HumanBone
inline constexpr BoneMask kAllBones = (1u << kBoneCount) - 1;

namespace Skeleton {
const char* Name(HumanBone b);
bool Find(std::string_view name, HumanBone& out);
// -1 for the hips.
int Parent(HumanBone b);
// Offset from the parent bone (from the character's origin for the hips), in metres.
glm::vec3 BindPosition(HumanBone b);
// Finds the character's bones among its descendants by name and makes the missing ones (bind pose).
std::array<Transform*, kBoneCount> BuildRig(GameObject& character);
} // namespace Skeleton

} // namespace eng
