"""The spider hero: his look, clips and state machine, the web head, the web line and the web bullets, his
object in the city (with the climbing that places his hands and feet on the wall) and his own buttons on
the HUD."""
from build import comp, obj, visual
from heroes.common import HERO_LAYER, conditions, rig_path

NAME = "蜘蛛侠"
# The city variant that holds him (scenes/FreeModeGame.spider.json).
VARIANT = "spider"
WEB = [0.93, 0.95, 0.97, 1]
PORTRAIT = "RolePortrait_Spider"  # his face on the HUD (tools/sprites/make_hud_sprites.py)

# Where his hands and feet rest on a wall, from the guide the climb keeps beside it (right, up, toward the
# wall; the guide hangs at his feet, and the hook finds the wall in front of each point).
REST_LIMBS = {"rh": [0.28, 1.6, 0.3], "lh": [-0.28, 1.45, 0.3], "lf": [-0.16, 0.35, 0.3], "rf": [0.16, 0.5, 0.3]}
LIMB_WALL_GAP = 0.06  # how far off the wall a hand or foot is held


# ---- his clips and state machine ----------------------------------------------------------------------------

def clips():
    idle = {"name": "Idle", "length": 2.0, "loop": True, "cycle": {
        "Spine": {"pitch": [4, 1.5, 0]}, "Head": {"pitch": [2, 2, 0.2], "yaw": [0, 6, 0, 0.5]},
        "LeftUpperArm": {"pitch": [-8, 3, 0], "roll": [-8, 0, 0]}, "RightUpperArm": {"pitch": [-8, 3, 0], "roll": [8, 0, 0]},
        "LeftLowerArm": {"pitch": [-25, 3, 0]}, "RightLowerArm": {"pitch": [-25, 3, 0]},
        "LeftUpperLeg": {"pitch": [-6, 0, 0]}, "RightUpperLeg": {"pitch": [-6, 0, 0]},
        "LeftLowerLeg": {"pitch": [10, 0, 0]}, "RightLowerLeg": {"pitch": [10, 0, 0]}}}
    run = {"name": "Run", "length": 0.56, "loop": True, "cycle": {
        "Spine": {"pitch": [22, 3, 0, 2]}, "Hips": {"yaw": [0, 8, 0]},
        "LeftUpperLeg": {"pitch": [-15, -55, 0]}, "RightUpperLeg": {"pitch": [-15, 55, 0]},
        "LeftLowerLeg": {"pitch": [55, 45, 0.25]}, "RightLowerLeg": {"pitch": [55, 45, 0.75]},
        "LeftUpperArm": {"pitch": [-15, 60, 0], "roll": [-10, 0, 0]}, "RightUpperArm": {"pitch": [-15, -60, 0], "roll": [10, 0, 0]},
        "LeftLowerArm": {"pitch": [-80, 10, 0]}, "RightLowerArm": {"pitch": [-80, 10, 0]}},
        "events": [{"time": 0.14, "op": "FootAudioPlay"}, {"time": 0.42, "op": "FootAudioPlay"}, {"time": 0.5, "op": "GetFaXian"}]}
    # the jump: a crouch, the spring (his own gravity lifts him), tucked in the air, and landing
    jump = {"name": "Jump", "length": 1.2, "loop": False, "keys": {
        "Spine": [[0, 25, 0, 0], [0.1, -10, 0, 0], [0.6, 15, 0, 0], [1.2, 5, 0, 0]],
        "LeftUpperLeg": [[0, -50, 0, 0], [0.1, 10, 0, 0], [0.6, -75, 0, 0], [1.2, -10, 0, 0]],
        "RightUpperLeg": [[0, -50, 0, 0], [0.1, 5, 0, 0], [0.6, -60, 0, 0], [1.2, -10, 0, 0]],
        "LeftLowerLeg": [[0, 80, 0, 0], [0.1, 10, 0, 0], [0.6, 110, 0, 0], [1.2, 20, 0, 0]],
        "RightLowerLeg": [[0, 80, 0, 0], [0.1, 10, 0, 0], [0.6, 95, 0, 0], [1.2, 20, 0, 0]],
        "LeftUpperArm": [[0, 20, 0, -10], [0.1, -160, 0, -20], [0.6, -40, 0, -50], [1.2, -10, 0, -10]],
        "RightUpperArm": [[0, 20, 0, 10], [0.1, -160, 0, 20], [0.6, -40, 0, 50], [1.2, -10, 0, 10]]},
        "events": [{"time": 0.05, "op": "OnJumpStart"}, {"time": 1.15, "op": "OnJumpEnd"}]}
    # the web pose: the right arm flung at the anchor, the web leaves the wrist
    web = {"name": "Web", "length": 0.8, "loop": False, "keys": {
        "Spine": [[0, 0, 0, 0], [0.15, -15, 10, 0], [0.8, -20, 10, 0]],
        "RightUpperArm": [[0, -20, 0, 10], [0.15, -170, 0, 15], [0.8, -165, 0, 15]],
        "RightLowerArm": [[0, -30, 0, 0], [0.15, 0, 0, 0], [0.8, -5, 0, 0]],
        "LeftUpperArm": [[0, -10, 0, -10], [0.15, -40, 0, -45], [0.8, -35, 0, -45]],
        "LeftUpperLeg": [[0, 0, 0, 0], [0.15, -40, 0, 0], [0.8, -50, 0, 0]],
        "LeftLowerLeg": [[0, 0, 0, 0], [0.15, 70, 0, 0], [0.8, 80, 0, 0]],
        "RightUpperLeg": [[0, 0, 0, 0], [0.15, 10, 0, 0], [0.8, 15, 0, 0]],
        "RightLowerLeg": [[0, 0, 0, 0], [0.15, 30, 0, 0], [0.8, 35, 0, 0]]},
        "events": [{"time": 0.15, "op": "IsFlyStart"}]}
    # on the wall: arms up, knees bent toward it (the hook puts the hands and feet on the wall itself)
    def hang(name, arms, knees):
        return {"name": name, "length": 0.7, "loop": True, "cycle": {
            "Spine": {"pitch": [8, 2, 0]},
            "LeftUpperArm": {"pitch": [-150 + arms, 12, 0], "roll": [-15, 0, 0]},
            "RightUpperArm": {"pitch": [-150 - arms, 12, 0.5], "roll": [15, 0, 0]},
            "LeftLowerArm": {"pitch": [-40, 10, 0]}, "RightLowerArm": {"pitch": [-40, 10, 0.5]},
            "LeftUpperLeg": {"pitch": [-55 - knees, 12, 0.5], "roll": [-12, 0, 0]},
            "RightUpperLeg": {"pitch": [-55 + knees, 12, 0], "roll": [12, 0, 0]},
            "LeftLowerLeg": {"pitch": [90, 10, 0.5]}, "RightLowerLeg": {"pitch": [90, 10, 0]}}}

    def punch(n, arm, other, blow=0.18, length=0.45):
        sign = 1 if arm == "Right" else -1
        return {"name": "Punch%d" % n, "length": length, "loop": False, "keys": {
            "Spine": [[0, 10, 0, 0], [blow, 14, 28 * sign, 0], [length, 8, 0, 0]],
            arm + "UpperArm": [[0, -50, 0, 0], [blow * 0.5, -40, 0, 25 * sign], [blow, -90, 0, 5 * sign], [length, -50, 0, 0]],
            arm + "LowerArm": [[0, -100, 0, 0], [blow * 0.5, -125, 0, 0], [blow, -5, 0, 0], [length, -100, 0, 0]],
            other + "UpperArm": [[0, -55, 0, 0], [blow, -40, 0, -15 * sign], [length, -55, 0, 0]],
            other + "LowerArm": [[0, -100, 0, 0], [blow, -120, 0, 0], [length, -100, 0, 0]],
            "LeftUpperLeg": [[0, -18, 0, 0], [blow, -28, 0, 0], [length, -18, 0, 0]],
            "RightUpperLeg": [[0, 10, 0, 0], [blow, 16, 0, 0], [length, 10, 0, 0]]},
            "events": [{"time": 0.01, "op": "OnFitStart", "int": n}, {"time": blow, "op": "OnFitFX"},
                       {"time": length - 0.02, "op": "FitEnd", "int": n}]}

    kick = {"name": "Punch3", "length": 0.55, "loop": False, "keys": {
        "RightUpperLeg": [[0, 0, 0, 0], [0.22, -100, 0, 0], [0.55, 0, 0, 0]],
        "RightLowerLeg": [[0, 0, 0, 0], [0.12, 90, 0, 0], [0.22, 5, 0, 0], [0.55, 0, 0, 0]],
        "Spine": [[0, 0, 0, 0], [0.22, -15, 0, 0], [0.55, 0, 0, 0]],
        "LeftUpperArm": [[0, -40, 0, -30], [0.22, -60, 0, -50], [0.55, -40, 0, -30]],
        "RightUpperArm": [[0, -40, 0, 30], [0.22, -60, 0, 50], [0.55, -40, 0, 30]]},
        "events": [{"time": 0.01, "op": "OnFitStart", "int": 3}, {"time": 0.22, "op": "OnFitFX"},
                   {"time": 0.53, "op": "FitEnd", "int": 3}]}
    return {"clips": [idle, run, jump, web, hang("ClimbHold", 0, 0), hang("ClimbReach", 25, 20),
                      punch(1, "Right", "Left"), punch(2, "Left", "Right"), kick]}


