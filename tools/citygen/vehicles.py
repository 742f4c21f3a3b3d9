"""The city's armed vehicles: the jeep, the tank (its turret, the muzzle it fires from, the barrel the
strong hero tears off and the parts that fly apart) and the helicopter; their damage effects and blast,
the rows they take in the roaming threat's tables and the tank depot."""
from build import box_collider, comp, obj, visual
from soldiers import SOLDIER_LAYER, hp_bar

OLIVE = (0.36, 0.42, 0.24)
DARK = (0.2, 0.23, 0.15)
STEEL = (0.16, 0.17, 0.18)
SAND = (0.62, 0.56, 0.38)
GLASS = (0.2, 0.28, 0.34)

# Kept alive around the camera at threat levels 1..5: jeeps first, then tanks and helicopters.
JEEPS_PER_LEVEL = [0, 1, 1, 2, 2]
HELICOPTERS_PER_LEVEL = [0, 0, 1, 1, 2]
TANKS_PER_LEVEL = [0, 0, 1, 1, 2]
GROUND_LAYER = 10


def particles(name, color, end_alpha=0.0, size=0.6, speed=1.5, rate=20, life=1.0, cone=25, pos=(0, 0, 0)):
    return obj(name, pos=list(pos), comps=[comp("eng.ParticleSystem", loop=True, startLifetime=life, startSpeed=speed,
                                                startSize=size, emissionRate=rate, coneAngle=cone,
                                                startColor=list(color), endColor=list(color[:3]) + [end_alpha])])


def flash(name, color, scale, pos=(0, 0, 0)):
    return obj(name, pos=list(pos), scale=list(scale), comps=[{"type": "eng.MeshRenderer", "fields": {
        "mesh": "sphere", "color": list(color), "renderMode": 2}}])


def expore(height):
    """The damage effects, all hidden: 0 light smoke, 1 heavy smoke and flames, 2 the wreck's blast."""
    return obj("Expore", pos=[0, height, 0], children=[
        obj("Smoke", active=False, children=[particles("Puff", [0.55, 0.55, 0.55, 0.7], size=0.8, speed=1.2, rate=12)]),
        obj("Burning", active=False, children=[
            particles("Smoke", [0.12, 0.12, 0.12, 0.85], size=1.3, speed=2.0, rate=22, life=1.6),
            particles("Flames", [1.0, 0.5, 0.1, 0.9], size=0.7, speed=1.0, rate=30, life=0.5, cone=15)]),
        obj("Blast", active=False, children=[
            flash("Fireball", [1.0, 0.55, 0.15, 0.75], (3.2, 2.6, 3.2)),
            flash("Core", [1.0, 0.9, 0.5, 0.9], (1.8, 1.5, 1.8)),
            particles("Debris", [0.3, 0.25, 0.2, 1.0], size=0.35, speed=7.0, rate=60, life=0.9, cone=70),
            particles("Fire", [1.0, 0.45, 0.1, 0.9], size=1.6, speed=3.0, rate=40, life=0.8, cone=60)])])


def gun_fire(name, pos, length):
    """A gun's fire: the flash at the muzzle and the tracer out to `length`."""
    return obj(name, active=False, pos=list(pos), children=[
        flash("Flash", [1.0, 0.85, 0.3, 1.0], (0.35, 0.35, 0.5), pos=(0, 0, 0.15)),
        obj("Tracer", pos=[0, 0, length / 2], scale=[0.06, 0.06, length], comps=[{"type": "eng.MeshRenderer", "fields": {
            "mesh": "box", "color": [1, 0.9, 0.45, 0.8], "renderMode": 2}}])])


def mover(kind, speed, keep, stop):
    """The ground mover of a vehicle: it makes for the hero at once and keeps `keep`, stopping at `stop`."""
    return comp("Modularity.GroundPosMove", enemyType=kind, moveSpeed=speed, trackingDis=[keep, stop],
                isMovePlayer=True, isActiveTracking=True, activeTrackingStartDis=10000.0, activeTrackingDis=10000.0,
                activeTrackingDur=10000.0, isBeattackTracking=True, hideDis=50.0, recoverSpeedTime=3.0)


def body(radius, height):
    """The character body it moves with and the trigger that the hero's dash and what he throws touch."""
    return [comp("eng.CharacterController", center=[0, height / 2, 0], radius=radius, height=height, stepOffset=0.4),
            box_collider([2 * radius, height, 2 * radius], center=[0, height / 2, 0], trigger=True)]


def wheel(name, x, z, r=0.42):
    return obj(name, pos=[x, r, z], children=[
        visual("Tyre", "cylinder", (0.08, 0.08, 0.09), rot=(0, 0, 90), scale=(2 * r, 0.16, 2 * r)),
        visual("Hub", "cylinder", SAND, rot=(0, 0, 90), scale=(r, 0.17, r))])


