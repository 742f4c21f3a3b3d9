#pragma once
// Tweens: values of scene objects and components driven over simulation time.
//
//   auto t = eng::Tweens::Move(coin->transform(), heroPos, 0.4f).OnComplete([=] { ... });
//   auto s = eng::Tweens::NewSequence(world);
//   s.Append(eng::Tweens::Scale(tr, 0.f, 1.f)).Append(eng::Tweens::MoveY(tr, -3, 2)).AppendCallback(...);
//
// Rules:
// - A tween starts on the first tween pass after it is made (after Update), and takes its start value
//   then; end values are the ones given when it was made. A step of a sequence starts when its time comes.
// - Ease: kDefaultEase (ease-out quad) unless SetEase names another one. Shakes run linearly.
// - Simulation time: nothing advances while the time scale is 0.
// - Pause() holds a tween where it is; a paused tween never completes. Kill() drops it without its
//   completion (Kill(true) jumps to the end and completes it).
// - A destroyed target (or linked object) stops the tween silently; its completion does not run.
// - Tweens on one property coexist; the one updated last wins. Relative moves ("By") add up.
// - Completion callbacks run behind the fault barrier.
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace eng {

class World;
class GameObject;
class Transform;

namespace tween {
struct Core;
}

// A handle to a tween or a sequence. It does not keep the tween alive; once the tween completes or is
// killed the handle reads as inactive and its controls do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tween::Core> c) : core_(c) {}

    // A tween was made into this handle (it may be over since).
    bool made() const {
        const std::weak_ptr<tween::Core> none;
        return core_.owner_before(none) || none.owner_before(core_);
    }
    bool active() const;    // neither complete nor killed
    bool isPlaying() const; // active and not paused
    bool isPaused() const;
    float elapsed() const;  // seconds since it was made, delay included
    float duration() const; // delay included; a sequence's whole length

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> fn);
    // The tween also stops silently when this object is destroyed (e.g. the owner of the callback).
    Tween& SetLink(GameObject* obj);

    void Pause();
    void Play();
    void Kill(bool complete = false);

    // Sequences (NewSequence): steps run one after another; Join runs a tween alongside the last step.
    Tween& Append(Tween t);
    Tween& Join(Tween t);
    Tween& Insert(float at, Tween t);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);

    const std::shared_ptr<tween::Core> core() const { return core_.lock(); }

private:
    std::weak_ptr<tween::Core> core_;
};

namespace Tweens {

// Positions: world or local, absolute, relative ("By", adds up with other relative moves) or one axis
// (0 = x, 1 = y, 2 = z).
Tween Move(Transform& t, const glm::vec3& to, float duration);
Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
Tween MoveBy(Transform& t, const glm::vec3& by, float duration);
Tween LocalMoveBy(Transform& t, const glm::vec3& by, float duration);
Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local = false);
inline Tween MoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d); }
inline Tween MoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d); }
inline Tween MoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d); }
inline Tween LocalMoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d, true); }
inline Tween LocalMoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d, true); }
inline Tween LocalMoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d, true); }

// Local scale, all axes or one.
Tween Scale(Transform& t, const glm::vec3& to, float duration);
inline Tween Scale(Transform& t, float to, float d) { return Scale(t, glm::vec3(to), d); }
Tween ScaleAxis(Transform& t, int axis, float to, float duration);

// Rotations to Euler angles (degrees), the shortest way; LookAt turns the forward toward a point
// (the point as it is now).
Tween Rotate(Transform& t, const glm::vec3& eulerTo, float duration);
Tween LocalRotate(Transform& t, const glm::vec3& eulerTo, float duration);
Tween LookAt(Transform& t, const glm::vec3& point, float duration);

// Shakes about the start value, back to it at the end. strength per axis (units, degrees for
// rotation, scale units); vibrato: shakes per second; randomness: 0..180 degrees of direction change
// from one shake to the next; fadeOut: the strength falls to 0 over the duration.
struct Shake {
    glm::vec3 strength{1.0f};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};
Tween ShakePosition(Transform& t, float duration, const Shake& s = {});
Tween ShakeRotation(Transform& t, float duration, const Shake& s = {});
Tween ShakeScale(Transform& t, float duration, const Shake& s = {});

// Any float or colour of a component, through accessors; the tween stops with the component.
Tween Float(Component& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween Vec4(Component& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
           const glm::vec4& to, float duration);
// Fades: a canvas group's alpha (Field(group, &Group::alpha, 1, 0.5)), an image's fill, a colour field,
// or only the alpha of a colour field.
template <class C> Tween Field(C& c, float C::*m, float to, float duration) {
    return Float(c, [p = &c, m] { return p->*m; }, [p = &c, m](float v) { p->*m = v; }, to, duration);
}
template <class C> Tween Field(C& c, glm::vec4 C::*m, const glm::vec4& to, float duration) {
    return Vec4(c, [p = &c, m] { return p->*m; }, [p = &c, m](const glm::vec4& v) { p->*m = v; }, to, duration);
}
Tween FadeAlpha(Component& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                float alpha, float duration);
template <class C> Tween FadeColorAlpha(C& c, glm::vec4 C::*m, float alpha, float duration) {
    return FadeAlpha(c, [p = &c, m] { return p->*m; }, [p = &c, m](const glm::vec4& v) { p->*m = v; }, alpha,
                     duration);
}

Tween NewSequence(World& world);
// A callback after seconds of simulation time, as a tween (pausable, killable).
Tween DelayedCall(World& world, float seconds, std::function<void()> fn);

// Kills every tween whose target is obj (or a component of it). Returns how many.
int Kill(GameObject* obj, bool complete = false);
void KillAll(World& world);
int RunningCount(World& world);

} // namespace Tweens
} // namespace eng
