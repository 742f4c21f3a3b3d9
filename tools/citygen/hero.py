"""The city's cast and controls: the strong hero with its state machine, clips and look, the camera rig,
the HUD with its panels, the skill effects and the managers. Used by citygen.py."""

HERO = "绿巨人"
HERO_LAYER = 8
GREEN = [0.32, 0.62, 0.22, 1]
DARK_GREEN = [0.2, 0.42, 0.14, 1]
PURPLE = [0.38, 0.2, 0.5, 1]


def throwable_components(tag_fields):
    f = {"isGrabable": True}
    f.update(tag_fields)
    return [{"type": "Modularity.ArticalTag", "fields": f}]


def car_components():
    return [{"type": "Modularity.ParkedCar", "fields": {"blood": 1000}}]


# ---- the hero's look, clips and state machine ------------------------------------------------------------

def model():
    def p(bone, name, prim, size, offset=(0, 0, 0), color=GREEN, skin=True, rot=None):
        d = {"bone": bone, "name": name, "primitive": prim, "size": list(size), "offset": list(offset), "color": color}
        if rot:
            d["rotation"] = list(rot)
        if not skin:
            d["skin"] = False
        return d

    purple = PURPLE
    return {"parts": [
        p("Hips", "Shorts", "box", (0.46, 0.24, 0.3), color=purple),
        p("Spine", "Belly", "box", (0.44, 0.26, 0.28), (0, 0.1, 0)),
        p("Chest", "Torso", "box", (0.66, 0.36, 0.36), (0, 0.14, 0.0)),
        p("Chest", "PecL", "sphere", (0.26, 0.2, 0.14), (-0.13, 0.18, 0.15), DARK_GREEN),
        p("Chest", "PecR", "sphere", (0.26, 0.2, 0.14), (0.13, 0.18, 0.15), DARK_GREEN),
        p("Chest", "Traps", "box", (0.5, 0.12, 0.26), (0, 0.33, -0.02), DARK_GREEN),
        p("Neck", "NeckSkin", "cylinder", (0.18, 0.1, 0.18), (0, 0.04, 0)),
        p("Head", "Face", "sphere", (0.27, 0.3, 0.28), (0, 0.12, 0.02)),
        p("Head", "Brow", "box", (0.24, 0.05, 0.08), (0, 0.17, 0.13), DARK_GREEN),
        p("Head", "Hair", "sphere", (0.29, 0.15, 0.29), (0, 0.22, -0.02), [0.08, 0.08, 0.06, 1], skin=False),
        p("Head", "Jaw", "box", (0.2, 0.08, 0.14), (0, 0.02, 0.08)),
        p("LeftUpperArm", "LeftBiceps", "capsule", (0.2, 0.34, 0.2), (0, -0.14, 0)),
        p("RightUpperArm", "RightBiceps", "capsule", (0.2, 0.34, 0.2), (0, -0.14, 0)),
        p("LeftUpperArm", "LeftShoulder", "sphere", (0.24, 0.22, 0.24), (0, 0.0, 0), DARK_GREEN),
        p("RightUpperArm", "RightShoulder", "sphere", (0.24, 0.22, 0.24), (0, 0.0, 0), DARK_GREEN),
        p("LeftLowerArm", "LeftForearm", "capsule", (0.17, 0.32, 0.17), (0, -0.14, 0)),
        p("RightLowerArm", "RightForearm", "capsule", (0.17, 0.32, 0.17), (0, -0.14, 0)),
        p("LeftHand", "LeftFist", "sphere", (0.17, 0.17, 0.17), (0, -0.06, 0), DARK_GREEN),
        p("RightHand", "RightFist", "sphere", (0.17, 0.17, 0.17), (0, -0.06, 0), DARK_GREEN),
        p("LeftUpperLeg", "LeftThigh", "capsule", (0.22, 0.44, 0.22), (0, -0.2, 0), purple),
        p("RightUpperLeg", "RightThigh", "capsule", (0.22, 0.44, 0.22), (0, -0.2, 0), purple),
        p("LeftLowerLeg", "LeftShin", "capsule", (0.16, 0.42, 0.16), (0, -0.2, 0)),
        p("RightLowerLeg", "RightShin", "capsule", (0.16, 0.42, 0.16), (0, -0.2, 0)),
        p("LeftFoot", "LeftSole", "box", (0.15, 0.09, 0.28), (0, -0.05, 0.05), DARK_GREEN),
        p("RightFoot", "RightSole", "box", (0.15, 0.09, 0.28), (0, -0.05, 0.05), DARK_GREEN),
    ]}


