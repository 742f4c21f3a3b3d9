"""The hero's weapons in the city: the gun's kinds of shot (gatling and laser, each in a super-power
form), their muzzle flashes, spent cases and hits, the homing rocket, the wingman and its shot, the
damage areas and a prop that bursts, with the small state machines of the gun's recoil and the wingman."""
from build import box_collider, comp, obj, visual

GATLING, GATLING_SUPER, LASER, LASER_SUPER = 0, 2, 17, 19  # the gun's kinds by fitLV (+ 17 for the laser)
KINDS = 20


def particles(**f):
    return {"type": "eng.ParticleSystem", "fields": f}


def glow(color, alpha=0.85):
    return {"type": "eng.MeshRenderer", "fields": {"mesh": "sphere", "color": list(color) + [alpha], "renderMode": 2,
                                                   "castShadows": False}}


def shot(name, color, length, width, impact, missile=False, speed=0.0, power=0):
    """A shot on its rigid body: a tracer of `color`, a hit effect `impact` where it strikes; a missile is
    pushed with `speed` toward its target, and slowed by the air so that it closes in rather than circles."""
    fields = {"impactTemplate": impact, "LookRotation": True, "Missile": missile, "projectileSpeed": speed,
              "fitIndex": 0, "fitPower": power}
    return obj(name, tag="PlayerBullect", comps=[
        {"type": "eng.SphereCollider", "fields": {"radius": 0.08, "isTrigger": True}},
        comp("eng.Rigidbody", mass=1.0, useGravity=False, drag=3.0 if missile else 0.0),
        {"type": "Modularity.ExplodingProjectile", "fields": fields}], children=[
        obj("Tracer", pos=[0, 0, -length / 2], scale=[width, width, length], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "box", "color": list(color) + [0.9], "renderMode": 2,
                                                    "castShadows": False}}])])


def flare(name, color, size):
    return obj(name, children=[obj("Flash", pos=[0, 0, size / 2], scale=[size, size, size * 1.6], comps=[glow(color)]),
                               obj("Sparks", comps=[particles(duration=0.05, loop=False, startLifetime=0.12, startSpeed=5,
                                                              startSize=0.08, burst=8, coneAngle=20,
                                                              startColor=list(color) + [1], endColor=list(color) + [0])])])


def impact(name, color):
    return obj(name, children=[obj("Puff", comps=[particles(duration=0.1, loop=False, startLifetime=0.35, startSpeed=3,
                                                            startSize=0.18, burst=14, coneAngle=70,
                                                            startColor=list(color) + [1], endColor=[0.3, 0.3, 0.3, 0])]),
                               obj("Spot", scale=[0.3, 0.3, 0.3], comps=[glow(color, 0.7)])])


def shell():
    return obj("Shell", comps=[box_collider([0.05, 0.05, 0.12]), comp("eng.Rigidbody", mass=0.05)],
               children=[visual("Case", "cylinder", (0.85, 0.65, 0.2), rot=(90, 0, 0), scale=(0.05, 0.06, 0.05))])


def rocket():
    """The rocket of the salvo: the body (given its rigid body at launch) and the head, whose child 0 is the
    flame and child 1 the blast that does the damage."""
    blast = obj("Blast", active=False, comps=[comp("Modularity.EffectCtrl", idamage=120, radius=4.5)], children=[
        obj("Fire", comps=[particles(duration=0.4, loop=False, startLifetime=0.5, startSpeed=6, startSize=0.6, burst=30,
                                     startColor=[1, 0.8, 0.3, 1], endColor=[0.5, 0.2, 0.1, 0], maxParticles=60)])])
    flame = obj("Flame", pos=[0, 0, -0.55], comps=[particles(loop=True, startLifetime=0.3, startSpeed=2, startSize=0.3,
                                                            emissionRate=40, startColor=[1, 0.7, 0.2, 1],
                                                            endColor=[0.4, 0.4, 0.4, 0])])
    head = obj("Head", comps=[box_collider([0.3, 0.3, 0.9], trigger=True),
                              comp("Modularity.RocketMoce", isPlayer=True, expor="City/RocketFlash", force=1.0)],
               children=[flame, blast,
                         visual("Body", "cylinder", (0.85, 0.85, 0.88), rot=(90, 0, 0), scale=(0.22, 0.4, 0.22)),
                         visual("Tip", "cone", (0.9, 0.2, 0.15), pos=(0, 0, 0.5), rot=(90, 0, 0), scale=(0.22, 0.25, 0.22))])
    # the air holds it back: it closes in on its target instead of flying past it
    return obj("HeroRocket", comps=[comp("eng.Rigidbody", mass=2.0, drag=10.0, useGravity=False)], children=[head])


