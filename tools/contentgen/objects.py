"""Builders for scene objects and components, as the content files spell them.

Each generator rounds its numbers to its own number of digits, so the builders take that as `digits`;
the output of a generator only depends on its input, never on float printing noise."""


def rounded(v, digits):
    """`v` (a number or a list of them) rounded to `digits`; a rounded zero is written as 0.0."""
    if isinstance(v, (list, tuple)):
        return [rounded(x, digits) for x in v]
    if isinstance(v, float):
        v = round(v, digits)
        return 0.0 if v == 0 else v
    return v


def obj(name, digits, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None,
        active=None, template=None, overrides=None, keep_empty_components=False):
    """A scene object; its keys in the order the content files have them. Without components the
    "components" key is left out unless `keep_empty_components` is set."""
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = rounded(pos, digits)
    if rot is not None:
        o["rotation"] = rounded(rot, digits)
    if scale is not None:
        o["scale"] = rounded(scale, digits)
    if comps or keep_empty_components:
        o["components"] = comps or []
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


def comp(kind, fields, enabled=None):
    """A component of type `kind` with its `fields` as given."""
    c = {"type": kind}
    if enabled is not None:
        c["enabled"] = enabled
    c["fields"] = fields
    return c
