#!/usr/bin/env python3
"""The brawler generator: writes the brawler form of the fight scene and what it uses, from the arena's
scene (its panels, its fighter's model and clips) and the numbers below. The same input always gives
the same files, byte for byte.

    tools/fightgen/brawler.py content            (write)
    tools/fightgen/brawler.py --check content    (exit 1 unless the checked-in files are what it writes)

Writes scenes/FightingScence_9.14.brawler.json, templates/Brawler/*.json, controllers/Brawler*.json and
clips/BrawlerEnemy.json under the content folder. Change the wave table, the floor, the set pieces and
the enemies' numbers here, then run it again.
"""
import copy
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from contentgen import objects  # noqa: E402
from contentgen import validate  # noqa: E402
from contentgen.jsonout import write_json  # noqa: E402
from contentgen.validate import DescriptionError  # noqa: E402
from contentgen.output import compare_runs  # noqa: E402

FLOOR_LAYER = 10
OBSTACLE_LAYER = 9
FLOOR_HALF = 22.0
FLOOR_Z = 10.0  # the floor's centre along z (the fighter's place after a win sits near its far side)
# Where the fighter is put back after each win (local position of the level controller's rule).
HOME = [-5.630001, 0, 16.93]

# The wave table: (boxers, variants, ranged) per level 1-15.
WAVES = [
    (2, 0, 0), (2, 1, 0), (2, 0, 1), (3, 1, 0), (2, 1, 1),
    (3, 1, 1), (3, 2, 1), (4, 1, 1), (3, 2, 2), (4, 2, 1),
    (4, 2, 2), (5, 2, 1), (4, 3, 2), (5, 2, 2), (5, 3, 2),
]
SET_PIECES = 10
# The limits of the numbers above: a wave lines up on the show points beside the fighter's place, and each
# set piece's props must find room on the floor.
MAX_LEVELS = 99
MAX_WAVE = 12  # enemies in one wave
MAX_SET_PIECES = 20
ROOM_TRIES = 1000  # places tried for one prop before its set is refused
PITCH = 12  # the camera looks down this much at rest

ENEMIES = {
    # name: model, controller, kind (0 melee, 1 ranged, 2 boss), hp, boss index, shoots
    "Boxer": ("ArenaGrunt", "BrawlerMelee", 0, 60, 0, False),
    "Variant": ("ArenaIron", "BrawlerMelee", 0, 90, 0, False),
    "Gunner": ("ArenaGunner", "BrawlerRanged", 1, 50, 0, True),
    "Boss_AntiHulk": ("ArenaBoss", "BrawlerBoss", 2, 400, 0, True),
    "Boss_2": ("ArenaBoss_2", "BrawlerBoss", 2, 500, 1, True),
    "Boss_3": ("ArenaBoss_3", "BrawlerBoss", 2, 350, 0, True),
}


def r3(v):
    return objects.rounded(v, 4)


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None):
    return objects.obj(name, 4, pos=pos, rot=rot, scale=scale, comps=comps, children=children, tag=tag,
                       layer=layer, active=active, keep_empty_components=True)


def comp(kind, **fields):
    return objects.comp(kind, fields)


def box(name, pos, scale, color, layer=None, collider=True, active=None):
    comps = [comp("eng.MeshRenderer", mesh="box", color=color)]
    if collider:
        comps.append(comp("eng.BoxCollider"))
    return obj(name, pos=pos, scale=scale, comps=comps, layer=layer, active=active)


def ball(name, pos, scale, color, active=False):
    # Effects (blows, fire, sparks): no shadow.
    return obj(name, pos=pos, scale=[scale] * 3, comps=[comp("eng.MeshRenderer", mesh="sphere", color=color, castShadows=False)],
               active=active)


# ---- clips and state machines ----------------------------------------------------------------------

