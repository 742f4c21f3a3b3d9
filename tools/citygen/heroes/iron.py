"""The flying hero: his look, clips and state machine, his object in the city (the flight, the automatic
fire from his hands, the skills he shares with the strong hero), his buttons and flight stick on the HUD
and his keys. The city variant that holds him is scenes/FreeModeGame.iron.json."""
from build import comp, obj
from heroes import hulk
from heroes.common import HERO_LAYER, conditions, rig_paths
from hud import round_button
from ui import label, node, ui_image

NAME = "钢铁侠"
VARIANT = "iron"
HUD = "/Canvas/MainUI"
ARM = ["Hips", "Spine", "Chest"]
LEFT_HAND = ARM + ["LeftUpperArm", "LeftLowerArm", "LeftHand"]
RIGHT_HAND = ARM + ["RightUpperArm", "RightLowerArm", "RightHand"]


# ---- his clips and state machine --------------------------------------------------------------------------

def clips():
    legs_together = {"LeftUpperLeg": {"pitch": [4, 3, 0]}, "RightUpperLeg": {"pitch": [-2, 3, 0.5]},
                     "LeftLowerLeg": {"pitch": [12, 3, 0]}, "RightLowerLeg": {"pitch": [16, 3, 0.5]}}
    idle = {"name": "Idle", "length": 2.0, "loop": True, "cycle": {
        "Spine": {"pitch": [2, 1, 0]}, "Head": {"yaw": [0, 5, 0, 0.5]},
        "LeftUpperArm": {"roll": [-8, 2, 0]}, "RightUpperArm": {"roll": [8, -2, 0]},
        "LeftLowerArm": {"pitch": [-12, 2, 0]}, "RightLowerArm": {"pitch": [-12, 2, 0]}}}
    run = {"name": "Run", "length": 0.6, "loop": True, "cycle": {
        "Spine": {"pitch": [12, 2, 0, 2]},
        "LeftUpperLeg": {"pitch": [-10, -48, 0]}, "RightUpperLeg": {"pitch": [-10, 48, 0]},
        "LeftLowerLeg": {"pitch": [45, 38, 0.25]}, "RightLowerLeg": {"pitch": [45, 38, 0.75]},
        "LeftUpperArm": {"pitch": [-5, 45, 0], "roll": [-10, 0, 0]}, "RightUpperArm": {"pitch": [-5, -45, 0], "roll": [10, 0, 0]},
        "LeftLowerArm": {"pitch": [-70, 8, 0]}, "RightLowerArm": {"pitch": [-70, 8, 0]}},
        "events": [{"time": 0.15, "op": "MoveAudio"}, {"time": 0.45, "op": "MoveAudio"}]}
    sprint = dict(run, name="Sprint", length=0.44, events=[{"time": 0.11, "op": "MoveAudio"}, {"time": 0.33, "op": "MoveAudio"}])
    hover = {"name": "Hover", "length": 1.6, "loop": True, "cycle": dict(legs_together, **{
        "Hips": {"pitch": [0, 2, 0]}, "Spine": {"pitch": [-4, 2, 0]},
        "LeftUpperArm": {"pitch": [10, 4, 0], "roll": [-28, 3, 0]}, "RightUpperArm": {"pitch": [10, 4, 0.5], "roll": [28, -3, 0]},
        "LeftLowerArm": {"pitch": [-8, 3, 0]}, "RightLowerArm": {"pitch": [-8, 3, 0]}})}
    # flying forward: the body leant into the flight, the arms back along it, the palms down
    fly = {"name": "FlyForward", "length": 1.2, "loop": True, "cycle": {
        "Hips": {"pitch": [55, 2, 0]}, "Spine": {"pitch": [10, 2, 0]}, "Head": {"pitch": [-45, 2, 0]},
        "LeftUpperLeg": {"pitch": [6, 4, 0]}, "RightUpperLeg": {"pitch": [2, 4, 0.5]},
        "LeftLowerLeg": {"pitch": [10, 4, 0]}, "RightLowerLeg": {"pitch": [14, 4, 0.5]},
        "LeftUpperArm": {"pitch": [25, 3, 0], "roll": [-18, 2, 0]}, "RightUpperArm": {"pitch": [25, 3, 0.5], "roll": [18, -2, 0]},
        "LeftLowerArm": {"pitch": [-5, 2, 0]}, "RightLowerArm": {"pitch": [-5, 2, 0]}}}
    # firing: both arms held out toward the target, the palms' jets on it
    fire = {"name": "Fire", "length": 0.4, "loop": True, "cycle": dict(legs_together, **{
        "Spine": {"pitch": [4, 1, 0]},
        "LeftUpperArm": {"pitch": [-88, 2, 0], "roll": [-6, 0, 0]}, "RightUpperArm": {"pitch": [-88, 2, 0.5], "roll": [6, 0, 0]},
        "LeftLowerArm": {"pitch": [-6, 2, 0]}, "RightLowerArm": {"pitch": [-6, 2, 0.5]}}),
        "events": [{"time": 0.2, "op": "KeepFire"}]}
    fall = {"name": "Fall", "length": 1.0, "loop": True, "cycle": {
        "Spine": {"pitch": [-6, 2, 0]},
        "LeftUpperArm": {"pitch": [-20, 10, 0], "roll": [-50, 5, 0]}, "RightUpperArm": {"pitch": [-20, 10, 0.5], "roll": [50, -5, 0]},
        "LeftUpperLeg": {"pitch": [-25, 5, 0]}, "RightUpperLeg": {"pitch": [-5, 5, 0.5]},
        "LeftLowerLeg": {"pitch": [35, 5, 0]}, "RightLowerLeg": {"pitch": [20, 5, 0.5]}},
        "events": [{"time": 0.5, "op": "isCanMoveDown"}]}
    return {"clips": [idle, run, sprint, hover, fly, fire, fall]}


