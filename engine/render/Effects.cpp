/*
 * Turns lines, particles and bars into camera-facing triangles, and tints or turns objects for
 * simple effects. Each AppendGeometry adds world-space quads to the caller's list through Quad,
 * using the view's position or axes, while worldBounds gives a box around the same shape.
 * ParticleSystem changes its particles in Simulate, which Update calls with the frame's scaled
 * time, and drawing only reads them. HitFlash records material colours when a flash begins,
 * recomputes the tint from them as it fades, and must write them back when it ends or is disabled.
 */
#include "engine/render/Effects.h"
#include "engine/render/ModelRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

HC_REGISTER(eng::LineRenderer, eng::Renderer)
HC_REGISTER(eng::ParticleSystem, eng::Renderer)
HC_REGISTER(eng::WorldBar, eng::Renderer)
HC_REGISTER(eng::FaceCamera, eng::Component)
HC_REGISTER(eng::HitFlash, eng::Component)
HC_REGISTER(eng::Outline, eng::Component)
HC_REGISTER(eng::OutlineEffect, eng::Component)

namespace eng {

namespace {
// Writes six vertices, the triangles a b c and a c d, which share the diagonal from a to c. The
// corners have to be passed in order round the edge, or the two triangles overlap.
void Quad(std::vector<FxVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
          const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc, const glm::vec4& cd) {
    // a b c d go round the quad; uv (0,0) at a
    out.push_back({a, {0, 0}, ca});
    out.push_back({b, {1, 0}, cb});
    out.push_back({c, {1, 1}, cc});
    out.push_back({a, {0, 0}, ca});
    out.push_back({c, {1, 1}, cc});
    out.push_back({d, {0, 1}, cd});
}
Bounds Around(const glm::vec3& p, float r) { return {p - glm::vec3(r), p + glm::vec3(r)}; }
} // namespace

// ---- LineRenderer ----

LineRenderer::LineRenderer() { shaderName = "Unlit/Color"; }

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

size_t LineRenderer::checked(int index) const {
    // Negative values are tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= positionCount())
        throw GameError("line point " + std::to_string(index) + " out of range (" + std::to_string(positionCount()) +
                        " points)");
    return size_t(index);
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) { positions[checked(index)] = p; }
glm::vec3 LineRenderer::GetPosition(int index) const { return positions[checked(index)]; }

// Does no range check; callers pass only indices from 0 to positionCount() - 1.
glm::vec3 LineRenderer::worldPoint(int i) const {
    return useWorldSpace ? positions[size_t(i)] : transform().TransformPoint(positions[size_t(i)]);
}

Bounds LineRenderer::worldBounds() const {
    if (positions.empty()) return Around(transform().position(), 0);
    Bounds b = Around(worldPoint(0), 0);
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(worldPoint(i));
    // The ribbon turns with the view, so half the larger width is added on every axis to cover
    // whichever way it faces.
    float w = std::max(startWidth, endWidth) * 0.5f;
    return {b.min - glm::vec3(w), b.max + glm::vec3(w)};
}

void LineRenderer::AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const {
    int n = positionCount();
    if (n < 2) return;
    // The unit sideways direction at a point: across both the line and the ray to the camera. The
    // line's direction runs from the previous point to the next, clamped at the ends, so
    // neighbouring quads share the same edge at a joint. A line aimed at the camera, or coinciding
    // points, gives no cross product, so the view's right is used.
    auto side = [&](int i) {
        glm::vec3 p = worldPoint(i);
        glm::vec3 dir = worldPoint(std::min(i + 1, n - 1)) - worldPoint(std::max(i - 1, 0));
        glm::vec3 s = glm::cross(dir, view.position - p);
        float len = glm::length(s);
        return len > 1e-8f ? s / len : view.right;
    };
    for (int i = 0; i + 1 < n; ++i) {
        // Progress goes by point index, not by length: with three points the middle one gets the
        // halfway width and colour wherever it lies. The check for two points above keeps n - 1
        // from being zero.
        float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
        float w0 = glm::mix(startWidth, endWidth, t0) * 0.5f, w1 = glm::mix(startWidth, endWidth, t1) * 0.5f;
        glm::vec4 c0 = glm::mix(startColor, endColor, t0), c1 = glm::mix(startColor, endColor, t1);
        glm::vec3 p0 = worldPoint(i), p1 = worldPoint(i + 1), s0 = side(i) * w0, s1 = side(i + 1) * w1;
        Quad(out, p0 - s0, p0 + s0, p1 + s1, p1 - s1, c0, c0, c1, c1);
    }
}

// ---- ParticleSystem ----

ParticleSystem::ParticleSystem() {
    renderMode = int(RenderMode::Fade);
    shaderName = "Unlit/Color";
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burst", &ParticleSystem::burst)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("gravity", &ParticleSystem::gravity)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("round", &ParticleSystem::round)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Clear();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Has to be reset, or Play would return early the next time the object is shown.
    playing_ = false;
    Clear();
}

void ParticleSystem::Play() {
    // Playing again while emitting changes nothing. After Stop it starts a new cycle with its
    // burst, and particles still alive stay.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

// A linear congruential generator relying on unsigned wraparound. The low 8 bits, its least
// random, are dropped; the remaining 24 fit a float exactly, so the result stays below 1. Every
// system starts from the same seed and so repeats the same sequence.
float ParticleSystem::random01() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void ParticleSystem::emit(int n) {
    const Transform& t = transform();
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    // The cone's radius one unit ahead of the emitter; the clamp stops short of 90 degrees, where
    // the tangent has no bound.
    float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.f, 89.f)));
    // Particles beyond maxParticles are dropped, not emitted later, since Simulate has already
    // taken them off emitDebt_.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        // The square root spreads directions evenly over the cone's cross-section; without it they
        // would crowd the middle. At 45 degrees spread is 1, and a random 0.25 gives radius 0.5.
        float a = random01() * 6.2831853f, r = std::sqrt(random01()) * spread;
        glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a) * r, std::sin(a) * r, 1));
        particles_.push_back({pos, rot * dir * startSpeed, 0, startLifetime * (0.8f + 0.4f * random01())});
    }
}

