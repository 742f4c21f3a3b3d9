/*
 * Declares the settings of a street object, which Describe exposes to the engine by name, and its
 * contact handling. Both contact callbacks pass the touched object to the same Hit, so trigger and
 * solid colliders have the same effect.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"

namespace Modularity {

enum class ArticlesType { 电线杆 = 0, 坦克炮口 = 1 };

// The tag of a street object that can be picked up and thrown.
class ArticalTag : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(ArticalTag)
public:
    bool isGrabable = true;
    glm::vec3 catchPosOff{0.f};
    // Local Euler angles, written to the transform by Pose.
    glm::vec3 catchRotateOff{0.f};
    glm::vec3 catchScaleOff{1.f};
    ArticlesType articalType = ArticlesType::电线杆;
    glm::vec3 PosUIOff{0.f};
    bool isNPC = false;
    int idamage = 30;
    // Hit does nothing while this is false, which is how the object starts.
    bool isFit = false;

    static constexpr int kEnemyDamage = 60;
    static constexpr int kCarDamage = 1050;

    void InitPos();
    void OnTriggerEnter(eng::Collider& other) override { Hit(other.gameObject()); }
    void OnCollisionEnter(const eng::Collision& c) override { Hit(c.gameObject); }
    void Hit(eng::GameObject* other);

    static void Describe(eng::TypeBuilder<ArticalTag>& t);

private:
    eng::Task Pose();
};

} // namespace Modularity
