#pragma once
// The flight stick's adapter on the HUD: it keeps the stick's vertical value, lifts or lowers the flying
// hero by it after every frame, shows the handle's up and down arrows, and while he flies offers only
// the laser and black-hole skill buttons, enlarged and moved (the others come back when he lands).
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

class Joystick;
namespace Modularity {
class PlayerMoveCtrl;
}

class FlyBord : public eng::Component {
    HC_COMPONENT(FlyBord)
public:
    bool isRefrecentClick = true; // a press counts as a click (cleared during a drag)
    bool isFly = true;
    float flySpeed = 0; // the flight stick's vertical value, -1 .. 1
    glm::vec2 posRange{0.f};
    eng::Ref<eng::GameObject> handle; // children "UP" and "Down": the arrows
    eng::Ref<Modularity::PlayerMoveCtrl> playerMoveCtrl;
    eng::Ref<Joystick> joystickCtrl;
    float changeT = 0;
    // The two skill buttons' places in the air and on the ground (the HUD's own layout), and their size
    // in the air.
    glm::vec2 jiGuangAirPos{531, -179}, duckHoleAirPos{427, -276};
    glm::vec2 jiGuangGroundPos{384.3f, -192}, duckHoleGroundPos{371, -300};
    float airScale = 1.331349f;

    // The skill buttons under the HUD's "Jinneg_Btn" that it arranges.
    static constexpr const char* kFitBtn = "JinegBtn/FitBtn";
    static constexpr const char* kWuDi = "JinegBtn/WuDi";
    static constexpr const char* kFitGround = "JinegBtn/FitGround";
    static constexpr const char* kJiGuang = "JinegBtn/JiGuang";
    static constexpr const char* kDuckHole = "JinegBtn/DuckHole";
    // The per-frame lift of a full push, in metres a frame.
    static constexpr float kLift = 0.5f;

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnMove(float, float y) { flySpeed = y; }
    void OnPointerClick();
    void ChangePlayerState();
    void OnPointerDragStart();
    void OnPointerDragEnd();
    void OnPointerDrag() {}

    static void Describe(eng::TypeBuilder<FlyBord>& t);

private:
    Modularity::PlayerMoveCtrl* hero();
    void Arrange(bool flying);
    int listener_ = -1;
};
