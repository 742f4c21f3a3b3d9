/*
 * Broken counts the blows and calls Brokened when none are left, which activates the pieces; their
 * OnEnable disables this component, and BuildingBroken later enables it again and calls InitPos,
 * which goes back to the pose kept in Awake.
 */
#include "game/freemode/world/BuildingCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"

HC_REGISTER(BuildingCtrl, eng::Component)

void BuildingCtrl::Describe(eng::TypeBuilder<BuildingCtrl>& t) {
    t.field("pos", &BuildingCtrl::pos).field("eur", &BuildingCtrl::eur).field("blood", &BuildingCtrl::blood);
    t.op(Msg::Broken, &BuildingCtrl::Broken).op("Brokened", &BuildingCtrl::Brokened).op("InitPos", &BuildingCtrl::InitPos);
}

void BuildingCtrl::Awake() {
    pos = transform().position();
    eur = transform().eulerAngles();
}

void BuildingCtrl::Broken() {
    if (!enabled()) return; // lying in pieces
    blood -= kBlowDamage;
    shake_.Kill();
    // Without this reset, a blow during a shake would start the next shake from a distorted scale.
    transform().SetLocalScale(glm::vec3(1.f));
    shake_ = eng::Tweens::ShakeScale(transform(), 0.5f, eng::Tweens::Shake{glm::vec3(0.5f), 10, 90, false, true});
    // Starting from 450, the ninth blow of 50 brings it to 0.
    if (blood <= 0) Brokened();
}

void BuildingCtrl::Brokened() {
    if (eng::Transform* pieces = transform().Find("DesGroup")) pieces->gameObject()->SetActive(true);
    GameManager::Instance()->CirmeValueChange(kCrime);
    GameManager::Instance()->GetMessNow(kMession);
    SetColliders(false);
    blood = kFullBlood;
}

void BuildingCtrl::InitPos() {
    shake_.Kill();
    transform().SetLocalScale(glm::vec3(1.f));
    transform().SetPosition(pos);
    transform().SetEulerAngles(eur);
    SetColliders(true);
}

void BuildingCtrl::SetColliders(bool on) {
    for (auto* c : gameObject()->GetComponents<eng::Collider>()) c->SetEnabled(on);
}
