/*
 * Pays the hero for a coin that flies to him. Start gives it a random tilt and books its removal;
 * the first trigger contact that passes the checks starts a shrink and a flight, and the flight's
 * end pays and destroys the coin.
 */
#include "game/freemode/world/Prop_Money.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(Modularity::Prop_Money, eng::Component)

namespace Modularity {

void Prop_Money::Start() {
    eng::Random& r = eng::Rand();
    transform().SetLocalEulerAngles({r.Range(0.f, 160.f), r.Range(0.f, 160.f), r.Range(0.f, 160.f)});
    world().Destroy(gameObject(), kLife);
}

void Prop_Money::OnTriggerEnter(eng::Collider& other) {
    if (picked_ || !other.gameObject()->CompareTag("Player")) return;
    // Stay contacts come through here too, so a hero who touches the trigger from too far away is
    // tested again as he closes in.
    if (glm::distance(other.transform().position(), transform().position()) >= pickDis) return;
    Gamemanager* gm = Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return;
    // Set before the tweens start, so later stay contacts can't start a second payment.
    picked_ = true;
    // The coin's 10 s life may run out during the 0.4 s flight, so the callback checks a reference
    // and uses a copy of the range.
    eng::Ref<eng::GameObject> self(gameObject());
    const glm::vec2 range = coinMoney;
    eng::Tweens::Scale(transform(), glm::vec3(0.f), kShrinkTime);
    eng::Tweens::Move(transform(), gm->player->transform().position() + glm::vec3(0, 1, 0), kFlyTime).OnComplete([self, range] {
        if (!self.alive()) return;
        if (auto* body = self->GetComponent<eng::Rigidbody>()) body->SetConstraints(126), body->SetKinematic(true);
        for (auto* c : self->GetComponents<eng::Collider>()) c->SetEnabled(false);
        GameManager::Instance()->CoinChange(int(std::lround(eng::Rand().Range(range.x, range.y))));
        if (AudioManager* audio = AudioManager::Instance(); audio && audio->effectAduio.alive()) audio->effectAduio->PlayOneShot("Coin");
        self->world().Destroy(self.get());
    });
}

} // namespace Modularity
