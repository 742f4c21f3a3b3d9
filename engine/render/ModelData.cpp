/*
 * Turns glTF files into the engine's model data: skeleton slots, materials, triangle parts and
 * bounds. The registered loader reads the bytes and calls Parse, which works in a fixed order,
 * because parts need the slots and node transforms found before them, and the shadow triangles and
 * bounds need the finished parts. Reader checks the file's accessors and turns them into plain
 * arrays. Bad content is reported by throwing ContentError, which the loader turns into an error
 * text and a null result. The skeleton is shared state: it decides the slot layout, so it has to
 * be set before the models that should follow it are parsed.
 */
#include "engine/render/ModelData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <array>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include "engine/core/Resources.h"
#include "engine/core/base/Error.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

std::vector<std::string>& SkeletonNames() {
    static std::vector<std::string> names;
    return names;
}

// Images are kept as the file's bytes; the materials that use one decode it (PNG only).
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // The bytes are copied because the model must hold them until Parse decodes them. The zero
    // size marks that nothing has been decoded, and returning true lets loading go on whatever the
    // image format is.
    image->image.assign(bytes, bytes + size);
    image->width = image->height = 0;
    return true;
}

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// The bone a joint stands for: its name, or what follows the last ':' ("rig:Hips").
std::string BoneName(const std::string& joint) {
    size_t colon = joint.rfind(':');
    return colon == std::string::npos ? joint : joint.substr(colon + 1);
}

// glTF's right-handed axes to the engine's: x mirrored.
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// The part's triangles on a coarse stand-in of its bind pose: every vertex moved onto the first vertex of
// its grid cell that weighs most on the same slot (so no weld joins two limbs), triangles folded flat or
// onto one already kept dropped.
std::vector<uint32_t> CoarseIndices(const ModelPrimitive& part) {
    // The slot is part of the key, so two vertices in one cell, one mainly on a left leg and one
    // on a right, stay apart.
    std::map<std::array<int, 4>, uint32_t> kept; // cell and slot: the vertex kept there
    std::vector<uint32_t> to(part.vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        const ModelVertex& v = part.vertices[i];
        // On equal weights the earlier influence wins, since only a strictly greater one replaces
        // it.
        int main = 0;
        for (int k = 1; k < 4; ++k)
            if (v.weights[k] > v.weights[main]) main = k;
        // Rounds down and not towards zero; otherwise the cells on both sides of 0 would merge
        // into one of double width.
        const glm::ivec3 c = glm::ivec3(glm::floor(v.pos / ModelData::kShadowCell));
        // try_emplace leaves an existing entry alone and returns it, so the first vertex to reach
        // a cell stands for all later ones. The result indexes the part's own vertices, and no
        // second vertex array is needed.
        to[i] = kept.try_emplace({c.x, c.y, c.z, int(v.slots[main])}, uint32_t(i)).first->second;
    }
    std::set<std::array<uint32_t, 3>> seen;
    std::vector<uint32_t> out;
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        std::array<uint32_t, 3> tri{to[part.indices[t]], to[part.indices[t + 1]], to[part.indices[t + 2]]};
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) continue;
        // Brings the smallest index to the front so that equal triangles compare equal: {7, 2, 5}
        // and {5, 7, 2} both become {2, 5, 7}. The reversed {2, 7, 5} stays different, which keeps
        // both sides of a thin sheet.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end()); // same winding
        if (!seen.insert(tri).second) continue;
        out.insert(out.end(), tri.begin(), tri.end());
    }
    return out;
}

// Holds references only, so the file name and the model must outlive it.
struct Reader {
    const std::string& file;
    const tinygltf::Model& m;

    [[noreturn]] void fail(const std::string& path, const std::string& what) const { throw ContentError(file, path, what); }

