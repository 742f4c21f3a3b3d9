/*
 * Plays one siege level as a list of steps held in the shared ManagerVars. Start() either switches
 * the object off or clears the scene for a level, and half a second later InitGameLvInfo() reads
 * the steps, prepares the enemy group and the place to reach, and sets messionStart. From then on
 * Update() puts the current step to StepDone(), raises messionComplete, and after the last step
 * schedules Finish(). level() and currentStep() look the shared indices up afresh on each call,
 * and PlaceTarget() keeps the marker in line with them.
 */
#include "game/freemode/world/StoryGameCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/physics/Physics.h"
#include "game/core/EventCenter.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BornEnemyGroup.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/SecoundUi.h"

HC_REGISTER(StoryGameCtrl, eng::Component)

void StoryGameCtrl::Describe(eng::TypeBuilder<StoryGameCtrl>& t) {
    t.field("messionStart", &StoryGameCtrl::messionStart).field("bornEnemy", &StoryGameCtrl::bornEnemy);
    t.field("freeMession", &StoryGameCtrl::freeMession).field("freeMessionInfo", &StoryGameCtrl::freeMessionInfo);
    t.field("secoundUI", &StoryGameCtrl::secoundUI).field("msg", &StoryGameCtrl::msg);
    t.op("InitGameLvInfo", &StoryGameCtrl::InitGameLvInfo).op("Finish", &StoryGameCtrl::Finish);
}

namespace {
// The level list, the step table and the progress counters are all reached through here, so
// manager must be set before this is called.
ManagerVars& Vars() { return *GameManager::Instance()->manager; }

void Hide(const eng::Ref<eng::GameObject>& o) {
    if (o.alive()) o->SetActive(false);
}

void Announce(const std::string& text) { EventCenter::Broadcast(EventCentType::MESSION_UI, text); }
} // namespace

bool StoryGameCtrl::IsEnemyStep(MessionType kind) {
    // The jeep hunt waits on the same group as the other enemy kinds, so it is set up as they are.
    switch (kind) {
    case MessionType::击杀普通敌人:
    case MessionType::击杀吉普车:
    case MessionType::击杀吉普车与普通敌人:
    case MessionType::击杀坦克与普通敌人:
    case MessionType::摧毁车辆: return true;
    default: return false;
    }
}

// The numbers go into a local first, so a text that fails at its third part leaves the caller's
// position whole. "10,0,-5" gives (10, 0, -5); "10,0" has only two parts and is refused.
bool StoryGameCtrl::ParsePosition(const std::string& text, glm::vec3& out) {
    const auto parts = eng::Text::Split(text, ',');
    if (parts.size() != 3) return false;
    glm::vec3 p;
    for (int k = 0; k < 3; ++k) {
        auto v = eng::Text::TryParseFloat(parts[size_t(k)]);
        if (!v) return false;
        p[k] = *v;
    }
    out = p;
    return true;
}

// Goes by the order of the children: the marker must stay the first, or PlaceTarget() would move
// and hide another object.
eng::GameObject* StoryGameCtrl::targetMarker() const {
    return transform().childCount() > 0 ? transform().GetChild(0)->gameObject() : nullptr;
}

eng::GameObject* StoryGameCtrl::enemyRoot() const {
    eng::Transform* t = transform().Find("Mession_02Enemy");
    return t ? t->gameObject() : nullptr;
}

eng::GameObject* StoryGameCtrl::movePos() const {
    eng::Transform* t = transform().Find("Mession_01MovePos");
    return t ? t->gameObject() : nullptr;
}

// "Road" hangs below the object enemyRoot() returns, so moving that root at set-up carries the
// group along.
Modularity::BornEnemyGroup* StoryGameCtrl::group() const {
    eng::Transform* t = transform().Find("Mession_02Enemy/Road");
    return t ? t->gameObject()->GetComponent<Modularity::BornEnemyGroup>() : nullptr;
}

// The pointer leads into the vector in ManagerVars, so it must not be kept across a change of that
// list.
MessionSysetm* StoryGameCtrl::level() const {
    ManagerVars& v = Vars();
    if (v.storyGameLV < 0 || v.storyGameLV >= int(v.messionSysetm.size())) return nullptr;
    return &v.messionSysetm[size_t(v.storyGameLV)];
}

