"""The city's foot soldiers: their look, clips and state machine, the soldier and the coin he drops, the
squads on the streets and the roaming threat's tables (five levels, a row of five kinds each)."""
from build import box_collider, comp, obj, visual
from heroes.common import conditions, model_part

SOLDIER_LAYER = 11
OLIVE = [0.33, 0.38, 0.22, 1]
DARK_OLIVE = [0.22, 0.26, 0.15, 1]
SKIN = [0.86, 0.68, 0.55, 1]
BLACK = [0.1, 0.1, 0.1, 1]

KINDS = ["普通敌人", "RPG敌人", "装甲车", "武装直升机", "坦克"]  # the row's kinds, in their order
# Foot soldiers kept alive around the camera at threat levels 1..5.
SOLDIERS_PER_LEVEL = [2, 3, 4, 5, 6]
# Squad members per row of the city's own crime level.
SQUAD_PER_LEVEL = [3, 4, 5, 6]
# The crime table: the points past which the city's crime level rises, by level.
CRIME_THRESHOLDS = [4, 8, 12, 16, 20]


def model(uniform=OLIVE, vest=DARK_OLIVE, dark=BLACK):
    """The soldier's build; other troops wear it in their own colours."""
    def p(bone, name, prim, size, offset=(0, 0, 0), color=None):
        return model_part(bone, name, prim, size, offset, color or uniform, skin=False)

    return {"parts": [
        p("Hips", "Belt", "box", (0.36, 0.12, 0.22), color=dark),
        p("Spine", "Jacket", "box", (0.36, 0.26, 0.22), (0, 0.1, 0)),
        p("Chest", "Vest", "box", (0.44, 0.32, 0.28), (0, 0.13, 0), vest),
        p("Neck", "NeckSkin", "cylinder", (0.12, 0.08, 0.12), (0, 0.04, 0), SKIN),
        p("Head", "Face", "sphere", (0.21, 0.25, 0.23), (0, 0.11, 0.01), SKIN),
        p("LeftUpperArm", "LeftSleeve", "capsule", (0.13, 0.3, 0.13), (0, -0.13, 0)),
        p("RightUpperArm", "RightSleeve", "capsule", (0.13, 0.3, 0.13), (0, -0.13, 0)),
        p("LeftLowerArm", "LeftForearm", "capsule", (0.11, 0.28, 0.11), (0, -0.12, 0)),
        p("RightLowerArm", "RightForearm", "capsule", (0.11, 0.28, 0.11), (0, -0.12, 0)),
        p("LeftHand", "LeftGlove", "sphere", (0.1, 0.1, 0.1), (0, -0.04, 0), dark),
        p("RightHand", "RightGlove", "sphere", (0.1, 0.1, 0.1), (0, -0.04, 0), dark),
        p("RightHand", "Rifle", "box", (0.06, 0.1, 0.75), (0, -0.05, 0.25), dark),
        p("LeftUpperLeg", "LeftTrouser", "capsule", (0.16, 0.42, 0.16), (0, -0.2, 0)),
        p("RightUpperLeg", "RightTrouser", "capsule", (0.16, 0.42, 0.16), (0, -0.2, 0)),
        p("LeftLowerLeg", "LeftShin", "capsule", (0.13, 0.4, 0.13), (0, -0.2, 0)),
        p("RightLowerLeg", "RightShin", "capsule", (0.13, 0.4, 0.13), (0, -0.2, 0)),
        p("LeftFoot", "LeftBoot", "box", (0.12, 0.1, 0.26), (0, -0.05, 0.04), dark),
        p("RightFoot", "RightBoot", "box", (0.12, 0.1, 0.26), (0, -0.05, 0.04), dark),
    ]}


def look():
    """The soldier's skinned model: olive uniform, a dark vest over it, boots and gloves; the helmet or the
    beret is worn over it by his look's objects."""
    from contentgen.humanoid import Look
    return Look(head=0.92, limbs=1.05, chest=1.08, hair="short", gloves=True,
                colors={"Suit": OLIVE, "Trousers": DARK_OLIVE, "Skin": SKIN, "Boots": BLACK, "Gloves": BLACK,
                        "Belt": BLACK, "Hair": [0.15, 0.11, 0.07, 1]})


