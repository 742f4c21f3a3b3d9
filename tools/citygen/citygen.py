#!/usr/bin/env python3
"""The city generator: a short description file in, the city scene (and the textures and templates it
uses) out. The same description always gives the same files, byte for byte.

    tools/citygen/citygen.py tools/citygen/FreeModeGame.city.json content

A designer changes the city by changing the numbers of the description: the block grid, block and
road sizes, storey counts, colours, how many cars are parked and how many props stand on each block.
"""
import copy
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from contentgen.jsonout import write_json  # noqa: E402
from contentgen.png import write_png  # noqa: E402
from contentgen import validate  # noqa: E402
from contentgen.validate import DescriptionError  # noqa: E402

from build import box_collider, capsule_collider, comp, mesh, obj, r3, visual  # noqa: E402
from heroes import common as heroes  # noqa: E402
from heroes import hulk  # noqa: E402
from heroes import iron  # noqa: E402
from heroes import spider  # noqa: E402
from hud import hud, input_map  # noqa: E402
from panels import panels  # noqa: E402
import soldiers  # noqa: E402
import vehicles  # noqa: E402
import weapons  # noqa: E402
import siege  # noqa: E402
import occlusion  # noqa: E402
import missions  # noqa: E402
import traffic  # noqa: E402
import story  # noqa: E402

GROUND_LAYER = 10
PROP_LAYER = 0
MAX_BREAKABLE_FLOORS = 8  # taller buildings stand whatever hits them


# ---- textures ----------------------------------------------------------------------------------------

def facade_texture(floors, seed):
    """A facade of `floors` storeys, four window columns, a shop front on the ground floor. White walls:
    the building's colour tints them."""
    rng = random.Random(seed * 1000 + floors)
    w, fh = 64, 32
    h = fh * floors
    px = bytearray(w * h * 4)

    def put(x, y, c):
        i = (y * w + x) * 4
        px[i:i + 4] = bytes(c)

    for y in range(h):
        for x in range(w):
            put(x, y, (235, 235, 235, 255))
    for f in range(floors):
        top = h - (f + 1) * fh  # storey f counted from the ground
        for col in range(4):
            x0 = col * 16
            if f == 0:
                # shop window with a darker frame
                for y in range(top + 8, top + fh):
                    for x in range(x0 + 1, x0 + 15):
                        put(x, y, (70, 78, 88, 255) if x in (x0 + 1, x0 + 14) else (120, 150, 170, 255))
                continue
            lit = rng.random() < 0.18
            glass = (250, 220, 140, 255) if lit else (80 + rng.randrange(20), 100 + rng.randrange(20), 130, 255)
            for y in range(top + 7, top + 26):
                for x in range(x0 + 3, x0 + 13):
                    frame = y in (top + 7, top + 25) or x in (x0 + 3, x0 + 12)
                    put(x, y, (150, 150, 150, 255) if frame else glass)
            for x in range(x0 + 2, x0 + 14):  # sill
                put(x, top + 26, (200, 200, 200, 255))
        for x in range(w):  # storey line
            put(x, top, (200, 200, 200, 255))
    return w, h, bytes(px)


# ---- the city ----------------------------------------------------------------------------------------