def jeep():
    kids = [wheel("WheelFL", -0.95, 1.3), wheel("WheelFR", 0.95, 1.3), wheel("WheelRL", -0.95, -1.3),
            wheel("WheelRR", 0.95, -1.3),
            visual("Body", "box", OLIVE, pos=(0, 0.85, 0), scale=(1.9, 0.6, 4.0)),
            visual("Bonnet", "box", OLIVE, pos=(0, 1.2, 1.3), scale=(1.8, 0.15, 1.3)),
            visual("Grille", "box", DARK, pos=(0, 0.95, 2.02), scale=(1.5, 0.45, 0.05)),
            visual("LampL", "box", (1.0, 0.95, 0.7), pos=(-0.65, 1.05, 2.04), scale=(0.25, 0.2, 0.04)),
            visual("LampR", "box", (1.0, 0.95, 0.7), pos=(0.65, 1.05, 2.04), scale=(0.25, 0.2, 0.04)),
            visual("Windshield", "box", GLASS, pos=(0, 1.55, 0.6), rot=(-15, 0, 0), scale=(1.7, 0.6, 0.06)),
            visual("RollBar", "box", DARK, pos=(0, 1.75, -0.5), scale=(1.8, 0.1, 0.1)),
            visual("RollBarL", "box", DARK, pos=(-0.85, 1.45, -0.5), scale=(0.1, 0.6, 0.1)),
            visual("RollBarR", "box", DARK, pos=(0.85, 1.45, -0.5), scale=(0.1, 0.6, 0.1)),
            visual("Star", "box", (0.92, 0.9, 0.85), pos=(0, 1.28, 1.3), scale=(0.5, 0.02, 0.5)),
            visual("Spare", "cylinder", (0.08, 0.08, 0.09), pos=(0, 1.0, -2.1), rot=(90, 0, 0), scale=(0.8, 0.15, 0.8)),
            obj("Gun", pos=[0, 1.9, -0.6], children=[
                visual("Mount", "cylinder", STEEL, scale=(0.25, 0.3, 0.25)),
                visual("Barrel", "box", STEEL, pos=(0, 0.3, 0.6), scale=(0.12, 0.12, 1.3))]),
            gun_fire("GunFire", (0, 2.2, 0.9), 4.0),
            hp_bar(2.9, 0.014), expore(1.4)]
    comps = body(1.2, 2.4) + [
        comp("Modularity.JiPuCarEnemyCtrl", HP=150, hpCube="HpCube", cirValue=2, expValue=2, fitArea=[3, 6],
             fitDamageArea=[5, 10], fitFrequency=1.0, fitCtrl="GunFire", _bloodhideTime=10.0),
        mover(1, 1.6, 3.0, 5.0)]
    return obj("Jeep", tag="Enemy", layer=SOLDIER_LAYER, comps=comps, children=kids)


TURRET = "SM_Veh_Tank_USA_Turret_01"
TANK_PARTS = ["TrackL", "TrackR", "Barrel", TURRET, "Skirt"]


def tank():
    turret = obj(TURRET, pos=[0, 1.75, -0.3], children=[
        visual("Dome", "box", OLIVE, scale=(2.2, 0.8, 2.6)),
        visual("Mantlet", "box", DARK, pos=(0, 0, 1.35), scale=(0.9, 0.55, 0.3)),
        visual("Hatch", "cylinder", DARK, pos=(-0.5, 0.45, -0.3), scale=(0.7, 0.12, 0.7)),
        visual("Antenna", "cylinder", STEEL, pos=(0.8, 1.2, -1.0), scale=(0.04, 0.8, 0.04)),
        obj("FX_CannonShot_01 (1)", active=False, pos=[0, 0.1, 4.1], children=[
            flash("Flash", [1.0, 0.8, 0.3, 0.95], (0.9, 0.9, 1.3)),
            particles("Smoke", [0.7, 0.7, 0.7, 0.6], size=0.9, speed=2.0, rate=25, life=0.7)])])
    barrel = obj("Barrel", pos=[0, 1.85, 2.25], comps=[
        box_collider([0.8, 0.8, 2.7], trigger=True),
        comp("Modularity.ArticalTag", isGrabable=True, articalType=1, catchPosOff=[0, 0.3, 0], catchRotateOff=[0, 90, 0])],
        children=[visual("Tube", "cylinder", STEEL, rot=(90, 0, 0), scale=(0.28, 1.35, 0.28)),
                  visual("Brake", "cylinder", DARK, pos=(0, 0, 1.3), rot=(90, 0, 0), scale=(0.4, 0.15, 0.4))])
    track = lambda name, x: obj(name, pos=[x, 0.5, 0], children=[  # noqa: E731
        visual("Belt", "box", STEEL, scale=(0.7, 0.9, 5.4)),
        visual("Guard", "box", DARK, pos=(0, 0.5, 0), scale=(0.8, 0.1, 5.5))])
    kids = [track("TrackL", -1.35), track("TrackR", 1.35),
            visual("Hull", "box", OLIVE, pos=(0, 1.05, 0), scale=(2.4, 0.75, 5.2)),
            visual("Glacis", "box", OLIVE, pos=(0, 1.0, 2.75), rot=(35, 0, 0), scale=(2.4, 0.6, 0.6)),
            obj("Skirt", pos=[0, 1.2, -2.6], children=[visual("Plate", "box", DARK, scale=(2.4, 0.5, 0.2))]),
            visual("Star", "box", (0.92, 0.9, 0.85), pos=(0, 1.43, -1.8), scale=(0.6, 0.02, 0.6)),
            turret, barrel, hp_bar(3.4, 0.02), expore(1.8)]
    comps = body(1.7, 3.4) + [
        comp("Modularity.TankEnemyCtrl", HP=300, hpCube="HpCube", cirValue=3, expValue=3, horPaoKou=TURRET,
             ex=TANK_PARTS, fitArea=[3, 6], fitDamageArea=[5, 10], fitFrequency=1.0, horzontalRotateTime=1.0,
             _bloodhideTime=10.0),
        mover(2, 1.2, 3.0, 5.0)]
    return obj("Tank", tag="Enemy", layer=SOLDIER_LAYER, comps=comps, children=kids)