def clips():
    arms_wide = {"LeftUpperArm": {"roll": [-14, 2, 0]}, "RightUpperArm": {"roll": [14, -2, 0]}}
    idle = {"name": "Idle", "length": 2.0, "loop": True, "cycle": dict(arms_wide, **{
        "Spine": {"pitch": [6, 1.5, 0]}, "Chest": {"pitch": [2, 1.5, 0.1]},
        "Head": {"pitch": [4, 2, 0.2], "yaw": [0, 4, 0, 0.5]},
        "LeftLowerArm": {"pitch": [-20, 3, 0]}, "RightLowerArm": {"pitch": [-20, 3, 0]}})}
    fight_idle = {"name": "FightIdle", "length": 1.0, "loop": True, "cycle": {
        "Spine": {"pitch": [14, 2, 0]}, "LeftUpperLeg": {"pitch": [-18, 2, 0]}, "RightUpperLeg": {"pitch": [10, 2, 0]},
        "LeftLowerLeg": {"pitch": [20, 2, 0]}, "RightLowerLeg": {"pitch": [12, 2, 0]},
        "LeftUpperArm": {"pitch": [-55, 4, 0], "roll": [-18, 0, 0]}, "RightUpperArm": {"pitch": [-50, 4, 0.5], "roll": [18, 0, 0]},
        "LeftLowerArm": {"pitch": [-95, 5, 0]}, "RightLowerArm": {"pitch": [-100, 5, 0.5]}}}
    carry_idle = {"name": "CarryIdle", "length": 1.6, "loop": True, "cycle": {
        "Spine": {"pitch": [-4, 1, 0]},
        "LeftUpperArm": {"pitch": [-165, 3, 0], "roll": [-12, 0, 0]}, "RightUpperArm": {"pitch": [-165, 3, 0], "roll": [12, 0, 0]},
        "LeftLowerArm": {"pitch": [-25, 2, 0]}, "RightLowerArm": {"pitch": [-25, 2, 0]}}}
    run = {"name": "Run", "length": 0.62, "loop": True, "cycle": dict({
        "Hips": {"yaw": [0, 7, 0]}, "Spine": {"pitch": [18, 3, 0, 2]},
        "LeftUpperLeg": {"pitch": [-12, -52, 0]}, "RightUpperLeg": {"pitch": [-12, 52, 0]},
        "LeftLowerLeg": {"pitch": [50, 40, 0.25]}, "RightLowerLeg": {"pitch": [50, 40, 0.75]},
        "LeftUpperArm": {"pitch": [-10, 55, 0], "roll": [-18, 0, 0]}, "RightUpperArm": {"pitch": [-10, -55, 0], "roll": [18, 0, 0]},
        "LeftLowerArm": {"pitch": [-85, 10, 0]}, "RightLowerArm": {"pitch": [-85, 10, 0]}}),
        "events": [{"time": 0.155, "op": "FoorAudio"}, {"time": 0.465, "op": "FoorAudio"}]}
    sprint = dict(run, name="Sprint", length=0.45,
                  events=[{"time": 0.11, "op": "FoorAudio"}, {"time": 0.335, "op": "FoorAudio"}])
    sprint["cycle"] = dict(run["cycle"], Spine={"pitch": [30, 3, 0, 2]})
    carry_run = {"name": "CarryRun", "length": 0.62, "loop": True, "cycle": {
        "Spine": {"pitch": [6, 2, 0, 2]},
        "LeftUpperLeg": {"pitch": [-12, -45, 0]}, "RightUpperLeg": {"pitch": [-12, 45, 0]},
        "LeftLowerLeg": {"pitch": [45, 35, 0.25]}, "RightLowerLeg": {"pitch": [45, 35, 0.75]},
        "LeftUpperArm": {"pitch": [-165, 3, 0], "roll": [-12, 0, 0]}, "RightUpperArm": {"pitch": [-165, 3, 0], "roll": [12, 0, 0]},
        "LeftLowerArm": {"pitch": [-25, 2, 0]}, "RightLowerArm": {"pitch": [-25, 2, 0]}},
        "events": [{"time": 0.155, "op": "FoorAudio"}, {"time": 0.465, "op": "FoorAudio"}]}

    def strike(name, arm, other, length=0.6, blow=0.25, spine_yaw=25, big=False):
        up, low = arm + "UpperArm", arm + "LowerArm"
        sign = 1 if arm == "Right" else -1
        keys = {
            "Spine": [[0, 10, 0, 0], [blow * 0.6, 10, -spine_yaw * sign, 0], [blow, 16, spine_yaw * sign, 0], [length, 10, 0, 0]],
            up: [[0, -50, 0, 0], [blow * 0.6, -40, 0, 30 * sign], [blow, -95 if not big else -150, 0, 6 * sign],
                 [blow + 0.15, -85, 0, 10 * sign], [length, -50, 0, 0]],
            low: [[0, -95, 0, 0], [blow * 0.6, -120, 0, 0], [blow, -8, 0, 0], [blow + 0.15, -30, 0, 0], [length, -95, 0, 0]],
            other + "UpperArm": [[0, -55, 0, 0], [blow, -40, 0, -15 * sign], [length, -55, 0, 0]],
            other + "LowerArm": [[0, -100, 0, 0], [blow, -120, 0, 0], [length, -100, 0, 0]],
            "LeftUpperLeg": [[0, -15, 0, 0], [blow, -25, 0, 0], [length, -15, 0, 0]],
            "RightUpperLeg": [[0, 10, 0, 0], [blow, 18, 0, 0], [length, 10, 0, 0]],
        }
        return {"name": name, "length": length, "loop": False, "keys": keys,
                "events": [{"time": blow, "op": "OnFit"}, {"time": blow + 0.12, "op": "FitEnd", "int": 1}]}

    swing = {"name": "Swing", "length": 0.7, "loop": False, "keys": {
        "Spine": [[0, -5, 0, 0], [0.3, 25, 0, 0], [0.7, -5, 0, 0]],
        "LeftUpperArm": [[0, -165, 0, -12], [0.3, -60, 0, -12], [0.7, -165, 0, -12]],
        "RightUpperArm": [[0, -165, 0, 12], [0.3, -60, 0, 12], [0.7, -165, 0, 12]]},
        "events": [{"time": 0.3, "op": "OnFit"}, {"time": 0.42, "op": "FitEnd", "int": 2}]}
    kick = {"name": "Kick", "length": 0.7, "loop": False, "keys": {
        "RightUpperLeg": [[0, 0, 0, 0], [0.3, -95, 0, 0], [0.7, 0, 0, 0]],
        "RightLowerLeg": [[0, 0, 0, 0], [0.2, 80, 0, 0], [0.3, 5, 0, 0], [0.7, 0, 0, 0]],
        "Spine": [[0, 0, 0, 0], [0.3, -12, 0, 0], [0.7, 0, 0, 0]]},
        "events": [{"time": 0.3, "op": "OnFit"}, {"time": 0.42, "op": "FitEnd", "int": 3}]}
    pick = {"name": "Pick", "length": 0.8, "loop": False, "keys": {
        "Spine": [[0, 0, 0, 0], [0.3, 55, 0, 0], [0.8, -4, 0, 0]],
        "LeftUpperLeg": [[0, 0, 0, 0], [0.3, -50, 0, 0], [0.8, 0, 0, 0]],
        "RightUpperLeg": [[0, 0, 0, 0], [0.3, -50, 0, 0], [0.8, 0, 0, 0]],
        "LeftLowerLeg": [[0, 0, 0, 0], [0.3, 70, 0, 0], [0.8, 0, 0, 0]],
        "RightLowerLeg": [[0, 0, 0, 0], [0.3, 70, 0, 0], [0.8, 0, 0, 0]],
        "LeftUpperArm": [[0, 0, 0, -12], [0.3, -60, 0, -12], [0.8, -165, 0, -12]],
        "RightUpperArm": [[0, 0, 0, 12], [0.3, -60, 0, 12], [0.8, -165, 0, 12]]},
        "events": [{"time": 0.32, "op": "OnPick"}]}
    throw = {"name": "Throw", "length": 0.7, "loop": False, "keys": {
        "Spine": [[0, -10, 0, 0], [0.25, -18, 0, 0], [0.4, 25, 0, 0], [0.7, 6, 0, 0]],
        "LeftUpperArm": [[0, -165, 0, -12], [0.25, -185, 0, -12], [0.4, -70, 0, -12], [0.7, -14, 0, -14]],
        "RightUpperArm": [[0, -165, 0, 12], [0.25, -185, 0, 12], [0.4, -70, 0, 12], [0.7, -14, 0, 14]]},
        "events": [{"time": 0.4, "op": "Throw"}]}
    pound = {"name": "GroundPound", "length": 0.9, "loop": False, "keys": {
        "Spine": [[0, 0, 0, 0], [0.25, -15, 0, 0], [0.4, 45, 0, 0], [0.9, 6, 0, 0]],
        "LeftUpperArm": [[0, -14, 0, -14], [0.25, -175, 0, -20], [0.4, -40, 0, -10], [0.9, -14, 0, -14]],
        "RightUpperArm": [[0, -14, 0, 14], [0.25, -175, 0, 20], [0.4, -40, 0, 10], [0.9, -14, 0, 14]],
        "LeftUpperLeg": [[0, 0, 0, 0], [0.4, -40, 0, 0], [0.9, 0, 0, 0]],
        "RightUpperLeg": [[0, 0, 0, 0], [0.4, -40, 0, 0], [0.9, 0, 0, 0]],
        "LeftLowerLeg": [[0, 0, 0, 0], [0.4, 60, 0, 0], [0.9, 0, 0, 0]],
        "RightLowerLeg": [[0, 0, 0, 0], [0.4, 60, 0, 0], [0.9, 0, 0, 0]]}}
    fall = {"name": "Fall", "length": 0.8, "loop": True, "cycle": {
        "LeftUpperArm": {"pitch": [-120, 10, 0], "roll": [-40, 0, 0]}, "RightUpperArm": {"pitch": [-120, 10, 0.5], "roll": [40, 0, 0]},
        "LeftUpperLeg": {"pitch": [-30, 10, 0]}, "RightUpperLeg": {"pitch": [-10, 10, 0.5]},
        "LeftLowerLeg": {"pitch": [40, 5, 0]}, "RightLowerLeg": {"pitch": [30, 5, 0]}}}
    breathe = {"name": "Breathe", "length": 2.0, "loop": True, "cycle": {"Neck": {"pitch": [0, 1, 0]}}}
    return {"clips": [idle, fight_idle, carry_idle, run, sprint, carry_run,
                      strike("Punch1", "Right", "Left"), strike("Punch2", "Left", "Right"),
                      strike("Punch3", "Right", "Left", length=0.75, blow=0.32, spine_yaw=35, big=True),
                      swing, kick, pick, throw, pound, fall, breathe]}