void ParticleSystem::Update() { Simulate(world().time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // Live particles move and expire before new ones are emitted, so a new one is first drawn at
    // the emitter with age 0. This part also runs after Stop, letting the remaining particles
    // finish.
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    time_ += dt;
    float emitTime = dt;
    if (time_ >= duration) {
        // The test for a positive duration keeps the loop below from running forever. A long step
        // that crosses several cycles still fires a single burst: with duration 1, a time of 2.5
        // becomes 0.5.
        if (loop && duration > 0) {
            // A new cycle starts: its burst goes off again.
            while (time_ >= duration) time_ -= duration;
            emit(burst);
        } else {
            // Emits only for the part of the step before the end: duration 1, time 0.95 and dt 0.1
            // leave 0.05 seconds.
            emitTime -= time_ - duration;
            time_ = duration;
            playing_ = false;
        }
    }
    // Carries fractions of a particle between frames. At 20 per second and dt 0.02 the debt runs
    // 0.4, 0.8, 1.2: the third frame emits one and keeps 0.2. The max covers a duration lowered
    // during play, when the overshoot can exceed dt.
    emitDebt_ += emissionRate * std::max(emitTime, 0.f);
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    emit(n);
}

Bounds ParticleSystem::worldBounds() const {
    // Padding by the full startSize is more than enough, as a quad's corner lies about 0.71 of it
    // from the centre.
    if (particles_.empty()) return Around(transform().position(), startSize);
    Bounds b = Around(particles_[0].pos, startSize);
    for (auto& p : particles_) {
        b.Encapsulate(p.pos - glm::vec3(startSize));
        b.Encapsulate(p.pos + glm::vec3(startSize));
    }
    return b;
}

void ParticleSystem::AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const {
    float h = startSize * 0.5f;
    glm::vec3 r = view.right * h, u = view.up * h;
    for (auto& p : particles_) {
        glm::vec4 c = glm::mix(startColor, endColor, std::clamp(p.age / p.life, 0.f, 1.f));
        // The corners start at the top left as seen in the view, so that is where uv (0,0) falls.
        Quad(out, p.pos - r + u, p.pos + r + u, p.pos + r - u, p.pos - r - u, c, c, c, c);
    }
}

// ---- WorldBar ----

WorldBar::WorldBar() {
    renderMode = int(RenderMode::Fade);
    shaderName = "Unlit/Color";
}

void WorldBar::Describe(TypeBuilder<WorldBar>& t) {
    t.field("fill", &WorldBar::fill)
        .field("width", &WorldBar::width)
        .field("height", &WorldBar::height)
        .field("backColor", &WorldBar::backColor)
        .field("fillColor", &WorldBar::fillColor)
        .field("frame", &WorldBar::frame)
        .field("frameColor", &WorldBar::frameColor)
        .field("segments", &WorldBar::segments);
}

Bounds WorldBar::worldBounds() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    return Around(transform().position(), 0.5f * std::max(width * s.x, height * s.y) + frame);
}

