"""The city's HUD (the hero's buttons, bars, joystick and the driving controls) and the input map that
binds keys and the pad to it."""
from ui import button, focus_group, label, node, panel_info, stretch, ui_image, ui_text


def round_button(name, size, pos, amin, color, icon, caption=None, group=False, ice=False, active=None):
    """A round button: the shaded back tinted `color`, the white `icon` over it and, where a phone game has
    one, a small caption under it, clear of the focus frame drawn round the button (7 pixels out)."""
    kids = [node("Icon", (size * 0.62, size * 0.62), comps=[ui_image((1, 1, 1, 1), raycast=False, sprite=icon)])]
    if caption:
        kids.append(label(caption, (size + 44, 24), 16, pos=(0, -size / 2 - 18), name="Caption"))
    return button(name, (size, size), pos, amin, color, group=group, ice=ice, active=active, sprite="HudButton",
                  children=kids)


def hud(hero):
    """The HUD of the city in play for the hero of the module `hero`: his object's name (NAME) and his own
    buttons (hero_buttons(): the buttons in "Jinneg_Btn", the controls beside the movement stick and the
    fields of the HUD's two components that they bind)."""
    own = hero.hero_buttons()
    kids = [
        node("CameraArea", (0, 0), (0, 0), (0, 0), amax=(1, 1),
             comps=[ui_image((1, 1, 1, 0)), {"type": "Modularity.CameraRotate", "fields": {"cameraFollow": "/Camera Track Targets"}}]),
        aim_overlay(),
        node("RoleRole", (96, 96), (70, -64), (0, 1), comps=[ui_image((1, 1, 1, 1), raycast=False, sprite=own.get("portrait", "RolePortrait_2"))]),
        node("HpBack", (360, 30), (320, -46), (0, 1), comps=[ui_image((0.1, 0.1, 0.12, 0.85), raycast=False)], children=[
            node("HpFile", (352, 22), comps=[ui_image((0.25, 0.85, 0.3, 1), fill=1, raycast=False)], children=[
                label("100%", (352, 22), 18, name="Text")])]),
        node("LvTrans", (360, 18), (320, -80), (0, 1), comps=[ui_image((0.1, 0.1, 0.12, 0.85), raycast=False)], children=[
            node("RankFile", (352, 12), comps=[ui_image((0.35, 0.7, 1, 1), fill=1, raycast=False, fill_amount=0)]),
            label("Lv 1", (80, 30), 20, (1, 0.95, 0.6, 1), (222, 0), name="LV")]),
        node("CrimeValue", (260, 24), (0, -40), (0.5, 1), comps=[ui_image((0.1, 0.1, 0.12, 0.85), raycast=False)], children=[
            node("CrimeFile", (252, 16), comps=[ui_image((0.9, 0.2, 0.2, 1), fill=1, raycast=False, fill_amount=0)]),
            label("犯罪值", (120, 24), 16, pos=(0, -24), name="Title")]),
        node("CoinBack", (200, 44), (-300, -45), (1, 1), comps=[ui_image((0.12, 0.12, 0.14, 0.85), raycast=False)], children=[
            node("CoinIcon", (30, 30), (-75, 0), comps=[ui_image((1, 0.8, 0.2, 1), raycast=False)]),
            label("0", (150, 44), 26, (1, 0.9, 0.4, 1), (15, 0), name="CoinCount")]),
        round_button("SetBtn", 64, (-60, -45), (1, 1), (0.42, 0.45, 0.55, 1), "HudIcon_Settings"),
        round_button("ReloadBtn", 64, (-140, -45), (1, 1), (0.42, 0.45, 0.55, 1), "HudIcon_Restart"),
        round_button("SpeedSwichBtn", 64, (-60, -125), (1, 1), (0.3, 0.62, 0.42, 1), "HudIcon_Speed", "跑速"),
        round_button("ClearCrimeBtn", 64, (-300, -125), (1, 1), (0.75, 0.25, 0.25, 1), "HudIcon_ClearCrime", "清除犯罪"),
        round_button("LevelUpBtn", 64, (-180, -125), (1, 1), (0.5, 0.4, 0.8, 1), "HudIcon_LevelUp", "升级"),
        round_button("ReCoverBtn", 84, (-60, 430), (1, 0), (0.25, 0.72, 0.35, 1), "HudIcon_Heal", "回血"),
        # the hero's own buttons: the group goes while the hero sits in a car
        node("Jinneg_Btn", (0, 0), (0, 0), (0, 0), amax=(1, 1),
             children=own["buttons"] + ([weapon_buttons()] if own.get("weapons") else [])),
        node("JoystickMove", (320, 320), (200, 180), (0, 0), comps=[
            ui_image((1, 1, 1, 0)), {"type": "eng.ui.Joystick", "fields": {"radius": 100}},
            {"type": "Joystick", "fields": {"maxRadius": 100, "dynamic": False, "isUpHide": False,
                                            "handle": "Ring/Handle", "backGround": "Ring"}}], children=[
            node("Ring", (220, 220), comps=[ui_image((1, 1, 1, 0.8), raycast=False, sprite="HudStickRing")], children=[
                node("Handle", (90, 90), comps=[ui_image((1, 1, 1, 0.9), raycast=False, sprite="HudStickKnob")])])]),
    ] + own.get("controls", []) + [
        node("EnterDrive", (300, 120), (0, 150), (0.5, 0), active=False, children=[
            label("上车驾驶", (300, 40), 26, (1, 1, 0.7, 1), (0, 40), name="Prompt"),
            round_button("DriveBtn", 90, (0, -25), (0.5, 0.5), (0.25, 0.55, 0.9, 1), "HudIcon_CarIn")]),
        round_button("DriveDownBtn", 110, (-120, 120), (1, 0), (0.8, 0.35, 0.22, 1), "HudIcon_CarOut", active=False),
        node("DriveUI", (0, 0), (0, 0), (0, 0), amax=(1, 1), active=False, children=[
            node("DriveStick", (320, 320), (200, 180), (0, 0), comps=[
                ui_image((1, 1, 1, 0)), {"type": "eng.ui.Joystick", "fields": {"radius": 100}}], children=[
                node("Ring", (220, 220), comps=[ui_image((0.6, 0.8, 1, 0.8), raycast=False, sprite="HudStickRing")])]),
            # at the bottom edge, clear of the car the camera looks down on
            node("Hint", (560, 40), (0, 36), (0.5, 0), comps=[ui_text("驾驶中：W/S 油门，A/D 转向，空格 刹车", 22, (1, 1, 1, 0.9))])]),
        # tall enough for a siege level's steps, one a line
        node("MessionBord", (590, 160), (0, -182), (0.5, 1), active=False,
             comps=[ui_image((0.05, 0.08, 0.15, 0.75), raycast=False), {"type": "eng.ui.CanvasGroup", "fields": {}}],
             children=[label("", (570, 150), 24, (1, 1, 0.85, 1), name="Info")]),
        node("MessionTrans", (900, 40), (0, -175), (0.5, 1), active=False,
             comps=[ui_image((0, 0, 0, 0.4), raycast=False)], children=[label("", (900, 40), 22, name="Mession")]),
        # the clear-crime hint: under the message board, clear of the buttons on the right
        node("CirClearTrans", (300, 40), (0, -287), (0.5, 1), active=False, children=[
            label("花费金币清除犯罪值", (300, 40), 18, (1, 0.6, 0.6, 1), name="Hint")]),
        node("BloodTrans", (10, 10), (0, 0), (0, 0), active=False, children=[
            node("BloodFile", (10, 10), comps=[ui_image((1, 0, 0, 1), fill=1, raycast=False)])]),
    ]
    f = own["fields"]
    main = {"type": "MainUI", "fields": {
        "panelInfo": panel_info("MainUI", 0), "reload": "ReloadBtn", "reloadAsk": "/Canvas/RestartAsk", "cirmeValueFile": "CrimeValue/CrimeFile",
        "hpValueFile": "HpBack/HpFile", "coinCount": "CoinBack/CoinCount", "lvTrans": "LvTrans", "bloodTrans": "BloodTrans",
        "wuDiBtn": f.get("wuDiBtn"), "levelUpBtn": "LevelUpBtn", "layzerBtn": f.get("layzerBtn"),
        "darkHoleBtn": f.get("darkHoleBtn"), "fitGroundBtn": f.get("fitGroundBtn"), "reCoverBtn": "ReCoverBtn", "clearCrimeBtn": "ClearCrimeBtn",
        "speedSwichBtn": "SpeedSwichBtn", "messionTrans": "MessionTrans", "nowMess": "To patrol the city, to protect the city is our mission",
        "catchBtn": f.get("catchBtn"), "throwBtn": f.get("throwBtn"), "setBtn": "SetBtn", "fitBtn": f.get("fitBtn"),
        "eventHulkCtrl": f.get("eventHulkCtrl"), "driveBtn": "EnterDrive/DriveBtn", "driveDownBtn": "DriveDownBtn",
        "messionBord": "MessionBord", "cirClearTrans": "CirClearTrans", "showClear": -1}}
    main["fields"] = {k: v for k, v in main["fields"].items() if v is not None}  # what this hero has no button for
    adapter = {"type": "Modularity.MainUI", "fields": dict({"panelInfo": panel_info("FlyControls", 0)}, **own.get("adapter", {}))}
    # in play the focus stays hidden until the player moves it onto the HUD
    return stretch("MainUI", comps=[main, adapter, focus_group(hud=True)], children=kids)