def controller():
    cond = conditions
    air, ground = ("IdleType", "greater", 2.5), ("IdleType", "less", 2.5)
    states = [
        {"name": "Idle", "clip": "Iron/Idle", "loop": True},
        {"name": "Run", "blend": {"parameter": "Speed", "motions": [
            {"clip": "Iron/Run", "threshold": 2}, {"clip": "Iron/Sprint", "threshold": 4}]}},
        {"name": "Hover", "clip": "Iron/Hover", "loop": True},
        {"name": "Fly", "clip": "Iron/FlyForward", "loop": True},
        {"name": "Fire", "clip": "Iron/Fire", "loop": True},
        {"name": "Fall", "clip": "Iron/Fall", "loop": True},
    ]
    tr = [
        {"from": "Any", "to": "Fall", "conditions": cond(("Fall",)), "duration": 0.15},
        {"from": "Fall", "to": "Idle", "conditions": cond(("Fall", "false"), ground), "duration": 0.1},
        {"from": "Fall", "to": "Hover", "conditions": cond(("Fall", "false"), air), "duration": 0.15},
        {"from": "Any", "to": "Fire", "conditions": cond(("IsFit",), ("Fall", "false")), "duration": 0.12},
        {"from": "Fire", "to": "Idle", "conditions": cond(("IsFit", "false"), ground), "duration": 0.15},
        {"from": "Fire", "to": "Hover", "conditions": cond(("IsFit", "false"), air), "duration": 0.15},
        # on the ground: -2 stands, 2 runs, 4 dashes; in the air: 2 hovers, 3 flies
        {"from": "Idle", "to": "Run", "conditions": cond(("Speed", "greater", 1), ground), "duration": 0.12},
        {"from": "Run", "to": "Idle", "conditions": cond(("Speed", "less", 1)), "duration": 0.12},
        {"from": "Idle", "to": "Hover", "conditions": cond(air), "duration": 0.2},
        {"from": "Run", "to": "Hover", "conditions": cond(air), "duration": 0.2},
        {"from": "Hover", "to": "Fly", "conditions": cond(("Speed", "greater", 2.5)), "duration": 0.25},
        {"from": "Fly", "to": "Hover", "conditions": cond(("Speed", "less", 2.5)), "duration": 0.25},
        {"from": "Hover", "to": "Idle", "conditions": cond(ground), "duration": 0.2},
        {"from": "Fly", "to": "Idle", "conditions": cond(ground), "duration": 0.2},
    ]
    return {
        "parameters": [
            {"name": "Speed", "type": "float", "default": -2}, {"name": "MoveDir", "type": "float", "default": 0},
            {"name": "IdleType", "type": "float", "default": 2}, {"name": "Fall", "type": "bool"},
            {"name": "IsFit", "type": "bool"}],
        "layers": [{"name": "Base Layer", "weight": 1, "ikPass": True, "default": "Idle", "states": states, "transitions": tr}]}


