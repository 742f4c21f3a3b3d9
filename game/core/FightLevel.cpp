#include "game/core/FightLevel.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
FightLevel* g_current = nullptr;
struct Entry {
    int id;
    FightLevel::Listener fn;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> list;
    return list;
}
int g_nextId = 1;
} // namespace

FightLevel::~FightLevel() { StepDown(); }

FightLevel* FightLevel::Current() { return g_current; }

void FightLevel::TakeOver() { g_current = this; }

void FightLevel::StepDown() {
    if (g_current == this) g_current = nullptr;
}

int FightLevel::Listen(Listener fn) {
    const int id = g_nextId++;
    Listeners().push_back({id, std::move(fn)});
    return id;
}

void FightLevel::Unlisten(int id) {
    std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void FightLevel::Tell(FightNote note, int value) {
    // A listener may come or go while being told (a panel shown for the first time registers).
    std::vector<int> ids;
    for (const Entry& e : Listeners()) ids.push_back(e.id);
    for (int id : ids) {
        auto& list = Listeners();
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) continue;
        Listener fn = it->fn; // the entry may move while it runs
        fn(note, value);
    }
}

bool FightLevel::IsLevelPanel(eng::GameObject* panel) {
    eng::GameObject* root = g_current ? g_current->PanelRoot() : nullptr;
    return root && panel && panel != root && panel->transform().IsChildOf(root->transform());
}

void FightFighter::Revive() {
    eng::GameObject* o = FighterObject();
    if (!o) return;
    if (auto* a = o->GetComponent<eng::Animator>(); a && a->controller) {
        a->SetInteger("AnimAndex", 2);
        a->SetBool("Die", false);
    }
}

FightFighter* FightFighter::Of(eng::GameObject* o) {
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (auto* f = dynamic_cast<FightFighter*>(c.get())) return f;
    return nullptr;
}
