"""The siege levels in the city: the level controller with its target marker, the level's enemy group
and the destination marker, the pointer over the hero's head, and the result panel of a won level."""
from build import comp, obj, visual
from hud import round_button
from ui import focus_group, label, node, panel_info, stretch, ui_image

# The rows of a level's enemy group, in the order the levels' counts name them ("a~b~c~d").
MISSION_ROWS = ["City/Soldier", "City/Jeep", "City/Tank", "City/Car"]


def marker_column(name, color, active=None):
    """A tall see-through beam with a ring on the ground: seen from down the street."""
    return obj(name, active=active, children=[
        visual("Beam", "cylinder", list(color) + [0.35], pos=(0, 6, 0), scale=(1.2, 6, 1.2), shadow=False),
        visual("Ring", "cylinder", list(color) + [0.6], pos=(0, 0.06, 0), scale=(6, 0.04, 6), shadow=False)])


def controller(hero):
    """The level controller: child 0 the marker the overlay points out, "Mession_02Enemy" with the level's
    enemy group (hidden: showing it starts it), and the destination of a reach-a-place step."""
    square = [(-6, -6), (-6, 6), (6, 6), (6, -6)]
    group = obj("Road", active=False, comps=[{"type": "Modularity.BornEnemyGroup", "fields": {
        "bornEnemyConfig": [{"lv": k, "enemy": [t], "enemyCount": 0} for k, t in enumerate(MISSION_ROWS)],
        "disPlayerActive": 25.0, "isMession": True, "carBornTrans": "BornPos"}}], children=[
        obj("IsBorn", children=[obj("P%d" % n, pos=[x, 0, z]) for n, (x, z) in enumerate(square)]),
        obj("Npc"), obj("BornPos", pos=[0, 0, 0])])
    target = marker_column("TargetPos", (1.0, 0.8, 0.2), active=False)
    move = marker_column("Mession_01MovePos", (0.3, 0.9, 1.0), active=False)
    move["components"] = [comp("MoveTarget", tartget="/%s/Pointer" % hero)]
    ctrl = comp("StoryGameCtrl", bornEnemy="/Spawners/BornEnemySystem", freeMessionInfo="/Canvas/MainUI/MessionTrans",
                secoundUI="/Canvas/MainUI/SecoundUi", msg="")
    return obj("StoryGameCtrl", comps=[ctrl], children=[target, obj("Mession_02Enemy", children=[group]), move])


def pointer():
    """The arrow over the hero's head that turns toward the destination (hidden until there is one)."""
    # tipped up, so that the camera behind him sees it point
    return obj("Pointer", active=False, pos=[0, 2.5, 0], children=[obj("Arrow", rot=[-50, 0, 0], children=[
        visual("Shaft", "box", (0.3, 0.9, 1.0), pos=(0, 0, -0.15), scale=(0.16, 0.08, 0.6), shadow=False),
        visual("Tip", "box", (0.3, 0.9, 1.0), pos=(0, 0, 0.22), rot=(0, 45, 0), scale=(0.34, 0.08, 0.34), shadow=False)])])


def result_panel():
    """The result of a won level: the reward and the tripled one, and three round buttons in a row: home,
    the video for three times the coins, the next level. The focus starts on the video, the one button shown
    at first (the other two grow in after a moment)."""
    back = node("Back", (640, 440), comps=[ui_image((0.1, 0.12, 0.2, 0.96))])
    kids = [back,
            label("任务完成", (600, 70), 46, (1, 0.92, 0.5, 1), (0, 160), name="Title"),
            node("Gift", (560, 70), (0, 70), children=[
                node("CoinIcon", (44, 44), (-150, 0), comps=[ui_image((1, 0.8, 0.2, 1), raycast=False)]),
                label("+100", (200, 60), 40, (1, 0.9, 0.4, 1), (-40, 0), name="GameGift"),
                label("视频三倍", (150, 30), 20, (0.8, 0.85, 1, 1), (110, 18), name="TripleTitle"),
                label("+300", (150, 40), 30, (0.6, 0.9, 1, 1), (110, -14), name="GameGiftTrouble")]),
            round_button("HomeLVBtn", 100, (-190, -90), (0.5, 0.5), (0.55, 0.35, 0.3, 1), "HudIcon_Home", "返回主页"),
            round_button("DoubleGiftBtn", 130, (0, -90), (0.5, 0.5), (0.3, 0.45, 0.85, 1), "HudIcon_Video", "三倍奖励"),
            round_button("NextLVBtn", 100, (190, -90), (0.5, 0.5), (0.3, 0.65, 0.35, 1), "HudIcon_Dash", "下一关")]
    return stretch("MessionPanel", comps=[ui_image((0, 0, 0, 0.6)), {"type": "MessionLv", "fields": {
        "panelInfo": panel_info("MessionPanel", 8), "doubleGiftBtn": "DoubleGiftBtn", "nextLVBtn": "NextLVBtn",
        "homeLVBtn": "HomeLVBtn", "gameGift": "Gift/GameGift", "gameGiftTrouble": "Gift/GameGiftTrouble"}},
        focus_group("DoubleGiftBtn")], children=kids)
