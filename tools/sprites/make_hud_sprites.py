#!/usr/bin/env python3
"""Draws the HUD's pictures into content/textures/: the round button back (a rim and a soft shade, drawn
in greys so each button tints it with its own colour), one white icon per action, the stick's ring and
knob, and the portraits of the heroes' faces (from the colours of their models and skins). The UI finds a sprite
that content/ui/sprites.json does not list as content/textures/<name>.png.

Pure Python, the same bytes on every run: run it from the repository's root after changing a drawing.
    tools/sprites/make_hud_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from contentgen.png import write_png  # noqa: E402

OUT = os.path.join("content", "textures")
N = 128  # icons and backs: square pictures of N pixels


# ---- signed distances (pixels; negative inside) ---------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def arc(cx, cy, r, width, a0, a1):
    """A thick arc from angle a0 to a1 (degrees, 0 right, counter-clockwise on screen, y down)."""
    def d(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, (a1 - a0) % 360
        if (a - lo) % 360 <= hi:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        best = 1e9
        for e in (a0, a1):
            ex, ey = cx + r * math.cos(math.radians(e)), cy - r * math.sin(math.radians(e))
            best = min(best, math.hypot(x - ex, y - ey) - width / 2)
        return best
    return d


def polygon(*pts):
    """A convex or simple polygon (the points in order)."""
    def d(x, y):
        best, inside = 1e9, False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[i - 1]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(f, *holes):
    return lambda x, y: max(f(x, y), -min(h(x, y) for h in holes))


def arrow_head(tx, ty, angle, size):
    """A triangle pointing along `angle` (degrees, screen y down) with its tip at (tx, ty)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), -math.sin(a)
    bx, by = tx - dx * size, ty - dy * size
    nx, ny = -dy * size * 0.7, dx * size * 0.7
    return polygon((tx, ty), (bx + nx, by + ny), (bx - nx, by - ny))


def arc_arrow(cx, cy, r, width, a0, a1, size):
    """An arc from a0 to a1 (counter-clockwise when a1 > a0, else clockwise) with an arrow head at a1
    pointing on around the circle."""
    e = math.radians(a1)
    ex, ey = cx + r * math.cos(e), cy - r * math.sin(e)
    tangent = a1 + 90 if a1 > a0 else a1 - 90
    t = math.radians(tangent)
    tip = (ex + math.cos(t) * size * 0.6, ey - math.sin(t) * size * 0.6)
    return union(arc(cx, cy, r, width, min(a0, a1), max(a0, a1)), arrow_head(tip[0], tip[1], tangent, size))


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


# ---- pictures -------------------------------------------------------------------------------------------

