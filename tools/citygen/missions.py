"""The free modes' scripted missions in the city, one after the other up the street north of the hero's
start: the hostages kneeling among their guards, then the bomb with its guards and its countdown; a
sleeping squad down the street west; and on the HUD the bomb's countdown, its defuse tip and button and
the report button. The hostages' look, clip and state machine are here too.

Object paths the missions are found by (the siege mode has neither shown):
    /FreeMession                    the missions (shown by /MessionCenter in story and mission mode)
    /Canvas/MainUI/MessionUI        their part of the HUD
"""
from build import box_collider, comp, obj, visual
from hud import round_button
from ui import label, node, stretch, ui_image

ROOT = "FreeMession"
HUD = "/Canvas/MainUI/MessionUI"
REPORT = HUD + "/ReportBtn"
# How long the bomb's countdown runs from when its mission opens, in seconds.
BOMB_TIME = 90.0
GUARD_REACH = 12.0  # a guard comes for the hero this near
CLOSE_IN = [1.5, 2.5]  # and closes in to this far (a soldier of the street keeps three to four off)
SHIRTS = [(0.85, 0.82, 0.75), (0.3, 0.5, 0.75), (0.75, 0.3, 0.35)]


# ---- the city's part ----------------------------------------------------------------------------------

def sleeper(name, x, z, yaw, reach=20.0):
    """A soldier dozing on his feet: his ground mover is off until his squad wakes; awake, he comes for the
    hero within `reach`, right up to him, and stays on however far the hero goes."""
    return obj(name, template="City/Soldier", pos=[x, 0, z], rot=[0, yaw, 0], overrides={"": {"components": [
        comp("Modularity.GroundPosMove", enabled=False, isActiveTracking=True, activeTrackingStartDis=reach,
             trackingDis=CLOSE_IN, hideDis=100000.0)]}})


def guards(*posts):
    """A mission's guards, dozing at their posts (x, z, yaw) until the hero comes near (a sleeping squad of
    their own)."""
    return obj("Enemy", comps=[comp("EnemyCtrlMession")],
               children=[sleeper("Guard_%d" % k, x, z, yaw, GUARD_REACH) for k, (x, z, yaw) in enumerate(posts)])


def hostage(k, x, z, yaw):
    return obj("Hostage_%d" % k, pos=[x, 0, z], rot=[0, yaw, 0], comps=[
        {"type": "eng.Animator", "fields": {"controller": "Hostage"}}], children=[
        # kneeling: the model drops by its shins' length
        obj("Body", pos=[0, -0.42, 0], comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {
            "model": "Hostage_%d" % (k % len(SHIRTS))}}])])


def beacon():
    """The spot a mission is about, marked in light; hidden while the mission runs."""
    return obj("Pos", children=[visual("Beam", "cylinder", (1.0, 0.85, 0.3), pos=(0, 3, 0), scale=(1.2, 3, 1.2))])


def bomb():
    """The bomb: charges strapped to a crate (solid: who runs at it stops by it), the timer on top and its
    light."""
    sticks = [visual("Charge_%d" % k, "cylinder", (0.75, 0.12, 0.1), pos=(-0.27 + 0.18 * k, 0.62, 0),
                     rot=(90, 0, 0), scale=(0.15, 0.25, 0.15)) for k in range(4)]
    return obj("C4", pos=[0, 0, 0], comps=[box_collider([0.9, 1.2, 0.6], center=[0, 0.6, 0])], children=[
        visual("Crate", "box", (0.45, 0.33, 0.2), pos=(0, 0.27, 0), scale=(0.9, 0.54, 0.6)),
        visual("Strap", "box", (0.12, 0.12, 0.12), pos=(0, 0.62, 0), scale=(0.8, 0.06, 0.54))] + sticks + [
        visual("Timer", "box", (0.1, 0.1, 0.1), pos=(0, 0.78, 0.05), scale=(0.34, 0.12, 0.22)),
        visual("Screen", "box", (0.2, 0.95, 0.3), pos=(0, 0.8, 0.17), scale=(0.26, 0.07, 0.01)),
        visual("Light", "sphere", (1.0, 0.1, 0.05), pos=(0.13, 0.87, -0.02), scale=(0.07, 0.07, 0.07)),
        visual("WireR", "box", (0.85, 0.15, 0.1), pos=(-0.12, 0.72, 0.14), rot=(0, 0, 30), scale=(0.2, 0.015, 0.015)),
        visual("WireB", "box", (0.1, 0.25, 0.85), pos=(0.1, 0.72, 0.14), rot=(0, 0, -30), scale=(0.2, 0.015, 0.015))])


