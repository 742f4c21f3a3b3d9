/*
 * Links the fight's level controller with its panels and holds the rules both fight forms share.
 * Each world has its own FightSeam, which stores the controller in charge and the registered
 * listeners; TakeOver and StepDown set and clear the first, Listen and Unlisten manage the second,
 * and Tell passes notes on. The static helpers keep no state of their own: combo timers, counters
 * and flags are passed in by the caller. The archive functions turn skill locks and a level number
 * into text and back, and set unreadable text aside.
 */
#include "game/core/FightLevel.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/UIManager.h"
#include "engine/core/Transform.h"

namespace {
// The seam of one world: its level controller in charge and the panels listening to it.
struct FightSeam {
    explicit FightSeam(eng::World&) {}
    FightLevel* current = nullptr;
    struct Entry {
        int id;
        FightLevel::Listener fn;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};
using Entry = FightSeam::Entry;
} // namespace

FightLevel::~FightLevel() { StepDown(); }

FightLevel* FightLevel::Current(eng::World& w) {
    const FightSeam* seam = w.FindExtension<FightSeam>();
    return seam ? seam->current : nullptr;
}

void FightLevel::TakeOver(eng::World& w) {
    w.Extension<FightSeam>().current = this;
    world_ = &w;
}

// The world destroys its objects before its extensions: the seam is still there while a controller goes.
void FightLevel::StepDown() {
    if (!world_) return;
    // Clears the seam only if this controller still holds it, so one that took over later stays in
    // charge.
    if (FightSeam* seam = world_->FindExtension<FightSeam>(); seam && seam->current == this) seam->current = nullptr;
    // OnDestroy and the destructor both lead here; a null world_ makes the second call do nothing.
    world_ = nullptr;
}

int FightLevel::Listen(eng::World& w, Listener fn) {
    FightSeam& seam = w.Extension<FightSeam>();
    // Ids are not reused, so an old id cannot remove or reach a later listener.
    const int id = seam.nextId++;
    seam.listeners.push_back({id, std::move(fn)});
    return id;
}

void FightLevel::Unlisten(eng::World& w, int id) {
    if (FightSeam* seam = w.FindExtension<FightSeam>())
        std::erase_if(seam->listeners, [id](const Entry& e) { return e.id == id; });
}

void FightLevel::Tell(eng::World& w, FightNote note, int value) {
    FightSeam* seam = w.FindExtension<FightSeam>();
    if (!seam) return;
    // A listener may come or go while being told (a panel shown for the first time registers).
    std::vector<int> ids;
    // Works from a copy of the ids and looks each one up again. With listeners 1, 2 and 3, if 1
    // removes 2 while being told, 2 is skipped; one added meanwhile first hears the next note.
    for (const Entry& e : seam->listeners) ids.push_back(e.id);
    for (int id : ids) {
        auto& list = seam->listeners;
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) continue;
        Listener fn = it->fn; // the entry may move while it runs
        fn(note, value);
    }
}

// The root itself does not count as a level panel, and without a controller or a root the answer
// is false.
bool FightLevel::IsLevelPanel(eng::GameObject* panel) {
    FightLevel* current = panel ? Current(panel->world()) : nullptr;
    eng::GameObject* root = current ? current->PanelRoot() : nullptr;
    return root && panel && panel != root && panel->transform().IsChildOf(root->transform());
}

// Resets the animation only; FightFighterOf::Revive restores the hit points before calling this.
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
    // FightFighter is an interface beside the component class, so each component is cast across to
    // it and the first match wins.
    for (const auto& c : o->components())
        if (auto* f = dynamic_cast<FightFighter*>(c.get())) return f;
    return nullptr;
}

// Two skills, the first open and the second locked, with number 7 give "False-True-True_7": the
// missing third is written as locked.
std::string FightLevel::ArchiveText(const std::vector<SkillS>& skills, int number) {
    std::string s;
    for (int k = 0; k < 3; ++k) {
        const bool locked = k < int(skills.size()) ? skills[size_t(k)].islock : true;
        if (k) s += "-";
        s += locked ? "True" : "False";
    }
    return s + "_" + std::to_string(number);
}

// The locks are filled one by one, so a throw can leave some already set; ReadArchive therefore
// passes in locals.
void FightLevel::ParseArchive(const std::string& text, bool (&locks)[3], int& level) {
    auto halves = eng::Text::Split(text, '_');
    if (halves.size() != 2) throw eng::ParseError("expected two parts joined by \"_\"");
    auto parts = eng::Text::Split(halves[0], '-');
    if (parts.size() != 3) throw eng::ParseError("expected three skill locks joined by \"-\"");
    for (int k = 0; k < 3; ++k) locks[k] = eng::Text::ParseBool(parts[k]);
    level = eng::Text::ParseInt(halves[1]);
}