def clips():
    aim = {"RightUpperArm": {"pitch": [-80, 2, 0], "roll": [10, 0, 0]}, "RightLowerArm": {"pitch": [-20, 2, 0]},
           "LeftUpperArm": {"pitch": [-75, 2, 0], "roll": [-30, 0, 0]}, "LeftLowerArm": {"pitch": [-50, 2, 0]}}
    idle = {"name": "Idle", "length": 2.0, "loop": True, "cycle": {
        "Spine": {"pitch": [3, 1, 0]}, "RightUpperArm": {"pitch": [-30, 2, 0]}, "RightLowerArm": {"pitch": [-60, 2, 0]},
        "LeftUpperArm": {"pitch": [-10, 2, 0]}, "LeftLowerArm": {"pitch": [-20, 2, 0]}}}

    def gait(name, length, stride, lean):
        return {"name": name, "length": length, "loop": True, "cycle": {
            "Spine": {"pitch": [lean, 2, 0, 2]},
            "LeftUpperLeg": {"pitch": [-8, -stride, 0]}, "RightUpperLeg": {"pitch": [-8, stride, 0]},
            "LeftLowerLeg": {"pitch": [30, 25, 0.25]}, "RightLowerLeg": {"pitch": [30, 25, 0.75]},
            "RightUpperArm": {"pitch": [-35, 6, 0]}, "RightLowerArm": {"pitch": [-70, 4, 0]},
            "LeftUpperArm": {"pitch": [-10, stride * 0.6, 0]}, "LeftLowerArm": {"pitch": [-30, 6, 0]}},
            "events": []}

    shoot = {"name": "Shoot", "length": 0.6, "loop": True, "cycle": dict(aim, Spine={"pitch": [4, 3, 0, 2]}),
             "events": [{"time": 0.3, "op": "FitCallBack"}]}
    run_shoot = {"name": "RunShoot", "length": 0.5, "loop": True, "cycle": dict(aim, **{
        "LeftUpperLeg": {"pitch": [-10, -40, 0]}, "RightUpperLeg": {"pitch": [-10, 40, 0]},
        "LeftLowerLeg": {"pitch": [40, 30, 0.25]}, "RightLowerLeg": {"pitch": [40, 30, 0.75]}})}
    die = {"name": "Die", "length": 0.8, "loop": False, "keys": {
        "Hips": [[0, 0, 0, 0], [0.8, -80, 0, 0]], "Spine": [[0, 0, 0, 0], [0.8, -10, 0, 0]],
        "LeftUpperLeg": [[0, 0, 0, 0], [0.8, 20, 0, 0]], "RightUpperLeg": [[0, 0, 0, 0], [0.8, 10, 0, 0]],
        "LeftUpperArm": [[0, 0, 0, 0], [0.8, -150, 0, -30]], "RightUpperArm": [[0, 0, 0, 0], [0.8, -150, 0, 30]]}}
    swallowed = {"name": "Tumble", "length": 0.6, "loop": True, "cycle": {
        "Hips": {"pitch": [0, 180, 0]}, "LeftUpperArm": {"pitch": [-120, 30, 0]}, "RightUpperArm": {"pitch": [-120, 30, 0.5]},
        "LeftUpperLeg": {"pitch": [-20, 30, 0]}, "RightUpperLeg": {"pitch": [-20, 30, 0.5]}}}
    return {"clips": [idle, gait("Walk", 1.0, 28, 3), gait("Run", 0.6, 45, 12), shoot, run_shoot, die, swallowed]}


def controller():
    cond = conditions
    states = [
        {"name": "Move", "blend": {"parameter": "MoveSpeed", "motions": [
            {"clip": "Soldier/Idle", "threshold": 0}, {"clip": "Soldier/Walk", "threshold": 1},
            {"clip": "Soldier/Run", "threshold": 2}]}},
        {"name": "Shoot", "clip": "Soldier/Shoot", "loop": True},
        {"name": "RunShoot", "clip": "Soldier/RunShoot", "loop": True},
        {"name": "Die", "clip": "Soldier/Die", "loop": False},
        {"name": "Swallowed", "clip": "Soldier/Tumble", "loop": True},
        {"name": "New State", "clip": "Soldier/Idle", "loop": True},
    ]
    tr = [
        {"from": "Any", "to": "Die", "conditions": cond(("DieType", "equals", 1)), "duration": 0.1},
        {"from": "Any", "to": "Swallowed", "conditions": cond(("DieType", "equals", 4)), "duration": 0.1},
        {"from": "Move", "to": "RunShoot", "conditions": cond(("AttackType", "equals", 3)), "duration": 0.1},
        {"from": "Move", "to": "Shoot", "conditions": cond(("AttackType", "greater", 0), ("AttackType", "notEqual", 3)),
         "duration": 0.1},
        {"from": "Shoot", "to": "Move", "conditions": cond(("AttackType", "equals", 0)), "duration": 0.15},
        {"from": "RunShoot", "to": "Move", "conditions": cond(("AttackType", "equals", 0)), "duration": 0.15},
        {"from": "Shoot", "to": "RunShoot", "conditions": cond(("AttackType", "equals", 3)), "duration": 0.1},
        {"from": "RunShoot", "to": "Shoot", "conditions": cond(("AttackType", "greater", 0), ("AttackType", "notEqual", 3)),
         "duration": 0.1},
        {"from": "New State", "to": "Move", "conditions": cond(("MoveSpeed", "greater", 0.5)), "duration": 0.2},
    ]
    return {
        "parameters": [
            {"name": "MoveSpeed", "type": "float", "default": 0}, {"name": "AttackType", "type": "int", "default": 0},
            # one parameter, two meanings: 1 shot dead, 4 swallowed by the black hole (which writes it as 4.0)
            {"name": "DieType", "type": "int", "default": 0}],
        "layers": [{"name": "Base Layer", "weight": 1, "default": "Move", "states": states, "transitions": tr}]}


