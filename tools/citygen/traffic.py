"""The city's road traffic: the road graph over the whole city (a lane each way on every street, the lanes
linked at the crossings), the car sources whose routes run on it round several blocks at once, turning
left and right at the crossings, the six kinds of traffic car, the pedestrian sources on the pavements
and the pedestrians' looks.

The road graph: under "RoadPoints/RoadGraph" one object "Cross_a_b" a crossing (street a along x, street
b along z), its children the lane ends at its sides: "<side>_in" where the lane coming from that side
(N, E, S or W) enters it and "<side>_out" where the lane going to that side leaves it. An out links along
the street to the in of the same street's next crossing on that side; inside a crossing every in links
to the outs of the other three sides. A route is a closed walk on the graph, its waypoints the lane ends
it passes, in order."""
import random

from build import box_collider, comp, obj, r3, visual
from soldiers import hp_bar, road_point

PEDESTRIAN_LAYER = 17  # the traffic stops for what stands on it
SIDES = {"N": (0, 1), "E": (1, 0), "S": (0, -1), "W": (-1, 0)}
CAR_SOURCES = 20
ROUTE_BLOCKS = (2, 6)  # blocks a route runs round, least and most
ROUTE_CANDIDATES = 120
PEDESTRIAN_SOURCES = 8
PEDESTRIANS_PER_SOURCE = 4
WHEEL_RADIUS, WHEEL_DROP = 0.36, 0.2
RIDE = WHEEL_DROP + WHEEL_RADIUS  # a traffic car's origin over the street: its tyres on the asphalt
GLASS = (0.15, 0.2, 0.28)
BLACK = (0.08, 0.08, 0.09)
LAMP = (1.0, 0.95, 0.7)
TAIL = (0.8, 0.05, 0.05)


def side_of(h):
    return next(s for s, v in SIDES.items() if v == h)


def right_of(h):
    return (h[1], -h[0])


