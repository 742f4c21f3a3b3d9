/*
 * Keeps the scene's lists of live enemies and cars and the counters that go with them. Awake
 * claims the shared instance and starts a half-second loop that drops dead entries, sorts both
 * lists by distance to the hero and then picks the aim target from the sorted enemies. Between
 * passes the lists change only by adding and removing, so their order can be up to half a second
 * old. Crime value, crime level and hit points are plain fields changed through the methods here.
 */
#include "game/freemode/heroes/Gamemanager.h"

#include <algorithm>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/core/base/Log.h"
#include <nlohmann/json.hpp>
#include "game/ads/AdsManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventCenter.h"

HC_REGISTER_RECORD(Modularity::Gamemanager::PlayerData)
HC_REGISTER(Modularity::Gamemanager, eng::Component)

namespace Modularity {

void Gamemanager::Describe(eng::TypeBuilder<Gamemanager>& t) {
    t.field("player", &Gamemanager::player).field("playerData", &Gamemanager::playerData);
    t.field("wuDiTime", &Gamemanager::wuDiTime).field("cirmalValue", &Gamemanager::cirmalValue);
    t.field("cirmalLv", &Gamemanager::cirmalLv).field("isDriving", &Gamemanager::isDriving);
    t.field("driveCar", &Gamemanager::driveCar).field("isStaratMession", &Gamemanager::isStaratMession);
    t.field("enemyList", &Gamemanager::enemyList).field("carList", &Gamemanager::carList);
    t.field("outEnemy", &Gamemanager::outEnemy).field("outPoint", &Gamemanager::outPoint);
    t.field("liaoJiList", &Gamemanager::liaoJiList).field("wuDi", &Gamemanager::wuDi);
    t.field("lockSecoundUI", &Gamemanager::lockSecoundUI).field("isLoackEnemy", &Gamemanager::isLoackEnemy);
    t.field("isLayzer", &Gamemanager::isLayzer);
    t.op("AddEnemy", &Gamemanager::AddEnemy).op("RemoveEnemy", &Gamemanager::RemoveEnemy);
    t.op("AddCar", &Gamemanager::AddCar).op("RemoveCar", &Gamemanager::RemoveCar);
    t.op("ArrEnemyLists", &Gamemanager::ArrEnemyLists).op("ArrCarLists", &Gamemanager::ArrCarLists);
    t.op("GetCirmalValue", &Gamemanager::GetCirmalValue).op("GetCirmalLv", &Gamemanager::GetCirmalLv);
    t.op("HpLess", &Gamemanager::HpLess).op("ResolveJson", &Gamemanager::ResolveJson);
}

void Gamemanager::Awake() {
    // One per scene: a second one in the same scene goes; the manager ends with its city.
    if (Gamemanager* other = _instance.get(); other && other != this && !other->gameObject()->isDestroying()) {
        // The return keeps the duplicate from claiming _instance or starting a second sorting
        // loop.
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    player = world().FindWithTag("Player");
    StartCoroutine(ActionArr());
    // Whatever HP was stored, the city starts at decultHP, the ceiling that HpLess clamps to.
    playerData.HP = playerData.decultHP;
    manager.name = ManagerVars::kAssetName;
    manager.ptr = ManagerVars::GetManagerVars();
    world().time().targetFrameRate = 30;
}

void Gamemanager::Start() {
    // Under another GameType the counter never runs, so Report sends the initial 1.
    if (manager && manager->GameType == 2) StartCoroutine(TaskSendMsg());
}

void Gamemanager::Update() {
    // While he drives, the hidden hero rides in the car: whatever measures from him measures from there.
    if (!isDriving || !player.alive() || !driveCar.alive()) return;
    const eng::Transform& car = driveCar->transform();
    player->transform().SetPosition(car.position());
    // Only the heading is copied; the car's pitch and roll are dropped, so the hero stays upright
    // on a slope.
    player->transform().SetEulerAngles({0, Heading(car), 0});
}

float Gamemanager::Heading(const eng::Transform& t) {
    // x goes first into atan2, so forward (0,0,1) gives 0, (1,0,0) gives 90 and (0,0,-1) gives 180
    // degrees; height plays no part.
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Null and objects already listed are ignored, so registering twice leaves one entry.
void Gamemanager::Add(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* o) {
    if (!o) return;
    for (auto& e : list)
        if (e.get() == o) return;
    list.emplace_back(o);
}

void Gamemanager::Remove(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* o) {
    list.erase(std::remove_if(list.begin(), list.end(), [o](const eng::Ref<eng::GameObject>& e) { return e.get() == o; }),
               list.end());
}

// Dead entries are passed over but stay until the next sort; the result is nearest as of that
// sort.
eng::GameObject* Gamemanager::GetEnemy() {
    for (auto& e : enemyList)
        if (e.alive()) return e.get();
    return nullptr;
}

// Erases dead entries at the front as it looks, so it must not be called while looping over
// carList.
eng::GameObject* Gamemanager::GetCar() {
    while (!carList.empty() && !carList.front().alive()) carList.erase(carList.begin());
    return carList.empty() ? nullptr : carList.front().get();
}

void Gamemanager::SortByDistance(std::vector<eng::Ref<eng::GameObject>>& list, const glm::vec3& from) {
    // Dead entries must go first, because dist dereferences each one that is left.
    list.erase(std::remove_if(list.begin(), list.end(), [](const eng::Ref<eng::GameObject>& e) { return !e.alive(); }),
               list.end());
    const size_t n = list.size();
    if (n < 2) return;
    auto dist = [&](size_t j) { return glm::distance(from, list[j]->transform().position()); };
    // Each pass carries the farthest remaining entry to the end: distances 5, 2, 9, 1 become 2, 5,
    // 1, 9 after the first. The strict comparison leaves equal distances unswapped.
    for (size_t k = 0; k + 1 < n; ++k)
        for (size_t j = 0; j + 1 < n - k; ++j)
            if (dist(j) > dist(j + 1)) std::swap(list[j], list[j + 1]);
}

void Gamemanager::Sort(std::vector<eng::Ref<eng::GameObject>>& list) {
    // With no hero to measure from, the list keeps its order and its dead entries, so readers
    // still check alive().
    if (!player.alive()) return;
    SortByDistance(list, player->transform().position());
}

void Gamemanager::PublishAimTarget() {
    // Cleared first, so an early return leaves no target. outPoint keeps its last value and means
    // something only while outEnemy is set.
    outEnemy = nullptr;
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam || !player.alive()) return;
    const glm::vec3 eye = cam->transform().position(), view = cam->transform().forward();
    const glm::vec3 me = player->transform().position();
    // Cosines are compared instead of angles: a dot product of unit vectors of at least cos 40,
    // about 0.766, means at most 40 degrees off the view.
    const float cone = std::cos(glm::radians(kAimCone));
    for (auto& e : enemyList) { // nearest first
        if (!e.alive()) continue;
        const glm::vec3 p = e->transform().position();
        // Leaves the loop instead of skipping, since in a sorted list the rest are farther still.
        // Reach is measured from the hero, the cone from the camera.
        if (glm::distance(me, p) > kAimReach) break;
        const glm::vec3 to = p - eye;
        if (glm::length(to) > 1e-4f && glm::dot(glm::normalize(to), view) >= cone) {
            outEnemy = e;
            outPoint = p;
            return;
        }
    }
}

// Passing the level's threshold resets the value and raises the level; the surplus is lost. With a
// threshold of 100, 90 plus 20 gives value 0 and one level more, while exactly 100 stays. Without
// a table or row the threshold is 0.
int Gamemanager::GetCirmalValue(int val) {
    cirmalValue += val;
    int threshold = 0;
    if (CSVTable* table = DataManager::Instance()->table())
        if (CSVDataObject* row = table->GetDataObject(std::to_string(cirmalLv))) {
            const std::string cell = row->GetValue("EXP");
            try {
                // Throws on text without a leading number and on overflow; both become an error
                // that names the level and the cell.
                threshold = std::stoi(cell);
            } catch (const std::exception&) {
                throw eng::GameError("the crime table's \"EXP\" of level " + std::to_string(cirmalLv) +
                                     " is not a number: \"" + cell + "\"");
            }
        }
    if (cirmalValue > threshold) {
        cirmalValue = 0;
        cirmalLv += 1;
        return 0;
    }
    return cirmalValue;
}

int Gamemanager::GetCirmalLv(int val) {
    // Lowers the level by val, stopping at zero: level 3 less 5 gives 0. Passing 0 just reads it.
    cirmalLv = std::max(0, cirmalLv - val);
    return cirmalLv;
}

int Gamemanager::HpLess(int idamage) {
    // A negative idamage heals, up to decultHP. The broadcast carries the amount asked for, not
    // the amount applied: 30 HP hit for 50 ends at 0 and announces 50.
    playerData.HP = std::clamp(playerData.HP - idamage, 0, playerData.decultHP);
    EventCenter::Broadcast(EventCentType::BLOODCHANGE_UI, idamage);
    return playerData.HP;
}

// A failed load is logged and gives an empty string, so the caller needs no null check.
std::string Gamemanager::LoadText() {
    std::string error;
    auto text = eng::Resources::Load<eng::TextAsset>("JsonConfig", error);
    if (!text) eng::Log::Warning(error);
    return text ? text->text : std::string();
}

void Gamemanager::ResolveJson() {
    const auto j = nlohmann::json::parse(R"({"Name":"绿巨人","Age":30,"Birthday":"05-01",
        "Thumbnail":[{"Url":"hero.png","Height":256,"Width":256},{"Url":"city.png","Height":128,"Width":256}]})");
    // dump() would keep the quotes around a string, so strings are taken out directly and only
    // other values, such as 30, are dumped.
    auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    eng::Log::Debug("name = " + text(j["Name"]));
    eng::Log::Debug("Age = " + text(j["Age"]));
    eng::Log::Debug("Birthday = " + text(j["Birthday"]));
    for (const auto& e : j["Thumbnail"]) {
        eng::Log::Debug("URL = " + text(e["Url"]));
        eng::Log::Debug("Height = " + text(e["Height"]));
        eng::Log::Debug("Width = " + text(e["Width"]));
    }
}

eng::Task Gamemanager::ActionArr() {
    co_await eng::Wait(0.5f);
    for (;;) {
        // Sorting has to come before PublishAimTarget, which stops at the first enemy out of
        // reach.
        ArrEnemyLists();
        ArrCarLists();
        PublishAimTarget();
        co_await eng::Wait(0.5f);
    }
}

// Adds one to the play counter every 20 seconds: starting from 1, it stands at 4 after 65 seconds.
eng::Task Gamemanager::TaskSendMsg() {
    for (;;) {
        co_await eng::Wait(20.f);
        i_ += 1;
    }
}

void Gamemanager::Report() {
    // Pause, quit and destruction all lead here; the first one sends and the flag silences the
    // rest, so play after a pause is not reported.
    if (isTongJi_) return;
    isTongJi_ = true;
    AdsManager::Instance()->SendStatistics("Vorn游玩统计", 1, {{"当前游玩关数", "摘要：" + std::to_string(i_)}});
}

} // namespace Modularity
