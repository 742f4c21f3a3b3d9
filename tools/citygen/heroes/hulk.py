"""The strong hero: his look, clips and state machine, the effects of his skills and his object in the
city, with the skill controller, the weapons his gifts bring and the points they start from."""
from build import box_collider, comp, obj, visual
from heroes.common import HERO_LAYER, conditions, model_part, rig_path
from hud import round_button
from ui import node
import weapons

NAME = "绿巨人"
GREEN = [0.32, 0.62, 0.22, 1]
DARK_GREEN = [0.2, 0.42, 0.14, 1]
PURPLE = [0.38, 0.2, 0.5, 1]


# ---- his look, clips and state machine -------------------------------------------------------------------

def model():
    def p(bone, name, prim, size, offset=(0, 0, 0), color=GREEN, skin=True):
        return model_part(bone, name, prim, size, offset, color, skin)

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
        "RightLowerLeg": [[0, 0, 0, 0], [0.4, 60, 0, 0], [0.9, 0, 0, 0]]},
        "events": [{"time": 0.4, "op": "GroundPoundLands"}]}  # the fists meet the ground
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
    cond = conditions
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


# ---- his skills' effects ----------------------------------------------------------------------------------

def templates():
    """The effects of his skills and the shots of his weapons, by template name."""
    t = {}
    blast = obj("Blast", comps=[{"type": "eng.ParticleSystem", "fields": {
        "duration": 0.4, "loop": False, "startLifetime": 0.5, "startSpeed": 6, "startSize": 0.6, "burst": 30,
        "startColor": [1, 0.8, 0.3, 1], "endColor": [0.5, 0.2, 0.1, 0], "maxParticles": 60}}],
        children=[visual("Flash", "sphere", (1.0, 0.75, 0.3), scale=(1.6, 1.6, 1.6))])
    t["City/Explosion"] = obj("Explosion", comps=[comp("Modularity.EffectCtrl", idamage=80, radius=3.0)],
                              children=[blast])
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
    # the ball is its own rocket: its glow (child 0) goes out and its blast (child 1) stays where it bursts
    # (its core: the ball grows to three times its size once thrown, and must clear the street)
    t["City/EnergyBall"] = obj("EnergyBall", scale=[0.2, 0.2, 0.2], comps=[
        {"type": "eng.SphereCollider", "enabled": False, "fields": {"radius": 0.25, "isTrigger": True}},
        comp("eng.Rigidbody", mass=25.0, useGravity=False),
        comp("Modularity.RocketMoce", enabled=False, isPlayer=True, expor="City/Explosion")], children=[
        obj("Glow", comps=[{"type": "eng.ParticleSystem", "fields": {
            "loop": True, "startLifetime": 0.4, "startSpeed": 1, "startSize": 0.5, "emissionRate": 30,
            "startColor": [0.5, 0.9, 1, 1], "endColor": [0.3, 0.6, 1, 0]}}]),
        obj("Blast", active=False, comps=[comp("Modularity.EffectCtrl", idamage=300, radius=4.0)]),
        visual("Ball", "sphere", (0.4, 0.8, 1.0), scale=(1, 1, 1))])
    return t


def skill_controller():
    """The skill controller a city hero carries: the gun's bursts, the rocket salvo and the wingmen, and the
    eight gift skills with the objects and templates they start from (see skill_objects)."""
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
    return {"type": "Modularity.PlayerSkillCtrlBase", "fields": {
        "projectileActor": "Gun", "isJiateLinFit": False, "specialSkillType": 0, "fitDefault": 10,
        "rocletInfo": {"rocketMovePosList": rockets, "rocket": "City/HeroRocket", "rocktFireTime": 3},
        "rebortClass": {"rebort": ["City/Wingman"], "fireList": ["City/WingmanShot"] * 10, "liaoJiTrans": slots,
                        "rebortBornGroup": "/WingmanGroup"},
        "giftSkillInfo": gifts}}


