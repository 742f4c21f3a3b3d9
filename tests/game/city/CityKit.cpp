#include "CityKit.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/freemode/world/CityEdge.h"

namespace city_test {

City::City(int gameType) {
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    if (gameType) ManagerVars::GetManagerVars()->GameType = gameType;
    t.Load("FreeModeGame");
    t.Frames(20); // the HUD's start-up and the first registry sort
    hero_ = t->FindWithTag("Player");
}

eng::ui::Button* City::button(const std::string& path) {
    eng::GameObject* o = t->Find(path);
    return o ? o->GetComponent<eng::ui::Button>() : nullptr;
}

void City::Click(const std::string& path) {
    auto* b = button(path);
    ASSERT_TRUE(b) << path;
    b->InvokeClick();
}

void City::Key(const std::string& key) {
    t->input().SetKey(key, true);
    t.Frames(1);
    t->input().SetKey(key, false);
    t.Frames(2);
}

void City::Place(glm::vec3 p, float yaw) {
    hero()->transform().SetPosition(p);
    hero()->transform().SetEulerAngles({0, yaw, 0});
    eng::Physics::SyncTransforms();
}

eng::GameObject* City::Target(const std::string& name, glm::vec3 at, const char* tag) {
    eng::GameObject* o = t->CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return probe.Watch(o);
}

void City::UnlockSkills() {
    for (auto& s : vars().playerInfo.skillS) s.islock = false;
}

eng::GameObject* City::NearestCar() {
    gm()->ArrCarLists();
    return gm()->GetCar();
}

glm::vec2 City::GroundHalf() { return t->FindObjectOfType<Modularity::CityEdge>()->halfSize; }

float Distance(eng::GameObject* a, eng::GameObject* b) {
    return glm::distance(a->transform().position(), b->transform().position());
}

} // namespace city_test