def wingman():
    return obj("Wingman", comps=[comp("eng.Rigidbody", useGravity=False, isKinematic=True),
                                 {"type": "eng.Animator", "fields": {"controller": "Wingman"}}], children=[
        visual("Fuselage", "capsule", (0.7, 0.72, 0.76), rot=(90, 0, 0), scale=(0.9, 2.2, 0.9)),
        visual("Wings", "box", (0.45, 0.5, 0.58), scale=(4.2, 0.12, 1.1)),
        visual("Tail", "box", (0.45, 0.5, 0.58), pos=(0, 0.5, -1.0), scale=(0.12, 0.9, 0.6)),
        visual("Canopy", "sphere", (0.15, 0.3, 0.45), pos=(0, 0.35, 0.5), scale=(0.5, 0.4, 0.9)),
        visual("GunL", "box", (0.2, 0.2, 0.22), pos=(-0.8, -0.2, 0.9), scale=(0.15, 0.15, 0.9)),
        visual("GunR", "box", (0.2, 0.2, 0.22), pos=(0.8, -0.2, 0.9), scale=(0.15, 0.15, 0.9)),
        obj("Player_2017FeiDan", pos=[0, 0, 1.4])])


def lightning():
    """A strike from above: its box hurts every enemy in it for half a second."""
    return obj("LightningStrike", comps=[box_collider([3, 8, 3], center=[0, 4, 0], trigger=True),
                                         comp("Modularity.LightingCtrl", diamage=400)], children=[
        obj("Bolt", pos=[0, 4, 0], scale=[0.25, 8, 0.25], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "box", "color": [0.7, 0.85, 1, 0.85], "renderMode": 2,
                                                    "castShadows": False}}])])


def magic_field():
    return obj("MagicField", comps=[{"type": "eng.SphereCollider", "fields": {"radius": 3.0, "isTrigger": True}},
                                    comp("Modularity.MagicFit")], children=[
        obj("Glow", scale=[6, 0.1, 6], comps=[
            {"type": "eng.MeshRenderer", "fields": {"mesh": "cylinder", "color": [0.6, 0.3, 1, 0.4], "renderMode": 2,
                                                    "castShadows": False}}])])


def crate():
    """A crate that bursts into its planks when it appears."""
    planks = [visual("Plank_%d" % k, "box", (0.6, 0.42, 0.22), pos=(0, 0.12 + 0.24 * k, 0), scale=(0.9, 0.2, 0.9))
              for k in range(4)]
    return obj("BurstCrate", comps=[comp("Modularity.PropExpro")], children=planks)


def templates():
    t = {}
    t["City/BulletImpact"] = impact("BulletImpact", (1.0, 0.75, 0.3))
    t["City/LaserImpact"] = impact("LaserImpact", (0.4, 1.0, 0.9))
    t["City/MuzzleFlare"] = flare("MuzzleFlare", (1.0, 0.8, 0.3), 0.3)
    t["City/LaserFlare"] = flare("LaserFlare", (0.4, 1.0, 0.9), 0.25)
    t["City/SuperFlare"] = flare("SuperFlare", (0.5, 1.0, 0.3), 0.45)
    t["City/Shell"] = shell()
    t["City/HeroBullet"] = shot("HeroBullet", (1.0, 0.9, 0.4), 0.6, 0.08, "City/BulletImpact")
    t["City/HeroBulletSuper"] = shot("HeroBulletSuper", (0.5, 1.0, 0.3), 0.9, 0.16, "City/BulletImpact")
    t["City/HeroLaserShot"] = shot("HeroLaserShot", (0.3, 1.0, 0.9), 1.4, 0.06, "City/LaserImpact")
    t["City/HeroLaserSuper"] = shot("HeroLaserSuper", (0.4, 1.0, 0.4), 2.0, 0.12, "City/LaserImpact")
    t["City/WingmanShot"] = shot("WingmanShot", (1.0, 0.6, 0.2), 0.7, 0.1, "City/BulletImpact", missile=True, speed=40.0,
                                 power=4)
    t["City/RocketFlash"] = obj("RocketFlash", children=[obj("Ball", comps=[glow((1.0, 0.7, 0.25), 0.8)])])
    t["City/HeroRocket"] = rocket()
    t["City/Wingman"] = wingman()
    t["City/LightningStrike"] = lightning()
    t["City/MagicField"] = magic_field()
    t["City/BurstCrate"] = crate()
    return t


