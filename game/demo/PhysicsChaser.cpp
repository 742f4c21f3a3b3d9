/*
 * Measures the distance to the target every frame, while a countdown limits how often the agent
 * gets a new destination.
 */
#include "game/demo/PhysicsChaser.h"

#include "engine/core/World.h"
#include "engine/core/base/Vec.h"
#include "engine/nav/NavMesh.h"

HC_REGISTER(PhysicsChaser, eng::Component)

void PhysicsChaser::Start() { untilRepath_ = 0; }

void PhysicsChaser::Update() {
    eng::GameObject* t = target.get();
    if (!t) return;
    glm::vec3 goal = t->transform().position();
    untilRepath_ -= world().time().deltaTime;
    // Start leaves the countdown at 0, so the first Update with a target sends the agent off at
    // once.
    if (untilRepath_ <= 0) {
        untilRepath_ = repath;
        eng::NavMeshAgent::SetDestinationOf(gameObject(), goal);
    }
    distance = eng::Vec::HorizontalDistance(transform().position(), goal);
    if (distance <= reachDistance) reached = true;
}
