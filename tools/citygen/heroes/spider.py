"""The spider hero's look: slim, in a red and blue suit over the whole body, a full mask with big white eyes."""

# The city variant that holds him (scenes/FreeModeGame.spider.json) once this module places him with
# scene_objects().
VARIANT = "spider"


def look():
    from contentgen.humanoid import Look
    return Look(shoulders=0.95, chest=0.92, hips=0.95, limbs=0.85, mask="full", gloves=True, boots=True, belt=False,
                emblem=True, colors={"Suit": [0.78, 0.08, 0.1, 1], "Mask": [0.78, 0.08, 0.1, 1],
                                     "Trousers": [0.1, 0.2, 0.62, 1], "Gloves": [0.78, 0.08, 0.1, 1],
                                     "Boots": [0.78, 0.08, 0.1, 1], "Accent": [0.05, 0.05, 0.06, 1]})
