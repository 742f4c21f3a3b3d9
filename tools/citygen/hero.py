"""The hero, the camera rig and the HUD of the city scene."""


def throwable_components(tag_fields):
    return []


def car_components():
    return []


def templates(obj, comp, mesh, box_collider, visual):
    return {}


def assets():
    return {}


def scene_objects(obj, comp, mesh, box_collider, visual, city):
    return [obj("Main Camera", tag="MainCamera", pos=[6, 5, -30], rot=[8, 10, 0],
                comps=[comp("eng.Camera", fieldOfView=60, farClipPlane=400.0, backgroundColor=[0.62, 0.74, 0.88, 1])])]