def controller():
    cond = conditions
    states = [
        {"name": "IdleBlend", "blend": {"parameter": "IdleType", "motions": [{"clip": "Spider/Idle", "threshold": 2}]}},
        {"name": "MoveBlend", "blend": {"parameter": "Speed", "motions": [{"clip": "Spider/Run", "threshold": 1}]}},
        {"name": "Jumping 0", "clip": "Spider/Jump", "loop": False},
        {"name": "Web", "clip": "Spider/Web", "loop": False},
        # climbing: holding on, or reaching for the next hold as the stick goes up or down
        {"name": "Climb", "blend": {"parameter": "ClimbUp", "motions": [
            {"clip": "Spider/ClimbReach", "threshold": -1}, {"clip": "Spider/ClimbHold", "threshold": 0},
            {"clip": "Spider/ClimbReach", "threshold": 1}]}},
        {"name": "Punch1", "clip": "Spider/Punch1", "loop": False},
        {"name": "Punch2", "clip": "Spider/Punch2", "loop": False},
        {"name": "Punch3", "clip": "Spider/Punch3", "loop": False},
    ]
    press = ("FitIndex", "equals", 1)
    tr = [
        {"from": "Any", "to": "Jumping 0", "conditions": cond(("Jump",)), "duration": 0.06},
        {"from": "Any", "to": "Climb", "conditions": cond(("IsClimbing",)), "duration": 0.15},
        {"from": "Climb", "to": "MoveBlend", "conditions": cond(("IsClimbing", "false"), ("IsFlying", "false")), "duration": 0.2},
        {"from": "Jumping 0", "to": "IdleBlend", "conditions": cond(("Jump", "false")), "duration": 0.15},
        {"from": "IdleBlend", "to": "MoveBlend", "conditions": cond(("Speed", "greater", 0.5)), "duration": 0.15},
        {"from": "MoveBlend", "to": "IdleBlend", "conditions": cond(("Speed", "less", 0.5)), "duration": 0.15},
        {"from": "Web", "to": "IdleBlend", "conditions": cond(("IsFlying", "false")), "duration": 0.2},
    ]
    for src in ("IdleBlend", "MoveBlend", "Climb"):
        tr.append({"from": src, "to": "Web", "conditions": cond(("IsFlying",)), "duration": 0.1})
    for src in ("IdleBlend", "MoveBlend", "Jumping 0"):
        tr.append({"from": src, "to": "Punch1", "conditions": cond(press), "duration": 0.08})
    # the next blow of a combo, when the punch button was pressed again during this one
    for a, b in (("Punch1", "Punch2"), ("Punch2", "Punch3"), ("Punch3", "Punch1")):
        tr.append({"from": a, "to": b, "conditions": cond(press), "exitTime": 0.6, "duration": 0.06})
    for s in ("Punch1", "Punch2", "Punch3"):
        tr.append({"from": s, "to": "IdleBlend", "exitTime": 0.95, "duration": 0.1})
    return {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0}, {"name": "IdleType", "type": "float", "default": 2},
            {"name": "Fit", "type": "bool"}, {"name": "FitIndex", "type": "int", "default": 0},
            {"name": "Jump", "type": "bool"}, {"name": "IsFlying", "type": "bool"}, {"name": "IsClimbing", "type": "bool"},
            {"name": "ClimbUp", "type": "float", "default": 0}, {"name": "ClimbDir", "type": "float", "default": 0}],
        "layers": [{"name": "Base Layer", "weight": 1, "ikPass": True, "default": "IdleBlend", "states": states,
                    "transitions": tr}]}


