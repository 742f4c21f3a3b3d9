#!/usr/bin/env python3
"""What the content generators refuse. Each case runs a generator as a designer would, on a damaged input,
and expects exit code 1, one error line naming the field (and the limit where one is passed), no Python
traceback, and nothing written: the output folder, and the folder around it, stay empty.

    generator_input.py REPO city|fight
"""
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

DROP = object()  # the field is taken out of the description

# The city's description: (what, changes to the checked-in description, or the raw text of the file, or None
# for no file; words the error must hold).
CITY = [
    ("no such file", None, "cannot read it: No such file or directory"),
    ("not JSON", '{"scene": "FreeModeGame",', "not valid JSON"),
    ("not an object", "[1, 2]", "the description must be a JSON object of fields"),
    ("not UTF-8", b'{"scene": "\xff"}', "not UTF-8"),
    ("NaN", '{"blockSize": NaN}', "NaN is not a number JSON allows"),
    ("a field twice", '{"seed": 1, "seed": 2}', 'field "seed" is given twice'),
    ("missing field", {"roadWidth": DROP}, 'field "roadWidth" is missing'),
    ("misspelt field", {"sqauds": 4}, 'field "sqauds" is not one the generator knows'),
    ("name leaving the folder", {"scene": "../../Escaped"}, 'field "scene" is "../../Escaped"'),
    ("absolute name", {"scene": "/tmp/Escaped"}, 'field "scene" is "/tmp/Escaped"'),
    ("hidden name", {"scene": ".City"}, 'field "scene" is ".City"'),
    ("empty name", {"scene": ""}, 'field "scene" is ""'),
    ("name not text", {"scene": 7}, 'field "scene" is 7'),
    ("the build list's name", {"scene": "build"}, 'field "scene" is "build", the name of the build list'),
    ("negative seed", {"seed": -1}, 'field "seed" is -1; it must be from 0'),
    ("seed not whole", {"seed": 1.5}, 'field "seed" must be a whole number, not 1.5'),
    ("too few blocks", {"blocks": [6, 2]}, 'field "blocks[1]" is 2; it must be from 3 to 12'),
    ("blocks beyond the limit", {"blocks": [40, 40]}, 'field "blocks[0]" is 40; it must be from 3 to 12'),
    ("blocks not a pair", {"blocks": [6]}, 'field "blocks" must be a list of two whole numbers'),
    ("blocks true", {"blocks": [True, 6]}, 'field "blocks[0]" must be a whole number, not true'),
    ("block size text", {"blockSize": "34"}, 'field "blockSize" must be a number, not "34"'),
    ("negative block size", {"blockSize": -5}, 'field "blockSize" is -5; it must be from 12 to 120'),
    ("road narrower than a car", {"roadWidth": 2}, 'field "roadWidth" is 2; it must be from 6 to 30'),
    ("floors upside down", {"floors": [12, 3]}, 'field "floors" is [12, 3]; the first must not be more'),
    ("floors beyond the limit", {"tallFloors": [14, 400]}, 'field "tallFloors[1]" is 400; it must be from 1 to 40'),
    ("chance above one", {"tallChance": 1.5}, 'field "tallChance" is 1.5; it must be from 0 to 1'),
    ("no lots", {"lotsPerSide": 0}, 'field "lotsPerSide" is 0; it must be from 1 to 4'),
    ("no colours", {"buildingColors": []}, 'field "buildingColors" must be a list of colours'),
    ("colour of two", {"carColors": [[1, 0]]}, 'field "carColors[0]" must be a colour [r, g, b]'),
    ("colour beyond one", {"carColors": [[2, 0, 0]]}, 'field "carColors[0][0]" is 2; it must be from 0 to 1'),
    ("colours beyond the limit", {"carColors": [[0.5, 0.5, 0.5]] * 33}, 'field "carColors" has 33 colours, more than the limit of 32'),
    ("200 props a block", {"throwablesPerBlock": 200}, 'field "throwablesPerBlock" is 200; it must be from 0 to 12'),
    ("props beyond the spots", {"throwablesPerBlock": 5, "benchesPerBlock": 4, "treesPerBlock": 4},
     'fields "throwablesPerBlock", "benchesPerBlock" and "treesPerBlock" ask for 13 props a block, more than the '
     "limit of 12"),
    ("lots too small", {"blockSize": 12, "pavementWidth": 3, "lotsPerSide": 2},
     'fields "blockSize", "pavementWidth" and "lotsPerSide" leave building lots of 3.0 m, less than the least of 4 m'),
    ("squads beyond the limit", {"squads": 1000}, 'field "squads" is 1000; it must be from 0 to 16'),
]

