/*
 * Holds the setup data and the shared state of the hero's attacks. Four records describe rockets,
 * wingman slots, wingmen and gift skills, and each lists its fields by name in Describe. The
 * component keeps these records beside flags that its coroutines use to exclude one another:
 * isFit, lockFit, isRocket and initPlane. The public methods mostly start a coroutine and return
 * at once, so their effects go on after the call.
 */
#pragma once
// The city hero's skills: the normal skill (gatling or laser bursts through the hero's gun), the special
// skill (a homing rocket salvo, or wingmen that fly beside the hero), and the eight timed gift skills.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"

namespace Modularity {

class projectileActor;

enum class NormalSkillType { 加特林 = 0, 激光 = 1 };
enum class SpecialSkillType { 火箭弹 = 0, 机器人 = 1 };
// Records are matched by this value and not by their place in giftSkillInfo, so the list may be in
// any order.
enum class GiftSkillType { 超级强化 = 0, 元气弹 = 1, 超级激光 = 2, 黑洞 = 3, 回血 = 4, 无敌加速跑 = 5, 头顶激光 = 6, 捶地板 = 7 };

// Each live point in the list launches one rocket, so the list's length sets the size of the
// salvo.
struct RocketClass {
    HC_RECORD(RocketClass)
    std::vector<eng::Ref<eng::GameObject>> rocketMovePosList;
    eng::Asset<eng::Template> rocket;
    // Seconds until the next salvo may start, counted from the launch.
    float rocktFireTime = 3;
    static void Describe(eng::TypeBuilder<RocketClass>& t) {
        t.field("rocketMovePosList", &RocketClass::rocketMovePosList).field("rocket", &RocketClass::rocket);
        t.field("rocktFireTime", &RocketClass::rocktFireTime);
    }
};

// One place beside the hero. isInit marks it as taken, and both launch methods pass over a taken
// slot.
struct LiaoJiTrans {
    HC_RECORD(LiaoJiTrans)
    eng::Ref<eng::GameObject> liaoJiTran;
    bool isInit = false;
    static void Describe(eng::TypeBuilder<LiaoJiTrans>& t) {
        t.field("liaoJiTran", &LiaoJiTrans::liaoJiTran).field("isInit", &LiaoJiTrans::isInit);
    }
};

struct RebortClass {
    HC_RECORD(RebortClass)
    std::vector<eng::Ref<eng::GameObject>> rebortMovePosList;
    // Indexed by the transPI argument; the automatic supply uses entry 0.
    std::vector<eng::Asset<eng::Template>> rebort;
    // Must not be empty, or no wingman is launched.
    std::vector<eng::Asset<eng::Template>> fireList;
    std::vector<eng::Ref<eng::GameObject>> liaoJi;
    std::vector<LiaoJiTrans> liaoJiTrans;
    eng::Ref<eng::GameObject> rebortBornGroup;
    static void Describe(eng::TypeBuilder<RebortClass>& t) {
        t.field("rebortMovePosList", &RebortClass::rebortMovePosList).field("rebort", &RebortClass::rebort);
        t.field("fireList", &RebortClass::fireList).field("liaoJi", &RebortClass::liaoJi);
        t.field("liaoJiTrans", &RebortClass::liaoJiTrans).field("rebortBornGroup", &RebortClass::rebortBornGroup);
    }
};

// One gift skill: a hero child that is shown (super power) or carries the beam (super laser), or a
// template copied for the effect (the others).
struct GiftSkillInfo {
    HC_RECORD(GiftSkillInfo)
    std::string giftSkillName;
    GiftSkillType skillType = GiftSkillType::超级强化;
    // Super power and super laser switch this object on and off; for the copied effects it is the
    // source when no template is set.
    eng::Ref<eng::GameObject> skillObject;
    eng::Asset<eng::Template> skillTemplate;
    // Parent of the energy ball and starting point of the head laser, which falls back to the
    // hero's position without it.
    eng::Ref<eng::GameObject> skillInitTrans;
    static void Describe(eng::TypeBuilder<GiftSkillInfo>& t) {
        t.field("giftSkillName", &GiftSkillInfo::giftSkillName).field("skillType", &GiftSkillInfo::skillType);
        t.field("skillObject", &GiftSkillInfo::skillObject).field("skillTemplate", &GiftSkillInfo::skillTemplate);
        t.field("skillInitTrans", &GiftSkillInfo::skillInitTrans);
    }
};

class PlayerSkillCtrlBase : public eng::Component {
    HC_COMPONENT(PlayerSkillCtrlBase)
public:
    eng::Ref<eng::GameObject> target;
    // True selects the laser and false the gatling.
    bool isJiateLinFit = false;
    // Read by the burst loop before each burst; clearing it does not cut a burst short.
    bool isFiring = false;
    eng::Ref<projectileActor> projectileActor_;
    NormalSkillType normalSkillType = NormalSkillType::加特林;
    SpecialSkillType specialSkillType = SpecialSkillType::火箭弹;
    // Claim of the burst in progress, cleared by the loop itself when the burst is over.
    bool isFit = false;
    // Holds back the next burst while a gift skill needs the hero. More than one skill uses it,
    // and it is a plain flag, not a count.
    bool lockFit = false;
    int fitDefault = 10;
    int fitlayzerDefault = 20;
    // Shot level added into the gun's bombType: 0 normally, 2 during super power.
    int fitLV = 0;
    // Bonus on top of fitDefault: 0 normally, fitPower during super power.
    int fitPowerTotal = 0;
    RocketClass rocletInfo;
    bool isRocket = false;
    RebortClass rebortClass;
    glm::vec3 posSetr{0.f};
    bool initPlane = false;
    // Marks what the last supply round did, as 1 or 5, and is not used as a delay.
    float waitTime = 0;
    std::vector<GiftSkillInfo> giftSkillInfo;
    float onGiftSuperPower = 10;
    // Seconds left of super power, counted down by one each second.
    float onGiftSuperPowerWait = 10;
    int fitPower = 10;
    // The energy ball grows in two stages: to scale 1 in the hand, then to 3 once it is thrown.
    float nengliangdanIscale = 1, nengliangdanIscaleTime = 0.5f;
    float nengliangdanIIscale = 3, nengliangdanIIscaleTime = 0.5f;
    eng::Ref<eng::GameObject> yuanQidan;
    glm::vec3 yuanQiDanPos{0.f};
    // Seconds left of the super laser, reset to 10 at each start, so a value configured here does
    // not last.
    float layzerTime = 10;
    bool isHeadLayer = false;

