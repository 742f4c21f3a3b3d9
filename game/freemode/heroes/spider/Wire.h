#pragma once
// The web line: a curve from the hero's hand ("Start") to the web head ("End"), sagging `offset` units
// sideways in the line's vertical plane, drawn as `segment` pieces of a quadratic Bezier curve whenever an
// end moves. It hides itself 3 s after each showing.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace eng {
class LineRenderer;
}

class Wire : public eng::Component {
    HC_COMPONENT(Wire)
public:
    static constexpr float kShowTime = 3;

    eng::Ref<eng::LineRenderer> lr;
    eng::Ref<eng::GameObject> collidersParent, startPos, endPos;
    glm::vec3 controlPos{0.f}, tempStartPos{0.f}, tempEndPos{0.f};
    float offset = 2;
    int segment = 1;
    float lineWidth = 0.1f;
    std::vector<eng::Ref<eng::GameObject>> colliders;
    eng::Ref<eng::GameObject> hitPoint;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    eng::Task Hide();
    // The curve's middle point: the ends' midpoint moved `offset` across the line in its vertical plane.
    static glm::vec3 CalcControlPos(const glm::vec3& start, const glm::vec3& end, float offset);
    // segments + 1 points of the curve from the start over `control` to the end.
    std::vector<glm::vec3> DrawWire(const glm::vec3& control, int segments) const;
    // Capsules of `radius` tagged "Wire" along the curve's pieces, under `parent`.
    void AttackCollider(const std::vector<glm::vec3>& points, eng::GameObject* parent, float radius);

    static void Describe(eng::TypeBuilder<Wire>& t);

private:
    eng::SequenceHandle hiding_;
    bool drawn_ = false;
};
