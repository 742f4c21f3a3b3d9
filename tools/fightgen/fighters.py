"""The looks of the fight's characters, drawn as skinned models in the arena and the brawler alike: the
fighter (his suit, gloves, belt and emblem wear the chosen skin's colours), the enemies and the bosses."""
from contentgen.humanoid import Look

SKIN = [0.93, 0.74, 0.58, 1]
WHITE = [1, 1, 1, 1]


def looks():
    """Each model's look, by model name."""
    return {
        "ArenaFighter": Look(shoulders=1.05, chest=1.05, limbs=1.0, hair="short", emblem=True, gloves=True,
                             colors={"Skin": SKIN, "Suit": WHITE, "Gloves": WHITE, "Belt": WHITE, "Accent": WHITE,
                                     "Trousers": [0.16, 0.22, 0.45, 1], "Boots": [0.14, 0.12, 0.12, 1],
                                     "Hair": [0.2, 0.12, 0.06, 1]},
                             wears={"Suit": "base", "Gloves": "accent", "Belt": "accent", "Accent": "accent"}),
        # the boxer: a green-skinned brawler in a vest, bald, a black band over his eyes
        "ArenaGrunt": Look(chest=1.1, limbs=1.1, hair="bald", mask="band", sleeves="none", trousers="long", brows=1.6,
                           colors={"Skin": [0.56, 0.74, 0.35, 1], "Suit": [0.51, 0.18, 0.09, 1],
                                   "Trousers": [0.1, 0.22, 0.27, 1], "Mask": [0.08, 0.08, 0.08, 1]}),
        # the gunner: lilac skin, a dark blue uniform under a soldier's helmet
        "ArenaGunner": Look(limbs=0.95, helmet="soldier", gloves=True, sleeves="long",
                            colors={"Skin": [0.7, 0.6, 0.8, 1], "Suit": [0.51, 0.13, 0.18, 1],
                                    "Trousers": [0.1, 0.15, 0.54, 1], "Helmet": [0.16, 0.18, 0.3, 1]}),
        # the variant: a red armoured brute with a mohawk
        "ArenaIron": Look(shoulders=1.15, chest=1.2, limbs=1.25, hands=1.2, armour=True, hair="short", brows=1.7,
                          colors={"Skin": [0.79, 0.36, 0.26, 1], "Armour": [0.62, 0.14, 0.1, 1],
                                  "Accent": [0.35, 0.33, 0.32, 1], "Trousers": [0.51, 0.18, 0.21, 1],
                                  "Hair": [0.52, 0.14, 0.07, 1]}),
        # the far iron: a grey-blue armoured gunner in a full helmet
        "ArenaFarIron": Look(shoulders=1.1, chest=1.1, limbs=1.1, armour=True, helmet="full",
                             colors={"Armour": [0.45, 0.5, 0.62, 1], "Accent": [0.8, 0.82, 0.88, 1],
                                     "Helmet": [0.4, 0.43, 0.48, 1], "Trousers": [0.39, 0.46, 0.67, 1],
                                     "Skin": [0.57, 0.61, 0.73, 1]}),
        # the boss: huge and red, a bare chest, a black mohawk and a scowl
        "ArenaBoss": Look(shoulders=1.3, chest=1.4, hips=1.15, limbs=1.6, hands=1.4, belly=0.02, shirt=False,
                          sleeves="none", hair="mohawk", brows=2.0, trousers="long", gloves=True,
                          colors={"Skin": [0.86, 0.28, 0.22, 1], "Trousers": [0.21, 0.11, 0.23, 1],
                                  "Hair": [0.1, 0.04, 0.02, 1], "Gloves": [0.15, 0.1, 0.1, 1],
                                  "Belt": [0.85, 0.65, 0.1, 1]}),
        # the second boss: a dark purple knight in full armour, its helmet closed
        "ArenaBoss_2": Look(shoulders=1.35, chest=1.35, hips=1.2, limbs=1.5, hands=1.35, armour=True, helmet="full",
                            colors={"Armour": [0.3, 0.16, 0.4, 1], "Accent": [0.85, 0.7, 0.25, 1],
                                    "Helmet": [0.24, 0.12, 0.32, 1], "Trousers": [0.16, 0.1, 0.2, 1],
                                    "Boots": [0.1, 0.08, 0.1, 1], "Skin": [0.6, 0.45, 0.7, 1]}),
        # the third boss: a tall pale duellist with long white hair and a red band over his eyes
        "ArenaBoss_3": Look(shoulders=1.1, chest=1.05, limbs=1.2, hands=1.2, hair="long", mask="band", brows=1.8,
                            gloves=True, emblem=True,
                            colors={"Skin": [0.82, 0.8, 0.76, 1], "Suit": [0.92, 0.92, 0.95, 1],
                                    "Trousers": [0.12, 0.12, 0.16, 1], "Hair": [0.92, 0.92, 0.95, 1],
                                    "Mask": [0.75, 0.08, 0.1, 1], "Accent": [0.75, 0.08, 0.1, 1],
                                    "Gloves": [0.12, 0.12, 0.16, 1]}),
    }