def enemy_clips(arena):
    by = {c["name"]: c for c in arena["clips"]}
    out = []

    def clip(name, src, length=None, events=None, loop=False):
        if src not in by:
            raise KeyError('no clip "%s"' % src)
        c = copy.deepcopy(by[src])
        c["name"] = name
        c["loop"] = loop
        if length and length != c["length"]:
            # Stretch the keys to the new length.
            f = length / c["length"]
            c["keys"] = {b: [[round(k[0] * f, 4)] + k[1:] for k in ks] for b, ks in c["keys"].items()}
            c["length"] = length
        c.pop("events", None)
        if events:
            c["events"] = events
        out.append(c)

    clip("Idle", "Idle", loop=True)
    clip("Walk", "Walk", loop=True)
    clip("Punch", "Punch", events=[{"time": 0.3, "op": "ATKPlayer"}, {"time": 0.32, "op": "ATKPlayerHit"}, {"time": 0.75, "op": "ATKEnd"}])
    clip("Hook", "Punch", 0.9, events=[{"time": 0.4, "op": "ATKPlayerHitBig"}, {"time": 0.85, "op": "ATKEnd"}])
    clip("Shoot", "Shoot", events=[{"time": 0.35, "op": "AttackFire"}])
    clip("HitBig", "HitBig", events=[{"time": 1.1, "op": "SetBehaviorTypeCallBack"}])
    clip("HitRight", "HitRight")
    clip("HitLeft", "HitLeft")
    clip("Die", "Die")
    # The boss charge: ten damage checks half a second apart, then the end of the charge (before the
    # machine leaves the clip at 95 %).
    clip("Charge", "BossSlam", 5.2, events=[{"time": 0.05, "op": "SkillATK2", "int": 1}, {"time": 4.85, "op": "SkillATK2", "int": 0}])
    return {"clips": out}


def enemy_controller(kind):
    states = [
        {"name": "Melee idle", "clip": "BrawlerEnemy/Idle", "loop": True},
        {"name": "idle look", "clip": "BrawlerEnemy/Idle", "loop": True},
        {"name": "Melee walking", "clip": "BrawlerEnemy/Walk", "loop": True},
        {"name": "walkback", "clip": "BrawlerEnemy/Walk", "loop": True},
        {"name": "hit right", "clip": "BrawlerEnemy/HitRight", "loop": False},
        {"name": "hit left", "clip": "BrawlerEnemy/HitLeft", "loop": False},
        {"name": "knock down", "clip": "BrawlerEnemy/HitBig", "loop": False},
        {"name": "die", "clip": "BrawlerEnemy/Die", "loop": False},
    ]
    attacks = ["punch", "hook"] if kind == 0 else ["shoot"]
    clips = {"punch": "Punch", "hook": "Hook", "shoot": "Shoot"}
    for a in attacks:
        states.append({"name": a, "clip": "BrawlerEnemy/" + clips[a], "loop": False})
    if kind == 2:
        states.append({"name": "charge", "clip": "BrawlerEnemy/Charge", "loop": False})
    back = [s["name"] for s in states if not s["loop"] and s["name"] != "die"]
    transitions = [{"from": s, "to": "Melee idle", "exitTime": 0.95, "duration": 0.1} for s in back]
    return {"parameters": [], "layers": [{"name": "Base Layer", "default": "Melee idle", "states": states, "transitions": transitions}]}


def fighter_controller(arena):
    c = copy.deepcopy(arena)
    c["parameters"].append({"name": "GameStart", "type": "bool"})
    layer = c["layers"][0]
    dropped = {"a0", "Pick up", "Throw Object"}
    layer["states"] = [s for s in layer["states"] if s["name"] not in dropped]
    for s in layer["states"]:
        if s["name"] == "death":
            s["name"] = "Die"
    ts = []
    for t in layer["transitions"]:
        if t["from"] in dropped or t["to"] in dropped:
            continue
        t = dict(t)
        t["from"] = "Die" if t["from"] == "death" else t["from"]
        t["to"] = "Die" if t["to"] == "death" else t["to"]
        ts.append(t)
    layer["transitions"] = ts
    return c


# ---- enemies ---------------------------------------------------------------------------------------