def cart():
    """The cart the bomb was wheeled up on."""
    return obj("DollyCart1", pos=[2.2, 0, 1.0], rot=[0, 20, 0], children=[
        visual("Bed", "box", (0.35, 0.38, 0.42), pos=(0, 0.55, 0), scale=(1.0, 0.08, 1.6)),
        visual("Handle", "box", (0.2, 0.2, 0.22), pos=(0, 0.95, -0.8), scale=(0.9, 0.05, 0.05)),
        visual("WheelL", "cylinder", (0.08, 0.08, 0.09), pos=(-0.45, 0.22, 0.5), rot=(0, 0, 90), scale=(0.44, 0.06, 0.44)),
        visual("WheelR", "cylinder", (0.08, 0.08, 0.09), pos=(0.45, 0.22, 0.5), rot=(0, 0, 90), scale=(0.44, 0.06, 0.44))])


def blast():
    """What is left of the bomb when it goes off: the flash and the smoke."""
    fields = {"loop": False, "duration": 1.0, "startLifetime": 1.4, "startSpeed": 11.0, "startSize": 2.2,
              "burst": 160, "emissionRate": 0.0, "coneAngle": 80.0, "gravity": 1.5, "maxParticles": 200,
              "startColor": [1.0, 0.8, 0.3, 1.0], "endColor": [0.3, 0.1, 0.05, 0.0]}
    return obj("Blast", active=False, rot=[-90, 0, 0], comps=[{"type": "eng.ParticleSystem", "fields": fields}])