def skill_objects(gun_at):
    """The hero's children the skill controller starts from: the super power's aura, the super laser, the
    head laser's and the energy ball's points, the gun (at `gun_at`), the rocket bay and the wingmen's slots."""
    return [
        obj("SuperPower", active=False, pos=[0, 1.1, 0], children=[
            obj("Aura", scale=[1.6, 1.3, 1.6], comps=[{"type": "eng.MeshRenderer", "fields": {
                "mesh": "sphere", "color": [0.4, 1, 0.3, 0.3], "renderMode": 2}}])]),
        obj("SuperLaser", active=False, pos=[0, 1.9, 0.4], children=[
            obj("Beam", pos=[0, 0, 10], scale=[0.35, 0.35, 20], comps=[{"type": "eng.MeshRenderer", "fields": {
                "mesh": "box", "color": [0.4, 1, 0.4, 0.7], "renderMode": 2}}])]),
        obj("HeadPoint", pos=[0, 2.05, 0.15]),
        obj("ChargePoint", pos=[0, 1.4, 0.9]),
        weapons.gun(gun_at),
        obj("RocketBay", pos=[0, 1.8, -0.3], children=[
            obj("Point_%d" % k, pos=[x, y, 0.6]) for k, (x, y) in enumerate([(-1.4, 1.4), (1.4, 1.4), (-0.8, 2.1), (0.8, 2.1)])]),
        obj("WingSlots", children=[obj("Slot_%d" % k, pos=[x, y, z]) for k, (x, y, z) in
                                   enumerate([(-3, 3, -1.5), (3, 3, -1.5), (-5, 3.6, -3), (5, 3.6, -3)])]),
    ]


def hero_object():
    skill = skill_controller()
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Hulk"}},
        {"type": "eng.CharacterController", "fields": {"center": [0, 1.0, 0], "radius": 0.45, "height": 2.0}},
        {"type": "eng.Rigidbody", "fields": {"mass": 1, "useGravity": False, "constraints": 122}},
        {"type": "Modularity.PlayerMoveCtrl", "fields": {"playerType": 0, "speed": 2, "speedUp": 5, "dashSpeedUp": 2, "falldownspeed": 15,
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
        obj("default040", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {"model": "Hulk"}}]),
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
    ] + skill_objects((0.45, 1.15, 0.6)) + [
        # his rig, made here for the fist's point the ground pound follows (the rest is made at start)
        rig_path(["Hips", "Spine", "Chest", "RightUpperArm", "RightLowerArm", "RightHand"],
                 obj("RightFist", pos=[0, -0.06, 0])),
    ]
    return obj(NAME, tag="Player", layer=HERO_LAYER, pos=[0, 0, 0], scale=[1.25, 1.25, 1.25], comps=comps, children=kids)


def assets():
    """His model, clips and state machine, by content path."""
    return {"models/Hulk": model(), "clips/Hulk": clips(), "controllers/Hulk": controller()}


def scene_objects():
    """What he brings into the city: the group his wingmen fly in, and himself."""
    return [obj("WingmanGroup"), hero_object()]


# ---- his buttons on the HUD -------------------------------------------------------------------------------

def hero_buttons():
    """His buttons in the HUD's "Jinneg_Btn": pick up and throw, and the fight button among the four skills;
    with the fields of the HUD that bind them."""
    skills = node("JinegBtn", (0, 0), (0, 0), (0, 0), amax=(1, 1), children=[
        round_button("FitBtn", 150, (-120, 120), (1, 0), (0.85, 0.3, 0.22, 1), "HudIcon_Punch")] + skill_buttons())
    b = lambda n: "Jinneg_Btn/JinegBtn/" + n  # noqa: E731
    return {"buttons": [
        round_button("CatchBtn", 100, (-440, 80), (1, 0), (0.25, 0.55, 0.75, 1), "HudIcon_Lift"),
        round_button("ThrowBtn", 100, (-440, 200), (1, 0), (0.8, 0.55, 0.22, 1), "HudIcon_Throw", active=False),
        skills],
        "fields": {"wuDiBtn": b("WuDi"), "layzerBtn": b("JiGuang"), "darkHoleBtn": b("DuckHole"), "fitGroundBtn": b("FitGround"),
                   "catchBtn": "Jinneg_Btn/CatchBtn", "throwBtn": "Jinneg_Btn/ThrowBtn", "fitBtn": b("FitBtn"),
                   "eventHulkCtrl": "/" + NAME},
        "weapons": True}  # his gun and its specials


