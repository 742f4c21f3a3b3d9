"""A parametric humanoid written as a glTF 2.0 binary file (.glb), skinned on the shared humanoid skeleton,
with nothing but the standard library; the same look always gives the same bytes.

The body is swept rings along the bones (all upright in the bind pose, the feet forward), each ring's
vertices weighted across the joint it lies near, so limbs bend without gaps. A look (`Look`) gives the
proportions, the colour of each region and what is worn: hair, a helmet, a mask, armour, torn trousers.
A region's colour is in its vertices; the regions are drawn in three materials (the bare skin with the
face, the clothes, the hair and headgear: MATERIALS), so what tints one of them can find it, and a
character costs three draws. Regions that wear the character's skin texture map into the skin palette
(`skin_palette`); the rest map into its white corner, so a skin changes the suit and never the face."""
import json
import math
import struct

# The shared skeleton in glTF's axes (+Y up, facing +Z, the character's left at +X): bone, parent, place.
BONES = [
    ("Hips", None, (0, 1.0, 0)), ("Spine", "Hips", (0, 1.1, 0)), ("Chest", "Spine", (0, 1.3, 0)),
    ("Neck", "Chest", (0, 1.55, 0)), ("Head", "Neck", (0, 1.65, 0)),
    ("LeftUpperArm", "Chest", (0.2, 1.5, 0)), ("LeftLowerArm", "LeftUpperArm", (0.2, 1.2, 0)),
    ("LeftHand", "LeftLowerArm", (0.2, 0.92, 0)),
    ("RightUpperArm", "Chest", (-0.2, 1.5, 0)), ("RightLowerArm", "RightUpperArm", (-0.2, 1.2, 0)),
    ("RightHand", "RightLowerArm", (-0.2, 0.92, 0)),
    ("LeftUpperLeg", "Hips", (0.1, 0.95, 0)), ("LeftLowerLeg", "LeftUpperLeg", (0.1, 0.53, 0)),
    ("LeftFoot", "LeftLowerLeg", (0.1, 0.1, 0)),
    ("RightUpperLeg", "Hips", (-0.1, 0.95, 0)), ("RightLowerLeg", "RightUpperLeg", (-0.1, 0.53, 0)),
    ("RightFoot", "RightLowerLeg", (-0.1, 0.1, 0)),
]
BONE_INDEX = {b[0]: i for i, b in enumerate(BONES)}

# Where a region samples the skin texture (see skin_palette): the suit's colour, its stripe, plain white.
UV_BASE, UV_ACCENT, UV_WHITE = (0.25, 0.2), (0.25, 0.5), (0.94, 0.06)


