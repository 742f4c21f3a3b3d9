#include "engine/render/Graphics.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/DisplayPose.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Shaders keep to what GLSL ES 3.00 also accepts; only the version line differs.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
// Per instance: the model matrix, the normal matrix and the colour.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProj;
uniform float uExpand;
out vec3 vNormal;
out vec2 vUV;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    w.xyz += n * uExpand;
    vWorld = w.xyz;
    vNormal = n;
    vUV = aUV;
    vColor = iColor;
    gl_Position = uViewProj * w;
})";
const char* kMeshFs = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in vec3 vWorld;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uPremul;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
    if (uAlphaTest != 0 && c.a < uCutoff) discard;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    if (uFog != 0) {
        float f = clamp((length(vWorld - uCamPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    if (uPremul != 0) c.rgb *= c.a;
    frag = c;
})";
const char* kFxVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";
const char* kFxFs = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uPremul;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vUV) * vColor * uColor;
    if (uPremul != 0) c.rgb *= c.a;
    frag = c;
})";

GLenum Factor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

struct Program {
    GLuint id = 0;
    std::map<std::string, GLint> loc;
    GLint operator[](const char* name) {
        auto it = loc.find(name);
        if (it != loc.end()) return it->second;
        return loc[name] = glGetUniformLocation(id, name);
    }
};

bool Compile(Program& p, const char* vs, const char* fs, std::string& error) {
    auto stage = [&](GLenum kind, const char* body) -> GLuint {
        std::string src = std::string("#version 330 core\n") + body;
        const char* s = src.c_str();
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &s, nullptr);
        glCompileShader(sh);
        GLint ok = 0;
        glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(sh, sizeof log, nullptr, log);
            error = std::string("shader does not compile: ") + log;
            glDeleteShader(sh);
            return 0;
        }
        return sh;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    if (!v) return false;
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!f) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program does not link";
        return false;
    }
    return true;
}

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};
struct GpuTexture {
    std::weak_ptr<const Image> source;
    GLuint id = 0;
    uint64_t version = 0;
};

// One drawn copy of a mesh: where it is and its colour (the vertex shader's per-instance attributes).
struct Instance {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
};

// What must be the same for meshes to be drawn together in one instanced call.
struct BatchKey {
    const void* mesh = nullptr;
    GLuint texture = 0;
    Material::Blend blend;
    float cutoff = 0;
    bool mirrored = false;
    bool operator==(const BatchKey& o) const {
        const Material::Blend &a = blend, &b = o.blend;
        return mesh == o.mesh && texture == o.texture && cutoff == o.cutoff && mirrored == o.mirrored &&
               a.blend == b.blend && a.src == b.src && a.dst == b.dst && a.depthWrite == b.depthWrite &&
               a.alphaTest == b.alphaTest && a.premultiply == b.premultiply && a.lit == b.lit;
    }
    // An order that puts equal keys side by side (and like states near each other).
    bool operator<(const BatchKey& o) const {
        auto t = [](const BatchKey& k) {
            const Material::Blend& b = k.blend;
            return std::make_tuple(b.blend, b.depthWrite, int(b.src), int(b.dst), b.alphaTest, b.premultiply, b.lit,
                                   k.cutoff, k.texture, k.mesh, k.mirrored);
        };
        return t(*this) < t(o);
    }
};

// The detail of a round primitive drawn about `pixels` tall: facets stay under a pixel from the true outline.
int DetailFor(float pixels) {
    if (pixels < 12) return 2;
    if (pixels < 44) return 1;
    return 0;
}

struct DrawItem {
    Renderer* r;
    int queue;
    float dist;
    MeshRenderer* mesh = nullptr; // null: geometry built on the CPU
    BatchKey key;
    Instance inst;
};

} // namespace

struct Graphics::Impl {
    World* world = nullptr;
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    Program mesh, fx;
    GLuint fxVao = 0, fxVbo = 0;
    GLuint instanceVbo = 0;
    std::vector<Instance> instances; // scratch of the batch being drawn
    GLuint white = 0;
    std::map<const Mesh*, GpuMesh> meshes;
    std::map<const Image*, GpuTexture> textures;
    std::vector<FxVertex> fxScratch;
    std::vector<DrawItem> items;
    Stats stats;
    mutable std::vector<uint8_t> readRows, readOut; // read-back buffers, kept between frames

    ~Impl() {
        for (auto& [k, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &white);
        glDeleteVertexArrays(1, &fxVao);
        glDeleteBuffers(1, &fxVbo);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteProgram(mesh.id);
        glDeleteProgram(fx.id);
        freeFrame();
    }

    void freeFrame() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }

    bool makeFrame(int w, int h, std::string& error) {
        freeFrame();
        width = std::max(1, w);
        height = std::max(1, h);
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "cannot make the frame buffer";
            return false;
        }
        auto& ui = world->Extension<UiFrame>();
        ui.screenWidth = width;
        ui.screenHeight = height;
        return true;
    }

    GLuint texture(const std::shared_ptr<const Image>& img) {
        if (!img || img->width <= 0 || img->height <= 0 ||
            img->rgba.size() < size_t(img->width) * size_t(img->height) * 4)
            return white;
        auto& t = textures[img.get()];
        if (t.id && t.source.lock() != img) { // a new image at a freed one's address
            glDeleteTextures(1, &t.id);
            t = {};
        }
        if (!t.id) {
            glGenTextures(1, &t.id);
            t.source = img;
        }
        if (t.version != img->version) {
            glBindTexture(GL_TEXTURE_2D, t.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img->rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            t.version = img->version;
        }
        return t.id;
    }

    void dropUnusedTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& m) {
        if (!m || m->indices.empty()) return nullptr;
        auto& g = meshes[m.get()];
        if (g.vao && g.source.lock() == m) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = m;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices.size() * sizeof(MeshVertex)), m->vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m->indices.size() * sizeof(uint32_t)), m->indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        for (GLuint a = 3; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.count = GLsizei(m->indices.size());
        return &g;
    }

    void applyBlend(const Material::Blend& b) {
        if (b.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(Factor(b.src), Factor(b.dst));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
    }

    void drawFx(const std::vector<FxVertex>& v, GLuint tex, const glm::vec4& tint, bool premul, const glm::mat4& vp) {
        if (v.empty()) return;
        glUseProgram(fx.id);
        glUniformMatrix4fv(fx["uViewProj"], 1, GL_FALSE, glm::value_ptr(vp));
        glUniform4fv(fx["uColor"], 1, glm::value_ptr(tint));
        glUniform1i(fx["uPremul"], premul ? 1 : 0);
        glUniform1i(fx["uTex"], 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(FxVertex)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
        ++stats.drawCalls;
        stats.triangles += int(v.size() / 3);
    }

    // Where and how a mesh renderer is drawn; false when there is nothing to draw (no mesh, or flattened).
    // pixels is about how many pixels tall the renderer's bounds are drawn (0: full detail).
    bool prepare(MeshRenderer* mr, const Material& m, const Material::Blend& blend, DrawItem& it, float pixels = 0) {
        GpuMesh* g = gpuMesh(pixels > 0 && mr->drawsPrimitive() ? Mesh::Primitive(mr->mesh, DetailFor(pixels)) : mr->meshShared());
        if (!g) return false;
        glm::mat4 model = DisplayPoses::MatrixIn(*world, mr->transform()); // physics may draw it between steps
        glm::mat3 m3(model);
        float det = glm::determinant(m3);
        if (std::abs(det) < 1e-12f) return false; // flattened to nothing
        glm::mat3 nm = glm::transpose(glm::inverse(m3));
        it.mesh = mr;
        it.inst = {model, nm[0], nm[1], nm[2], m.color};
        it.key.mesh = g;
        it.key.texture = m.mainTexture ? texture(m.mainTexture->image) : white;
        it.key.blend = blend;
        it.key.cutoff = m.cutoff;
        it.key.mirrored = det < 0; // a mirrored object turns its faces inside out
        return true;
    }

    // Draws count copies of one mesh in one call, with the mesh program in use. With expand 0 the batch's
    // material state is set here; otherwise the caller has set it (outline shells).
    void drawInstances(const BatchKey& key, const Instance* data, int count, float expand) {
        if (count <= 0) return;
        auto* g = static_cast<const GpuMesh*>(key.mesh);
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        glUniform1f(mesh["uExpand"], expand);
        if (expand == 0) {
            glUniform1i(mesh["uLit"], key.blend.lit ? 1 : 0);
            glUniform1i(mesh["uAlphaTest"], key.blend.alphaTest ? 1 : 0);
            glUniform1f(mesh["uCutoff"], key.cutoff);
            glUniform1i(mesh["uPremul"], key.blend.premultiply ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.texture);
        }
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(Instance)), data, GL_STREAM_DRAW);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  (void*)(offsetof(Instance, model) + sizeof(glm::vec4) * size_t(c)));
        glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offsetof(Instance, normal0));
        glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offsetof(Instance, normal1));
        glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offsetof(Instance, normal2));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offsetof(Instance, color));
        glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.triangles += g->count / 3 * count;
    }

    // One mesh renderer on its own (outlines), in colour (or its material's colour when color is null).
    bool drawMesh(MeshRenderer* mr, const Material& m, float expand, const glm::vec4* color = nullptr) {
        DrawItem it{mr, 0, 0, nullptr, {}, {}};
        if (!prepare(mr, m, m.blendState(), it)) return false;
        if (color) it.inst.color = *color;
        drawInstances(it.key, &it.inst, 1, expand);
        return true;
    }

    void setSceneUniforms(Camera& cam, const glm::mat4& vp) {
        glUseProgram(mesh.id);
        glUniformMatrix4fv(mesh["uViewProj"], 1, GL_FALSE, glm::value_ptr(vp));
        glUniform1i(mesh["uTex"], 0);
        glm::vec3 lightDir(0, -1, 0), lightColor(0);
        if (Light* l = world->FindObjectOfType<Light>())
            if (l->enabled()) {
                lightDir = l->transform().forward();
                lightColor = l->color * l->intensity;
            }
        static const RenderSettings defaults;
        const RenderSettings* rs = world->FindObjectOfType<RenderSettings>();
        if (!rs || !rs->enabled()) rs = &defaults;
        glUniform3fv(mesh["uLightDir"], 1, glm::value_ptr(lightDir));
        glUniform3fv(mesh["uLightColor"], 1, glm::value_ptr(lightColor));
        glUniform3fv(mesh["uAmbient"], 1, glm::value_ptr(rs->ambientLight));
        glUniform1i(mesh["uFog"], rs->fog ? 1 : 0);
        glUniform3fv(mesh["uFogColor"], 1, glm::value_ptr(rs->fogColor));
        glUniform2f(mesh["uFogRange"], rs->fogStart, rs->fogEnd);
        glm::vec3 cp = cam.transform().position();
        glUniform3fv(mesh["uCamPos"], 1, glm::value_ptr(cp));
    }

    void drawCamera(Camera& cam) {
        glm::mat4 vp = cam.projectionMatrix() * cam.viewMatrix();
        const Transform& ct = cam.transform();
        FxView view{ct.position(), ct.right(), ct.up(), ct.forward()};
        if (cam.clearColor) {
            glClearColor(cam.backgroundColor.x, cam.backgroundColor.y, cam.backgroundColor.z, cam.backgroundColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        items.clear();
        const Camera::Frustum frustum = cam.frustum();
        const float pixelsPerUnit = 0.5f * float(height) / frustum.tanHalfHeight; // at depth 1
        for (Renderer* r : RenderWorld::Of(*world).renderers()) {
            if (!r->isActiveAndEnabled()) continue;
            if (!(unsigned(cam.cullingMask) & (1u << unsigned(r->gameObject()->layer() & 31)))) continue;
            Bounds b = r->worldBounds();
            if (!frustum.Sees(b.min, b.max)) continue; // culled before anything is sent
            glm::vec3 d = b.center() - view.position;
            const Material& m = r->material();
            DrawItem it{r, m.effectiveQueue(), glm::dot(d, d), nullptr, {}, {}};
            Material::Blend blend = m.blendState();
            it.key.blend = blend;
            // Small on screen: a coarser mesh draws the same picture with fewer vertices.
            float depth = std::max(glm::dot(d, view.forward), cam.nearClipPlane);
            float pixels = 2.f * glm::length(b.extents()) / depth * pixelsPerUnit;
            if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && !prepare(mr, m, blend, it, pixels)) continue;
            items.push_back(it);
        }
        // Queue order. See-through things far to near, each drawn where its turn is; the solid ones near
        // to far within runs of the same state, so that equal meshes and materials go in one call each.
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.queue > 2500) return a.dist > b.dist;
            if ((a.mesh != nullptr) != (b.mesh != nullptr)) return a.mesh != nullptr;
            if (a.mesh && !(a.key == b.key)) return a.key < b.key;
            return a.dist < b.dist;
        });
        setSceneUniforms(cam, vp);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (size_t i = 0; i < items.size();) {
            const DrawItem& it = items[i];
            applyBlend(it.key.blend);
            if (it.mesh) {
                // The run of items that share this one's queue and state, drawn as one batch.
                instances.clear();
                size_t j = i;
                for (; j < items.size() && items[j].mesh && items[j].queue == it.queue && items[j].key == it.key; ++j)
                    instances.push_back(items[j].inst);
                glEnable(GL_CULL_FACE);
                glUseProgram(mesh.id);
                drawInstances(it.key, instances.data(), int(instances.size()), 0);
                stats.renderersDrawn += int(j - i);
                i = j;
                continue;
            }
            const Material& m = it.r->material();
            glDisable(GL_CULL_FACE);
            fxScratch.clear();
            it.r->AppendGeometry(view, fxScratch);
            if (!fxScratch.empty()) ++stats.renderersDrawn;
            drawFx(fxScratch, m.mainTexture ? texture(m.mainTexture->image) : white, m.color, it.key.blend.premultiply, vp);
            ++i;
        }
        if (auto* fxOn = cam.gameObject()->GetComponent<OutlineEffect>(); fxOn && fxOn->enabled() && &cam == Camera::main(*world))
            drawOutlines(cam);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Each outlined object: its meshes mark the stencil, then their shells grown along the normals are
    // drawn in the outline colour outside the marks.
    void drawOutlines(Camera& cam) {
        glUseProgram(mesh.id);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_STENCIL_TEST);
        glUniform1i(mesh["uLit"], 0);
        glUniform1i(mesh["uAlphaTest"], 0);
        glUniform1i(mesh["uPremul"], 0);
        glUniform1i(mesh["uFog"], 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        for (Outline* o : world->FindObjectsOfType<Outline>()) {
            if (!o->enabled()) continue;
            std::vector<MeshRenderer*> rs;
            for (MeshRenderer* mr : o->gameObject()->GetComponentsInChildren<MeshRenderer>())
                if (mr->isActiveAndEnabled() &&
                    (unsigned(cam.cullingMask) & (1u << unsigned(mr->gameObject()->layer() & 31))))
                    rs.push_back(mr);
            glClear(GL_STENCIL_BUFFER_BIT);
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            for (MeshRenderer* mr : rs) drawMesh(mr, mr->material(), 0);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            for (MeshRenderer* mr : rs) drawMesh(mr, mr->material(), o->width, &o->color);
        }
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
    }

    void drawUi() {
        UiFrame* ui = world->FindExtension<UiFrame>();
        if (!ui || ui->list.batches.empty()) return;
        float w = float(ui->list.screenWidth > 0 ? ui->list.screenWidth : width);
        float h = float(ui->list.screenHeight > 0 ? ui->list.screenHeight : height);
        glm::mat4 vp = glm::ortho(0.f, w, h, 0.f, -1.f, 1.f);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const UiBatch& b : ui->list.batches) {
            fxScratch.clear();
            fxScratch.reserve(b.triangles.size());
            for (const UiVertex& v : b.triangles) fxScratch.push_back({{v.pos, 0}, v.uv, v.color});
            drawFx(fxScratch, texture(b.image), glm::vec4(1), false, vp);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
};

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}
Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::Create(World& world, int width, int height, std::string& error) {
    if (!glGetString(GL_VERSION)) {
        error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    Impl& d = *g->impl_;
    d.world = &world;
    if (!Compile(d.mesh, kMeshVs, kMeshFs, error) || !Compile(d.fx, kFxVs, kFxFs, error)) return nullptr;
    if (!d.makeFrame(width, height, error)) return nullptr;
    glGenVertexArrays(1, &d.fxVao);
    glGenBuffers(1, &d.fxVbo);
    glGenBuffers(1, &d.instanceVbo);
    glBindVertexArray(d.fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.fxVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), (void*)offsetof(FxVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), (void*)offsetof(FxVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex), (void*)offsetof(FxVertex, color));
    uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &d.white);
    glBindTexture(GL_TEXTURE_2D, d.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    RenderWorld::Of(world); // the visibility pass runs from now on
    return g;
}

