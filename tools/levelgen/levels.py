#!/usr/bin/env python3
"""The siege levels: writes the level list ("messionSysetm") and the step list ("messionCode") of the
configuration asset, and the level map's path (one position per item: the levels and two more), leaving
everything else in both files as it is.

    tools/levelgen/levels.py            rewrite content/resources/MangerVars.json and the map's path
    tools/levelgen/levels.py --check    exit 1 when either file is not what the levels give

A level is a list of steps. The first step of a level that fights carries "x,y,z" (the enemy group stands
there, and a reach-a-place step leads the hero to it); enemy counts name the group's four rows: foot
soldiers, jeeps, tanks, cars. A level has at most one reach-a-place step and one enemy step (the steps of
a level share one destination marker and one enemy group). Positions are on the city's streets, whose
centre lines run at multiples of 45 from the hero's start.
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
VARS = os.path.join(ROOT, "content", "resources", "MangerVars.json")
MENU = os.path.join(ROOT, "content", "scenes", "ManueScence.json")

REACH, KILL, CAR, JEEPS, JEEPS_AND_MEN, TANKS_AND_MEN, VEHICLES = 1, 0, 2, 3, 4, 5, 6

# (where, [(text, kind, parameter)])
LEVELS = [
    ("北区街口", [("前往北面的集结点", REACH, "0,0,30"), ("消灭集结点的敌人", KILL, "3~0~0~0"),
              ("抢一辆街边的车", CAR, "")]),
    ("市中心", [("前往市中心路口", REACH, "45,0,0"), ("消灭吉普车与敌人", JEEPS_AND_MEN, "3~1~0~0"),
             ("抢夺路口的车辆", CAR, "")]),
    ("西区", [("前往西区路口", REACH, "-45,0,0"), ("击毁吉普车", JEEPS, "2~2~0~0")]),
    ("港口", [("前往港口仓库", REACH, "45,0,-45"), ("消灭坦克与敌人", TANKS_AND_MEN, "3~0~1~0")]),
    ("停车场", [("前往停车场", REACH, "-45,0,45"), ("摧毁敌人的车辆", VEHICLES, "2~0~0~3")]),
    ("南区", [("抢一辆车", CAR, ""), ("开车去南区路口", REACH, "0,0,-90")]),
    ("东区", [("前往东区路口", REACH, "90,0,45"), ("消灭东区的敌人", KILL, "6~0~0~0"), ("抢夺东区的车辆", CAR, "")]),
    ("军事基地", [("潜入军事基地", REACH, "-90,0,-45"), ("消灭基地守卫", TANKS_AND_MEN, "6~2~1~0")]),
]


def records():
    steps, levels = [], []
    for n, (where, level) in enumerate(LEVELS):
        codes = []
        for text, kind, param in level:
            codes.append(len(steps))
            steps.append({"messionCodeId": len(steps), "messionInfo": text, "messionType": kind, "code_Paramer": param})
        levels.append({"id": n + 1, "messionCode": codes, "messionComplete": 0, "levelInfo": where})
    return levels, steps


def line(record):
    return json.dumps(record, ensure_ascii=False, separators=(", ", ": "))


def vars_text(old):
    levels, steps = records()
    block = ('"messionSysetm": [\n' + ",\n".join("    " + line(r) for r in levels) + '\n  ],\n  "messionCode": [\n' +
             ",\n".join("    " + line(r) for r in steps) + "\n  ]")
    new, n = re.subn(r'"messionSysetm": \[.*?\n  \],\n  "messionCode": \[.*?\n  \]', lambda m: block, old, flags=re.S)
    if n != 1:
        raise SystemExit("levels: %s has no level and step lists where they belong" % VARS)
    return new


def path(n):
    """The map's items along a gentle zigzag, one item width (216) apart, from the left edge."""
    return [[100 + 190 * k, -30 if k % 2 == 0 else 40, 0] for k in range(n + 2)]


def menu_text(old):
    pos = path(len(LEVELS))
    # the file's own layout: one number a line, one space deeper per level
    items = ",\n".join("         [\n" + ",\n".join("          %d" % v for v in p) + "\n         ]" for p in pos)
    new, n = re.subn(r'("levelPos": \[\n).*?(\n        \])', lambda m: m.group(1) + items + m.group(2), old, flags=re.S)
    if n != 1:
        raise SystemExit("levels: %s has no level map path (levelPos)" % MENU)
    return new


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for f, make in ((VARS, vars_text), (MENU, menu_text)):
        with open(f, encoding="utf-8") as h:
            old = h.read()
        new = make(old)
        if new == old:
            continue
        if check:
            stale.append(os.path.relpath(f, ROOT))
        else:
            with open(f, "w", encoding="utf-8") as h:
                h.write(new)
    if stale:
        print("levels: %s not what the levels give; run tools/levelgen/levels.py" % ", ".join(stale))
        return 1
    print("levels: %d levels, up to date" % len(LEVELS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