def skin_palette(base, accent, size=32):
    """The RGBA rows of a skin texture: the suit's colour with a band of its accent across the middle, and
    white corners on the right (what the regions that keep their own colour sample)."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            if x >= size - 4 and (y < 4 or y >= size - 4):
                c = (255, 255, 255, 255)
            elif size * 3 // 8 <= y < size * 5 // 8:
                c = accent
            else:
                c = base
            row += bytes(c)
        rows.append(bytes(row))
    return b"".join(rows)


class Look:
    """What tells a character apart. Proportions are factors on the standard build; colours are RGBA
    lists by region; `wears` maps the regions that show the skin texture to "base" or "accent"."""

    def __init__(self, **kw):
        self.shoulders = 1.0   # shoulder width (the arms move out with it)
        self.chest = 1.0       # torso girth
        self.hips = 1.0
        self.limbs = 1.0       # arm and leg thickness
        self.head = 1.0        # head size
        self.hands = 1.0
        self.belly = 0.0       # extra girth at the waist
        self.colors = {}
        self.wears = {}
        self.hair = "short"    # short, long, mohawk, bald
        self.helmet = None     # None, "soldier", "full"
        self.mask = None       # None, "band", "full"
        self.armour = False    # shoulder pads and a chest plate
        self.trousers = "long"  # long, torn, shorts
        self.sleeves = "long"   # long, short, none
        self.boots = True
        self.gloves = False
        self.belt = True
        self.brows = 1.0       # brow weight (a villain's scowl)
        self.emblem = False    # a chest emblem in the accent colour
        self.shirt = True      # False: a bare chest
        for k, v in kw.items():
            if not hasattr(self, k):
                raise KeyError("unknown look field %s" % k)
            setattr(self, k, v)

    def color(self, region):
        defaults = {"Skin": [0.92, 0.72, 0.56, 1], "Suit": [0.3, 0.35, 0.45, 1], "Trousers": [0.2, 0.22, 0.3, 1],
                    "Boots": [0.12, 0.1, 0.09, 1], "Hair": [0.12, 0.09, 0.07, 1], "Face": [1, 1, 1, 1],
                    "Gloves": [0.15, 0.15, 0.15, 1], "Belt": [0.1, 0.08, 0.06, 1], "Helmet": [0.3, 0.36, 0.22, 1],
                    "Mask": [0.1, 0.1, 0.12, 1], "Armour": [0.7, 0.12, 0.1, 1], "Accent": [0.95, 0.75, 0.2, 1]}
        return list(self.colors.get(region, defaults[region]))


# ---- the mesh ----------------------------------------------------------------------------------------------

MATERIALS = [("Skin", ["Skin", "Face"]),
             ("Clothes", ["Suit", "Armour", "Accent", "Trousers", "Belt", "Boots", "Gloves"]),
             ("Hair", ["Hair", "Helmet", "Mask"])]
MATERIAL_OF = {region: m for m, regions in MATERIALS for region in regions}


def _r(x):
    return round(x, 5)


class Mesh:
    """Vertices and triangles by material (one glTF primitive each); each vertex coloured by its region."""

    def __init__(self, look):
        self.look = look
        self.prims = {}

    def _prim(self, region):
        return self.prims.setdefault(region, {"v": [], "i": []})

    def vertex(self, region, p, n, weights, color=(1, 1, 1, 1)):
        prim = self._prim(MATERIAL_OF[region])
        color = [a * b for a, b in zip(color, self.look.color(region))]
        ln = math.sqrt(sum(c * c for c in n)) or 1.0
        w = sorted(((v, BONE_INDEX[b]) for b, v in weights.items() if v > 1e-4), key=lambda t: (-t[0], t[1]))[:4]
        total = sum(v for v, _ in w)
        joints = [j for _, j in w] + [0] * (4 - len(w))
        wts = [v / total for v, _ in w] + [0.0] * (4 - len(w))
        wear = self.look.wears.get(region)
        uv = UV_BASE if wear == "base" else UV_ACCENT if wear == "accent" else UV_WHITE
        prim["v"].append(([_r(c) for c in p], [_r(c / ln) for c in n], joints, [_r(x) for x in wts],
                          [_r(c) for c in color], uv))
        return len(prim["v"]) - 1

    def tri(self, region, a, b, c):
        """A triangle counter-clockwise seen from outside, in the character's own axes (x to his left)."""
        self._prim(MATERIAL_OF[region])["i"].extend((a, c, b))

    def triangles(self):
        return sum(len(p["i"]) // 3 for p in self.prims.values())


def _ring_point(c, rx, rz, a, square):
    """A point of a ring around the vertical through `c`: an ellipse, squarer as `square` grows above 2."""
    ca, sa = math.cos(a), math.sin(a)
    e = 2.0 / square
    x = rx * math.copysign(abs(ca) ** e, ca)
    z = rz * math.copysign(abs(sa) ** e, sa)
    return (c[0] + x, c[1], c[2] + z), (ca / max(rx, 1e-4), 0.0, sa / max(rz, 1e-4))


def tube(mesh, stations, sides, weigh, cap_top=True, cap_bottom=True, axis="y"):
    """Sweeps rings through `stations`, top to bottom (or back to front along z): each a dict with the
    centre `c`, radii `rx`, `rz` (`ry` for rings across z), the region of the segment below it `region`,
    and optionally `dy(angle)` (a ring that is not flat: a jagged hem, a hairline) and `square`. `weigh(p)`
    gives a point's bone weights."""
    rings = []
    for s in stations:
        ring = []
        for k in range(sides):
            a = 2 * math.pi * k / sides
            if axis == "y":
                p, n = _ring_point(s["c"], s["rx"], s["rz"], a, s.get("square", 2))
                if "dy" in s:
                    p = (p[0], p[1] + s["dy"](a), p[2])
            else:  # rings across z: x and y around the centre
                q, m = _ring_point((s["c"][0], s["c"][2], s["c"][1]), s["rx"], s["ry"], a, s.get("square", 2))
                p, n = (q[0], q[2], q[1]), (m[0], m[2], 0.0)
            ring.append((p, n))
        rings.append(ring)
    for i in range(len(stations) - 1):
        region = stations[i]["region"]
        color = stations[i].get("color", (1, 1, 1, 1))
        top = [mesh.vertex(region, p, n, weigh(p), color) for p, n in rings[i]]
        bot = [mesh.vertex(region, p, n, weigh(p), color) for p, n in rings[i + 1]]
        for k in range(sides):
            k2 = (k + 1) % sides
            mesh.tri(region, top[k], top[k2], bot[k])  # counter-clockwise seen from outside
            mesh.tri(region, top[k2], bot[k2], bot[k])

    def cap(ring, s, up):
        region = s["region"]
        color = s.get("color", (1, 1, 1, 1))
        c = s["c"]
        n = (0, 1 if up else -1, 0) if axis == "y" else (0, 0, -1 if up else 1)
        if axis == "y" and "dy" in s:
            c = (c[0], c[1] + sum(s["dy"](2 * math.pi * k / sides) for k in range(sides)) / sides, c[2])
        centre = mesh.vertex(region, c, n, weigh(c), color)
        idx = [mesh.vertex(region, p, n, weigh(p), color) for p, _ in ring]
        for k in range(sides):
            k2 = (k + 1) % sides
            if up:
                mesh.tri(region, centre, idx[k2], idx[k])
            else:
                mesh.tri(region, centre, idx[k], idx[k2])

    if cap_top:
        cap(rings[0], stations[0], True)
    if cap_bottom:
        last = dict(stations[-1], region=stations[-2]["region"], color=stations[-2].get("color", (1, 1, 1, 1)))
        cap(rings[-1], last, False)


def ellipsoid(mesh, region, c, r, weigh, sides=8, bands=5, color=(1, 1, 1, 1), top=1.0, bottom=-1.0, dy=None):
    """An ellipsoid (or the part of it between the heights `bottom` and `top`, -1..1) as rings."""
    stations = []
    for b in range(bands + 1):
        t = top + (bottom - top) * b / bands  # from top to bottom
        t = max(-0.999, min(0.999, t))
        k = math.sqrt(max(0.0, 1 - t * t))
        s = {"c": (c[0], c[1] + r[1] * t, c[2]), "rx": max(r[0] * k, 0.002), "rz": max(r[2] * k, 0.002),
             "region": region, "color": color}
        if dy and b == bands:
            s["dy"] = dy
        stations.append(s)
    tube(mesh, stations, sides, weigh)


def disc(mesh, region, c, rx, ry, sides, weigh, color, tilt=0.0):
    """A flat patch facing +Z (the face's details), tilted about y by `tilt` radians."""
    n = (math.sin(tilt), 0, math.cos(tilt))
    centre = mesh.vertex(region, c, n, weigh(c), color)
    idx = []
    for k in range(sides):
        a = 2 * math.pi * k / sides
        dx, dy = rx * math.cos(a), ry * math.sin(a)
        p = (c[0] + dx * math.cos(tilt), c[1] + dy, c[2] - dx * math.sin(tilt))
        idx.append(mesh.vertex(region, p, n, weigh(p), color))
    for k in range(sides):
        mesh.tri(region, centre, idx[k], idx[(k + 1) % sides])


def box(mesh, region, lo, hi, weigh, color=(1, 1, 1, 1)):
    faces = [((1, 0, 0), [(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)]),
             ((-1, 0, 0), [(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)]),
             ((0, 1, 0), [(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)]),
             ((0, -1, 0), [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)]),
             ((0, 0, 1), [(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]),
             ((0, 0, -1), [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)])]
    for n, corners in faces:
        idx = []
        for cx, cy, cz in corners:
            p = (lo[0] if not cx else hi[0], lo[1] if not cy else hi[1], lo[2] if not cz else hi[2])
            idx.append(mesh.vertex(region, p, n, weigh(p), color))
        mesh.tri(region, idx[0], idx[1], idx[2])
        mesh.tri(region, idx[0], idx[2], idx[3])


