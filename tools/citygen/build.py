"""The city's builders: scene objects, components, meshes and colliders, every number rounded to the
city's three digits. The city, its heroes, the HUD and the panels are all made of these."""
from contentgen import objects


def r3(v):
    """Numbers rounded so that the output does not depend on float printing noise."""
    return objects.rounded(v, 3)


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None,
        template=None, overrides=None):
    return objects.obj(name, 3, pos=pos, rot=rot, scale=scale, comps=comps, children=children, tag=tag,
                       layer=layer, active=active, template=template, overrides=overrides)


def comp(kind, enabled=None, **fields):
    return objects.comp(kind, {k: r3(v) for k, v in fields.items()}, enabled)


def mesh(kind, color, texture=None, shadow=True):
    f = {"mesh": kind, "color": r3(list(color) + ([1.0] if len(color) == 3 else []))}
    if texture:
        f["texture"] = texture
    if not shadow:  # the ground and what is painted on it: nothing below to shade
        f["castShadows"] = False
    return {"type": "eng.MeshRenderer", "fields": f}


def box_collider(size, center=None, trigger=False):
    f = {"size": r3(size)}
    if center is not None:
        f["center"] = r3(center)
    if trigger:
        f["isTrigger"] = True
    return {"type": "eng.BoxCollider", "fields": f}


def capsule_collider(radius, height, center):
    """An upright capsule: `height` from end to end."""
    return {"type": "eng.CapsuleCollider", "fields": {"center": r3(list(center)), "radius": r3(radius), "height": r3(height)}}


def visual(name, kind, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, texture=None, shadow=True):
    return obj(name, pos=list(pos), rot=rot, scale=list(scale), comps=[mesh(kind, color, texture, shadow)])