def picture(w, h, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at the pixel's centre."""
    out = bytearray()
    for y in range(h):
        for x in range(w):
            r, g, b, a = shade(x + 0.5, y + 0.5)
            out += bytes((round(255 * min(1, max(0, r))), round(255 * min(1, max(0, g))),
                          round(255 * min(1, max(0, b))), round(255 * min(1, max(0, a)))))
    return bytes(out)


def icon(shape):
    """A white icon with a soft dark edge so it reads on any button colour."""
    def shade(x, y):
        d = shape(x, y)
        if d > 6:
            return (0, 0, 0, 0)
        fill = cover(d)
        edge = max(0.0, 1 - max(0.0, d) / 5.0) * 0.45
        a = fill + edge * (1 - fill)
        if a <= 0:
            return (0, 0, 0, 0)
        v = fill / a  # white over the dark edge
        return (v, v, v, a)
    return shade


def lit_disc(inset, rim_width, rim_grey, body, opacity=1.0):
    """A round grey picture `inset` pixels inside its square: `body(x, y, c)` gives the grey inside, a rim
    `rim_width` pixels wide is `rim_grey`, the edge is soft."""
    def shade(x, y):
        c = N / 2
        r = math.hypot(x - c, y - c)
        disc = cover(r - (c - inset))
        if disc <= 0:
            return (0, 0, 0, 0)
        rim = disc - cover(r - (c - inset - rim_width))
        v = body(x, y, c) * (1 - rim) + rim_grey * rim
        return (v, v, v, disc * opacity)
    return shade


# the button back: a light rim, a body lit from above with a gloss and a darker foot
back = lit_disc(2, 7, 1.0, lambda x, y, c: 0.92 - 0.14 * ((y - c) / c + 1)
                + 0.12 * max(0.0, 1 - math.hypot(x - c, y - c * 0.55) / (c * 0.7)))
# the stick's knob: lit from the top left, a darker rim
knob = lit_disc(3, 5, 0.55, lambda x, y, c: 0.72 + 0.28 * max(0.0, 1 - math.hypot(x - c * 0.8, y - c * 0.7) / c), 0.95)


def ring(x, y, n=256):
    c = n / 2
    r = math.hypot(x - c, y - c)
    outer = cover(r - (c - 2))
    if outer <= 0:
        return (0, 0, 0, 0)
    band = outer - cover(r - (c - 14))
    inside = outer - band
    a = band * 0.85 + inside * (0.18 + 0.12 * (r / c))
    v = (band * 1.0 + inside * 0.55) / max(outer, 1e-6)
    return (v, v, v, a)


# ---- the icons (drawn on a 128 grid) ---------------------------------------------------------------------

def fist(cx, cy, s=1.0):
    knuckles = [box(cx - 27 * s + 18 * s * i, cy - 14 * s, 9 * s, 13 * s, 8 * s) for i in range(4)]
    palm = box(cx, cy + 8 * s, 36 * s, 20 * s, 10 * s)
    thumb = segment(cx - 32 * s, cy - 2 * s, cx + 6 * s, cy - 2 * s, 2.2 * s)  # the thumb's edge over the fingers
    creases = [segment(cx - 18 * s + 18 * s * i, cy - 24 * s, cx - 18 * s + 18 * s * i, cy - 8 * s, 1.6 * s) for i in range(3)]
    return cut(union(palm, *knuckles), thumb, *creases)


def car(cx, cy, s=1.0):
    body = box(cx, cy + 6 * s, 40 * s, 12 * s, 6 * s)
    cabin = polygon((cx - 24 * s, cy - 6 * s), (cx - 14 * s, cy - 24 * s), (cx + 16 * s, cy - 24 * s), (cx + 28 * s, cy - 6 * s))
    wheels = [circle(cx - 24 * s, cy + 20 * s, 9 * s), circle(cx + 24 * s, cy + 20 * s, 9 * s)]
    window = polygon((cx - 16 * s, cy - 9 * s), (cx - 10 * s, cy - 19 * s), (cx + 13 * s, cy - 19 * s), (cx + 20 * s, cy - 9 * s))
    return cut(union(body, cabin, *wheels), window, circle(cx - 24 * s, cy + 20 * s, 3.5 * s), circle(cx + 24 * s, cy + 20 * s, 3.5 * s))


def gear():
    parts = []
    for i in range(8):
        a = math.radians(i * 45)
        parts.append(segment(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 8))
    return cut(union(circle(64, 64, 34), *parts), circle(64, 64, 14))


def restart():
    return arc_arrow(64, 66, 32, 12, 120, 400, 26)


def lightning():
    return polygon((72, 14), (36, 70), (60, 70), (50, 114), (92, 52), (67, 52), (82, 14))


ICONS = {
    "HudIcon_Punch": lambda: union(fist(62, 68, 1.0), segment(14, 40, 26, 40, 3), segment(10, 60, 22, 60, 3), segment(14, 80, 26, 80, 3)),
    "HudIcon_Dodge": lambda: union(arc_arrow(64, 66, 34, 12, 200, 420, 26), circle(64, 66, 9)),
    "HudIcon_Slam": lambda: union(fist(64, 46, 0.72), box(64, 100, 46, 5, 3), segment(30, 90, 20, 78, 3), segment(98, 90, 108, 78, 3),
                                  segment(64, 88, 64, 78, 3)),
    "HudIcon_Clap": lambda: union(arc(64, 64, 16, 8, 0, 360), arc(64, 64, 32, 7, 20, 160), arc(64, 64, 32, 7, 200, 340),
                                  arc(64, 64, 48, 6, 30, 150), arc(64, 64, 48, 6, 210, 330)),
    "HudIcon_PickUp": lambda: union(box(64, 84, 30, 22, 5), segment(64, 54, 64, 20, 6), arrow_head(64, 10, 90, 22)),
    "HudIcon_Throw": lambda: union(circle(30, 96, 16), arc_arrow(84, 110, 54, 9, 170, 95, 22)),
    "HudIcon_Jump": lambda: union(polygon((64, 18), (104, 58), (86, 58), (64, 36), (42, 58), (24, 58)),
                                  polygon((64, 52), (104, 92), (86, 92), (64, 70), (42, 92), (24, 92)), box(64, 108, 34, 4, 3)),
    "HudIcon_Dash": lambda: union(polygon((30, 24), (70, 64), (30, 104), (18, 92), (46, 64), (18, 36)),
                                  polygon((66, 24), (106, 64), (66, 104), (54, 92), (82, 64), (54, 36))),
    "HudIcon_Pound": lambda: union(polygon((64, 74), (40, 46), (54, 46), (54, 14), (74, 14), (74, 46), (88, 46)),
                                   box(64, 92, 48, 5, 3), polygon((40, 100), (50, 100), (38, 118), (30, 118)),
                                   polygon((78, 100), (88, 100), (98, 118), (90, 118)), segment(64, 100, 64, 116, 4)),
    "HudIcon_Laser": lambda: union(cut(polygon((10, 64), (40, 42), (72, 42), (72, 86), (40, 86)), circle(44, 64, 11)),
                                   circle(44, 64, 5), box(96, 64, 24, 6, 5), segment(80, 46, 112, 34, 3), segment(80, 82, 112, 94, 3)),
    "HudIcon_BlackHole": lambda: union(cut(circle(64, 64, 14), circle(64, 64, 7)), arc(64, 64, 26, 7, 0, 150), arc(64, 64, 26, 7, 180, 330),
                                       arc(64, 64, 42, 6, 60, 200), arc(64, 64, 42, 6, 240, 380)),
    "HudIcon_Heal": lambda: union(box(64, 64, 14, 40, 5), box(64, 64, 40, 14, 5)),
    "HudIcon_Speed": lambda: union(arc(64, 74, 42, 10, -20, 200), segment(64, 74, 92, 42, 6), circle(64, 74, 10)),
    "HudIcon_Lift": lambda: union(box(64, 36, 30, 20, 5), segment(26, 110, 40, 62, 7), segment(102, 110, 88, 62, 7),
                                  segment(40, 62, 40, 40, 6), segment(88, 62, 88, 40, 6)),
    "HudIcon_Land": lambda: union(segment(64, 14, 64, 70, 7), arrow_head(64, 88, 270, 24), box(64, 108, 42, 5, 3)),
    "HudIcon_CarIn": lambda: union(car(74, 78, 0.95), segment(10, 28, 40, 28, 6), arrow_head(60, 28, 0, 22)),
    "HudIcon_CarOut": lambda: union(car(54, 78, 0.95), segment(70, 28, 96, 28, 6), arrow_head(118, 28, 0, 22)),
    "HudIcon_Settings": gear,
    "HudIcon_Restart": restart,
    "HudIcon_Pause": lambda: union(box(46, 64, 11, 36, 4), box(82, 64, 11, 36, 4)),
    "HudIcon_ClearCrime": lambda: cut(union(polygon((64, 12), (104, 28), (100, 74), (64, 116), (28, 74), (24, 28))),
                                      segment(46, 64, 60, 80, 5), segment(60, 80, 86, 48, 5)),
    "HudIcon_LevelUp": lambda: union(polygon((64, 14), (108, 62), (82, 62), (82, 110), (46, 110), (46, 62), (20, 62))),
    "HudIcon_Energy": lightning,
    # the bomb with its fuse cut in two
    "HudIcon_Defuse": lambda: union(circle(56, 78, 34), box(78, 44, 10, 8, 2), segment(84, 36, 94, 26, 4),
                                    segment(104, 18, 114, 10, 4), segment(88, 10, 112, 34, 2)),
    # the report: a sheet with a tick
    "HudIcon_Report": lambda: union(cut(box(64, 68, 36, 46, 6), box(64, 72, 26, 36, 3)), box(64, 22, 16, 7, 3),
                                    segment(46, 74, 58, 88, 6), segment(58, 88, 84, 56, 6)),
    "HudIcon_Home": lambda: union(polygon((64, 16), (112, 60), (96, 60), (96, 110), (74, 110), (74, 80), (54, 80), (54, 110),
                                          (32, 110), (32, 60), (16, 60))),
    "HudIcon_Video": lambda: union(cut(box(64, 64, 46, 34, 8), polygon((52, 46), (84, 64), (52, 82)))),
    # the spider's web: its threads out from the middle and three rings round it; and a web ball flying
    "HudIcon_Web": lambda: union(*[segment(64, 64, 64 + 54 * math.cos(math.radians(a)), 64 + 54 * math.sin(math.radians(a)), 3)
                                   for a in range(0, 360, 45)], arc(64, 64, 16, 5, 0, 359.9), arc(64, 64, 32, 5, 0, 359.9),
                                 arc(64, 64, 48, 4, 0, 359.9)),
    "HudIcon_WebShot": lambda: union(circle(84, 46, 22), segment(14, 110, 66, 62, 5), segment(34, 116, 70, 80, 4),
                                     segment(10, 88, 50, 56, 4)),
    # the gun's fire: a crosshair; the gun's choice: three barrels; the special's choice: a rocket
    "HudIcon_Fire": lambda: union(arc(64, 64, 34, 8, 0, 360), circle(64, 64, 7), segment(64, 10, 64, 38, 5),
                                  segment(64, 90, 64, 118, 5), segment(10, 64, 38, 64, 5), segment(90, 64, 118, 64, 5)),
    "HudIcon_Gun": lambda: union(box(66, 48, 40, 6, 4), box(66, 64, 40, 6, 4), box(66, 80, 40, 6, 4), box(26, 64, 14, 26, 6),
                                 segment(22, 86, 16, 112, 7)),
    "HudIcon_Rocket": lambda: union(polygon((104, 24), (96, 62), (62, 96), (32, 66), (66, 32)),
                                    polygon((44, 60), (22, 62), (12, 84), (34, 74)), polygon((68, 84), (66, 106), (44, 116), (54, 94)),
                                    segment(36, 92, 18, 110, 6)),
}


# ---- faces ----------------------------------------------------------------------------------------------

def portrait(back_col, layers):
    """A round portrait on a back of `back_col`, lit from above, with a white rim: `layers(x, y)` gives the
    (distance, colour) of each shape over it, drawn in order."""
    c = N / 2

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        disc = cover(r - (c - 2))
        if disc <= 0:
            return (0, 0, 0, 0)
        col = [v * (0.55 + 0.35 * (1 - y / N)) for v in back_col]
        for d, lc in layers(x, y):
            k = cover(d)
            if k > 0:
                lit = 1.0 - 0.18 * (y / N)
                col = [a * (1 - k) + b * lit * k for a, b in zip(col, lc)]
        rim = disc - cover(r - (c - 6))
        col = [a * (1 - rim) + 1.0 * rim for a in col]
        return (col[0], col[1], col[2], disc)
    return shade


def face(skin, back_col, hair, brow, extras):
    """A hero's face from the front: the head in the skin colour, hair, brows, eyes, nose and mouth, on a
    round back of `back_col`; extras: a "mask" over the eyes, a "band" across the brow (colours)."""
    head = box(64, 70, 36, 42, 30)
    hair_cap = cut(box(64, 38, 40, 22, 18), box(64, 60, 34, 14, 4))
    ears = union(circle(27, 72, 8), circle(101, 72, 8))
    eyes = [circle(49, 68, 6), circle(79, 68, 6)]
    pupils = [circle(50, 69, 3), circle(80, 69, 3)]
    brows = union(segment(39, 56 + brow, 58, 60, 3.5), segment(89, 56 + brow, 70, 60, 3.5))
    nose = polygon((64, 72), (58, 88), (70, 88))
    mouth = segment(52, 100, 76, 100, 2.8)
    brow_col = [min(s * 0.5, h + 0.05) for s, h in zip(skin, hair)]

    def layers(x, y):
        out = [(ears(x, y), [v * 0.85 for v in skin]), (head(x, y), skin)]
        if "mask" in extras:
            out.append((box(64, 68, 34, 9, 6)(x, y), extras["mask"]))
        out.append((hair_cap(x, y), hair))
        if "band" in extras:
            out.append((box(64, 47, 38, 5, 2)(x, y), extras["band"]))
        out.append((brows(x, y), brow_col))
        for e in eyes:
            out.append((e(x, y), (1, 1, 1)))
        for p in pupils:
            out.append((p(x, y), (0.08, 0.08, 0.1)))
        return out + [(nose(x, y), [v * 0.82 for v in skin]), (mouth(x, y), [v * 0.45 for v in skin])]
    return portrait(back_col, layers)


def spider_face():
    """The spider hero's masked face from the front: the red mask with its web lines and big white eyes
    rimmed in black, on a blue back."""
    head = box(64, 68, 36, 44, 32)
    web = union(*[segment(64, 66, 64 + 60 * math.cos(math.radians(a)), 66 + 60 * math.sin(math.radians(a)), 1.2)
                  for a in range(0, 360, 30)], arc(64, 66, 16, 2.2, 0, 359.9), arc(64, 66, 30, 2.2, 0, 359.9),
                arc(64, 66, 44, 2.2, 0, 359.9))
    eyes = [polygon((38, 56), (60, 66), (54, 80), (36, 74)), polygon((90, 56), (68, 66), (74, 80), (92, 74))]
    red, black = (0.78, 0.08, 0.1), (0.05, 0.05, 0.06)

    def layers(x, y):
        out = [(head(x, y), red), (max(web(x, y), head(x, y)), black)]  # the lines on the mask only
        for e in eyes:
            out += [(e(x, y) - 3, black), (e(x, y), (1, 1, 1))]
        return out
    return portrait((0.1, 0.2, 0.62), layers)


def rgb(hexa):
    return tuple(int(hexa[i:i + 2], 16) / 255 for i in (0, 2, 4))


# The strong hero of the city (content/models/Hulk.json): green skin, dark brows, black hair; each of his
# skins (content/textures/HeroSkin_<n>.png, two colours each) colours the back and a band across his brow.
HULK_SKIN, HULK_HAIR = (0.32, 0.62, 0.22), (0.08, 0.08, 0.06)
SKINS = [("c82828", "f0c828"), ("e66e14", "ffe678"), ("28963c", "143c1e"), ("2850c8", "c8dcff")]
FACES = {"RolePortrait_%d" % n: face(HULK_SKIN, rgb(a), HULK_HAIR, 6, {"band": rgb(b)}) for n, (a, b) in enumerate(SKINS)}
# the fighter of both fight forms (content/models/ArenaFighter.json): skin tone, brown hair, a black mask
# the flying hero of the city (content/models/IronHero.glb): a gold faceplate in his red helmet, its eyes lit
FACES["HeroFace_Iron"] = face((0.92, 0.7, 0.18), (0.72, 0.1, 0.08), (0.72, 0.1, 0.08), 0, {"mask": (0.55, 0.9, 1.0)})
FACES["RolePortrait_Spider"] = spider_face()
FACES["HeroFace_Fighter"] = face((0.93, 0.74, 0.58), (0.16, 0.22, 0.45), (0.2, 0.12, 0.06), 0, {"mask": (0.1, 0.1, 0.12)})


def main():
    os.makedirs(OUT, exist_ok=True)
    todo = [("HudButton", N, N, back), ("HudStickRing", 256, 256, ring), ("HudStickKnob", N, N, knob)]
    todo += [(name, N, N, icon(make())) for name, make in sorted(ICONS.items())]
    todo += [(name, N, N, shade) for name, shade in sorted(FACES.items())]
    for name, w, h, shade in todo:
        write_png(os.path.join(OUT, name + ".png"), w, h, picture(w, h, shade))


if __name__ == "__main__":
    main()
