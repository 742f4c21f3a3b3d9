#include "engine/render/Graphics.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/ModelPass.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/DisplayPose.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneUniforms.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Shaders keep to what GLSL ES 3.00 also accepts; only the version line differs.
// Variants: TEX samples the main texture (without it the texture is the white one, which changes
// nothing), FOG fades to the fog colour with the distance, SKINNED places each vertex by a weighted sum of
// palette matrices instead of the instance's matrix, with a colour per vertex (models, ModelPass.cpp).
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
#ifdef SKINNED
// Per vertex: its colour, four palette slots and their weights; the palette holds the first three rows
// of each slot's matrix (the last is 0 0 0 1).
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aSlots;
layout(location = 5) in vec4 aWeights;
uniform vec4 uPalette[192];
uniform vec4 uTint;
out vec4 vColor;
#else
// Per instance: the first three rows of the model matrix (the last is 0 0 0 1) and the colour.
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
flat out vec4 vColor;
#endif
uniform mat4 uViewProj;
uniform float uExpand;
uniform float uFacing; // the sign of the model matrices' determinant in this batch
out vec3 vNormal;
#ifdef TEX
out vec2 vUV;
#endif
#ifdef FOG
out vec3 vWorld;
#endif
#ifdef SHADOW
// World to each shadow map's texture coordinates and depth, and how far a receiver is lifted along its
// normal before it is looked up there (against acne on surfaces the light grazes).
uniform mat4 uShadow0;
uniform vec2 uShadowLift;
out highp vec3 vShadow0;
#if SHADOW > 1
uniform mat4 uShadow1;
out highp vec3 vShadow1;
#endif
#endif
void main() {
#ifdef SKINNED
    ivec4 s = ivec4(aSlots) * 3;
    vec4 k = aWeights;
    vec4 iRow0 = uPalette[s.x] * k.x + uPalette[s.y] * k.y + uPalette[s.z] * k.z + uPalette[s.w] * k.w;
    vec4 iRow1 = uPalette[s.x + 1] * k.x + uPalette[s.y + 1] * k.y + uPalette[s.z + 1] * k.z + uPalette[s.w + 1] * k.w;
    vec4 iRow2 = uPalette[s.x + 2] * k.x + uPalette[s.y + 2] * k.y + uPalette[s.z + 2] * k.z + uPalette[s.w + 2] * k.w;
    vColor = aColor * uTint;
#else
    vColor = iColor;
#endif
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    // The normal matrix (the inverse transpose of the linear part) is its cofactor matrix over the
    // determinant; the length goes with the normalisation, only the sign is left to uFacing.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 n = normalize((cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z) * uFacing);
#ifdef SHADOW
    vShadow0 = (uShadow0 * vec4(w + n * uShadowLift.x, 1.0)).xyz;
#if SHADOW > 1
    vShadow1 = (uShadow1 * vec4(w + n * uShadowLift.y, 1.0)).xyz;
#endif
#endif
    w += n * uExpand;
    vNormal = n;
#ifdef TEX
    vUV = aUV;
#endif
#ifdef FOG
    vWorld = w;
#endif
    gl_Position = uViewProj * vec4(w, 1.0);
})";
const char* kMeshFs = R"(
precision mediump float;
in vec3 vNormal;
#ifdef SKINNED
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uPremul;
#ifdef TEX
in vec2 vUV;
uniform sampler2D uTex;
#endif
#ifdef FOG
in vec3 vWorld;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
#endif
#ifdef SHADOW
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel; // a texel of the shadow texture in its coordinates
uniform float uShadowStrength; // the share of the sunlight a shadow takes away
// Each map's part of the texture (centre, half size, less the taps' reach): lookups outside it are lit.
uniform highp vec4 uShadowBox0;
in highp vec3 vShadow0;
#if SHADOW > 1
uniform highp vec4 uShadowBox1;
in highp vec3 vShadow1;
#endif
// The share of the light that reaches p (texture coordinates and depth): filtered lookups, each the
// comparison with 2x2 texels blended; four of them on High.
float lightAt(highp vec3 p) {
    p.z = min(p.z, 1.0); // beyond the map's far end: compared with what lies before it
#if SHADOW > 1
    vec2 o = uShadowTexel;
    return 0.25 * (texture(uShadowMap, p + vec3(-o.x, -o.y, 0.0)) + texture(uShadowMap, p + vec3(o.x, -o.y, 0.0)) +
                   texture(uShadowMap, p + vec3(-o.x, o.y, 0.0)) + texture(uShadowMap, p + vec3(o.x, o.y, 0.0)));
#else
    return texture(uShadowMap, p);
#endif
}
// Where p lies in a map's box: 0 at the centre, 1 at the edge.
float edge(highp vec3 p, highp vec4 box) {
    highp vec2 d = abs(p.xy - box.xy) / box.zw;
    return max(d.x, d.y);
}
float sunLeft() {
    float e = edge(vShadow0, uShadowBox0);
#if SHADOW > 1
    if (e < 1.0) return lightAt(vShadow0);
    e = edge(vShadow1, uShadowBox1);
    if (e >= 1.0) return 1.0;
    return mix(lightAt(vShadow1), 1.0, smoothstep(0.8, 1.0, e)); // fades out towards the far end
#else
    if (e >= 1.0) return 1.0;
    return mix(lightAt(vShadow0), 1.0, smoothstep(0.8, 1.0, e));
#endif
}
#endif
out vec4 frag;
void main() {
#ifdef TEX
    vec4 c = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
#else
    vec4 c = vColor;
#endif
    if (uAlphaTest != 0 && c.a < uCutoff) discard;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOW
        if (d > 0.0) d *= 1.0 - uShadowStrength * (1.0 - sunLeft());
#endif
        c.rgb *= uAmbient + uLightColor * d;
    }
