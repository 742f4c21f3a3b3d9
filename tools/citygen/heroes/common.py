"""What every hero of the city shares: the layer he lives on, the parts his model is built of, the
conditions of his state machine and the camera rig that follows him."""
from build import comp, obj

HERO_LAYER = 8


def model_part(bone, name, prim, size, offset=(0, 0, 0), color=None, skin=True, rot=None):
    """A primitive of a hero's model on `bone`; `skin` False: it keeps its plain colour instead of wearing the
    character's skin texture."""
    d = {"bone": bone, "name": name, "primitive": prim, "size": list(size), "offset": list(offset), "color": color}
    if rot:
        d["rotation"] = list(rot)
    if not skin:
        d["skin"] = False
    return d


def rig_path(bones, mark):
    """The bones from the hips down to the last of `bones`, placed as the skeleton's bind pose has them
    (the model moves them to its own joints), with the object `mark` on the last: a named point that
    follows that bone where the look has no part of that name."""
    node = mark
    for b in reversed(bones):
        node = obj(b, pos=BIND[b], children=[node])
    return node


def rig_paths(paths):
    """Several of rig_path's paths in one rig: `paths` is a list of (bones, mark), all from the hips; the
    bones they share are made once."""
    def grow(level):
        out, order = {}, []
        for bones, mark in level:
            if not bones:
                order.append(mark)
                continue
            if bones[0] not in out:
                out[bones[0]] = []
                order.append(bones[0])
            out[bones[0]].append((bones[1:], mark))
        return [obj(k, pos=BIND[k], children=grow(out[k])) if isinstance(k, str) else k for k in order]
    return grow(paths)[0]


# Where the bones sit in the skeleton's bind pose, each from its parent.
BIND = {"Hips": [0, 1, 0], "Spine": [0, 0.1, 0], "Chest": [0, 0.2, 0], "RightUpperArm": [0.2, 0.2, 0],
        "RightLowerArm": [0, -0.3, 0], "RightHand": [0, -0.28, 0], "LeftUpperArm": [-0.2, 0.2, 0],
        "LeftLowerArm": [0, -0.3, 0], "LeftHand": [0, -0.28, 0]}


def conditions(*c):
    """The conditions of a transition: each (parameter, mode, threshold) or shorter, as a list."""
    return [list(x) for x in c]


def camera_rig(comps=(), children=()):
    """The main camera (which follows the car while he drives), the target that follows the hero and the
    virtual camera over his shoulder; `comps` and `children`: what a hero adds to the main camera."""
    cam = obj("Main Camera", tag="MainCamera", pos=[0, 4, -7], rot=[10, 0, 0], comps=[
        comp("eng.Camera", fieldOfView=60, farClipPlane=420.0, backgroundColor=[0.62, 0.74, 0.88, 1]),
        {"type": "eng.CameraBrain", "fields": {}},
        comp("eng.CarFollowCamera", distance=8.0, height=3.2, lookHeight=1.2, positionDamping=0.25),
        comp("eng.CameraShake", duration=0.5, amplitude=0.2, angle=1.2, frequency=18.0)] + list(comps),
        children=[obj("BloodFile", active=False)] + list(children))
    target = obj("Camera Track Targets", pos=[0, 1.6, 0], comps=[
        comp("Modularity.CamFloowTarget", dis=[0, 1.6, 0], slerpRotate=[0, 0, 0], rotateX=6, rotateXmin=[-27, 20],
             rotateY=0, blockY=1, recentreDelay=1.0, recentreTime=0.6)])
    vcam = obj("CM FreeLook", comps=[{"type": "eng.VirtualCamera", "fields": {
        "follow": "/Camera Track Targets", "thirdPerson": True, "shoulderOffset": [0.9, 0.6, 0], "cameraDistance": 7.0,
        "verticalArmLength": 0.4, "damping": 0.08}},
        comp("Modularity.CameraPullIn", radius=0.35, layerMask=~(1 << HERO_LAYER))])
    return [cam, target, vcam]