    // An accessor's values as floats, comps per element (integers exactly, normalised ones in 0..1).
    std::vector<float> floats(int index, const std::string& path, std::initializer_list<int> types, int& comps) const {
        if (index < 0 || index >= int(m.accessors.size()))
            fail(path, "accessor " + std::to_string(index) + " does not exist (the file has " +
                           std::to_string(m.accessors.size()) + ")");
        const tinygltf::Accessor& a = m.accessors[size_t(index)];
        // Errors found from here on name the accessor or buffer view itself, not the attribute
        // that led to it, since that is where the file has to be mended.
        const std::string ap = "/accessors/" + std::to_string(index);
        if (a.sparse.isSparse) fail(ap + "/sparse", "sparse accessors are not supported");
        if (std::find(types.begin(), types.end(), a.type) == types.end())
            fail(ap + "/type", "an accessor of this kind does not fit " + path);
        comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        if (comps <= 0 || size <= 0) fail(ap + "/componentType", "unknown component type");
        if (a.bufferView < 0 || a.bufferView >= int(m.bufferViews.size()))
            fail(ap + "/bufferView", "buffer view " + std::to_string(a.bufferView) + " does not exist");
        const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
        const std::string vp = "/bufferViews/" + std::to_string(a.bufferView);
        if (v.buffer < 0 || v.buffer >= int(m.buffers.size()))
            fail(vp + "/buffer", "buffer " + std::to_string(v.buffer) + " does not exist");
        const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
        // The offset is tested first, so the subtraction after it cannot go below zero and wrap.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
            fail(vp, "the view reaches past the end of its buffer (" + std::to_string(data.size()) + " bytes)");
        const size_t elem = size_t(comps) * size_t(size);
        // A stride of 0 means the elements are tightly packed. The last element needs no padding
        // after it: 3 elements of 12 bytes with a stride of 16 need 2 * 16 + 12 = 44 bytes, not
        // 48.
        const size_t stride = v.byteStride ? v.byteStride : elem;
        if (stride < elem) fail(ap, "the stride is shorter than an element");
        // (In this order, so that no product or sum of the file's numbers can wrap around.)
        if (a.count > 0 && (a.byteOffset > v.byteLength || elem > v.byteLength - a.byteOffset ||
                            size_t(a.count - 1) > (v.byteLength - a.byteOffset - elem) / stride))
            fail(ap, "the accessor reaches past the end of its buffer view");
        const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
        std::vector<float> out(size_t(a.count) * size_t(comps));
        for (size_t i = 0; i < size_t(a.count); ++i)
            for (size_t c = 0; c < size_t(comps); ++c) {
                const unsigned char* p = base + i * stride + c * size_t(size);
                float f = 0;
                switch (a.componentType) {
                // Copied bytewise, because neither the view nor the accessor offset is checked for
                // alignment.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = float(*p) / (a.normalized ? 255.f : 1.f); break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: f = std::max(float(int8_t(*p)) / (a.normalized ? 127.f : 1.f), -1.f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    f = float(u) / (a.normalized ? 65535.f : 1.f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    f = std::max(float(s) / (a.normalized ? 32767.f : 1.f), -1.f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    f = float(u);
                    break;
                }
                default: fail(ap + "/componentType", "unknown component type");
                }
                // Stops NaN and infinity at the door, so positions, weights and matrices taken
                // from here are finite numbers when the later steps get them.
                if (!std::isfinite(f)) fail(ap, "holds a number that is not finite");
                out[i * size_t(comps) + c] = f;
            }
        return out;
    }

    // Indices: exact for every count a mesh may have.
    std::vector<uint32_t> indices(int index, const std::string& path, size_t vertexCount) const {
        if (index < 0 || index >= int(m.accessors.size()))
            fail(path, "accessor " + std::to_string(index) + " does not exist (the file has " +
                           std::to_string(m.accessors.size()) + ")");
        const tinygltf::Accessor& a = m.accessors[size_t(index)];
        // floats would also accept signed and float components, so the type has to be settled
        // before it is called.
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            fail("/accessors/" + std::to_string(index) + "/componentType", "indices must be unsigned integers");
        int comps = 0;
        // This call also proves that the view, the buffer and the accessor's whole range exist,
        // and the direct reads below rely on it.
        std::vector<float> f = floats(index, path, {TINYGLTF_TYPE_SCALAR}, comps);
        std::vector<uint32_t> out(f.size());
        for (size_t i = 0; i < f.size(); ++i) {
            // Above 2^24 a float no longer holds every integer: read those again exactly.
            double d = f[i];
            // For example, 16777217 comes back from floats as 16777216, which would quietly pick
            // the neighbouring vertex.
            if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
                size_t stride = v.byteStride ? v.byteStride : 4;
                uint32_t u;
                std::memcpy(&u, m.buffers[size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset + i * stride, 4);
                d = u;
            }
            // Checked here once so that later code can index the vertices without checks of its
            // own. With no vertices, the first index already fails.
            if (d >= double(vertexCount))
                fail(path, "index " + std::to_string(uint64_t(d)) + " is past the " + std::to_string(vertexCount) + " vertices");
            out[i] = uint32_t(d);
        }
        return out;
    }

    // The type must have exactly N components, as the flat floats are copied straight over the
    // vectors.
    template <int N> std::vector<glm::vec<N, float>> vecs(int index, const std::string& path, int type) const {
        int comps = 0;
        std::vector<float> f = floats(index, path, {type}, comps);
        std::vector<glm::vec<N, float>> out(f.size() / size_t(N));
        std::memcpy(out.data(), f.data(), out.size() * sizeof out[0]);
        return out;
    }
};