std::string FightLevel::KeepDamaged(const char* key) {
    eng::Prefs& prefs = eng::Prefs::Current();
    const std::string text = prefs.GetString(key);
    for (int n = 1;; ++n) {
        std::string aside = std::string(key) + ".damaged-" + std::to_string(n);
        // Skips a name taken by a different text. If ".damaged-1" holds other text, the loop tries
        // ".damaged-2", and it ends at the first name that is free or already holds this text.
        if (prefs.HasKey(aside) && prefs.GetString(aside) != text) continue;
        if (!prefs.HasKey(aside)) prefs.SetString(aside, text);
        return aside;
    }
}

bool FightLevel::ReadArchive(const char* key, std::vector<SkillS>& skills, int& number) {
    eng::Prefs& prefs = eng::Prefs::Current();
    if (!prefs.HasKey(key)) return false;
    const std::string text = prefs.GetString(key);
    bool locks[3];
    int level = 0;
    try {
        ParseArchive(text, locks, level);
    } catch (const std::exception& e) {
        // Then stop here: the rest of the creation routine does not run, as with any failed creation step.
        KeepDamaged(key);
        throw eng::GameError(std::string("preference \"") + key + "\": cannot read \"" + text + "\": " + e.what());
    }
    // Reached only once the whole text has parsed, so a damaged save leaves skills and number
    // untouched.
    if (skills.size() < 3) skills.resize(3);
    for (int k = 0; k < 3; ++k) skills[size_t(k)].islock = locks[k];
    number = level;
    return true;
}

// The timer has three states: above 0 it runs, just past 0 it has run out, and at -2 it is idle.
// From 0.01 with a dt of 0.03 it drops to -0.02; the next call sends the end and parks it at -2,
// so the end is told once.
void FightLevel::TickCombo(float dt, float& timer, int& count) {
    if (timer > 0) {
        timer -= dt;
    } else if (timer > -1) {
        timer = -2;
        // Sent before the reset so that listeners get the final count.
        EventCenter::Broadcast(EventCentType::FIT_COUNT, count, false);
        count = 0;
    }
}

void FightLevel::AddCombo(float& timer, float timerDefault, int& count) {
    ++count;
    EventCenter::Broadcast(EventCentType::FIT_COUNT, count, true);
    timer = timerDefault;
}

// The counter is written through a raw pointer, so it must outlive this coroutine.
eng::Task FightLevel::CountPlayTime(int* counter) {
    while (true) {
        co_await eng::Wait(20);
        ++*counter;
    }
}

// Loops on at zero, so it picks up again when InterstitialAfterWin sets the pause back to 30. That
// pause takes about 60 s to run down.
eng::Task FightLevel::InterstitialCountdown(int* chaPinTime) {
    while (true) {
        if (*chaPinTime > 0) {
            co_await eng::Wait(1);
            --*chaPinTime;
        }
        co_await eng::Wait(1);
    }
}

void FightLevel::InterstitialAfterWin(int& chaPinTime) {
    if (chaPinTime > 0) return;
    chaPinTime = 30;
    AdsManager::Instance()->InterstitialAds("无");
}

void FightLevel::PlayReport(bool& sent, int counter, bool logCount) {
    if (sent) return;
    // StoreAndReport runs both on quitting and on destruction; this flag keeps the second call
    // from sending again.
    sent = true;
    AdsManager::Instance()->SendStatistics("小游戏玩统计", 1, {{"当前游玩关数", "摘要：" + std::to_string(counter)}});
    if (logCount) eng::Log::Debug(std::to_string(counter));
}

void FightFighter::HitFX(eng::GameObject& self, int i) {
    if (i != 0 && i != 1) return;
    eng::Transform* fx = self.transform().Find(i == 0 ? "melee-1" : "belee-2");
    if (!fx) return;
    eng::World& w = self.world();
    // The copy is placed at the child's world position and is not moved by this code afterwards;
    // the child itself stays as the pattern for later hits.
    eng::GameObject* copy = w.Instantiate(*fx->gameObject(), fx->position(), fx->rotation());
    copy->SetActive(true);
    w.Destroy(copy, 3);
}

void FightFighter::IgnoreEnemies(eng::GameObject& self, const std::vector<eng::Ref<eng::GameObject>>& enemies, bool ignore) {
    auto* mine = self.GetComponent<eng::Collider>();
    if (!mine) return;
    for (auto& e : enemies)
        if (e.alive())
            if (auto* c = e->GetComponent<eng::Collider>()) eng::Physics::IgnoreCollision(mine, c, ignore);
}

// Time stops even when there is no game-over panel. The wait has to come before the time scale is
// set to 0.
eng::Task FightFighter::GameOverAfterDeath(eng::World* world) {
    co_await eng::Wait(2);
    if (eng::GameObject* p = UIManager::Instance()->GetPanel(ScencePanemlType::ScenceType::GAME, ScencePanemlType::PanelType::GAMEOVER))
        p->SetActive(true);
    world->SetTimeScale(0);
}
