/*
 * Draws skinned models with GL, once per camera in colour and again, positions only, into shadow
 * maps. Make builds the programs and must succeed before Draw. Both drawing calls then follow one
 * path: select a program, send the palette as matrix rows, fetch or upload the model's buffers,
 * and issue one indexed draw per part that qualifies. The uploaded buffers are cached by model
 * address and shared by both passes, so a model's vertices exist once on the GPU. Everything here,
 * the destructors included, makes GL calls and so needs the context current.
 */
#include "engine/render/ModelPass.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ModelData.h"
#include "engine/render/SceneUniforms.h"
#include "engine/render/Texture.h"

namespace eng {

// Locations start at -1, which glUniform calls silently ignore, so a program may lack some of
// these uniforms. The struct owns the GL program and deletes it when destroyed.
struct ModelPass::Program {
    GLuint id = 0;
    GLint palette = -1, viewProj = -1, tint = -1, facing = -1, tex = -1, lit = -1, alphaTest = -1, cutoff = -1, premul = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1, camPos = -1;
    // The scene version last sent to this program; the start value makes the first Draw send the
    // scene.
    unsigned scene = ~0u;
    ~Program() { glDeleteProgram(id); }
};

// One model's buffers on the GPU. The weak pointer lets the model be freed while its buffers still
// exist; DropUnused later finds such entries.
struct ModelPass::Gpu {
    std::weak_ptr<const ModelData> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei first = 0, count = 0;
    };
    // Counted in indices, not bytes, and parallel to ModelData::parts, so part i uses entry i of
    // both lists.
    std::vector<Range> parts, shadowParts; // in the index buffer: each part's triangles, its shadow's
    ~Gpu() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

namespace {
// The shadow maps' pass: the skinned position alone (the mesh shader's SKINNED placement).
const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in uvec4 aSlots;
layout(location = 5) in vec4 aWeights;
uniform vec4 uPalette[192];
uniform mat4 uViewProj;
void main() {
    ivec4 s = ivec4(aSlots) * 3;
    vec4 k = aWeights;
    vec4 p = vec4(aPos, 1.0);
    vec4 r0 = uPalette[s.x] * k.x + uPalette[s.y] * k.y + uPalette[s.z] * k.z + uPalette[s.w] * k.w;
    vec4 r1 = uPalette[s.x + 1] * k.x + uPalette[s.y + 1] * k.y + uPalette[s.z + 1] * k.z + uPalette[s.w + 1] * k.w;
    vec4 r2 = uPalette[s.x + 2] * k.x + uPalette[s.y + 2] * k.y + uPalette[s.z + 2] * k.z + uPalette[s.w + 2] * k.w;
    gl_Position = uViewProj * vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
})";
} // namespace

ModelPass::ModelPass() = default;
ModelPass::~ModelPass() = default;

bool ModelPass::Make(std::string& error) {
    for (int fog = 0; fog < 2; ++fog) {
        auto p = std::make_unique<Program>();
        // Always textured (the white texture when there is none): one variant fewer, the same picture.
        std::string defs = std::string("#define TEX 1\n#define SKINNED 1\n") + (fog ? "#define FOG 1\n" : "");
        // On failure the error text comes from the compiler call and Make stops at once, leaving
        // the remaining programs unbuilt.
        if (!CompileProgram(p->id, MeshVertexShader(), MeshFragmentShader(), defs.c_str(), error)) return false;
        auto at = [&](const char* n) { return glGetUniformLocation(p->id, n); };
        p->palette = at("uPalette"), p->viewProj = at("uViewProj"), p->tint = at("uTint"), p->facing = at("uFacing");
        p->tex = at("uTex"), p->lit = at("uLit"), p->alphaTest = at("uAlphaTest"), p->cutoff = at("uCutoff");
        p->premul = at("uPremul"), p->lightDir = at("uLightDir"), p->lightColor = at("uLightColor");
        p->ambient = at("uAmbient"), p->fogColor = at("uFogColor"), p->fogRange = at("uFogRange"), p->camPos = at("uCamPos");
        programs_[fog] = std::move(p);
    }
    depth_ = std::make_unique<Program>();
    if (!CompileProgram(depth_->id, kDepthVs, "precision mediump float;\nvoid main() {}", "", error)) return false;
    depth_->palette = glGetUniformLocation(depth_->id, "uPalette");
    depth_->viewProj = glGetUniformLocation(depth_->id, "uViewProj");
    // The depth shader declares no uFacing, so this is -1 and sendPalette's write to it has no
    // effect.
    depth_->facing = glGetUniformLocation(depth_->id, "uFacing");
    return true;
}