def skill_buttons():
    """The four skill buttons, with their cooldown covers, as the HUD's "JinegBtn" holds them."""
    br = (1, 0)
    return [
        round_button("WuDi", 96, (-300, 80), br, (1, 0.72, 0.2, 1), "HudIcon_Dash", group=True, ice=True),
        round_button("FitGround", 96, (-290, 200), br, (0.72, 0.48, 0.26, 1), "HudIcon_Pound", group=True, ice=True),
        round_button("JiGuang", 96, (-200, 290), br, (0.95, 0.3, 0.3, 1), "HudIcon_Laser", group=True, ice=True),
        round_button("DuckHole", 96, (-75, 310), br, (0.5, 0.28, 0.75, 1), "HudIcon_BlackHole", group=True, ice=True),
    ]


def hero_bindings(hud):
    """His actions on keys and the pad: driving, the fight button and the skills, pick up and throw, into
    a car and out."""
    return [
        {"name": "drive", "kind": "stick", "target": hud + "/DriveUI/DriveStick",
         "keys": {"up": "w", "left": "a", "down": "s", "right": "d"}, "pad": "left", "shares": ["move"]},
        # the car's brake: no control on screen, read by the drivable car (rebindable like the rest)
        {"name": "brake", "kind": "button", "target": "", "key": "space"},
        {"name": "fight", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/FitBtn", "key": "j", "pad": "x"},
        {"name": "dash", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/WuDi", "key": "1", "pad": "y"},
        {"name": "pound", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/FitGround", "key": "2", "pad": "b"},
        {"name": "laser", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/JiGuang", "key": "3", "pad": "dpup"},
        {"name": "blackhole", "kind": "button", "target": hud + "/Jinneg_Btn/JinegBtn/DuckHole", "key": "4", "pad": "dpright"},
        {"name": "fire", "kind": "button", "target": hud + "/Jinneg_Btn/WeaponBtns/FireBtn", "key": "k", "pad": "righttrigger"},
        {"name": "gun", "kind": "button", "target": hud + "/Jinneg_Btn/WeaponBtns/GunBtn", "key": "l", "pad": "rightstick"},
        {"name": "special", "kind": "button", "target": hud + "/Jinneg_Btn/WeaponBtns/SpecialBtn", "key": "i", "pad": "lefttrigger"},
        {"name": "pickup", "kind": "button", "target": hud + "/Jinneg_Btn/CatchBtn", "key": "e", "pad": "leftshoulder"},
        {"name": "throw", "kind": "button", "target": hud + "/Jinneg_Btn/ThrowBtn", "key": "q", "pad": "rightshoulder"},
        {"name": "enter", "kind": "button", "target": hud + "/EnterDrive/DriveBtn", "key": "f", "pad": "a"},
        {"name": "leave", "kind": "button", "target": hud + "/DriveDownBtn", "key": "g", "pad": "b", "shares": ["pound"]},
    ]


def look():
    """His skinned model: huge and green, bare chested and barefoot, his trousers torn at the shins (they
    wear the skin's colour over their purple)."""
    from contentgen.humanoid import Look
    return Look(shoulders=1.4, chest=1.42, hips=1.15, limbs=1.75, hands=1.45, head=0.95, belly=0.015, brows=1.8,
                shirt=False, sleeves="none", trousers="torn", boots=False, belt=False, hair="short",
                colors={"Skin": [0.36, 0.66, 0.24, 1], "Trousers": [0.62, 0.42, 0.78, 1], "Hair": [0.07, 0.08, 0.05, 1]},
                wears={"Trousers": "base"})