# ---- weights -----------------------------------------------------------------------------------------------

def blend(y, joints):
    """Weights along a vertical chain: `joints` top to bottom as (height, bone above, bone below, half
    width); across each joint the weight goes over linearly within the half width."""
    for h, above, below, half in joints:
        if y > h + half:
            return {above: 1.0}
        if y >= h - half:
            t = (y - (h - half)) / (2 * half)  # 1 at the top of the band
            return {above: t, below: 1 - t}
    return {joints[-1][2]: 1.0}


def fixed(bone):
    return lambda p: {bone: 1.0}


# ---- the body ----------------------------------------------------------------------------------------------

def arm_offset(look):
    """How far out the shoulders' joints sit: wider shoulders and thicker arms move them out."""
    return 0.2 * look.shoulders + 0.035 * (look.limbs - 1)


def build(look):
    m = Mesh(look)
    sw = look.shoulders
    arm_x = arm_offset(look)
    head_c = (0, 1.66 + 0.11 * look.head, 0.012)
    head_r = (0.112 * look.head, 0.135 * look.head, 0.122 * look.head)
    _torso(m, look, arm_x)
    _neck_and_head(m, look, head_c, head_r)
    for side in (1, -1):
        _leg(m, look, side)
        _arm(m, look, side, arm_x)
    return m


