#pragma once
// Demo: counts the runs of the scene in the preference store, ticks once a second and spawns a copy
// of its template every few seconds.
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

class RunCounter : public eng::Component {
    HC_COMPONENT(RunCounter)
public:
    std::string key = "demoRuns";
    int ticks = 0;
    int spawned = 0;
    float spawnEvery = 1;
    eng::Asset<eng::Template> spawn;
    eng::Ref<eng::GameObject> spawnParent;

    void Start() override;
    void Spawn();
    static void Describe(eng::TypeBuilder<RunCounter>& t) {
        t.field("key", &RunCounter::key).field("ticks", &RunCounter::ticks).field("spawned", &RunCounter::spawned);
        t.field("spawnEvery", &RunCounter::spawnEvery).field("spawn", &RunCounter::spawn);
        t.field("spawnParent", &RunCounter::spawnParent).op("Spawn", &RunCounter::Spawn);
    }

private:
    eng::Task Tick();
};
