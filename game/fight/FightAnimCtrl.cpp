/*
 * Turns action requests into animator parameters and cross-fades, and brings the fighter back to
 * idle when an action has played out. PlayerAnim accepts or refuses a request by the running index
 * in animIndex, which Update reads back from the animator each frame. The combo spans both: a
 * punch asked for during the first one sets ATK_2, and Update starts the second when "attack-1" is
 * nearly over.
 */
#include "game/fight/FightAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/FightLevel.h"
#include "game/fight/FightMessages.h"

HC_REGISTER(FightAnimCtrl, eng::Component)

using FightingSpace::StateAnimType;

void FightAnimCtrl::Describe(eng::TypeBuilder<FightAnimCtrl>& t) {
    t.field("anim", &FightAnimCtrl::anim).field("stateAnim", &FightAnimCtrl::stateAnim).field("animIndex", &FightAnimCtrl::animIndex);
    t.field("changeAnimTime", &FightAnimCtrl::changeAnimTime).field("ATK_2", &FightAnimCtrl::ATK_2);
    t.field("lockRootMotion", &FightAnimCtrl::lockRootMotion).field("isStart", &FightAnimCtrl::isStart);
    t.op(Msg::OnFit, &FightAnimCtrl::OnFit);
}

void FightAnimCtrl::Awake() {
    // An animator assigned beforehand is kept; only a missing one is looked up here.
    if (!anim.alive()) anim = gameObject()->GetComponent<eng::Animator>();
}

std::string FightAnimCtrl::CurrentState() const { return anim.alive() && anim->controller ? anim->GetCurrentStateInfo(0).name : std::string(); }

void FightAnimCtrl::SetApplyRootMotion(bool on) {
    if ((lockRootMotion || RootMotionAlwaysSwitches()) && anim.alive()) anim->applyRootMotion = on;
}

void FightAnimCtrl::OnFit() {
    // During the first punch this only queues the second: the PlayerAnim call below is then
    // refused, since ATK_1 needs an index below 1.
    if (animIndex == 1) {
        ATK_2 = true;
        if (anim.alive()) anim->SetBool("Atk2", true);
    }
    PlayerAnim(StateAnimType::ATK_1);
}

void FightAnimCtrl::PlayerAnim(StateAnimType state) {
    if (!anim.alive() || !anim->controller) return;
    // Asking again for the recorded state does nothing, so an action can repeat only after another
    // state was recorded in between.
    if (CurrentState() == "getup" || state == stateAnim) return;
    changeAnimTime = 0;
    if (auto* p = FightFighter::Of(gameObject()); p && p->FighterHP() == 0) anim->SetBool("Die", true);
    stateAnim = state;
    eng::Animator& a = *anim;
    // The actions: refused while an action of at least `refuseFrom` runs ("AnimAndex"), then that
    // index and a cross-fade to the state (none for the second punch: the machine plays it).
    struct Action {
        StateAnimType state;
        int refuseFrom, index;
        const char* target;
        float fade;
        bool unlockRootMotion;
    };
    // With a punch running (index 1), BEHIT passes because 1 < 3 and raises the index to 3; a new
    // ATK_1 is then refused. Pick_Up and Throw start only from index 0, yet set 8 and 9, which
    // refuses every other row until they end.
    static const Action kActions[] = {
        {StateAnimType::ATK_1, 1, 1, "attack-0", 0.1f, true},     {StateAnimType::ATK_2, 2, 2, nullptr, 0, true},
        {StateAnimType::SK_1, 5, 5, "skill-1", 0, false},         {StateAnimType::SK_2, 6, 6, "skill-2", 0, false},
        {StateAnimType::Dodge, 7, 7, "froward", 0, false},        {StateAnimType::BEHIT, 3, 3, "BeHit", 0.1f, false},
        {StateAnimType::FALLGROUND, 4, 4, "FallGround", 0.1f, false}, {StateAnimType::ATK_WEAPON1, 1, 1, "a0", 0.1f, false},
        {StateAnimType::Pick_Up, 1, 8, "Pick up", 0, false},      {StateAnimType::Throw, 1, 9, "Throw Object", 0, false},
    };
    switch (state) {
    case StateAnimType::IDEL: a.SetFloat("Speed", 0); return;
    case StateAnimType::WALK:
    case StateAnimType::RUN:
        if (animIndex == 0) a.SetFloat("Speed", 1);
        return;
    // Needs no index or fade: the "Die" flag set above drives the death.
    case StateAnimType::DIE: return;
    default: break;
    }
    if (!HasWeaponStates() && (state == StateAnimType::ATK_WEAPON1 || state == StateAnimType::Pick_Up || state == StateAnimType::Throw))
        return;
    for (const Action& act : kActions) {
        if (act.state != state) continue;
        if (animIndex >= act.refuseFrom) return;
        ActionStarts(state, act.unlockRootMotion);
        a.SetInteger("AnimAndex", act.index);
        if (act.target) a.CrossFade(act.target, act.fade, 0);
        return;
    }
}

void FightAnimCtrl::Update() {
    if (!anim.alive() || !anim->controller) return;
    changeAnimTime += world().time().deltaTime;
    animIndex = anim->GetInteger("AnimAndex");
    FightFighter* player = FightFighter::Of(gameObject());
    if (animIndex > 0) {
        // The wait outlasts the 0.1 s fades, so the state read below belongs to the new action and
        // not to the one it faded from.
        if (changeAnimTime <= 0.2f) return;
        eng::AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
        if (info.IsName("combatIdle")) {
            AtCombatIdle();
        } else if (info.normalizedTime > 0.95f) {
            // ATK_2 is refused only from index 2 on, so it passes here at index 1.
            if (animIndex == 1 && ATK_2 && info.IsName("attack-1")) {
                PlayerAnim(StateAnimType::ATK_2);
            } else if (!ATK_2) {
                // These two are not sent back to idle here, and returning also skips the
                // root-motion switch at the end.
                if (info.IsName("attack-0") || info.IsName("FallGround")) return;
                // A fallen fighter stays down: standing up here would replay the death (its state is
                // entered from any state while "Die" is set).
                if (player && player->FighterHP() <= 0) return;
                // Index 0 lets every action start again, as the lowest refusal threshold is 1.
                anim->SetInteger("AnimAndex", 0);
                anim->CrossFade("combatIdle", 0.1f, 0);
            }
        }
    }
    if (CurrentState() != "Run" && player) SetApplyRootMotion(player->ForWardMove());
}

void FightAnimCtrl::EndActionEvent(int n) {
    eng::Animator* a = anim.get();
    if (n == 6) {
        // Cleared before the call so that no action counts as running. The animator's own index is
        // written separately, because PlayerAnim may return early, for instance when IDEL is
        // already recorded.
        animIndex = 0;
        PlayerAnim(StateAnimType::IDEL);
        if (a) a->SetInteger("AnimAndex", 0);
    } else if (n == 7) {
        if (a) a->SetBool("Atk2", false), a->SetInteger("AnimAndex", 0);
    }
}