def _torso(m, look, arm_x):
    ch, hp, sw, bl = look.chest, look.hips, look.shoulders, look.belly
    top_region = "Armour" if look.armour else "Suit" if look.shirt else "Skin"
    low = "Trousers"
    joints = [(1.55, "Neck", "Chest", 0.03), (1.22, "Chest", "Spine", 0.08), (1.05, "Spine", "Hips", 0.07)]
    weigh = lambda p: blend(p[1], joints)  # noqa: E731
    rows = [  # height, half width, half depth, forward shift, region of the band below
        (1.585, 0.06, 0.055, 0.0, top_region),
        (1.55, 0.14 * sw, 0.09 * ch, -0.005, top_region),
        (1.50, (arm_x - 0.01) * 1.0, 0.115 * ch, 0.0, top_region),
        (1.40, 0.16 * sw + 0.03 * ch, 0.13 * ch, 0.012, top_region),
        (1.28, 0.14 * sw + 0.035 * ch, 0.125 * ch, 0.015, top_region),
        (1.15, (0.155 + bl) * ch, (0.11 + bl) * ch, 0.01, "Belt" if look.belt else top_region),
        (1.00 if look.belt else 1.02, 0.16 * hp + bl * 0.5, 0.11 * hp + bl * 0.5, 0.0, low),
        (0.95, 0.165 * hp, 0.11 * hp, 0.0, low),
        (0.86, 0.145 * hp, 0.1 * hp, 0.0, low),
    ]
    if look.belt:
        rows.insert(6, (1.05, (0.16 + bl) * ch + 0.008, (0.115 + bl) * ch + 0.008, 0.0, low))
    stations = [{"c": (0, y, dz), "rx": rx, "rz": rz, "region": reg, "square": 2.4} for y, rx, rz, dz, reg in rows]
    tube(m, stations, 10, weigh)
    if look.emblem:
        disc(m, "Accent", (0, 1.36, 0.015 + 0.13 * ch + 0.006), 0.055, 0.05, 5, fixed("Chest"), (1, 1, 1, 1))
    if look.armour:
        # the chest plate's ridge and shoulder pads
        for side in (1, -1):
            ellipsoid(m, "Accent", (side * (arm_x + 0.01), 1.52, 0), (0.085 * sw, 0.06, 0.09), fixed("Chest"),
                      sides=7, bands=2, top=1.0, bottom=-0.3)
        disc(m, "Accent", (0, 1.34, 0.015 + 0.13 * ch + 0.008), 0.04, 0.04, 8, fixed("Chest"), (0.7, 0.95, 1, 1))