# The brawler is made from the arena's files: (what, file, change to its document, words the error must hold).
ARENA = "scenes/FightingScence_9.14.json"
CLIPS = "clips/ArenaEnemy.json"
FIGHTER = "controllers/ArenaFighter.json"


def without_object(name):
    def change(doc):
        doc["objects"] = [o for o in doc["objects"] if o["name"] != name]
    return change


def without_child(parent, name):
    def change(doc):
        p = next(o for o in doc["objects"] if o["name"] == parent)
        p["children"] = [c for c in p["children"] if c["name"] != name]
    return change


def without_components(name):
    def change(doc):
        next(o for o in doc["objects"] if o["name"] == name)["components"] = "none"
    return change


def without_clip(name):
    def change(doc):
        doc["clips"] = [c for c in doc["clips"] if c["name"] != name]
    return change


FIGHT = [
    ("arena's scene missing", ARENA, None, ARENA + ": cannot read it"),
    ("arena's scene not JSON", ARENA, "{", ARENA + ": not valid JSON"),
    ("no canvas", ARENA, without_object("Maincanvas"), ARENA + ': no object "Maincanvas" at the top of the scene'),
    ("no fighter", ARENA, without_object("Player"), ARENA + ': no object "Player" at the top of the scene'),
    ("no HUD", ARENA, without_child("Maincanvas", "MainPanel"), ARENA + ': no child "MainPanel" under "Maincanvas"'),
    ("fighter's components damaged", ARENA, without_components("Player"),
     ARENA + ": not the form the brawler is made from"),
    ("a clip missing", CLIPS, without_clip("BossSlam"), CLIPS + ': no clip "BossSlam"'),
    ("no layers", FIGHTER, lambda doc: doc.pop("layers"), FIGHTER + ': no field "layers"'),
]

# ... and from its own numbers: (what, the number, its value, words the error must hold).
FIGHT_NUMBERS = [
    ("a wave beyond the limit", "WAVES", [(2, 0, 0), (9, 2, 2)], "level 2's wave has 13 enemies; it must have 1 to 12"),
    ("an empty wave", "WAVES", [(0, 0, 0)], "level 1's wave has 0 enemies; it must have 1 to 12"),
    ("no levels", "WAVES", [], "the wave table has 0 levels; it must have 1 to 99"),
    ("set pieces beyond the limit", "SET_PIECES", 50, 'field "SET_PIECES" is 50; it must be from 0 to 20'),
]
WITH_NUMBER = """import json, sys
sys.path.insert(0, sys.argv[1])
import brawler
setattr(brawler, sys.argv[2], json.loads(sys.argv[3]))
sys.argv = ["brawler.py", sys.argv[4]]
sys.exit(brawler.main())
"""


def run(cmd, *args):
    return subprocess.run([sys.executable] + list(cmd) + list(args), capture_output=True, text=True)


def written(root, keep=()):
    out = []
    for base, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(base, n), root) for n in names]
    return sorted(set(out) - set(keep))


def expect(what, result, words, leftovers):
    """The messages of what is wrong with one case (none when it passes)."""
    faults = []
    if result.returncode != 1:
        faults.append("exit code %d, not 1" % result.returncode)
    if "Traceback" in result.stderr:
        faults.append("a traceback")
    if words not in result.stderr:
        faults.append("no \"%s\" in the error" % words)
    if "nothing written" not in result.stderr:
        faults.append("the error does not say that nothing was written")
    if leftovers:
        faults.append("wrote %s" % ", ".join(leftovers))
    return ["%s: %s\n  stderr: %s" % (what, f, result.stderr.strip()) for f in faults]


