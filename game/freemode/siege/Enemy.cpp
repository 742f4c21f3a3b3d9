/*
 * Shared behaviour that the siege enemies build on: health and its bar, aiming, attack cooldown,
 * list membership and a repeating tick. A soldier calls StartOnFoot, which sets its health, joins
 * the lists and starts Ticking; the step passed in then runs until HP reaches 0. Damage comes in
 * through Hurt, and the derived class calls Quit and AddCrime when the blow kills. Fit goes the
 * other way, carrying an attack to the hero or his wingmen.
 */
#include "game/freemode/siege/Enemy.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/render/Camera.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/siege/ArticalTag.h"
#include "game/freemode/siege/BornEnemySystem.h"

HC_REGISTER(Enemy, eng::Component)

float EaseToStop(float speed) {
    // Speed 1 becomes 0.9, and 0.15 becomes 0.05 and so returns 0. The min stops small values from
    // overshooting below zero, and the test above 0 keeps the division valid; a negative speed
    // returns 0 at once.
    if (speed > 0) speed += (0 - speed) * std::min(1.f, 0.1f / speed);
    return speed < 0.1f ? 0.f : speed;
}

eng::GameObject* Enemy::Player() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->player.alive()) return gm->player.get();
    if (Modularity::Gamemanager* city = Modularity::Gamemanager::Existing(); city && city->player.alive()) return city->player.get();
    return nullptr;
}

void Enemy::Fit(float fitTime, int idamage, AudioSpace::SoundType soundType, int audioTTT) {
    if (isFit) return;
    // Set before anything else so that further calls are dropped until Cooldown clears it, fitTime
    // seconds later.
    isFit = true;
    GameManager* gm = GameManager::Instance();
    auto& wingmen = gm->liaoJiList;
    // Dead wingmen are pruned first, so they neither shield the hero nor get picked below.
    std::erase_if(wingmen, [](const eng::Ref<eng::GameObject>& w) { return !w.alive(); });
    if (wingmen.empty()) gm->GetBloodChange(idamage);
    else wingmen[eng::Rand().Index(wingmen.size())]->SendMessage(Msg::BeAttack.Optional(), 1);
    AudioManager::Instance()->AudioPlayerEffect(soundType, audioTTT);
    StartCoroutine(Cooldown(fitTime));
}

eng::Task Enemy::Cooldown(float fitTime) {
    co_await eng::Wait(fitTime);
    isFit = false;
}

void Enemy::AddCrime() {
    auto* tag = gameObject()->GetComponent<ArticalTag>();
    // An enemy without a tag reports a crime value of 0.
    GameManager::Instance()->CirmeValueChange(tag ? tag->crimeval : 0);
}

float Enemy::PlayerDistance() const {
    eng::GameObject* p = Player();
    // With no hero the distance is huge, so range checks treat him as far away.
    return p ? glm::distance(transform().position(), p->transform().position()) : 1e9f;
}

bool Enemy::Hurt(int damage) {
    // Returning false for the dead lets callers run their death steps and add the crime only once.
    if (HP <= 0) return false;
    HP -= damage;
    if (HP < 0) HP = 0;
    return true;
}

void Enemy::Fill(float x) {
    if (!bloodTrans.alive() || bloodTrans->transform().children().empty()) return;
    eng::Transform& fill = *bloodTrans->transform().children()[0];
    glm::vec3 s = fill.localScale();
    s.x = x;
    fill.SetLocalScale(s);
}

void Enemy::BarToCamera() {
    eng::Camera* cam = eng::Camera::main(world());
    if (!bloodTrans.alive() || !cam) return;
    eng::Transform& bar = bloodTrans->transform();
    glm::vec3 to = cam->transform().position();
    // Levelling the target with the bar keeps it upright, turning only about the vertical. The
    // distance test below skips a camera straight above, where no direction would be left.
    to.y = bar.position().y;
    if (glm::distance(to, bar.position()) > 1e-3f) bar.LookAt(to);
}

void Enemy::ShowBar(bool on) {
    if (bloodTrans.alive()) bloodTrans->SetActive(on);
}

void Enemy::FacePlayer() {
    eng::GameObject* p = Player();
    if (!p) return;
    glm::vec3 at = p->transform().position();
    at.y = transform().position().y;
    if (glm::distance(at, transform().position()) > 1e-3f) transform().LookAt(at);
}

void Enemy::AimShot(const eng::Ref<eng::GameObject>& shot) {
    if (!shot.alive()) return;
    if (eng::GameObject* p = Player()) shot->transform().LookAt(p->transform().position() + glm::vec3(0, 1, 0));
    shot->SetActive(true);
}

// The game's list of siege enemies, and the city's list its hero's blows reach.
void Enemy::Join() {
    GameManager::Instance()->AddObjectsEnemy(gameObject());
    Modularity::Gamemanager::Instance()->AddEnemy(gameObject());
}

void Enemy::Quit() {
    GameManager::Instance()->RemoveObjectsEnemy(gameObject());
    // Quit asks for an existing city manager and copes with none, whereas Join relies on Instance.
    if (Modularity::Gamemanager* city = Modularity::Gamemanager::Existing()) city->RemoveEnemy(gameObject());
    if (enemySystem.alive()) enemySystem->Leave(gameObject());
}

// The step is taken by value, so it lives in the coroutine across its waits. Once HP is 0 the loop
// ends for good; restoring health later does not restart it.
eng::Task Enemy::Ticking(float every, std::function<void()> step) {
    co_await eng::Wait(1.f);
    ShowBar(true);
    while (HP > 0) {
        step();
        co_await eng::Wait(every);
    }
}

void Enemy::Chase(SiegeAgent* agent, bool on) {
    if (!agent) return;
    // The destination is refreshed even when the agent is being stopped.
    if (eng::GameObject* p = Player()) agent->SetDestination(p->transform().position());
    agent->isStopped = !on;
}

// The references are the derived class's own fields, filled only where nothing was assigned. HP
// has to be set before the tick starts, since Ticking runs only while it is above 0.
void Enemy::StartOnFoot(eng::Ref<SiegeAgent>& agent, eng::Ref<eng::Animator>& anim, EnemyFitType& type, std::function<void()> step) {
    HP = DefaultHP;
    if (!anim.alive()) anim = gameObject()->GetComponent<eng::Animator>();
    if (!agent.alive()) agent = gameObject()->GetComponent<SiegeAgent>();
    type = eng::Rand().Bool() ? EnemyFitType::站立 : EnemyFitType::蹲下;
    Join();
    Chase(agent.get(), true);
    StartTick(1.f, std::move(step));
}