def kind(name, bomb, flare_t, lo, hi, rapid=False, cooldown=0.1, shells=False):
    k = {"name": name, "bombTemplate": bomb, "muzzleflare": flare_t, "min": lo, "max": hi, "rapidFire": rapid,
         "rapidFireCooldown": cooldown, "shotgunBehavior": False, "shotgunPellets": 0, "hasShells": shells}
    if shells:
        k["shellTemplate"] = "City/Shell"
    return k


def bomb_list():
    """The gun's kinds, by index: the gatling at fitLV (0, 2 in super power), the laser at fitLV + 17."""
    gatling = kind("gatling", "City/HeroBullet", "City/MuzzleFlare", 18, 22, rapid=True, cooldown=0.04, shells=True)
    out = [gatling] * KINDS
    out[GATLING_SUPER] = kind("gatling super", "City/HeroBulletSuper", "City/SuperFlare", 20, 24, rapid=True,
                              cooldown=0.03, shells=True)
    out[LASER] = out[LASER + 1] = kind("laser", "City/HeroLaserShot", "City/LaserFlare", 28, 32)
    out[LASER_SUPER] = kind("laser super", "City/HeroLaserSuper", "City/SuperFlare", 30, 34)
    return out


def gun(pos):
    """The hero's gun: shots from its muzzle, cases from its side, a kick on every shot."""
    return obj("Gun", pos=list(pos), comps=[
        {"type": "eng.Animator", "fields": {"controller": "GunRecoil"}},
        {"type": "Modularity.projectileActor", "fields": {
            "spawnLocator": "Muzzle", "spawnLocatorMuzzleFlare": "Muzzle", "shellLocator": "Ejector", "recoilAnimator": ".",
            "bombList": bomb_list(), "isPlayer": True}}], children=[
        obj("Muzzle", pos=[0, 0, 0.3]), obj("Ejector", pos=[0.1, 0.05, 0])])


def controllers():
    still = lambda name: {"name": name, "length": 0.2, "loop": True, "keys": {}}  # noqa: E731
    recoil = {"parameters": [{"name": "recoil_trigger", "type": "trigger"}], "layers": [
        {"name": "Base Layer", "weight": 1, "default": "Idle",
         "states": [{"name": "Idle", "clip": "Weapons/Still", "loop": True},
                    {"name": "Recoil", "clip": "Weapons/Kick", "loop": False}],
         "transitions": [{"from": "Any", "to": "Recoil", "conditions": [["recoil_trigger"]], "duration": 0.0},
                         {"from": "Recoil", "to": "Idle", "exitTime": 1.0, "duration": 0.0}]}]}
    plane = {"parameters": [{"name": "Fit", "type": "bool"}], "layers": [
        {"name": "Base Layer", "weight": 1, "default": "Fly",
         "states": [{"name": "Fly", "clip": "Weapons/Still", "loop": True},
                    {"name": "Fit", "clip": "Weapons/Still", "loop": True}],
         "transitions": [{"from": "Fly", "to": "Fit", "conditions": [["Fit"]], "duration": 0.0},
                         {"from": "Fit", "to": "Fly", "conditions": [["Fit", "false"]], "duration": 0.0}]}]}
    clips = {"clips": [still("Still"), dict(still("Kick"), length=0.1, loop=False)]}
    return {"controllers/GunRecoil": recoil, "controllers/Wingman": plane, "clips/Weapons": clips}


def assets():
    return controllers()
