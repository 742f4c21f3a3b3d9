#pragma once
// The lit material: colour, main texture, named float properties, keywords, render queue and shader name.
// Rendering modes follow the standard table:
//   mode         _SrcBlend  _DstBlend         _ZWrite  keyword                queue
//   Opaque       One        Zero              1        (none)                 -1 (shader default, 2000)
//   Cutout       One        Zero              1        _ALPHATEST_ON          2450
//   Fade         SrcAlpha   OneMinusSrcAlpha  0        _ALPHABLEND_ON         3000
//   Transparent  One        OneMinusSrcAlpha  0        _ALPHAPREMULTIPLY_ON   3000
// The shader "Transparent/Diffuse" ignores those properties: it always blends by alpha without depth write
// (queue 3000). "Standard" is the default shader; "Unlit/Color" draws the colour without lighting.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

struct Texture;

enum class RenderMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
// Blend factors as the _SrcBlend / _DstBlend properties store them.
enum class BlendFactor {
    Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
    OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10
};

class Material {
public:
    Material();
    static bool IsKnownShader(std::string_view name);

    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
    float cutoff = 0.5f; // alpha test threshold with _ALPHATEST_ON
    // A see-through material casts no shadow, unless this says the thing is solid all the same (faded
    // only for the view's sake: a wall between the camera and what it follows keeps its shadow).
    bool keepsShadow = false;

    const std::string& shader() const { return shader_; }
    // Unknown names are kept off: false, and the shader stays as it was.
    bool SetShader(std::string_view name);

    void SetFloat(const std::string& prop, float v) {
        floats_[prop] = v;
        blendStale_ = true;
    }
    float GetFloat(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const { return floats_.count(prop) > 0; }
    void EnableKeyword(const std::string& k) {
        keywords_.insert(k);
        blendStale_ = true;
    }
    void DisableKeyword(const std::string& k) {
        keywords_.erase(k);
        blendStale_ = true;
    }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    // -1 means the shader's own queue.
    int renderQueue = -1;
    int effectiveQueue() const { return renderQueue >= 0 ? renderQueue : transparentShader_ ? 3000 : 2000; }
    void SetRenderMode(RenderMode mode);

    // What the renderer does with it.
    struct Blend {
        bool blend = false;
        BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
        bool depthWrite = true;
        bool alphaTest = false;
        bool premultiply = false;
        bool lit = true;
    };
    // Worked out from the shader, the properties and the keywords when one of them changed since.
    const Blend& blendState() const {
        if (blendStale_) refreshBlend();
        return blend_;
    }

private:
    void refreshBlend() const;
    std::string shader_ = "Standard";
    bool transparentShader_ = false; // "Transparent/Diffuse"
    mutable Blend blend_;
    mutable bool blendStale_ = true;
    std::map<std::string, float> floats_;
    std::set<std::string> keywords_;
};

} // namespace eng
