/*
 * Turns one landed blow into movement and feedback. Landed first arms a KnockBack component on the
 * body, which slides it over later frames, then calls Effects for the pause, flash, sparks,
 * number, shake and sound. The figures for a blow come from one table indexed by its kind, except
 * the pause, which has its own switch. The switch for effects is kept per world and stops Effects
 * alone, so pushes still happen without it.
 */
#include "game/ui/HitImpact.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "game/core/AudioManager.h"
#include "game/ui/DamageNumber.h"
#include "game/ui/KnockBack.h"

namespace {
struct ImpactState {
    explicit ImpactState(eng::World&) {}
    bool on = true;
};

// Direction on the ground's plane, of length 1. Points nearly above one another give zero instead
// of a division by almost nothing, so callers test for zero before using it.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : glm::vec3(0);
}

// Each kind of blow: its push, its sound and how hard it shakes the view.
struct Kind {
    float push;        // knock-back, world units
    const char* sound; // content/sounds
    float shake, shakeSeconds;
    glm::vec4 spark;
};
const Kind& Of(BlowKind k) {
    // Rows are picked by the enum's number, so they must stay in BlowKind's order, and a new kind
    // needs a row here as well as a case in PauseFor.
    static const Kind kinds[] = {
        {0.2f, "Hit_Punch", 0, 0, {1, 0.92f, 0.6f, 1}},
        {0.3f, "Hit_Kick", 0.05f, 0.15f, {1, 0.85f, 0.5f, 1}},
        {0.45f, "Hit_Heavy", 0.12f, 0.25f, {1, 0.7f, 0.25f, 1}},
        {0.05f, "Hit_Shot", 0, 0, {1, 0.55f, 0.2f, 1}},
        {0.6f, "Hit_Blast", 0.3f, 0.45f, {0.75f, 0.65f, 0.55f, 1}},
    };
    return kinds[int(k)];
}
} // namespace

float HitImpact::PauseFor(BlowKind kind) {
    switch (kind) {
    case BlowKind::Punch: return 2.f / 30.f;
    case BlowKind::Kick: return 3.f / 30.f;
    case BlowKind::Heavy: return 4.f / 30.f;
    case BlowKind::Shot: return 1.f / 30.f;
    case BlowKind::Blast: return 3.f / 30.f;
    }
    return 0;
}

void HitImpact::SetEffectsOn(eng::World& world, bool on) { world.Extension<ImpactState>().on = on; }
bool HitImpact::EffectsOn(eng::World& world) { return world.Extension<ImpactState>().on; }

float HitImpact::PushFor(BlowKind kind) { return Of(kind).push; }

void HitImpact::Landed(eng::GameObject& struck, int damage, BlowKind kind, const glm::vec3& from, const PushRule& rule) {
    // This only sets the push up; the body has not moved yet when Effects reads its position for
    // the contact point.
    KnockBack(struck, from, Of(kind).push, rule);
    Effects(struck, damage, kind, from);
}

void HitImpact::KnockBack(eng::GameObject& body, const glm::vec3& from, float distance, const PushRule& rule) {
    // A big body (a boss, drawn larger than a man) stands its ground.
    if (std::fabs(body.transform().lossyScale().y) > 1.2f) return;
    glm::vec3 away = body.transform().position() - from;
    // Dropped before normalising, so the whole distance goes along z: an offset of (3, 0, 4)
    // becomes (0, 0, 1), not a shortened step.
    if (rule.laneOnly) away.x = 0;
    away = Flat(away);
    if (distance <= 0 || away == glm::vec3(0)) return;
    // The leading :: names the component, since plain KnockBack inside this class is the method. A
    // body still sliding has its component reused, so a new blow replaces the old push and starts
    // it over instead of adding a second one.
    auto* push = body.GetComponent<::KnockBack>();
    if (!push) push = body.AddComponent<::KnockBack>();
    push->direction = away;
    push->distance = distance;
    push->done = 0;
    push->walls = rule.walls;
}