def _neck_and_head(m, look, c, r):
    skin = "Mask" if look.mask == "full" else "Skin"
    neck = lambda p: blend(p[1], [(1.65, "Head", "Neck", 0.03), (1.55, "Neck", "Chest", 0.02)])  # noqa: E731
    tube(m, [{"c": (0, 1.70, 0.0), "rx": 0.052 * look.head * max(1.0, look.chest * 0.9), "rz": 0.05 * look.head,
              "region": skin},
             {"c": (0, 1.54, -0.005), "rx": 0.06 * max(1.0, look.chest), "rz": 0.055, "region": skin}],
         8, neck, cap_top=False, cap_bottom=False)
    head = fixed("Head")
    # the head: a skull with a narrower jaw, the chin a little forward
    rows = []
    for k in range(9):
        t = 1 - 2 * k / 8  # from the crown to the chin
        t = max(-0.98, min(0.98, t))
        s = math.sqrt(1 - t * t)
        jaw = 1.0 if t > -0.2 else 1 - 0.25 * (-0.2 - t) / 0.8
        rows.append({"c": (c[0], c[1] + r[1] * t, c[2] + (0.01 if t < -0.3 else 0)), "rx": max(r[0] * s * jaw, 0.004),
                     "rz": max(r[2] * s, 0.004), "region": skin})
    tube(m, rows, 10, head)
    front = lambda x, y: c[2] + r[2] * math.sqrt(max(0.0, 1 - (x / r[0]) ** 2 - ((y - c[1]) / r[1]) ** 2))  # noqa: E731
    hair_c = look.color("Hair")
    eye_y = c[1] + 0.012 * look.head
    white, pupil, dark = (1, 1, 1, 1), (0.08, 0.06, 0.05, 1), (0.25, 0.08, 0.06, 1)
    for side in (1, -1):
        ex = side * 0.043 * look.head
        tilt = side * 0.35
        disc(m, "Face", (ex, eye_y, front(ex, eye_y) + 0.004), 0.024 * look.head, 0.018 * look.head, 6, head, white,
             tilt)
        disc(m, "Face", (ex * 0.97, eye_y - 0.002, front(ex, eye_y) + 0.008), 0.011 * look.head,
             0.012 * look.head, 5, head, pupil, tilt)
        by = eye_y + 0.03 * look.head
        bz = front(ex, by)
        brow_h = 0.009 * look.brows
        inner = -0.012 * (look.brows - 1)  # a heavy brow comes down at the middle: a scowl
        box(m, "Face", (ex - 0.026 * look.head, by - brow_h, bz - 0.004), (ex + 0.026 * look.head, by + brow_h, bz + 0.01),
            head, hair_c if look.mask != "full" else look.color("Accent"))
        if inner:
            box(m, "Face", (min(ex, side * 0.012), by - brow_h + inner, bz - 0.004),
                (max(ex, side * 0.012), by + brow_h + inner * 0.5, bz + 0.012), head, hair_c)
        if look.mask != "full" and look.helmet != "full":  # ears
            ellipsoid(m, skin, (side * r[0] * 0.98, c[1], c[2] - 0.01), (0.014, 0.03, 0.022), head, sides=4, bands=2)
    if look.mask != "full":
        # the nose: a wedge down the middle, and the mouth
        ny = c[1] - 0.03 * look.head
        nz = front(0, ny)
        tip, top_ = (0, ny - 0.012, nz + 0.03), (0, ny + 0.03, nz + 0.002)
        lft, rgt = (0.016, ny - 0.015, nz), (-0.016, ny - 0.015, nz)
        tone = [x * 0.92 for x in look.color("Skin")[:3]] + [1]
        for a, b, cc in ((top_, tip, lft), (top_, rgt, tip), (lft, tip, rgt)):
            nrm = _normal(a, b, cc)
            m.tri("Face", *(m.vertex("Face", q, nrm, head(q), tone) for q in (a, b, cc)))
        my = c[1] - 0.072 * look.head
        mz = front(0, my)
        box(m, "Face", (-0.028 * look.head, my - 0.006, mz - 0.01), (0.028 * look.head, my + 0.006, mz + 0.004), head,
            dark)
    if look.mask == "band":
        tube(m, [{"c": (c[0], eye_y + 0.03, c[2]), "rx": r[0] * 1.04, "rz": r[2] * 1.0, "region": "Mask"},
                 {"c": (c[0], eye_y - 0.028, c[2]), "rx": r[0] * 1.03, "rz": r[2] * 1.0, "region": "Mask"}],
             12, head, cap_top=False, cap_bottom=False)
    _headgear(m, look, c, r, head)


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def _headgear(m, look, c, r, head):
    if look.helmet == "soldier":
        ellipsoid(m, "Helmet", (c[0], c[1] + 0.02, c[2] - 0.005), (r[0] * 1.2, r[1] * 1.02, r[2] * 1.2), head,
                  sides=12, bands=4, top=1.0, bottom=0.05)
        tube(m, [{"c": (c[0], c[1] + 0.028, c[2] + 0.0), "rx": r[0] * 1.24, "rz": r[2] * 1.26, "region": "Helmet"},
                 {"c": (c[0], c[1] + 0.018, c[2] + 0.0), "rx": r[0] * 1.36, "rz": r[2] * 1.42, "region": "Helmet"}],
             12, head, cap_top=False, cap_bottom=False)
        box(m, "Belt", (-0.03, c[1] - 0.13, c[2] + r[2] * 0.3), (0.03, c[1] - 0.115, c[2] + r[2] * 0.75), head)
    elif look.helmet == "full":
        # a helmet over the whole head, its face plate leaving the eyes
        ellipsoid(m, "Helmet", (c[0], c[1] + 0.005, c[2] - 0.003), (r[0] * 1.1, r[1] * 1.08, r[2] * 1.05), head,
                  sides=10, bands=3, top=1.0, bottom=0.12)
        tube(m, [{"c": (c[0], c[1] - 0.01, c[2] - 0.01), "rx": r[0] * 1.08, "rz": r[2] * 1.02, "region": "Helmet"},
                 {"c": (c[0], c[1] - r[1] * 0.95, c[2] + 0.005), "rx": r[0] * 0.8, "rz": r[2] * 0.85, "region": "Helmet"}],
             10, head, cap_top=False, cap_bottom=True)
    elif look.hair != "bald" and look.mask != "full":
        back = -0.11 if look.hair == "long" else -0.06
        hairline = lambda a: 0.0 if math.sin(a) > 0.3 else (back - 0.03) * (0.3 - math.sin(a)) / 1.3  # noqa: E731
        ellipsoid(m, "Hair", (c[0], c[1] + 0.012, c[2] - 0.008), (r[0] * 1.08, r[1] * 1.0, r[2] * 1.1), head,
                  sides=10, bands=3, top=1.0, bottom=0.5, dy=hairline)
        if look.hair == "mohawk":
            ellipsoid(m, "Hair", (c[0], c[1] + r[1] * 0.9, c[2] - 0.01), (0.02, 0.06, r[2] * 1.05), head,
                      sides=4, bands=2)


