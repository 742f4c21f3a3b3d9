#include "engine/anim/AnimTypes.h"

#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/render/ModelData.h"

namespace eng {
void InstallRootMotionMover(); // RootMotion.cpp: root motion moves characters and bodies through physics
void RegisterClipLoader();       // Clip.cpp
void RegisterControllerLoader(); // Controller.cpp
void RegisterModelLoader();      // Model.cpp
}

// Besides the types: the loaders of clip sets, controllers and models, and root motion through physics.
void eng::RegisterAnimTypes() {
    RegisterClipLoader();
    RegisterControllerLoader();
    RegisterModelLoader();
    // Skins in glTF models are mapped onto the humanoid skeleton's bones.
    std::vector<std::string> bones;
    for (int b = 0; b < kBoneCount; ++b) bones.push_back(Skeleton::Name(HumanBone(b)));
    ModelData::SetSkeleton(std::move(bones));
    InstallRootMotionMover();
    eng::Register<eng::Animator>();
    eng::Register<eng::CharacterModel>();
    eng::Register<eng::SkinnedMeshRenderer>();
}