def assets():
    """His clips and state machine, by content path (his skinned model is SpiderHero, tools/make_models.py)."""
    return {"clips/Spider": clips(), "controllers/Spider": controller()}


# ---- the web and its bullets --------------------------------------------------------------------------------

def web_head():
    """The web head: the sticky blob that flies to the anchor and holds the web's end."""
    return obj("LineZhuSi_0", active=False, children=[
        visual("Blob", "sphere", WEB[:3], scale=(0.28, 0.28, 0.28)),
        visual("Splat", "cylinder", WEB[:3], rot=(90, 0, 0), scale=(0.6, 0.03, 0.6))])


def bullet():
    """A web bullet: its burst (child 0: a splash of web whose damage area hurts the enemies in it), the
    visible ball (1) and its trail (2)."""
    splash = obj("Burst", active=False, comps=[comp("Modularity.EffectCtrl", idamage=30, radius=3.4)], children=[
        obj("Splash", comps=[{"type": "eng.ParticleSystem", "fields": {
            "duration": 0.3, "loop": False, "startLifetime": 0.6, "startSpeed": 5, "startSize": 0.35, "burst": 40,
            "startColor": WEB, "endColor": [0.9, 0.92, 0.95, 0], "maxParticles": 60}}]),
        visual("Net", "sphere", WEB[:3], scale=(1.6, 1.6, 1.6))])
    trail = obj("Trail", comps=[{"type": "eng.ParticleSystem", "fields": {
        "loop": True, "startLifetime": 0.3, "startSpeed": 0.2, "startSize": 0.15, "emissionRate": 60,
        "startColor": WEB, "endColor": [0.9, 0.92, 0.95, 0]}}])
    return obj("BullectSpider", tag="PlayerBullect", comps=[
        {"type": "eng.SphereCollider", "fields": {"radius": 0.18}},
        comp("eng.Rigidbody", mass=0.2, useGravity=False),
        {"type": "BullectSpider", "fields": {}}], children=[
        splash, visual("Bullet", "sphere", WEB[:3], scale=(0.3, 0.3, 0.3)), trail])


