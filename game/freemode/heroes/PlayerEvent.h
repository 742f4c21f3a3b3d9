#pragma once
// The hero's hit handler.
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/Messages.h"

namespace Modularity {

enum class ShoppingItemType { 血包 = 0, 毒液蛛丝 = 1, 冰冻蛛丝 = 2, 爆炸蛛丝 = 3, None = 4 };

// The hero's hit handler: blows sent to the hero ("BeAttack") go to the guarded global blood change; a
// touched destructible building is reported to the hero's parent.
class PlayerEvent : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(PlayerEvent)
public:
    eng::Ref<eng::GameObject> mirror;
    int fitPuTongNumberCount = 30;
    int fitTeShuNumberCount = 15;
    ShoppingItemType fitType = ShoppingItemType::None;
    float _recoverFitTime = 0;
    bool isTeShuFit = false;
    void BeAttack(int amount);
    void OnTriggerEnter(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<PlayerEvent>& t);
};

} // namespace Modularity
