#pragma once
// The GL back end's part that draws models (ModelRenderer): their vertex buffers, uploaded on first use
// and dropped with the model, and the skinning shader (the palette in a uniform array, three rows per
// slot, four weights per vertex: what GLES 3.0 has). Used by Graphics only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace eng {

struct Image;
struct ModelData;

class ModelPass {
public:
    // The scene-wide uniforms of a camera's pass.
    struct Scene {
        glm::mat4 viewProj{1.f};
        glm::vec3 lightDir{0, -1, 0}, lightColor{0}, ambient{0}, fogColor{0}, camPos{0};
        glm::vec2 fogRange{0};
        bool fog = false;
        unsigned version = 0; // changes with every camera's pass
    };
    // Turns an image into the back end's texture (the white one for none).
    using TextureOf = std::function<unsigned(const std::shared_ptr<const Image>&)>;
    struct Drawn {
        int drawCalls = 0, triangles = 0;
    };

    ModelPass();
    ~ModelPass();
    ModelPass(const ModelPass&) = delete;
    ModelPass& operator=(const ModelPass&) = delete;
    bool Make(std::string& error);

    // Draws the model posed by palette (world space, one matrix per slot) with the renderer's material:
    // blending and depth writes as the caller set them for it, the model's own alpha modes on top.
    Drawn Draw(const std::shared_ptr<const ModelData>& model, const glm::mat4* palette, const Material& material,
               const Scene& scene, const TextureOf& textureOf);
    // Draws the model posed by palette into the bound depth target only (a shadow map seen through
    // viewProj), its blended parts left out; returns the triangles drawn.
    int DrawDepth(const std::shared_ptr<const ModelData>& model, const glm::mat4* palette, const glm::mat4& viewProj);
    // Drops the buffers of models no longer loaded.
    void DropUnused();

private:
    struct Gpu;
    struct Program;
    std::unique_ptr<Program> programs_[2]; // by fog
    std::unique_ptr<Program> depth_;       // the shadow maps' pass
    // Sends the palette to `p` (in use) and turns the front faces round when the root mirrors the model.
    void sendPalette(const Program& p, const ModelData& model, const glm::mat4* palette);
    std::unordered_map<const ModelData*, std::unique_ptr<Gpu>> models_;
    Gpu* gpu(const std::shared_ptr<const ModelData>& m);
};

// From the mesh shaders (Graphics.cpp): their stages (the SKINNED variant is the models') and the compiler
// that puts the version line and the defines first.
const char* MeshVertexShader();
const char* MeshFragmentShader();
bool CompileProgram(unsigned& id, const char* vs, const char* fs, const char* defines, std::string& error);

} // namespace eng