def controller():
    def cond(*c):
        return [list(x) for x in c]

    states = [
        {"name": "Idle", "blend": {"parameter": "IdleType", "motions": [
            {"clip": "Hulk/FightIdle", "threshold": 0}, {"clip": "Hulk/CarryIdle", "threshold": 1},
            {"clip": "Hulk/Idle", "threshold": 2}]}},
        {"name": "Move", "blend": {"parameter": "Speed", "motions": [
            {"clip": "Hulk/CarryRun", "threshold": 1.9}, {"clip": "Hulk/Run", "threshold": 2}, {"clip": "Hulk/Sprint", "threshold": 4}]}},
        {"name": "Punch1", "clip": "Hulk/Punch1", "loop": False},
        {"name": "Punch2", "clip": "Hulk/Punch2", "loop": False},
        {"name": "Punch3", "clip": "Hulk/Punch3", "loop": False},
        {"name": "Swing", "clip": "Hulk/Swing", "loop": False},
        {"name": "Kick", "clip": "Hulk/Kick", "loop": False},
        {"name": "Pick", "clip": "Hulk/Pick", "loop": False},
        {"name": "Throw", "clip": "Hulk/Throw", "loop": False},
        {"name": "GroundPound", "clip": "Hulk/GroundPound", "loop": False},
        {"name": "Fall", "clip": "Hulk/Fall", "loop": True},
    ]
    punch = ("FitIndex", "equals", 3)
    tr = []
    for src in ("Idle", "Move"):
        tr += [
            {"from": src, "to": "Punch1", "conditions": cond(punch, ("FitType", "equals", 1)), "duration": 0.08},
            {"from": src, "to": "Swing", "conditions": cond(punch, ("FitType", "equals", 2)), "duration": 0.08},
            {"from": src, "to": "Kick", "conditions": cond(punch, ("FitType", "equals", 3)), "duration": 0.08},
        ]
    tr += [
        {"from": "Any", "to": "Fall", "conditions": cond(("Fall",)), "duration": 0.1},
        {"from": "Fall", "to": "Idle", "conditions": cond(("Fall", "false")), "duration": 0.1},
        {"from": "Any", "to": "Pick", "conditions": cond(("Pick",)), "duration": 0.08},
        {"from": "Any", "to": "Throw", "conditions": cond(("PickDown",)), "duration": 0.08},
        {"from": "Any", "to": "GroundPound", "conditions": cond(("FitGround",)), "duration": 0.08},
        {"from": "Idle", "to": "Move", "conditions": cond(("Speed", "greater", 0.1)), "duration": 0.12},
        {"from": "Move", "to": "Idle", "conditions": cond(("Speed", "less", 0.1)), "duration": 0.12},
        # the next blow of a combo, once this one has ended (FitEnd) and the fight button was pressed again
        {"from": "Punch1", "to": "Punch2", "conditions": cond(punch, ("FitType", "equals", 1)), "exitTime": 0.66,
         "duration": 0.06},
        {"from": "Punch2", "to": "Punch3", "conditions": cond(punch, ("FitType", "equals", 1)), "exitTime": 0.66,
         "duration": 0.06},
        {"from": "Punch3", "to": "Punch1", "conditions": cond(punch, ("FitType", "equals", 1)), "exitTime": 0.6,
         "duration": 0.06},
    ]
    for s in ("Punch1", "Punch2", "Punch3", "Swing", "Kick", "Pick", "Throw", "GroundPound"):
        tr.append({"from": s, "to": "Idle", "exitTime": 0.95, "duration": 0.1})
    tr = [t for t in tr if not (t["from"] == t["to"])]
    breathe = [{"name": "Breathe", "clip": "Hulk/Breathe", "loop": True}]
    return {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0}, {"name": "MoveDir", "type": "float", "default": 0},
            {"name": "IdleType", "type": "float", "default": 2}, {"name": "Fall", "type": "bool"},
            {"name": "FitType", "type": "int", "default": 0}, {"name": "FitIndex", "type": "int", "default": 0},
            {"name": "BeAttack", "type": "bool"}, {"name": "GiftSkill", "type": "int", "default": 0},
            {"name": "Pick", "type": "trigger"}, {"name": "PickDown", "type": "trigger"},
            {"name": "FitGround", "type": "trigger"}],
        "layers": [
            {"name": "Base Layer", "weight": 1, "ikPass": True, "default": "Idle", "states": states, "transitions": tr},
            {"name": "Moving", "weight": 0, "mask": ["Neck"], "default": "Breathe", "states": breathe},
            {"name": "Standing", "weight": 1, "mask": ["Neck"], "default": "Breathe", "states": breathe}]}


