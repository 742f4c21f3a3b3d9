#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace Modularity {

// Head aim: the head (and, standing, a little of the body) turns toward a target in the IK pass.
class MouseAim : public eng::Component, public eng::IKListener {
    HC_COMPONENT(MouseAim)
public:
    eng::Ref<eng::GameObject> tartget;
    float weight = 1, bodyWeight = 0.25f, headWeight = 1, eyesWeight = 1, clampWeight = 0.6f;
    void OnEnable() override { look_ = glm::vec3(0.f); }
    void OnAnimatorIK(int layer) override;
    glm::vec3 lookPoint() const { return look_; }
    static void Describe(eng::TypeBuilder<MouseAim>& t) {
        t.field("tartget", &MouseAim::tartget).field("weight", &MouseAim::weight).field("bodyWeight", &MouseAim::bodyWeight);
        t.field("headWeight", &MouseAim::headWeight).field("eyesWeight", &MouseAim::eyesWeight);
        t.field("clampWeight", &MouseAim::clampWeight);
    }

private:
    glm::vec3 look_{0.f};
};

} // namespace Modularity
