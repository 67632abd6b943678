#!/usr/bin/env python3
"""Makes every sound of the game from noise and tones, with nothing but Python.

Run it from anywhere after changing a recipe:
    python3 content/sounds/make_sounds.py
It rewrites the WAV files beside it (16-bit mono). The same recipes always give
the same bytes: every noise comes from a seeded generator.

Levels: no clip peaks above -1 dBFS; shots and blasts are the loudest, the
music is made quiet (its sources lower it further under the effects), and
the ambience sits under everything. Music and ambience loops are rendered
round a circle (a note's tail runs on into the loop's start), so they loop
without a seam.
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
FX_RATE = 22050  # effects: enough for a shot's crack
LOOP_RATE = 16000  # music and ambience: long loops kept small
PEAK = 0.89  # -1 dBFS


# --- output --------------------------------------------------------------

def write(name, samples, rate=FX_RATE, peak_db=-1.0):
    """Normalises to peak_db (never above -1 dBFS) and writes 16-bit mono."""
    top = max((abs(s) for s in samples), default=0.0)
    target = min(10 ** (peak_db / 20.0), PEAK)
    gain = target / top if top > 0 else 0.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767))) for s in samples)
    path = os.path.join(HERE, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


# --- building blocks -----------------------------------------------------

def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, hz, rate=FX_RATE):
    a = 1.0 - math.exp(-2.0 * math.pi * hz / rate)
    y, out = 0.0, []
    for s in x:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, hz, rate=FX_RATE):
    low = lowpass(x, hz, rate)
    return [s - l for s, l in zip(x, low)]


def bandpass(x, lo, hi, rate=FX_RATE):
    return lowpass(highpass(x, lo, rate), hi, rate)


def envelope(n, attack, decay, rate=FX_RATE):
    """Rises over `attack` seconds, then falls by 60 dB every `decay` seconds."""
    na = max(1, int(attack * rate))
    k = math.log(1000.0) / (decay * rate)
    return [i / na if i < na else math.exp(-k * (i - na)) for i in range(n)]


def tail_fade(x, seconds, rate=FX_RATE):
    n = min(len(x), int(seconds * rate))
    out = list(x)
    for i in range(n):
        out[len(x) - n + i] *= 1.0 - i / n
    return out


def tone(n, hz_from, hz_to, rate=FX_RATE, harmonics=(1.0,)):
    """A tone gliding exponentially from hz_from to hz_to over n samples."""
    out, phase = [], 0.0
    ratio = hz_to / hz_from
    for i in range(n):
        hz = hz_from * ratio ** (i / max(n - 1, 1))
        phase += 2.0 * math.pi * hz / rate
        out.append(sum(a * math.sin((h + 1) * phase) for h, a in enumerate(harmonics)))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def scale(x, g):
    return [s * g for s in x]


def times(a, b):
    return [p * q for p, q in zip(a, b)]


def place(out, part, at, rate=FX_RATE, wrap=False):
    """Adds `part` into `out` starting at `at` seconds (round the loop when wrap)."""
    start = int(at * rate)
    n = len(out)
    for i, s in enumerate(part):
        j = start + i
        if wrap:
            out[j % n] += s
        elif j < n:
            out[j] += s


def silence(seconds, rate=FX_RATE):
    return [0.0] * int(seconds * rate)


# --- guns ----------------------------------------------------------------

# name: (length s, crack low-pass Hz, body start Hz, body end Hz, body share, tail decay s, seed)
GUNS = {
    "pistol": (0.30, 7000, 260, 120, 0.35, 0.12, 11),
    "smg": (0.24, 8500, 300, 150, 0.25, 0.09, 12),
    "carbine": (0.42, 5500, 190, 80, 0.45, 0.18, 13),
    "shotgun": (0.75, 2800, 110, 45, 0.70, 0.35, 14),
    "lmg": (0.50, 4200, 150, 60, 0.55, 0.22, 15),
    "sniper": (1.20, 3600, 95, 38, 0.60, 0.55, 16),
}


def gun_shot(length, crack_hz, body_from, body_to, body, decay, seed):
    n = int(length * FX_RATE)
    crack = times(lowpass(noise(n, seed), crack_hz), envelope(n, 0.001, decay * 0.5))
    thump = times(tone(n, body_from, body_to, harmonics=(1.0, 0.4)), envelope(n, 0.002, decay))
    # A dull echo off the ground and walls a little later.
    echo = scale(times(lowpass(noise(n, seed + 100), crack_hz * 0.3), envelope(n, 0.03, decay * 1.6)), 0.25)
    return tail_fade(mix(scale(crack, 1.0 - body), scale(thump, body), echo), 0.03)


def click(hz, seconds=0.035, seed=1):
    n = int(seconds * FX_RATE)
    body = tone(n, hz, hz * 0.8, harmonics=(1.0, 0.5, 0.3))
    tick = highpass(noise(n, seed), 2000)
    return times(mix(scale(body, 0.6), scale(tick, 0.5)), envelope(n, 0.0005, seconds * 0.5))


def rustle(seconds, seed):
    n = int(seconds * FX_RATE)
    return times(bandpass(noise(n, seed), 1200, 5000), envelope(n, seconds * 0.3, seconds * 0.8))


# name: (reload seconds, (out Hz, in Hz, slide Hz), low-pass Hz, seed); lengths match the guns'
# reload times; the low-pass is the gun's weight: light guns click bright, heavy ones clunk
RELOADS = {
    "pistol": (1.40, (1300, 1900, 2700), 9000, 21),
    "smg": (1.60, (1050, 1650, 2450), 6000, 22),
    "carbine": (1.75, (900, 1450, 2150), 4200, 23),
    "sniper": (2.20, (780, 1250, 1850), 2800, 24),
    "lmg": (2.60, (640, 1050, 1600), 1800, 25),
}


def reload(seconds, clicks, weight_hz, seed):
    """Magazine out, a rustle while the new one comes, magazine in, the slide."""
    out = silence(seconds)
    place(out, scale(click(clicks[0], 0.05, seed), 0.7), seconds * 0.08)
    place(out, scale(rustle(seconds * 0.3, seed + 1), 0.25), seconds * 0.25)
    place(out, click(clicks[1], 0.06, seed + 2), seconds * 0.58)
    place(out, scale(click(clicks[2], 0.04, seed + 3), 0.8), seconds * 0.82)
    place(out, scale(click(clicks[2] * 1.3, 0.03, seed + 4), 0.6), seconds * 0.88)
    return lowpass(out, weight_hz)


EMPTY_HZ = {"pistol": 3600, "smg": 3300, "carbine": 3000, "shotgun": 2400, "lmg": 2200, "sniper": 2700}
DRAW_HZ = {"pistol": 2300, "smg": 2000, "carbine": 1700, "shotgun": 1200, "lmg": 1000, "sniper": 1500, "knife": 4200}


def make_weapons():
    for gun, recipe in GUNS.items():
        write(f"weapons/{gun}_shot", gun_shot(*recipe), peak_db=-1.5)
    for gun, (seconds, clicks, weight_hz, seed) in RELOADS.items():
        write(f"weapons/{gun}_reload", reload(seconds, clicks, weight_hz, seed), peak_db=-2)
    # The shotgun loads one shell at a time (0.5 s each); the last ends with the pump.
    shell = silence(0.5)
    place(shell, scale(rustle(0.15, 31), 0.3), 0.05)
    place(shell, click(1500, 0.05, 32), 0.3)
    write("weapons/shotgun_shell", lowpass(shell, 2400), peak_db=-3)
    pump = silence(0.45)
    place(pump, click(600, 0.07, 33), 0.03)
    place(pump, click(900, 0.06, 34), 0.22)
    write("weapons/shotgun_pump", pump, peak_db=-2)
    for gun, hz in EMPTY_HZ.items():
        write(f"weapons/{gun}_empty", click(hz, 0.04, hz), peak_db=-6)
    for gun, hz in DRAW_HZ.items():
        draw = silence(0.4)
        place(draw, scale(rustle(0.18, hz), 0.4), 0.0)
        place(draw, click(hz, 0.04, hz + 1), 0.2)
        write(f"weapons/{gun}_draw", draw, peak_db=-10)
    n = int(0.22 * FX_RATE)
    swish = times(bandpass(noise(n, 41), 1500, 4000), envelope(n, 0.08, 0.2))
    write("weapons/knife_swing", swish, peak_db=-6)


# --- impacts, blasts, near misses -----------------------------------------

def make_impacts():
    n = int(0.3 * FX_RATE)
    recipes = {
        # surface: (noise band low, high, ring Hz or 0, decay s, peak dB)
        "flesh": (60, 600, 0, 0.12, -3),
        "ground": (150, 1800, 0, 0.15, -5),
        "sand": (300, 3500, 0, 0.10, -7),
        "concrete": (400, 6000, 0, 0.08, -4),
        "wood": (200, 2200, 380, 0.09, -5),
        "metal": (1500, 8000, 2900, 0.30, -8),
        "water": (500, 3000, 0, 0.25, -7),
    }
    for i, (surface, (lo, hi, ring, decay, peak)) in enumerate(recipes.items()):
        hit = times(bandpass(noise(n, 50 + i), lo, hi), envelope(n, 0.001, decay))
        if ring:
            hit = mix(hit, scale(times(tone(n, ring, ring * 0.98, harmonics=(1.0, 0.3)),
                                       envelope(n, 0.001, decay * 1.5)), 0.5))
        write(f"weapons/impact_{surface}", tail_fade(hit, 0.02), peak_db=peak)


def make_explosion():
    """A boom and a long rumbling tail: 2.9 s, the tail falls over the last seconds."""
    n = int(2.9 * FX_RATE)
    boom = times(tone(n, 70, 28, harmonics=(1.0, 0.5, 0.25)), envelope(n, 0.004, 0.9))
    blast = times(lowpass(noise(n, 61), 1500), envelope(n, 0.002, 0.35))
    rumble = times(lowpass(noise(n, 62), 220), envelope(n, 0.05, 3.2))
    debris = silence(2.9)
    rng = random.Random(63)
    for _ in range(14):
        place(debris, scale(click(rng.uniform(600, 2200), 0.05, rng.randrange(1000)), rng.uniform(0.05, 0.15)),
              rng.uniform(0.3, 2.0))
    write("explosion", tail_fade(mix(scale(boom, 0.8), scale(blast, 0.6), scale(rumble, 1.2), debris), 0.3),
          peak_db=-1.0)


def make_near_miss():
    """A round going by: a sharp crack and a short falling whiz."""
    n = int(0.28 * FX_RATE)
    crack = times(highpass(noise(n, 71), 3000), envelope(n, 0.0005, 0.02))
    whiz = times(times(bandpass(noise(n, 72), 2500, 6000), tone(n, 60, 20)), envelope(n, 0.04, 0.2))
    write("weapons/bullet_whiz", tail_fade(mix(crack, scale(whiz, 0.7)), 0.03), peak_db=-4)


# --- people ----------------------------------------------------------------

def voice(seconds, pitch_from, pitch_to, formants, seed, breath=0.2):
    """A short vocal sound: a buzz through a few formant bands, with a breath."""
    n = int(seconds * FX_RATE)
    buzz = tone(n, pitch_from, pitch_to, harmonics=tuple(1.0 / (h + 1) for h in range(12)))
    shaped = mix(*(scale(bandpass(buzz, f * 0.8, f * 1.2), g) for f, g in formants))
    air = scale(bandpass(noise(n, seed), 800, 4000), breath)
    return tail_fade(times(mix(shaped, air), envelope(n, 0.02, seconds * 0.9)), 0.04)


def make_people():
    write("voices/pain_1", voice(0.35, 210, 150, ((700, 1.0), (1200, 0.6), (2600, 0.2)), 81), peak_db=-4)
    write("voices/pain_2", voice(0.30, 240, 170, ((600, 1.0), (1000, 0.7), (2400, 0.2)), 82), peak_db=-4)
    death = silence(1.0)
    place(death, voice(0.55, 180, 90, ((650, 1.0), (1100, 0.5), (2500, 0.15)), 83, 0.3), 0.0)
    n = int(0.3 * FX_RATE)
    thud = times(lowpass(noise(n, 84), 300), envelope(n, 0.002, 0.2))
    place(death, scale(thud, 1.5), 0.6)
    write("voices/soldier_death", death, peak_db=-3)


STEPS = {
    # surface: (noise band low, high, decay s, crunch share, seed)
    "sand": (400, 4000, 0.10, 0.6, 91),
    "grass": (800, 6000, 0.12, 0.8, 92),
    "mud": (80, 900, 0.14, 0.2, 93),
    "concrete": (200, 3000, 0.05, 0.1, 94),
    "metal": (300, 5000, 0.09, 0.1, 95),
}


def make_steps():
    for surface, (lo, hi, decay, crunch, seed) in STEPS.items():
        n = int(0.25 * FX_RATE)
        heel = times(lowpass(noise(n, seed), hi * 0.3), envelope(n, 0.003, decay * 0.6))
        grit = times(bandpass(noise(n, seed + 1), lo, hi), envelope(n, 0.01, decay))
        step = mix(heel, scale(grit, crunch + 0.3))
        if surface == "metal":
            step = mix(step, scale(times(tone(n, 520, 500, harmonics=(1.0, 0.6)), envelope(n, 0.001, 0.2)), 0.4))
        write(f"steps/step_{surface}", tail_fade(step, 0.02), peak_db=-6)
    n = int(0.35 * FX_RATE)
    land = mix(times(lowpass(noise(n, 97), 400), envelope(n, 0.002, 0.18)),
               scale(times(bandpass(noise(n, 98), 500, 3000), envelope(n, 0.005, 0.12)), 0.4))
    write("steps/land", tail_fade(land, 0.02), peak_db=-4)


# --- music ---------------------------------------------------------------

def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def note(hz, seconds, rate, harmonics, attack, decay):
    n = int(seconds * rate)
    return times(tone(n, hz, hz, rate, harmonics), envelope(n, attack, decay, rate))


def drum(kind, rate, seed):
    n = int(0.3 * rate)
    if kind == "kick":
        return times(tone(n, 120, 45, rate), envelope(n, 0.002, 0.25, rate))
    if kind == "hat":
        return scale(times(highpass(noise(n, seed), 5000, rate), envelope(n, 0.001, 0.04, rate)), 0.3)
    return scale(times(bandpass(noise(n, seed), 600, 5000, rate), envelope(n, 0.002, 0.12, rate)), 0.5)


PAD = (1.0, 0.5, 0.33, 0.2)
BELL = (1.0, 0.0, 0.4, 0.0, 0.2)
BASS = (1.0, 0.6, 0.3)

# mood: bpm, chords (root notes, minor triads unless "M"), beats per chord, arpeggio, drums per bar
MUSIC = {
    "menu": (96, [(57, ""), (53, "M"), (48, "M"), (55, "M")], 8, True, "kick . hat . snare . hat ."),
    "day": (112, [(50, ""), (50, ""), (46, "M"), (48, "M")], 8, True, "kick hat snare hat kick kick snare hat"),
    "dusk": (84, [(52, ""), (48, "M"), (50, "M"), (47, "")], 8, True, "kick . . . snare . . ."),
    "night": (66, [(45, ""), (41, "M"), (45, ""), (40, "")], 8, False, ""),
    "survival": (140, [(45, ""), (45, ""), (48, "M"), (43, "M")], 8, True,
                 "kick hat kick hat snare hat kick hat"),
}


def music(mood):
    bpm, chords, beats, arpeggio, drums = MUSIC[mood]
    beat = 60.0 / bpm
    length = beat * beats * len(chords)
    out = [0.0] * int(length * LOOP_RATE)
    rng = random.Random(mood)
    for c, (root, kind) in enumerate(chords):
        at = c * beats * beat
        third = 4 if kind == "M" else 3
        for offset in (0, third, 7):
            place(out, scale(note(midi(root + 12 + offset), beats * beat, LOOP_RATE, PAD, beat, beats * beat * 1.2),
                             0.18), at, LOOP_RATE, wrap=True)
        for b in range(0, beats, 2):
            place(out, scale(note(midi(root - 12), beat * 2, LOOP_RATE, BASS, 0.01, beat * 1.5), 0.35),
                  at + b * beat, LOOP_RATE, wrap=True)
        if arpeggio:
            steps = (0, third, 7, 12, 7, third, 0, 12)
            for b in range(beats * 2):
                hz = midi(root + 24 + steps[b % len(steps)])
                place(out, scale(note(hz, beat, LOOP_RATE, BELL, 0.005, beat * 0.8), 0.10), at + b * beat / 2,
                      LOOP_RATE, wrap=True)
        else:
            for _ in range(2):
                hz = midi(root + 24 + rng.choice((0, third, 7, 12)))
                place(out, scale(note(hz, beat * 4, LOOP_RATE, BELL, 0.01, beat * 3), 0.12),
                      at + rng.randrange(beats) * beat, LOOP_RATE, wrap=True)
    hits = drums.split()
    if hits:
        for b in range(int(length / (beat / 2))):
            kind = hits[b % len(hits)]
            if kind != ".":
                place(out, scale(drum(kind, LOOP_RATE, b), 0.4), b * beat / 2, LOOP_RATE, wrap=True)
    write(f"music/{mood}", out, LOOP_RATE, peak_db=-3)


# --- ambience --------------------------------------------------------------

def loop_noise(seconds, seed, lo, hi, rate=LOOP_RATE):
    """Band-limited noise that loops: the filters run a second loop's worth in first."""
    n = int(seconds * rate)
    x = noise(n, seed)
    twice = bandpass(x + x, lo, hi, rate)
    return twice[n:]