def assets():
    return {"models/Hulk": model(), "clips/Hulk": clips(), "controllers/Hulk": controller(), "input/FreeModeGame": input_map()}


def input_map():
    hud = "/Canvas/MainUI"
    b = [
        {"name": "move", "kind": "stick", "target": hud + "/JoystickMove",
         "keys": {"up": "w", "left": "a", "down": "s", "right": "d"}, "pad": "left"},
        {"name": "look", "kind": "drag", "target": hud + "/CameraArea", "pad": "right", "mouse": "right", "speed": 600},
        {"name": "drive", "kind": "stick", "target": hud + "/DriveUI/DriveStick",
         "keys": {"up": "w", "left": "a", "down": "s", "right": "d"}, "pad": "left"},
        # the car's brake: no control on screen, read by the drivable car (rebindable like the rest)
        {"name": "brake", "kind": "button", "target": "", "key": "space"},
        {"name": "fight", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/FitBtn", "key": "j", "pad": "x"},
        {"name": "dash", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/WuDi", "key": "1", "pad": "y"},
        {"name": "pound", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/FitGround", "key": "2", "pad": "b"},
        {"name": "laser", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/JiGuang", "key": "3", "pad": "dpup"},
        {"name": "blackhole", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/DuckHole", "key": "4", "pad": "dpright"},
        {"name": "pickup", "kind": "button", "target": hud + "/Jinneg_Btn/CatchBtn", "key": "e", "pad": "leftshoulder"},
        {"name": "throw", "kind": "button", "target": hud + "/Jinneg_Btn/ThrowBtn", "key": "q", "pad": "rightshoulder"},
        {"name": "enter", "kind": "button", "target": hud + "/EnterDrive/DriveBtn", "key": "f", "pad": "a"},
        {"name": "leave", "kind": "button", "target": hud + "/DriveDownBtn", "key": "g", "pad": "b"},
        {"name": "heal", "kind": "button", "target": hud + "/ReCoverBtn", "key": "h", "pad": "dpdown"},
        {"name": "speed", "kind": "button", "target": hud + "/SpeedSwichBtn", "key": "r", "pad": "dpleft"},
        {"name": "settings", "kind": "button", "target": hud + "/SetBtn", "key": "escape", "pad": "start"},
    ]
    return {"bindings": b}


# ---- templates --------------------------------------------------------------------------------------------

def templates(obj, comp, mesh, box_collider, visual):
    t = {}
    blast = obj("Blast", comps=[{"type": "eng.ParticleSystem", "fields": {
        "duration": 0.4, "loop": False, "startLifetime": 0.5, "startSpeed": 6, "startSize": 0.6, "burst": 30,
        "startColor": [1, 0.8, 0.3, 1], "endColor": [0.5, 0.2, 0.1, 0], "maxParticles": 60}}],
        children=[visual("Flash", "sphere", (1.0, 0.75, 0.3), scale=(1.6, 1.6, 1.6))])
    t["City/Explosion"] = obj("Explosion", comps=[comp("Modularity.EffectCtrl", idamage=80, radius=3.0)],
                              children=[blast])
    t["City/HeroRocket"] = obj("HeroRocket", children=[
        obj("Head", comps=[box_collider([0.3, 0.3, 0.9], trigger=True),
                           comp("Modularity.RocketMoce", isPlayer=True, expor="City/Explosion", force=1.0, speed=28.0,
                                idamage=120)],
            children=[obj("Flame", pos=[0, 0, -0.55], comps=[{"type": "eng.ParticleSystem", "fields": {
                "loop": True, "startLifetime": 0.3, "startSpeed": 2, "startSize": 0.3, "emissionRate": 40,
                "startColor": [1, 0.7, 0.2, 1], "endColor": [0.4, 0.4, 0.4, 0]}}]),
                      obj("BlastPoint", pos=[0, 0, 0.5]),
                      visual("Body", "cylinder", (0.85, 0.85, 0.88), rot=(90, 0, 0), scale=(0.22, 0.4, 0.22)),
                      visual("Tip", "cone", (0.9, 0.2, 0.15), pos=(0, 0, 0.5), rot=(90, 0, 0), scale=(0.22, 0.25, 0.22))])])
    t["City/HeroBullet"] = obj("HeroBullet", children=[
        obj("Head", comps=[box_collider([0.2, 0.2, 0.5], trigger=True),
                           comp("Modularity.RocketMoce", isPlayer=True, speed=70.0, idamage=10, life=1.5)],
            children=[visual("Tracer", "box", (1.0, 0.9, 0.4), scale=(0.08, 0.08, 0.6))])])
    t["City/HeroLaserShot"] = obj("HeroLaserShot", children=[
        obj("Head", comps=[box_collider([0.2, 0.2, 0.8], trigger=True),
                           comp("Modularity.RocketMoce", isPlayer=True, speed=90.0, idamage=20, life=1.2)],
            children=[visual("Beam", "box", (0.3, 1.0, 0.9), scale=(0.06, 0.06, 1.2))])])
    t["City/Wingman"] = obj("Wingman", comps=[comp("eng.Rigidbody", useGravity=False, isKinematic=True)], children=[
        visual("Fuselage", "capsule", (0.7, 0.72, 0.76), rot=(90, 0, 0), scale=(0.9, 2.2, 0.9)),
        visual("Wings", "box", (0.45, 0.5, 0.58), scale=(4.2, 0.12, 1.1)),
        visual("Tail", "box", (0.45, 0.5, 0.58), pos=(0, 0.5, -1.0), scale=(0.12, 0.9, 0.6)),
        visual("Canopy", "sphere", (0.15, 0.3, 0.45), pos=(0, 0.35, 0.5), scale=(0.5, 0.4, 0.9)),
        obj("Player_2017FeiDan", pos=[0, 0, 1.4])])
    t["City/DashAura"] = obj("DashAura", children=[
        obj("Sparks", pos=[0, 1, 0], comps=[{"type": "eng.ParticleSystem", "fields": {
            "loop": True, "startLifetime": 0.5, "startSpeed": 1.5, "startSize": 0.25, "emissionRate": 60,
            "coneAngle": 180, "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.5, 0.1, 0]}}]),
        obj("Ring", pos=[0, 0.1, 0], scale=[2.2, 0.05, 2.2], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "cylinder", "color": [1, 0.85, 0.2, 0.45], "renderMode": 2}}])])
    t["City/RecoverEffect"] = obj("RecoverEffect", children=[
        obj("Glow", pos=[0, 1, 0], comps=[{"type": "eng.ParticleSystem", "fields": {
            "loop": True, "startLifetime": 1.0, "startSpeed": 1.2, "startSize": 0.3, "emissionRate": 30, "gravity": -0.5,
            "coneAngle": 60, "startColor": [0.4, 1, 0.5, 1], "endColor": [0.8, 1, 0.8, 0]}}])])
    t["City/HeadLaser"] = obj("HeadLaser", children=[
        obj("Beam", pos=[0, 0, 2.5], scale=[0.12, 0.12, 5], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "box", "color": [1, 0.2, 0.15, 0.8], "renderMode": 2}}]),
        visual("Sphere", "sphere", (1.0, 0.4, 0.3), pos=(0, 0, 5), scale=(0.5, 0.5, 0.5))])
    t["City/GroundPound"] = obj("GroundPound", comps=[comp("Modularity.EffectCtrl", idamage=150, radius=6.0)], children=[
        obj("Dust", pos=[0, 0.2, 0], comps=[{"type": "eng.ParticleSystem", "fields": {
            "duration": 0.5, "loop": False, "startLifetime": 0.9, "startSpeed": 7, "startSize": 0.8, "burst": 50,
            "coneAngle": 85, "startColor": [0.7, 0.62, 0.5, 1], "endColor": [0.5, 0.45, 0.4, 0], "maxParticles": 80}}]),
        obj("Crack", pos=[0, 0.06, 0], scale=[5, 0.04, 5], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "cylinder", "color": [0.2, 0.15, 0.1, 0.85], "renderMode": 2}}])])
    t["City/BlackHole"] = obj("BlackHole", scale=[2.5, 2.5, 2.5], children=[
        visual("Core", "sphere", (0.05, 0.02, 0.08), scale=(1.4, 1.4, 1.4)),
        obj("Disk", scale=[3.2, 0.05, 3.2], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "cylinder", "color": [0.55, 0.2, 0.9, 0.55], "renderMode": 2}}]),
        obj("Swirl", comps=[{"type": "eng.ParticleSystem", "fields": {
            "loop": True, "startLifetime": 0.8, "startSpeed": -3, "startSize": 0.35, "emissionRate": 50,
            "coneAngle": 180, "startColor": [0.7, 0.4, 1, 1], "endColor": [0.1, 0, 0.2, 0]}}])])
    t["City/EnergyBall"] = obj("EnergyBall", scale=[0.2, 0.2, 0.2], comps=[
        {"type": "eng.SphereCollider", "enabled": False, "fields": {"radius": 0.5, "isTrigger": True}},
        comp("eng.Rigidbody", useGravity=False)], children=[
        obj("Head", comps=[comp("Modularity.RocketMoce", enabled=False, isPlayer=True, expor="City/Explosion", speed=20.0,
                                idamage=300, life=9.0)]),
        visual("Ball", "sphere", (0.4, 0.8, 1.0), scale=(1, 1, 1))])
    return t


