#!/usr/bin/env python3
"""Writes the characters' skinned models into content/models/ (.glb) and the fighter's skin textures into
content/textures/ (HeroSkin_<n>.png: the suit's colour, its stripe and a white corner, see
contentgen/humanoid.py), from the looks their families keep: the city's heroes (citygen/heroes), its
soldiers (citygen/soldiers.py), its pedestrians (citygen/traffic.py) and the fight's characters
(fightgen/fighters.py).

Run from anywhere: tools/make_models.py
"""
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "citygen"))
sys.path.insert(0, os.path.join(TOOLS, "fightgen"))

from contentgen import humanoid  # noqa: E402
from contentgen.png import write_png  # noqa: E402
from heroes import hulk, iron, spider  # noqa: E402
import fighters  # noqa: E402
import soldiers  # noqa: E402
import missions  # noqa: E402
import traffic  # noqa: E402

CONTENT = os.path.join(TOOLS, "..", "content")
# The fighter's skins, as the configuration lists them: the suit's colour and its accent.
SKINS = [((200, 40, 40, 255), (240, 200, 40, 255)), ((230, 110, 20, 255), (255, 230, 120, 255)),
         ((40, 150, 60, 255), (20, 60, 30, 255)), ((40, 80, 200, 255), (200, 220, 255, 255))]
MAX_TRIANGLES = 1500


def looks():
    out = {"Hulk": hulk.look(), "IronHero": iron.look(), "SpiderHero": spider.look(), "Soldier": soldiers.look()}
    out.update(fighters.looks())
    out.update(missions.looks())
    out.update(traffic.looks())
    return out


def main():
    os.makedirs(os.path.join(CONTENT, "models"), exist_ok=True)
    os.makedirs(os.path.join(CONTENT, "textures"), exist_ok=True)
    for name, look in sorted(looks().items()):
        data, triangles = humanoid.glb(look, name)
        if triangles > MAX_TRIANGLES:
            sys.stderr.write("%s: %d triangles, more than %d\n" % (name, triangles, MAX_TRIANGLES))
            return 1
        with open(os.path.join(CONTENT, "models", name + ".glb"), "wb") as f:
            f.write(data)
    for k, (base, accent) in enumerate(SKINS):
        write_png(os.path.join(CONTENT, "textures", "HeroSkin_%d.png" % k), 32, 32, humanoid.skin_palette(base, accent))
    return 0


if __name__ == "__main__":
    sys.exit(main())
