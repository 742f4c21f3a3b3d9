#!/usr/bin/env python3
"""Rewrites component types in content to their one spelling, the full registered name.

Content names a component type by the name it is registered under: namespaces joined with "."
("eng.MeshRenderer", "FightingSpace.LvCtrl"); a class of the root namespace by its own name
("GameManager"). The loader refuses any other spelling. This rewrites the short spellings
("MeshRenderer") and "::" spellings in JSON files (and inline JSON in test sources) in place, touching
nothing else of the files.

usage: scripts/full_type_names.py [--check] [paths...]   (default: content/; test fixtures by path)
The registered names are read from the HC_REGISTER lines of engine/, game/ and tests/.
--check: change nothing, list what would change and exit 1 if anything would.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REGISTER = re.compile(r'^\s*HC_REGISTER(?:_RECORD)?\(\s*([A-Za-z_][\w:]*)\s*,')
TYPE_KEY = re.compile(r'("type"\s*:\s*")([A-Za-z_][\w.:]*)(")')


def registered_names():
    names = set()
    for top in ("engine", "game", "tests", "bench"):
        for d, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if not f.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(d, f), encoding="utf-8") as fh:
                    for line in fh:
                        m = REGISTER.match(line)
                        if m:
                            names.add(m.group(1).replace("::", "."))
    return names


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"] or [os.path.join(ROOT, "content")]
    full = registered_names()
    by_short = {}
    for n in full:
        by_short.setdefault(n.rsplit(".", 1)[-1], set()).add(n)
    files = []
    for p in paths:
        if os.path.isfile(p):
            files.append(p)
        for d, _, fs in os.walk(p):
            files += [os.path.join(d, f) for f in fs if f.endswith((".json", ".cpp"))]
    changed, problems = 0, []
    for path in sorted(files):
        with open(path, encoding="utf-8") as fh:
            text = fh.read()

        def fix(m):
            name = m.group(2).replace("::", ".")
            if name in full:
                return m.group(1) + name + m.group(3)
            cands = by_short.get(name)
            if not cands:
                return m.group(0)  # not a registered type: a parameter kind, or an error a test wants
            if len(cands) > 1:
                problems.append(f"{path}: \"{m.group(2)}\" could be any of {', '.join(sorted(cands))}")
                return m.group(0)
            return m.group(1) + next(iter(cands)) + m.group(3)

        new = TYPE_KEY.sub(fix, text)
        if new != text:
            changed += 1
            print(("would change " if check else "changed ") + os.path.relpath(path, ROOT))
            if not check:
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(new)
    for p in problems:
        print("ambiguous: " + p, file=sys.stderr)
    if problems or (check and changed):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
