#pragma once
// The seam between the fight panels and the two forms of the fight scene (the lane arena and the free
// brawler): the scene's level controller and its fighter as the panels see them, and the notes the level
// sends its panels (a level shown, the fight started, the level won, a weapon taken up or thrown). The
// level controllers and fighters implement these; the panels know nothing else of either form.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/EventCenter.h"

#include "game/core/ManagerVars.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

class FightFighter {
public:
    virtual ~FightFighter() = default;
    virtual float FighterHP() const = 0;
    // The priority of the running action ("AnimAndex"); the HUD acts only at 2 or below. -1 without an
    // animation side.
    virtual int ActionIndex() const = 0;
    virtual void OnFit() = 0;
    virtual void OnDodge() = 0;
    virtual void OnSkill_01() = 0;
    virtual void OnSkill_02() = 0;
    // Back on its feet with full hit points (the game-over panel's revive).
    virtual void Revive();
    virtual eng::GameObject* FighterObject() = 0;
    // True when the way ahead is free of floor obstacles (layer 9).
    virtual bool ForWardMove() { return true; }

    // The fighter among the components of an object, or none.
    static FightFighter* Of(eng::GameObject* o);

protected:
    // What both fighters do alike: the hit effect (0 "melee-1", 1 "belee-2") copied for 3 s; the
    // fighter's collider passing through the enemies (a roll) or not; the game-over panel 2 s after the
    // death, with time stopped.
    static void HitFX(eng::GameObject& self, int i);
    static void IgnoreEnemies(eng::GameObject& self, const std::vector<eng::Ref<eng::GameObject>>& enemies, bool ignore);
    static eng::Task GameOverAfterDeath(eng::World* world);
};