int Graphics::width() const { return impl_->width; }
int Graphics::height() const { return impl_->height; }
const Graphics::Stats& Graphics::stats() const { return impl_->stats; }

void Graphics::Resize(int width, int height) {
    if (width == impl_->width && height == impl_->height) return;
    std::string err;
    impl_->makeFrame(width, height, err);
}

void Graphics::Draw() {
    Impl& d = *impl_;
    d.stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, d.width, d.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    auto cams = RenderWorld::Of(*d.world).activeCameras();
    if (cams.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* c : cams) d.drawCamera(*c);
    d.drawUi();
    d.dropUnusedTextures();
}

void Graphics::Present(int windowWidth, int windowHeight) {
    Impl& d = *impl_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

void Graphics::Finish() const { glFinish(); }

const std::vector<uint8_t>& Graphics::ReadPixels() const {
    const Impl& d = *impl_;
    size_t size = size_t(d.width) * size_t(d.height) * 4;
    d.readRows.resize(size);
    d.readOut.resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, d.readRows.data());
    size_t row = size_t(d.width) * 4;
    for (int y = 0; y < d.height; ++y)
        std::copy_n(&d.readRows[size_t(d.height - 1 - y) * row], row, &d.readOut[size_t(y) * row]);
    for (size_t i = 3; i < size; i += 4) d.readOut[i] = 255; // the screen has no see-through pixels
    return d.readOut;
}

bool Graphics::SaveScreenshot(const std::string& file, std::string& error) const {
    return WritePng(file, impl_->width, impl_->height, ReadPixels(), error);
}

} // namespace eng