// A full matrix takes the place of the separate parts. Otherwise the product is translation *
// rotation * scale, so a point is scaled first and moved last, and a part that is absent counts as
// identity.
glm::mat4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::dmat4 d = glm::make_mat4(n.matrix.data());
        return glm::mat4(d);
    }
    glm::mat4 m(1);
    if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

} // namespace

// Models parsed before this call keep the slots they were given then.
void ModelData::SetSkeleton(std::vector<std::string> bones) { SkeletonNames() = std::move(bones); }
const std::vector<std::string>& ModelData::Skeleton() { return SkeletonNames(); }

// The palette needs one matrix for each slot, in slot order, with the root's last.
Bounds ModelData::PosedBounds(const glm::mat4* palette) const {
    Bounds out;
    // If no slot carries a vertex, the result is an empty box at the origin moved by the root's
    // matrix.
    bool any = false;
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s].used) continue;
        // A vertex blended linearly between its slots is a weighted mean of points that each lie
        // in one of these boxes, so the box around them all contains it. The result can be larger
        // than the posed mesh, but it needs no pass over the vertices.
        Bounds b = slots[s].box.Transformed(palette[s]);
        if (!any) out = b;
        out.Encapsulate(b.min);
        out.Encapsulate(b.max);
        any = true;
    }
    return any ? out : Bounds{}.Transformed(palette[slots.size() - 1]);
}

