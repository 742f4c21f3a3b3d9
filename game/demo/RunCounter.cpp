/*
 * Start raises the stored run count, then launches two independent timers: the Tick coroutine and,
 * when a template is set, the repeated Spawn.
 */
#include "game/demo/RunCounter.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Prefs.h"

HC_REGISTER(RunCounter, eng::Component)

void RunCounter::Start() {
    auto& prefs = eng::Prefs::Current();
    int runs = prefs.GetInt(key, 0) + 1;
    prefs.SetInt(key, runs);
    eng::Log::Info("demo run " + std::to_string(runs));
    StartCoroutine(Tick());
    if (spawn) InvokeRepeating("Spawn", spawnEvery, spawnEvery);
}

void RunCounter::Spawn() {
    auto* o = world().Instantiate(*spawn, spawnParent.get());
    // x runs through -4, -2, 0, 2, 4 and repeats, so the sixth copy lands on the first one's spot.
    o->transform().SetLocalPosition({float(spawned % 5) * 2.f - 4.f, 0.f, 3.f});
    ++spawned;
}

eng::Task RunCounter::Tick() {
    while (true) {
        co_await eng::Wait(1.0);
        ++ticks;
    }
}
