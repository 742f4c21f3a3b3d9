#!/usr/bin/env python3
"""Writes the game's icon, packaging/herocity.png (256x256): a hero's emblem, a gold star on a red
shield over a night-blue disc. Pure Python: run it again after changing the drawing."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from contentgen.png import write_png  # noqa: E402

N = 256


def inside_star(x, y, cx, cy, r_out, r_in, points=5):
    ang = math.atan2(y - cy, x - cx) + math.pi / 2
    d = math.hypot(x - cx, y - cy)
    sector = 2 * math.pi / points
    a = (ang % sector) / sector  # 0..1 across one point
    t = abs(a - 0.5) * 2  # 0 at the point's tip direction... 1 at the notch
    r = r_out + (r_in - r_out) * t
    return d <= r


def inside_shield(x, y):
    # a rounded top and a point at the bottom
    u = (x - 128) / 78.0
    v = (y - 40) / 176.0
    if v < 0 or v > 1:
        return False
    half = 1.0 if v < 0.45 else max(0.0, 1 - (v - 0.45) / 0.55) ** 0.8
    return abs(u) <= half


def pixel(x, y):
    d = math.hypot(x - 128, y - 128)
    if d > 124:
        return (0, 0, 0, 0)
    edge = min(1.0, 124 - d)  # soft rim
    col = (22, 28, 58)
    if d > 114:
        col = (246, 196, 52)
    if inside_shield(x, y):
        col = (200, 36, 34)
        if inside_star(x, y, 128, 118, 54, 22):
            col = (250, 214, 70)
    return col + (int(255 * edge),)


def main():
    pixels = bytearray()
    for y in range(N):
        for x in range(N):
            # 2x2 samples for smooth edges
            acc = [0, 0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    p = pixel(x + sx, y + sy)
                    for i in range(4):
                        acc[i] += p[i]
            pixels += bytes(v // 4 for v in acc)
    write_png(os.path.join(HERE, "..", "..", "packaging", "herocity.png"), N, N, bytes(pixels))


if __name__ == "__main__":
    main()
