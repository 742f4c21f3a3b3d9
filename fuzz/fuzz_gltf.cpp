// The glTF model loader: any bytes, as a binary or a JSON file, with and without the humanoid skeleton to
// map skins onto (the first byte picks); any refusal must be a ContentError, never a crash.
#include "Fuzz.h"

#include <cstdlib>

#include "engine/anim/Skeleton.h"
#include "engine/core/base/Error.h"
#include "engine/render/ModelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    std::vector<std::string> bones;
    if (data[0] & 1)
        for (int b = 0; b < eng::kBoneCount; ++b) bones.push_back(eng::Skeleton::Name(eng::HumanBone(b)));
    eng::ModelData::SetSkeleton(std::move(bones));
    try {
        // No files beside it: external buffers and images are looked for in a folder that does not exist.
        auto m = eng::ModelData::Parse("/nonexistent/fuzz.gltf", fuzz::Text(data + 1, size - 1), "fuzz");
        // What a loaded model promises: slots within the palette, indices within the vertices.
        for (const eng::ModelPrimitive& p : m->parts) {
            for (uint32_t i : p.indices)
                if (i >= p.vertices.size()) std::abort();
            for (const eng::ModelVertex& v : p.vertices)
                for (int k = 0; k < 4; ++k)
                    if (v.slots[k] >= m->slots.size()) std::abort();
        }
    } catch (const eng::ContentError&) {
    }
    return 0;
}
