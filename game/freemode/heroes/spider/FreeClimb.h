#pragma once
// Climbing a wall. Enabled by the hero when it catches a wall (and off again at the top or when it lets
// go, when it turns the hero's character controller back on): a hidden guide ("climb helper") marks where
// the hero should hang and which way the wall faces.
// The hero first settles onto the wall for a second; then each stick input steps it over the wall in two
// half-steps (the first covers `possitionOffset` of the way to the guide), a step only when the wall goes
// on in the stick's direction (flat, or round a corner turning away). The hands and feet are placed by
// the hook (FreeClimbAnimHook).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "game/freemode/heroes/spider/FreeClimbAnimHook.h"

namespace Modularity {

class FreeClimb : public eng::Component {
    HC_COMPONENT(FreeClimb)
public:
    static constexpr uint32_t kClimbMask = 1u << 8; // the surfaces a climber holds on to
    static constexpr float kSearchHeight = 1.4f, kSearchLength = 5;
    static constexpr float kLedgeAngle = 40; // the most a ledge's top may turn from facing the climber

    eng::Ref<eng::Animator> anim;
    bool isClimbing = false;
    bool inPosition = false;
    bool isLerping = false;
    float t = 0;
    glm::vec3 startPos{0.f}, targetPos{0.f};
    glm::quat startRot{1, 0, 0, 0}, targetRot{1, 0, 0, 0};
    float possitionOffset = 0.5f;
    float offsetFromaWall = 0.3f;
    float speed_multiplier = 0.2f;
    float rayTowardsMoveDir = 0.5f;
    float climbSpeed = 3;
    float rotateSpeed = 5;
    float rayForwardTowardsWall = 1;
    float horizontal = 0, vertical = 0;
    eng::Ref<eng::GameObject> helper;
    float delta = 0;
    IKSnapshot baseIKsnapshot;
    eng::Ref<FreeClimbAnimHook> a_hook;
    bool isMid = false;
    float ikTime = 1;

    void OnEnable() override { Init(); }
    void OnDisable() override;
    void Update() override;

    void Tick(float horizontal, float vertical);
    void Init();
    bool CheckForClimb();
    void InitForClimb(const eng::RaycastHit& hit);
    glm::vec3 PosWithOffset(const glm::vec3& origin, const glm::vec3& target) const;
    void GetInPosition();
    bool CanMove(const glm::vec3& direction);

    static void Describe(eng::TypeBuilder<FreeClimb>& t);

private:
    void Place(float progress);
    void SetSpeed(float s);
};

} // namespace Modularity