def assets():
    """His clips and state machine, by content path (his model is models/IronHero)."""
    return {"clips/Iron": clips(), "controllers/Iron": controller()}


# ---- his object in the city -------------------------------------------------------------------------------

def hero_object():
    hand = lambda bones: "/".join(bones)  # noqa: E731
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Iron"}},
        {"type": "eng.CharacterController", "fields": {"center": [0, 1.0, 0], "radius": 0.4, "height": 2.0}},
        {"type": "eng.Rigidbody", "fields": {"mass": 1, "useGravity": False, "constraints": 122}},
        {"type": "Modularity.PlayerMoveCtrl", "fields": {"playerType": 1, "speed": 3, "speedUp": 3, "falldownspeed": 15,
                                                           "flyBord": HUD + "/FlyStick",
                                                           "setPos": ["/Spawners/EnemyBornTrans/Born_0"]}},
        {"type": "Modularity.IRONEventCtrl", "fields": {
            "hunk": "Gun", "leftFirePos": hand(LEFT_HAND + ["LeftFirePos"]), "rightFirePos": hand(RIGHT_HAND + ["RightFirePos"]),
            "mainUITrans": HUD, "cameraDriveTrans": "/Main Camera"}},
        {"type": "Modularity.IRONAnimCtrl", "fields": {}},
        hulk.skill_controller(),
        {"type": "Modularity.PlayerEvent", "fields": {"fitPuTongNumberCount": 30, "fitTeShuNumberCount": 15, "fitType": 4}},
    ]
    kids = [obj("default040", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {"model": "IronHero"}}]),
            obj("大招", active=False)] + hulk.skill_objects((0.3, 1.1, 0.5)) + [
        # his hands, where the gun's muzzle goes when he fires (the rest of his rig is made at start)
        rig_paths([(LEFT_HAND, obj("LeftFirePos", pos=[0, -0.1, 0])), (RIGHT_HAND, obj("RightFirePos", pos=[0, -0.1, 0]))])]
    return obj(NAME, tag="Player", layer=HERO_LAYER, pos=[0, 0, 0], comps=comps, children=kids)


def scene_objects():
    """What he brings into the city: the group his wingmen fly in, and himself."""
    return [obj("WingmanGroup"), hero_object()]


def dress_camera(rig):
    """His flight tells the follow camera he flies: it stands on the main camera, switched off (the
    virtual camera over his shoulder drives the view)."""
    rig[0]["components"].append(comp("Modularity.CameraFollow", enabled=False, fllowTarget="/" + NAME, distance=7.0,
                                      height=2.0))
    return rig


# ---- his buttons and keys ----------------------------------------------------------------------------------

def _calls(button, op):
    """`button` clicks the flight controls' `op` on the HUD."""
    for c in button["components"]:
        if c["type"] == "eng.ui.Button":
            c["fields"]["onClick"] = [{"target": HUD, "op": op}]
    return button


