#!/usr/bin/env python3
"""Checks the generated city: the generator run twice on the description gives the same files, and
they are the files checked in under content/. Exit 1 names the first file that differs.

    tools/citygen/check.py [CONTENT_DIR]
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import citygen  # noqa: E402
from contentgen.output import compare_runs  # noqa: E402


def generated(desc, out):
    citygen.generate(desc, out)
    files = []
    for root, _, names in os.walk(out):
        for n in names:
            files.append(os.path.relpath(os.path.join(root, n), out))
    return sorted(files)


def main(argv):
    content = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "content")
    import json
    with open(os.path.join(HERE, "FreeModeGame.city.json"), encoding="utf-8") as f:
        desc = json.load(f)
    with tempfile.TemporaryDirectory(prefix="citygen-") as a, tempfile.TemporaryDirectory(prefix="citygen-") as b:
        files = generated(desc, a)
        if files != generated(desc, b):
            print("citygen: two runs wrote different file lists")
            return 1
        return compare_runs("citygen", files, a, b, content,
                            "content/%s is not what the description gives; run "
                            "tools/citygen/citygen.py tools/citygen/FreeModeGame.city.json content")

if __name__ == "__main__":
    sys.exit(main(sys.argv))
