#!/usr/bin/env python3
"""Puts the arena's HUD (content/scenes/FightingScence_9.14.json, a hand-kept scene) on the HUD's pictures:
round shaded buttons with icons instead of labelled squares, the round stick ring and knob, and the
fighter's face by the health bar. Only the HUD's objects change, the rest of the file is written back as
it was; running it again changes nothing. The brawler's scene follows from the arena's (tools/fightgen).

    tools/sprites/arena_hud.py [CONTENT_DIR]
"""
import json
import os
import sys

SCENE = os.path.join("scenes", "FightingScence_9.14.json")

# button: (colour of its back, its icon, its side in UI units)
BUTTONS = {
    "FitBtn": ((0.85, 0.3, 0.22, 1), "HudIcon_Punch", 150),
    "DodgeBtn": ((0.25, 0.55, 0.9, 1), "HudIcon_Dodge", 110),
    "SkillBtn_01": ((0.72, 0.48, 0.26, 1), "HudIcon_Slam", 110),
    "SkillBtn_02": ((0.55, 0.35, 0.85, 1), "HudIcon_Clap", 110),
    "PickUpBtn": ((0.3, 0.7, 0.35, 1), "HudIcon_PickUp", 90),
    "ThrowBtn": ((0.8, 0.55, 0.22, 1), "HudIcon_Throw", 90),
    "SetBtn": ((0.42, 0.45, 0.55, 1), "HudIcon_Settings", 64),
}


def rect(size, pos=(0, 0), amin=None):
    f = {"sizeDelta": list(size), "anchoredPosition": list(pos)}
    if amin:
        f["anchorMin"], f["anchorMax"] = list(amin), list(amin)
    return {"type": "eng.ui.RectTransform", "fields": f}


def image(sprite, color=(1, 1, 1, 1)):
    return {"type": "eng.ui.Image", "fields": {"color": list(color), "raycastTarget": False, "sprite": sprite}}


def child(node, name):
    for c in node.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError('%s: no child "%s" under "%s"' % (SCENE, name, node["name"]))


def comp(node, kind):
    for c in node["components"]:
        if c["type"] == kind:
            return c
    raise KeyError('%s: no component "%s" on "%s"' % (SCENE, kind, node["name"]))


def round_button(b, color, icon, side):
    comp(b, "eng.ui.RectTransform")["fields"]["sizeDelta"] = [side, side]
    img = comp(b, "eng.ui.Image")["fields"]
    img["color"], img["sprite"] = list(color), "HudButton"
    kids = [c for c in b.get("children", []) if c["name"] not in ("Label", "Icon")]
    for k in kids:  # the cooldown shade and the lock take the button's round shape
        comp(k, "eng.ui.RectTransform")["fields"]["sizeDelta"] = [side, side]
        comp(k, "eng.ui.Image")["fields"]["sprite"] = "HudButton"
    icon_node = {"name": "Icon", "components": [rect((round(side * 0.62), round(side * 0.62))), image(icon)]}
    b["children"] = [icon_node] + kids


def main(argv):
    content = argv[1] if len(argv) > 1 else "content"
    path = os.path.join(content, SCENE)
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    canvas = next(o for o in scene["objects"] if o["name"] == "Maincanvas")
    hud = child(canvas, "MainPanel")
    for name, (color, icon, side) in BUTTONS.items():
        round_button(child(hud, name), color, icon, side)
    stick = child(hud, "JoystickMove")
    comp(stick, "eng.ui.Image")["fields"]["color"] = [1, 1, 1, 0]  # the touch area: felt, not seen
    ring = child(stick, "Ring")
    ring["components"] = [comp(ring, "eng.ui.RectTransform"), image("HudStickRing", (1, 1, 1, 0.9))]
    ring["children"] = [{"name": "Handle", "components": [rect((90, 90)), image("HudStickKnob", (1, 1, 1, 0.9))]}]
    # the fighter's face at the left of the health bar
    comp(child(hud, "Hp"), "eng.ui.RectTransform")["fields"]["anchoredPosition"] = [310, -46]
    face = {"name": "Portrait", "components": [rect((80, 80), (56, -50), (0, 1)), image("HeroFace_Fighter")]}
    kids = [c for c in hud["children"] if c["name"] != "Portrait"]
    kids.insert(next(i for i, c in enumerate(kids) if c["name"] == "Hp"), face)
    hud["children"] = kids
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main(sys.argv)
