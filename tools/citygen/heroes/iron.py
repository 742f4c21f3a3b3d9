"""The flying hero's look: a red and gold suit of armour, its helmet over the whole head."""

# The city variant that holds him (scenes/FreeModeGame.iron.json) once this module places him with
# scene_objects().
VARIANT = "iron"


def look():
    from contentgen.humanoid import Look
    return Look(shoulders=1.12, chest=1.12, limbs=1.08, armour=True, helmet="full", boots=True, belt=False,
                colors={"Armour": [0.72, 0.1, 0.08, 1], "Accent": [0.92, 0.7, 0.18, 1], "Helmet": [0.72, 0.1, 0.08, 1],
                        "Trousers": [0.72, 0.1, 0.08, 1], "Boots": [0.92, 0.7, 0.18, 1]})
