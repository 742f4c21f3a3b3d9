"""The city's panels: unlocking a skill, the level-up reward, defeat, settings and the question before a
restart."""
from ui import button, focus_group, label, node, panel_info, stretch, ui_image


def panel_back(title, w=560, h=420):
    return [node("Back", (w, h), comps=[ui_image((0.1, 0.12, 0.2, 0.96))]),
            label(title, (w, 60), 40, (1, 0.92, 0.5, 1), (0, h / 2 - 45), name="Title")]


def rank_panel():
    previews = [node("Skill_%d" % k, (120, 120), (0, 40), comps=[ui_image((1, 1, 1, 1), raycast=False, sprite=s)],
                     children=[label(n, (200, 40), 24, pos=(0, -80), name="Name")])
                for k, (s, n) in enumerate([("SkillIcon_WuDi", "无敌冲刺"), ("SkillIcon_ChuiDiBan", "捶地板"),
                                            ("SkillIcon_JiGuang", "激光"), ("SkillIcon_HeiDong", "黑洞"),
                                            ("SkillIcon_Catch", "举物")])]
    kids = panel_back("解锁技能") + [
        node("SkillShowTimeLine", (200, 200), (0, 40), children=previews),
        label("2000", (200, 40), 30, (1, 0.85, 0.3, 1), (0, -70), name="Pay"),
        button("GetBtn", (180, 64), (-110, -150), (0.5, 0.5), (0.25, 0.55, 0.3, 1), "购买", 26),
        button("UnlockBtn", (180, 64), (110, -150), (0.5, 0.5), (0.3, 0.4, 0.7, 1), "看视频解锁", 22),
        button("CloseBtn", (56, 56), (250, 180), (0.5, 0.5), (0.6, 0.25, 0.25, 1), "X", 28)]
    return stretch("GameWinrPanel", comps=[ui_image((0, 0, 0, 0.55)), {"type": "RankUPPanel", "fields": {
        "panelInfo": panel_info("GameWinrPanel", 11), "getBtn": "GetBtn", "unlockBtn": "UnlockBtn", "closeBtn": "CloseBtn",
        "pay": "Pay", "id": -1}}], children=kids)


def level_panel():
    kids = panel_back("升级奖励", 760, 480) + [
        label("选择一项奖励", (400, 40), 24, pos=(0, 150), name="Sub"),
        button("GetMoneyBtn", (200, 70), (-240, 60), (0.5, 0.5), (0.6, 0.5, 0.15, 1), "金币 +500", 24),
        button("GetDoubleMoneyBtn", (200, 70), (-240, -40), (0.5, 0.5), (0.7, 0.55, 0.1, 1), "视频 金币 +1000", 20),
        node("GetSkillBtn", (220, 220), (0, 0), children=[
            node("MoneyIcon", (90, 90), (0, 50), comps=[ui_image((1, 1, 1, 1), raycast=False)]),
            button("GetNewSkillBtn", (200, 64), (0, -60), (0.5, 0.5), (0.3, 0.4, 0.7, 1), "视频 新技能", 22)]),
        node("GetSkillLevelUp", (220, 220), (0, 0), active=False, children=[
            node("MoneyIcon", (90, 90), (0, 60), comps=[ui_image((1, 1, 1, 1), raycast=False)]),
            button("GetLevelUpOneBtn", (200, 50), (0, -20), (0.5, 0.5), (0.3, 0.55, 0.35, 1), "技能 +1 级", 20),
            button("GetLevelUpTwoBtn", (200, 50), (0, -80), (0.5, 0.5), (0.3, 0.4, 0.7, 1), "视频 技能 +2 级", 20)]),
        node("GetFitLevelUp", (220, 220), (240, 0), children=[
            node("MoneyIcon", (90, 90), (0, 60), comps=[ui_image((1, 1, 1, 1), raycast=False)]),
            button("GetLevelPuTongUpOneBtn", (200, 50), (0, -20), (0.5, 0.5), (0.3, 0.55, 0.35, 1), "攻击 +1 级", 20),
            button("GetLevelPuTongUpTwoBtn", (200, 50), (0, -80), (0.5, 0.5), (0.3, 0.4, 0.7, 1), "视频 攻击 +2 级", 20)]),
        button("CloseBtn", (56, 56), (350, 210), (0.5, 0.5), (0.6, 0.25, 0.25, 1), "X", 28)]
    g = "GetSkillLevelUp/"
    f = "GetFitLevelUp/"
    return stretch("LevelUpPanel", comps=[ui_image((0, 0, 0, 0.55)), {"type": "LevelUpPanel", "fields": {
        "panelInfo": panel_info("LevelUpPanel", 1), "closeBtn": "CloseBtn", "getMoneyBtn": "GetMoneyBtn",
        "getDoubleMoneyBtn": "GetDoubleMoneyBtn", "getNewSkillBtn": "GetSkillBtn/GetNewSkillBtn",
        "getLevelUpOneBtn": g + "GetLevelUpOneBtn", "getLevelUpTwoBtn": g + "GetLevelUpTwoBtn",
        "getLevelPuTongUpOneBtn": f + "GetLevelPuTongUpOneBtn", "getLevelPuTongUpTwoBtn": f + "GetLevelPuTongUpTwoBtn"}}],
        children=kids)