void ModelPass::sendPalette(const Program& p, const ModelData& model, const glm::mat4* palette) {
    const size_t slots = model.slots.size();
    // Room for 64 * 3 = 192 rows, the size of uPalette in the depth shader. A model must not have
    // more than kMaxSlots slots, as the loop below does not check.
    glm::vec4 rows[ModelData::kMaxSlots * 3];
    // The matrices are affine, so the bottom row is left out and the shader supplies the 1 itself.
    // Slot 5, for example, fills rows 15, 16 and 17, matching the shader's slot * 3.
    for (size_t s = 0; s < slots; ++s)
        for (int r = 0; r < 3; ++r) rows[s * 3 + size_t(r)] = glm::row(palette[s], r);
    glUniform4fv(p.palette, GLsizei(slots * 3), glm::value_ptr(rows[0]));
    // Mirrored by the root's placement: the faces turn inside out.
    const bool mirrored = glm::determinant(glm::mat3(palette[slots - 1])) < 0;
    glUniform1f(p.facing, mirrored ? -1.f : 1.f);
    // This is global GL state and stays set after the draw; each model sets it again for itself.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

int ModelPass::DrawDepth(const std::shared_ptr<const ModelData>& model, const glm::mat4* palette, const glm::mat4& viewProj) {
    if (!depth_ || !model || model->parts.empty() || model->slots.empty()) return 0;
    glUseProgram(depth_->id);
    glUniformMatrix4fv(depth_->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    sendPalette(*depth_, *model, palette);
    Gpu* g = gpu(model);
    glBindVertexArray(g->vao);
    int triangles = 0;
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const ModelPrimitive& part = model->parts[i];
        static const ModelMaterial plain;
        const ModelMaterial& mm = part.material >= 0 ? model->materials[size_t(part.material)] : plain;
        // Skipped parts still occupy their place in shadowParts, so i stays in step with the
        // model's parts.
        if (part.indices.empty() || mm.blend) continue;
        if (mm.doubleSided) glDisable(GL_CULL_FACE); // both sides in the map, as both are drawn
        const Gpu::Range& r = g->shadowParts[i];
        glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, (void*)(size_t(r.first) * sizeof(uint32_t)));
        triangles += r.count / 3;
        // Culling is expected to be on when DrawDepth is entered, and is put back for the next
        // part.
        if (mm.doubleSided) glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(0);
    return triangles;
}

ModelPass::Gpu* ModelPass::gpu(const std::shared_ptr<const ModelData>& m) {
    auto& slot = models_[m.get()];
    // The address alone is not enough: a new model may be allocated where a freed one stood.
    // Neither pointer ordering before the other means they share one owner, a test that also works
    // on an expired weak pointer. Otherwise the entry is replaced and the old buffers are deleted.
    if (slot && !slot->source.owner_before(m) && !m.owner_before(slot->source)) return slot.get();
    slot = std::make_unique<Gpu>();
    Gpu& g = *slot;
    g.source = m;
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    for (const ModelPrimitive& part : m->parts) {
        // Parts share one vertex buffer, so their indices are shifted by the vertices before them:
        // after a part of 100 vertices, the next part's index 3 becomes 103.
        const uint32_t base = uint32_t(vertices.size());
        g.parts.push_back({GLsizei(indices.size()), GLsizei(part.indices.size())});
        vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
        for (uint32_t i : part.indices) indices.push_back(base + i);
    }
    // Shadow indices follow all the ordinary ones and reuse the same vertices. With parts of 30
    // and 60 indices, the first shadow range starts at 90. The step adds the size of part p before
    // p advances.
    for (size_t p = 0, base = 0; p < m->parts.size(); base += m->parts[p].vertices.size(), ++p) {
        g.shadowParts.push_back({GLsizei(indices.size()), GLsizei(m->parts[p].shadowIndices.size())});
        for (uint32_t i : m->parts[p].shadowIndices) indices.push_back(uint32_t(base) + i);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so it must be bound already, and is
    // unbound first at the end.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(ModelVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, uv));
    glEnableVertexAttribArray(3);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(ModelVertex, color));
    glEnableVertexAttribArray(4);
    // The integer form is required, since the shader reads the slots as uvec4.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, (void*)offsetof(ModelVertex, slots));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, weights));
    glBindVertexArray(0);
    return &g;
}

// Erasing an entry deletes its GL buffers.
void ModelPass::DropUnused() {
    for (auto it = models_.begin(); it != models_.end();)
        it = it->second->source.expired() ? models_.erase(it) : std::next(it);
}

ModelPass::Drawn ModelPass::Draw(const std::shared_ptr<const ModelData>& model, const glm::mat4* palette,
                                 const Material& material, const Scene& scene, const TextureOf& textureOf) {
    Drawn out;
    if (!model || model->parts.empty() || model->slots.empty()) return out;
    Program& p = *programs_[scene.fog ? 1 : 0];
    glUseProgram(p.id);
    // Uniform values persist in a program, so the scene is sent once per version to each of the
    // two fog variants that gets used.
    if (p.scene != scene.version) {
        p.scene = scene.version;
        SendSceneUniforms(p, scene);
    }
    sendPalette(p, *model, palette);
    const Material::Blend& blend = material.blendState();
    glUniform1i(p.lit, blend.lit ? 1 : 0);
    glUniform1i(p.premul, blend.premultiply ? 1 : 0);
    Gpu* g = gpu(model);
    glBindVertexArray(g->vao);
    // 0 means no override, and each part then wears its own texture.
    const GLuint skin = material.mainTexture ? textureOf(material.mainTexture->image) : 0;
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const ModelPrimitive& part = model->parts[i];
        if (part.indices.empty()) continue;
        static const ModelMaterial plain;
        const ModelMaterial& mm = part.material >= 0 ? model->materials[size_t(part.material)] : plain;
        glUniform4fv(p.tint, 1, glm::value_ptr(mm.color * material.color));
        const bool alphaTest = blend.alphaTest || mm.alphaTest;
        glUniform1i(p.alphaTest, alphaTest ? 1 : 0);
        // When both ask for the alpha test, the renderer's cutoff wins over the model's.
        glUniform1f(p.cutoff, blend.alphaTest ? material.cutoff : mm.cutoff);
        // Only when the caller has not set up blending itself; it is switched off again after the
        // part so that the next opaque part is unaffected.
        if (mm.blend && !blend.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (mm.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, skin ? skin : textureOf(mm.texture ? mm.texture->image : nullptr));
        glDrawElements(GL_TRIANGLES, g->parts[i].count, GL_UNSIGNED_INT,
                       (void*)(size_t(g->parts[i].first) * sizeof(uint32_t)));
        if (mm.blend && !blend.blend) glDisable(GL_BLEND);
        ++out.drawCalls;
        out.triangles += g->parts[i].count / 3;
    }
    glBindVertexArray(0);
    return out;
}

} // namespace eng
