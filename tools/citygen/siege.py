"""The city's older siege family: gunmen and rocket soldiers in dark armour, the armoured car, the armoured
helicopter and the siege tank, their clips and state machine, the wrecks they leave, and their spawner's
tables (five siege levels, a row of five kinds each) over the ground it probes (layer 9)."""
from build import box_collider, comp, obj, visual
from heroes.common import conditions
import soldiers

SIEGE_LAYER = 12      # the family's bodies (the tank's shell passes through them)
PROBE_LAYER = 9       # the ground the spawner looks for
NAVY = [0.12, 0.14, 0.2, 1]
ARMOUR = [0.3, 0.32, 0.35, 1]
BLACK = [0.06, 0.06, 0.07, 1]
HULL = [0.2, 0.23, 0.2]
HULL_DARK = [0.12, 0.14, 0.12]
# Kept alive around the camera at siege levels 1..5: gunmen, rocket soldiers (never sent), armoured cars,
# helicopters, tanks.
PER_LEVEL = [[2, 1, 0, 0, 0], [3, 1, 1, 0, 0], [3, 1, 1, 1, 0], [4, 1, 1, 1, 1], [5, 1, 2, 1, 1]]
TEMPLATES = ["Siege/Gunman", "Siege/RocketSoldier", "Siege/ArmoredCar", "Siege/ArmoredHelicopter", "Siege/Tank"]


def model():
    """The gunman: the soldier's build in navy with grey armour plates and black boots and gloves."""
    return soldiers.model(uniform=NAVY, vest=ARMOUR, dark=BLACK)


def clips(fire_event=True):
    """The soldier's moves, the firing ones calling Attack when the shot leaves (not the sentry's, whose own
    tick fires); a crouched shot and a slump where it crouched."""
    base = {c["name"]: c for c in soldiers.clips()["clips"]}
    fire = [{"time": 0.25, "op": "Attack", "int": 1}] if fire_event else []
    crouch = {"LeftUpperLeg": {"pitch": [-80, 1, 0]}, "RightUpperLeg": {"pitch": [-40, 1, 0]},
              "LeftLowerLeg": {"pitch": [100, 1, 0]}, "RightLowerLeg": {"pitch": [80, 1, 0]},
              "Hips": {"pitch": [0, 1, 0]}}
    out = [dict(base["Idle"]), dict(base["Walk"]), dict(base["Run"]),
           dict(base["Shoot"], name="StandFire", length=0.5, events=fire),
           dict(base["Shoot"], name="CrouchFire", length=0.5, cycle=dict(base["Shoot"]["cycle"], **crouch), events=fire),
           dict(base["RunShoot"], name="RunFire", events=fire),
           dict(base["Die"]),
           {"name": "CrouchDie", "length": 0.6, "loop": False, "keys": {
               "Hips": [[0, 0, 0, 0], [0.6, -30, 0, 20]], "Spine": [[0, 0, 0, 0], [0.6, 40, 0, 0]],
               "LeftUpperLeg": [[0, -80, 0, 0], [0.6, -90, 0, 0]], "RightUpperLeg": [[0, -40, 0, 0], [0.6, -90, 0, 0]]}}]
    for c in out:
        c.setdefault("events", [])
    return {"clips": out}


def controller(clips="Gunman"):
    cond = conditions
    states = [
        {"name": "Move", "blend": {"parameter": "Speed", "motions": [
            {"clip": clips + "/Walk", "threshold": -1}, {"clip": clips + "/Idle", "threshold": 0},
            {"clip": clips + "/Run", "threshold": 1}]}},
        {"name": "CrouchFire", "clip": clips + "/CrouchFire", "loop": True},
        {"name": "StandFire", "clip": clips + "/StandFire", "loop": True},
        {"name": "RunFire", "clip": clips + "/RunFire", "loop": True},
        {"name": "Die", "clip": clips + "/Die", "loop": False},
        {"name": "CrouchDie", "clip": clips + "/CrouchDie", "loop": False},
    ]
    crouched, standing = (("Attack", "greater", 0.5), ("Attack", "less", 1.5)), (("Attack", "greater", 1.5),)
    still, moving = ("Speed", "less", 0.5), ("Speed", "greater", 0.5)
    tr = [
        {"from": "Any", "to": "CrouchDie", "conditions": cond(("DieType", "greater", 2.5)), "duration": 0.1},
        {"from": "Any", "to": "Die", "conditions": cond(("DieType", "greater", 0.5), ("DieType", "less", 2.5)),
         "duration": 0.1},
    ]
    for src in ["Move", "CrouchFire", "StandFire", "RunFire"]:
        for dst, c in [("CrouchFire", crouched + (still,)), ("StandFire", standing + (still,)),
                       ("RunFire", (("Attack", "greater", 0.5), moving)), ("Move", (("Attack", "less", 0.5),))]:
            if src != dst:
                tr.append({"from": src, "to": dst, "conditions": cond(*c), "duration": 0.15})
    return {
        "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Attack", "type": "float", "default": 0},
                       # 1 shot dead, 3 slumped where it crouched
                       {"name": "DieType", "type": "float", "default": 0}],
        "layers": [{"name": "Base Layer", "weight": 1, "default": "Move", "states": states, "transitions": tr}]}


