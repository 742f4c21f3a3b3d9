"""What keeps the hero in sight and the far city out of the picture: the main camera fades whatever
stands between it and the hero, the tree crowns are volumes that only the camera's casts see (it fades
them and keeps out of them; nothing else bumps into them), the car camera keeps out of the scenery as the
camera on foot does, and the blocks far from the hero are hidden."""
import copy

from build import comp

CROWN_LAYER = 14  # tree crowns: trigger volumes that touch nothing (every layer pair with it is ignored)
SCENERY_LAYERS = (1 << 0) | (1 << 10) | (1 << CROWN_LAYER)  # props, cars and trees; buildings, streets and walls
SHOW_DISTANCE = 200.0


def _named(objects, name):
    return next(o for o in objects if o["name"] == name)


def _component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def _crown(o):
    """The crown of a tree as a trigger sphere on the crown layer (the sphere mesh has radius 0.5)."""
    front = {"name": o["name"], "layer": CROWN_LAYER}
    rest = {k: v for k, v in o.items() if k not in front}
    out = dict(front, **rest)
    out["components"] = out["components"] + [
        {"type": "eng.SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}}]
    return out


def _trees(block):
    for k, kid in enumerate(block.get("children", [])):
        if kid["name"].startswith("Tree_"):
            kid["children"] = [_crown(c) if c["name"] == "Crown" else c for c in kid["children"]]


def apply(objects):
    """Adds the fading to the main camera, the crowns' volumes to the trees and the culling of the blocks
    to the scene's `objects` (the city and its cast, as citygen builds them)."""
    city = _named(objects, "City")
    for block in city["children"]:
        _trees(block)
    settings = _component(_named(objects, "Physics"), "eng.PhysicsSettings")
    settings["fields"]["ignoreLayers"] = [{"a": CROWN_LAYER, "b": k} for k in range(32)]
    hero = next(o for o in objects if o.get("tag") == "Player")
    _named(objects, "Main Camera")["components"].append(
        comp("CameraHideOc", Player="/" + hero["name"], layerMask=SCENERY_LAYERS, triggerMask=1 << CROWN_LAYER,
             aimHeight=1.0))
    pull = _component(_named(objects, "CM FreeLook"), "Modularity.CameraPullIn")
    pull["fields"]["triggerMask"] = 1 << CROWN_LAYER
    # the car camera (on the main camera) keeps out of the scenery the same way
    _named(objects, "Main Camera")["components"].append(copy.deepcopy(pull))
    blocks = ["/City/" + b["name"] for b in city["children"]]
    objects.append({"name": "EnvShow", "components": [comp("EnvShow", _env=blocks, SHOWDIS=SHOW_DISTANCE)]})