std::shared_ptr<ModelData> ModelData::Parse(const std::string& file, const std::string& bytes, std::string name) {
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, because tinygltf's own image decoder is compiled out above.
    loader.SetImageLoader(KeepImageBytes, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    // Buffers and images that a text file names by relative path are looked up from here: for
    // "models/a.gltf" this is "models".
    std::string dir = file.find('/') == std::string::npos ? std::string(".") : file.substr(0, file.rfind('/'));
    // The first four bytes decide the format, not the file's extension.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&m, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   unsigned(bytes.size()), dir)
                     : loader.LoadASCIIFromString(&m, &err, &warn, bytes.data(), unsigned(bytes.size()), dir);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        throw ContentError(file, file + ": damaged glTF " + (binary ? "binary " : "") + "file: " +
                                     (err.empty() ? std::string("it cannot be read") : err));
    }
    Reader r{file, m};
    // Extensions that are merely used are let through; only those the file declares it cannot do
    // without stop the load.
    if (!m.extensionsRequired.empty())
        r.fail("/extensionsRequired", "requires " + Join(m.extensionsRequired) + ", which the engine does not support");

    auto out = std::make_shared<ModelData>();
    out->name = std::move(name);
    out->file = file;

    // The node tree: parents, and the rest transform of each node reached from the scene.
    const size_t nodeCount = m.nodes.size();
    // -1 marks a node without a parent, and climbs through the tree end there.
    std::vector<int> parent(nodeCount, -1);
    for (size_t i = 0; i < nodeCount; ++i)
        for (int c : m.nodes[i].children) {
            if (c < 0 || size_t(c) >= nodeCount) r.fail("/nodes/" + std::to_string(i) + "/children", "node " + std::to_string(c) + " does not exist");
            // One parent at most for each node, so that slotOf has a single way up and a node has
            // a single global transform.
            if (parent[size_t(c)] >= 0 || size_t(c) == i)
                r.fail("/nodes/" + std::to_string(i) + "/children", "node " + std::to_string(c) + " has more than one parent");
            parent[size_t(c)] = int(i);
        }
    std::vector<int> roots;
    if (!m.scenes.empty()) {
        // A missing or invalid default scene falls back to the first. A file with no scenes at all
        // starts from every node that has no parent.
        int s = m.defaultScene >= 0 && m.defaultScene < int(m.scenes.size()) ? m.defaultScene : 0;
        for (int n : m.scenes[size_t(s)].nodes) {
            if (n < 0 || size_t(n) >= nodeCount) r.fail("/scenes/" + std::to_string(s) + "/nodes", "node " + std::to_string(n) + " does not exist");
            roots.push_back(n);
        }
    } else {
        for (size_t i = 0; i < nodeCount; ++i)
            if (parent[i] < 0) roots.push_back(int(i));
    }
    // Nodes the walk does not reach keep the identity and stay out of order, so their meshes are
    // left out of the model.
    std::vector<glm::mat4> global(nodeCount, glm::mat4(1));
    std::vector<int> order; // parents before children
    std::vector<char> seen(nodeCount, 0);
    std::function<void(int, const glm::mat4&)> walk = [&](int n, const glm::mat4& above) {
        // A second visit can also come from a root that is listed twice or that lies below another
        // root. Without this test a real loop would recurse without end.
        if (seen[size_t(n)]) r.fail("/nodes/" + std::to_string(n), "the node tree has a loop");
        seen[size_t(n)] = 1;
        global[size_t(n)] = above * LocalMatrix(m.nodes[size_t(n)]);
        order.push_back(n);
        for (int c : m.nodes[size_t(n)].children) walk(c, global[size_t(n)]);
    };
    for (int n : roots) walk(n, glm::mat4(1));

    // Palette slots: the skeleton's bones, or each joint, then the root.
    const std::vector<std::string>& skeleton = SkeletonNames();
    auto boneSlot = [&](int node) {
        std::string b = BoneName(m.nodes[size_t(node)].name);
        for (size_t i = 0; i < skeleton.size(); ++i)
            if (skeleton[i] == b) return int(i);
        return -1;
    };
    // Three cases share this number: -2 for a plain node, -1 for a joint that matches no bone, and
    // 0 or more for a joint with a slot of its own.
    std::vector<int> jointSlot(nodeCount, -2); // -2: not a joint
    // The bones take the first slots in skeleton order, even those the model has no joint for, so
    // a slot number means the same bone in each model parsed with this skeleton.
    for (const std::string& b : skeleton) out->slots.push_back({b, {}, false, false, {}});
    for (size_t s = 0; s < m.skins.size(); ++s)
        for (int j : m.skins[s].joints) {
            if (j < 0 || size_t(j) >= nodeCount) r.fail("/skins/" + std::to_string(s) + "/joints", "node " + std::to_string(j) + " does not exist");
            // Skins may share joints; the first one to name a joint settles its slot, and the
            // others reuse it.
            if (jointSlot[size_t(j)] != -2) continue;
            if (!skeleton.empty()) {
                jointSlot[size_t(j)] = boneSlot(j);
            } else {
                jointSlot[size_t(j)] = int(out->slots.size());
                out->slots.push_back({m.nodes[size_t(j)].name, {}, false, false, {}});
            }
        }
    // The root is added last, and PosedBounds counts on finding it there.
    const int root = int(out->slots.size());
    out->slots.push_back({"", {}, true, false, {}});
    // Vertices store their slots as single bytes, so the number has to be limited before any are
    // written. The message leaves the root out of both figures, since it is not a joint of the
    // file.
    if (out->slots.size() > size_t(kMaxSlots))
        r.fail("/skins", "the skins have " + std::to_string(out->slots.size() - 1) + " joints, more than the " +
                             std::to_string(kMaxSlots - 1) + " the engine draws");
    // A joint without a bone of its own rides with the nearest joint above it that has one (or the root).
    auto slotOf = [&](int node) {
        // Both negative values are passed over, so a plain node between two joints does not break
        // the climb. If a "Twist" joint without a bone hangs below "Arm", it gets the slot of
        // "Arm".
        for (int n = node; n >= 0; n = parent[size_t(n)])
            if (jointSlot[size_t(n)] >= 0) return jointSlot[size_t(n)];
        return root;
    };

    // Where each joint stands in the bind pose: the inverse of its inverse bind matrix.
    std::vector<std::vector<int>> skinSlots(m.skins.size());
    for (size_t s = 0; s < m.skins.size(); ++s) {
        const tinygltf::Skin& skin = m.skins[s];
        const std::string sp = "/skins/" + std::to_string(s);
        // A skin without these matrices uses the identity for each joint, as glTF lays down.
        std::vector<glm::mat4> ibm(skin.joints.size(), glm::mat4(1));
        if (skin.inverseBindMatrices >= 0) {
            int comps = 0;
            std::vector<float> f = r.floats(skin.inverseBindMatrices, sp + "/inverseBindMatrices", {TINYGLTF_TYPE_MAT4}, comps);
            // Surplus matrices are ignored, but too few would make the loop below read past the
            // end.
            if (f.size() < skin.joints.size() * 16) r.fail(sp + "/inverseBindMatrices", "fewer matrices than joints");
            for (size_t j = 0; j < ibm.size(); ++j) ibm[j] = glm::make_mat4(&f[j * 16]);
        }
        // Without a skeleton the names do not matter. With one, at least a single joint must
        // match, or the whole skin would hang on the root and never move with the bones.
        bool named = skeleton.empty();
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            const int node = skin.joints[j];
            const int slot = slotOf(node);
            // Kept in the skin's joint order, because JOINTS_0 holds positions in that list and
            // not node numbers.
            skinSlots[s].push_back(slot);
            named = named || jointSlot[size_t(node)] >= 0;
            // Only a joint that owns the slot may set its rest position, not one that merely rides
            // on it, and the first skin to do so wins.
            if (jointSlot[size_t(node)] == slot && !out->slots[size_t(slot)].joint) {
                // The last column of a transform is where it puts the origin. An inverse bind
                // matrix that moves by (-1, -2, 0) gives a joint at (1, 2, 0), mirrored to (-1, 2,
                // 0) to match the vertices.
                out->slots[size_t(slot)].rest = Mirror(glm::vec3(glm::inverse(ibm[j])[3]));
                out->slots[size_t(slot)].joint = true;
            }
        }
        if (!named)
            r.fail(sp + "/joints", "no joint is named after a bone of the skeleton (" + Join(skeleton) + ")");
    }

    // Materials.
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const tinygltf::Material& gm = m.materials[i];
        const std::string mp = "/materials/" + std::to_string(i);
        ModelMaterial mat;
        mat.name = gm.name;
        const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) mat.color = glm::vec4(f[0], f[1], f[2], f[3]);
        // With neither flag set the material is opaque.
        mat.alphaTest = gm.alphaMode == "MASK";
        mat.blend = gm.alphaMode == "BLEND";
        mat.cutoff = float(gm.alphaCutoff);
        mat.doubleSided = gm.doubleSided;
        const tinygltf::TextureInfo& ti = gm.pbrMetallicRoughness.baseColorTexture;
        if (ti.index >= 0) {
            const std::string tp = mp + "/pbrMetallicRoughness/baseColorTexture";
            if (ti.index >= int(m.textures.size())) r.fail(tp + "/index", "texture " + std::to_string(ti.index) + " does not exist");
            // Parts carry a single set of texture coordinates, so a texture that asks for another
            // could not be placed.
            if (ti.texCoord != 0) r.fail(tp + "/texCoord", "only TEXCOORD_0 is supported for the base colour texture");
            int src = m.textures[size_t(ti.index)].source;
            if (src < 0 || src >= int(m.images.size()))
                r.fail("/textures/" + std::to_string(ti.index) + "/source", "the texture has no image the engine can read (PNG)");
            const tinygltf::Image& img = m.images[size_t(src)];
            auto tex = std::make_shared<Texture>();
            // An unnamed image is told apart by its number: the third image of "crate" becomes
            // "crate/2".
            tex->name = out->name + "/" + (img.name.empty() ? std::to_string(src) : img.name);
            tex->image = std::make_shared<Image>();
            tex->image->name = tex->name;
            std::string why;
            // Here the bytes put aside by KeepImageBytes are decoded at last, so an image that no
            // base colour uses may be in any format.
            if (!DecodePng(std::string(img.image.begin(), img.image.end()), *tex->image, why))
                r.fail("/images/" + std::to_string(src), why + " (base colour images must be PNG)");
            mat.texture = std::move(tex);
        }
        // One entry for each material of the file in the file's order, because the parts refer to
        // them by that index.
        out->materials.push_back(std::move(mat));
    }

    // The meshes of the scene's nodes, one part per primitive.
    for (int n : order) {
        const tinygltf::Node& node = m.nodes[size_t(n)];
        if (node.mesh < 0) continue;
        if (node.mesh >= int(m.meshes.size())) r.fail("/nodes/" + std::to_string(n) + "/mesh", "mesh " + std::to_string(node.mesh) + " does not exist");
        // A negative skin means none and passes; the choice between skinned and rigid is made
        // below.
        if (node.skin >= int(m.skins.size())) r.fail("/nodes/" + std::to_string(n) + "/skin", "skin " + std::to_string(node.skin) + " does not exist");
        const tinygltf::Mesh& mesh = m.meshes[size_t(node.mesh)];
        const glm::mat4& g = global[size_t(n)];
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling, where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(g)));
        // A negative determinant means the node mirrors its mesh, which turns the winding of its
        // triangles round.
        const bool flips = glm::determinant(glm::mat3(g)) < 0;
        for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
            const tinygltf::Primitive& prim = mesh.primitives[pi];
            const std::string pp = "/meshes/" + std::to_string(node.mesh) + "/primitives/" + std::to_string(pi);
            // -1 is taken as a mode left out, for which glTF's default is triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                r.fail(pp + "/mode", "draws " + std::string(prim.mode <= 3 ? "points or lines" : "strips or fans") +
                                         ": only triangle lists are supported");
            if (!prim.targets.empty()) r.fail(pp + "/targets", "morph targets are not supported");
            // Gives the accessor's index, or -1 if the primitive lacks the attribute.
            auto attr = [&](const char* a) {
                auto it = prim.attributes.find(a);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            if (attr("JOINTS_1") >= 0 || attr("WEIGHTS_1") >= 0)
                r.fail(pp + "/attributes/JOINTS_1", "more than 4 weights per vertex are not supported");
            if (attr("POSITION") < 0) r.fail(pp + "/attributes", "no POSITION");
            if (prim.material >= int(m.materials.size()))
                r.fail(pp + "/material", "material " + std::to_string(prim.material) + " does not exist");
            const std::string ap = pp + "/attributes/";
            auto pos = r.vecs<3>(attr("POSITION"), ap + "POSITION", TINYGLTF_TYPE_VEC3);
            // The positions set the vertex count, and the other attributes must match it, or the
            // loops over count would read past their ends.
            const size_t count = pos.size();
            auto same = [&](size_t k, const char* a) {
                if (k != count) r.fail(ap + a, "has " + std::to_string(k) + " values for " + std::to_string(count) + " vertices");
            };
            ModelPrimitive part;
            part.name = mesh.name;
            part.material = prim.material;
            part.vertices.resize(count);
            for (size_t i = 0; i < count; ++i) part.vertices[i].pos = pos[i];
            if (attr("NORMAL") >= 0) {
                auto nrm = r.vecs<3>(attr("NORMAL"), ap + "NORMAL", TINYGLTF_TYPE_VEC3);
                same(nrm.size(), "NORMAL");
                for (size_t i = 0; i < count; ++i) part.vertices[i].normal = nrm[i];
            }
            if (attr("TEXCOORD_0") >= 0) {
                auto uv = r.vecs<2>(attr("TEXCOORD_0"), ap + "TEXCOORD_0", TINYGLTF_TYPE_VEC2);
                same(uv.size(), "TEXCOORD_0");
                // glTF's v runs down the image; the engine's up.
                for (size_t i = 0; i < count; ++i) part.vertices[i].uv = {uv[i].x, 1 - uv[i].y};
            }
            if (attr("COLOR_0") >= 0) {
                int comps = 0;
                std::vector<float> c = r.floats(attr("COLOR_0"), ap + "COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, comps);
                same(c.size() / size_t(comps), "COLOR_0");
                // A colour without alpha gets 1, full opacity. Values are clamped before scaling,
                // so the byte cannot wrap, and rounded: 0.5 becomes 127.5 and is stored as 128.
                for (size_t i = 0; i < count; ++i)
                    for (int k = 0; k < 4; ++k)
                        part.vertices[i].color[k] = uint8_t(std::lround(std::clamp(k < comps ? c[i * size_t(comps) + size_t(k)] : 1.f, 0.f, 1.f) * 255));
            }
            if (prim.indices >= 0) {
                part.indices = r.indices(prim.indices, pp + "/indices", count);
            } else {
                // Without indices, each three vertices in a row form a triangle; writing the
                // numbers out lets the rest of the code treat both cases alike.
                part.indices.resize(count);
                for (size_t i = 0; i < count; ++i) part.indices[i] = uint32_t(i);
            }
            if (part.indices.size() % 3) r.fail(pp + "/indices", "the index count is not a multiple of 3");
            // If either the joints or the weights are absent, the part is handled as rigid even
            // though its node names a skin.
            const bool skinned = node.skin >= 0 && attr("JOINTS_0") >= 0 && attr("WEIGHTS_0") >= 0;
            if (skinned) {
                const std::vector<int>& table = skinSlots[size_t(node.skin)];
                int jc = 0, wc = 0;
                std::vector<float> joints = r.floats(attr("JOINTS_0"), ap + "JOINTS_0", {TINYGLTF_TYPE_VEC4}, jc);
                std::vector<float> weights = r.floats(attr("WEIGHTS_0"), ap + "WEIGHTS_0", {TINYGLTF_TYPE_VEC4}, wc);
                same(joints.size() / 4, "JOINTS_0");
                same(weights.size() / 4, "WEIGHTS_0");
                // The node's own transform is not applied here: in glTF a skinned mesh is placed
                // by its joints alone, and its positions are already in bind space.
                for (size_t i = 0; i < count; ++i) {
                    // Weights on one slot (joints that ride together) are added up.
                    int slot[4];
                    // If two joints weighing 0.3 and 0.2 ride on slot 2 and a third weighing 0.5
                    // has slot 3, the result is slots {2, 3} with weights {0.5, 0.5}.
                    float w[4];
                    int used = 0;
                    float sum = 0;
                    for (int k = 0; k < 4; ++k) {
                        float wk = weights[i * 4 + size_t(k)];
                        // Skipped before the joint is looked up, so the number beside an empty
                        // weight may be anything.
                        if (wk <= 0) continue;
                        size_t j = size_t(joints[i * 4 + size_t(k)]);
                        if (j >= table.size())
                            r.fail(ap + "JOINTS_0", "joint " + std::to_string(j) + " is past the skin's " + std::to_string(table.size()) + " joints");
                        int s = table[j];
                        // Searches only the entries filled so far; at == used means the slot is
                        // new and gets the next place.
                        int at = int(std::find(slot, slot + used, s) - slot);
                        if (at == used) {
                            slot[used] = s;
                            w[used++] = 0;
                        }
                        w[at] += wk;
                        sum += wk;
                    }
                    ModelVertex& v = part.vertices[i];
                    // A vertex that nothing pulls on goes fully to the root, which also avoids
                    // dividing by zero below.
                    if (used == 0 || sum <= 0) {
                        v.slots = glm::u8vec4(uint8_t(root), 0, 0, 0);
                        v.weights = {1, 0, 0, 0};
                        continue;
                    }
                    // Dividing by the sum makes the weights add up to 1 even if the file's do not:
                    // 0.4 and 0.4 become 0.5 and 0.5. Unused places get slot 0 with weight 0.
                    for (int k = 0; k < 4; ++k) {
                        v.slots[k] = uint8_t(k < used ? slot[k] : 0);
                        v.weights[k] = k < used ? w[k] / sum : 0;
                    }
                }
                out->skinned = true;
            } else {
                // Rigid: the node's rest transform baked in, on the slot of the joint above it.
                const uint8_t slot = uint8_t(slotOf(n));
                for (ModelVertex& v : part.vertices) {
                    // This and the normal's transform must run before the mirror below, because
                    // the node matrices are still in glTF's axes.
                    v.pos = glm::vec3(g * glm::vec4(v.pos, 1));
                    v.normal = normalMatrix * v.normal;
                    v.slots = glm::u8vec4(slot, 0, 0, 0);
                    v.weights = {1, 0, 0, 0};
                }
                // Swapping two corners of each triangle undoes the turn, so a mirrored node does
                // not show its inside.
                if (flips)
                    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) std::swap(part.indices[t + 1], part.indices[t + 2]);
            }
            // Applies to skinned and rigid parts alike, so all vertices end up in the same axes as
            // the slots' rest positions.
            for (ModelVertex& v : part.vertices) {
                v.pos = Mirror(v.pos);
                v.normal = Mirror(v.normal);
            }
            if (attr("NORMAL") < 0) {
                // Smooth normals from the faces (clockwise fronts: the normal is (c - a) x (b - a)).
                for (ModelVertex& v : part.vertices) v.normal = glm::vec3(0);
                // The cross product is as long as twice the triangle's area, so large faces count
                // for more. Smoothing reaches only vertices shared by index; without indices each
                // triangle keeps its flat normal.
                for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                    ModelVertex &a = part.vertices[part.indices[t]], &b = part.vertices[part.indices[t + 1]],
                                &c = part.vertices[part.indices[t + 2]];
                    glm::vec3 fn = glm::cross(c.pos - a.pos, b.pos - a.pos);
                    a.normal += fn, b.normal += fn, c.normal += fn;
                }
            }
            // Normals from the file are brought to length 1 here as well. Where nothing usable is
            // left, as on a vertex with only flat triangles, straight up stands in and avoids a
            // division by zero.
            for (ModelVertex& v : part.vertices) {
                float l = glm::length(v.normal);
                v.normal = l > 1e-12f ? v.normal / l : glm::vec3(0, 1, 0);
            }
            out->parts.push_back(std::move(part));
        }
    }

    // Has to wait until all parts are read, since a single skinned part makes the whole model
    // skinned, and then its rigid parts get coarse shadow triangles too.
    for (ModelPrimitive& part : out->parts)
        part.shadowIndices = out->skinned ? CoarseIndices(part) : part.indices;

    // Bounds: of the whole bind pose, and per slot of the vertices that weigh on it.
    bool any = false;
    for (const ModelPrimitive& part : out->parts)
        for (const ModelVertex& v : part.vertices) {
            // The first vertex starts the box, so that the origin is not drawn in; a model without
            // vertices keeps its default bounds.
            if (!any) out->bounds = {v.pos, v.pos};
            out->bounds.Encapsulate(v.pos);
            any = true;
            for (int k = 0; k < 4; ++k) {
                // Without this test the weightless filler entries would mark slot 0 as used and
                // stretch its box over vertices it does not move.
                if (v.weights[k] <= 0) continue;
                Slot& s = out->slots[v.slots[k]];
                // used also tells whether the box has been started, so it may be set only after
                // this line.
                if (!s.used) s.box = {v.pos, v.pos};
                s.box.Encapsulate(v.pos);
                s.used = true;
            }
        }
    return out;
}

