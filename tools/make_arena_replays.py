#!/usr/bin/env python3
"""Writes the arena's long scripted replays into tests/game/replays/.

Run from the repository root: tools/make_arena_replays.py
The replays press buttons and keys by name (click PATH, key NAME, stick PATH X Y), never screen taps.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "game", "replays")
HUD = "/Maincanvas/MainPanel"
STICK = HUD + "/JoystickMove"


def write(name, header, lines):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# " + header + "\n# Written by tools/make_arena_replays.py; change the generator, not this file.\n")
        for t, cmd in sorted(lines, key=lambda x: x[0]):
            f.write("at %.2f %s\n" % (t, cmd))


def lane_hold():
    # Each direction held for 20 s, rolling (Space) every second on the way.
    lines = [(1.0, "click /Maincanvas/GameStartPanel/PlayBtn")]
    t = 1.5
    for x, y in ((0, 1), (0, -1), (-1, 0), (1, 0), (1, 1), (-1, -1)):
        lines.append((t, "stick %s %g %g" % (STICK, x, y)))
        for k in range(20):
            lines.append((t + 0.5 + k, "key space"))
        t += 20
    lines.append((t, "stick %s 0 0" % STICK))
    # and the same on the keyboard: W (up) and D (right) held
    for key in ("w", "d"):
        t += 0.5
        lines.append((t, "keydown " + key))
        for k in range(20):
            lines.append((t + 0.5 + k, "key space"))
        t += 20
        lines.append((t, "keyup " + key))
    lines.append((t + 0.5, "quit"))
    write("arena_lane_hold.replay", "The fighter held in each direction for 20 s with rolls: it stays on the lane.", lines)


# A skill's button stays greyed for its cooldown after a press (frames of the HUD's count): a player
# presses it again once it is lit.
SKILL1_COOLDOWN = 200 / 30.0
SKILL2_COOLDOWN = 100 / 30.0


def skills_only(name, header, seconds, fight_until):
    # Only the two skills and the roll: a short walk one way, both skills and a roll, then the same
    # facing the other way, so that enemies on either side are met. The first skill is pressed again
    # once its cooldown has passed. The presses stop once the level is won (the win panel
    # covers the HUD).
    lines = [(1.0, "click /Maincanvas/GameStartPanel/PlayBtn")]
    t = 1.5
    lit_at = 0
    while t < min(seconds - 8, fight_until):
        for way in (-1, 1):  # stick left faces +z, right faces -z
            lines.append((t, "stick %s %g 0" % (STICK, way)))
            lines.append((t + 0.3, "stick %s 0 0" % STICK))
            lines.append((t + 0.4, "key space"))
            lines.append((t + 1.3, "click %s/SkillBtn_02" % HUD))
            if t + 2.5 >= lit_at:
                lines.append((t + 2.5, "click %s/SkillBtn_01" % HUD))
                lit_at = t + 2.5 + SKILL1_COOLDOWN + 0.1
            t += 3.7
    lines = [(at, cmd) for at, cmd in lines if at < fight_until]  # the win panel covers the HUD from then
    lines.append((seconds, "quit"))
    write(name, header, lines)


# level, seconds of play, seconds walked on and back each turn, and until when the fighter fights (the
# win panel comes before that time; level 20's boss outlasts the replay)
BOSS_LEVELS = [(10, 600, 0.4, 0.05, 562), (15, 600, 0.35, 0.05, 487), (20, 800, 0.4, 0.05, 800)]


def boss_fight(name, header, seconds, walk_on, walk_back, fight_until):
    # Up the lane to where the boss will stand, then holding that ground: a punch combo, both skills and
    # a roll facing one way, then the same facing the other, while the waves come to the fighter (the
    # first skill once its cooldown has passed). The presses stop once the
    # level is won.
    lines = [(1.0, "click /Maincanvas/GameStartPanel/PlayBtn"),
             (1.5, "stick %s -1 0" % STICK), (4.0, "stick %s 0 0" % STICK)]
    t = 4.5
    lit_at = 0
    while t < min(seconds - 8, fight_until):
        # stick left faces +z, right faces -z; a little more on than back, against the knock-backs
        for way, walk in ((-1, walk_on), (1, walk_back)):
            lines.append((t, "stick %s %g 0" % (STICK, way)))
            lines.append((t + walk, "stick %s 0 0" % STICK))
            for k in range(4):
                lines.append((t + 0.3 + 0.4 * k, "key j"))
            lines.append((t + 2.1, "click %s/SkillBtn_02" % HUD))
            if t + 3.3 >= lit_at:
                lines.append((t + 3.3, "click %s/SkillBtn_01" % HUD))
                lit_at = t + 3.3 + SKILL1_COOLDOWN + 0.1
            lines.append((t + 4.5, "key space"))
            t += 5.4
    lines = [(at, cmd) for at, cmd in lines if at < fight_until]  # the win panel covers the HUD from then
    lines.append((seconds, "quit"))
    write(name, header, lines)


if __name__ == "__main__":
    lane_hold()
    skills_only("arena_level1_skills.replay", "Level 1 won with the two skills and the roll only.", 90, 73)
    # The same fight, its steps tuned per level (the waves before each boss differ).
    for level, seconds, on, back, until in BOSS_LEVELS:
        boss_fight("arena_boss_level%d.replay" % level,
                   "Level %d fought through to its boss with punches, both skills and the roll." % level, seconds, on,
                   back, until)