def make_ambience():
    seconds = 12.0
    n = int(seconds * LOOP_RATE)
    # Wind: noise swelling in gusts, whole cycles of the loop so it joins.
    gust = [0.55 + 0.45 * math.sin(2 * math.pi * 3 * i / n) * math.sin(2 * math.pi * 2 * i / n + 1.0)
            for i in range(n)]
    write("ambience/wind", times(loop_noise(seconds, 101, 150, 900), gust), LOOP_RATE, peak_db=-8)
    # Night insects: a bed of hiss and chirps round the loop.
    insects = scale(loop_noise(seconds, 102, 3000, 6000), 0.2)
    rng = random.Random(103)
    for _ in range(60):
        hz = rng.uniform(3500, 5200)
        chirp = times(tone(int(0.05 * LOOP_RATE), hz, hz, LOOP_RATE), envelope(int(0.05 * LOOP_RATE), 0.01, 0.05,
                                                                                  LOOP_RATE))
        for k in range(rng.randrange(2, 5)):
            place(insects, scale(chirp, 0.25), rng.uniform(0, seconds) + k * 0.08, LOOP_RATE, wrap=True)
    write("ambience/insects", insects, LOOP_RATE, peak_db=-12)
    # The harbour: low surf rising and falling, with laps of water.
    swell = [0.6 + 0.4 * math.sin(2 * math.pi * 4 * i / n) for i in range(n)]
    harbour = times(loop_noise(seconds, 104, 80, 700), swell)
    for _ in range(30):
        m = int(0.2 * LOOP_RATE)
        lap = times(bandpass(noise(m, rng.randrange(10000)), 400, 2000, LOOP_RATE), envelope(m, 0.03, 0.2, LOOP_RATE))
        place(harbour, scale(lap, 0.3), rng.uniform(0, seconds), LOOP_RATE, wrap=True)
    write("ambience/harbour", harbour, LOOP_RATE, peak_db=-8)


def make_ui():
    write("click", click(2400, 0.03, 111), peak_db=-8)


if __name__ == "__main__":
    make_weapons()
    make_impacts()
    make_explosion()
    make_near_miss()
    make_people()
    make_steps()
    for mood in MUSIC:
        music(mood)
    make_ambience()
    make_ui()