def enemy_template(name):
    model, controller, kind, hp, index, shoots = ENEMIES[name]
    idle = ["Melee idle", "idle look"]
    lists = {"idle": idle, "beHit": ["hit right", "hit left"], "beHitBig": ["knock down"], "die": ["die"],
             "atk": ["punch", "hook"] if kind == 0 else ["shoot"]}
    if kind == 2:
        lists["skill"] = ["charge"]
    ctrl = {"hpDefcult": hp, "closeAtkDis": 1.5, "enemyType": kind, "atkTime": 5, "isBoos": kind == 2, "index": index}
    children = [
        obj("Canvas", pos=[0, 2.2, 0], children=[
            # a framed bar cut in parts of 20 hit points (2 to 10), so what is left reads at a glance
            obj("HpFile", comps=[comp("eng.WorldBar", width=0.9, height=0.11, frame=0.025, segments=max(2, min(10, hp // 20)),
                                      backColor=[0.12, 0.02, 0.02, 0.9], fillColor=[0.9, 0.15, 0.1, 1])])]),
        ball("hulk attack", [0, 1.2, 0.4], 0.3, [1, 0.9, 0.3, 1]),
    ]
    if shoots:
        shot = obj("Shot", active=False, comps=[
            comp("eng.MeshRenderer", mesh="sphere", color=[1, 0.35, 0.1, 1]),
            comp("eng.SphereCollider", radius=0.5),
            comp("eng.Rigidbody", mass=1, useGravity=False),
            comp("FightingSpace.Enemy.ExplodingProjectileEnemy", damage=10 if kind == 1 else 15),
        ])
        fire = ball("fire", [0, 0, 0.1], 1.0, [1, 0.8, 0.2, 1])
        children.append(obj("Muzzle", pos=[0.25, 1.3, 0.7], children=[shot, fire]))
        ctrl["shootGo"] = "Muzzle/Shot"
        line = obj("AimLine", active=False, comps=[comp("eng.LineRenderer", startWidth=0.03, endWidth=0.03, startColor=[1, 0.2, 0.2, 0.8], endColor=[1, 0.2, 0.2, 0.8]),
                                                   comp("FIGHT3D.ShootLine", posStart="../Muzzle")])
        children.append(line)
        ctrl["lineTrans"] = "AimLine"
    children.append(obj("Body", comps=[comp("eng.SkinnedMeshRenderer", model=model)]))  # the skinned model
    scale = 1.35 if kind == 2 else 1.0
    return obj(name, tag="Enemy", scale=[scale] * 3, comps=[
        comp("eng.Animator", controller=controller),
        comp("eng.BoxCollider", size=[0.6, 1.8, 0.6], center=[0, 0.9, 0]),
        comp("eng.NavMeshAgent", speed=3.5, radius=0.4, height=1.8, stoppingDistance=0.2),
        comp("FIGHT3D.EnemyCtrl", **ctrl),
        dict(comp("FIGHT3D.BaseBehavor", **lists), enabled=False),
    ], children=children)


# ---- the scene -------------------------------------------------------------------------------------

def retype(node, mapping):
    for c in node.get("components", []):
        c["type"] = mapping.get(c["type"], c["type"])
    for ch in node.get("children", []):
        retype(ch, mapping)


def find(node, name):
    for ch in node.get("children", []):
        if ch["name"] == name:
            return ch
    raise KeyError('no child "%s" under "%s"' % (name, node.get("name")))


def top(scene_doc, name):
    for o in scene_doc["objects"]:
        if o["name"] == name:
            return o
    raise KeyError('no object "%s" at the top of the scene' % name)


def component(node, kind):
    for c in node["components"]:
        if c["type"] == kind:
            return c
    raise KeyError('no component "%s" on "%s"' % (kind, node.get("name")))


def canvas_from(arena_scene):
    canvas = copy.deepcopy(top(arena_scene, "Maincanvas"))
    hud = find(canvas, "MainPanel")
    hud["children"] = [c for c in hud["children"] if c["name"] not in ("PickUpBtn", "ThrowBtn")]
    # The skill buttons come with their unlock (the win panel shows them); the lock marks are the arena's.
    for name in ("DodgeBtn", "SkillBtn_01", "SkillBtn_02"):
        b = find(hud, name)
        b["active"] = False
        b["children"] = [c for c in b.get("children", []) if c["name"] != "Clock"]
    # The health bar without the arena's percentage.
    hp_file = find(find(hud, "Hp"), "HPFile")
    hp_file["children"] = [c for c in hp_file.get("children", []) if c["name"] != "Text"]
    f = component(hud, "FightingSpace.MainPanel")
    f["type"] = "FIGHT3D.MainPanel"
    for k in ("skill_PickUp", "skill_Thorw", "lvShowJiange", "lvShowJiangeFix", "miniMap", "isThrowBtn", "boxingFit", "weaponFit"):
        f["fields"].pop(k, None)
    # The drag area turns the camera: the whole screen, under the buttons.
    drag = obj("CameraDrag", comps=[
        comp("eng.ui.RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("eng.ui.Image", color=[0, 0, 0, 0]),
        comp("FIGHT3D.CameraRotateDrag", cameraFollow="/Camera Track Targets"),
    ])
    hud["children"].insert(0, drag)
    start = find(canvas, "GameStartPanel")
    component(start, "FightingSpace.GameStartPanel")["type"] = "FIGHT3D.GameStartPanel"
    component(find(start, "Title"), "eng.ui.Text")["fields"]["text"] = "格斗场"
    # The arena's form button leads back to the arena here.
    component(find(find(start, "FormBtn"), "Label"), "eng.ui.Text")["fields"]["text"] = "竞技场"
    win = find(canvas, "GameWinrPanel")
    w = component(win, "FightingSpace.GameWinPanel")
    w["type"] = "FIGHT3D.GameWinPanel"
    w["fields"]["mainPanel"] = "/Maincanvas/MainPanel"
    # No single offer in this form: its box stays hidden (the grid is the shop).
    find(win, "Skill_Show")["active"] = False
    over = find(canvas, "GameOverPanel")
    g = component(over, "GameOverPanel")
    g["fields"].pop("playerCtrl", None)
    g["fields"]["playerCtrl2"] = "/Player"
    return canvas


def fighter_from(arena_scene):
    p = copy.deepcopy(top(arena_scene, "Player"))
    p["position"] = r3(HOME)
    p["rotation"] = [0, 90, 0]
    comps = []
    for c in p["components"]:
        if c["type"] == "FightingSpace.AnimCtrl":
            c = comp("FIGHT3D.AnimCtrl")
        elif c["type"] == "FightingSpace.PlayerCtrl":
            c = comp("FIGHT3D.PlayerCtrl", HP=200, moveSpeed=2, XCircumscribes=1, atkDis=1.3, joystick="/Maincanvas/MainPanel/JoystickMove",
                     idleCameraRotateSpeed=10, moveForwardCameraRotateSpeed=1, moveBackCameraRotateSpeed=0.1,
                     camFloowTarget="/Camera Track Targets", lightFX="FX_Electricity_02", fireFX=["Fire_L", "Fire_R"],
                     shakeposition=[2, 2, 0], shakeDur=0.2)
        elif c["type"] == "eng.Animator":
            c = comp("eng.Animator", controller="BrawlerFighter")
        elif c["type"] == "BoxCollider":
            c = comp("eng.BoxCollider", size=[0.6, 1.8, 0.6], center=[0, 0.9, 0])
        comps.append(c)
    p["components"] = comps
    mesh = find(p, "default040")
    mesh.pop("children", None)  # no weapon to carry here
    retype(p, {"FightingSpace.Skill_01Ctrl": "FIGHT3D.Skill_01Ctrl", "FightingSpace.Skill_02Ctrl": "FIGHT3D.Skill_02Ctrl",
               "BoxCollider": "eng.BoxCollider", "MeshRenderer": "eng.MeshRenderer"})
    p["children"] += [ball("FX_Electricity_02", [0, 1.0, 0], 0.9, [0.5, 0.8, 1, 0.35]),
                      ball("Fire_L", [-0.35, 0.2, 0], 0.25, [1, 0.45, 0.1, 0.8]),
                      ball("Fire_R", [0.35, 0.2, 0], 0.25, [1, 0.45, 0.1, 0.8])]
    return p


# Clear of the line between the camera (behind the fighter's place, looking along +x) and the show points.
PILLARS = [[x, 0, z] for x, z in ((12, 3), (14, 20), (-2, 0), (-14, 2))]


def born_points():
    return [[round(14 * math.cos(k * math.pi / 4), 3), 0, round(FLOOR_Z + 14 * math.sin(k * math.pi / 4), 3)] for k in range(8)]


def show_points():
    largest = max(b + v + f for b, v, f in WAVES)
    return [[HOME[0] + 9, 0, round(HOME[2] + (0.9 * k - 0.45 * largest) * 1.1, 3)] for k in range(largest + 1)]


def set_piece(k, rnd):
    """Props of one level's set: low crates (obstacles for the fighter's ray and the mesh), clear of the
    fighter's place, the pillars and every spawn point."""
    keep = [HOME, [0, 0, FLOOR_Z]] + born_points() + show_points() + PILLARS
    props = []
    colors = [[0.55, 0.42, 0.28, 1], [0.35, 0.4, 0.45, 1], [0.5, 0.2, 0.18, 1]]
    for n in range(4 + k % 3):
        for _ in range(ROOM_TRIES):
            x, z = rnd.uniform(-16, 16), FLOOR_Z + rnd.uniform(-16, 16)
            if all(math.hypot(x - p[0], z - p[2]) > 3 for p in keep) and math.hypot(x - HOME[0], z - HOME[2]) > 8:
                break
        else:
            raise DescriptionError("set piece %d: no room for prop %d in %d tries, clear of the fighter's place, "
                                   "the pillars and the spawn points" % (k, n, ROOM_TRIES))
        s = rnd.uniform(0.8, 1.8)
        props.append(box("Prop_%d" % n, [x, s / 2, z], [s, s, s], colors[(k + n) % 3], layer=OBSTACLE_LAYER))
    return obj("Set_%d" % k, active=False, children=props)


def scene(arena_scene):
    rnd = random.Random(914)
    objs = [obj("Directional Light", rot=[50, -30, 0], comps=[comp("eng.Light", intensity=1.0)])]
    objs.append(obj("Navigation", comps=[comp("eng.NavMeshSurface", agentRadius=0.4, includeLayers=(1 << FLOOR_LAYER) | (1 << OBSTACLE_LAYER))]))
    objs.append(box("Floor", [0, -0.5, FLOOR_Z], [FLOOR_HALF * 2, 1, FLOOR_HALF * 2], [0.33, 0.36, 0.34, 1], layer=FLOOR_LAYER))
    # Low walls round the floor and four pillars: fixed obstacles on the obstacle layer.
    h, t = 1.2, 1.0
    for name, pos, scale in (("Wall_N", [0, h / 2, FLOOR_Z + FLOOR_HALF], [FLOOR_HALF * 2, h, t]),
                             ("Wall_S", [0, h / 2, FLOOR_Z - FLOOR_HALF], [FLOOR_HALF * 2, h, t]),
                             ("Wall_E", [FLOOR_HALF, h / 2, FLOOR_Z], [t, h, FLOOR_HALF * 2]),
                             ("Wall_W", [-FLOOR_HALF, h / 2, FLOOR_Z], [t, h, FLOOR_HALF * 2])):
        objs.append(box(name, pos, scale, [0.45, 0.4, 0.35, 1], layer=OBSTACLE_LAYER))
    for k, (x, _, z) in enumerate(PILLARS):
        objs.append(box("Pillar_%d" % k, [x, 1.5, z], [1.2, 3, 1.2], [0.5, 0.5, 0.55, 1], layer=OBSTACLE_LAYER))

    # The camera rig: the target follows the fighter; "Fit" under it shakes on hits; the virtual camera
    # follows "Fit" from over the shoulder; the brain puts the main camera there.
    objs.append(obj("Camera Reference", rot=[PITCH, 90, 0]))
    objs.append(obj("Camera Track Targets", pos=HOME, rot=[PITCH, 90, 0], comps=[comp("FIGHT3D.CamFloowTarget",
        dis=[0, -1.1, 0], virtualCamera="/CM vcam", rotateX=0, rotateXmin=[-27, 20], rotateY=90, slerpRotate=[PITCH, 0, 0],
        speeqTrans="/Camera Reference", moveTime=2, blockY=-1, rotateSpeed=1)], children=[obj("Fit")]))
    objs.append(obj("CM vcam", comps=[comp("eng.VirtualCamera", follow="/Camera Track Targets/Fit", thirdPerson=True,
        shoulderOffset=[0, 1.044, -0.384], cameraDistance=9.5, verticalArmLength=0.4, fieldOfView=0)]))
    objs.append(obj("Main Camera", tag="MainCamera", pos=[HOME[0] - 5, 3, HOME[2]], comps=[
        comp("eng.Camera", backgroundColor=[0.08, 0.1, 0.16, 1], fieldOfView=30), comp("eng.CameraBrain")]))

    lv_group = [obj("Set_0", active=False)] + [set_piece(k, rnd) for k in range(1, SET_PIECES + 1)]
    show = [obj("Show_%d" % k, pos=p) for k, p in enumerate(show_points())]
    rows = [{"levelID": n + 1, "enemyBoxingCount": b, "enemyVariantCount": v, "enemyFarEnemyCount": f} for n, (b, v, f) in enumerate(WAVES)]
    lv = obj("LVCtrl", comps=[comp("FIGHT3D.LVCtrl", lvIDMax=1, mainCanvas="/Maincanvas",
        fightGameSkills=[{"effectType": 0, "islock": True}, {"effectType": 3, "islock": True}, {"effectType": 8, "islock": True}],
        clearPlayerATKCountTimes=2, chaPinTime=30, judgeEnemyCount=3,
        levelConfig={"enemyBoxing": "Brawler/Boxer", "enemyVariant": "Brawler/Variant", "enemyFarEnemy": "Brawler/Gunner",
                     "enemyBoos_AntiHulk": "Brawler/Boss_AntiHulk", "enemyBoos_2": "Brawler/Boss_2", "enemyBoos_3": "Brawler/Boss_3",
                     "levelnums": rows})],
        children=[obj("LvGroup", children=lv_group), obj("EnemyShowPos", children=show)])
    objs.append(lv)
    born = [obj("Born_%d" % k, pos=p) for k, p in enumerate(born_points())]
    objs.append(obj("EnemyBornTrans", children=born))
    objs.append(obj("EnemyCenterController", comps=[comp("FIGHT3D.EnemyCenterController")]))
    objs.append(fighter_from(arena_scene))
    objs.append(canvas_from(arena_scene))
    return {"name": "FightingScence_9.14", "objects": objs}


def check_numbers():
    """Raises DescriptionError when the wave table or the set pieces ask for more than their limits."""
    if not 1 <= len(WAVES) <= MAX_LEVELS:
        raise DescriptionError("the wave table has %d levels; it must have 1 to %d" % (len(WAVES), MAX_LEVELS))
    for n, wave in enumerate(WAVES):
        for k, count in enumerate(wave):
            validate.integer(count, "WAVES[%d][%d]" % (n, k), 0, MAX_WAVE)
        if not 1 <= sum(wave) <= MAX_WAVE:
            raise DescriptionError("level %d's wave has %d enemies; it must have 1 to %d (the limit of a wave)"
                                   % (n + 1, sum(wave), MAX_WAVE))
    validate.integer(SET_PIECES, "SET_PIECES", 0, MAX_SET_PIECES)


def made_from(content, rel, build):
    """build(doc) of the document `rel` under `content`. A file that cannot be read, or lacks what the
    brawler is made from, is refused naming the file and what is missing."""
    path = os.path.join(content, rel)
    try:
        return build(validate.load_json(path))
    except DescriptionError as e:
        raise DescriptionError("%s: %s" % (path, e))
    except KeyError as e:
        what = str(e.args[0])
        raise DescriptionError("%s: %s" % (path, what if what.startswith("no ") else 'no field "%s"' % what))
    except (TypeError, AttributeError, IndexError, ValueError) as e:
        raise DescriptionError("%s: not the form the brawler is made from (%s)" % (path, e))


def generate(content, out):
    """Reads the arena's files from `content` and writes the brawler's files under `out`; returns their
    paths relative to `out`. Damaged input or numbers beyond their limits raise DescriptionError before
    anything is written."""
    check_numbers()
    arena = "scenes/FightingScence_9.14.json"
    files = {"clips/BrawlerEnemy.json": made_from(content, "clips/ArenaEnemy.json", enemy_clips),
             "controllers/BrawlerFighter.json": made_from(content, "controllers/ArenaFighter.json", fighter_controller)}
    for name, kind in (("BrawlerMelee", 0), ("BrawlerRanged", 1), ("BrawlerBoss", 2)):
        files["controllers/%s.json" % name] = enemy_controller(kind)
    for name in ENEMIES:
        files["templates/Brawler/%s.json" % name] = enemy_template(name)
    files["scenes/FightingScence_9.14.brawler.json"] = made_from(content, arena, scene)
    for rel, doc in files.items():
        write_json(os.path.join(out, rel), doc)
    return sorted(files)


def check(content):
    """Exit 1 when two runs differ or the checked-in files are not what the generator writes."""
    import tempfile
    with tempfile.TemporaryDirectory(prefix="fightgen-") as a, tempfile.TemporaryDirectory(prefix="fightgen-") as b:
        files = generate(content, a)
        generate(content, b)
        return compare_runs("fightgen", files, a, b, content,
                            "content/%s is not what the generator writes (the arena's scene or the numbers "
                            "changed); run tools/fightgen/brawler.py content")


def main():
    args = sys.argv[1:]
    try:
        if args and args[0] == "--check":
            return check(args[1] if len(args) > 1 else "content")
        content = args[0] if args else "content"
        generate(content, content)
    except DescriptionError as e:
        sys.stderr.write("fightgen: %s; nothing written\n" % e)
        return 1
    except OSError as e:
        sys.stderr.write("fightgen: cannot write %s: %s\n" % (e.filename, e.strerror or e))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
