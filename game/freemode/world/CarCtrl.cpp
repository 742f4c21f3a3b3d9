#include "game/freemode/world/CarCtrl.h"

#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/world/GroundPosMove.h"

HC_REGISTER(Modularity::CarCtrl, eng::Component)

namespace Modularity {

void CarCtrl::Describe(eng::TypeBuilder<CarCtrl>& t) {
    t.field("defcultHP", &CarCtrl::defcultHP).field("HP", &CarCtrl::HP).field("cirmeValue", &CarCtrl::cirmeValue);
    t.field("expValue", &CarCtrl::expValue).field("bornEnemyGroup", &CarCtrl::bornEnemyGroup);
    t.field("hideTime", &CarCtrl::hideTime).field("isBeLook", &CarCtrl::isBeLook).field("desTime", &CarCtrl::desTime);
    t.op(Msg::BeAttack, &CarCtrl::BeAttack).op(Msg::Init, &CarCtrl::Init);
    t.op(Msg::StopCar, &CarCtrl::StopCar).op(Msg::ReStart, &CarCtrl::ReStart);
}

eng::GameObject* CarCtrl::ExportEffect(int index) const {
    eng::Transform* fx = transform().Find("Export");
    if (!fx || index < 0 || index >= fx->childCount()) return nullptr;
    return fx->GetChild(index)->gameObject();
}

void CarCtrl::Start() {
    started_ = true;
    Invoke(Msg::Init.name(), 0.5f);
}

void CarCtrl::Init() {
    if (!IsWrecked() && gameObject()->activeInHierarchy()) Gamemanager::Instance()->AddCar(gameObject());
}

void CarCtrl::OnEnable() {
    HP = defcultHP;
    if (started_) Init(); // shown again: back in the list at once
}

void CarCtrl::OnDisable() {
    if (Gamemanager* gm = Gamemanager::Existing()) gm->RemoveCar(gameObject());
}

void CarCtrl::OnHierarchyBecameVisible() {
    isBeLook = true;
    desTime = 0;
}

void CarCtrl::Update() {
    // A car in place stays; a wreck goes hideTime after it was wrecked in view, or after it left the view.
    if (!IsWrecked()) return;
    desTime += world().time().deltaTime;
    if (desTime < hideTime) return;
    world().Destroy(gameObject());
}

void CarCtrl::BeAttack(int damage) {
    if (IsWrecked()) return;
    GroundPosMove::Alarm(world(), transform().position()); // struck or blown up: the street runs
    HP -= damage;
    const float r = defcultHP > 0 ? float(HP) / float(defcultHP) : 0.f;
    if (r <= 0) ShowEffect(kExplosion);
    for (int k = kFire; k >= kSmoke; --k)
        if (r <= kStageAt[k]) ShowEffect(k);
    if (IsWrecked()) Wreck();
    else eng::Tweens::ShakePosition(transform(), 0.1f, eng::Tweens::Shake{glm::vec3(0.2f), 10, 90, false, true});
}

void CarCtrl::ShowEffect(int index) {
    eng::GameObject* fx = ExportEffect(index);
    if (!fx) {
        eng::Log::Info(gameObject()->path() + ": no effect " + std::to_string(index) + " under \"Export\" to show");
        return;
    }
    if (!fx->activeSelf()) fx->SetActive(true);
}

void CarCtrl::Wreck() {
    HP = 0;
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 1);
    if (eng::Camera* cam = eng::Camera::main(world())) {
        const float d = glm::distance(cam->transform().position(), transform().position());
        if (d < kShakeFar) eng::CameraShake::ShakeMain(world(), d <= kShakeNear ? 1.f : (kShakeFar - d) / (kShakeFar - kShakeNear));
    }
    // Each step goes on whatever an earlier one found missing: a parked car has no traffic driver, no
    // agent, and may have no body.
    bool driver = false;
    for (auto* c : gameObject()->GetComponents<eng::Component>())
        if (c->type().name == "TrafficCar") c->SetEnabled(false), driver = true;
    if (!driver) eng::Log::Debug(gameObject()->path() + ": wrecked with no traffic driver to stop");
    if (auto* agent = gameObject()->GetComponent<eng::NavMeshAgent>()) {
        agent->speed = 0;
        agent->SetEnabled(false);
    } else {
        eng::Log::Debug(gameObject()->path() + ": wrecked with no agent to stop");
    }
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) {
        std::mt19937 rng(std::hash<std::string>{}(gameObject()->path()));
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const eng::Transform& t = transform();
        body->SetConstraints(0);
        body->AddForce((t.up() * uniform(1, 20) - t.right() * uniform(-20, 20) + t.forward() * uniform(-20, 20)) *
                       kWreckPush);
    } else {
        eng::Log::Info(gameObject()->path() + ": wrecked with no body to throw");
    }
    Gamemanager* gm = Gamemanager::Instance();
    gm->RemoveCar(gameObject());
    GameManager::Instance()->AddExp(expValue);
    GameManager::Instance()->CirmeValueChange(cirmeValue);
    DrawBurnt();
    // No way in any more: the door's trigger goes, and a prompt shown at it with it.
    if (eng::Transform* door = transform().Find("Door")) door->gameObject()->SetActive(false);
    if (gm->driveCar.get() == gameObject() && !gm->isDriving) {
        gm->driveCar = nullptr;
        if (gm->player.alive())
            if (auto* hulk = gm->player->GetComponent<HulkEventCtrl>()) hulk->SetCarPrompt(false);
    }
    // The wreck's clock runs from now while it is in view (and from when it leaves it otherwise).
    desTime = 0;
}

void CarCtrl::DrawBurnt() {
    // Burnt out: the paint black, everything else (glass, lamps, wheels) soot-dark, in the materials the
    // parts are drawn with (their authored colours only seeded those). The effects' particles are drawn
    // in their own colours.
    for (auto* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const std::string& part = r->gameObject()->name();
        glm::vec4& paint = r->material().color;
        if (part == "Body" || part == "Cabin") paint = {0.12f, 0.11f, 0.1f, 1};
        else paint = {paint.x * 0.3f, paint.y * 0.3f, paint.z * 0.3f, paint.w};
    }
}

} // namespace Modularity
