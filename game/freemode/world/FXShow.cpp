/*
 * Turns a number into one of two effects: copies thrown outward from this object's position, or a
 * coroutine that blinks child lights in turn.
 */
#include "game/freemode/world/FXShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/tween/Tween.h"

HC_REGISTER(FXShow, eng::Component)

void FXShow::FX_01(int i) {
    if (i == 3) LightFX();
    else if (i == 2) FireFX();
}

void FXShow::FireFX() {
    if (!fireFX) return;
    const glm::vec3 at = transform().position();
    for (int k = 0; k < kCopies; ++k) {
        // Copies 0 to 35 face 0 to 350 degrees, closing the circle without doubling a direction.
        const glm::quat turn = eng::Rot::Euler(0, float(k) * 10.f, 0);
        eng::GameObject* copy = world().Instantiate(*fireFX, at, turn);
        copy->SetActive(true);
        eng::Tweens::Move(copy->transform(), at + copy->transform().forward() * kReach, fes).SetLink(copy);
        // Same duration as the move, so a copy goes as it arrives.
        world().Destroy(copy, fes);
    }
}

void FXShow::LightFX() { StartCoroutine(Blink()); }

eng::Task FXShow::Blink() {
    eng::Transform* lights = transform().Find("Light");
    if (!lights) co_return;
    for (int k = 0; k < lights->childCount(); ++k) {
        eng::GameObject* light = lights->GetChild(k)->gameObject();
        light->SetActive(false);
        // Waiting before the next light keeps one dark at a time: three lights at 0.5 take 1.5 s.
        co_await eng::Wait(Les);
        light->SetActive(true);
    }
}