def _leg(m, look, side):
    x = 0.1 * side
    lt = look.limbs
    joints = [(0.96, "Hips", _side(side, "UpperLeg"), 0.05), (0.53, _side(side, "UpperLeg"), _side(side, "LowerLeg"), 0.06),
              (0.12, _side(side, "LowerLeg"), _side(side, "Foot"), 0.04)]
    weigh = lambda p: blend(p[1], joints)  # noqa: E731
    trousers = "Trousers"
    boots = "Boots" if look.boots else "Skin"
    hem = {"long": 0.2, "torn": 0.38, "shorts": 0.7}[look.trousers]
    rows = [(1.02, 0.085 * lt, 0.085 * lt), (0.86, 0.092 * lt, 0.09 * lt), (0.7, 0.078 * lt, 0.08 * lt),
            (0.55, 0.062 * lt, 0.066 * lt), (0.42, 0.066 * lt, 0.07 * lt), (0.28, 0.055 * lt, 0.058 * lt),
            (0.16, 0.045 * lt, 0.048 * lt), (0.08, 0.046 * lt, 0.05 * lt)]
    stations, hem_ring = _cut_limb(x, rows, hem, 1.06, "Skin" if hem > 0.25 else boots,
                                   lambda y: trousers if y > hem else ("Skin" if y > 0.24 else boots))
    if look.trousers == "torn":
        hem_ring["dy"] = lambda a: 0.03 * (1 if int(round(a / (math.pi / 5))) % 2 else -1)
    if look.boots and hem > 0.25:  # a boot's top above the ankle
        for i, s in enumerate(stations):
            if s["c"][1] <= 0.28:
                s["region"] = boots
    tube(m, stations, 8, weigh)
    # the foot, heel to toe
    foot = fixed(_side(side, "Foot"))
    fr = 1.05 if look.boots else 1.0
    tube(m, [{"c": (x, 0.06, -0.06), "rx": 0.045 * fr, "ry": 0.05, "region": boots, "square": 3},
             {"c": (x, 0.055, 0.02), "rx": 0.052 * fr, "ry": 0.055, "region": boots, "square": 3},
             {"c": (x + side * 0.004, 0.04, 0.12), "rx": 0.05 * fr, "ry": 0.04, "region": boots, "square": 3},
             {"c": (x + side * 0.006, 0.03, 0.17), "rx": 0.035 * fr, "ry": 0.028, "region": boots, "square": 3}],
         8, foot, axis="z")


