/*
 * Registers the texture and model data loaders, then the render types one by one, all from a
 * single function that must be called for them to be registered here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {
// Declared by hand, so the name, namespace and parameters must match the definitions or linking
// fails.
void RegisterTextureLoader(); // Texture.cpp
void RegisterModelDataLoader(); // ModelData.cpp
}

void eng::RegisterRenderTypes() {
    RegisterTextureLoader();
    RegisterModelDataLoader();
    // A new render type needs its own line in this list.
    eng::Register<eng::Camera>();
    eng::Register<eng::VirtualCamera>();
    eng::Register<eng::CameraBrain>();
    eng::Register<eng::CarFollowCamera>();
    eng::Register<eng::CameraShake>();
    eng::Register<eng::LineRenderer>();
    eng::Register<eng::ParticleSystem>();
    eng::Register<eng::WorldBar>();
    eng::Register<eng::FaceCamera>();
    eng::Register<eng::HitFlash>();
    eng::Register<eng::Outline>();
    eng::Register<eng::OutlineEffect>();
    eng::Register<eng::Light>();
    eng::Register<eng::RenderSettings>();
    eng::Register<eng::Renderer>();
    eng::Register<eng::MeshRenderer>();
    eng::Register<eng::ModelRenderer>();
}
