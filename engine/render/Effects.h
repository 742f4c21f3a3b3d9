#pragma once
// Lines, particle effects, world-space bars, facing the camera, and the outline effect.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// A strip through its points, a ribbon turned toward the camera, its width and colour going from the
// start values to the end values along the line.
class LineRenderer : public Renderer {
    HC_COMPONENT(LineRenderer)
public:
    LineRenderer();
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    bool useWorldSpace = true; // false: points are in the object's local space

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n)); }
    void SetPosition(int index, const glm::vec3& p); // throws GameError on a bad index
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> pts) { positions = std::move(pts); }
    void SetWidth(float start, float end) { startWidth = start; endWidth = end; }

    Bounds worldBounds() const override;
    void AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const override;
    static void Describe(TypeBuilder<LineRenderer>& t);

private:
    glm::vec3 worldPoint(int i) const;
    size_t checked(int index) const;
};

// An emitter of camera-facing particles in world space. It emits for `duration` seconds (again and again
// when looping); with playOnAwake it starts over each time its object is shown, and hiding it clears it.
class ParticleSystem : public Renderer {
    HC_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.3f;
    float emissionRate = 20;  // particles per second
    int burst = 0;            // particles at the start of each cycle
    float coneAngle = 25;     // degrees around the object's forward
    float gravity = 0;        // units/s² downward
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    int maxParticles = 500;
    // Without a texture on its material each particle is a soft round dot; false draws flat squares.
    bool round = true;

    bool roundSprites() const override { return round; }
    void Play();
    void Stop();   // no more emission; live particles run out
    void Clear();
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    float time() const { return time_; }
    int particleCount() const { return int(particles_.size()); }
    // Advances the effect (called every frame while shown).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds worldBounds() const override;
    void AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const override;
    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    struct Particle {
        glm::vec3 pos, vel;
        float age, life;
    };
    void emit(int n);
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
};

// A health bar in the world: a background and a fill from the left (fill 0..1), facing the camera. With
// a frame, a dark border of that width (world units) is drawn round the background; with segments, the
// bar is cut into that many equal parts by thin gaps, so that what is left reads at a glance.
class WorldBar : public Renderer {
    HC_COMPONENT(WorldBar)
public:
    WorldBar();
    float fill = 1;
    float width = 1, height = 0.12f;
    glm::vec4 backColor{0, 0, 0, 0.6f};
    glm::vec4 fillColor{0.9f, 0.15f, 0.1f, 1};
    float frame = 0;
    glm::vec4 frameColor{0.05f, 0.05f, 0.06f, 0.95f};
    int segments = 0;
    Bounds worldBounds() const override;
    void AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const override;
    static void Describe(TypeBuilder<WorldBar>& t);
};

// A flash of the body struck: every mesh renderer under its object (shown ones, its own included) turns
// toward `color` at once and back to its own colour over `seconds` of unscaled time, so that it shows
// through a hit pause. A flash during a flash starts it again from full.
class HitFlash : public Component {
    HC_COMPONENT(HitFlash)
public:
    glm::vec4 color{1, 1, 1, 1};
    float seconds = 0.15f;
    float strength = 0.85f; // share of the flash colour at its peak
    void Flash();
    // A flash of another colour and length (a glow that warns), this once.
    void Flash(const glm::vec4& tint, float forSeconds);
    bool flashing() const { return left_ > 0; }
    bool RunsThroughHitPause() const override { return true; }
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<HitFlash>& t);

private:
    void apply(float k);
    void restore();
    struct Tinted {
        Ref<Renderer> renderer;
        glm::vec4 own;
        bool multiplies; // a model's renderer: its colour multiplies the model's own
    };
    static constexpr float kModelBoost = 8; // how far past white a model's renderer is turned at the peak
    std::vector<Tinted> tinted_;
    float left_ = 0, length_ = 0;
    glm::vec4 tint_{1};
};

// Turns its object to face the main camera after every frame (its forward along the camera's).
class FaceCamera : public Component {
    HC_COMPONENT(FaceCamera)
public:
    void LateUpdate() override;
    static void Describe(TypeBuilder<FaceCamera>&) {}
};

// Marks its object (and the mesh renderers below it) for the outline effect.
class Outline : public Component {
    HC_COMPONENT(Outline)
public:
    glm::vec4 color{1, 0.8f, 0.1f, 1};
    float width = 0.04f; // world units
    static void Describe(TypeBuilder<Outline>& t);
};

// On a camera: while enabled, objects marked with an enabled Outline are drawn with their outline.
class OutlineEffect : public Component {
    HC_COMPONENT(OutlineEffect)
public:
    static void Describe(TypeBuilder<OutlineEffect>&) {}
};

} // namespace eng
