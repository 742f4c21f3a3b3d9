#pragma once
// A capsule moved by code: Move(displacement) slides along what it hits, climbs steps up to stepOffset
// and slopes up to slopeLimit, and reports whether it stands on ground. It is a collider (switch it off
// with SetEnabled) that raises trigger contacts with the triggers it passes through. It may share its
// object with a dynamic Rigidbody (the body then moves it vertically; Move moves it horizontally).
#include <array>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
    HC_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.f;
    float slopeLimit = 45.f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    // Moves by d now; returns the CollisionFlags bits of this move.
    int Move(const glm::vec3& d);
    // Move with gravity-free speed in units per second over the frame time.
    int SimpleMove(const glm::vec3& speed);
    // controllers[i]->Move(moves[i]) for every i in order, with the same results, most of the work done on
    // worker threads: each move is worked out against the world as it stands, then kept in order unless a
    // controller moved before it came near what it looked at (then it is worked out again). The
    // controllers are distinct. Returns each move's CollisionFlags.
    static std::vector<int> MoveAll(const std::vector<CharacterController*>& controllers,
                                    const std::vector<glm::vec3>& moves);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    glm::vec3 velocity() const { return velocity_; }

    void OnEnable() override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const override;
    bool isCharacter() const override { return true; }

    static void Describe(TypeBuilder<CharacterController>& t) {
        t.field("radius", &CharacterController::radius).field("height", &CharacterController::height);
        t.field("slopeLimit", &CharacterController::slopeLimit).field("stepOffset", &CharacterController::stepOffset);
        t.field("skinWidth", &CharacterController::skinWidth);
    }

private:
    struct Plan {
        bool run = false;
        glm::vec3 start{0.f}, scale{1.f}; // where it was worked out from
        glm::vec3 end{0.f};
        int flags = 0;
        std::pair<glm::vec3, glm::vec3> reach; // the space its sweeps looked at
        // The capsule's axis point swept by each sweep (start, end with the skin), its radius across, and
        // what the sweeps stopped at; `lost` when there were more than it keeps.
        std::array<std::pair<glm::vec3, glm::vec3>, 20> sweeps;
        std::array<const Collider*, 8> hits{};
        int sweepCount = 0, hitCount = 0;
        float across = 0;
        bool lost = false;
        void swept(const glm::vec3& a, const glm::vec3& b);
        void stoppedAt(const Collider* c);
        bool stopped(const Collider* c) const;
    };
    // Whether a controller (kept before, now where it ended) may be met by the sweeps of plan p.
    bool mayMeet(const Plan& p) const;
    bool canMove() const;
    Plan plan(const glm::vec3& d) const; // reads the world only
    void apply(const Plan& p);
    // The capsule swept by moves, for the size it was made for (touched by one thread at a time).
    mutable std::shared_ptr<btCollisionShape> moveShape_;
    mutable glm::vec3 moveScale_{0.f};
    mutable float moveRadius_ = 0, moveHeight_ = 0;
    bool grounded_ = false;
    int flags_ = 0;
    glm::vec3 velocity_{0.f};
};

} // namespace eng
