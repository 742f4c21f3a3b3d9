/*
 * Turns one pointer at a time into a handle offset, and that offset into a value. A press claims
 * the stick by storing its id in fingerId, drags move the handle, and the release frees it through
 * RestJoystick. The handle's local position is itself the state: value reads it back, and Update
 * reports it each frame. Beside this, downCount and two delayed calls by name tell single from
 * double taps for the flying stick.
 */
#include "game/ui/Joystick.h"

#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventCenter.h"
#include "game/ui/UiMessages.h"

HC_REGISTER(Joystick, eng::Component)

void Joystick::Describe(eng::TypeBuilder<Joystick>& t) {
    t.field("maxRadius", &Joystick::maxRadius).field("activatedAxis", &Joystick::activatedAxis).field("dynamic", &Joystick::dynamic);
    t.field("handle", &Joystick::handle).field("backGround", &Joystick::backGround);
    t.field("isFrzzX", &Joystick::isFrzzX).field("isFrzzY", &Joystick::isFrzzY).field("isFlyJoy", &Joystick::isFlyJoy);
    t.field("downCount", &Joystick::downCount).field("isUpHide", &Joystick::isUpHide).field("isLockedY", &Joystick::isLockedY);
    t.field("isFly", &Joystick::isFly).field("backGroundOriginLocalPostion", &Joystick::backGroundOriginLocalPostion);
    t.field("pointerDownPosition", &Joystick::pointerDownPosition).field("fingerId", &Joystick::fingerId).field("mainUI", &Joystick::mainUI);
    t.op("RestJoystick", &Joystick::RestJoystick).op("JockBtnDown", &Joystick::JockBtnDown);
    // Invoke below refers to these two by name, so the strings there must match the ones given
    // here.
    t.op("JockBtnDownClear", &Joystick::JockBtnDownClear).op("JockDownInvoke", &Joystick::JockDownInvoke);
}

void Joystick::Awake() {
    EventCenter::AddListener(EventCentType::AD_PAUSE_GAME, CallBack<>(this, &Joystick::RestJoystick));
    subscribed_ = true;
    // The ring's home, to which RestJoystick returns it after a dynamic press has moved it.
    if (backGround.alive()) backGroundOriginLocalPostion = backGround->transform().localPosition();
}

void Joystick::OnDestroy() {
    if (subscribed_) EventCenter::RemoveListener(EventCentType::AD_PAUSE_GAME, CallBack<>(this, &Joystick::RestJoystick));
    subscribed_ = false;
}

// Frees the claimed pointer too; otherwise a stick hidden in mid-drag could come back still held
// and refuse new presses.
void Joystick::OnDisable() { RestJoystick(); }

void Joystick::SetDynamicJoystick(bool on) {
    if (on == dynamic) return;
    dynamic = on;
    // On leaving dynamic mode, the place where the ring stands now becomes its home.
    if (!dynamic && backGround.alive()) backGroundOriginLocalPostion = backGround->transform().localPosition();
}

void Joystick::RestJoystick() {
    if (backGround.alive()) backGround->transform().SetLocalPosition(backGroundOriginLocalPostion);
    if (handle.alive()) handle->transform().SetLocalPosition({0, 0, 0});
    fingerId = kFree;
}

void Joystick::JockBtnDown() {
    ++downCount;
    Invoke("JockBtnDownClear", 0.5f);
}

// Runs 0.2 s after a release and judges by the count at that moment: two presses send OnFlyDown
// and end the flying state, while one press during flight sends OnXunHangDown and toggles the
// vertical freeze.
void Joystick::JockDownInvoke() {
    if (!isFlyJoy) return;
    if (downCount == 2) {
        if (mainUI.alive()) mainUI->SendMessage(Msg::OnFlyDown);
        isFly = false;
        isFrzzY = false;
    } else if (downCount == 1 && isFly) {
        if (mainUI.alive()) mainUI->SendMessage(Msg::OnXunHangDown);
        isFrzzY = !isFrzzY;
    }
}

