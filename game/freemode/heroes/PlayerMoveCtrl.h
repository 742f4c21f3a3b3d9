#pragma once
// The city hero's movement: the movement stick's value becomes motion relative to the camera, the hero
// turns to its way, the locomotion parameters of its state machine follow, and its own falling rule
// keeps it on the ground (the ray ignores layer 8, the hero's own).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace eng {
class CharacterController;
class Rigidbody;
class Animator;
} // namespace eng
class Joystick;
class FlyBord;

namespace Modularity {

enum class PlayerType { HULK = 0, IRON = 1, SPRITE = 2 };

class CamFloowTarget;

class PlayerMoveCtrl : public eng::Component {
    HC_COMPONENT(PlayerMoveCtrl)
public:
    static constexpr int kHeroLayer = 8;

    eng::Ref<eng::CharacterController> controller;
    float speedUp = 5;
    float m_gravity = 2;
    eng::Ref<Joystick> joystick;
    float speed = 5;
    float dashSpeedUp = 1; // the run's speed is times this while the invincible dash runs
    glm::vec3 m_CamForward{0.f};
    glm::vec3 m_Move{0.f};
    eng::Ref<eng::GameObject> m_Cam;
    glm::vec3 _cameraForward{0.f}, _cameraRight{0.f};
    eng::Ref<eng::Rigidbody> m_rigidbody;
    bool fallDown = false;
    bool isFly = false;
    bool isFlyCruises = false;
    float isFlyCruisesSpeed = 2;
    glm::vec2 flyHorMoveDepth{-1.5f, -0.8f};
    PlayerType playerType = PlayerType::HULK;
    std::vector<eng::Ref<eng::GameObject>> setPos;
    bool isClimbing = false;
    bool isShiPin = true;
    eng::Ref<eng::GameObject> targetPos;
    eng::Ref<FlyBord> flyBord; // the flight stick's adapter: its value lifts or lowers the flying hero
    int falldownspeed = 15;
    bool freeY = false;
    float vS = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override { FallDown(); }

    void Move(float x, float y, float z);
    void ChangeAnim(float moveSpedd, float dir);
    void FallDown();
    void OnFitFlyClick();
    void OnCloseFlyClick();
    void InsPos();
    void IsFire() {}
    void OffFire() {}
    eng::Task LookAudio();

    // Turning value of a stick value: -180 back, 0 straight on, else x * 90.
    static float TurnValue(float x, float y);

    static void Describe(eng::TypeBuilder<PlayerMoveCtrl>& t);

private:
    eng::Animator* animator() const;
    int listener_ = -1;
    eng::Ref<CamFloowTarget> view_; // the city camera's target, whose own swings the stick does not follow
};

} // namespace Modularity