void WorldBar::AppendGeometry(const FxView& view, std::vector<FxVertex>& out) const {
    // Absolute scale keeps a mirrored object from flipping the bar, which would fill it from the
    // right.
    glm::vec3 s = glm::abs(transform().lossyScale());
    glm::vec3 c = transform().position();
    glm::vec3 r = view.right * (width * s.x * 0.5f), u = view.up * (height * s.y * 0.5f);
    const glm::vec3 step = -view.forward * 0.002f; // each layer just in front of the one below
    auto rect = [&](glm::vec3 left, glm::vec3 right, glm::vec3 up, const glm::vec4& col) {
        Quad(out, left + up, right + up, right - up, left - up, col, col, col, col);
    };
    if (frame > 0) {
        // The frame's width is in world units and is not scaled with the object, unlike the bar's
        // width and height.
        const glm::vec3 fr = view.right * frame, fu = view.up * frame;
        rect(c - r - fr - step, c + r + fr - step, u + fu, frameColor);
    }
    rect(c - r, c + r, u, backColor);
    float f = std::clamp(fill, 0.f, 1.f);
    if (f <= 0) return;
    // r is half the bar's width, hence the 2: a fill of 0.25 ends half of r from the left edge.
    glm::vec3 left = c - r + step, right = left + r * (2 * f);
    if (segments <= 1) {
        rect(left, right, u, fillColor);
        return;
    }
    // Each part of the fill drawn on its own, with a gap of the background between parts.
    const glm::vec3 part = r * (2.f / float(segments)), gap = part * 0.06f;
    // With 4 segments and a fill of 0.6, parts 0 and 1 are whole, part 2 stops at 0.6 and part 3,
    // starting at 0.75, ends the loop. Gaps are cut only on inner edges, so the outer ends stay
    // flush with the background.
    for (int i = 0; i < segments; ++i) {
        const float a = float(i) / float(segments), b = float(i + 1) / float(segments);
        if (a >= f) break;
        glm::vec3 from = c - r + step + part * float(i) + (i > 0 ? gap : glm::vec3(0));
        glm::vec3 to = b <= f ? c - r + step + part * float(i + 1) - (i + 1 < segments ? gap : glm::vec3(0)) : right;
        // The fill can end inside a part's leading gap, putting its end before its start: with 4
        // segments, part 2 begins at 0.515, so a fill of 0.51 draws nothing there.
        if (glm::dot(to - from, r) > 0) rect(from, to, u, fillColor);
    }
}

// ---- HitFlash ----

void HitFlash::Describe(TypeBuilder<HitFlash>& t) {
    t.field("color", &HitFlash::color).field("seconds", &HitFlash::seconds).field("strength", &HitFlash::strength);
}

void HitFlash::Flash() { Flash(color, seconds); }

void HitFlash::Flash(const glm::vec4& tint, float forSeconds) {
    if (forSeconds <= 0) return;
    // Colours are recorded only when no flash is running; during one, the materials hold tinted
    // colours that would be saved as the originals.
    if (left_ <= 0) {
        tinted_.clear();
        for (MeshRenderer* m : gameObject()->GetComponentsInChildren<MeshRenderer>())
            tinted_.push_back({Ref<Renderer>(m), m->material().color, false});
        // A model's colours are its own (its materials and vertices) times its renderer's: that one is
        // turned up past white, so every region it tints comes out near the flash's colour.
        for (ModelRenderer* m : gameObject()->GetComponentsInChildren<ModelRenderer>())
            tinted_.push_back({Ref<Renderer>(m), m->material().color, true});
    }
    left_ = length_ = forSeconds;
    tint_ = tint;
    apply(1);
}

void HitFlash::apply(float k) {
    for (auto& t : tinted_)
        if (t.renderer.alive()) {
            // Computed from the recorded colour each time, so repeated calls do not build up. With
            // strength 0.85, k 1 and a white tint, a mesh channel of 0.2 becomes 0.88, while a
            // model's channel of 1 becomes 1 + 7 × 0.85 = 6.95.
            glm::vec4 c = t.multiplies ? t.own * glm::mix(glm::vec4(1), tint_ * kModelBoost, strength * k)
                                       : glm::mix(t.own, tint_, strength * k);
            // Alpha keeps its recorded value, so a flash does not change transparency.
            c.w = t.own.w;
            t.renderer->material().color = c;
        }
}

void HitFlash::restore() {
    // Renderers destroyed during the flash are skipped. A colour that other code set meanwhile is
    // overwritten by the recorded one.
    for (auto& t : tinted_)
        if (t.renderer.alive()) t.renderer->material().color = t.own;
    tinted_.clear();
    left_ = 0;
}

void HitFlash::Update() {
    if (left_ <= 0) return;
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0) restore();
    else apply(left_ / length_);
}

void HitFlash::OnDisable() {
    // Hiding the object in mid-flash would otherwise leave its materials tinted.
    if (left_ > 0) restore();
}

// ---- FaceCamera, Outline ----

void FaceCamera::LateUpdate() {
    // Copies the camera's rotation instead of aiming at its position, so objects stay parallel to
    // the screen even near its edges. With no main camera the object keeps its rotation.
    Camera* cam = Camera::main(world());
    if (cam) transform().SetRotation(cam->transform().rotation());
}

void Outline::Describe(TypeBuilder<Outline>& t) { t.field("color", &Outline::color).field("width", &Outline::width); }

} // namespace eng
