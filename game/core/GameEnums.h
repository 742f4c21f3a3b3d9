#pragma once
// Enumerations shared across the game's subsystems.

// Effect and skill kinds.
enum class JinnegEffectType {
    无敌冲刺 = 0, // invincible dash
    激光特效 = 1, // laser
    黑洞 = 2,     // black hole
    捶地板 = 3,   // ground slam
    恢复效果 = 4, // healing
    升级特效 = 5, // level-up effect
    普通攻击 = 6, // normal attack
    持物攻击 = 7, // attack with a held object
    击掌攻击 = 8, // clap attack
};

// Mission step kinds.
enum class MessionType {
    击杀普通敌人 = 0,
    到达指定地点 = 1,
    抢夺目标点车辆 = 2,
    击杀吉普车 = 3,
    击杀吉普车与普通敌人 = 4,
    击杀坦克与普通敌人 = 5,
    摧毁车辆 = 6,
};

namespace AudioSpace {
enum class SoundType {
    BG = 0,
    BTN01 = 1,
    攻击 = 2,
    加特林 = 3,
    小激光 = 4,
    超级强化 = 5,
    恢复 = 6,
    黑洞 = 7,
    超级激光 = 8,
    移动脚步 = 9,
    坦克开炮 = 10,
    装甲车开炮 = 11,
    飞机开炮 = 12,
    普通敌人攻击 = 13,
    机器人 = 14,
    机器人攻击 = 15,
    飞弹 = 16,
    元气弹 = 17,
    飞弹爆炸 = 18,
    None = 19,
    DIE = 20,
    拳击_玩家打到敌人 = 21,
    拳击_玩家未打到敌人 = 22,
    拳击_玩家技能1 = 23,
    拳击_玩家技能2 = 24,
    拳击_拳击敌人打到玩家 = 25,
    拳击_拳击敌人未打到玩家 = 26,
    拳击_刀敌人打到玩家 = 27,
    拳击_刀敌人未打到玩家 = 28,
    拳击_枪敌人发射子弹 = 29,
    拳击_元气弹敌人发射子弹 = 30,
    拳击_BOOS敌人发射子弹 = 31,
    拳击_BOOS敌人发射火箭 = 32,
};
} // namespace AudioSpace

namespace ScencePanemlType {
enum class ScenceType { MANUE = 0, GAME = 1 };
enum class PanelType {
    MAIN = 0,
    RANKUP = 1,
    SIGN = 2,
    GIFT = 3,
    LOADING = 4,
    CHOSEROLE = 5,
    GAMEOVER = 6,
    ACHIEVEMENT = 7,
    MESSION = 8,
    CHOOSELEVEL = 9,
    SET = 10,
    GAMEWIN = 11,
    GAMESTART = 12,
    ACTIVE = 13,
};
enum class TweenEffectTypeButton {
    BIG = 0,
    SMALL = 1,
    SHAKE = 2,
    CENTERMOVE = 3,
    LEFTMOVE = 4,
    RIGHTMOVE = 5,
    ROTATEBIG = 6,
    ROTATESMALL = 7,
    ROTATEAROUNDONCE = 8,
};
} // namespace ScencePanemlType

// Enumerator names, as logs and warnings print them.
const char* EnumName(ScencePanemlType::ScenceType t);
const char* EnumName(ScencePanemlType::PanelType t);