def hp_bar(height, width=0.008):
    """The health bar over an enemy's head, turned to the camera: a dark frame round a dark red backing,
    the fill over it from its left end (child 0, scaled to 100 when whole) and marks at each quarter.
    Its parts stand apart along z (toward the camera is -z), so the nearer one is drawn over."""
    fill = obj("Fill", pos=[-50, 0, 0], scale=[100, 1, 1], children=[
        visual("Bar", "box", (0.9, 0.15, 0.1), pos=(0.5, 0, -1.5), scale=(1, 1, 0.5), shadow=False)])
    marks = [visual("Mark_%d" % k, "box", (0.06, 0.05, 0.05), pos=(-50 + 25 * k, 0, -2.5), scale=(0.9, 1, 0.5), shadow=False)
             for k in (1, 2, 3)]
    return obj("HpCube", pos=[0, height, 0], scale=[width, 0.1, 0.02], comps=[comp("eng.FaceCamera")], children=[
        fill,  # children 0 of the bar must be the fill
        visual("Back", "box", (0.28, 0.06, 0.05), scale=(100, 1, 0.5), shadow=False),
        visual("Frame", "box", (0.04, 0.04, 0.05), pos=(0, 0, 1.5), scale=(104, 1.7, 0.5), shadow=False)] + marks)


def soldier():
    bar = hp_bar(2.15)
    shot = obj("Shot", active=False, pos=[0.15, 1.35, 0.6], children=[
        visual("Flash", "sphere", (1.0, 0.85, 0.3), pos=(0, 0, 0.1), scale=(0.22, 0.22, 0.3)),
        obj("Tracer", pos=[0, 0, 2.0], scale=[0.04, 0.04, 3.6], comps=[{"type": "eng.MeshRenderer", "fields": {
            "mesh": "box", "color": [1, 0.9, 0.45, 0.8], "renderMode": 2}}])])
    looks = [
        # worn on the top of the model's head, clear of the eyes
        obj("Helmet", pos=[0, 1.85, -0.01], children=[
            visual("Shell", "sphere", DARK_OLIVE[:3], scale=(0.28, 0.2, 0.3))]),
        obj("Beret", active=False, pos=[0, 1.87, 0], children=[
            visual("Cap", "cylinder", (0.45, 0.1, 0.12), rot=(0, 0, 8), scale=(0.25, 0.04, 0.25)),
            visual("Badge", "box", (0.9, 0.8, 0.3), pos=(0.05, 0.0, 0.11), scale=(0.04, 0.04, 0.02))]),
        obj("Backpack", pos=[0, 1.15, -0.2], children=[
            visual("Pack", "box", DARK_OLIVE[:3], scale=(0.32, 0.38, 0.14))]),
    ]
    skins = [{"name": "helmet", "modelType": 1, "_model": ["Helmet", "Backpack"], "index": 0},
             {"name": "beret", "modelType": 1, "_model": ["Beret"], "index": 1}]
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Soldier"}},
        comp("eng.CharacterController", center=[0, 0.9, 0], radius=0.35, height=1.8),
        # what the hero's dash and what he throws touch
        box_collider([0.8, 1.8, 0.8], center=[0, 0.9, 0], trigger=True),
        {"type": "Modularity.SliodeEnemyCtrl", "fields": {
            "HP": 10, "hpCube": "HpCube", "cirValue": 1, "expValue": 1, "fitArea": [3, 5], "fitDamageArea": [5, 10],
            "fitFrequency": 1, "fitWithAnim": False, "fitCtrl": "Shot", "fitType": 2, "_bloodhideTime": 10}},
        {"type": "Modularity.SoldierEnemyAnimCtrl", "fields": {}},
        comp("Modularity.GroundPosMove", enemyType=0, moveSpeed=1.0, trackingDis=[3, 4], isActiveTracking=False,
             activeTrackingStartDis=15.0, activeTrackingDis=30.0, activeTrackingDur=15.0, isBeattackTracking=True,
             hideDis=50.0, isMoveOrder=True, recoverSpeedTime=3.0),
        {"type": "Modularity.ChangeSkin", "fields": {"skinModelChange": skins}},
    ]
    body = obj("Body", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {"model": "Soldier"}}])  # the skinned model
    return obj("Soldier", tag="Enemy", layer=SOLDIER_LAYER, comps=comps, children=[bar, shot] + looks + [body])


