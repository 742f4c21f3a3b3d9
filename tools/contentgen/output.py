"""Writing generated files and checking them against the checked-in ones."""
import filecmp
import json
import os


def write_json(path, data):
    """`data` as indented UTF-8 JSON with a final newline; makes the folder."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1))
        f.write("\n")


def compare_runs(tool, files, a, b, content, stale):
    """Checks two runs of a generator, written under `a` and `b`, file by file (`files` relative to
    both): they must be the same, and the same as the files under `content`. Prints the first file that
    differs and returns 1 (`stale` is the message for an out-of-date file, with %s for its path), else
    prints the count and returns 0."""
    for rel in files:
        if not filecmp.cmp(os.path.join(a, rel), os.path.join(b, rel), shallow=False):
            print("%s: two runs differ in %s" % (tool, rel))
            return 1
        checked_in = os.path.join(content, rel)
        if not os.path.exists(checked_in) or not filecmp.cmp(os.path.join(a, rel), checked_in, shallow=False):
            print("%s: %s" % (tool, stale % rel))
            return 1
    print("%s: %d files, deterministic and up to date" % (tool, len(files)))
    return 0