def bar(height, width=1.0):
    """The health bar over an enemy, hidden until its first second has passed; child 0 is the fill."""
    return obj("BloodTrans", active=False, pos=[0, height, 0], scale=[0.008 * width, 0.09, 0.02], children=[
        obj("Fill", scale=[100, 1, 1], comps=[{"type": "eng.MeshRenderer", "fields": {"mesh": "box", "color": [0.95, 0.45, 0.1, 1]}}]),
        visual("Back", "box", (0.1, 0.1, 0.12), scale=(100, 1, 0.9))])


def flash(name, pos, length=3.0, color=(1.0, 0.75, 0.3)):
    """A shot: the muzzle's flash and a tracer ahead of it, shown while it fires."""
    return obj(name, active=False, pos=list(pos), children=[
        visual("Flash", "sphere", color, pos=(0, 0, 0.1), scale=(0.3, 0.3, 0.4)),
        obj("Tracer", pos=[0, 0, length / 2 + 0.3], scale=[0.05, 0.05, length], comps=[{"type": "eng.MeshRenderer", "fields": {
            "mesh": "box", "color": [1, 0.85, 0.4, 0.8], "renderMode": 2}}])])


def tag(kind, crime, marker):
    return comp("ArticalTag", PosUIOff=[0, marker, 0], enemyType=kind, crimeval=crime)


def infantry(name, kind, ctrl, extra, controller="Gunman"):
    """A gunman or rocket soldier: the model, its walking, its guns and the shot."""
    guns = [obj("MoveGun", pos=[0.25, 1.0, 0.1], rot=[60, 0, 0], children=[visual("Rifle", "box", BLACK[:3], scale=(0.06, 0.1, 0.7))]),
            obj("AttackGun", active=False, pos=[0.15, 1.35, 0.35], children=[visual("Rifle", "box", BLACK[:3], scale=(0.06, 0.1, 0.75))])]
    comps = [
        {"type": "eng.Animator", "fields": {"controller": controller}},
        {"type": "eng.CharacterModel", "fields": {"model": "Gunman"}},
        comp("eng.CharacterController", center=[0, 0.9, 0], radius=0.35, height=1.8),
        box_collider([0.8, 1.8, 0.8], center=[0, 0.9, 0], trigger=True),  # what the hero's dash and throws touch
        comp("SiegeAgent", speed=3.0),
        tag(kind, 1, 2.3),
        {"type": ctrl, "fields": dict({"HP": 100, "DefaultHP": 100, "bloodTrans": "BloodTrans", "navMeshAgent": ".",
                                       "anima": ".", "moveGun": "MoveGun", "attackGun": "AttackGun"}, **extra)},
    ]
    visor = visual("Visor", "box", (0.7, 0.1, 0.08), pos=(0, 1.68, 0.12), scale=(0.2, 0.06, 0.04))
    helmet = obj("Helmet", pos=[0, 1.72, 0], children=[visual("Shell", "sphere", ARMOUR[:3], scale=(0.29, 0.19, 0.31))])
    return obj(name, tag="Enemy", layer=SIEGE_LAYER, comps=comps, children=[bar(2.2)] + guns + [helmet, visor])


def gunman():
    g = infantry("Gunman", 0, "NormalEnemyCtrl", {"fitCtrl": "Shot"})
    g["children"].append(flash("Shot", (0.15, 1.35, 0.75)))
    return g


def sentry():
    """The sentry that stands watch where it is placed (no spawner sends it), in the gunman's armour."""
    s = infantry("Sentry", 0, "EnemyCtrl", {"fitCtrl": "Shot"}, controller="Sentry")
    del s["components"][-1]["fields"]["DefaultHP"]
    s["children"].append(flash("Shot", (0.15, 1.35, 0.75)))
    return s


def rocket_soldier():
    r = infantry("RocketSoldier", 1, "RPGEnemyCtrl", {"rPGBullect": "Siege/Rocket", "rPGBullectTrans": "Launcher/Mouth"})
    r["children"].append(obj("Launcher", pos=[0.2, 1.5, 0.1], children=[
        visual("Tube", "cylinder", HULL, rot=(90, 0, 0), scale=(0.16, 0.6, 0.16)), obj("Mouth", pos=[0, 0, 0.65])]))
    return r


