#pragma once
// Models from glTF 2.0 files (.glb, or .gltf with its buffers embedded or beside it), read with tinygltf
// and turned into what the renderer draws: parts (one per mesh primitive) of vertices with normals, a
// texture coordinate, a colour and up to four weights on the slots of a joint palette, and their
// materials (base colour, and a base colour texture when it is a PNG image).
//
// Axes: glTF's are right-handed (+Y up, the model facing +Z, its left at +X); the engine's are
// left-handed with the same up and forward, so x is mirrored on the way in (which also turns glTF's
// counter-clockwise front faces into the engine's clockwise ones).
//
// The joint palette: every vertex is placed by a weighted sum of palette matrices. Skinned meshes weigh on
// their skin's joints; a mesh without a skin is rigid on the nearest joint above its node, or on the
// model's root (the last slot), with its node's rest transform baked into its vertices. With a skeleton
// (a list of bone names, SetSkeleton), a joint named after a bone (also as "prefix:Bone") is that bone's
// slot, other joints ride with the nearest named joint above them (or the root): the palette has one slot
// per bone and the root, whatever the number of joints in the file. Without one, each joint is its own
// slot. A slot's matrix moves the model's bind pose: a joint that stands still in its bind position has
// the matrix that places the model, whatever its rest rotation.
//
// Refused, with the file and what: damaged or truncated files, indices or accessors out of range,
// extensions the file requires (Draco and every other), sparse accessors, morph targets, more than four
// weights per vertex (JOINTS_1), primitives that are not triangles, images that are not PNG, more slots
// than kMaxSlots.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng {

struct Image;
struct Texture;

struct ModelVertex {
    glm::vec3 pos;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 color{255};   // COLOR_0 (white without one)
    glm::u8vec4 slots{0};     // palette slots of the weights
    glm::vec4 weights{1, 0, 0, 0}; // they sum to 1
};

struct ModelMaterial {
    std::string name;
    glm::vec4 color{1};
    std::shared_ptr<Texture> texture; // base colour texture, or none
    bool alphaTest = false;           // alphaMode MASK
    float cutoff = 0.5f;
    bool blend = false;               // alphaMode BLEND
    bool doubleSided = false;
};

struct ModelPrimitive {
    std::string name; // the mesh's name
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices; // triangles, clockwise seen from outside
    // What the shadow maps draw instead: of a skinned part, the same vertices welded on a grid of
    // kShadowCell (one kept vertex per cell and bone, with its weights), degenerate and repeated triangles
    // dropped; of any other part, the indices as they are.
    std::vector<uint32_t> shadowIndices;
    int material = -1;             // in ModelData::materials; -1: white, lit
};

struct ModelData {
    static constexpr int kMaxSlots = 64;
    static constexpr float kShadowCell = 0.1f; // metres, model space

    std::string name, file;
    std::vector<ModelPrimitive> parts;
    std::vector<ModelMaterial> materials;
    // Per palette slot: its name (a bone's, a joint's, "" for the root, which is last), where its joint
    // stands in the bind pose (model space), whether a joint of the file is there, and the box around the
    // bind-pose vertices that weigh on it (empty: none do).
    struct Slot {
        std::string name;
        glm::vec3 rest{0};
        bool joint = false;
        bool used = false;
        Bounds box;
    };
    std::vector<Slot> slots;
    bool skinned = false; // some part has a skin
    Bounds bounds;        // of every vertex in the bind pose

    int rootSlot() const { return int(slots.size()) - 1; }
    // The box around the model posed by a palette of matrices (one per slot): every vertex lies inside,
    // being a weighted mean of points inside the posed boxes of its slots.
    Bounds PosedBounds(const glm::mat4* palette) const;

    // Reads a model from a file's bytes (.glb when they start with glTF's binary magic, otherwise the JSON
    // form; external buffers and images are looked for beside `file`). Throws ContentError naming the
    // file and what is wrong or missing.
    static std::shared_ptr<ModelData> Parse(const std::string& file, const std::string& bytes, std::string name);
    // content/models/<name>.glb, else <name>.gltf, loaded once and shared; nullptr and the error when it
    // cannot.
    static std::shared_ptr<ModelData> Load(const std::string& name, std::string& error);

    // The bone names skins are mapped onto (the animation module installs its humanoid skeleton's). Set
    // before models are loaded.
    static void SetSkeleton(std::vector<std::string> bones);
    static const std::vector<std::string>& Skeleton();
};

// Decodes PNG bytes into an RGBA image; false with why.
bool DecodePng(const std::string& bytes, Image& out, std::string& why);

} // namespace eng