def _cut_limb(x, rows, cut, grow, cut_region, region_of):
    """A limb's stations down its rows (height, radii), `region_of(height)` each, with a ring of its own
    where a garment ends (`cut`, `grow` times as wide: a hem standing off the skin); returns the stations
    and that ring."""
    stations, ring = [], None
    for y, rx, rz in rows:
        if ring is None and y < cut:
            a, b = _lerp_rows(rows, cut)
            ring = {"c": (x, cut, 0), "rx": a * grow, "rz": b * grow, "region": cut_region}
            stations.append(ring)
        stations.append({"c": (x, y, 0), "rx": rx, "rz": rz, "region": region_of(y)})
    return stations, ring


def _lerp_rows(rows, y):
    for (y0, a0, b0), (y1, a1, b1) in zip(rows, rows[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / (y0 - y1)
            return a0 + (a1 - a0) * t, b0 + (b1 - b0) * t
    return rows[-1][1], rows[-1][2]


def _side(side, bone):
    return ("Left" if side > 0 else "Right") + bone


def _arm(m, look, side, arm_x):
    x = arm_x * side
    lt = look.limbs
    up, low, hand = _side(side, "UpperArm"), _side(side, "LowerArm"), _side(side, "Hand")
    joints = [(1.2, up, low, 0.05), (0.93, low, hand, 0.025)]
    weigh = lambda p: blend(p[1], joints)  # noqa: E731
    suit = "Armour" if look.armour else "Suit" if look.shirt else "Skin"
    sleeve = {"long": 0.95, "short": 1.3, "none": 1.6}[look.sleeves]
    rows = [(1.6, 0.03 * lt, 0.03 * lt), (1.575, 0.052 * lt, 0.052 * lt), (1.54, 0.065 * lt, 0.064 * lt),
            (1.46, 0.07 * lt, 0.068 * lt),
            (1.3, 0.062 * lt, 0.06 * lt), (1.2, 0.052 * lt, 0.052 * lt), (1.08, 0.056 * lt, 0.054 * lt),
            (0.96, 0.04 * lt, 0.042 * lt)]
    stations, _ = _cut_limb(x, rows, sleeve, 1.05, "Skin", lambda y: suit if y > sleeve else "Skin")
    if look.armour:  # gauntlets
        for s in stations:
            if s["c"][1] < 1.12:
                s["region"] = "Accent"
    tube(m, stations, 7, weigh)
    # the hand: a mitten, palm towards the thigh, and a thumb forward
    hs = look.hands * max(1.0, lt * 0.85)
    hreg = "Gloves" if look.gloves else "Skin"
    hw = lambda p: blend(p[1], [(0.93, low, hand, 0.02)])  # noqa: E731
    tube(m, [{"c": (x, 0.955, 0), "rx": 0.03 * hs, "rz": 0.038 * hs, "region": hreg},
             {"c": (x, 0.9, 0.002), "rx": 0.032 * hs, "rz": 0.05 * hs, "region": hreg, "square": 2.6},
             {"c": (x, 0.84, 0.004), "rx": 0.03 * hs, "rz": 0.052 * hs, "region": hreg, "square": 2.6},
             {"c": (x, 0.8, 0.0), "rx": 0.022 * hs, "rz": 0.035 * hs, "region": hreg}], 7, hw, cap_top=False)
    tx = x - side * 0.012 * hs
    tube(m, [{"c": (tx, 0.9, 0.04 * hs), "rx": 0.014 * hs, "rz": 0.014 * hs, "region": hreg},
             {"c": (tx - side * 0.006, 0.865, 0.058 * hs), "rx": 0.013 * hs, "rz": 0.013 * hs, "region": hreg},
             {"c": (tx - side * 0.008, 0.835, 0.062 * hs), "rx": 0.008 * hs, "rz": 0.008 * hs, "region": hreg}],
         5, fixed(hand))


# ---- the file ----------------------------------------------------------------------------------------------



def glb(look, name):
    """The .glb bytes of a character with `look`, its nodes and mesh named after `name`."""
    mesh = build(look)
    arm = arm_offset(look)
    places = {}
    for b, parent, p in BONES:
        if "Arm" in b or "Hand" in b:
            p = (math.copysign(arm, p[0]), p[1], p[2])
        places[b] = p
    bin_ = bytearray()
    views, accessors = [], []

    def add(data, target=None):
        while len(bin_) % 4:
            bin_.append(0)
        view = {"buffer": 0, "byteOffset": len(bin_), "byteLength": len(data)}
        if target:
            view["target"] = target
        bin_.extend(data)
        views.append(view)
        return len(views) - 1

    def accessor(view, ctype, count, kind, **extra):
        a = {"bufferView": view, "componentType": ctype, "count": count, "type": kind}
        a.update(extra)
        accessors.append(a)
        return len(accessors) - 1

    materials, primitives = [], []
    for material in [m for m, _ in MATERIALS if m in mesh.prims]:
        prim = mesh.prims[material]
        vs = prim["v"]
        pos = b"".join(struct.pack("<3f", *v[0]) for v in vs)
        lo = [min(v[0][i] for v in vs) for i in range(3)]
        hi = [max(v[0][i] for v in vs) for i in range(3)]
        attrs = {
            "POSITION": accessor(add(pos, 34962), 5126, len(vs), "VEC3", min=lo, max=hi),
            "NORMAL": accessor(add(b"".join(struct.pack("<3f", *v[1]) for v in vs), 34962), 5126, len(vs), "VEC3"),
            "TEXCOORD_0": accessor(add(b"".join(struct.pack("<2f", *v[5]) for v in vs), 34962), 5126, len(vs), "VEC2"),
            "COLOR_0": accessor(add(b"".join(struct.pack("<4f", *v[4]) for v in vs), 34962), 5126, len(vs), "VEC4"),
            "JOINTS_0": accessor(add(b"".join(struct.pack("<4H", *v[2]) for v in vs), 34962), 5123, len(vs), "VEC4"),
            "WEIGHTS_0": accessor(add(b"".join(struct.pack("<4f", *v[3]) for v in vs), 34962), 5126, len(vs), "VEC4"),
        }
        ind = accessor(add(struct.pack("<%dH" % len(prim["i"]), *prim["i"]), 34963), 5123, len(prim["i"]), "SCALAR")
        materials.append({"name": material, "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0.0, "roughnessFactor": 0.8}})
        primitives.append({"attributes": attrs, "indices": ind, "material": len(materials) - 1, "mode": 4})
    nodes = []
    for b, parent, p in BONES:
        above = places[parent] if parent else (0, 0, 0)
        nodes.append({"name": b, "translation": [_r(places[b][i] - above[i]) for i in range(3)]})
    for i, (b, parent, p) in enumerate(BONES):
        kids = [j for j, x in enumerate(BONES) if x[1] == b]
        if kids:
            nodes[i]["children"] = kids
    ibm = b"".join(struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                               -places[b][0], -places[b][1], -places[b][2], 1) for b, _, _ in BONES)
    ibm_acc = accessor(add(ibm), 5126, len(BONES), "MAT4")
    nodes.append({"name": name, "mesh": 0, "skin": 0})
    doc = {
        "asset": {"version": "2.0", "generator": "herocity humanoid generator"},
        "scene": 0, "scenes": [{"name": name, "nodes": [0, len(nodes) - 1]}],
        "nodes": nodes, "meshes": [{"name": name, "primitives": primitives}],
        "skins": [{"name": name, "joints": list(range(len(BONES))), "inverseBindMatrices": ibm_acc, "skeleton": 0}],
        "materials": materials, "accessors": accessors, "bufferViews": views,
        "buffers": [{"byteLength": len(bin_)}],
    }
    js = json.dumps(doc, sort_keys=True, separators=(",", ":")).encode("utf-8")
    while len(js) % 4:
        js += b" "
    while len(bin_) % 4:
        bin_.append(0)
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(js) + 8 + len(bin_))
    out += struct.pack("<II", len(js), 0x4E4F534A) + js
    out += struct.pack("<II", len(bin_), 0x004E4942) + bytes(bin_)
    return out, mesh.triangles()
