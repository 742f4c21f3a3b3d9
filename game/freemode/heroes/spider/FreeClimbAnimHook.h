#pragma once
// Places the climber's hands and feet on the wall: for each half-step of a climb, the limbs that move in
// that half get a new point on the wall (their rest place beside the guide, found on the wall and held
// `wallOffset` off it); in the animator's IK pass every limb eases toward its point and is set as the
// limb's IK goal. Outside a climb (the climb component off) the limbs go back to the clips.
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace Modularity {

class FreeClimb;

struct IKSnapshot {
    HC_RECORD(IKSnapshot)
    glm::vec3 rh{0.f}, lh{0.f}, lf{0.f}, rf{0.f};
    static void Describe(eng::TypeBuilder<IKSnapshot>& t) {
        t.field("rh", &IKSnapshot::rh).field("lh", &IKSnapshot::lh).field("lf", &IKSnapshot::lf).field("rf", &IKSnapshot::rf);
    }
};

struct IKGoals {
    HC_RECORD(IKGoals)
    bool rh = false, lh = false, lf = false, rf = false;
    static void Describe(eng::TypeBuilder<IKGoals>& t) {
        t.field("rh", &IKGoals::rh).field("lh", &IKGoals::lh).field("lf", &IKGoals::lf).field("rf", &IKGoals::rf);
    }
};

class FreeClimbAnimHook : public eng::Component, public eng::IKListener {
    HC_COMPONENT(FreeClimbAnimHook)
public:
    struct IKStates {
        eng::IKGoal goal = eng::IKGoal::LeftFoot;
        glm::vec3 position{0.f};
        float positionWeight = 0;
        bool isSet = false;
    };
    // The wall search for a limb: this far before its point, along the guide's forward, this long.
    static constexpr float kSearchBack = 0.2f, kSearchLength = 1.5f;

    eng::Ref<eng::Animator> anim;
    IKSnapshot ikBase, current, next;
    IKGoals goals;
    float w_rh = 0, w_rf = 0, w_lh = 0, w_lf = 0;
    glm::vec3 rh{0.f}, lh{0.f}, rf{0.f}, lf{0.f};
    eng::Ref<eng::GameObject> h;
    bool isMirror = false;
    bool isLeft = false;
    glm::vec3 prevMovDir{0.f};
    float delta = 0;
    float lerpSpeed = 1;
    float wallOffset = 0;
    std::vector<IKStates> ikStates;

    void Init(FreeClimb& climb, eng::GameObject* helper);
    void CreatPositions(const glm::vec3& origin, const glm::vec3& direction, bool isMid);
    IKSnapshot CreatSnapshot();
    glm::vec3 LocalToWorld(const glm::vec3& p) const;
    glm::vec3 GetPosActual(const glm::vec3& p) const;
    static void CopySnapshot(IKSnapshot& to, const IKSnapshot& from) { to = from; }
    void UpdateGoals(const glm::vec3& direction);
    void UpdateIKPosition(eng::IKGoal goal, const glm::vec3& position);
    void UpdateIKWeight(eng::IKGoal goal, float weight);
    void SetIKPosition(bool isMid, bool isTrue, const glm::vec3& position, eng::IKGoal goal);
    void SetIKPos(eng::IKGoal goal, const glm::vec3& target, float weight);
    IKStates& GetIKStates(eng::IKGoal goal);
    eng::Transform* GoalToBodyBones(eng::IKGoal goal);

    void OnAnimatorIK(int layer) override;

    static void Describe(eng::TypeBuilder<FreeClimbAnimHook>& t);

private:
    glm::vec3& Target(eng::IKGoal goal);
    float& Weight(eng::IKGoal goal);
    eng::Ref<FreeClimb> climb_;
};

} // namespace Modularity