def rocket():
    return obj("Rocket", children=[visual("Body", "cylinder", (0.35, 0.38, 0.3), rot=(90, 0, 0), scale=(0.1, 0.3, 0.1)),
                                   visual("Flame", "sphere", (1.0, 0.55, 0.15), pos=(0, 0, -0.35), scale=(0.12, 0.12, 0.2))])


def blast(name="Blast", size=3.0):
    """Fire and smoke where a vehicle went up."""
    return obj(name, children=[
        visual("Fire", "sphere", (1.0, 0.45, 0.1), pos=(0, size / 3, 0), scale=(size, size * 0.7, size)),
        visual("Smoke", "sphere", (0.2, 0.2, 0.2), pos=(0, size * 0.8, 0), scale=(size * 1.2, size * 0.6, size * 1.2)),
        obj("Sound", comps=[comp("eng.AudioSource", clip="Siege_Blast", playOnAwake=True, volume=0.9)])])


def smoke(name, color, at, size):
    return obj(name, active=False, pos=list(at), children=[visual("Puff", "sphere", color, scale=(size, size * 0.7, size))])


def armored_car():
    wheels = [visual("Wheel_%d" % n, "cylinder", BLACK[:3], pos=(x, 0.45, z), rot=(0, 0, 90), scale=(0.9, 0.3, 0.9))
              for n, (x, z) in enumerate([(-1.1, 1.3), (1.1, 1.3), (-1.1, 0), (1.1, 0), (-1.1, -1.3), (1.1, -1.3)])]
    turret = obj("Turret", pos=[0, 1.75, -0.2], children=[
        visual("Ring", "cylinder", HULL_DARK, scale=(1.1, 0.35, 1.1)),
        visual("Gun", "box", BLACK[:3], pos=(0, 0.05, 0.9), scale=(0.12, 0.12, 1.4)),
        flash("Shot", (0, 0.05, 1.7), length=4.0)])
    comps = [
        comp("eng.CharacterController", center=[0, 1.0, 0], radius=1.25, height=2.0),
        box_collider([2.4, 1.8, 4.0], center=[0, 1.0, 0], trigger=True),
        comp("SiegeAgent", speed=6.0, turnRate=120.0),
        tag(2, 2, 3.2),
        comp("ArmoredCarEnemyCtrl", HP=100, DefaultHP=100, bloodTrans="BloodTrans", fitCtrl="Turret/Shot", nav_Mesh=".",
             explotion="Siege/Blast", weaponHor="Turret", weaponHorLm=[-180, 180], weaponVerLm=[-10, 20]),
    ]
    return obj("ArmoredCar", tag="Enemy", layer=SIEGE_LAYER, comps=comps, children=[
        visual("Hull", "box", HULL, pos=(0, 1.0, 0), scale=(2.2, 1.0, 3.8)),
        visual("Nose", "box", HULL_DARK, pos=(0, 0.85, 2.05), rot=(25, 0, 0), scale=(2.1, 0.6, 0.5)),
        visual("Plate", "box", ARMOUR[:3], pos=(0, 1.55, 0.6), scale=(1.9, 0.12, 1.8)),
        turret, bar(3.0, 2.0)] + wheels)


def armored_helicopter():
    rotor = obj("Rotor", pos=[0, 1.45, 0], children=[visual("BladeA", "box", BLACK[:3], scale=(7.0, 0.05, 0.3)),
                                                      visual("BladeB", "box", BLACK[:3], rot=(0, 90, 0), scale=(7.0, 0.05, 0.3))])
    comps = [
        comp("eng.Rigidbody", isKinematic=True, useGravity=False),
        box_collider([2.0, 1.8, 5.0], center=[0, 0.5, 0]),
        box_collider([2.4, 2.2, 5.6], center=[0, 0.5, 0], trigger=True),
        tag(3, 3, 2.4),
        comp("ArmoredHelicopterEnemyCtrl", HP=100, DefaultHP=100, bloodTrans="BloodTrans", fitCtrl="Shot",
             explotion="Siege/Blast", weaponHorLm=[-60, 60], weaponVerLm=[-40, 10]),
    ]
    return obj("ArmoredHelicopter", tag="Enemy", layer=SIEGE_LAYER, comps=comps, children=[
        visual("Cabin", "sphere", HULL, pos=(0, 0.5, 0.6), scale=(1.9, 1.7, 3.0)),
        visual("Glass", "sphere", (0.15, 0.25, 0.3), pos=(0, 0.7, 1.7), scale=(1.2, 0.9, 1.0)),
        visual("Tail", "box", HULL_DARK, pos=(0, 0.7, -2.6), scale=(0.35, 0.35, 3.4)),
        visual("Fin", "box", HULL_DARK, pos=(0, 1.2, -4.1), scale=(0.12, 1.0, 0.6)),
        visual("Pods", "box", ARMOUR[:3], pos=(0, 0.0, 0.8), scale=(2.6, 0.25, 0.6)),
        rotor, flash("Shot", (0, -0.1, 2.4), length=6.0), bar(2.4, 2.0)])


