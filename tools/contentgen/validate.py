"""Checking what a generator is given before it writes anything: a refused description or input file ends
in one line naming the file and the field, exit code 1, and no file written."""
import json
import math
import os
import re


class DescriptionError(Exception):
    """What a generator refuses; the message names the field (the caller adds the file)."""


def load_json(path):
    """The JSON document at `path`. Refuses what the game's reader would not take, or would take other than
    written: an unreadable or malformed file, NaN and infinities, a key given twice."""
    def no_constant(c):
        raise DescriptionError("%s is not a number JSON allows" % c)

    def pairs(kv):
        seen = set()
        for k, _ in kv:
            if k in seen:
                raise DescriptionError("field \"%s\" is given twice" % k)
            seen.add(k)
        return dict(kv)

    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, parse_constant=no_constant, object_pairs_hook=pairs)
    except OSError as e:
        raise DescriptionError("cannot read it: %s" % (e.strerror or e))
    except UnicodeDecodeError as e:
        raise DescriptionError("not UTF-8 text (byte %d)" % e.start)
    except ValueError as e:  # json.JSONDecodeError
        raise DescriptionError("not valid JSON: %s" % e)


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def integer(v, field, lo, hi):
    """`v` as a whole number from `lo` to `hi`."""
    if not isinstance(v, int) or isinstance(v, bool):
        raise DescriptionError("field \"%s\" must be a whole number, not %s" % (field, json.dumps(v)))
    if not lo <= v <= hi:
        raise DescriptionError("field \"%s\" is %d; it must be from %d to %d" % (field, v, lo, hi))
    return v


def number(v, field, lo, hi):
    """`v` as a number from `lo` to `hi`."""
    if not _is_number(v):
        raise DescriptionError("field \"%s\" must be a number, not %s" % (field, json.dumps(v)))
    if not lo <= v <= hi:
        raise DescriptionError("field \"%s\" is %g; it must be from %g to %g" % (field, v, lo, hi))
    return v


def pair(v, field, lo, hi, ordered=False):
    """`v` as two whole numbers from `lo` to `hi`; `ordered`: the first no more than the second."""
    if not isinstance(v, list) or len(v) != 2:
        raise DescriptionError("field \"%s\" must be a list of two whole numbers, not %s" % (field, json.dumps(v)))
    a = integer(v[0], field + "[0]", lo, hi)
    b = integer(v[1], field + "[1]", lo, hi)
    if ordered and a > b:
        raise DescriptionError("field \"%s\" is [%d, %d]; the first must not be more than the second" % (field, a, b))
    return v


def colours(v, field, most):
    """`v` as a list of 1 to `most` colours, each [r, g, b] from 0 to 1."""
    if not isinstance(v, list) or not v:
        raise DescriptionError("field \"%s\" must be a list of colours [r, g, b]" % field)
    if len(v) > most:
        raise DescriptionError("field \"%s\" has %d colours, more than the limit of %d" % (field, len(v), most))
    for n, c in enumerate(v):
        if not isinstance(c, list) or len(c) != 3:
            raise DescriptionError("field \"%s[%d]\" must be a colour [r, g, b], not %s" % (field, n, json.dumps(c)))
        for k, x in enumerate(c):
            number(x, "%s[%d][%d]" % (field, n, k), 0, 1)
    return v


NAME = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}\Z")


def file_name(v, field):
    """`v` as a name that can only be a file of its own inside the folder it is written to: letters, digits,
    '_', '-' and '.', not starting with '.', at most 64 characters (so no '/', '..' or absolute path)."""
    if not isinstance(v, str) or not NAME.match(v):
        raise DescriptionError("field \"%s\" is %s; a name is 1 to 64 letters, digits, '_', '-' or '.', not "
                               "starting with '.' (it names a file inside the content folder)"
                               % (field, json.dumps(v, ensure_ascii=False)))
    return v


def fields(desc, known):
    """`desc` must be an object holding exactly the fields `known`."""
    if not isinstance(desc, dict):
        raise DescriptionError("the description must be a JSON object of fields")
    for k in desc:
        if k not in known:
            raise DescriptionError("field \"%s\" is not one the generator knows (it knows: %s)" % (k, ", ".join(known)))
    for k in known:
        if k not in desc:
            raise DescriptionError("field \"%s\" is missing" % k)


def inside(folder, rel):
    """The path of `rel` under `folder`, refused when it would lead out of the folder."""
    root = os.path.realpath(folder)
    path = os.path.realpath(os.path.join(root, rel))
    if os.path.commonpath([root, path]) != root:
        raise DescriptionError("%s would be written outside the folder %s" % (rel, folder))
    return os.path.join(folder, rel)
