/*
 * The driver's Update runs a looping clock that feeds the animator's Speed and Attack parameters,
 * and OnFit and FootStep count the calls that come back. The IK pass eases look_ on its own,
 * independent of that clock. AnimDemoOrbit shares no state with the driver.
 */
#include "game/demo/AnimDemo.h"
#include "game/demo/DemoTypes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Mathf.h"

HC_REGISTER(AnimDemoDriver, eng::Component)
HC_REGISTER(AnimDemoOrbit, eng::Component)

void AnimDemoDriver::Start() {
    anim_ = gameObject()->GetComponent<eng::Animator>();
    // The look point begins straight ahead of the head, so the first IK passes ease away from a
    // forward gaze.
    if (anim_) look_ = anim_->GetBoneTransform(eng::HumanBone::Head)->position() + transform().forward();
}

void AnimDemoDriver::Update() {
    if (!anim_) return;
    clock_ += world().time().deltaTime;
    if (clock_ >= restartAt) {
        clock_ = 0;
        punched_ = false;
    }
    // With the default times the speed is 0 up to 1 s, 1.5 up to 3 s, 5 up to 5 s, then 0 again
    // for the punch until the restart at 7 s.
    float speed = clock_ < walkAt ? 0.0f : clock_ < runAt ? 1.5f : clock_ < punchAt ? 5.0f : 0.0f;
    anim_->SetFloat("Speed", speed);
    // Without punched_ the trigger would be set again every frame until the restart.
    if (clock_ >= punchAt && !punched_) {
        punched_ = true;
        anim_->SetTrigger("Attack");
    }
}

void AnimDemoDriver::OnAnimatorIK(int) {
    if (!lookTarget || !anim_) return;
    // The look point moves 7.5 % of the way to a point one unit above the target each pass.
    glm::vec3 goal = lookTarget->transform().position() + glm::vec3(0, 1, 0);
    look_ += (goal - look_) * 0.075f;
    anim_->SetLookAtPosition(look_);
    anim_->SetLookAtWeight(1, 0.3f, 1, 0, 0.5f);
}

void AnimDemoDriver::OnFit() {
    ++punches;
    eng::Log::Info("AnimDemo: punch lands at frame " + std::to_string(world().time().frameCount));
}
void AnimDemoDriver::FitEnd(int) {}
void AnimDemoDriver::FootStep(int) { ++footSteps; }

void AnimDemoOrbit::Update() {
    angle_ += degreesPerSecond * world().time().deltaTime;
    float r = angle_ * eng::Mathf::Deg2Rad;
    // Angle 0 lies on +z and 90 degrees on +x, relative to the parent.
    transform().SetLocalPosition({radius * std::sin(r), height, radius * std::cos(r)});
}

void RegisterAnimDemoTypes() {
    eng::Register<AnimDemoDriver>();
    eng::Register<AnimDemoOrbit>();
}