def punch_blow():
    """The blow of his punch: a short flash at the fist whose damage area hurts the enemy it lands on."""
    return obj("SpiderBlow", comps=[comp("Modularity.EffectCtrl", idamage=25, radius=1.5)], children=[
        obj("Flash", comps=[{"type": "eng.ParticleSystem", "fields": {
            "duration": 0.15, "loop": False, "startLifetime": 0.25, "startSpeed": 3, "startSize": 0.25, "burst": 14,
            "startColor": [1, 0.95, 0.8, 1], "endColor": [1, 0.6, 0.3, 0], "maxParticles": 20}}])])


def templates():
    return {"PreFabs/LineZhuSi_0": web_head(), "City/BullectSpider": bullet(), "City/SpiderBlow": punch_blow()}


# ---- his object in the city ---------------------------------------------------------------------------------

def hero_object():
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Spider"}},
        {"type": "eng.CharacterController", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}},
        {"type": "Modularity.SPROEEventCtrl", "fields": {
            "speed": 5, "speedUp": 1, "m_gravity": 2, "upPos": "UpPos", "downPos": "DownPos", "isCountinue": True,
            "fitFX": "City/SpiderBlow", "fitFXPos": "FitFXPos", "bullect": "City/BullectSpider", "shootPos": "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/ShootPos",
            "shootSpeed": 30}},
        {"type": "Modularity.SprieAnimCtrl", "fields": {}},
        {"type": "Modularity.FreeClimb", "enabled": False, "fields": {
            "possitionOffset": 0.5, "offsetFromaWall": 0.3, "rayTowardsMoveDir": 0.5, "climbSpeed": 3, "rotateSpeed": 5,
            "rayForwardTowardsWall": 1, "baseIKsnapshot": REST_LIMBS, "ikTime": 1}},
        {"type": "Modularity.FreeClimbAnimHook", "fields": {"wallOffset": LIMB_WALL_GAP, "lerpSpeed": 12}},
        {"type": "Modularity.PlayerEvent", "fields": {"fitPuTongNumberCount": 30, "fitTeShuNumberCount": 15, "fitType": 4}},
        # the skill controller the HUD's heal button reaches (after its video): of the gift skills, recovery alone
        {"type": "Modularity.PlayerSkillCtrlBase", "fields": {"giftSkillInfo": [
            {"giftSkillName": "回血", "skillType": 4, "skillTemplate": "City/RecoverEffect"}]}},
    ]
    wire = obj("Wire", active=False, comps=[
        {"type": "eng.LineRenderer", "fields": {"startWidth": 0.04, "endWidth": 0.04, "startColor": WEB, "endColor": WEB}},
        {"type": "Wire", "fields": {"offset": 0.6, "segment": 12, "lineWidth": 0.04}}], children=[
        obj("Colliders"), obj("Start", pos=[0.3, 1.75, 0.35]), obj("End", pos=[0, 1.75, 2])])
    kids = [
        obj("default040", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {"model": "SpiderHero"}}]),
        obj("UpPos", pos=[0, 1.5, 0.15]),  # the chest's probe
        obj("DownPos", pos=[0, 0.3, 0.15]),  # the feet's
        obj("FitFXPos", pos=[0, 1.2, 0.9]),
        wire,
        # his rig, made here for the wrist the web bullets leave from (the rest is made at start)
        rig_path(["Hips", "Spine", "Chest", "RightUpperArm", "RightLowerArm", "RightHand"], obj("ShootPos", pos=[0, -0.08, 0.05])),
    ]
    return obj(NAME, tag="Player", layer=HERO_LAYER, pos=[0, 0, 0], comps=comps, children=kids)