class City:
    MARGIN = 40  # ground beyond the outer streets, up to the city's edge walls

    def __init__(self, desc):
        self.d = desc
        self.rng = random.Random(desc["seed"])
        self.nx, self.nz = desc["blocks"]
        self.B = desc["blockSize"]
        self.R = desc["roadWidth"]
        self.P = desc["pavementWidth"]
        self.width = self.nx * self.B + (self.nx + 1) * self.R
        self.depth = self.nz * self.B + (self.nz + 1) * self.R
        self.facades = set()
        self.break_rng = random.Random(desc["seed"] * 31 + 7)  # its own draws: the rest of the city stays as it was

    # Centre line of street k (k = 0 .. n) along an axis; the middle street runs through the origin.
    def street_x(self, k):
        return -self.width / 2 + k * (self.B + self.R) + self.R / 2

    def street_z(self, k):
        return -self.depth / 2 + k * (self.B + self.R) + self.R / 2

    def block_center(self, i, j):
        return ((self.street_x(i) + self.street_x(i + 1)) / 2, (self.street_z(j) + self.street_z(j + 1)) / 2)

    def ground(self):
        margin = self.MARGIN
        size = [self.width + 2 * margin, 1, self.depth + 2 * margin]
        lines = []
        for k in range(self.nx + 1):
            for j in range(self.nz):
                z0, z1 = self.street_z(j) + self.R / 2, self.street_z(j + 1) - self.R / 2
                lines.append(visual("Line_x%d_%d" % (k, j), "box", (0.95, 0.8, 0.2),
                                    pos=(self.street_x(k), 0.51, (z0 + z1) / 2), scale=(0.25, 0.02, z1 - z0), shadow=False))
        for k in range(self.nz + 1):
            for i in range(self.nx):
                x0, x1 = self.street_x(i) + self.R / 2, self.street_x(i + 1) - self.R / 2
                lines.append(visual("Line_z%d_%d" % (k, i), "box", (0.95, 0.8, 0.2),
                                    pos=((x0 + x1) / 2, 0.51, self.street_z(k)), scale=(x1 - x0, 0.02, 0.25), shadow=False))
        return obj("Ground", tag="Ground", layer=GROUND_LAYER, pos=[0, -0.5, 0],
                   comps=[box_collider(size)],
                   children=[visual("Asphalt", "box", (0.24, 0.25, 0.27), scale=size, shadow=False),
                             obj("Markings", children=lines)])

    def edge(self):
        """Walls round the ground (taller than they look, so nothing climbs them) and the watch that puts
        back on the street whatever still gets past them or falls through."""
        margin, t, seen, height = self.MARGIN, 1.0, 1.4, 12.0
        hx, hz = self.width / 2 + margin, self.depth / 2 + margin
        walls = []
        for name, x, z, sx, sz in [("Wall_N", 0, hz - t / 2, 2 * hx, t), ("Wall_S", 0, -hz + t / 2, 2 * hx, t),
                                   ("Wall_E", hx - t / 2, 0, t, 2 * hz), ("Wall_W", -hx + t / 2, 0, t, 2 * hz)]:
            walls.append(obj(name, layer=GROUND_LAYER, pos=[x, height / 2, z],
                             comps=[box_collider([sx, height, sz])],
                             children=[visual("Barrier", "box", (0.7, 0.68, 0.64), pos=(0, seen / 2 - height / 2, 0),
                                              scale=(sx, seen, sz)),
                                       visual("Stripe", "box", (0.85, 0.2, 0.15),
                                              pos=(0, seen - height / 2 + 0.05, 0), scale=(sx + 0.02, 0.1, sz + 0.02))]))
        return obj("CityEdge", comps=[comp("Modularity.CityEdge", halfSize=[hx, hz], floorY=-5.0)], children=walls)

    def building(self, name, cx, cz, w, d, floors):
        fh = self.d["floorHeight"]
        h = floors * fh
        color = self.rng.choice(self.d["buildingColors"])
        tex = "CityFacade_%02d" % floors
        self.facades.add(floors)
        roof_color = [c * 0.55 for c in color]
        kids = [visual("Facade", "box", color, pos=(0, 0, 0), scale=(w, h, d), texture=tex),
                visual("Roof", "box", roof_color, pos=(0, h / 2 + 0.25, 0), scale=(w + 0.4, 0.5, d + 0.4)),
                climb_surface(w, h, d)]
        if self.rng.random() < 0.5:
            kids.append(visual("RoofBox", "box", (0.6, 0.6, 0.62), pos=(w * 0.2, h / 2 + 1.2, -d * 0.15),
                               scale=(2.4, 1.6, 2.4)))
        if floors >= 10 and self.rng.random() < 0.6:
            kids.append(visual("WaterTank", "cylinder", (0.45, 0.35, 0.3), pos=(-w * 0.2, h / 2 + 2.0, d * 0.2),
                               scale=(2.2, 1.5, 2.2)))
        return obj(name, tag="Building", layer=GROUND_LAYER, pos=[cx, 0.25 + h / 2, cz],
                   comps=[box_collider([w, h, d])], children=kids)

    def breakable(self, b, floors):
        """Some low buildings break under the hero's blows: tagged for it, with the pieces they shatter
        into (hidden until then) in a grid that fills the building's shape."""
        if floors > MAX_BREAKABLE_FLOORS or self.break_rng.random() >= self.d["breakableChance"]:
            return b
        facade = b["children"][0]
        w, h, d = facade["scale"]
        color = facade["components"][0]["fields"]["color"][:3]
        nx, nz, ny = 3, 3, max(2, min(MAX_BREAKABLE_FLOORS, round(h / 3.2)))
        sx, sy, sz = w / nx, h / ny, d / nz
        pieces = []
        for y in range(ny):
            for x in range(nx):
                for z in range(nz):
                    shade = 0.75 + 0.25 * self.break_rng.random()
                    pieces.append(obj("Piece_%d" % len(pieces), layer=PROP_LAYER,
                                      pos=[-w / 2 + (x + 0.5) * sx, -h / 2 + (y + 0.5) * sy, -d / 2 + (z + 0.5) * sz],
                                      comps=[box_collider([sx * 0.96, sy * 0.96, sz * 0.96]),
                                             comp("eng.Rigidbody", mass=200.0)],
                                      children=[visual("Rubble", "box", [c * shade for c in color],
                                                       scale=(sx * 0.96, sy * 0.96, sz * 0.96))]))
        b["tag"] = "BuildingCanBroken"
        b["components"].append(comp("BuildingCtrl", blood=450))
        b["children"].append(obj("DesGroup", active=False, comps=[comp("BuildingBroken")], children=pieces))
        return b

    def block(self, i, j):
        cx, cz = self.block_center(i, j)
        B, P = self.B, self.P
        name = "Block_%d_%d" % (i, j)
        kids = [obj("Pavement", layer=GROUND_LAYER, pos=[0, 0.125, 0], comps=[box_collider([B, 0.25, B])],
                    children=[visual("Slab", "box", (0.62, 0.61, 0.58), scale=(B, 0.25, B))])]
        inner = B - 2 * P
        park = self.rng.random() < self.d["parkChance"]
        if park:
            kids.append(visual("Lawn", "box", (0.3, 0.55, 0.25), pos=(0, 0.26, 0), scale=(inner, 0.04, inner)))
            for t in range(6):
                a, b = self.rng.uniform(-inner / 2 + 2, inner / 2 - 2), self.rng.uniform(-inner / 2 + 2, inner / 2 - 2)
                kids.append(self.tree("Tree_%d" % t, a, b))
        else:
            n = self.d["lotsPerSide"]
            lot = inner / n
            done = set()
            k = 0
            for a in range(n):
                for b in range(n):
                    if (a, b) in done:
                        continue
                    span = 1
                    if a + 1 < n and b + 1 < n and not done & {(a + 1, b), (a, b + 1), (a + 1, b + 1)} \
                            and self.rng.random() < self.d["mergeChance"]:
                        span = 2
                    for u in range(span):
                        for v in range(span):
                            done.add((a + u, b + v))
                    size = lot * span
                    lx = -inner / 2 + a * lot + size / 2
                    lz = -inner / 2 + b * lot + size / 2
                    w = size - 1.0 - self.rng.uniform(0, 1.5)
                    d = size - 1.0 - self.rng.uniform(0, 1.5)
                    lo, hi = self.d["floors"]
                    floors = self.rng.randint(lo, hi)
                    if self.rng.random() < self.d["tallChance"]:
                        floors = self.rng.randint(*self.d["tallFloors"])
                    kids.append(self.breakable(self.building("Building_%d" % k, lx, lz, w, d, floors), floors))
                    k += 1
        # street furniture on the pavement ring
        edge = B / 2 - P / 2
        for c, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)]):
            kids.append(self.lamp("Lamp_%d" % c, sx * (B / 2 - 0.6), sz * (B / 2 - 0.6)))
        spots = []
        for s in range(4):
            for t in (-0.3, 0.0, 0.3):
                along = t * B
                if s == 0:
                    spots.append((along, -edge, 0))
                elif s == 1:
                    spots.append((edge, along, 90))
                elif s == 2:
                    spots.append((along, edge, 180))
                else:
                    spots.append((-edge, along, 270))
        self.rng.shuffle(spots)
        props = []
        for t in range(self.d["throwablesPerBlock"]):
            kind = "Bin" if t % 2 == 0 else "Barrel"
            props.append(kind)
        props += ["Bench"] * self.d["benchesPerBlock"]
        props += ["Tree"] * self.d["treesPerBlock"]
        for k, kind in enumerate(props):
            x, z, yaw = spots[k % len(spots)]
            x += self.rng.uniform(-1.5, 1.5) if yaw in (0, 180) else 0
            z += self.rng.uniform(-1.5, 1.5) if yaw in (90, 270) else 0
            if kind == "Tree":
                kids.append(self.tree("Tree_s%d" % k, x, z))
            else:
                kids.append(obj("%s_%d" % (kind, k), template="City/" + kind, pos=[x, 0.25, z], rot=[0, yaw, 0]))
        return obj(name, pos=[cx, 0, cz], children=kids)

    def tree(self, name, x, z):
        s = self.rng.uniform(0.85, 1.2)
        green = (0.2 + self.rng.uniform(0, 0.1), 0.45 + self.rng.uniform(0, 0.15), 0.2)
        trunk, height = 0.35, 2.4 * s
        # the trunk stops what runs into it; the crown is over the heads
        return obj(name, layer=PROP_LAYER, pos=[x, 0.25, z],
                   comps=[capsule_collider(trunk / 2, height, (0, height / 2, 0))], children=[
            visual("Trunk", "cylinder", (0.4, 0.28, 0.18), pos=(0, height / 2, 0), scale=(trunk, height / 2, trunk)),
            visual("Crown", "sphere", green, pos=(0, 3.2 * s, 0), scale=(2.6 * s, 2.6 * s, 2.6 * s))])

    def lamp(self, name, x, z):
        pole, top = 0.18, 5.15  # the pole's thickness, the top of its light
        return obj(name, layer=PROP_LAYER, pos=[x, 0.25, z],
                   comps=[capsule_collider(pole / 2, top, (0, top / 2, 0))], children=[
            visual("Pole", "cylinder", (0.2, 0.22, 0.24), pos=(0, 2.5, 0), scale=(pole, 2.5, pole)),
            visual("Light", "box", (1.0, 0.95, 0.7), pos=(0, 5.05, 0), scale=(0.6, 0.2, 0.6))])

    def parked_cars(self):
        cars = []
        k = 0
        lane = self.R / 2 - 1.3  # next to the kerb
        for sk in range(self.nx + 1):
            for j in range(self.nz):
                if self.rng.random() >= self.d["parkedCarChance"]:
                    continue
                z = (self.street_z(j) + self.street_z(j + 1)) / 2 + self.rng.uniform(-6, 6)
                side = self.rng.choice((-1, 1))
                cars.append(self.car(k, self.street_x(sk) + side * lane, z, 0 if side > 0 else 180))
                k += 1
        for sk in range(self.nz + 1):
            for i in range(self.nx):
                if self.rng.random() >= self.d["parkedCarChance"]:
                    continue
                x = (self.street_x(i) + self.street_x(i + 1)) / 2 + self.rng.uniform(-6, 6)
                side = self.rng.choice((-1, 1))
                cars.append(self.car(k, x, self.street_z(sk) + side * lane, 270 if side > 0 else 90))
                k += 1
        return obj("ParkedCars", children=cars)

    def car(self, k, x, z, yaw):
        color = self.rng.choice(self.d["carColors"])
        return obj("Car_%d" % k, template="City/Car", pos=[x, 0.9, z], rot=[0, yaw, 0],
                   overrides={"Body": {"components": [mesh("box", color)]},
                              "Cabin": {"components": [mesh("box", color)]}})

    def roads(self):
        """Waypoint loops around every block (right-hand traffic, lane centres) and the crossings."""
        loops = []
        off = self.R / 4
        for i in range(self.nx):
            for j in range(self.nz):
                x0, x1 = self.street_x(i) + off, self.street_x(i + 1) - off
                z0, z1 = self.street_z(j) + off, self.street_z(j + 1) - off
                pts = [(x0, z0), (x0, z1), (x1, z1), (x1, z0)]
                loops.append(obj("Loop_%d_%d" % (i, j), children=[
                    obj("P%d" % n, pos=[px, 0, pz]) for n, (px, pz) in enumerate(pts)]))
        crossings = []
        for a in range(self.nx + 1):
            for b in range(self.nz + 1):
                crossings.append(obj("Cross_%d_%d" % (a, b), pos=[self.street_x(a), 0, self.street_z(b)]))
        return obj("RoadPoints", children=[obj("Loops", children=loops), obj("Crossings", children=crossings),
                                           traffic.road_graph(self)])

    def anchors(self):
        """Where the spawners of the enemies and the traffic will stand."""
        xs = [self.street_x(k) for k in range(self.nx + 1)]
        zs = [self.street_z(k) for k in range(self.nz + 1)]
        # the depot's gates on the street by the start: the south one for the hero south of the line
        depot = vehicles.depot((xs[len(xs) // 2], zs[len(zs) // 2] - 25), (xs[len(xs) // 2], zs[len(zs) // 2] + 75))
        born = [obj("Born_%d" % n, pos=[xs[a], 0, zs[b]]) for n, (a, b) in
                enumerate([(0, 3), (6, 3), (3, 0), (3, 6), (1, 5), (5, 1)]) if a < len(xs) and b < len(zs)]
        # The first squad walks the block beside the hero's start, new members stepping out just ahead of
        # him; the others stand on random blocks.
        squads = []
        for s in range(self.d["squads"]):
            if s == 0:
                i, j = self.nx // 2, self.nz // 2
            else:
                i, j = self.rng.randrange(self.nx), self.rng.randrange(self.nz)
            cx, cz = self.block_center(i, j)
            half = self.B / 2 + self.R / 2
            x0, z0 = cx - half, cz - half
            pts = [(0, 0), (0, 2 * half), (2 * half, 2 * half), (2 * half, 0)]
            # (a point in sight is taken over one out of sight when it is nearer the hero and comes later)
            road = [(0, half), (half, 0), (half, 2 * half), (2, -1.5)] if s == 0 else \
                [(0, half), (half, 2 * half), (2 * half, half), (half, 0)]
            squads.append(soldiers.squad("BornEnemyGroup_%d" % s, (x0, z0), pts, road))
        return obj("Spawners", children=[
            traffic.roots(self), depot,
            obj("EnemyBornTrans", children=born), obj("Squads", children=squads), soldiers.spawner(vehicles.rows()),
            siege.spawner()])

    def world_objects(self):
        half = max(self.width, self.depth) / 2
        out = [
            obj("Directional Light", rot=[48, -35, 0], comps=[comp("eng.Light", intensity=1.05, color=[1.0, 0.96, 0.88])]),
            obj("Render Settings", comps=[comp("eng.RenderSettings", ambientLight=[0.45, 0.47, 0.52], fog=True,
                                               fogColor=[0.68, 0.76, 0.86], fogStart=60.0, fogEnd=half * 1.6)]),
            obj("Physics", comps=[comp("eng.PhysicsSettings", gravity=[0, -9.81, 0]),
                                  comp("eng.NavMeshSurface", agentRadius=0.5, agentHeight=2.0, cellSize=0.5,
                                       cellHeight=0.2, agentMaxClimb=0.4, includeLayers=1 << GROUND_LAYER)]),
            self.ground(),
            siege.probe_ground([self.width + 2 * self.MARGIN, 1, self.depth + 2 * self.MARGIN]),
            self.edge(),
            obj("City", children=[self.block(i, j) for j in range(self.nz) for i in range(self.nx)]),
            self.parked_cars(),
            self.roads(),
            self.anchors(),
        ] + missions.objects(self)
        return out


def climb_surface(w, h, d):
    """What a climber holds on to and a web sticks to: the building's walls on the hero's layer too, up to
    its roof's top, which he stands on (a climb starts at the walls on the ground layer)."""
    return obj("ClimbSurface", layer=heroes.HERO_LAYER, pos=[0, 0.25, 0], comps=[box_collider([w, h + 0.5, d])])


# ---- templates ---------------------------------------------------------------------------------------

def throwable(name, parts, collider, mass, tag_fields):
    comps = [collider, comp("eng.Rigidbody", mass=mass, constraints=126)]  # stands still until thrown
    comps.append({"type": "Modularity.ArticalTag", "fields": dict({"isGrabable": True}, **tag_fields)})
    return obj(name, tag="Untagged", layer=PROP_LAYER, comps=comps, children=parts)


def templates():
    t = {}
    t["City/Bin"] = throwable("Bin", [
        visual("Can", "cylinder", (0.15, 0.45, 0.25), pos=(0, 0.5, 0), scale=(0.7, 0.5, 0.7)),
        visual("Lid", "cylinder", (0.1, 0.32, 0.18), pos=(0, 1.03, 0), scale=(0.76, 0.04, 0.76))],
        box_collider([0.7, 1.05, 0.7], center=[0, 0.53, 0]), 2.5,
        {"catchPosOff": [0, 0.2, 0], "catchRotateOff": [0, 0, 0]})
    t["City/Barrel"] = throwable("Barrel", [
        visual("Drum", "cylinder", (0.78, 0.25, 0.12), pos=(0, 0.55, 0), scale=(0.75, 0.55, 0.75)),
        visual("Band", "cylinder", (0.3, 0.3, 0.3), pos=(0, 0.75, 0), scale=(0.78, 0.05, 0.78)),
        visual("Band2", "cylinder", (0.3, 0.3, 0.3), pos=(0, 0.35, 0), scale=(0.78, 0.05, 0.78))],
        box_collider([0.75, 1.1, 0.75], center=[0, 0.55, 0]), 3.0,
        {"catchPosOff": [0, 0.2, 0], "catchRotateOff": [0, 0, 0]})
    t["City/Bench"] = throwable("Bench", [
        visual("Seat", "box", (0.55, 0.35, 0.2), pos=(0, 0.45, 0), scale=(1.8, 0.1, 0.5)),
        visual("Back", "box", (0.55, 0.35, 0.2), pos=(0, 0.8, -0.22), scale=(1.8, 0.5, 0.08)),
        visual("LegL", "box", (0.15, 0.15, 0.15), pos=(-0.8, 0.22, 0), scale=(0.1, 0.45, 0.45)),
        visual("LegR", "box", (0.15, 0.15, 0.15), pos=(0.8, 0.22, 0), scale=(0.1, 0.45, 0.45))],
        box_collider([1.8, 1.0, 0.55], center=[0, 0.5, 0]), 4.0,
        {"catchPosOff": [0, 0.3, 0], "catchRotateOff": [0, 90, 0]})
    t["City/Car"] = car_template()
    t.update(soldiers.templates())
    t.update(vehicles.templates())
    t.update(siege.templates())
    t.update(traffic.templates(car_effects()))
    t.update(hulk.templates())
    t.update(spider.templates())
    t.update(weapons.templates())
    return t


def car_template():
    wheels = []
    kids = []
    for name, x, z, steer, drive in [("WheelFL", -0.9, 1.35, True, False), ("WheelFR", 0.9, 1.35, True, False),
                                     ("WheelRL", -0.9, -1.35, False, True), ("WheelRR", 0.9, -1.35, False, True)]:
        wheels.append({"position": [x, -0.2, z], "steer": steer, "drive": drive, "visual": name})
        kids.append(obj(name, pos=[x, -0.2, z], children=[
            visual("Tyre", "cylinder", (0.08, 0.08, 0.09), rot=(0, 0, 90), scale=(0.72, 0.14, 0.72)),
            visual("Hub", "cylinder", (0.7, 0.7, 0.72), rot=(0, 0, 90), scale=(0.36, 0.15, 0.36))]))
    kids += [
        visual("Body", "box", (0.8, 0.1, 0.1), pos=(0, 0.05, 0), scale=(1.8, 0.55, 4.1)),
        visual("Cabin", "box", (0.8, 0.1, 0.1), pos=(0, 0.55, -0.25), scale=(1.6, 0.5, 2.1)),
        visual("Windows", "box", (0.15, 0.2, 0.28), pos=(0, 0.56, -0.25), scale=(1.62, 0.38, 1.9)),
        visual("Windshield", "box", (0.15, 0.2, 0.28), pos=(0, 0.55, 0.82), rot=(-35, 0, 0), scale=(1.5, 0.5, 0.05)),
        visual("LampL", "box", (1.0, 0.95, 0.7), pos=(-0.6, 0.1, 2.06), scale=(0.35, 0.15, 0.05)),
        visual("LampR", "box", (1.0, 0.95, 0.7), pos=(0.6, 0.1, 2.06), scale=(0.35, 0.15, 0.05)),
        visual("TailL", "box", (0.8, 0.05, 0.05), pos=(-0.6, 0.12, -2.06), scale=(0.35, 0.12, 0.05)),
        visual("TailR", "box", (0.8, 0.05, 0.05), pos=(0.6, 0.12, -2.06), scale=(0.35, 0.12, 0.05)),
        visual("DoorLine", "box", (0.1, 0.1, 0.1), pos=(-0.905, 0.2, 0.0), scale=(0.02, 0.5, 0.04)),
        obj("Door", tag="Car", pos=[-1.4, 0.3, 0.0], comps=[box_collider([1.4, 2.0, 2.2], trigger=True)]),
    ]
    return obj("Car", tag="Car", comps=[
        box_collider([1.8, 0.9, 4.1], center=[0, 0.2, 0]), comp("eng.Rigidbody", mass=900),
        {"type": "eng.Vehicle", "fields": {"wheels": wheels, "maxMotorForce": 2600}},
        comp("eng.DrivableCar", enabled=False, door="Door"),
        comp("Modularity.CarCtrl", defcultHP=1000, HP=1000, cirmeValue=3, expValue=1, hideTime=5.0)],
        children=kids + [car_effects()])


def car_effects():
    """What a damaged car shows, in order: smoke, heavier smoke and fire from under the bonnet, and the blast
    of the wreck. Hidden until its stage comes."""
    def fx(name, pos, **f):
        base = {"loop": True, "coneAngle": 18.0, "maxParticles": 200}
        base.update(f)
        return obj(name, active=False, pos=list(pos), rot=[-90, 0, 0],
                   comps=[{"type": "eng.ParticleSystem", "fields": {k: r3(v) for k, v in base.items()}}])
    return obj("Export", children=[
        fx("Smoke", (0, 0.6, 1.0), duration=1.0, startLifetime=1.5, startSpeed=1.2, startSize=0.6, emissionRate=9.0,
           gravity=-0.3, startColor=[0.62, 0.62, 0.62, 0.6], endColor=[0.5, 0.5, 0.5, 0.0]),
        fx("HeavySmoke", (0, 0.8, 0.9), duration=1.0, startLifetime=1.8, startSpeed=1.5, startSize=0.85, emissionRate=14.0,
           gravity=-0.4, startColor=[0.16, 0.15, 0.15, 0.75], endColor=[0.1, 0.1, 0.1, 0.0]),
        fx("Fire", (0, 0.4, 1.35), duration=1.0, startLifetime=0.55, startSpeed=1.4, startSize=0.8, emissionRate=40.0,
           coneAngle=30.0, gravity=-1.0, startColor=[1.0, 0.6, 0.1, 1.0], endColor=[0.95, 0.2, 0.03, 0.2]),
        fx("Explosion", (0, 0.5, 0), duration=0.6, loop=False, startLifetime=0.9, startSpeed=7.0, startSize=1.0,
           burst=70, emissionRate=0.0, coneAngle=70.0, gravity=2.0, startColor=[1.0, 0.85, 0.35, 1.0],
           endColor=[0.6, 0.12, 0.04, 0.0]),
    ])


# ---- the description ---------------------------------------------------------------------------------

# The limits of what a description can ask for. The largest city they allow (12 x 12 blocks of 16 lots,
# 12 props a block: about 12,000 objects, 3.4 MB) loads and runs headless in well under two seconds.
MIN_BLOCKS = 3  # along each side: the hero starts at the crossing of the first and the fourth street
MAX_BLOCKS = 12
MAX_PROPS = 12  # throwables, benches and trees on one block: the spots on its pavement
MAX_FLOORS = 40
MAX_SQUADS = 16
MAX_COLOURS = 32
MIN_LOT = 4.0  # metres of a building lot's side
FIELDS = ("scene", "seed", "blocks", "blockSize", "roadWidth", "pavementWidth", "floorHeight", "floors", "tallChance",
          "tallFloors", "parkChance", "lotsPerSide", "mergeChance", "buildingColors", "carColors", "parkedCarChance",
          "throwablesPerBlock", "benchesPerBlock", "treesPerBlock", "squads", "breakableChance")


def check_description(d):
    """Raises DescriptionError naming the first field of `d` that is missing, unknown or out of its range."""
    v = validate
    v.fields(d, FIELDS)
    v.file_name(d["scene"], "scene")
    if d["scene"] == "build":
        raise DescriptionError("field \"scene\" is \"build\", the name of the build list (scenes/build.json)")
    v.integer(d["seed"], "seed", 0, 2 ** 63 - 1)
    v.pair(d["blocks"], "blocks", MIN_BLOCKS, MAX_BLOCKS)
    v.number(d["blockSize"], "blockSize", 12, 120)
    v.number(d["roadWidth"], "roadWidth", 6, 30)
    v.number(d["pavementWidth"], "pavementWidth", 1.5, 10)
    v.number(d["floorHeight"], "floorHeight", 2.5, 6)
    v.pair(d["floors"], "floors", 1, MAX_FLOORS, ordered=True)
    v.pair(d["tallFloors"], "tallFloors", 1, MAX_FLOORS, ordered=True)
    for k in ("tallChance", "parkChance", "mergeChance", "parkedCarChance", "breakableChance"):
        v.number(d[k], k, 0, 1)
    v.integer(d["lotsPerSide"], "lotsPerSide", 1, 4)
    v.colours(d["buildingColors"], "buildingColors", MAX_COLOURS)
    v.colours(d["carColors"], "carColors", MAX_COLOURS)
    props = ("throwablesPerBlock", "benchesPerBlock", "treesPerBlock")
    for k in props:
        v.integer(d[k], k, 0, MAX_PROPS)
    v.integer(d["squads"], "squads", 0, MAX_SQUADS)
    n = sum(d[k] for k in props)
    if n > MAX_PROPS:
        raise DescriptionError("fields \"%s\", \"%s\" and \"%s\" ask for %d props a block, more than the limit of "
                               "%d (the spots on a block's pavement)" % (props + (n, MAX_PROPS)))
    lot = (d["blockSize"] - 2 * d["pavementWidth"]) / d["lotsPerSide"]
    if lot < MIN_LOT:
        raise DescriptionError("fields \"blockSize\", \"pavementWidth\" and \"lotsPerSide\" leave building lots of "
                               "%.1f m, less than the least of %g m" % (lot, MIN_LOT))


# ---- the cast and the output ------------------------------------------------------------------------

def cast(hero):
    """Who plays in the city and how he is seen and steered: the managers, the camera rig, the hero and
    the canvas with the HUD and the panels."""
    managers = obj("Managers", comps=[
        {"type": "GameManager", "fields": {}}, {"type": "Modularity.Gamemanager", "fields": {}},
        {"type": "UIManager", "fields": {}}])
    canvas = obj("Canvas", comps=[{"type": "eng.ui.Canvas", "fields": {"scaleMode": 1, "referenceResolution": [1280, 720]}}],
                 children=[missions.into_hud(hud(hero))] + panels() + [story.result_panel()])
    camera = getattr(hero, "camera_extras", lambda: ([], []))()  # what the hero adds to the main camera
    rig = heroes.camera_rig(*camera)
    if hasattr(hero, "dress_camera"):  # what his moves ask of the camera
        rig = hero.dress_camera(rig)
    cast = hero.scene_objects()
    for o in cast:
        if o["name"] == hero.NAME:
            o.setdefault("children", []).append(story.pointer())
    # the level controller after the HUD, which is listening for its first message by then
    return [managers] + rig + cast + [canvas, story.controller(hero.NAME)]


# The heroes a player may choose for the city besides the strong one; a hero's module that places him
# (scene_objects) gets a city of his own, the variant named by its VARIANT.
VARIANT_HEROES = (iron, spider)


def check_not_hand_made(scene, content):
    """Raises DescriptionError when content/scenes/<scene>.json is there and is not a city this generator
    wrote (it has no "City" object of blocks at its top): a designer's scene is never written over."""
    path = validate.inside(content, "scenes/" + scene + ".json")
    if not os.path.exists(path):
        return
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        ours = any(o.get("name") == "City" for o in doc.get("objects", []) if isinstance(o, dict))
    except (OSError, ValueError, AttributeError):
        ours = False
    if not ours:
        raise DescriptionError("field \"scene\" is \"%s\", but scenes/%s.json is a scene the city generator did "
                               "not write; choose another name" % (scene, scene))


def generate(desc, content):
    """Writes the city of the description `desc` under the folder `content`. A description it refuses
    raises DescriptionError before anything is written."""
    check_description(desc)
    check_not_hand_made(desc["scene"], content)
    city = City(desc)
    world = city.world_objects()

    def scene_with(hero):
        objects = copy.deepcopy(world) + cast(hero)
        occlusion.apply(objects)
        return {"name": desc["scene"], "objects": objects}

    docs = {"scenes/" + desc["scene"]: scene_with(hulk)}
    # The other heroes' cities: the same city, another hero in it (scenes/<scene>.<variant>.json).
    for hero in VARIANT_HEROES:
        if hasattr(hero, "scene_objects"):
            docs["scenes/%s.%s" % (desc["scene"], hero.VARIANT)] = scene_with(hero)
    docs.update(("templates/" + name, t) for name, t in templates().items())
    docs.update(hulk.assets())
    for hero in VARIANT_HEROES:
        if hasattr(hero, "assets"):
            docs.update(hero.assets())
    docs.update(soldiers.assets())
    docs.update(weapons.assets())
    docs.update(siege.assets())
    docs.update(missions.assets())
    docs["input/" + desc["scene"]] = input_map(hulk)
    docs["input/" + desc["scene"]]["bindings"] += missions.bindings()
    for hero in VARIANT_HEROES:  # a hero with his own buttons has his own keys for them
        if hasattr(hero, "hero_bindings"):
            docs["input/%s.%s" % (desc["scene"], hero.VARIANT)] = input_map(hero)
            docs["input/%s.%s" % (desc["scene"], hero.VARIANT)]["bindings"] += missions.bindings()
    paths = {validate.inside(content, rel + ".json"): doc for rel, doc in docs.items()}
    for path, doc in paths.items():
        write_json(path, doc)
    tables = os.path.join(content, "tables")
    os.makedirs(tables, exist_ok=True)
    with open(os.path.join(tables, "TestTable.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(soldiers.crime_table())
    tex = os.path.join(content, "textures")
    os.makedirs(tex, exist_ok=True)
    for floors in sorted(city.facades):
        w, h, px = facade_texture(floors, desc["seed"])
        write_png(os.path.join(tex, "CityFacade_%02d.png" % floors), w, h, px)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: citygen.py DESCRIPTION.json CONTENT_DIR\n")
        return 2
    try:
        generate(validate.load_json(argv[1]), argv[2])
    except DescriptionError as e:
        sys.stderr.write("citygen: %s: %s; nothing written\n" % (argv[1], e))
        return 1
    except OSError as e:
        sys.stderr.write("citygen: cannot write %s: %s\n" % (e.filename or argv[2], e.strerror or e))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
