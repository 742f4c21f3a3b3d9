/*
 * Queues mission lines so that they reach the message board one after another. Say appends to the
 * queue of the world's MessionCenter, and Update broadcasts at most one line a frame from its
 * front, holding back while the HUD's MainUI has messionShow set. ShowMessionChild is a separate
 * helper for switching parts of a mission site.
 */
#include "game/freemode/world/MessionCenter.h"

#include "engine/core/World.h"
#include "game/core/EventCenter.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/freemode/world/MainUI.h"

HC_REGISTER(MessionCenter, eng::Component)

void MessionCenter::Say(eng::World& world, std::string words) {
    if (auto* center = world.FindObjectOfType<MessionCenter>()) center->words_.push_back(std::move(words));
    else EventCenter::Broadcast(EventCentType::MESSION_UI, words);
}

void MessionCenter::Start() {
    const int mode = GameManager::Instance()->manager->GameType;
    for (auto* o : {&missions, &display})
        if (o->alive()) (*o)->SetActive(mode == 2 || mode == 3);
}

void MessionCenter::Update() {
    if (words_.empty()) return;
    using namespace ScencePanemlType;
    if (eng::GameObject* hud = UIManager::Instance()->GetPanel(ScenceType::GAME, PanelType::MAIN))
        if (auto* ui = hud->GetComponent<MainUI>(); ui && ui->messionShow) return;
    // The line leaves the queue before the broadcast, so a listener that calls Say again only
    // appends behind it.
    std::string words = std::move(words_.front());
    words_.pop_front();
    EventCenter::Broadcast(EventCentType::MESSION_UI, words);
}

void ShowMessionChild(const eng::Ref<eng::GameObject>& o, const char* name, bool on) {
    if (!o.alive()) return;
    if (eng::Transform* t = o->transform().Find(name)) t->gameObject()->SetActive(on);
}