// Two look-ups: messionComplete picks an entry of the level's list, and that entry is an index
// into the common step table. With a list of {4, 7} and one step complete, the result is table
// entry 7. Null can mean a finished level or a bad index, so Update() compares the count first.
const MessionCode* StoryGameCtrl::currentStep() const {
    const MessionSysetm* lv = level();
    if (!lv || lv->messionComplete < 0 || lv->messionComplete >= int(lv->messionCode.size())) return nullptr;
    const int k = lv->messionCode[size_t(lv->messionComplete)];
    const auto& steps = Vars().messionCode;
    return k >= 0 && k < int(steps.size()) ? &steps[size_t(k)] : nullptr;
}

// ---- level start ----------------------------------------------------------------------------------------------

void StoryGameCtrl::Start() {
    // On this path InitGameLvInfo() is not scheduled, so no steps are set up.
    if (Vars().GameType != kLevelMode) {
        gameObject()->SetActive(false);
        Announce("Patrol the area");
        if (eng::GameObject* panel = world().Find("MessionPanel")) panel->SetActive(false);
        return;
    }
    Hide(bornEnemy);
    Hide(freeMession);
    Hide(freeMessionInfo);
    if (eng::GameObject* crime = world().Find("CrimeValue")) crime->SetActive(false);
    if (eng::GameObject* hero = world().Find("绿巨人")) {
        hero->transform().SetPosition({0, 0, 0});
        hero->transform().SetEulerAngles({0, 0, 0});
        eng::Physics::SyncTransforms();
    }
    // The view starts behind him, looking his way (the camera target follows him from there).
    if (eng::GameObject* cam = world().Find("Camera Track Targets"))
        if (auto* follow = cam->GetComponent<Modularity::CamFloowTarget>()) {
            // dis is written as a world position; it fits the hero because he was just put at the
            // origin without rotation.
            cam->transform().SetPosition(follow->dis);
            follow->Face(0);
        }
    // Until this has run messionStart is still unset, and Update() returns at its first line.
    world().After(0.5, gameObject(), [this] { InitGameLvInfo(); });
}

// ---- level set-up ---------------------------------------------------------------------------------------------

void StoryGameCtrl::InitGameLvInfo() {
    Modularity::BornEnemyGroup* g = group();
    if (secoundUI.alive()) {
        secoundUI->tartgetPos = targetMarker();
        secoundUI->SetGroup(g ? g->gameObject() : nullptr);
    }
    ManagerVars& v = Vars();
    // Progress is kept in ManagerVars and not in this component, so a level played earlier would
    // otherwise resume at its old count.
    for (MessionSysetm& s : v.messionSysetm) s.messionComplete = 0;
    if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing()) gm->isStaratMession = false;
    // An index off either end falls back to the first level: with three levels, 3 becomes 0. If
    // the list is empty, level() below still gives null.
    if (v.storyGameLV < 0 || v.storyGameLV >= int(v.messionSysetm.size())) {
        for (MessionSysetm& s : v.messionSysetm) s.messionComplete = 0;
        v.storyGameLV = 0;
    }
    if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive()) {
        gm->player->transform().SetPosition({0, 0, 0});
        eng::Physics::SyncTransforms();
    }
    MessionSysetm* lv = level();
    if (!lv) return; // no levels authored: nothing to play
    msg.clear();
    // Where a fault of the level's data is, as the configuration asset holds it.
    const std::string where = std::string(ManagerVars::kAssetName) + ": messionSysetm[" + std::to_string(v.storyGameLV) + "]";
    for (size_t i = 0; i < lv->messionCode.size(); ++i) {
        const int k = lv->messionCode[i];
        if (k < 0 || k >= int(v.messionCode.size())) {
            eng::Log::Warning(where + ".messionCode[" + std::to_string(i) + "] is " + std::to_string(k) +
                              ", which messionCode has not; the step is passed over");
            continue;
        }
        const MessionCode& step = v.messionCode[size_t(k)];
        msg += step.messionInfo + "\n";
        if (IsEnemyStep(step.messionType)) {
            if (g) {
                // One count per row of the group, in row order: "3~2" on a group of three rows
                // gives 3, 2 and 0, with a warning for the last. Each row is written, so counts
                // from an earlier set-up or an earlier enemy step do not linger.
                const auto counts = eng::Text::Split(step.code_Paramer, '~');
                for (size_t row = 0; row < g->bornEnemyConfig.size(); ++row) {
                    auto n = row < counts.size() ? eng::Text::TryParseInt(counts[row]) : std::nullopt;
                    if (!n)
                        eng::Log::Warning(std::string(ManagerVars::kAssetName) + ": messionCode[" + std::to_string(k) +
                                          "].code_Paramer \"" + step.code_Paramer + "\" has no count for row " +
                                          std::to_string(row) + " of the enemy group; none come of it");
                    g->bornEnemyConfig[row].enemyCount = n.value_or(0);
                }
            }
            // The enemy step's own text holds counts, so the group's position is taken from the
            // level's first step. The list cannot be empty inside this loop, but its first index
            // may still be bad and is checked.
            const int first = lv->messionCode[0];
            glm::vec3 at;
            if (eng::GameObject* root = enemyRoot(); root && first >= 0 && first < int(v.messionCode.size())) {
                if (ParsePosition(v.messionCode[size_t(first)].code_Paramer, at)) root->transform().SetLocalPosition(at);
                else
                    eng::Log::Warning(where + ": its first step's code_Paramer \"" +
                                      v.messionCode[size_t(first)].code_Paramer +
                                      "\" is no \"x,y,z\" for the enemy group, which stays where it stands");
            }
            // Switched on only after its counts and position are written.
            if (g) g->gameObject()->SetActive(true);
        } else if (step.messionType == MessionType::到达指定地点) {
            glm::vec3 at;
            // If the object is absent or the text is not three numbers, the place is neither moved
            // nor switched on here.
            if (eng::GameObject* pos = movePos(); pos && ParsePosition(step.code_Paramer, at)) {
                pos->transform().SetLocalPosition(at);
                pos->SetActive(true);
            }
        }
    }
    Announce(msg);
    // Must come before PlaceTarget(), which takes an unset messionStart as no step and hides the
    // marker.
    messionStart = true;
    PlaceTarget();
}

