#!/usr/bin/env python3
"""Makes the game's effect sounds into content/sounds/<Name>.wav (16-bit mono, 22050 Hz): blows, shots,
blasts, the rocket, the vehicles' guns, footsteps, a body falling, the fight's two skills, the coin and
the buttons' click. Each sound is a few layers, each a source (a sine
that slides in pitch, or noise through a band filter) shaped by its own envelope, summed, driven a little
into a soft limit and scaled to its peak.

Pure Python, the same bytes on every run (the noise is our own generator): run it from the repository's
root after changing a sound.
    tools/sounds/make_sounds.py
"""
import math
import os
import struct

RATE = 22050
OUT = os.path.join("content", "sounds")
TAU = 2 * math.pi


class Noise:
    """xorshift32: white noise in [-1, 1), the same for the same seed."""

    def __init__(self, seed):
        self.s = seed or 1

    def __call__(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483648.0 - 1.0


class Band:
    """A band-pass (or low- / high-pass) biquad; its centre may move from sample to sample."""

    def __init__(self, kind, q=0.7):
        self.kind, self.q = kind, q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x, f):
        f = min(max(f, 20.0), RATE * 0.45)
        w = TAU * f / RATE
        cw, sw = math.cos(w), math.sin(w)
        a = sw / (2 * self.q)
        if self.kind == "band":
            b0, b1, b2 = a, 0.0, -a
        elif self.kind == "low":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        else:  # high
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + a, -2 * cw, 1 - a
        y = (b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2) / a0
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def env(t, attack, decay, hold=0.0):
    """Rises over `attack` s, holds, then falls by e every `decay` s."""
    if t < 0:
        return 0.0
    if t < attack:
        return t / attack
    t -= attack + hold
    return 1.0 if t < 0 else math.exp(-t / decay)


def glide(f0, f1, rate):
    """A pitch sliding from f0 toward f1, most of the way within 1/rate s."""
    return lambda t: f1 + (f0 - f1) * math.exp(-t * rate)


def rise(f0, f1, seconds, back=None):
    """A pitch rising from f0 to f1 over `seconds` (eased), then falling to `back` over as long again."""
    def f(t):
        if t < seconds:
            u = t / seconds
            return f0 + (f1 - f0) * u * (2 - u)
        if back is None:
            return f1
        u = min(1.0, (t - seconds) / seconds)
        return f1 + (back - f1) * u * u
    return f


def tone(length, pitch, attack, decay, at=0.0, partials=((1, 1.0),)):
    """A sine (with partials: (multiple, share)) at pitch(t) Hz, starting `at` s in."""
    n = int(length * RATE)
    out, phase = [0.0] * n, 0.0
    for i in range(int(at * RATE), n):
        t = i / RATE - at
        phase += TAU * pitch(t) / RATE
        s = sum(share * math.sin(phase * k) for k, share in partials)
        out[i] = s * env(t, attack, decay)
    return out


def hiss(length, seed, kind, freq, attack, decay, q=0.7, at=0.0, hold=0.0):
    """Noise through a filter at freq(t) Hz (a number: fixed), starting `at` s in."""
    if not callable(freq):
        freq = (lambda f: lambda t: f)(freq)
    n = int(length * RATE)
    out, noise, band = [0.0] * n, Noise(seed), Band(kind, q)
    gain = 1.0 / math.sqrt(q) if kind == "band" else 1.0
    for i in range(int(at * RATE), n):
        t = i / RATE - at
        out[i] = band(noise(), freq(t)) * env(t, attack, decay, hold) * gain
    return out


def mix(length, *layers):
    """The sum of (share, samples) layers."""
    n = int(length * RATE)
    out = [0.0] * n
    for share, samples in layers:
        for i in range(min(n, len(samples))):
            out[i] += share * samples[i]
    return out