    // Gift-skill numbers.
    static constexpr float kEffectLife = 10;       // dash, recovery, head laser copies
    static constexpr float kGroundPoundLife = 3;
    static constexpr int kBlackHoleDamage = 1000;
    static constexpr float kBlackHoleReach = 50;
    static constexpr int kHeadLaserDamage = 10;    // per frame, first target only
    static constexpr float kHeadLaserReach = 20;
    static constexpr int kRecoverSteps = 50;

    void Start() override;
    // The type is derived again on each update, so writing normalSkillType directly has no lasting
    // effect; change isJiateLinFit instead. The burst loop sees the new type at its next burst.
    void Update() override { normalSkillType = isJiateLinFit ? NormalSkillType::激光 : NormalSkillType::加特林; }

    void OnPutingFireOn();
    void OnPutingFireOff();
    void OnFeiDanSkill() { StartCoroutine(RocketFly()); }
    void RocketStart() { StartCoroutine(RocketFly()); }
    void OnBigSkill();
    void ComPanionPlane() { StartCoroutine(InnitPlane(0)); }
    // Does nothing if called within a second of an earlier launch.
    void InitPlane(int transPI) { StartCoroutine(InnitPlane(transPI)); }
    void InitAllPlane();
    void InitCompanionPos();
    static void ChangeLayer(eng::Transform& trans, int layer);
    int GetGiftSkill(GiftSkillType type) const;
    eng::Task Delay(float delayTime, std::function<void()> action);
    void FireCallBack() {}

    // Gift skills.
    void OnGiftSuperPower();
    void GiftSuperPowerExcit();
    void OnGiftAirburstBomb();
    eng::Task ThrowYuanQiDan(float t);
    void InitSuperLayzerSkill();
    void InitDarkHole();
    void OnGiftRecower();
    void OnWuDiBtnClick();
    void OnLayZerClick();
    bool UmbrellaAttact(const eng::Transform& t) const;
    bool UmbrellaAttactPlayer(const eng::Transform& t) const;
    void OnFitGroundClick();
    void GroundPoundLands();

    // What a gift skill can reach: live "Enemy" objects of the four enemy kinds and the registered cars,
    // within `reach` of the hero, in the order found.
    std::vector<eng::GameObject*> SkillTargets(float reach) const;
    // Recovery step: (max − current) / 50, rounded.
    static int RecoverStep(int maxBlood, int blood);

    static void Describe(eng::TypeBuilder<PlayerSkillCtrlBase>& t);

private:
    const GiftSkillInfo& Gift(GiftSkillType type) const;
    eng::GameObject* CopyEffect(const GiftSkillInfo& g, eng::GameObject* parent);
    eng::Task IsFit();
    eng::Task RocketFly();
    eng::Task InitComPantRebort();
    eng::Task InnitPlane(int transPI);
    eng::Task SuperPowerCountdown();
    eng::Task SuperLayzer();
    eng::Task DarkHole(eng::Ref<eng::GameObject> hole);
    eng::Task Recover();
    eng::Task Dash();
    // Takes a reference that can expire, because the beam's destruction is what ends the loop.
    eng::Task HeadLaser(eng::Ref<eng::GameObject> beam);
    bool LaunchWingman(int transPI, LiaoJiTrans& slot);
    void FireEnd();
};

} // namespace Modularity