// ---- tracking -------------------------------------------------------------------------------------------------

bool StoryGameCtrl::StepDone(MessionType kind) const {
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    if (!gm) return false;
    Modularity::BornEnemyGroup* g = group();
    switch (kind) {
    case MessionType::到达指定地点: {
        eng::GameObject* pos = movePos();
        return pos && gm->player.alive() &&
               glm::distance(gm->player->transform().position(), pos->transform().position()) <= kReach;
    }
    case MessionType::抢夺目标点车辆: return gm->isDriving;
    // Zero members left is not enough by itself: isStaratMession, cleared at set-up, must have
    // been raised as well.
    case MessionType::击杀吉普车: return g && gm->isStaratMession && g->MembersLeftWith<Modularity::JiPuCarEnemyCtrl>() == 0;
    default: return IsEnemyStep(kind) && g && gm->isStaratMession && g->MembersLeft() == 0;
    }
}

void StoryGameCtrl::Update() {
    if (!messionStart) return;
    MessionSysetm* lv = level();
    if (!lv) {
        messionStart = false;
        return;
    }
    const int steps = int(lv->messionCode.size());
    // At most one step is completed per call, so steps already fulfilled are ticked off over
    // successive updates. A level with no steps goes straight to the finish below.
    if (lv->messionComplete < steps) {
        const MessionCode* step = currentStep();
        if (!step) { // a step the list has not (told at set-up): passed over
            ++lv->messionComplete;
        } else if (StepDone(step->messionType)) {
            ++lv->messionComplete;
            if (step->messionType == MessionType::到达指定地点)
                if (eng::GameObject* pos = movePos()) pos->SetActive(false);
        }
    }
    if (lv->messionComplete >= steps) {
        // Cleared first so that the finish is scheduled and announced once; it also makes the
        // PlaceTarget() below hide the marker.
        messionStart = false;
        world().After(kFinishDelay, gameObject(), [this] { Finish(); });
        Announce("Finish\n" + msg);
    }
    PlaceTarget();
}

void StoryGameCtrl::PlaceTarget() {
    eng::GameObject* marker = targetMarker();
    if (!marker) return;
    const MessionCode* step = messionStart ? currentStep() : nullptr;
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    eng::GameObject* at = nullptr;
    // Left empty on purpose of order: it keeps a null step away from the branches below, and at
    // stays null, which hides the marker.
    if (!step) {
    } else if (step->messionType == MessionType::到达指定地点) {
        at = movePos();
    } else if (step->messionType == MessionType::抢夺目标点车辆) {
        // No marker once he is driving, since that is what completes the step.
        if (gm && !gm->isDriving) at = gm->GetCar();
    } else if (Modularity::BornEnemyGroup* g = group(); g && g->enemyList.empty()) {
        at = enemyRoot(); // until the group is out; then the overlay marks its members
    }
    marker->SetActive(at != nullptr);
    if (at) marker->transform().SetPosition(at->transform().position());
}

void StoryGameCtrl::Finish() {
    eng::Log::Info("1WW");
    if (eng::GameObject* panel = UIManager::Instance()->GetPanel(ScencePanemlType::ScenceType::GAME,
                                                                 ScencePanemlType::PanelType::MESSION))
        panel->SetActive(true);
}
