/*
 * Turns a shader name, float properties and keywords into the blend state a draw uses. Setters
 * only record their value and mark the cached state stale; refreshBlend works it out at the next
 * blendState() call, so a const read may write the cache.
 */
#include "engine/render/Material.h"

namespace eng {

namespace {
constexpr std::string_view kShaders[] = {"Standard", "Transparent/Diffuse", "Unlit/Color"};
}

Material::Material() { SetRenderMode(RenderMode::Opaque); }

bool Material::IsKnownShader(std::string_view name) {
    for (auto s : kShaders)
        if (s == name) return true;
    return false;
}

bool Material::SetShader(std::string_view name) {
    if (!IsKnownShader(name)) return false;
    shader_ = std::string(name);
    // effectiveQueue() and refreshBlend read this flag instead of the name, so the two must change
    // together.
    transparentShader_ = shader_ == "Transparent/Diffuse";
    blendStale_ = true;
    return true;
}

float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetRenderMode(RenderMode mode) {
    struct Row {
        BlendFactor src, dst;
        float zwrite;
        const char* keyword;
        int queue;
    };
    // Indexed by the value of RenderMode, so the rows must keep the enum's order.
    static const Row rows[] = {
        {BlendFactor::One, BlendFactor::Zero, 1, nullptr, -1},
        {BlendFactor::One, BlendFactor::Zero, 1, "_ALPHATEST_ON", 2450},
        {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, 0, "_ALPHABLEND_ON", 3000},
        {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, 0, "_ALPHAPREMULTIPLY_ON", 3000},
    };
    int i = int(mode);
    // A mode outside the enum is treated as Opaque.
    if (i < 0 || i > 3) i = 0;
    const Row& r = rows[i];
    SetFloat("_Mode", float(i));
    SetFloat("_SrcBlend", float(int(r.src)));
    SetFloat("_DstBlend", float(int(r.dst)));
    SetFloat("_ZWrite", r.zwrite);
    // Clears the previous mode's keyword first: going from Cutout to Fade would otherwise leave
    // the alpha test on.
    for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"}) DisableKeyword(k);
    if (r.keyword) EnableKeyword(r.keyword);
    renderQueue = r.queue;
}

void Material::refreshBlend() const {
    blendStale_ = false;
    Blend& b = blend_;
    b = {};
    if (transparentShader_) {
        b.blend = true;
        b.src = BlendFactor::SrcAlpha;
        b.dst = BlendFactor::OneMinusSrcAlpha;
        b.depthWrite = false;
        return;
    }
    b.lit = shader_ != "Unlit/Color";
    b.src = BlendFactor(int(GetFloat("_SrcBlend")));
    b.dst = BlendFactor(int(GetFloat("_DstBlend")));
    // One and Zero just replace what is in the frame, so that pair counts as no blending.
    b.blend = !(b.src == BlendFactor::One && b.dst == BlendFactor::Zero);
    b.depthWrite = GetFloat("_ZWrite") != 0;
    b.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
    b.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
}

} // namespace eng
