"""Checking generated files against the checked-in ones."""
import filecmp
import os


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