# ---- scene objects -------------------------------------------------------------------------------------------

def ui_rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=None):
    f = {"sizeDelta": list(size), "anchoredPosition": list(pos), "anchorMin": list(amin), "anchorMax": list(amax or amin)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "eng.ui.RectTransform", "fields": f}


def ui_image(color, fill=None, raycast=True, sprite=None, fill_amount=None):
    f = {"color": list(color)}
    if fill is not None:
        f["fillMethod"] = fill
    if fill_amount is not None:
        f["fillAmount"] = fill_amount
    if not raycast:
        f["raycastTarget"] = False
    if sprite:
        f["sprite"] = sprite
    return {"type": "eng.ui.Image", "fields": f}


def ui_text(s, size=24, color=(1, 1, 1, 1), align=4):
    return {"type": "eng.ui.Text", "fields": {"text": s, "fontSize": size, "alignment": align, "raycastTarget": False,
                                              "color": list(color)}}


def node(name, size, pos=(0, 0), amin=(0.5, 0.5), comps=(), children=(), active=None, amax=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = [ui_rect(size, pos, amin, amax)] + list(comps)
    if children:
        o["children"] = list(children)
    return o


def label(text, size, font=24, color=(1, 1, 1, 1), pos=(0, 0), name="Label"):
    return node(name, size, pos, comps=[ui_text(text, font, color)])


def button(name, size, pos, amin, color, text=None, font=24, children=(), group=False, ice=False, active=None,
           sprite=None):
    comps = [ui_image(color, sprite=sprite), {"type": "eng.ui.Button", "fields": {}}]
    if group:
        comps.append({"type": "eng.ui.CanvasGroup", "fields": {}})
    kids = []
    if text is not None:
        kids.append(label(text, size, font))
    if ice:
        # the cooldown shade takes the button's own shape
        kids.append(node("IceFile", size, comps=[ui_image((0, 0, 0, 0.6), fill=3, raycast=False, fill_amount=0,
                                                          sprite=sprite)]))
    kids += list(children)
    return node(name, size, pos, amin, comps, kids, active)


def stretch(name, comps=(), children=(), active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = [ui_rect((0, 0), (0, 0), (0, 0), (1, 1))] + list(comps)
    if children:
        o["children"] = list(children)
    return o


def panel_info(name, kind):
    return {"name": name, "scenceType": 1, "panelType": kind}


def hud():
    skill_color = (0.18, 0.22, 0.32, 0.92)
    br = (1, 0)
    skills = node("JinegBtn", (0, 0), (0, 0), (0, 0), amax=(1, 1), children=[
        button("FitBtn", (150, 150), (-120, 120), br, (0.75, 0.25, 0.2, 0.95), "拳", 44),
        button("WuDi", (96, 96), (-300, 80), br, skill_color, "冲刺", 22, group=True, ice=True, sprite="SkillIcon_WuDi"),
        button("FitGround", (96, 96), (-290, 200), br, skill_color, "捶地", 22, group=True, ice=True,
               sprite="SkillIcon_ChuiDiBan"),
        button("JiGuang", (96, 96), (-200, 290), br, skill_color, "激光", 22, group=True, ice=True, sprite="SkillIcon_JiGuang"),
        button("DuckHole", (96, 96), (-75, 310), br, skill_color, "黑洞", 22, group=True, ice=True, sprite="SkillIcon_HeiDong"),
    ])
    kids = [
        node("CameraArea", (0, 0), (0, 0), (0, 0), amax=(1, 1),
             comps=[ui_image((1, 1, 1, 0)), {"type": "Modularity.CameraRotate", "fields": {"cameraFollow": "/Camera Track Targets"}}]),
        node("RoleRole", (96, 96), (70, -64), (0, 1), comps=[ui_image((1, 1, 1, 1), raycast=False, sprite="RolePortrait_2")]),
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
        button("SetBtn", (64, 64), (-60, -45), (1, 1), (0.3, 0.32, 0.4, 0.95), "设", 28),
        button("ReloadBtn", (64, 64), (-140, -45), (1, 1), (0.3, 0.32, 0.4, 0.95), "重", 28),
        button("SpeedSwichBtn", (84, 50), (-60, -120), (1, 1), (0.25, 0.4, 0.3, 0.95), "跑速", 20),
        button("ClearCrimeBtn", (110, 50), (-380, -120), (1, 1), (0.55, 0.2, 0.2, 0.95), "清除犯罪", 18),
        button("LevelUpBtn", (84, 50), (-160, -120), (1, 1), (0.35, 0.3, 0.55, 0.95), "升级", 20),
        button("ReCoverBtn", (84, 84), (-60, 430), (1, 0), (0.2, 0.6, 0.3, 0.95), "回血", 22),
        # the hero's own buttons: the group goes while the hero sits in a car
        node("Jinneg_Btn", (0, 0), (0, 0), (0, 0), amax=(1, 1), children=[
            button("CatchBtn", (100, 100), (-440, 80), (1, 0), (0.2, 0.45, 0.6, 0.95), "举", 36),
            button("ThrowBtn", (100, 100), (-440, 200), (1, 0), (0.6, 0.45, 0.2, 0.95), "扔", 36, active=False),
            skills]),
        node("JoystickMove", (320, 320), (200, 180), (0, 0), comps=[
            ui_image((1, 1, 1, 0.03)), {"type": "eng.ui.Joystick", "fields": {"radius": 100}},
            {"type": "Joystick", "fields": {"maxRadius": 100, "dynamic": False, "isUpHide": False,
                                            "handle": "Ring/Handle", "backGround": "Ring"}}], children=[
            node("Ring", (220, 220), comps=[ui_image((1, 1, 1, 0.8), raycast=False, sprite="stickBase")], children=[
                node("Handle", (90, 90), comps=[ui_image((1, 1, 1, 0.55), raycast=False, sprite="stickHandle")])])]),
        node("EnterDrive", (300, 120), (0, 150), (0.5, 0), active=False, children=[
            label("上车驾驶", (300, 40), 26, (1, 1, 0.7, 1), (0, 40), name="Prompt"),
            button("DriveBtn", (160, 60), (0, -15), (0.5, 0.5), (0.2, 0.5, 0.8, 0.95), "上车", 26)]),
        button("DriveDownBtn", (140, 70), (-120, 120), (1, 0), (0.7, 0.3, 0.2, 0.95), "下车", 26, active=False),
        node("DriveUI", (0, 0), (0, 0), (0, 0), amax=(1, 1), active=False, children=[
            node("DriveStick", (320, 320), (200, 180), (0, 0), comps=[
                ui_image((1, 1, 1, 0.05)), {"type": "eng.ui.Joystick", "fields": {"radius": 100}}], children=[
                node("Ring", (220, 220), comps=[ui_image((0.6, 0.8, 1, 0.8), raycast=False, sprite="stickBase")])]),
            # at the bottom edge, clear of the car the camera looks down on
            node("Hint", (560, 40), (0, 36), (0.5, 0), comps=[ui_text("驾驶中：W/S 油门，A/D 转向，空格 刹车", 22, (1, 1, 1, 0.9))])]),
        node("MessionBord", (620, 70), (0, -120), (0.5, 1), active=False,
             comps=[ui_image((0.05, 0.08, 0.15, 0.75), raycast=False), {"type": "eng.ui.CanvasGroup", "fields": {}}],
             children=[label("", (600, 60), 26, (1, 1, 0.85, 1), name="Info")]),
        node("MessionTrans", (900, 40), (0, -175), (0.5, 1), active=False,
             comps=[ui_image((0, 0, 0, 0.4), raycast=False)], children=[label("", (900, 40), 22, name="Mession")]),
        node("CirClearTrans", (300, 40), (-380, -170), (1, 1), active=False, children=[
            label("花费金币清除犯罪值", (300, 40), 18, (1, 0.6, 0.6, 1), name="Hint")]),
        node("BloodTrans", (10, 10), (0, 0), (0, 0), active=False, children=[
            node("BloodFile", (10, 10), comps=[ui_image((1, 0, 0, 1), fill=1, raycast=False)])]),
    ]
    b = lambda n: "Jinneg_Btn/JinegBtn/" + n  # noqa: E731
    main = {"type": "MainUI", "fields": {
        "panelInfo": panel_info("MainUI", 0), "reload": "ReloadBtn", "cirmeValueFile": "CrimeValue/CrimeFile",
        "hpValueFile": "HpBack/HpFile", "coinCount": "CoinBack/CoinCount", "lvTrans": "LvTrans", "bloodTrans": "BloodTrans",
        "wuDiBtn": b("WuDi"), "levelUpBtn": "LevelUpBtn", "layzerBtn": b("JiGuang"), "darkHoleBtn": b("DuckHole"),
        "fitGroundBtn": b("FitGround"), "reCoverBtn": "ReCoverBtn", "clearCrimeBtn": "ClearCrimeBtn",
        "speedSwichBtn": "SpeedSwichBtn", "messionTrans": "MessionTrans", "nowMess": "To patrol the city, to protect the city is our mission",
        "catchBtn": "Jinneg_Btn/CatchBtn", "throwBtn": "Jinneg_Btn/ThrowBtn", "setBtn": "SetBtn", "fitBtn": b("FitBtn"),
        "eventHulkCtrl": "/" + HERO, "driveBtn": "EnterDrive/DriveBtn", "driveDownBtn": "DriveDownBtn",
        "messionBord": "MessionBord", "cirClearTrans": "CirClearTrans", "showClear": -1}}
    adapter = {"type": "Modularity.MainUI", "fields": {"panelInfo": panel_info("FlyControls", 0)}}
    return stretch("MainUI", comps=[main, adapter], children=kids)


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


def hero_object(obj, comp, mesh, box_collider, visual, city):
    gifts = [
        {"giftSkillName": "超级强化", "skillType": 0, "skillObject": "SuperPower"},
        {"giftSkillName": "元气弹", "skillType": 1, "skillTemplate": "City/EnergyBall", "skillInitTrans": "ChargePoint"},
        {"giftSkillName": "超级激光", "skillType": 2, "skillObject": "SuperLaser"},
        {"giftSkillName": "黑洞", "skillType": 3, "skillTemplate": "City/BlackHole"},
        {"giftSkillName": "回血", "skillType": 4, "skillTemplate": "City/RecoverEffect"},
        {"giftSkillName": "无敌加速跑", "skillType": 5, "skillTemplate": "City/DashAura"},
        {"giftSkillName": "头顶激光", "skillType": 6, "skillTemplate": "City/HeadLaser", "skillInitTrans": "HeadPoint"},
        {"giftSkillName": "捶地板", "skillType": 7, "skillTemplate": "City/GroundPound"},
    ]
    rockets = ["RocketBay/Point_%d" % k for k in range(4)]
    slots = [{"liaoJiTran": "WingSlots/Slot_%d" % k, "isInit": False} for k in range(4)]
    bombs = ["City/HeroBullet"] * 17 + ["City/HeroLaserShot"] * 3
    skill = {"type": "Modularity.PlayerSkillCtrlBase", "fields": {
        "projectileActor": "Gun", "isJiateLinFit": False, "specialSkillType": 0, "fitDefault": 10,
        "rocletInfo": {"rocketMovePosList": rockets, "rocket": "City/HeroRocket", "rocktFireTime": 3},
        "rebortClass": {"rebort": ["City/Wingman"], "fireList": ["City/HeroBullet"], "liaoJiTrans": slots,
                        "rebortBornGroup": "/WingmanGroup"},
        "giftSkillInfo": gifts}}
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Hulk"}},
        {"type": "eng.CharacterModel", "fields": {"model": "Hulk"}},
        {"type": "eng.CharacterController", "fields": {"center": [0, 1.0, 0], "radius": 0.45, "height": 2.0}},
        {"type": "eng.Rigidbody", "fields": {"mass": 1, "useGravity": False, "constraints": 122}},
        {"type": "Modularity.PlayerMoveCtrl", "fields": {"playerType": 0, "speed": 5, "speedUp": 5, "falldownspeed": 15,
                                                           "setPos": ["/Spawners/EnemyBornTrans/Born_0"]}},
        {"type": "Modularity.HulkEventCtrl", "fields": {
            "mainUITrans": "/Canvas/MainUI", "cameraDriveTrans": "/Main Camera", "attackIdamage": 40,
            "catchTargetPos": "CatchTargetPos", "catchTargetTime": 0.25, "holdObject": "CatchCube",
            "fireFX": ["FireFX"], "lightFX": ["LightFX"]}},
        {"type": "Modularity.HulkAnimCtrl", "fields": {}},
        skill,
        {"type": "Modularity.MouseAim", "enabled": False, "fields": {}},
        {"type": "Modularity.PlayerEvent", "fields": {"fitPuTongNumberCount": 30, "fitTeShuNumberCount": 15, "fitType": 4}},
    ]
    fx = lambda name, color: obj(name, active=False, pos=[0, 1.2, 0], comps=[{"type": "eng.ParticleSystem", "fields": {  # noqa
        "loop": True, "startLifetime": 0.6, "startSpeed": 1.5, "startSize": 0.3, "emissionRate": 25, "coneAngle": 90,
        "startColor": color, "endColor": [color[0], color[1], color[2], 0]}}])
    kids = [
        obj("default040", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {}}]),
        obj("CatchCube", pos=[0, 1.0, 1.0], comps=[box_collider([1.8, 2.0, 1.8], trigger=True),
                                                   {"type": "Modularity.HoldObject", "fields": {}}]),
        obj("CatchTargetPos", pos=[0, 2.55, 0.15]),
        obj("大招", active=False, pos=[0, 1.2, 0], children=[
            obj("Shock", scale=[4, 0.1, 4], comps=[{"type": "eng.MeshRenderer", "fields": {
                "mesh": "cylinder", "color": [0.5, 1, 0.4, 0.4], "renderMode": 2}}])]),
        fx("FX_GroundCrack_Blast_01", [0.6, 0.5, 0.4, 1]),
        fx("PaoDanExpo", [1, 0.6, 0.2, 1]),
        fx("FireFX", [1, 0.45, 0.1, 1]),
        fx("LightFX", [0.6, 0.8, 1, 1]),
        obj("SuperPower", active=False, pos=[0, 1.1, 0], children=[
            obj("Aura", scale=[1.6, 1.3, 1.6], comps=[{"type": "eng.MeshRenderer", "fields": {
                "mesh": "sphere", "color": [0.4, 1, 0.3, 0.3], "renderMode": 2}}])]),
        obj("SuperLaser", active=False, pos=[0, 1.9, 0.4], children=[
            obj("Beam", pos=[0, 0, 10], scale=[0.35, 0.35, 20], comps=[{"type": "eng.MeshRenderer", "fields": {
                "mesh": "box", "color": [0.4, 1, 0.4, 0.7], "renderMode": 2}}])]),
        obj("HeadPoint", pos=[0, 2.05, 0.15]),
        obj("ChargePoint", pos=[0, 1.4, 0.9]),
        obj("Gun", pos=[0.45, 1.45, 0.6], comps=[{"type": "Modularity.projectileActor", "fields": {
            "spawnLocator": "Muzzle", "bombList": bombs, "isPlayer": True}}], children=[obj("Muzzle", pos=[0, 0, 0.3])]),
        obj("RocketBay", pos=[0, 1.8, -0.3], children=[
            obj("Point_%d" % k, pos=[x, y, 0.6]) for k, (x, y) in enumerate([(-1.4, 1.4), (1.4, 1.4), (-0.8, 2.1), (0.8, 2.1)])]),
        obj("WingSlots", children=[obj("Slot_%d" % k, pos=[x, y, z]) for k, (x, y, z) in
                                   enumerate([(-3, 3, -1.5), (3, 3, -1.5), (-5, 3.6, -3), (5, 3.6, -3)])]),
    ]
    return obj(HERO, tag="Player", layer=HERO_LAYER, pos=[0, 0, 0], scale=[1.25, 1.25, 1.25], comps=comps, children=kids)


