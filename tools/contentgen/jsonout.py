"""The one way generated content is written: JSON a reviewer can read in a diff.

Objects and arrays are indented by two spaces, one member a line; a value whose whole one-line form fits
in WIDTH columns where it stands (a vector, a colour, a key frame, a small component) stays on one line.
Keys keep the order the generator put them in, text is UTF-8 as it is (no \\u escapes), and the file ends
in a newline, so the same data always gives the same bytes."""
import json
import os

WIDTH = 120
INDENT = "  "


def _one_line(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _lines(v, depth, head, tail, out):
    """Appends the lines of `v` to `out`: `head` goes before it on its first line (the indent and the key),
    `tail` after it on its last (a comma or nothing)."""
    flat = _one_line(v)
    if not isinstance(v, (dict, list)) or not v or len(head) + len(flat) + len(tail) <= WIDTH:
        out.append(head + flat + tail)
        return
    pad = INDENT * (depth + 1)
    if isinstance(v, dict):
        out.append(head + "{")
        items = list(v.items())
        for n, (k, x) in enumerate(items):
            _lines(x, depth + 1, pad + _one_line(k) + ": ", "," if n + 1 < len(items) else "", out)
        out.append(INDENT * depth + "}" + tail)
    else:
        out.append(head + "[")
        for n, x in enumerate(v):
            _lines(x, depth + 1, pad, "," if n + 1 < len(v) else "", out)
        out.append(INDENT * depth + "]" + tail)


def dumps(data):
    """`data` as the text of a generated file, final newline included."""
    out = []
    _lines(data, 0, "", "", out)
    return "\n".join(out) + "\n"


def write_json(path, data):
    """Writes `data` to `path` (making its folder) in the generated files' form."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(data))
