#pragma once
// The HUD's virtual thumb stick: a ring and a handle. A touch drag becomes a value in -1 .. 1 per axis,
// reported every frame through OnValueChanged. In dynamic mode the ring jumps to where the finger lands.
// The stick object may also carry the engine's eng.Joystick, through which key, pad and replay input
// reach it: while that one is held and no finger drags this one, its value drives the handle.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/Pointer.h"

namespace Modularity { class MainUI; }

class Joystick : public eng::Component, public eng::ui::PointerListener {
    HC_COMPONENT(Joystick)
public:
    enum Direction { Horizontal = 1, Vertical = 2 };
    // A list of handlers taking one 2D value.
    struct JoystickEvent {
        eng::ui::HandlerList<glm::vec2> list;
        int AddListener(std::function<void(glm::vec2)> fn) { return list.Add(std::move(fn)); }
        void RemoveListener(int id) { list.Remove(id); }
    };

    float maxRadius = 100;
    int activatedAxis = Horizontal | Vertical;
    bool dynamic = true;
    eng::Ref<eng::GameObject> handle;
    eng::Ref<eng::GameObject> backGround;
    bool isFrzzX = false, isFrzzY = false, isFlyJoy = false;
    JoystickEvent OnValueChanged, OnPointerDownEvent, OnPointerUpEvent;
    int downCount = 0;
    bool isUpHide = true, isLockedY = false, isFly = false;
    glm::vec3 backGroundOriginLocalPostion{0.f};
    glm::vec3 pointerDownPosition{0.f};
    int fingerId = kFree;
    // Receives the flying stick's tap gestures (OnFlyDown / OnXunHangDown by name); optional.
    eng::Ref<eng::GameObject> mainUI;

    static constexpr int kFree = -2147483647 - 1;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

    bool IsDraging() const { return fingerId != kFree; }
    bool DynamicJoystick() const { return dynamic; }
    void SetDynamicJoystick(bool on);
    void RestJoystick();
    void JockBtnDown();
    void JockBtnDownClear() { downCount = 0; }
    void JockDownInvoke();
    // The value reported this frame.
    glm::vec2 value() const;

    unsigned PointerKindsTaken() const override { return eng::ui::kPointerAll; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(const eng::ui::PointerEvent& e) override;
    void OnDrag(const eng::ui::PointerEvent& e) override;
    void OnPointerUp(const eng::ui::PointerEvent& e) override;

    static void Describe(eng::TypeBuilder<Joystick>& t);

private:
    void Freeze(eng::Transform& t) const;
    void SetHandle(glm::vec2 local);
    bool subscribed_ = false;
};