// The side of FightFighter both fighters share: the HUD's dodge and skill presses set the fighter's
// request flags (_OnDodgeCtrl, _OnSkill_01Ctrl, _OnSkill_02Ctrl), its hit points are HP, its action
// index is its animation side's animIndex, and a revive gives 200 hit points. `Self` is the fighter
// component (it keeps those fields itself).
template <class Self>
class FightFighterOf : public FightFighter {
public:
    void OnDodge() override { self()._OnDodgeCtrl = true; }
    void OnSkill_01() override { self()._OnSkill_01Ctrl = true; }
    void OnSkill_02() override { self()._OnSkill_02Ctrl = true; }
    float FighterHP() const override { return self().HP; }
    int ActionIndex() const override { return self().anim.alive() ? self().anim->animIndex : -1; }
    void Revive() override {
        self().HP = 200;
        FightFighter::Revive();
    }
    eng::GameObject* FighterObject() override { return self().gameObject(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

enum class FightNote {
    LEVEL_SHOWN,   // value: the one-based number of the level about to be played
    FIGHT_STARTED, // the play button was pressed
    WON,           // the last wave is cleared
    WEAPON_HELD,   // value: 1 when the fighter takes up a weapon, 0 when it is thrown
};

class FightLevel {
public:
    // Level numbers stay at or below this (a hand-edited save beyond it plays this one).
    static constexpr int kLastLevel = 10000;

    virtual ~FightLevel();
    // The level controller (of either form) in charge in this world, or none.
    static FightLevel* Current(eng::World& w);

    // Dodge (0), skill 1 (1) and skill 2 (2): locked while `islock`.
    virtual std::vector<SkillS>& Skills() = 0;
    virtual FightFighter* Fighter() const = 0;
    // The play button.
    virtual void GameStart() = 0;
    // The win panel's close: the next level is shown.
    virtual void LvStart() = 0;
    // The enemies now alive in the fight, each judged by the controller that drives its body.
    virtual std::vector<eng::GameObject*> LiveEnemies() = 0;

    // The UI root holding the level's panels ("Maincanvas"); a level acts only on panels under it.
    virtual eng::GameObject* PanelRoot() const = 0;
    // True when this panel object is under the current level's UI root.
    static bool IsLevelPanel(eng::GameObject* panel);

    bool Locked(int slot) { return slot < 0 || slot >= int(Skills().size()) || Skills()[size_t(slot)].islock; }

    // Panels listen from their creation to their destruction.
    using Listener = std::function<void(FightNote, int)>;
    static int Listen(eng::World& w, Listener fn);
    static void Unlisten(eng::World& w, int id);
    // Sent to every listener in this world.
    static void Tell(eng::World& w, FightNote note, int value = 0);

    // ---- what both level controllers do alike ----
    // "<lock>-<lock>-<lock>_<number>" with the locks "True"/"False" (missing ones count as locked).
    static std::string ArchiveText(const std::vector<SkillS>& skills, int number);
    // Reads the text stored under `key` into the three locks and the number; false when the key is
    // absent. A damaged text is kept under the first free "<key>.damaged-N" (once per distinct text) and
    // reported (GameError naming key and text).
    static bool ReadArchive(const char* key, std::vector<SkillS>& skills, int& number);
    // Keeps the text stored under `key` beside it, under the first free "<key>.damaged-N" as the store
    // does with a damaged file, so that neither the next save nor a later damage loses it (the same text
    // met again is kept once); returns the name it is kept under.
    static std::string KeepDamaged(const char* key);
    // The archive's text read into the three locks and the number; a ParseError for anything else.
    static void ParseArchive(const std::string& text, bool (&locks)[3], int& level);
    // The combo counter: counts down after the last hit and, once over, tells FIT_COUNT the end.
    static void TickCombo(float dt, float& timer, int& count);
    static void AddCombo(float& timer, float timerDefault, int& count);
    // Every 20 s the play-time counter goes up by one.
    static eng::Task CountPlayTime(int* counter);
    // Counts the interstitial pause down by one a second (two seconds a step while it runs).
    static eng::Task InterstitialCountdown(int* chaPinTime);
    // After a won level: an interstitial once the pause is over.
    static void InterstitialAfterWin(int& chaPinTime);
    // The play-time report, sent at most once.
    static void PlayReport(bool& sent, int counter, bool logCount);

protected:
    // The controller in charge of its world from now on; StepDown when it goes.
    void TakeOver(eng::World& w);
    void StepDown();

private:
    eng::World* world_ = nullptr; // where it took over
};

// What both level controllers do alike as components. One per scene, not kept across scene loads: a
// second one goes at once, without touching the save or the report of the one in charge. From waking to
// going it is in charge of its world's seam and resets the interstitial pause on a video's callback; on
// going and on quitting it stores the save and sends the play report. `Self` is the controller: it keeps
// the fields (fightGameSkills, mainCanvas, isTongJi, i) and the level rules, among them Wake() (its part
// of waking, once in charge), SetArchive() and VideoInit().
template <class Self>
class FightLevelOf : public BaseMonoManger<Self>, public FightLevel {
    using Manager = BaseMonoManger<Self>;

public:
    // The scene's controller if there is one; unlike Instance() it never makes one (safe while the
    // scene is being torn down).
    static Self* Find() {
        if (Self* t = Manager::_instance.get(); t && !t->gameObject()->isDestroying()) return t;
        eng::World* w = eng::World::CurrentOrNull();
        return w ? w->template FindObjectOfType<Self>() : nullptr;
    }

    void Awake() override {
        if (Self* other = Manager::_instance.get(); other && other != &self() && !other->gameObject()->isDestroying()) {
            duplicate_ = true;
            this->world().Destroy(this->gameObject());
            return;
        }
        Manager::_instance = &self();
        TakeOver(this->world());
        self().Wake();
        EventCenter::AddListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&self(), &Self::VideoInit));
        subscribed_ = true;
    }

    void OnDestroy() override {
        if (duplicate_) return;
        if (subscribed_) {
            subscribed_ = false;
            EventCenter::RemoveListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&self(), &Self::VideoInit));
        }
        if (Manager::_instance.get() == &self()) Manager::_instance.reset();
        StepDown();
        StoreAndReport(true);
    }

    void OnApplicationQuit() override { StoreAndReport(true); }

    std::vector<SkillS>& Skills() override { return self().fightGameSkills; }
    eng::GameObject* PanelRoot() const override { return self().mainCanvas.alive() ? self().mainCanvas.get() : nullptr; }

protected:
    void StoreAndReport(bool logCount) {
        self().SetArchive();
        PlayReport(self().isTongJi, self().i, logCount);
    }
    bool duplicate_ = false;

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
    bool subscribed_ = false;
};