class Roads:
    """The lanes of the city's streets and the routes on them."""

    def __init__(self, city):
        self.c = city
        self.half = city.R / 2
        # a car's width clear of the cars parked at the kerb, and of the lane the other way
        self.lane = max(1.2, city.R / 2 - 3.3)
        self.rng = random.Random(city.d["seed"] * 53 + 11)  # its own draws: the rest of the city stays as it was

    def crossing(self, a, b):
        return (self.c.street_x(a), self.c.street_z(b))

    def end(self, side, into):
        """The lane end at a crossing's side, from its centre: where the lane from `side` comes in (into) or
        where the lane to `side` goes out."""
        s = SIDES[side]
        h = (-s[0], -s[1]) if into else s  # the way the car drives there
        r = right_of(h)
        return (s[0] * self.half + r[0] * self.lane, s[1] * self.half + r[1] * self.lane)

    def graph(self):
        nx, nz = self.c.nx, self.c.nz
        crossings = []
        for a in range(nx + 1):
            for b in range(nz + 1):
                sides = [s for s, (dx, dz) in SIDES.items() if 0 <= a + dx <= nx and 0 <= b + dz <= nz]
                ends = []
                for s in sides:
                    for into in (True, False):
                        x, z = self.end(s, into)
                        ends.append(obj("%s_%s" % (s, "in" if into else "out"), pos=[x, 0, z]))
                cx, cz = self.crossing(a, b)
                crossings.append(obj("Cross_%d_%d" % (a, b), pos=[cx, 0, cz], children=ends))
        return obj("RoadGraph", children=crossings)

    # ---- routes ----

    def region(self, size):
        """A random set of `size` blocks, each next to another."""
        nx, nz = self.c.nx, self.c.nz
        blocks = {(self.rng.randrange(nx), self.rng.randrange(nz))}
        while len(blocks) < size:
            i, j = self.rng.choice(sorted(blocks))
            di, dj = self.rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1)])
            if 0 <= i + di < nx and 0 <= j + dj < nz:
                blocks.add((i + di, j + dj))
        return blocks

    @staticmethod
    def boundary(blocks):
        """The crossings round the region clockwise (seen from above), as one closed walk; None when its
        edge is not one loop (a hole, or blocks touching at a corner only)."""
        edges = {}
        for i, j in blocks:
            corners = [(i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j)]
            for k in range(4):
                e = (corners[k], corners[(k + 1) % 4])
                if (e[1], e[0]) in edges:
                    del edges[(e[1], e[0])]
                else:
                    edges[e] = True
        out = {}
        for a, b in edges:
            if a in out:
                return None
            out[a] = b
        start = min(out)
        walk = [start]
        while out[walk[-1]] != start:
            walk.append(out[walk[-1]])
            if len(walk) > len(out):
                return None
        return walk if len(walk) == len(out) else None

    def waypoints(self, walk):
        """The lane ends a closed walk of crossings passes: at each crossing where it comes in and where it
        goes out."""
        pts = []
        n = len(walk)
        for k in range(n):
            prev, here, nxt = walk[k - 1], walk[k], walk[(k + 1) % n]
            came = (here[0] - prev[0], here[1] - prev[1])
            goes = (nxt[0] - here[0], nxt[1] - here[1])
            cx, cz = self.crossing(*here)
            for side, into in ((side_of((-came[0], -came[1])), True), (side_of(goes), False)):
                x, z = self.end(side, into)
                pts.append((cx + x, cz + z))
        return pts

    def routes(self):
        """Closed walks round regions of blocks, either way round, picked one by one to run on the lanes the
        others leave."""
        candidates = []
        while len(candidates) < ROUTE_CANDIDATES:
            walk = self.boundary(self.region(self.rng.randint(*ROUTE_BLOCKS)))
            if walk and self.rng.random() < 0.5:
                walk = walk[:1] + walk[1:][::-1]  # the other way round
            if walk and walk not in candidates:
                candidates.append(walk)
        lanes = lambda w: {(w[k], w[(k + 1) % len(w)]) for k in range(len(w))}  # noqa: E731
        streets = lambda w: {frozenset(lane) for lane in lanes(w)}  # noqa: E731
        covered, taken, chosen = set(), set(), []
        for _ in range(CAR_SOURCES):
            # streets without traffic first, then lanes without it
            best = max(candidates,
                       key=lambda w: (len(streets(w) - taken), len(lanes(w) - covered), -candidates.index(w)))
            candidates.remove(best)
            chosen.append(best)
            covered |= lanes(best)
            taken |= streets(best)
        return chosen

    def car_sources(self, templates):
        sources = []
        for n, walk in enumerate(self.routes()):
            pts = [road_point("P%d" % k, (x, RIDE, z)) for k, (x, z) in enumerate(self.waypoints(walk))]
            sources.append(obj("TrafficSystem_2_%d" % n, comps=[comp("TrafficSystem_2", m_Radius=1.0, Car=templates)],
                               children=[obj("_01", children=pts), obj("Car")]))
        return sources

    def pedestrian_sources(self, templates):
        """Walks round blocks on their pavements, near the houses (clear of the street furniture): the
        block on the left of the hero's start first (the one on his right is the first squad's), then
        blocks at random."""
        nx, nz = self.c.nx, self.c.nz
        blocks = [(nx // 2 - 1, nz // 2)]
        rest = [(i, j) for j in range(nz) for i in range(nx) if (i, j) not in blocks]
        blocks += self.rng.sample(rest, min(PEDESTRIAN_SOURCES - 1, len(rest)))
        ring = self.c.B / 2 - self.c.P + 0.6
        sources = []
        for n, (i, j) in enumerate(blocks):
            cx, cz = self.c.block_center(i, j)
            around = [(-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1)]
            pts = [road_point("P%d" % k, (cx + u * ring, 0.25, cz + v * ring)) for k, (u, v) in enumerate(around)]
            sources.append(obj("TrafficSystem_3_%d" % n, comps=[comp("TrafficSystem_3", m_Radius=1.0, npc=templates,
                                                                     count=PEDESTRIANS_PER_SOURCE, isS=False)],
                               children=[obj("_01", children=pts), obj("Npc")]))
        return sources


def roots(city):
    """The traffic's root "AiBornCenter": the pedestrians' sources under "Traffic_NPC", the cars' under
    "Traffic_Car" (which keeps the road point nearest the hero)."""
    roads = Roads(city)
    return obj("AiBornCenter", comps=[comp("AiBornCenter")], children=[
        obj("Traffic_NPC", children=roads.pedestrian_sources(PEDESTRIANS)),
        obj("Traffic_Car", comps=[comp("TrafficSystem_4", m_Radius=1.0, bornTraffic=".")],
            children=roads.car_sources(CARS)),
    ])


def road_graph(city):
    return Roads(city).graph()


# ---- the cars ----------------------------------------------------------------------------------------

# kind: length, width, body height, cabin (length, height, shift back), paint, what it carries besides
KINDS = {
    "Saloon": (4.3, 1.8, 0.55, (2.1, 0.5, 0.25), (0.62, 0.1, 0.12), []),
    "Hatchback": (3.7, 1.75, 0.6, (2.0, 0.55, 0.45), (0.15, 0.42, 0.7), []),
    "Van": (4.8, 1.95, 0.8, (3.7, 0.85, 0.45), (0.9, 0.9, 0.88), ["stripe"]),
    "Taxi": (4.3, 1.8, 0.55, (2.1, 0.5, 0.25), (0.96, 0.78, 0.1), ["sign", "checks"]),
    "Pickup": (4.9, 1.9, 0.65, (1.6, 0.6, -0.3), (0.25, 0.4, 0.26), ["bed"]),
    "Sports": (4.2, 1.9, 0.42, (1.6, 0.38, 0.3), (0.85, 0.35, 0.05), ["spoiler"]),
}


def car(kind, effects):
    length, width, height, (cab_l, cab_h, cab_back), paint, extras = KINDS[kind]
    base = 0.05 - 0.55 / 2 + height / 2  # the body stands on the same sills whatever its height
    wheels, kids = [], []
    axle = length / 2 - 0.75
    for name, x, z, steer, drive in [("WheelFL", -width / 2, axle, True, False),
                                     ("WheelFR", width / 2, axle, True, False),
                                     ("WheelRL", -width / 2, -axle, False, True),
                                     ("WheelRR", width / 2, -axle, False, True)]:
        wheels.append({"position": [x, -WHEEL_DROP, z], "steer": steer, "drive": drive, "visual": name})
        kids.append(obj(name, pos=[x, -WHEEL_DROP, z], children=[
            visual("Tyre", "cylinder", BLACK, rot=(0, 0, 90), scale=(2 * WHEEL_RADIUS, 0.14, 2 * WHEEL_RADIUS)),
            visual("Hub", "cylinder", (0.7, 0.7, 0.72), rot=(0, 0, 90), scale=(WHEEL_RADIUS, 0.15, WHEEL_RADIUS))]))
    top = base + height / 2
    cab_z = -cab_back
    kids += [
        visual("Body", "box", paint, pos=(0, base, 0), scale=(width, height, length)),
        visual("Cabin", "box", paint, pos=(0, top + cab_h / 2, cab_z), scale=(width - 0.2, cab_h, cab_l)),
        visual("Windows", "box", GLASS, pos=(0, top + cab_h / 2 + 0.01, cab_z),
               scale=(width - 0.18, cab_h * 0.75, cab_l - 0.2)),
        visual("Windshield", "box", GLASS, pos=(0, top + cab_h / 2, cab_z + cab_l / 2 + 0.02), rot=(-30, 0, 0),
               scale=(width - 0.3, cab_h, 0.05)),
    ]
    lamp = width / 2 - 0.3
    for name, color, x, y, z, h in [("LampL", LAMP, -lamp, 0.05, 1, 0.15), ("LampR", LAMP, lamp, 0.05, 1, 0.15),
                                    ("TailL", TAIL, -lamp, 0.07, -1, 0.12), ("TailR", TAIL, lamp, 0.07, -1, 0.12)]:
        kids.append(visual(name, "box", color, pos=(x, base + y, z * (length / 2 + 0.01)), scale=(0.35, h, 0.05)))
    if "sign" in extras:
        kids.append(visual("TaxiSign", "box", (1.0, 0.95, 0.6), pos=(0, top + cab_h + 0.1, cab_z),
                           scale=(0.7, 0.2, 0.25)))
    if "checks" in extras:
        kids.append(visual("Checks", "box", BLACK, pos=(0, base + 0.1, 0), scale=(width + 0.02, 0.08, length * 0.5)))
    if "stripe" in extras:
        kids.append(visual("Stripe", "box", (0.1, 0.35, 0.7), pos=(0, base + 0.1, 0),
                           scale=(width + 0.02, 0.12, length - 0.2)))
    if "bed" in extras:
        rear = cab_z - cab_l / 2
        bed_l, bed_z = rear + length / 2 - 0.1, (rear - length / 2) / 2
        for name, x in (("BedL", -width / 2 + 0.05), ("BedR", width / 2 - 0.05)):
            kids.append(visual(name, "box", paint, pos=(x, top + 0.15, bed_z), scale=(0.08, 0.3, bed_l)))
        kids.append(visual("Tailgate", "box", paint, pos=(0, top + 0.15, -length / 2 + 0.05), scale=(width, 0.3, 0.08)))
    if "spoiler" in extras:
        kids.append(visual("Spoiler", "box", BLACK, pos=(0, top + 0.3, -length / 2 + 0.2),
                           scale=(width - 0.2, 0.05, 0.3)))
    box = [width, height + 0.35, length]
    centre = [0, base + 0.17, 0]
    kids += [
        obj("Forward", pos=[0, 0.1, length / 2 + 0.25]),  # its look-ahead starts clear of the body
        obj("Door", tag="Car", pos=[-width / 2 - 0.5, 0.3, 0.0], comps=[box_collider([1.4, 2.0, 2.2], trigger=True)]),
    ]
    return obj("Car", tag="Car", comps=[
        box_collider(box, center=centre),
        # what the car feels touching it: the hero beside it, the pedestrians it runs into (a capsule along
        # it, as an object holds one collider of a kind)
        {"type": "eng.CapsuleCollider", "fields": {"center": r3(centre), "radius": r3(width / 2 + 0.15),
                                                   "height": r3(length + 0.3), "direction": 2, "isTrigger": True}},
        comp("eng.Rigidbody", mass=900, isKinematic=True),  # driven by its traffic driver
        comp("eng.Vehicle", enabled=False, wheels=wheels, maxMotorForce=2600),
        comp("eng.DrivableCar", enabled=False, door="Door"),
        comp("Modularity.CarCtrl", defcultHP=1000, HP=1000, cirmeValue=3, expValue=1, hideTime=5.0),
        comp("TrafficCar", defcultSpeed=7.0, canmove=True, doorOpen="Door")],
        children=kids + [effects])


CARS = ["City/TrafficCar_" + kind for kind in KINDS]


def car_templates(effects):
    return {name: car(kind, effects) for name, kind in zip(CARS, KINDS)}


# ---- the pedestrians ---------------------------------------------------------------------------------

LOOKS = [
    # the office worker, the student, the jogger, the old man
    dict(hair="short", colors={
        "Suit": [0.16, 0.2, 0.35, 1], "Trousers": [0.14, 0.15, 0.18, 1], "Skin": [0.9, 0.72, 0.58, 1],
        "Boots": [0.1, 0.07, 0.05, 1], "Hair": [0.2, 0.13, 0.08, 1], "Belt": [0.08, 0.06, 0.05, 1]}),
    dict(hair="long", sleeves="short", chest=0.92, shoulders=0.9, hips=1.05, belt=False,
         colors={"Suit": [0.78, 0.18, 0.22, 1], "Trousers": [0.22, 0.3, 0.52, 1], "Skin": [0.96, 0.8, 0.66, 1],
                 "Boots": [0.9, 0.9, 0.9, 1], "Hair": [0.55, 0.36, 0.16, 1]}),
    dict(hair="short", sleeves="short", trousers="shorts", limbs=0.95, belt=False,
         colors={"Suit": [0.2, 0.62, 0.35, 1], "Trousers": [0.12, 0.12, 0.14, 1], "Skin": [0.55, 0.38, 0.26, 1],
                 "Boots": [0.85, 0.85, 0.85, 1], "Hair": [0.06, 0.05, 0.04, 1]}),
    dict(hair="bald", belly=0.12, head=1.02, colors={
        "Suit": [0.62, 0.52, 0.32, 1], "Trousers": [0.4, 0.4, 0.42, 1], "Skin": [0.88, 0.7, 0.6, 1],
        "Boots": [0.3, 0.2, 0.12, 1], "Hair": [0.7, 0.7, 0.7, 1], "Belt": [0.3, 0.2, 0.12, 1]}),
]


def looks():
    from contentgen.humanoid import Look
    return {"Pedestrian_%d" % k: Look(**kw) for k, kw in enumerate(LOOKS)}


def pedestrian(k):
    comps = [
        {"type": "eng.Animator", "fields": {"controller": "Soldier"}},
        comp("eng.CharacterController", center=[0, 0.9, 0], radius=0.35, height=1.8),
        box_collider([0.8, 1.8, 0.8], center=[0, 0.9, 0], trigger=True),
        # a bystander: not to be picked up, and the HUD's clearing of the crime leaves him be
        comp("Modularity.ArticalTag", isGrabable=False, isNPC=True),
        {"type": "Modularity.SliodeEnemyCtrl", "fields": {
            "HP": 10, "hpCube": "HpCube", "cirValue": 1, "expValue": 1, "fitArea": [0, 0], "fitDamageArea": [0, 0],
            "fitCtrl": None, "_bloodhideTime": 10}},
        {"type": "Modularity.SoldierEnemyAnimCtrl", "fields": {}},
        # walks its pavement; hit, it runs on along it
        comp("Modularity.GroundPosMove", enemyType=0, moveSpeed=1.2, isActiveTracking=False, isBeattackTracking=False,
             hideDis=50.0, isMoveOrder=True, recoverSpeedTime=3.0),
    ]
    body = obj("Body", comps=[{"type": "eng.SkinnedMeshRenderer", "fields": {"model": "Pedestrian_%d" % k}}])
    return obj("Pedestrian", tag="Enemy", layer=PEDESTRIAN_LAYER, comps=comps, children=[hp_bar(2.15), body])


PEDESTRIANS = ["City/Pedestrian_%d" % k for k in range(len(LOOKS))]


def pedestrian_templates():
    return {name: pedestrian(k) for k, name in enumerate(PEDESTRIANS)}


def templates(effects):
    """The traffic's templates; `effects` is what a damaged car shows (the parked cars' "Export")."""
    t = car_templates(effects)
    t.update(pedestrian_templates())
    return t