def finish(samples, peak, drive=1.5):
    """Soft-limits, scales to `peak` and fades the last 5 ms; 16-bit samples."""
    s = [math.tanh(drive * x) for x in samples]
    top = max(abs(x) for x in s) or 1.0
    fade = min(len(s) // 4, RATE // 200)
    for i in range(fade):
        s[len(s) - 1 - i] *= i / fade
    return [int(round(x / top * peak * 32767)) for x in s]


# ---- the sounds -------------------------------------------------------------------------------------------

def punch():
    """A bare fist on a body: a short low thump under a slap of skin."""
    L = 0.28
    return finish(mix(L, (1.0, tone(L, glide(170, 60, 30), 0.002, 0.06)),
                      (0.8, hiss(L, 41, "band", glide(1900, 1300, 40), 0.001, 0.018, q=0.9)),
                      (0.35, hiss(L, 42, "high", 4000, 0.0005, 0.004))), 0.9)


def kick():
    """A foot in the ribs: deeper and longer than a punch, with the swish of the leg before it."""
    L = 0.36
    return finish(mix(L, (0.45, hiss(L, 51, "band", rise(700, 2600, 0.04), 0.03, 0.02, q=1.2, hold=0.01)),
                      (1.0, tone(L, glide(140, 48, 22), 0.002, 0.09, at=0.045)),
                      (0.7, hiss(L, 52, "band", glide(1100, 700, 30), 0.001, 0.03, q=0.8, at=0.045))), 0.95)


def heavy():
    """A heavy blow: a sub thump, a crunch and a second crack just after, driven hard."""
    L = 0.5
    return finish(mix(L, (1.0, tone(L, glide(120, 38, 14), 0.002, 0.13, partials=((1, 1.0), (2, 0.25)))),
                      (0.9, hiss(L, 61, "band", glide(900, 450, 18), 0.001, 0.05, q=0.6)),
                      (0.6, hiss(L, 62, "band", glide(2600, 1800, 25), 0.001, 0.02, q=1.0)),
                      (0.5, hiss(L, 63, "band", glide(1500, 900, 25), 0.001, 0.025, q=1.0, at=0.028))), 1.0, drive=2.6)


def bullet_hit():
    """A bullet striking: a sharp crack and a small dull knock."""
    L = 0.22
    return finish(mix(L, (0.9, hiss(L, 71, "high", glide(3500, 2500, 30), 0.0005, 0.012)),
                      (0.7, tone(L, glide(260, 110, 35), 0.001, 0.035)),
                      (0.2, tone(L, glide(2300, 1700, 8), 0.002, 0.05))), 0.8)


def blast(length, seed, low, rumble, peak):
    """An explosion: a burst of noise that darkens as it dies, a rumble under it, a boom and crackle."""
    n = int(length * RATE)
    pops, noise = [0.0] * n, Noise(seed + 7)
    for i in range(int(0.05 * RATE), n):  # sparse crackle, thinning out
        t = i / RATE
        if noise() > 1 - 0.004 * math.exp(-t * 3):
            for k in range(min(40, n - i)):
                pops[i + k] += (1 - k / 40) * (1 if noise() > 0 else -1) * 0.6
    return finish(mix(length, (1.0, hiss(length, seed, "low", glide(low * 4, low, 4), 0.003, length * 0.28)),
                      (1.2, hiss(length, seed + 1, "low", rumble, 0.01, length * 0.35, q=0.9)),
                      (0.8, tone(length, glide(90, 38, 6), 0.004, length * 0.2)),
                      (0.25, pops)), peak, drive=2.2)


def swing(length, seed, peak):
    """The swish of a fist through the air, rising then falling."""
    half = length * 0.45
    return finish(hiss(length, seed, "band", rise(500, 2400, half, back=900), half, length * 0.18, q=1.6), peak)


def gunshot():
    """A gun fired: the crack, the body of the report and a short tail."""
    L = 0.45
    return finish(mix(L, (1.0, hiss(L, 81, "high", glide(2500, 1500, 20), 0.0005, 0.008)),
                      (0.9, hiss(L, 82, "low", glide(1600, 500, 12), 0.001, 0.04)),
                      (0.8, tone(L, glide(140, 60, 18), 0.001, 0.05)),
                      (0.35, hiss(L, 83, "low", glide(500, 300, 4), 0.02, 0.12))), 0.85, drive=2.0)


def rocket():
    """A rocket leaving its tube: a pop, then a roar that rises in pitch and fades away."""
    L = 0.9
    return finish(mix(L, (0.8, hiss(L, 91, "band", 1500, 0.001, 0.02, q=0.8)),
                      (1.0, hiss(L, 92, "band", rise(300, 1800, 0.6), 0.08, 0.35, q=0.9, hold=0.1)),
                      (0.7, hiss(L, 93, "low", 160, 0.05, 0.4, hold=0.1))), 0.75)


def coin():
    """A coin: two bright bell notes, the second a fourth higher."""
    L = 0.5
    bell = ((1, 1.0), (2, 0.3), (3, 0.12), (4.2, 0.08))
    return finish(mix(L, (0.7, tone(L, glide(988, 988, 1), 0.002, 0.07, partials=bell)),
                      (1.0, tone(L, glide(1319, 1319, 1), 0.002, 0.14, at=0.075, partials=bell))), 0.6, drive=1.0)


def click():
    """A button pressed: a short tick with a little tone in it."""
    L = 0.06
    return finish(mix(L, (0.6, tone(L, glide(1700, 1400, 60), 0.0005, 0.008)),
                      (0.5, hiss(L, 101, "band", 3500, 0.0002, 0.003, q=1.0)),
                      (0.4, tone(L, glide(620, 600, 1), 0.0005, 0.012))), 0.55)


def cannon(length, seed, boom, peak):
    """A gun of a vehicle: a hard crack, a low boom at `boom` Hz and the blast's rumble after it."""
    return finish(mix(length, (1.0, hiss(length, seed, "high", glide(2200, 1200, 25), 0.0005, 0.01)),
                      (1.0, tone(length, glide(boom * 2.2, boom, 10), 0.002, length * 0.22)),
                      (0.9, hiss(length, seed + 1, "low", glide(900, 200, 6), 0.002, length * 0.3))), peak, drive=2.2)


def burst(length, seed, crack, peak):
    """One round of a fast gun: a short crack at `crack` Hz and a little body."""
    return finish(mix(length, (1.0, hiss(length, seed, "band", glide(crack * 1.5, crack, 30), 0.0005, 0.012, q=0.8)),
                      (0.6, tone(length, glide(180, 90, 30), 0.001, 0.03)),
                      (0.4, hiss(length, seed + 1, "low", 700, 0.002, length * 0.3))), peak, drive=1.8)


def footstep():
    """A foot set down: a soft low knock and the scuff of the sole."""
    L = 0.12
    return finish(mix(L, (1.0, tone(L, glide(110, 70, 40), 0.002, 0.025)),
                      (0.5, hiss(L, 141, "band", 2200, 0.004, 0.02, q=0.9))), 0.5)


def hero_punch():
    """The strong hero's fist: a punch, bigger and deeper."""
    L = 0.25
    return finish(mix(L, (1.0, tone(L, glide(130, 45, 24), 0.002, 0.07, partials=((1, 1.0), (2, 0.3)))),
                      (0.8, hiss(L, 151, "band", glide(1400, 800, 30), 0.001, 0.025, q=0.8))), 0.9, drive=2.0)


def body_falls():
    """A body going down: a heavy thud and the scuffle of limbs after it."""
    L = 0.4
    return finish(mix(L, (1.0, tone(L, glide(90, 40, 12), 0.003, 0.09)),
                      (0.5, hiss(L, 161, "band", 900, 0.004, 0.05, q=0.7)),
                      (0.35, hiss(L, 162, "band", 1600, 0.01, 0.05, q=1.0, at=0.12))), 0.8)


def slam():
    """A skill's slam on the ground: a deep boom and a burst of debris."""
    L = 0.7
    return finish(mix(L, (1.0, tone(L, glide(70, 32, 8), 0.003, 0.18)),
                      (0.9, hiss(L, 171, "low", glide(1800, 250, 8), 0.002, 0.12)),
                      (0.4, hiss(L, 172, "band", 3000, 0.003, 0.05, q=0.9, at=0.03))), 0.8, drive=2.2)


def clap():
    """A skill's clap of the hands: a sharp crack, a shock wave rushing out and its ring."""
    L = 0.7
    return finish(mix(L, (1.0, hiss(L, 181, "band", glide(2600, 1500, 20), 0.0005, 0.02, q=1.0)),
                      (0.8, hiss(L, 182, "band", glide(600, 2400, 5), 0.02, 0.15, q=1.4)),
                      (0.3, tone(L, glide(520, 470, 3), 0.005, 0.2, partials=((1, 1.0), (2.7, 0.3))))), 0.75)


SOUNDS = {
    "Hit_Punch": punch, "Hit_Kick": kick, "Hit_Heavy": heavy, "Hit_Shot": bullet_hit,
    "Hit_Blast": lambda: blast(1.0, 111, 500, 90, 0.95),
    "Box_Hit": lambda: swing(0.16, 121, 0.5), "Box_Miss": lambda: swing(0.26, 122, 0.45),
    "Box_GunFire": gunshot, "Missile": rocket, "Missile_Explosion": lambda: blast(1.6, 131, 380, 70, 1.0),
    "Coin": coin, "Btn_Click": click,
    "Tank_Cannon": lambda: cannon(0.9, 191, 55, 0.9), "ArmouredCar_Cannon": lambda: cannon(0.5, 193, 80, 0.8),
    "Aircraft_Gun": lambda: burst(0.25, 195, 1800, 0.7), "Gatling": lambda: burst(0.15, 197, 2400, 0.6),
    "Footstep": footstep, "Hero_Attack": hero_punch, "Die": body_falls, "Box_Skill1": slam, "Box_Skill2": clap,
}


def write_wav(path, samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as f:
        f.write(head + b"data" + struct.pack("<I", len(data)) + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in sorted(SOUNDS.items()):
        write_wav(os.path.join(OUT, name + ".wav"), make())


if __name__ == "__main__":
    main()