def objects(city):
    """The missions placed on the city `city`'s streets, and the center that starts them."""
    # along the street the hero starts on, eastward: the hostages a block and a half on, the bomb beyond
    # the next crossing (clear of the tank depot's gates on the street north and south)
    z0 = city.street_z(city.nz // 2)
    x_hostages = city.street_x(city.nx // 2 + 1) + 25
    x_bomb = city.street_x(city.nx // 2 + 2) + 22
    ctrl = lambda kind, **f: comp(kind, **f)  # noqa: E731
    face_west = [0, 90, 0]  # the sites' own -z (where their guards look) toward the start
    hostages = obj("Hostages", pos=[x_hostages, 0, z0], rot=face_west, children=[
        guards((-2.5, -3.0, 180), (2.5, -3.0, 180), (0.0, 3.5, 0)),
        beacon()] + [hostage(k, x, z, yaw) for k, (x, z, yaw) in enumerate([(-1.1, 0, 160), (1.1, 0, 200), (0, 1.3, 180)])])
    one = obj("Mession_01", children=[
        obj("MessionOne", comps=[ctrl("MessionOneCtrl", mession="../Hostages", mes=REPORT)]), hostages])
    site = obj("BombSite", pos=[x_bomb, 0, z0], rot=face_west, children=[
        cart(), guards((-3.0, -2.0, 180), (3.0, -2.0, 180)),
        beacon(), bomb()])
    two = obj("Mession_02", active=False, children=[
        obj("MessionTwo", comps=[ctrl("MessionTwoCtrl", mession="../BombSite", mes=REPORT, c4="../BombSite/C4",
                                      c4Tips=HUD + "/C4Tips", isCheckC4=True, checkBtn=HUD + "/C4Tips/DefuseBtn",
                                      timeLimit=BOMB_TIME, timeText=HUD + "/BombTime", blast="../Blast")]),
        site, blast()])
    # asleep round their fire in the street two blocks west of the start
    zs = z0
    sx = (city.street_x(city.nx // 2 - 2) + city.street_x(city.nx // 2 - 1)) / 2
    squad = obj("SleepingSquad", pos=[sx, 0, zs], comps=[comp("EnemyCtrlMession")], children=[
        sleeper("Sleeper_%d" % k, x, z, yaw) for k, (x, z, yaw) in
        enumerate([(-1.6, 0, 90), (1.6, 0, 270), (0, 1.7, 180)])])
    fire = obj("Campfire", pos=[sx, 0, zs], children=[
        visual("Logs", "box", (0.35, 0.22, 0.12), pos=(0, 0.1, 0), scale=(0.8, 0.2, 0.2)),
        visual("Flame", "sphere", (1.0, 0.55, 0.1), pos=(0, 0.35, 0), scale=(0.4, 0.5, 0.4))])
    # hidden until the center shows them in the free modes
    return [obj("MessionCenter", comps=[comp("MessionCenter", missions="/" + ROOT, display=HUD)]),
            obj(ROOT, active=False, children=[one, two, squad, fire])]


# ---- the HUD's part -------------------------------------------------------------------------------------

def into_hud(main_ui):
    """The HUD `main_ui` with the missions' part in it."""
    main_ui["children"].append(hud())
    return main_ui


def hud():
    """The missions' part of the HUD: the bomb's countdown,
    the tip by the bomb with the work's fill (its child 0) and the defuse button, and the report button
    with its mark lit while a report waits."""
    # under the message board on the left, clear of it, of the hero and of the buttons on the right
    tips = node("C4Tips", (400, 120), (-330, -335), (0.5, 1), active=False,
                comps=[ui_image((0.05, 0.06, 0.1, 0.6), raycast=False)], children=[
        node("Fill", (250, 16), (-60, -22), comps=[ui_image((1, 0.55, 0.15, 1), fill=1, raycast=False, fill_amount=0)]),
        label("拆除炸弹", (250, 36), 26, (1, 1, 0.7, 1), (-60, 18), name="Prompt"),
        round_button("DefuseBtn", 90, (130, 8), (0.5, 0.5), (0.85, 0.45, 0.15, 1), "HudIcon_Defuse", "拆弹")])
    timer = node("BombTime", (240, 44), (200, -124), (0, 1), active=False,
                 comps=[{"type": "eng.ui.Text", "fields": {"text": "", "fontSize": 30, "alignment": 4,
                                                           "raycastTarget": False, "color": [1, 0.3, 0.25, 1]}}])
    report = round_button("ReportBtn", 64, (-180, -215), (1, 1), (0.3, 0.5, 0.8, 1), "HudIcon_Report", "任务完成")
    report["components"].append(comp("MessionSendStat", pendingMark="Pending"))
    report["children"].append(node("Pending", (18, 18), (24, 24), active=False,
                                   comps=[ui_image((1, 0.25, 0.2, 1), raycast=False, sprite="ring")]))
    return stretch("MessionUI", children=[timer, tips, report], active=False)


def bindings(hud_path="/Canvas/MainUI"):
    """The defuse button and the report button on keys and the pad (by the bomb the defuse button takes
    the press from the car's door and the flying hero's ground pound)."""
    base = hud_path + "/MessionUI"
    return [{"name": "defuse", "kind": "button", "target": base + "/C4Tips/DefuseBtn", "key": "f", "pad": "a",
             "shares": ["enter", "pound", "jump"]},
            {"name": "report", "kind": "button", "target": base + "/ReportBtn", "key": "m", "pad": "back"}]


# ---- the hostages' look --------------------------------------------------------------------------------

def looks():
    """The hostages' skinned models: townsfolk in their shirts and jeans."""
    from contentgen.humanoid import Look
    out = {}
    for k, shirt in enumerate(SHIRTS):
        out["Hostage_%d" % k] = Look(hair=("short", "long", "short")[k], sleeves="short", belt=k != 1,
                                     colors={"Suit": list(shirt) + [1], "Trousers": [0.2, 0.27, 0.45, 1],
                                             "Boots": [0.3, 0.2, 0.12, 1], "Hair": [(0.15, 0.1, 0.06, 1),
                                                                                   (0.55, 0.35, 0.15, 1),
                                                                                   (0.1, 0.1, 0.1, 1)][k]})
    return out


def clips():
    """On their knees, hands on their heads, breathing hard."""
    kneel = {"name": "Kneel", "length": 1.6, "loop": True, "cycle": {
        "Spine": {"pitch": [6, 2, 0]},
        "LeftUpperLeg": {"pitch": [0, 0, 0]}, "RightUpperLeg": {"pitch": [0, 0, 0]},
        "LeftLowerLeg": {"pitch": [90, 0, 0]}, "RightLowerLeg": {"pitch": [90, 0, 0]},
        "LeftUpperArm": {"pitch": [-150, 2, 0], "roll": [-35, 0, 0]},
        "RightUpperArm": {"pitch": [-150, 2, 0], "roll": [35, 0, 0]},
        "LeftLowerArm": {"pitch": [-110, 0, 0]}, "RightLowerArm": {"pitch": [-110, 0, 0]}}}
    return {"clips": [kneel]}


def controller():
    return {"parameters": [], "layers": [{"name": "Base Layer", "weight": 1, "default": "Kneel", "states": [
        {"name": "Kneel", "clip": "Hostage/Kneel", "loop": True}], "transitions": []}]}


def assets():
    return {"clips/Hostage": clips(), "controllers/Hostage": controller()}