def city_cases(repo):
    with open(os.path.join(repo, "tools", "citygen", "FreeModeGame.city.json"), encoding="utf-8") as f:
        good = json.load(f)
    faults = []
    for what, change, words in CITY:
        with tempfile.TemporaryDirectory(prefix="citygen-input-") as tmp:
            desc = os.path.join(tmp, "city.json")
            if isinstance(change, dict):
                d = copy.deepcopy(good)
                for k, v in change.items():
                    if v is DROP:
                        del d[k]
                    else:
                        d[k] = v
                change = json.dumps(d)
            if change is not None:
                with open(desc, "wb") as f:
                    f.write(change if isinstance(change, bytes) else change.encode("utf-8"))
            # the content folder is two levels down, so that a name leading two levels up stays in `tmp`
            content = os.path.join(tmp, "game", "content")
            r = run([os.path.join(repo, "tools", "citygen", "citygen.py")], desc, content)
            faults += expect(what, r, desc + ": " + words, written(tmp, ["city.json"]))
    # a designer's scene of the same name is not written over
    with tempfile.TemporaryDirectory(prefix="citygen-input-") as tmp:
        desc = os.path.join(tmp, "city.json")
        with open(desc, "w", encoding="utf-8") as f:
            json.dump(dict(good, scene="Boot"), f)
        content = os.path.join(tmp, "content")
        os.makedirs(os.path.join(content, "scenes"))
        hand = '{"name": "Boot", "objects": [{"name": "Main Camera"}]}\n'
        with open(os.path.join(content, "scenes", "Boot.json"), "w", encoding="utf-8") as f:
            f.write(hand)
        r = run([os.path.join(repo, "tools", "citygen", "citygen.py")], desc, content)
        faults += expect("a hand-made scene's name", r, 'field "scene" is "Boot", but scenes/Boot.json is a scene the '
                         "city generator did not write", written(tmp, ["city.json", "content/scenes/Boot.json"]))
        with open(os.path.join(content, "scenes", "Boot.json"), encoding="utf-8") as f:
            if f.read() != hand:
                faults.append("a hand-made scene's name: the scene was changed")
    # and a description at every limit is taken
    d = dict(good, blocks=[3, 12], blockSize=22, roadWidth=6, pavementWidth=3, lotsPerSide=4, floors=[1, 40],
             tallFloors=[40, 40], throwablesPerBlock=6, benchesPerBlock=3, treesPerBlock=3, squads=16,
             carColors=[[0.5, 0.5, 0.5]] * 32)
    with tempfile.TemporaryDirectory(prefix="citygen-input-") as tmp:
        desc = os.path.join(tmp, "city.json")
        with open(desc, "w", encoding="utf-8") as f:
            json.dump(d, f)
        r = run([os.path.join(repo, "tools", "citygen", "citygen.py")], desc, os.path.join(tmp, "content"))
        scene = os.path.join("content", "scenes", d["scene"] + ".json")
        if r.returncode != 0 or scene not in written(tmp):
            faults.append("a description at the limits: exit code %d, %s\n  stderr: %s"
                          % (r.returncode, "scene written" if scene in written(tmp) else "no scene", r.stderr))
    return faults


def fight_cases(repo):
    faults = []
    for what, rel, change, words in FIGHT:
        with tempfile.TemporaryDirectory(prefix="fightgen-input-") as tmp:
            content = os.path.join(tmp, "content")
            inputs = [ARENA, CLIPS, FIGHTER]
            for r in inputs:
                os.makedirs(os.path.dirname(os.path.join(content, r)), exist_ok=True)
                shutil.copy(os.path.join(repo, "content", r), os.path.join(content, r))
            path = os.path.join(content, rel)
            if change is None:
                os.remove(path)
                inputs.remove(rel)
            elif isinstance(change, str):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(change)
            else:
                with open(path, encoding="utf-8") as f:
                    doc = json.load(f)
                change(doc)
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(doc, f)
            r = run([os.path.join(repo, "tools", "fightgen", "brawler.py")], content)
            faults += expect(what, r, os.path.join(content, words), written(content, inputs))
    for what, name, value, words in FIGHT_NUMBERS:
        with tempfile.TemporaryDirectory(prefix="fightgen-input-") as out:
            r = run(["-c", WITH_NUMBER], os.path.join(repo, "tools", "fightgen"), name, json.dumps(value), out)
            faults += expect(what, r, words, written(out))
    return faults


def main(argv):
    repo, which = argv[1], argv[2]
    faults = city_cases(repo) if which == "city" else fight_cases(repo)
    for f in faults:
        print(f)
    cases = len(CITY) if which == "city" else len(FIGHT) + len(FIGHT_NUMBERS)
    print("%s generator: %d bad inputs, %d faults" % (which, cases, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