def coin():
    return obj("Coin", scale=[0.5, 0.5, 0.5], comps=[
        {"type": "eng.SphereCollider", "fields": {"radius": 5.0, "isTrigger": True}},
        comp("eng.Rigidbody", mass=0.2, constraints=112),
        comp("Modularity.Prop_Money", coinMoney=[60, 120], pickDis=5.0)], children=[
        visual("Face", "cylinder", (1.0, 0.82, 0.2), scale=(0.9, 0.12, 0.9)),
        obj("Rest", pos=[0, -0.1, 0], comps=[{"type": "eng.SphereCollider", "fields": {"radius": 0.45}}])])


def templates():
    return {"City/Soldier": soldier(), "City/Coin": coin()}


def spawner(vehicles):
    """The roaming threat: one row per threat level, each with the five kinds: the foot soldiers, and the
    vehicles `vehicles` gives as {kind: (template, count per level)} (no rocket soldiers in the city)."""
    kinds = {0: ("City/Soldier", SOLDIERS_PER_LEVEL), **vehicles}
    rows = []
    for lv in range(5):
        born = []
        for k, label in enumerate(KINDS):
            e = {"info": label, "enemyTypeIndex": kinds[k][1][lv] if k in kinds else 0, "enemyTypeS": k}
            if k in kinds:
                e["enemyType"] = kinds[k][0]
            born.append(e)
        rows.append({"guiltyLv": lv + 1, "bornE": born})
    return obj("BornEnemySystem", comps=[
        {"type": "Modularity.BornEnemySystem", "fields": {"enemysInfo": {"bornEnemyInfo": rows, "timeJudgeEnemtCount": 5}}},
        {"type": "Modularity.ForEverCtrl", "fields": {}}])


def road_point(name, pos):
    """A point on the road that knows whether a camera sees it (by its unseen marker)."""
    return obj(name, pos=list(pos), comps=[
        {"type": "eng.MeshRenderer", "fields": {"mesh": "box", "color": [0.9, 0.9, 0.9, 0.0], "renderMode": 2}},
        {"type": "Modularity.RoadPoint", "fields": {}}], scale=[0.3, 0.02, 0.3])


def squad(name, at, route, road):
    """A squad at `at` walking `route` (points relative to it); new members appear at the `road` points."""
    config = [{"lv": lv, "enemy": ["City/Soldier"], "enemyCount": n} for lv, n in enumerate(SQUAD_PER_LEVEL)]
    points = [road_point("RoadPoint_%d" % n, (p[0], 0, p[1])) for n, p in enumerate(road)]
    return obj(name, pos=[at[0], 0, at[1]], comps=[{"type": "Modularity.BornEnemyGroup", "fields": {
        "bornEnemyConfig": config, "disPlayerActive": 25.0, "isMession": False,
        "roadTaskList": ["Road/RoadPoint_%d" % n for n in range(len(road))]}}], children=[
        obj("IsBorn", children=[obj("P%d" % n, pos=[x, 0, z]) for n, (x, z) in enumerate(route)]),
        obj("Road", children=points), obj("Npc")])


def crime_table():
    return "ID,EXP" + "".join("\n%d,%d" % (lv, t) for lv, t in enumerate(CRIME_THRESHOLDS))


def assets():
    return {"models/Soldier": model(), "clips/Soldier": clips(), "controllers/Soldier": controller(),
            # the crack of a soldier's rifle
            "sounds/Soldier_Shot": {"kind": "shot", "duration": 0.25, "pitch": 420, "volume": 0.7, "seed": 23}}
