#pragma once
// What every enemy of the siege family has: hit points and the bar over it, the one attack at a time with
// its cooldown (on the hero, or on one of his wingmen while any fly), the crime a kill adds, the
// spawner it answers to and its place in the manager's list of siege enemies.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "game/core/GameEnums.h"
#include "game/freemode/siege/BornEnemySystem.h"
#include "game/freemode/siege/SiegeAgent.h"


namespace eng {
class Animator;
}

enum class EnemyFitType { 蹲下 = 0, 站立 = 1 };

// A soldier's "Speed" a tick nearer standing still: a tenth of a unit of it gone, and 0 below 0.1.
float EaseToStop(float speed);

class Enemy : public eng::Component {
    HC_COMPONENT(Enemy)
public:
    int HP = 100;
    int DefaultHP = 100;
    eng::Ref<eng::GameObject> bloodTrans; // health bar; its child 0 is the fill
    bool isFit = false;                   // an attack is cooling down
    eng::Ref<BornEnemySystem> enemySystem;

    // One attack: nothing while the last one cools down; else idamage to the hero (1 to a random wingman
    // while any fly), the sound, and fitTime seconds of cooldown.
    void Fit(float fitTime, int idamage, AudioSpace::SoundType soundType, int audioTTT);
    void AddCrime();
    void SetInfo(BornEnemySystem* system) { enemySystem = system; }

    // Whom the family goes after: the game's hero, else the city's.
    static eng::GameObject* Player();

    static void Describe(eng::TypeBuilder<Enemy>& t) {
        t.field("HP", &Enemy::HP).field("DefaultHP", &Enemy::DefaultHP).field("bloodTrans", &Enemy::bloodTrans);
        t.field("isFit", &Enemy::isFit).field("enemySystem", &Enemy::enemySystem);
    }

protected:
    float PlayerDistance() const;
    // Takes a blow: false when already dead; else HP goes down (not below 0).
    bool Hurt(int damage);
    // The bar's fill at this width (HP / DefaultHP x 100 for most).
    void Fill(float x);
    void FillByHealth() { Fill(DefaultHP > 0 ? float(HP) / float(DefaultHP) * 100.f : 0.f); }
    void BarToCamera();
    void ShowBar(bool on);
    // Turns about the vertical toward the hero.
    void FacePlayer();
    // Aims the shot effect at the hero's chest and shows it.
    void AimShot(const eng::Ref<eng::GameObject>& shot);
    void Join();
    void Quit();
    // After a first second (when the bar shows), step every so many seconds while it lives.
    void StartTick(float every, std::function<void()> step) { StartCoroutine(Ticking(every, std::move(step))); }
    // A soldier's start: full health, its animator and agent, crouched or standing (even odds), in the
    // lists, on its way to the hero, and its tick every second.
    void StartOnFoot(eng::Ref<SiegeAgent>& agent, eng::Ref<eng::Animator>& anim, EnemyFitType& type, std::function<void()> step);
    // Sends an agent to the hero, and (on) walks it there or (off) stops it.
    static void Chase(SiegeAgent* agent, bool on);

private:
    eng::Task Cooldown(float fitTime);
    eng::Task Ticking(float every, std::function<void()> step);
};
