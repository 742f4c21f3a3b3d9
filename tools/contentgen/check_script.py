#!/usr/bin/env python3
"""Checks a generator that writes its files next to itself in the repository (the replays, the icon): it
is run twice, each time as a copy inside a scratch tree that holds only the tools folder, and what it
wrote there (everything outside tools/) must be the same both times and the same as the repository's
files. Exit 1 names the first file that differs.

    tools/contentgen/check_script.py REPO SCRIPT      (SCRIPT relative to tools/, e.g. icon/make_icon.py)
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from contentgen.output import compare_runs  # noqa: E402


def run(repo, script, root):
    """Runs tools/`script` from a copy of tools/ under the empty folder `root`; returns the files written."""
    shutil.copytree(os.path.join(repo, "tools"), os.path.join(root, "tools"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    # the folders it writes into exist in the repository; give it the same ones, empty
    for folder in ("packaging", os.path.join("tests", "game", "replays")):
        os.makedirs(os.path.join(root, folder))
    subprocess.run([sys.executable, os.path.join(root, "tools", script)], cwd=root, check=True)
    files = []
    for base, dirs, names in os.walk(root):
        if os.path.relpath(base, root).split(os.sep)[0] == "tools":
            continue
        files += [os.path.relpath(os.path.join(base, n), root) for n in names]
    return sorted(files)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: check_script.py REPO SCRIPT\n")
        return 2
    repo, script = argv[1], argv[2]
    name = os.path.splitext(os.path.basename(script))[0]
    with tempfile.TemporaryDirectory(prefix="gencheck-") as a, tempfile.TemporaryDirectory(prefix="gencheck-") as b:
        files = run(repo, script, a)
        if files != run(repo, script, b) or not files:
            print("%s: two runs wrote different file lists, or none" % name)
            return 1
        return compare_runs(name, files, a, b, repo,
                            "%%s is not what the generator writes; run tools/%s from the repository's root" % script)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
