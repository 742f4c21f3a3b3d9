#include "game/freemode/heroes/RocketMoce.h"

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/HeroShots.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(Modularity::RocketMoce, eng::Component)

namespace Modularity {

void RocketMoce::Describe(eng::TypeBuilder<RocketMoce>& t) {
    t.field("flloow", &RocketMoce::flloow).field("isPlayer", &RocketMoce::isPlayer).field("expor", &RocketMoce::expor);
    t.field("force", &RocketMoce::force).field("speed", &RocketMoce::speed).field("idamage", &RocketMoce::idamage);
    t.field("life", &RocketMoce::life).field("flying", &RocketMoce::flying);
}

void RocketMoce::Update() {
    if (!flying || done_) return;
    eng::Transform& root = transform().parent() ? *transform().parent() : transform();
    const float dt = world().time().deltaTime;
    age_ += dt;
    if (age_ > life) {
        Explode(nullptr);
        return;
    }
    if (!flloow.alive()) flloow = NearestEnemy(root.position(), 80);
    if (flloow.alive()) {
        const glm::vec3 to = flloow->transform().position() + glm::vec3(0, 1, 0) - root.position();
        if (glm::length(to) > 1e-3f)
            root.SetRotation(eng::Rot::RotateTowards(root.rotation(), eng::Rot::LookRotation(to), 240.f * dt * force));
    }
    root.SetPosition(root.position() + root.forward() * speed * dt);
}

void RocketMoce::Explode(eng::GameObject* hit) {
    if (done_ || !flying) return;
    if (hit && (hit->CompareTag("Player") || hit->CompareTag("LiaoJi"))) return;
    done_ = true;
    eng::GameObject* root = transform().parent() ? transform().parent()->gameObject() : gameObject();
    if (expor) world().Instantiate(*expor, transform().position(), glm::quat(1, 0, 0, 0));
    if (hit && (hit->CompareTag("Enemy") || hit->CompareTag("Car") || hit->CompareTag("Vehicle"))) {
        hit->SendMessage(Msg::BeAttack, idamage);
        if (hit->CompareTag("Enemy")) HitImpact::Landed(*hit, idamage, BlowKind::Shot, transform().position());
    }
    world().Destroy(root);
}

} // namespace Modularity