// Holds a frozen axis at zero. With both flags set the second line starts from the first one's
// result, so the position ends at the origin.
void Joystick::Freeze(eng::Transform& t) const {
    glm::vec3 p = t.localPosition();
    if (isFrzzX) p = {0, p.y, 0};
    if (isFrzzY) p = {p.x, 0, 0};
    t.SetLocalPosition(p);
}

void Joystick::SetHandle(glm::vec2 local) {
    if (!handle.alive()) return;
    // An axis missing from the activatedAxis bits stays at 0, whatever the pointer does.
    handle->transform().SetLocalPosition({activatedAxis & Horizontal ? local.x : 0.f, activatedAxis & Vertical ? local.y : 0.f, 0});
    Freeze(handle->transform());
}

void Joystick::OnPointerDown(const eng::ui::PointerEvent& e) {
    // A second finger is ignored while one holds the stick. Ids below -1 are refused, so an
    // accepted id can never equal kFree, the mark of a free stick.
    if (e.pointerId < -1 || IsDraging()) return;
    if (backGround.alive()) backGround->SetActive(true);
    fingerId = e.pointerId;
    pointerDownPosition = {e.position, 0};
    if (dynamic && backGround.alive()) {
        eng::Transform& ring = backGround->transform();
        if (eng::Transform* parent = ring.parent())
            if (auto* rect = parent->gameObject()->GetComponent<eng::ui::RectTransform>()) {
                glm::vec2 local;
                // If the point cannot be converted, the ring stays where it is; its depth is kept
                // either way.
                if (rect->ScreenToLocal(e.position, local)) ring.SetLocalPosition({local, ring.localPosition().z});
            }
        Freeze(ring);
    }
    OnPointerDownEvent.list.Invoke("Joystick.OnPointerDown", this, e.position);
    JockBtnDown();
}

void Joystick::OnDrag(const eng::ui::PointerEvent& e) {
    if (e.pointerId != fingerId) return;
    // Measured from where the press landed, not from the ring's centre, so the handle starts at
    // zero wherever the finger came down.
    glm::vec2 offset = e.position - glm::vec2(pointerDownPosition);
    float len = glm::length(offset);
    glm::vec2 n = len > 0 ? offset / len : glm::vec2(0.f);
    // Beyond the radius only the direction counts: with radius 100, a drag of (300, 400) has
    // length 500, is cut to 100 and puts the handle at (60, 80), a value of (0.6, 0.8).
    len = glm::clamp(len, 0.f, maxRadius);
    SetHandle(n * len);
    // A press that moves is no tap, so the count starts over.
    downCount = 0;
    isFly = true;
}

void Joystick::OnPointerUp(const eng::ui::PointerEvent& e) {
    if (e.pointerId != fingerId) return;
    if (isUpHide && backGround.alive()) backGround->SetActive(false);
    Invoke("JockDownInvoke", 0.2f);
    // Comes before the event, so listeners already find the stick free and its value zero.
    RestJoystick();
    OnPointerUpEvent.list.Invoke("Joystick.OnPointerUp", this, e.position);
}

glm::vec2 Joystick::value() const {
    // Without a handle there is nothing to read, and a radius of zero would divide by zero.
    if (!handle.alive() || maxRadius == 0) return {0, 0};
    glm::vec3 p = handle->transform().localPosition();
    return {p.x / maxRadius, p.y / maxRadius};
}

void Joystick::Update() {
    // Key, pad and replay input come through the engine's stick on the same object.
    if (auto* stick = gameObject()->GetComponent<eng::ui::Joystick>(); stick && stick->held()) {
        glm::vec2 own = value();
        if (own == glm::vec2(0.f)) {
            glm::vec2 v = stick->value();
            SetHandle(v * maxRadius);
        }
    } else if (auto* s2 = gameObject()->GetComponent<eng::ui::Joystick>(); s2 && !s2->held() && !IsDraging()) {
        // The engine's stick has been let go and no finger drags, so the handle goes back to the
        // centre.
        if (handle.alive()) handle->transform().SetLocalPosition({0, 0, 0});
    }
    // Sent at rest too, so listeners also receive the zero that tells them to stop.
    OnValueChanged.list.Invoke("Joystick.OnValueChanged", this, value());
}