def hero_buttons():
    """His buttons in the HUD's "Jinneg_Btn": landing and cruise, and the four skills (only the laser and
    the black hole while he flies); beside the movement stick, the flight stick with its arrows."""
    br = (1, 0)
    skills = node("JinegBtn", (0, 0), (0, 0), (0, 0), amax=(1, 1), children=hulk.skill_buttons())
    arrow = lambda name, y, rot: node(name, (40, 40), (0, y), active=False, comps=[  # noqa: E731
        ui_image((1, 0.85, 0.3, 1), raycast=False, sprite="EdgeMarker")])
    stick = node("FlyStick", (220, 300), (450, 190), (0, 0), comps=[
        ui_image((1, 1, 1, 0)), {"type": "eng.ui.Joystick", "fields": {"radius": 90}},
        {"type": "Joystick", "fields": {"maxRadius": 90, "activatedAxis": 2, "dynamic": False, "isUpHide": False,
                                        "isFlyJoy": True, "mainUI": HUD, "handle": "Ring/Handle", "backGround": "Ring"}},
        {"type": "FlyBord", "fields": {"handle": "Ring/Handle", "joystickCtrl": ".", "playerMoveCtrl": "/" + NAME,
                                       "jiGuangAirPos": [-110, 130], "duckHoleAirPos": [-270, 110],
                                       "jiGuangGroundPos": [-200, 290], "duckHoleGroundPos": [-75, 310]}}], children=[
        node("Ring", (110, 240), comps=[ui_image((0.85, 0.9, 1, 0.75), raycast=False, sprite="HudStickRing")], children=[
            node("Handle", (80, 80), comps=[ui_image((1, 1, 1, 0.9), raycast=False, sprite="HudStickKnob")], children=[
                arrow("UP", 56, 0), arrow("Down", -56, 180)])]),
        label("升降", (120, 24), 16, pos=(0, -140), name="Caption")])
    return {"buttons": [
        _calls(round_button("LandBtn", 100, (-440, 80), br, (0.3, 0.6, 0.4, 1), "HudIcon_Land", "降落"), "OnFlyDown"),
        _calls(round_button("CruiseBtn", 100, (-440, 210), br, (0.85, 0.55, 0.2, 1), "HudIcon_Speed", "巡航"),
               "OnXunHangDown"),
        skills],
        "controls": [stick], "portrait": "HeroFace_Iron",
        "fields": {"wuDiBtn": "Jinneg_Btn/JinegBtn/WuDi", "layzerBtn": "Jinneg_Btn/JinegBtn/JiGuang",
                   "darkHoleBtn": "Jinneg_Btn/JinegBtn/DuckHole", "fitGroundBtn": "Jinneg_Btn/JinegBtn/FitGround"},
        "adapter": {"eventIRONCtrl": "/" + NAME, "joystick": "FlyStick"}}


def hero_bindings(hud):
    """His actions on keys and the pad: the flight stick up and down (Space / C, the pad's shoulders),
    landing, cruise and the four skills (the pound on the right stick's button: the pad's A is the bomb's
    and the car door's); landed at a car's door, into it (F / A), driving it and out (G / B) as the strong
    hero does."""
    b = lambda n: hud + "/Jinneg_Btn/" + n  # noqa: E731
    return [
        # Space brakes the car he drives, where the flight stick is away
        {"name": "fly", "kind": "stick", "target": hud + "/FlyStick", "keys": {"up": "space", "down": "c"}, "shares": ["brake"]},
        {"name": "flypad", "kind": "stick", "target": hud + "/FlyStick",
         "keys": {"up": "pad_rightshoulder", "down": "pad_leftshoulder"}},
        {"name": "land", "kind": "button", "target": b("LandBtn"), "key": "g", "pad": "b", "shares": ["leave"]},
        {"name": "cruise", "kind": "button", "target": b("CruiseBtn"), "key": "v", "pad": "x"},
        {"name": "dash", "kind": "button", "target": b("JinegBtn/WuDi"), "key": "1", "pad": "y"},
        {"name": "pound", "kind": "button", "target": b("JinegBtn/FitGround"), "key": "2", "pad": "rightstick"},
        {"name": "laser", "kind": "button", "target": b("JinegBtn/JiGuang"), "key": "3", "pad": "dpup"},
        {"name": "blackhole", "kind": "button", "target": b("JinegBtn/DuckHole"), "key": "4", "pad": "dpright"},
    ] + [d for d in hulk.hero_bindings(hud) if d["name"] in ("drive", "brake", "enter", "leave")]


def look():
    """His skinned model: a red and gold suit of armour, its helmet over the whole head."""
    from contentgen.humanoid import Look
    return Look(shoulders=1.12, chest=1.12, limbs=1.08, armour=True, helmet="full", boots=True, belt=False,
                colors={"Armour": [0.72, 0.1, 0.08, 1], "Accent": [0.92, 0.7, 0.18, 1], "Helmet": [0.72, 0.1, 0.08, 1],
                        "Trousers": [0.72, 0.1, 0.08, 1], "Boots": [0.92, 0.7, 0.18, 1]})