def tank():
    barrel = obj("Barrel", pos=[0, 0.1, 0.9], comps=[comp("TankVer", rotateCircumscribes=[-20, 5])], children=[
        visual("Tube", "cylinder", HULL_DARK, pos=(0, 0, 1.2), rot=(90, 0, 0), scale=(0.22, 1.2, 0.22)),
        obj("PaoKou", pos=[0, 0, 2.5])])
    turret = obj("Turret", pos=[0, 1.65, 0], children=[
        visual("Dome", "box", HULL, scale=(1.9, 0.7, 2.2)), barrel,
        obj("PaoKou", pos=[0, 0.1, 3.5]),
        obj("Bullect", active=False, pos=[0, 0.1, 3.5], children=[visual("Flash", "sphere", (1.0, 0.7, 0.25), scale=(0.8, 0.8, 1.2))])])
    comps = [
        comp("eng.CharacterController", center=[0, 1.0, 0], radius=1.6, height=2.0),
        box_collider([3.2, 2.2, 5.0], center=[0, 1.1, 0], trigger=True),
        comp("SiegeAgent", speed=3.0, turnRate=60.0),
        tag(4, 5, 3.4),
        comp("TankVehicle", HP=100, DefaultHP=100, bloodTrans="BloodTrans", tankType=0, speed=1.0, moveDis=30.0,
             attackRangMax=10.0, attackRangMin=1.0, muzzleHorSpeed=0.1, muzzleHorGameobject="Turret", muzzleVerSpeed=0.1,
             muzzleVerGameobject="Turret/Barrel", shakeTime=0.5, attackAngle=15.0, bullect="Turret/Bullect",
             bullectTrans="Turret/PaoKou", nav=".", lostPlayerCount=10),
    ]
    return obj("Tank", tag="Enemy", layer=SIEGE_LAYER, comps=comps, children=[
        obj("Hull", tag="Vehicle", children=[
            visual("Body", "box", HULL, pos=(0, 0.95, 0), scale=(2.8, 0.9, 4.6)),
            visual("TrackL", "box", BLACK[:3], pos=(-1.45, 0.5, 0), scale=(0.6, 0.8, 4.8)),
            visual("TrackR", "box", BLACK[:3], pos=(1.45, 0.5, 0), scale=(0.6, 0.8, 4.8))]),
        turret, bar(3.3, 2.5),
        obj("Expore", children=[smoke("Smoke", (0.35, 0.35, 0.35), (0, 2.4, -1), 1.2),
                                smoke("Fire", (1.0, 0.45, 0.1), (0, 2.0, -1.2), 1.0),
                                dict(blast("Explo", 4.0), active=False)])])


def templates():
    return {"Siege/Gunman": gunman(), "Siege/RocketSoldier": rocket_soldier(), "Siege/Sentry": sentry(), "Siege/Rocket": rocket(),
            "Siege/ArmoredCar": armored_car(), "Siege/ArmoredHelicopter": armored_helicopter(), "Siege/Tank": tank(),
            "Siege/Blast": blast()}


def spawner():
    rows = []
    for lv, counts in enumerate(PER_LEVEL):
        born = [{"info": label, "enemyType": TEMPLATES[k], "enemyTypeIndex": counts[k], "enemyTypeS": k}
                for k, label in enumerate(soldiers.KINDS)]
        rows.append({"guiltyLv": lv + 1, "bornE": born})
    return obj("SiegeBornEnemySystem", comps=[{"type": "BornEnemySystem", "fields": {
        "taskPoint": "TaskPoint", "enemysInfo": {"bornEnemyInfo": rows, "timeJudgeEnemtCount": 5}}}],
        children=[obj("TaskPoint")])


def probe_ground(size):
    """What the spawner's probe finds: a slab on its layer just under the street's surface, out of the
    way of anything that walks."""
    return obj("SiegeGround", layer=PROBE_LAYER, pos=[0, -0.3, 0], comps=[box_collider([size[0], 0.5, size[2]])])


def assets():
    return {"models/Gunman": model(), "clips/Gunman": clips(), "controllers/Gunman": controller(),
            "clips/Sentry": clips(fire_event=False), "controllers/Sentry": controller("Sentry"),
            # a vehicle of the siege going up
            "sounds/Siege_Blast": {"kind": "explosion", "duration": 1.4, "pitch": 70, "volume": 0.9, "seed": 31}}