// The reading is left to the loader that RegisterModelDataLoader hands to Resources, so that has
// to be registered first.
std::shared_ptr<ModelData> ModelData::Load(const std::string& name, std::string& error) {
    return Resources::Load<ModelData>(name, error);
}

void RegisterModelDataLoader() {
    Resources::RegisterLoader<ModelData>([](const std::string& name, std::string& error) -> std::shared_ptr<ModelData> {
        const std::string base = Resources::ContentDir() + "/models/" + name;
        std::string bytes, file = base + ".glb", ignored;
        // The binary file wins if both exist. Its read error is dropped, because a model that has
        // only the text form is perfectly normal.
        if (!Resources::ReadFile(file, bytes, ignored)) {
            // file is changed along with the attempt, so that Parse looks for side files and names
            // errors by the file that was really read.
            file = base + ".gltf";
            if (!Resources::ReadFile(file, bytes, error)) {
                // Replaces the error of the second read, which would speak of the .gltf alone
                // although either file would do.
                error = base + ".glb (or .gltf): missing model";
                return nullptr;
            }
        }
        // Content errors end here: callers of Load get a null pointer and the message, while other
        // exceptions pass through.
        try {
            return ModelData::Parse(file, bytes, name);
        } catch (const ContentError& e) {
            error = e.what();
            return nullptr;
        }
    });
}

} // namespace eng