def scene_objects():
    return [hero_object()]


# ---- his buttons on the HUD ---------------------------------------------------------------------------------

def hud_buttons():
    """His buttons, bound to his actions: punch, jump, web and web bullet."""
    from hud import round_button
    hero = "/" + NAME

    def bound(b, op):
        for c in b["components"]:
            if c["type"] == "eng.ui.Button":
                c["fields"]["onClick"] = [{"target": hero, "op": op}]
        return b

    br = (1, 0)
    return [node_group("SpiderBtn", [
        bound(round_button("FitBtn", 150, (-120, 120), br, (0.85, 0.3, 0.22, 1), "HudIcon_Punch"), "OnFitClick"),
        bound(round_button("JumpBtn", 110, (-300, 80), br, (0.3, 0.55, 0.9, 1), "HudIcon_Jump", "跳跃"), "OnJump"),
        bound(round_button("ZhuSiBtn", 110, (-270, 235), br, (0.92, 0.92, 0.95, 1), "HudIcon_Web", "蛛丝"), "IsFlyOnclick"),
        bound(round_button("ShootBtn", 96, (-120, 300), br, (0.75, 0.2, 0.25, 1), "HudIcon_WebShot", "蛛丝弹"), "OnShootClick"),
    ])]


def node_group(name, children):
    from ui import node
    return node(name, (0, 0), (0, 0), (0, 0), amax=(1, 1), children=children)


def hud_fields():
    """None of the strong hero's buttons: his are bound to his own actions."""
    return {}


def hud_bindings(hud):
    """His keys (J, Space and K as his actions have them, L for the web bullet) and pad buttons."""
    b = hud + "/Jinneg_Btn/SpiderBtn/"
    return [
        {"name": "punch", "kind": "button", "target": b + "FitBtn", "key": "j", "pad": "x"},
        {"name": "jump", "kind": "button", "target": b + "JumpBtn", "key": "space", "pad": "a"},
        {"name": "web", "kind": "button", "target": b + "ZhuSiBtn", "key": "k", "pad": "y"},
        {"name": "shoot", "kind": "button", "target": b + "ShootBtn", "key": "l", "pad": "b"},
    ]


def hero_buttons():
    """What the HUD generator takes of him: his buttons, the HUD's fields that name them, his portrait."""
    return {"buttons": hud_buttons(), "fields": hud_fields(), "portrait": PORTRAIT}


def hero_bindings(hud):
    return hud_bindings(hud)


def look():
    """His skinned model: slim, in a red and blue suit over the whole body, a full mask with big white eyes."""
    from contentgen.humanoid import Look
    return Look(shoulders=0.95, chest=0.92, hips=0.95, limbs=0.85, mask="full", gloves=True, boots=True, belt=False,
                emblem=True, colors={"Suit": [0.78, 0.08, 0.1, 1], "Mask": [0.78, 0.08, 0.1, 1],
                                     "Trousers": [0.1, 0.2, 0.62, 1], "Gloves": [0.78, 0.08, 0.1, 1],
                                     "Boots": [0.78, 0.08, 0.1, 1], "Accent": [0.05, 0.05, 0.06, 1]})


def camera_extras():
    """On the main camera: the point ahead of it he turns to when he shoots a web, and the follow camera whose
    distance the swing sets (off: the virtual camera over his shoulder follows him)."""
    follow = comp("Modularity.CameraFollow", enabled=False, fllowTarget="/" + NAME, distance=4.59, height=1.5)
    return [follow], [obj("centerPoint", pos=[0, 0, 30])]