def helicopter():
    blades = [visual("Blade%d" % k, "box", STEEL, rot=(0, 45 + 90 * k, 0), scale=(0.25, 0.04, 7.0)) for k in range(2)]
    kids = [visual("Cabin", "sphere", OLIVE, pos=(0, 0, 0.4), scale=(2.0, 1.9, 3.6)),
            visual("Canopy", "sphere", GLASS, pos=(0, 0.25, 1.55), scale=(1.5, 1.2, 1.5)),
            visual("Boom", "box", OLIVE, pos=(0, 0.25, -2.8), scale=(0.45, 0.45, 4.2)),
            visual("Fin", "box", DARK, pos=(0, 0.9, -4.7), scale=(0.12, 1.4, 0.8)),
            visual("TailRotor", "box", STEEL, pos=(0.3, 0.9, -4.8), scale=(0.05, 1.6, 0.2)),
            visual("Mast", "cylinder", STEEL, pos=(0, 1.15, 0.3), scale=(0.25, 0.3, 0.25)),
            obj("Rotor", pos=[0, 1.45, 0.3], children=blades),
            visual("SkidL", "box", STEEL, pos=(-0.85, -1.15, 0.3), scale=(0.1, 0.1, 3.2)),
            visual("SkidR", "box", STEEL, pos=(0.85, -1.15, 0.3), scale=(0.1, 0.1, 3.2)),
            visual("StrutL", "box", STEEL, pos=(-0.75, -0.85, 0.3), rot=(0, 0, 20), scale=(0.08, 0.6, 0.08)),
            visual("StrutR", "box", STEEL, pos=(0.75, -0.85, 0.3), rot=(0, 0, -20), scale=(0.08, 0.6, 0.08)),
            obj("Pod", pos=[1.15, -0.35, 0.6], children=[visual("Gun", "cylinder", DARK, rot=(90, 0, 0), scale=(0.22, 0.6, 0.22))]),
            gun_fire("GunFire", (1.15, -0.35, 1.4), 16.0),
            hp_bar(2.3, 0.02), expore(0)]
    comps = [box_collider([2.2, 2.2, 5.0], center=[0, 0, 0], trigger=True),
             comp("Modularity.AirMove", HP=60, hpCube="HpCube", cirValue=3, expValue=3, disPlayer=18.0, height=5.0,
                  plyerHeight=[6, 12], disBuildingHeight=18.0, groundLayer=GROUND_LAYER, buildingLayer=GROUND_LAYER,
                  attackArea=[0, 30], attackDamage=[1, 3], attackFrequencyDefacult=0.2, fitCtrl="GunFire",
                  _bloodhideTime=10.0)]
    return obj("Helicopter", tag="Enemy", layer=SOLDIER_LAYER, comps=comps, children=kids)


def templates():
    return {"City/Jeep": jeep(), "City/Tank": tank(), "City/Helicopter": helicopter()}


def rows():
    """The vehicles' kinds in the roaming threat's rows: {kind: (template, count per level)}."""
    return {2: ("City/Jeep", JEEPS_PER_LEVEL), 3: ("City/Helicopter", HELICOPTERS_PER_LEVEL),
            4: ("City/Tank", TANKS_PER_LEVEL)}


def depot(south, north):
    """The tank depot: its two gates, the tanks out of it under "Tanks"."""
    return obj("TanksBorn", comps=[comp("Modularity.TanksBorn", tanks="City/Tank", tanksTrans="Tanks")], children=[
        obj("BornTrans_1", pos=[north[0], 0, north[1]]), obj("BornTrans_2", pos=[south[0], 0, south[1]]),
        obj("Tanks")])
