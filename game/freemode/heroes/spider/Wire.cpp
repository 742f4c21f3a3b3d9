/*
 * Keeps a curved line drawn between two child objects and switches its own object off after
 * kShowTime. Awake finds the renderer and the children, OnEnable restarts the countdown and marks
 * the curve stale, and Update rebuilds the points when an end has moved. DrawWire takes the ends
 * from tempStartPos and tempEndPos, so those must be set before it is called. AttackCollider
 * stands apart from the drawing and lays capsules along the points it is given.
 */
#include "game/freemode/heroes/spider/Wire.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"

HC_REGISTER(Wire, eng::Component)

void Wire::Describe(eng::TypeBuilder<Wire>& t) {
    t.field("lr", &Wire::lr).field("collidersParent", &Wire::collidersParent);
    t.field("startPos", &Wire::startPos).field("endPos", &Wire::endPos);
    t.field("controlPos", &Wire::controlPos).field("tempStartPos", &Wire::tempStartPos).field("tempEndPos", &Wire::tempEndPos);
    t.field("offset", &Wire::offset).field("segment", &Wire::segment).field("lineWidth", &Wire::lineWidth);
    t.field("colliders", &Wire::colliders).field("hitPoint", &Wire::hitPoint);
}

void Wire::Awake() {
    lr = gameObject()->GetComponent<eng::LineRenderer>();
    if (!lr.alive()) lr = gameObject()->AddComponent<eng::LineRenderer>();
    lr->SetWidth(lineWidth, lineWidth);
    auto child = [this](const char* name) -> eng::GameObject* {
        eng::Transform* c = transform().Find(name);
        return c ? c->gameObject() : nullptr;
    };
    collidersParent = child("Colliders");
    startPos = child("Start");
    endPos = child("End");
}

void Wire::OnEnable() {
    // A new showing drops the running countdown, which would otherwise hide the line before its
    // full time.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = StartCoroutine(Hide());
    drawn_ = false;
}

eng::Task Wire::Hide() {
    co_await eng::Wait(kShowTime);
    gameObject()->SetActive(false);
}

glm::vec3 Wire::CalcControlPos(const glm::vec3& start, const glm::vec3& end, float offset) {
    const glm::vec3 d = end - start;
    // The double cross product is the part of "up" at right angles to the line: for d = (10, 0, 0)
    // it is (0, 100, 0), so offset 2 puts the control point 2 above the midpoint. A vertical or
    // zero-length line gives zero, and the curve stays straight.
    const glm::vec3 across = glm::cross(d, glm::cross(glm::vec3(0, 1, 0), d));
    const float len = glm::length(across);
    return (start + end) * 0.5f + (len > 1e-6f ? across / len * offset : glm::vec3(0.f));
}

std::vector<glm::vec3> Wire::DrawWire(const glm::vec3& control, int segments) const {
    std::vector<glm::vec3> pts;
    if (segments < 1) segments = 1;
    // Both ends are included. With 1 segment only the two ends come out, a straight line whatever
    // the control point is.
    for (int i = 0; i <= segments; ++i) {
        const float t = float(i) / float(segments), u = 1 - t;
        pts.push_back(u * u * tempStartPos + 2 * u * t * control + t * t * tempEndPos);
    }
    return pts;
}

void Wire::Update() {
    if (!startPos.alive() || !endPos.alive() || !lr.alive()) return;
    const glm::vec3 a = startPos->transform().position(), b = endPos->transform().position();
    if (drawn_ && a == tempStartPos && b == tempEndPos) return;
    tempStartPos = a;
    tempEndPos = b;
    controlPos = CalcControlPos(a, b, offset);
    lr->SetPositions(DrawWire(controlPos, segment));
    drawn_ = true;
}

void Wire::AttackCollider(const std::vector<glm::vec3>& points, eng::GameObject* parent, float radius) {
    if (!parent || points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const std::string name = std::to_string(i);
        eng::Transform* found = parent->transform().Find(name);
        eng::GameObject* o = found ? found->gameObject() : world().CreateObject(name, parent);
        const glm::vec3 a = points[i], b = points[i + 1];
        o->transform().SetPosition((a + b) * 0.5f);
        if (glm::length(b - a) > 1e-6f) o->transform().SetRotation(eng::Rot::LookRotation(b - a));
        auto* cap = o->GetComponent<eng::CapsuleCollider>();
        if (!cap) cap = o->AddComponent<eng::CapsuleCollider>();
        cap->SetRadius(radius);
        cap->SetHeight(glm::distance(a, b));
        cap->SetDirection(2);
        o->SetTag("Wire");
        // Pieces are named by index and found again on the next call, so only newly made ones are
        // recorded.
        if (!found) colliders.push_back(o);
    }
}