void HitImpact::Effects(eng::GameObject& struck, int damage, BlowKind kind, const glm::vec3& from) {
    eng::World& w = struck.world();
    if (!EffectsOn(w)) return;
    const Kind& k = Of(kind);
    w.HitPause(PauseFor(kind));

    auto* flash = struck.GetComponent<eng::HitFlash>();
    if (!flash) flash = struck.AddComponent<eng::HitFlash>();
    flash->Flash();

    // The contact: the body's middle, on its side toward the striker.
    const glm::vec3 base = struck.transform().position();
    // Height is taken as 1.8 units times the scale. At scale 1 the contact lies 1.08 up and 0.35
    // toward the striker, and the number starts at 2.0.
    const float tall = 1.8f * std::fabs(struck.transform().lossyScale().y);
    const glm::vec3 toward = Flat(from - base);
    const glm::vec3 contact = base + glm::vec3(0, tall * 0.6f, 0) + toward * 0.35f;
    eng::GameObject* sparks = w.CreateObject("HitSparks");
    sparks->transform().SetPosition(contact);
    // With the striker straight above or below there is no direction to face, so the sparks keep
    // their default one.
    if (toward != glm::vec3(0)) sparks->transform().LookAt(contact + toward);
    auto* ps = sparks->AddComponent<eng::ParticleSystem>();
    const bool dust = kind == BlowKind::Blast;
    const bool heavy = kind == BlowKind::Heavy || kind == BlowKind::Kick;
    ps->loop = false;
    ps->duration = 0.05f;
    // No steady emission: all particles come from the single burst.
    ps->emissionRate = 0;
    ps->burst = dust ? 24 : heavy ? 18 : 10;
    ps->startLifetime = dust ? 0.6f : 0.25f;
    ps->startSpeed = dust ? 3.f : 6.f;
    ps->startSize = dust ? 0.5f : 0.3f;
    ps->coneAngle = dust ? 80.f : 60.f;
    ps->gravity = dust ? 1.f : 9.f;
    ps->startColor = k.spark;
    ps->endColor = glm::vec4(glm::vec3(k.spark), 0);
    ps->Stop(); // it started as it appeared, before these settings
    ps->Clear();
    ps->Play();
    // One second outlasts the longest particles, the blast's 0.6 s after a 0.05 s emission.
    w.Destroy(sparks, 1.f);

    // A kick throws the bigger burst of sparks but keeps the small number; only heavy blows and
    // blasts get the large one.
    DamageNumber::Spawn(w, base + glm::vec3(0, tall + 0.2f, 0), damage, kind == BlowKind::Heavy || dust);
    if (k.shake > 0) eng::CameraShake::ShakeMain(w, k.shake, k.shakeSeconds);
    if (AudioManager* audio = AudioManager::Instance(); audio && audio->effectAduio.alive())
        audio->effectAduio->PlayOneShot(k.sound);
}

eng::GameObject* HitImpact::MarkGround(eng::World& world, const glm::vec3& from, const glm::vec3& to, float width, float seconds) {
    eng::GameObject* mark = world.CreateObject("ChargeMark");
    const glm::vec3 d = Flat(to - from);
    // Measured on the ground's plane, so a difference in height does not lengthen the mark.
    const float len = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    glm::vec3 mid = (from + to) * 0.5f;
    // Taken from the lower end and lifted a little, so that the mark is not buried in the ground's
    // surface.
    mid.y = std::min(from.y, to.y) + 0.03f;
    mark->transform().SetPosition(mid);
    if (d != glm::vec3(0)) mark->transform().LookAt(mid + d);
    auto* r = mark->AddComponent<eng::MeshRenderer>();
    r->mesh = len > 1e-3f ? "box" : "cylinder";
    r->material().SetShader("Unlit/Color");
    r->material().SetRenderMode(eng::RenderMode::Fade);
    r->material().color = {1, 0.15f, 0.1f, 0.55f};
    // LookAt has turned z along the path, so length goes on z: from (0, 0, 0) to (0, 0, 6) at
    // width 1 gives a scale of (1, 0.02, 6), centred at z = 3. When the ends meet, width serves
    // both ways and the mark is round.
    mark->transform().SetLocalScale(len > 1e-3f ? glm::vec3(width, 0.02f, len) : glm::vec3(width, 0.02f, width));
    world.Destroy(mark, seconds);
    return mark;
}