def weapon_buttons():
    """The hero's gun and its specials: fire (held), and the switches of the gun (gatling or laser) and of
    the special (rockets or wingmen), each captioned with what is chosen."""
    br = (1, 0)
    ui = {"type": "WeaponButtons", "fields": {"fireBtn": "FireBtn", "gunBtn": "GunBtn", "specialBtn": "SpecialBtn"}}
    return node("WeaponBtns", (0, 0), (0, 0), (0, 0), amax=(1, 1), comps=[ui], children=[
        round_button("FireBtn", 100, (-330, 410), br, (0.9, 0.42, 0.16, 1), "HudIcon_Fire"),
        round_button("GunBtn", 64, (-445, 420), br, (0.55, 0.55, 0.6, 1), "HudIcon_Gun", "加特林"),
        round_button("SpecialBtn", 64, (-200, 430), br, (0.35, 0.5, 0.8, 1), "HudIcon_Rocket", "火箭弹")])


def aim_overlay(markers=12, enemies="/Managers"):
    """The aim overlay: a marker with its distance for each of the city's enemies nearest the hero, of
    every squad and spawner (the city's manager keeps them nearest first; a mission marks its own squad):
    on screen over the enemy, or pinned to the edge toward it; the crosshair, the aim area's four edges
    and the attack flash."""
    clear = (1, 1, 1, 0)
    marker = lambda k: node("Kuang_%d" % k, (48, 48), active=False, comps=[  # noqa: E731
        ui_image((1, 0.3, 0.25, 0.95), raycast=False, sprite="ring")], children=[
        label("", (90, 24), 16, (1, 0.9, 0.8, 1), (0, -34), name="Dis")])
    edges = [node("Edge_%d" % k, size, pos, comps=[ui_image((1, 1, 1, 0.18), raycast=False)]) for k, (size, pos) in
             enumerate([((1024, 2), (0, 288)), ((1024, 2), (0, -288)), ((2, 576), (-512, 0)), ((2, 576), (512, 0))])]
    ui = {"type": "SecoundUi", "fields": {
        "Arear": [0.8, 0.8], "areaImg": "AreaImg", "zhunXingZongXiangPos": 0, "zhunXingFollowDis": 50, "kuangTrans": "Kuang",
        "attackImg": "AttackImg", "localSgin": ["EdgeMarker", "ring"], "posOF": [0, 2.4, 0], "bornEnemyGroup": enemies}}
    return stretch("SecoundUi", comps=[ui], children=[
        node("AreaImg", (0, 0), children=edges),
        stretch("Kuang", comps=[{"type": "eng.ui.CanvasGroup", "fields": {}}], children=[marker(k) for k in range(markers)]),
        stretch("AttackImg", comps=[ui_image((1, 0.1, 0.1, 0.25), raycast=False), {"type": "eng.ui.CanvasGroup",
                                                                                   "fields": {"alpha": 0}}]),
        node("zhunXin", (40, 40), comps=[ui_image((1, 1, 1, 0.8), raycast=False, sprite="stickBase")])])


def input_map(hero):
    """The city's actions bound to the HUD's controls, keys and the pad: moving and looking, the hero's own
    (his module's hero_bindings(), given the HUD's path), healing, the run's speed and the settings."""
    hud = "/Canvas/MainUI"
    b = [
        {"name": "move", "kind": "stick", "target": hud + "/JoystickMove",
         "keys": {"up": "w", "left": "a", "down": "s", "right": "d"}, "pad": "left"},
        {"name": "look", "kind": "drag", "target": hud + "/CameraArea", "pad": "right", "mouse": "right", "speed": 600},
    ] + hero.hero_bindings(hud) + [
        {"name": "heal", "kind": "button", "target": hud + "/ReCoverBtn", "key": "h", "pad": "dpdown"},
        {"name": "speed", "kind": "button", "target": hud + "/SpeedSwichBtn", "key": "r", "pad": "dpleft"},
        {"name": "settings", "kind": "button", "target": hud + "/SetBtn", "key": "escape", "pad": "start"},
    ]
    return {"bindings": b}