def defeat_panel():
    kids = panel_back("失败了") + [
        button("AgaingBtn", (200, 70), (-120, -100), (0.5, 0.5), (0.25, 0.55, 0.3, 1), "重新开始", 24),
        button("HomeBtn", (200, 70), (120, -100), (0.5, 0.5), (0.6, 0.3, 0.3, 1), "返回主页", 24)]
    return stretch("DefeatPanel", comps=[ui_image((0, 0, 0, 0.6)), {"type": "DefeatPanel", "fields": {
        "panelInfo": panel_info("DefeatPanel", 6), "againgBtn": "AgaingBtn", "homeBTn": "HomeBtn"}}], children=kids)


def set_panel():
    def toggle(name, text, y):
        return button(name, (240, 70), (0, y), (0.5, 0.5), (0.3, 0.35, 0.45, 1), text, 24, children=[
            node("Check", (36, 36), (90, 0), comps=[ui_image((0.3, 0.9, 0.4, 1), raycast=False)])])
    # room below the home button for the settings button the pause panel adds there
    kids = panel_back("设置", 560, 500) + [
        toggle("SoundBtn", "声音", 110), toggle("MovingBtn", "震动", 20),
        button("HomeBtn", (240, 70), (0, -80), (0.5, 0.5), (0.6, 0.3, 0.3, 1), "返回主页", 24),
        button("CloseBtn", (56, 56), (250, 220), (0.5, 0.5), (0.6, 0.25, 0.25, 1), "X", 28)]
    return stretch("SetPanel", comps=[ui_image((0, 0, 0, 0.6)), {"type": "SetPanel", "fields": {
        "panelInfo": panel_info("SetPanel", 10), "closeBtn": "CloseBtn", "soundBtn": "SoundBtn", "movingBtn": "MovingBtn",
        "homeBtn": "HomeBtn"}}], children=kids)


def restart_ask():
    """Asked before the HUD's restart throws the run away; the focus starts on No."""
    kids = panel_back("重新开始？", 520, 320) + [
        label("这一局的进度会丢失", (460, 40), 24, pos=(0, 30), name="Sub"),
        button("YesBtn", (180, 64), (-110, -80), (0.5, 0.5), (0.6, 0.3, 0.3, 1), "是", 26),
        button("NoBtn", (180, 64), (110, -80), (0.5, 0.5), (0.25, 0.55, 0.3, 1), "否", 26)]
    return stretch("RestartAsk", active=False, comps=[ui_image((0, 0, 0, 0.6)), {"type": "ConfirmPanel", "fields": {
        "yesBtn": "YesBtn", "noBtn": "NoBtn"}}, focus_group("NoBtn")], children=kids)


def panels():
    """The panels, in the order they lie over the HUD."""
    return [rank_panel(), level_panel(), defeat_panel(), set_panel(), restart_ask()]