def scene_objects(obj, comp, mesh, box_collider, visual, city):
    cam = obj("Main Camera", tag="MainCamera", pos=[0, 4, -7], rot=[10, 0, 0], comps=[
        comp("eng.Camera", fieldOfView=60, farClipPlane=420.0, backgroundColor=[0.62, 0.74, 0.88, 1]),
        {"type": "eng.CameraBrain", "fields": {}},
        comp("eng.CarFollowCamera", distance=8.0, height=3.2, lookHeight=1.2, positionDamping=0.25)],
        children=[obj("BloodFile", active=False)])
    target = obj("Camera Track Targets", pos=[0, 1.6, 0], comps=[
        comp("Modularity.CamFloowTarget", dis=[0, 1.6, 0], slerpRotate=[0, 0, 0], rotateX=6, rotateXmin=[-27, 20],
             rotateY=0, blockY=1)])
    vcam = obj("CM FreeLook", comps=[{"type": "eng.VirtualCamera", "fields": {
        "follow": "/Camera Track Targets", "thirdPerson": True, "shoulderOffset": [0.9, 0.6, 0], "cameraDistance": 7.0,
        "verticalArmLength": 0.4, "damping": 0.08}}])
    managers = obj("Managers", comps=[
        {"type": "GameManager", "fields": {}}, {"type": "Modularity.Gamemanager", "fields": {}},
        {"type": "UIManager", "fields": {}}])
    canvas = obj("Canvas", comps=[{"type": "eng.ui.Canvas", "fields": {"scaleMode": 1, "referenceResolution": [1280, 720]}}],
                 children=[hud(), rank_panel(), level_panel(), defeat_panel(), set_panel()])
    return [managers, cam, target, vcam, obj("WingmanGroup"),
            hero_object(obj, comp, mesh, box_collider, visual, city), canvas]