#ifdef FOG
    float f = clamp((length(vWorld - uCamPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
#endif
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

// The shadow maps' depth pass: the casters' instances, depth only.
const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
})";
const char* kDepthFs = R"(
precision mediump float;
void main() {})";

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
};

bool Compile(Program& p, const char* vs, const char* fs, std::string& error, const char* defines = "") {
    auto stage = [&](GLenum kind, const char* body) -> GLuint {
        std::string src = std::string("#version 330 core\n") + defines + body;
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

// What a material asks of the mesh shader, set per batch.
struct MaterialUniforms {
    bool lit = true, alphaTest = false, premultiply = false;
    float cutoff = 0;
    bool operator==(const MaterialUniforms&) const = default;
};

// A variant of the mesh shader with its uniforms' locations. Scene uniforms are set when the program is
// first used for a camera; material ones when they differ from what the program last had.
struct MeshProgram : Program {
    GLint viewProj = -1, tex = -1, expand = -1, facing = -1, lit = -1, alphaTest = -1, cutoff = -1, premul = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1, camPos = -1;
    GLint shadowMap = -1, shadowTexel = -1, shadowStrength = -1, shadowLift = -1, shadow[2] = {-1, -1}, shadowBox[2] = {-1, -1};
    unsigned scene = 0;
    MaterialUniforms material;
    bool materialSet = false;
    float expandSet = 0, facingSet = 0;
    bool failed = false; // did not compile (its variant is then not used)
    // shadows: 0 none, else the ShadowQuality it samples the maps for.
    bool Make(bool tex, bool fog, int shadows, std::string& error) {
        std::string defs = std::string(tex ? "#define TEX 1\n" : "") + (fog ? "#define FOG 1\n" : "");
        if (shadows) defs += "#define SHADOW " + std::to_string(shadows) + "\n";
        if (!Compile(*this, kMeshVs, kMeshFs, error, defs.c_str())) return !(failed = true);
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        viewProj = at("uViewProj"), this->tex = at("uTex"), expand = at("uExpand"), facing = at("uFacing");
        lit = at("uLit"), alphaTest = at("uAlphaTest"), cutoff = at("uCutoff"), premul = at("uPremul");
        lightDir = at("uLightDir"), lightColor = at("uLightColor"), ambient = at("uAmbient");
        fogColor = at("uFogColor"), fogRange = at("uFogRange"), camPos = at("uCamPos");
        shadowMap = at("uShadowMap"), shadowTexel = at("uShadowTexel"), shadowLift = at("uShadowLift");
        shadowStrength = at("uShadowStrength");
        shadow[0] = at("uShadow0"), shadow[1] = at("uShadow1"), shadowBox[0] = at("uShadowBox0"), shadowBox[1] = at("uShadowBox1");
        glUseProgram(id);
        glUniform1f(expand, 0);
        glUniform1f(facing, 0);
        return true;
    }
};

struct DepthProgram : Program {
    GLint viewProj = -1;
    bool Make(std::string& error) {
        if (!Compile(*this, kDepthVs, kDepthFs, error)) return false;
        viewProj = glGetUniformLocation(id, "uViewProj");
        return true;
    }
};

struct FxProgram : Program {
    GLint viewProj = -1, color = -1, premul = -1, tex = -1;
    bool Make(std::string& error) {
        if (!Compile(*this, kFxVs, kFxFs, error)) return false;
        viewProj = glGetUniformLocation(id, "uViewProj"), color = glGetUniformLocation(id, "uColor");
        premul = glGetUniformLocation(id, "uPremul"), tex = glGetUniformLocation(id, "uTex");
        return true;
    }
};

// The scene-wide uniforms of a camera's pass.
using SceneUniforms = ModelPass::Scene; // the mesh programs' and the model pass's alike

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
    glm::vec4 rows[3]; // the model matrix's first three rows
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

// The coarsest detail (up to `coarsest`) at which a round primitive placed by model, drawn at pixelsPerUnit
// pixels per world unit, keeps its facets within `tolerance` pixels of its true outline (0 pixels per unit:
// full detail).
// Its segments go round its y axis, so their chords lie in the plane of the model's x and z axes; its
// rows lie along the profile in any direction. The longest stretch of a set of axes is bounded from
// their Gram matrix (its largest eigenvalue is at most its largest absolute row sum).
constexpr float kFacetPixels = 0.75f;
// In a shadow map, whose lookups blend 2x2 texels: within a texel and a half.
constexpr float kShadowFacetTexels = 1.5f;
int DetailFor(const glm::mat4& model, float pixelsPerUnit, float tolerance = kFacetPixels, int coarsest = Mesh::kCoarsest) {
    if (pixelsPerUnit <= 0) return 0;
    glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    float xx = glm::dot(x, x), yy = glm::dot(y, y), zz = glm::dot(z, z);
    float xy = std::abs(glm::dot(x, y)), xz = std::abs(glm::dot(x, z)), yz = std::abs(glm::dot(y, z));
    // Radii in pixels (the primitives' round parts have radius 0.5).
    float around = 0.5f * pixelsPerUnit * std::sqrt(std::max(xx + xz, zz + xz));
    float along = 0.5f * pixelsPerUnit * std::sqrt(std::max({xx + xy + xz, yy + xy + yz, zz + xz + yz}));
    for (int d = coarsest; d > 0; --d) {
        Mesh::Facets f = Mesh::PrimitiveFacets(d);
        if (around * f.around + along * f.along <= tolerance) return d;
    }
    return 0;
}

struct DrawItem {
    Renderer* r;
    int queue;
    float dist;
    MeshRenderer* mesh = nullptr; // null: geometry built on the CPU
    BatchKey key;
    Instance inst;
    int state = -1; // index of the item's BatchKey among the frame's distinct ones (meshes only)
    ModelRenderer* model = nullptr; // a model drawn by the model pass
};

// Where an item goes in the frame's order: by queue; within a solid queue meshes first, by their state's
// place in the BatchKey order, then near to far; see-through queues far to near; ties in list order.
struct DrawOrder {
    int queue;
    uint32_t group, depth, index;
    bool operator<(const DrawOrder& o) const {
        if (queue != o.queue) return queue < o.queue;
        if (group != o.group) return group < o.group;
        if (depth != o.depth) return depth < o.depth;
        return index < o.index;
    }
};

// The sun's shadow maps: how many (the near and the far part of the view), their size in texels, where
// the view is split between them and how far from the camera shadows reach.
struct ShadowLevel {
    int maps, tile;
    float split, reach;
};
constexpr ShadowLevel kShadowLevels[] = {{0, 0, 0, 0}, {1, 1024, 25, 25}, {2, 1024, 12, 50}};
// Casters smaller than this many texels of a map leave no shadow worth drawing there (eyes, fingers).
constexpr float kLeastShadow = 1.5f;

// A shadow caster's copy in one map.
struct Caster {
    const GpuMesh* mesh;
    bool mirrored;
    int map;
    Instance inst;
    bool operator<(const Caster& o) const { return std::tie(map, mesh, mirrored) < std::tie(o.map, o.mesh, o.mirrored); }
};

// A float's bits as an unsigned number that orders as the float does (for distances, which are >= 0).
uint32_t OrderBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

} // namespace

struct Graphics::Impl {
    World* world = nullptr;
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    MeshProgram meshPrograms[12]; // by variant: 1 textured, 2 fogged, 4 x the shadow quality sampled
    FxProgram fx;
    ModelPass models;
    std::vector<glm::mat4> palette; // scratch of the model being drawn
    GLuint fxVao = 0, fxVbo = 0;
    GLuint instanceVbo = 0;
    std::vector<Instance> instances; // scratch of the batch being drawn
    GLuint white = 0;
    GLuint softDot = 0; // a round dot, opaque in the middle and fading to nothing at the rim
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::map<const Image*, GpuTexture> textures;
    std::vector<FxVertex> fxScratch;
    std::vector<DrawItem> items;
    std::vector<DrawOrder> order;
    std::vector<BatchKey> states;      // the frame's distinct batch states
    std::vector<uint32_t> stateRank;   // their places in the BatchKey order
    SceneUniforms scene;
    unsigned sceneVersion = 0;
    MaterialUniforms material;         // what the last batch drawn with its own state set
    GLuint boundTexture = 0;
    // The sun's shadow maps, tiles side by side in one depth texture, and what this frame's receivers
    // need to look them up.
    struct Shadows {
        ShadowQuality made = ShadowQuality::Off; // the quality the texture was made for
        GLuint fbo = 0, map = 0;
        bool broken = false; // could not be made: none are drawn
        bool drawn = false;  // in this frame
        int maps = 0, tile = 0;
        glm::mat4 lookup[2]{glm::mat4(1.f), glm::mat4(1.f)}; // world to texture coordinates and depth
        glm::vec4 box[2]{};   // each map's part of the texture: centre and half size, less the taps' reach
        glm::vec2 lift{0.f};  // receivers' lift along their normals, per map (world units)
        float strength = 1;   // the light's shadowStrength
        DepthProgram depth;
        std::vector<Caster> casters; // scratch
        std::vector<std::pair<ModelRenderer*, int>> modelCasters; // scratch: with the maps each meets (bits)
    } shadows;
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
        glDeleteTextures(1, &softDot);
        glDeleteVertexArrays(1, &fxVao);
        glDeleteBuffers(1, &fxVbo);
        glDeleteBuffers(1, &instanceVbo);
        for (auto& p : meshPrograms) glDeleteProgram(p.id);
        glDeleteProgram(shadows.depth.id);
        freeShadowMaps();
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
            boundTexture = t.id;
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
        // The same mesh when it shares the owner (a new mesh at a freed one's address does not).
        if (g.vao && !g.source.owner_before(m) && !m.owner_before(g.source)) return &g;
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
        for (GLuint a = 3; a <= 6; ++a) {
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
        glUniformMatrix4fv(fx.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform4fv(fx.color, 1, glm::value_ptr(tint));
        glUniform1i(fx.premul, premul ? 1 : 0);
        glUniform1i(fx.tex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(FxVertex)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
        boundTexture = tex;
        ++stats.drawCalls;
        stats.triangles += int(v.size() / 3);
    }

    // Where and how a mesh renderer is drawn; false when there is nothing to draw (no mesh, or flattened).
    // pixelsPerUnit: about how many pixels a world unit spans where it is drawn (0: full detail).
    bool prepare(MeshRenderer* mr, const Material& m, const Material::Blend& blend, DrawItem& it,
                 float pixelsPerUnit = 0) {
        glm::mat4 model = DisplayPoses::MatrixIn(*world, mr->transform()); // physics may draw it between steps
        float det = 0;
        GpuMesh* g = place(mr, model, pixelsPerUnit, it.inst, det);
        if (!g) return false;
        it.mesh = mr;
        it.inst.color = m.color;
        it.key.mesh = g;
        it.key.texture = m.mainTexture ? texture(m.mainTexture->image) : white;
        it.key.blend = blend;
        it.key.cutoff = m.cutoff;
        it.key.mirrored = det < 0; // a mirrored object turns its faces inside out
        return true;
    }

    // A copy of mr's mesh placed by model (its matrix as drawn), at the detail for pixelsPerUnit: the mesh,
    // the copy's rows, the matrix's determinant; nullptr when there is nothing to draw (no mesh, flattened).
    GpuMesh* place(MeshRenderer* mr, const glm::mat4& model, float pixelsPerUnit, Instance& inst, float& det,
                   bool shadow = false) {
        int detail = shadow ? DetailFor(model, pixelsPerUnit, kShadowFacetTexels, Mesh::kCoarsestShadow)
                            : DetailFor(model, pixelsPerUnit);
        GpuMesh* g = gpuMesh(mr->meshAt(detail));
        if (!g) return nullptr;
        det = glm::determinant(glm::mat3(model));
        if (std::abs(det) < 1e-12f) return nullptr; // flattened to nothing
        for (int r = 0; r < 3; ++r) inst.rows[r] = glm::row(model, r);
        return g;
    }

    void freeShadowMaps() {
        if (shadows.fbo) glDeleteFramebuffers(1, &shadows.fbo);
        if (shadows.map) glDeleteTextures(1, &shadows.map);
        shadows.fbo = shadows.map = 0;
        shadows.made = ShadowQuality::Off;
    }

    // The depth texture for quality q (made again when q changed); false when it cannot be made.
    bool makeShadowMaps(ShadowQuality q) {
        if (shadows.made == q) return true;
        freeShadowMaps();
        std::string error;
        if (!shadows.depth.id && !shadows.depth.Make(error)) {
            Log::Error("shadows are off: " + error);
            return !(shadows.broken = true);
        }
        const ShadowLevel& lv = kShadowLevels[int(q)];
        shadows.maps = lv.maps, shadows.tile = lv.tile;
        glGenTextures(1, &shadows.map);
        glBindTexture(GL_TEXTURE_2D, shadows.map);
        // 16 bits: within a few millimetres over a map's depth, and cheaper to look up than 24.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadows.tile * lv.maps, shadows.tile, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); // the comparison of 2x2 texels, blended
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        boundTexture = 0;
        glGenFramebuffers(1, &shadows.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadows.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadows.map, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (!ok) {
            Log::Error("shadows are off: cannot make the shadow map's frame buffer");
            freeShadowMaps();
            return !(shadows.broken = true);
        }
        shadows.made = q;
        return true;
    }

    // The sun's shadow maps for this frame, fitted to the main camera's view (the first camera's when
    // there is no main one): each map covers a sphere around its part of the view (so its texels keep
    // their size as the camera turns), looked at along the light, its centre snapped to whole texels (so
    // shadows keep still while the camera moves); its depth reaches back to the farthest caster towards
    // the light that can shade it. Casters: shown mesh renderers that cast, with opaque or cut-out
    // materials, whose boxes meet a map, drawn in the coarsest mesh that holds the map's texels, back
    // faces only (the faces towards the light are then never compared with themselves).
    void drawShadows() {
        Shadows& sh = shadows;
        sh.drawn = false;
        ShadowQuality q = GetShadowQuality();
        if (q == ShadowQuality::Off || sh.broken) return;
        RenderWorld& rw = RenderWorld::Of(*world);
        Light* light = rw.sceneWide<Light>(RenderKind::Light);
        if (!light || !light->enabled() || !light->shadows) return;
        Camera* cam = Camera::main(*world);
        if (!cam) {
            auto cams = rw.activeCameras();
            if (cams.empty()) return;
            cam = cams.front();
        }
        if (!makeShadowMaps(q)) return;
        sh.strength = std::clamp(light->shadowStrength, 0.f, 1.f);
        glm::vec3 dir = light->transform().forward();
        if (glm::dot(dir, dir) < 1e-12f) return;
        dir = glm::normalize(dir);
        glm::mat4 view = glm::lookAt(glm::vec3(0), dir, std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        glm::mat3 rot(view), absRot;
        for (int c = 0; c < 3; ++c) absRot[c] = glm::abs(rot[c]);
        const Camera::Frustum f = cam->frustum();
        const glm::vec3 forward = cam->transform().forward();
        const ShadowLevel& lv = kShadowLevels[int(q)];
        const float k = f.tanHalfWidth * f.tanHalfWidth + f.tanHalfHeight * f.tanHalfHeight;
        struct Fit {
            glm::vec3 centre; // in the light's frame (looking down -z)
            float half, nearDepth, farDepth, texel;
        } fit[2];
        float from = f.nearClip;
        for (int i = 0; i < lv.maps; ++i) {
            float to = std::max(from, std::min(i + 1 < lv.maps ? lv.split : lv.reach, f.farClip));
            // The smallest sphere on the view's axis around the slice from..to of the view.
            float z = std::min((from + to) * (1 + k) / 2, to);
            float r = std::sqrt(std::max(to * to * k + (to - z) * (to - z), from * from * k + (from - z) * (from - z)));
            float half = r * float(sh.tile) / float(sh.tile - 4); // room for the snap and the taps
            float texel = 2 * half / float(sh.tile);
            glm::vec3 c = rot * (f.position + forward * z);
            c.x = std::floor(c.x / texel) * texel;
            c.y = std::floor(c.y / texel) * texel;
            fit[i] = {c, half, -c.z - r, -c.z + r, texel};
            from = to;
        }
        // The casters that meet a map, and how far towards the light each map must reach.
        sh.casters.clear();
        sh.modelCasters.clear();
        const unsigned mask = unsigned(cam->cullingMask);
        for (Renderer* r : rw.renderers()) {
            if (!r || !r->castShadows || !r->isActiveAndEnabled()) continue;
            if (!(mask & (1u << unsigned(r->gameObject()->layer() & 31)))) continue;
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            auto* md = mr ? nullptr : dynamic_cast<ModelRenderer*>(r);
            if (!mr && !(md && md->modelData())) continue;
            const Material& rm = r->material();
            const Material::Blend& b = rm.blendState();
            if ((b.blend || !b.depthWrite) && !rm.keepsShadow) continue;
            Bounds wb = r->worldBounds();
            glm::vec3 c = rot * wb.center(), e = absRot * wb.extents();
            int meets = 0;
            const float size = 2 * std::max(e.x, e.y); // across, seen from the light
            for (int i = 0; i < lv.maps; ++i) {
                const Fit& m = fit[i];
                float nearDepth = -c.z - e.z;
                if (std::abs(c.x - m.centre.x) > e.x + m.half || std::abs(c.y - m.centre.y) > e.y + m.half ||
                    nearDepth > m.farDepth || size < kLeastShadow * m.texel)
                    continue;
                fit[i].nearDepth = std::min(m.nearDepth, nearDepth);
                meets |= 1 << i;
            }
            if (!meets) continue;
            if (md) {
                sh.modelCasters.push_back({md, meets});
                continue;
            }
            glm::mat4 model = DisplayPoses::MatrixIn(*world, mr->transform());
            for (int i = 0; i < lv.maps; ++i) {
                if (!(meets & (1 << i))) continue;
                Caster cs{nullptr, false, i, {}};
                float det = 0;
                if (!(cs.mesh = place(mr, model, float(sh.tile) / (2 * fit[i].half), cs.inst, det, true))) break;
                cs.mirrored = det < 0;
                sh.casters.push_back(cs);
            }
        }
        std::sort(sh.casters.begin(), sh.casters.end());
        // The maps: depth only, into the shadow texture.
        glBindFramebuffer(GL_FRAMEBUFFER, sh.fbo);
        glViewport(0, 0, sh.tile * lv.maps, sh.tile);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
        glUseProgram(sh.depth.id);
        const glm::mat4 toTexture = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
        glm::mat4 vps[2];
        for (int i = 0; i < lv.maps; ++i) {
            const Fit& m = fit[i];
            glm::mat4& vp = vps[i];
            vp = glm::ortho(m.centre.x - m.half, m.centre.x + m.half, m.centre.y - m.half, m.centre.y + m.half,
                            m.nearDepth - 0.5f, m.farDepth) * view;
            // Into the map's tile of the texture.
            glm::mat4 tile = glm::translate(glm::mat4(1.f), glm::vec3(float(i) / float(lv.maps), 0, 0)) *
                             glm::scale(glm::mat4(1.f), glm::vec3(1.f / float(lv.maps), 1, 1));
            sh.lookup[i] = tile * toTexture * vp;
            float texel = 2 * m.half / float(sh.tile);
            float reach = 2.f / float(sh.tile); // the taps' reach, in the tile's texture coordinates
            sh.box[i] = {(float(i) + 0.5f) / float(lv.maps), 0.5f, (0.5f - reach) / float(lv.maps), 0.5f - reach};
            sh.lift[i] = 1.5f * texel;
        }
        for (size_t a = 0; a < sh.casters.size();) {
            const Caster& first = sh.casters[a];
            if (a == 0 || first.map != sh.casters[a - 1].map) {
                glViewport(first.map * sh.tile, 0, sh.tile, sh.tile);
                glUniformMatrix4fv(sh.depth.viewProj, 1, GL_FALSE, glm::value_ptr(vps[first.map]));
            }
            size_t b = a;
            instances.clear();
            for (; b < sh.casters.size() && sh.casters[b].map == first.map && sh.casters[b].mesh == first.mesh &&
                   sh.casters[b].mirrored == first.mirrored;
                 ++b)
                instances.push_back(sh.casters[b].inst);
            glFrontFace(first.mirrored ? GL_CCW : GL_CW);
            drawCopies(first.mesh, instances.data(), int(instances.size()));
            ++stats.shadowCalls;
            stats.shadowTriangles += first.mesh->count / 3 * int(b - a);
            a = b;
        }
        // Models, skinned as they are drawn.
        for (auto& [md, meets] : sh.modelCasters) {
            md->WorldPalette(DisplayPoses::MatrixIn(*world, md->poseRoot()), palette);
            for (int i = 0; i < lv.maps; ++i) {
                if (!(meets & (1 << i))) continue;
                glViewport(i * sh.tile, 0, sh.tile, sh.tile);
                if (const int triangles = models.DrawDepth(md->model.ptr, palette.data(), vps[i])) {
                    ++stats.shadowCalls;
                    stats.shadowTriangles += triangles;
                }
            }
        }
        stats.shadowCasters = int(sh.casters.size() + sh.modelCasters.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sh.map);
        glActiveTexture(GL_TEXTURE0);
        sh.drawn = true;
    }

    // The mesh program for a batch, in use, with the camera's scene uniforms.
    MeshProgram& meshProgram(bool textured, bool fog) {
        int variant = (textured ? 1 : 0) | (fog ? 2 : 0);
        if (shadows.drawn) {
            MeshProgram& s = meshPrograms[variant + 4 * int(shadows.made)];
            std::string error;
            if (!s.id && !s.failed && !s.Make(textured, fog, int(shadows.made), error)) Log::Error("shadows are off: " + error);
            if (s.failed) shadows.broken = true;
            else variant += 4 * int(shadows.made);
        }
        MeshProgram& p = meshPrograms[variant];
        glUseProgram(p.id);
        if (p.scene != sceneVersion) {
            p.scene = sceneVersion;
            SendSceneUniforms(p, scene);
            if (variant >= 4) {
                const Shadows& sh = shadows;
                glUniform1i(p.shadowMap, 1);
                glUniform2f(p.shadowTexel, 1.f / float(sh.tile * sh.maps), 1.f / float(sh.tile));
                glUniform2fv(p.shadowLift, 1, glm::value_ptr(sh.lift));
                glUniform1f(p.shadowStrength, sh.strength);
                for (int i = 0; i < sh.maps; ++i) {
                    glUniformMatrix4fv(p.shadow[i], 1, GL_FALSE, glm::value_ptr(sh.lookup[i]));
                    glUniform4fv(p.shadowBox[i], 1, glm::value_ptr(sh.box[i]));
                }
            }
        }
        return p;
    }

    // Draws count copies of one mesh in one call with program p (in use). With expand 0 the batch's
    // material state is set here; otherwise the state of the last batch that set its own stays (outline
    // shells, drawn after their marks).
    void drawInstances(MeshProgram& p, const BatchKey& key, const Instance* data, int count, float expand) {
        if (count <= 0) return;
        auto* g = static_cast<const GpuMesh*>(key.mesh);
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        if (expand == 0) {
            material = {key.blend.lit, key.blend.alphaTest, key.blend.premultiply, key.cutoff};
            if (boundTexture != key.texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, key.texture);
                boundTexture = key.texture;
            }
        }
        if (!p.materialSet || !(p.material == material)) {
            glUniform1i(p.lit, material.lit ? 1 : 0);
            glUniform1i(p.alphaTest, material.alphaTest ? 1 : 0);
            glUniform1f(p.cutoff, material.cutoff);
            glUniform1i(p.premul, material.premultiply ? 1 : 0);
            p.material = material;
            p.materialSet = true;
        }
        if (p.expandSet != expand) glUniform1f(p.expand, p.expandSet = expand);
        float facing = key.mirrored ? -1.f : 1.f;
        if (p.facingSet != facing) glUniform1f(p.facing, p.facingSet = facing);
        drawCopies(g, data, count);
        ++stats.drawCalls;
        stats.triangles += g->count / 3 * count;
    }

    // The instanced call itself: count copies of g placed by data, with the program in use.
    void drawCopies(const GpuMesh* g, const Instance* data, int count) {
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(Instance)), data, GL_STREAM_DRAW);
        for (int r = 0; r < 3; ++r)
            glVertexAttribPointer(GLuint(3 + r), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  (void*)(offsetof(Instance, rows) + sizeof(glm::vec4) * size_t(r)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offsetof(Instance, color));
        glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, count);
    }

    // One mesh renderer on its own (outlines, never fogged), in colour (or its material's colour when
    // color is null).
    bool drawMesh(MeshRenderer* mr, const Material& m, float expand, const glm::vec4* color = nullptr) {
        DrawItem it{mr, 0, 0, nullptr, {}, {}};
        if (!prepare(mr, m, m.blendState(), it)) return false;
        if (color) it.inst.color = *color;
        GLuint tex = expand == 0 ? it.key.texture : boundTexture;
        drawInstances(meshProgram(tex != white, false), it.key, &it.inst, 1, expand);
        return true;
    }

    void setSceneUniforms(Camera& cam, const glm::mat4& vp) {
        SceneUniforms& u = scene;
        u.viewProj = vp;
        u.lightDir = glm::vec3(0, -1, 0);
        u.lightColor = glm::vec3(0);
        RenderWorld& rw = RenderWorld::Of(*world);
        if (Light* l = rw.sceneWide<Light>(RenderKind::Light))
            if (l->enabled()) {
                u.lightDir = l->transform().forward();
                u.lightColor = l->color * l->intensity;
            }
        static const RenderSettings defaults;
        const RenderSettings* rs = rw.sceneWide<RenderSettings>(RenderKind::Settings);
        if (!rs || !rs->enabled()) rs = &defaults;
        u.ambient = rs->ambientLight;
        u.fog = rs->fog;
        u.fogColor = rs->fogColor;
        u.fogRange = {rs->fogStart, rs->fogEnd};
        u.camPos = cam.transform().position();
        ++sceneVersion;
    }

    // The index of a batch state among the frame's distinct ones (added when new).
    int stateOf(const BatchKey& k) {
        for (size_t i = states.size(); i-- > 0;) // the newest first: parts of one kind come in runs
            if (states[i] == k) return int(i);
        states.push_back(k);
        return int(states.size() - 1);
    }

    // Each distinct state's place in the BatchKey order.
    void rankStates() {
        std::vector<uint32_t>& idx = stateRank;
        idx.resize(states.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
        std::sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) { return states[a] < states[b]; });
        std::vector<uint32_t> rank(idx.size());
        for (size_t r = 0; r < idx.size(); ++r) rank[idx[r]] = uint32_t(r);
        idx = std::move(rank);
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
        states.clear();
        const Camera::Frustum frustum = cam.frustum();
        const float pixelsPerUnit = 0.5f * float(height) / frustum.tanHalfHeight; // at depth 1
        for (Renderer* r : RenderWorld::Of(*world).renderers()) {
            if (!r || !r->isActiveAndEnabled()) continue;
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
            if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
                if (!prepare(mr, m, blend, it, pixelsPerUnit / depth)) continue;
                it.state = stateOf(it.key);
            } else if (auto* md = dynamic_cast<ModelRenderer*>(r)) {
                if (!md->modelData()) continue;
                it.model = md;
            }
            items.push_back(it);
        }
        // Queue order. See-through things far to near, each drawn where its turn is; the solid ones near
        // to far within runs of the same state, so that equal meshes and materials go in one call each.
        rankStates();
        order.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawItem& it = items[i];
            DrawOrder o{it.queue, 0, OrderBits(it.dist), uint32_t(i)};
            if (it.queue > 2500) o.depth = ~o.depth;
            else o.group = it.mesh ? stateRank[size_t(it.state)] : ~0u;
            order.push_back(o);
        }
        std::sort(order.begin(), order.end());
        setSceneUniforms(cam, vp);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (size_t i = 0; i < order.size();) {
            const DrawItem& it = items[order[i].index];
            applyBlend(it.key.blend);
            if (it.mesh) {
                // The run of items that share this one's queue and state, drawn as one batch.
                instances.clear();
                size_t j = i;
                for (; j < order.size(); ++j) {
                    const DrawItem& o = items[order[j].index];
                    if (!o.mesh || o.queue != it.queue || o.state != it.state) break;
                    instances.push_back(o.inst);
                }
                glEnable(GL_CULL_FACE);
                drawInstances(meshProgram(it.key.texture != white, scene.fog), it.key, instances.data(),
                              int(instances.size()), 0);
                stats.renderersDrawn += int(j - i);
                i = j;
                continue;
            }
            if (it.model) {
                drawModel(*it.model);
                ++i;
                continue;
            }
            const Material& m = it.r->material();
            glDisable(GL_CULL_FACE);
            fxScratch.clear();
            it.r->AppendGeometry(view, fxScratch);
            if (!fxScratch.empty()) ++stats.renderersDrawn;
            const GLuint plain = it.r->roundSprites() ? softDot : white;
            drawFx(fxScratch, m.mainTexture ? texture(m.mainTexture->image) : plain, m.color, it.key.blend.premultiply, vp);
            ++i;
        }
        if (auto* fxOn = cam.gameObject()->GetComponent<OutlineEffect>(); fxOn && fxOn->enabled() && &cam == Camera::main(*world))
            drawOutlines(cam);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // A model renderer through the model pass, placed where its root is drawn.
    void drawModel(ModelRenderer& mr) {
        mr.WorldPalette(DisplayPoses::MatrixIn(*world, mr.poseRoot()), palette);
        ModelPass::Scene s = scene;
        s.version = sceneVersion;
        ModelPass::Drawn d = models.Draw(mr.model.ptr, palette.data(), mr.material(), s,
                                         [this](const std::shared_ptr<const Image>& img) { return texture(img); });
        boundTexture = 0; // the pass binds its own
        stats.drawCalls += d.drawCalls;
        stats.triangles += d.triangles;
        if (d.drawCalls) ++stats.renderersDrawn;
    }

    // Each outlined object: its meshes mark the stencil, then their shells grown along the normals are
    // drawn in the outline colour outside the marks.
    void drawOutlines(Camera& cam) {
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_STENCIL_TEST);
        material = {false, false, false, material.cutoff};
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        boundTexture = white;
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
    for (int v = 0; v < 4; ++v) // the shadowed ones when first needed
        if (!d.meshPrograms[v].Make(v & 1, v & 2, 0, error)) return nullptr;
    if (!d.fx.Make(error)) return nullptr;
    if (!d.models.Make(error)) return nullptr;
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
    {
        constexpr int n = 32;
        std::vector<uint8_t> dot(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.f - r, 0.f, 1.f);
                dot[(y * n + x) * 4 + 3] = uint8_t(std::lround(255 * std::min(1.f, a * a * 2.2f)));
            }
        glGenTextures(1, &d.softDot);
        glBindTexture(GL_TEXTURE_2D, d.softDot);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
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
    d.boundTexture = 0; // not known: bound again by the first batch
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
    if (!cams.empty()) d.drawShadows();
    for (Camera* c : cams) d.drawCamera(*c);
    d.drawUi();
    d.dropUnusedTextures();
    d.models.DropUnused();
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

const char* MeshVertexShader() { return kMeshVs; }
const char* MeshFragmentShader() { return kMeshFs; }

bool CompileProgram(unsigned& id, const char* vs, const char* fs, const char* defines, std::string& error) {
    Program p;
    bool ok = Compile(p, vs, fs, error, defines);
    id = p.id;
    return ok;
}

} // namespace eng
