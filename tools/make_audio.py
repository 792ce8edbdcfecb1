"""Synthesised sound effects and music loops (standard library only).

Writes 22.05 kHz mono 16-bit WAV files:
  assets/audio/sfx/<name>.wav   one file per action (see SFX below)
  assets/audio/music/<name>.wav forest, desert, ice (one loop per world), menu and map

Instruments are chip-style: square waves with a duty cycle, triangle, sine, and noise, shaped by
envelopes, pitch sweeps and a one-pole filter. Music is a 16th-note step sequence (lead, arpeggio,
bass, drums) rendered into a buffer of exactly the loop's length with wrap-around, so note tails
at the end continue at the start and the loop point is seamless. wall_slide and god_loop are
seamless loops too.

Run: python3 tools/make_audio.py            (everything)
     python3 tools/make_audio.py sfx        (effects only)
     python3 tools/make_audio.py music      (music only)
"""

import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SFX_DIR = os.path.join(ROOT, "assets", "audio", "sfx")
MUSIC_DIR = os.path.join(ROOT, "assets", "audio", "music")
SR = 22050
TAU = 2 * math.pi


# ----------------------------------------------------------------------------------------------
# building blocks


def n2f(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def nn(s):
    """'C4' -> 60."""
    name, octave = s[:-1], int(s[-1])
    return 12 * (octave + 1) + NOTE[name]


class Noise:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def __call__(self):
        return self.r.uniform(-1.0, 1.0)


def tone(dur, f0, f1=None, kind="square", duty=0.5, vol=1.0, attack=0.003, decay=None, release=0.02,
         vibrato=(0.0, 0.0), sweep="exp", seed=1, hold_noise=1):
    """One voice: a wave with an optional pitch sweep f0 -> f1 and a simple envelope.

    decay: None = flat sustain then release; a number = exponential decay time constant (s).
    kind: square, triangle, sine, saw, noise (white; hold_noise > 1 holds each value for that many
    samples, a crude pitch for noise).
    """
    n = int(dur * SR)
    out = [0.0] * n
    f1 = f0 if f1 is None else f1
    ph = 0.0
    noise = Noise(seed)
    nv = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / SR
        u = t / dur if dur > 0 else 0
        if sweep == "exp" and f0 > 0 and f1 > 0:
            f = f0 * (f1 / f0) ** u
        else:
            f = f0 + (f1 - f0) * u
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        ph = (ph + f / SR) % 1.0
        if kind == "square":
            # centred so narrow duty cycles carry no DC offset
            s = (1.0 if ph < duty else -1.0) - (2.0 * duty - 1.0)
        elif kind == "triangle":
            s = 4.0 * abs(ph - 0.5) - 1.0
        elif kind == "sine":
            s = math.sin(TAU * ph)
        elif kind == "saw":
            s = 2.0 * ph - 1.0
        else:
            if i % hold_noise == 0:
                nv = noise()
            s = nv
        # envelope
        if t < attack:
            e = t / attack
        elif decay is not None:
            e = math.exp(-(t - attack) / decay)
        else:
            e = 1.0
        if t > dur - release:
            e *= max(0.0, (dur - t) / release)
        out[i] = s * e * vol
    return out


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of the position 0..1."""
    y = [0.0] * len(x)
    prev = 0.0
    n = len(x)
    for i, v in enumerate(x):
        c = cutoff(i / n) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / SR)
        prev += a * (v - prev)
        y[i] = prev
    return y


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def mix(*parts, length=None):
    """parts: (samples, offset_seconds) or plain sample lists."""
    items = []
    for p in parts:
        if isinstance(p, tuple):
            items.append((p[0], int(p[1] * SR)))
        else:
            items.append((p, 0))
    n = length or max(len(s) + o for s, o in items)
    out = [0.0] * n
    for s, o in items:
        for i, v in enumerate(s):
            j = i + o
            if j < n:
                out[j] += v
    return out


def seq(notes, kind="square", duty=0.5, vol=0.5, decay=0.12, gap=0.0):
    """A little melody: list of (note name or midi, duration s)."""
    parts = []
    t = 0.0
    for note, d in notes:
        if note is not None:
            m = nn(note) if isinstance(note, str) else note
            parts.append((tone(d + 0.05, n2f(m), kind=kind, duty=duty, vol=vol, decay=decay, release=0.03), t))
        t += d + gap
    return mix(*parts)


def scale_vol(x, k):
    return [v * k for v in x]


def normalise(x, peak=0.85, max_rms=0.3):
    """Scales to the given peak, but keeps sustained (loud) sounds at a similar loudness."""
    m = max(1e-9, max(abs(v) for v in x))
    rms = max(1e-9, math.sqrt(sum(v * v for v in x) / max(1, len(x))))
    k = min(peak / m, max_rms / rms)
    return [v * k for v in x]


def fade(x, fin=0.0, fout=0.0):
    n = len(x)
    a, b = int(fin * SR), int(fout * SR)
    y = list(x)
    for i in range(min(a, n)):
        y[i] *= i / a
    for i in range(min(b, n)):
        y[n - 1 - i] *= i / b
    return y


def trim_tail(x, threshold=0.002):
    """Drops the silent end of a one-shot (keeps files small)."""
    n = len(x)
    while n > 1 and abs(x[n - 1]) < threshold:
        n -= 1
    return x[:n]


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        data += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(data))


def loop_render(length_s, parts):
    """Adds parts into a buffer of exactly length_s seconds with wrap-around (seamless loops)."""
    n = int(round(length_s * SR))
    out = [0.0] * n
    for s, o in parts:
        o = int(round(o * SR))
        for i, v in enumerate(s):
            out[(i + o) % n] += v
    return out


# ----------------------------------------------------------------------------------------------
# effects


def sfx_jump():
    return tone(0.16, 280, 720, "square", 0.5, 0.6, decay=0.08)


def sfx_double_jump():
    a = tone(0.09, 500, 900, "square", 0.25, 0.5, decay=0.05)
    b = tone(0.14, 700, 1400, "square", 0.25, 0.5, decay=0.07)
    s = tone(0.2, 2400, 3200, "triangle", vol=0.15, decay=0.06)
    return mix(a, (b, 0.07), (s, 0.1))


def sfx_land():
    thump = tone(0.1, 140, 55, "sine", vol=0.9, decay=0.04)
    dust = lowpass(tone(0.08, 1, kind="noise", vol=0.6, decay=0.025, seed=3), 1800)
    return mix(thump, dust)


def sfx_land_heavy():
    boom = tone(0.45, 95, 32, "sine", vol=1.0, decay=0.14)
    crunch = lowpass(tone(0.3, 1, kind="noise", vol=0.9, decay=0.07, seed=4), 1200)
    rumble = lowpass(tone(0.5, 1, kind="noise", vol=0.5, decay=0.2, seed=5), 300)
    return mix(boom, crunch, rumble)


def sfx_wall_slide():
    # a seamless 0.8 s scrape loop: filtered noise with a slow flutter
    dur = 0.8
    n = tone(dur + 0.1, 1, kind="noise", vol=1.0, release=0.0001, seed=6)
    n = lowpass(highpass(n, 900), 3500)
    body = [v * (0.7 + 0.3 * math.sin(TAU * 10 * i / SR)) for i, v in enumerate(n)]
    # cross-fade the extra tail into the start so the loop point has no click
    k = int(0.1 * SR)
    L = int(dur * SR)
    out = body[:L]
    for i in range(k):
        w = i / k
        out[i] = out[i] * w + body[L + i] * (1 - w)
    return out


def sfx_dodge():
    n = tone(0.3, 1, kind="noise", vol=1.0, attack=0.03, decay=0.12, seed=7)
    return lowpass(n, lambda u: 500 + 5000 * math.sin(math.pi * min(1, u * 1.3)))


def sfx_sword(variant):
    dur = 0.18 if variant == 1 else 0.24
    n = tone(dur, 1, kind="noise", vol=1.0, attack=0.01, decay=dur / 3, seed=8 + variant)
    sw = highpass(lowpass(n, lambda u: 1500 + 6000 * u if variant == 1 else 6000 - 4000 * u), 700)
    ring = tone(0.25, 2600 if variant == 1 else 1900, kind="sine", vol=0.12, decay=0.08)
    return mix(sw, (ring, 0.03))


def sfx_dart_throw():
    f = highpass(tone(0.1, 1, kind="noise", vol=0.8, decay=0.03, seed=11), 2000)
    b = tone(0.07, 1300, 800, "square", 0.25, 0.25, decay=0.03)
    return mix(f, b)


def sfx_power_dart():
    arp = seq([(n, 0.035) for n in ("C5", "E5", "G5", "C6", "E6")], "square", 0.25, 0.35, decay=0.05)
    w = lowpass(tone(0.35, 1, kind="noise", vol=0.8, attack=0.05, decay=0.12, seed=12), lambda u: 800 + 4000 * u)
    return mix(arp, (w, 0.12))


def sfx_hit():
    n = lowpass(tone(0.1, 1, kind="noise", vol=1.0, decay=0.03, seed=13), 4000)
    c = tone(0.12, 220, 70, "square", 0.5, 0.5, decay=0.04)
    return mix(n, c)


def sfx_hurt():
    return tone(0.32, 620, 190, "square", 0.5, 0.55, decay=0.15, vibrato=(28, 0.06))


def sfx_death():
    notes = [("G4", 0.12), ("E4", 0.12), ("C4", 0.14), ("A3", 0.16), ("F3", 0.18), ("D3", 0.4)]
    m = seq(notes, "square", 0.5, 0.45, decay=0.15)
    b = tone(1.1, n2f(nn("D2")), kind="triangle", vol=0.4, decay=0.5)
    return mix(m, (b, 0.2))


def sfx_coin():
    a = tone(0.07, n2f(nn("B5")), kind="square", duty=0.5, vol=0.45, release=0.005)
    b = tone(0.28, n2f(nn("E6")), kind="square", duty=0.5, vol=0.45, decay=0.1)
    return mix(a, (b, 0.07))


def sfx_scroll():
    notes = [(n, 0.06) for n in ("C5", "E5", "G5", "C6", "E6", "G6")]
    m = seq(notes, "triangle", vol=0.6, decay=0.2)
    s = seq([(n, 0.05) for n in ("G6", "C7", "E7", "G7")], "square", 0.125, 0.12, decay=0.1)
    pad = tone(0.7, n2f(nn("C5")), kind="triangle", vol=0.25, attack=0.05, decay=0.3)
    return mix(m, (s, 0.3), (pad, 0.15))


def sfx_key():
    return seq([("A5", 0.06), ("E6", 0.06), ("A6", 0.25)], "square", 0.25, 0.4, decay=0.12)


def sfx_heart():
    a = tone(0.16, n2f(nn("E5")), kind="triangle", vol=0.7, decay=0.1)
    b = tone(0.3, n2f(nn("A5")), kind="triangle", vol=0.7, decay=0.15, vibrato=(7, 0.01))
    return mix(a, (b, 0.12))


def sfx_gate_open():
    grind = lowpass(tone(1.0, 1, kind="noise", vol=0.6, attack=0.1, release=0.15, seed=14), 500)
    grind = [v * (0.6 + 0.4 * math.sin(TAU * 14 * i / SR)) for i, v in enumerate(grind)]
    hum = tone(1.0, 55, 70, "saw", vol=0.25, attack=0.1, release=0.2)
    thunk = mix(tone(0.25, 110, 45, "sine", vol=0.9, decay=0.08),
                lowpass(tone(0.15, 1, kind="noise", vol=0.6, decay=0.04, seed=15), 1500))
    return mix(grind, lowpass(hum, 900), (thunk, 0.95))


def sfx_spring():
    return tone(0.42, 180, 620, "triangle", vol=0.8, decay=0.2, vibrato=(22, 0.12))


def sfx_checkpoint():
    m = seq([("C5", 0.08), ("E5", 0.08), ("G5", 0.08), ("C6", 0.4)], "square", 0.25, 0.35, decay=0.2)
    bell = tone(0.8, n2f(nn("C7")), kind="sine", vol=0.15, decay=0.3)
    return mix(m, (bell, 0.24))


def sfx_click():
    return tone(0.035, 1100, 900, "square", 0.5, 0.4, decay=0.012, release=0.005)


def sfx_pause():
    return seq([("E5", 0.06), ("B4", 0.12)], "square", 0.5, 0.35, decay=0.06)


def sfx_continue():
    return seq([("B4", 0.06), ("E5", 0.06), ("B5", 0.16)], "square", 0.5, 0.35, decay=0.08)


def sfx_game_over():
    mel = seq([("E4", 0.25), ("D#4", 0.25), ("D4", 0.25), ("C#4", 0.9)], "square", 0.5, 0.35, decay=0.35)
    bass = seq([("A2", 0.5), ("G#2", 0.5), ("A2", 0.9)], "triangle", vol=0.5, decay=0.5)
    return fade(mix(mel, bass), 0, 0.3)


def sfx_finish():
    t3 = 0.09
    mel = seq([("C5", t3), ("E5", t3), ("G5", t3), ("C6", 0.3), ("G5", 0.12), ("C6", 0.9)], "square", 0.5, 0.35,
              decay=0.4)
    har = seq([("E4", t3), ("G4", t3), ("C5", t3), ("E5", 0.3), ("E5", 0.12), ("E5", 0.9)], "square", 0.25, 0.2,
              decay=0.4)
    bass = seq([("C3", 0.27), ("G2", 0.42), ("C3", 0.9)], "triangle", vol=0.5, decay=0.5)
    roll = [v * 0.5 for v in lowpass(tone(0.5, 1, kind="noise", vol=0.5, attack=0.3, decay=0.1, seed=16), 3000)]
    crash = highpass(tone(1.0, 1, kind="noise", vol=0.35, decay=0.3, seed=17), 3000)
    return fade(mix(mel, har, bass, (crash, 0.69), roll), 0, 0.2)


def sfx_explosion():
    n = lowpass(tone(1.0, 1, kind="noise", vol=1.0, decay=0.25, seed=18), lambda u: 2500 * (1 - u) + 200)
    boom = tone(0.8, 70, 28, "sine", vol=1.0, decay=0.25)
    crackle = highpass(tone(0.5, 1, kind="noise", vol=0.4, decay=0.1, seed=19, hold_noise=30), 1500)
    return mix(n, boom, crackle)


def sfx_enemy_hit():
    a = tone(0.1, 340, 150, "square", 0.25, 0.5, decay=0.04)
    n = lowpass(tone(0.06, 1, kind="noise", vol=0.6, decay=0.02, seed=20), 3000)
    return mix(a, n)


def sfx_enemy_death():
    poof = lowpass(tone(0.4, 1, kind="noise", vol=0.8, decay=0.12, seed=21), lambda u: 3000 * (1 - u) + 300)
    down = tone(0.35, 520, 90, "square", 0.5, 0.4, decay=0.15)
    return mix(down, (poof, 0.05))


def sfx_enemy_alert():
    # two quick rising chirps: "!"
    return seq([("E5", 0.05), ("B5", 0.09)], "square", 0.25, 0.35, decay=0.06)


def sfx_enemy_shoot():
    puff = lowpass(tone(0.12, 1, kind="noise", vol=0.7, decay=0.04, seed=23), 2200)
    pop = tone(0.08, 700, 260, "square", 0.5, 0.35, decay=0.03)
    return mix(puff, pop)


def sfx_enemy_swing():
    return highpass(lowpass(tone(0.16, 1, kind="noise", vol=0.7, attack=0.03, decay=0.06, seed=24),
                            lambda u: 1800 * (1 - u) + 600), 300)


def sfx_respawn():
    up = tone(0.6, 300, 1200, "triangle", vol=0.5, attack=0.05, decay=0.3, vibrato=(12, 0.03))
    sp = seq([(n, 0.05) for n in ("C6", "E6", "G6", "C7")], "square", 0.125, 0.15, decay=0.1)
    return mix(up, (sp, 0.3))


def sfx_powerup():
    return seq([(n, 0.045) for n in ("C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6")], "square", 0.25, 0.35,
               decay=0.08)


def sfx_god_loop():
    # 1.0 s shimmering major chord, seamless
    dur = 1.0
    parts = []
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        f = round(n2f(nn(n)) * dur) / dur  # whole cycles per loop
        parts.append(([0.18 * math.sin(TAU * f * i / SR) * (0.6 + 0.4 * math.sin(TAU * (k + 2) * i / (SR * dur)))
                       for i in range(int(dur * SR))], 0))
    return loop_render(dur, parts)


def sfx_purchase():
    c = sfx_coin()
    ch = tone(0.4, n2f(nn("E7")), kind="sine", vol=0.3, decay=0.15)
    return mix(c, (ch, 0.12), (sfx_coin(), 0.15))


def sfx_upgrade():
    return seq([("C5", 0.07), ("G5", 0.07), ("D6", 0.07), ("A6", 0.25)], "square", 0.5, 0.35, decay=0.12)


def sfx_not_enough():
    return seq([("C3", 0.1), (None, 0.04), ("C3", 0.16)], "square", 0.5, 0.4, decay=0.1)


def sfx_time_warning():
    return seq([("A5", 0.08), (None, 0.06), ("A5", 0.08)], "square", 0.5, 0.35, decay=0.2)


def sfx_time_up():
    return tone(0.6, n2f(nn("A5")), n2f(nn("A4")), "square", 0.5, 0.4, release=0.1)


def sfx_jingle():
    mel = seq([("G4", 0.1), ("C5", 0.1), ("E5", 0.1), ("G5", 0.2), ("E5", 0.1), ("G5", 0.5)], "square", 0.25, 0.35,
              decay=0.25)
    bass = seq([("C3", 0.3), ("C3", 0.2), ("G2", 0.1), ("C3", 0.5)], "triangle", vol=0.5, decay=0.3)
    return fade(mix(mel, bass), 0, 0.15)


def sfx_menu_open():
    """The main menu's welcome the first time it opens: a rising arpeggio under a bell."""
    mel = seq([("C5", 0.08), ("E5", 0.08), ("G5", 0.08), ("C6", 0.3)], "square", 0.25, 0.3, decay=0.2)
    bell = tone(0.6, n2f(nn("G6")), kind="triangle", vol=0.25, attack=0.005, decay=0.4)
    bass = seq([("C3", 0.24), ("G3", 0.3)], "triangle", vol=0.45, decay=0.25)
    return fade(mix(mel, (bell, 0.24), bass), 0, 0.12)


def sfx_switch():
    return mix(tone(0.05, 900, 600, "square", 0.5, 0.35, decay=0.02),
               (tone(0.06, 1400, 1100, "square", 0.5, 0.3, decay=0.02), 0.05))


def sfx_bridge():
    creak = tone(0.5, 160, 120, "saw", vol=0.4, attack=0.02, decay=0.2, vibrato=(30, 0.08))
    rattle = lowpass(tone(0.5, 1, kind="noise", vol=0.5, decay=0.2, seed=22, hold_noise=12), 1500)
    return mix(lowpass(creak, 1200), rattle)


def sfx_trap_shake():
    rattle = lowpass(tone(0.45, 1, kind="noise", vol=0.5, decay=0.3, seed=31, hold_noise=20), 900)
    return mix(rattle, tone(0.45, 90, 70, "square", 0.3, 0.25, vibrato=(18, 0.2), decay=0.3))


def sfx_trap_smash():
    thud = tone(0.35, 120, 40, "triangle", vol=0.8, decay=0.12)
    crash = lowpass(tone(0.4, 1, kind="noise", vol=0.7, decay=0.1, seed=32, hold_noise=3), 3000)
    return mix(thud, crash)


def sfx_laser_zap():
    return mix(tone(0.12, 1800, 700, "square", 0.2, 0.35, decay=0.06),
               (tone(0.1, 2400, 1200, "saw", vol=0.2, decay=0.05), 0.02))


def sfx_spear():
    whoosh = highpass(tone(0.18, 1, kind="noise", vol=0.5, attack=0.02, decay=0.06, seed=33), 2500)
    return mix(whoosh, (tone(0.05, 700, 1300, "square", 0.5, 0.2, decay=0.02), 0.06))


def sfx_boulder():
    boom = tone(0.6, 70, 30, "triangle", vol=0.9, decay=0.25)
    rumble = lowpass(tone(0.6, 1, kind="noise", vol=0.6, decay=0.3, seed=34, hold_noise=8), 500)
    return mix(boom, rumble)


def sfx_prop_hurt():
    return mix(tone(0.1, 260, 180, "square", 0.4, 0.5, decay=0.04),
               lowpass(tone(0.08, 1, kind="noise", vol=0.4, decay=0.03, seed=35), 1800))


def sfx_prop_break():
    crack = lowpass(tone(0.35, 1, kind="noise", vol=0.7, decay=0.09, seed=36, hold_noise=2), 2600)
    pieces = [(tone(0.05, 500 + 90 * i, 300, "square", 0.5, 0.25, decay=0.02), 0.06 * i) for i in range(4)]
    return mix(crack, *pieces)


def sfx_wood_knock():
    return mix(tone(0.12, 330, 220, "triangle", vol=0.7, decay=0.05),
               (tone(0.1, 250, 170, "triangle", vol=0.5, decay=0.05), 0.07))


def sfx_siren():
    # One second that loops seamlessly: a rising and falling wail.
    n = SR
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        u = i / n
        f = 620 + 280 * math.sin(TAU * u)
        ph = (ph + f / SR) % 1.0
        out[i] = (1.0 if ph < 0.4 else -1.0) * 0.35
    return lowpass(out, 3500)


def sfx_wave_show():
    return seq([("C4", 0.09), ("G3", 0.09), ("C3", 0.2)], "square", 0.3, 0.45, decay=0.1)


def sfx_wave_clean():
    return seq([("C5", 0.08), ("E5", 0.08), ("G5", 0.08), ("C6", 0.25)], "square", 0.25, 0.4, decay=0.12)


def sfx_frog_jump():
    # a rubbery boing: a quick rising blip over a soft thump
    boing = tone(0.16, 260, 620, "triangle", vol=0.6, decay=0.08, vibrato=(30, 0.04))
    return mix(tone(0.06, 110, 70, "sine", vol=0.5, decay=0.03), (boing, 0.01))


def sfx_spider_drop():
    # the thread paying out: a falling whistle with a dry rustle
    whistle = tone(0.22, 1500, 500, "sine", vol=0.35, decay=0.12)
    rustle = highpass(tone(0.2, 1, kind="noise", vol=0.3, decay=0.08, seed=41), 3500)
    return mix(whistle, rustle)


def sfx_mine_burst():
    # a sharp close burst, shorter and higher than the big explosion
    crack = highpass(tone(0.25, 1, kind="noise", vol=0.9, decay=0.07, seed=42, hold_noise=2), 900)
    thump = tone(0.3, 140, 45, "triangle", vol=0.8, decay=0.1)
    return mix(crack, thump)


def sfx_bomb_beep():
    # one beep of a primed bomb; looped while it blinks
    return mix(tone(0.07, 1760, kind="square", duty=0.5, vol=0.3, decay=0.05), length=int(0.25 * SR))


# ---- the small enemy kinds: fish, worm, hanging monster, fire spirit, chaser ----


def sfx_splash():
    # water thrown up: a noise burst falling in pitch, with a few drops after it
    body = lowpass(tone(0.45, 1, kind="noise", vol=0.9, decay=0.12, seed=41), lambda u: 4500 * (1 - u) + 400)
    drops = [(tone(0.05, 900 - 120 * i, 1400 - 150 * i, "sine", vol=0.35, decay=0.02), 0.12 + 0.07 * i)
             for i in range(4)]
    return mix(body, *drops)


def sfx_squish():
    goo = lowpass(tone(0.25, 1, kind="noise", vol=0.7, decay=0.07, seed=42, hold_noise=6), 900)
    down = tone(0.22, 300, 70, "triangle", vol=0.6, decay=0.08)
    return mix(goo, down)


def sfx_drop():
    # a rope let go: a falling whistle and a creak
    whistle = tone(0.35, 1200, 300, "sine", vol=0.4, decay=0.2)
    creak = tone(0.12, 110, 90, "saw", vol=0.35, decay=0.06)
    return mix(creak, (whistle, 0.04))


def sfx_fire_whoosh():
    rush = lowpass(tone(0.5, 1, kind="noise", vol=0.8, attack=0.12, decay=0.18, seed=43), lambda u: 800 + 2200 * u)
    return highpass(rush, 200)


def sfx_burst():
    pop = tone(0.08, 900, 200, "square", 0.5, 0.4, decay=0.03)
    fizz = highpass(tone(0.35, 1, kind="noise", vol=0.6, decay=0.1, seed=44), 2500)
    return mix(pop, (fizz, 0.02))


def sfx_engine_loop():
    # one second that loops: a low motor with a steady putter
    n = SR
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        u = i / n
        ph = (ph + 55.0 / SR) % 1.0
        putter = 0.6 + 0.4 * math.sin(TAU * 12 * u)
        out[i] = (2.0 * ph - 1.0) * 0.5 * putter
    return lowpass(out, 700)


def sfx_horn():
    return mix(tone(0.4, 233, kind="saw", vol=0.45, release=0.08), tone(0.4, 294, kind="saw", vol=0.35, release=0.08))


SFX = {
    "jump": sfx_jump, "double_jump": sfx_double_jump, "land": sfx_land, "land_heavy": sfx_land_heavy,
    "wall_slide": sfx_wall_slide, "dodge": sfx_dodge, "sword1": lambda: sfx_sword(1), "sword2": lambda: sfx_sword(2),
    "dart_throw": sfx_dart_throw, "power_dart": sfx_power_dart, "hit": sfx_hit, "hurt": sfx_hurt, "death": sfx_death,
    "menu_open": sfx_menu_open, "coin": sfx_coin, "scroll": sfx_scroll, "key": sfx_key, "heart": sfx_heart, "gate_open": sfx_gate_open,
    "spring": sfx_spring, "checkpoint": sfx_checkpoint, "click": sfx_click, "pause": sfx_pause,
    "continue": sfx_continue, "game_over": sfx_game_over, "finish": sfx_finish, "explosion": sfx_explosion,
    "enemy_hit": sfx_enemy_hit, "enemy_death": sfx_enemy_death, "enemy_alert": sfx_enemy_alert,
    "enemy_shoot": sfx_enemy_shoot, "enemy_swing": sfx_enemy_swing, "respawn": sfx_respawn, "powerup": sfx_powerup,
    "god_loop": sfx_god_loop, "purchase": sfx_purchase, "upgrade": sfx_upgrade, "not_enough": sfx_not_enough,
    "time_warning": sfx_time_warning, "time_up": sfx_time_up, "jingle": sfx_jingle, "switch": sfx_switch,
    "bridge": sfx_bridge, "trap_shake": sfx_trap_shake, "trap_smash": sfx_trap_smash, "laser_zap": sfx_laser_zap,
    "spear": sfx_spear, "boulder": sfx_boulder, "prop_hurt": sfx_prop_hurt, "prop_break": sfx_prop_break,
    "wood_knock": sfx_wood_knock, "siren": sfx_siren, "wave_show": sfx_wave_show, "wave_clean": sfx_wave_clean,
    "frog_jump": sfx_frog_jump, "spider_drop": sfx_spider_drop, "mine_burst": sfx_mine_burst,
    "bomb_beep": sfx_bomb_beep,
}
LOOPS = {"wall_slide", "god_loop", "siren", "bomb_beep"}
SFX.update({"splash": sfx_splash, "squish": sfx_squish, "drop": sfx_drop, "fire_whoosh": sfx_fire_whoosh,
            "burst": sfx_burst, "engine_loop": sfx_engine_loop, "horn": sfx_horn})
LOOPS |= {"engine_loop"}


# ----------------------------------------------------------------------------------------------
# music

# voices


def v_lead(f, dur, duty=0.25, vol=0.22, vib=True):
    return tone(dur, f, kind="square", duty=duty, vol=vol, attack=0.005, decay=max(0.08, dur * 0.9), release=0.03,
                vibrato=(5.5, 0.006) if vib and dur > 0.25 else (0, 0))


def v_bell(f, dur, vol=0.25):
    a = tone(dur + 0.4, f, kind="triangle", vol=vol, decay=0.35, release=0.05)
    b = tone(dur + 0.2, f * 2, kind="sine", vol=vol * 0.35, decay=0.15, release=0.05)
    return mix(a, b)


def v_arp(f, dur, vol=0.07):
    return tone(dur, f, kind="square", duty=0.125, vol=vol, decay=dur * 0.6, release=0.01)


def v_bass(f, dur, vol=0.38):
    return tone(dur, f, kind="triangle", vol=vol, attack=0.004, decay=max(0.1, dur * 1.2), release=0.02)


def v_kick():
    return tone(0.16, 150, 45, "sine", vol=0.7, decay=0.06)


def v_snare(seed):
    n = highpass(tone(0.14, 1, kind="noise", vol=0.35, decay=0.045, seed=seed), 1200)
    t = tone(0.06, 220, 170, "triangle", vol=0.25, decay=0.03)
    return mix(n, t)


def v_hat(seed, open_=False):
    return highpass(tone(0.12 if open_ else 0.04, 1, kind="noise", vol=0.12, decay=0.04 if open_ else 0.012,
                         seed=seed), 6000)


def v_shaker(seed):
    return highpass(tone(0.06, 1, kind="noise", vol=0.08, attack=0.02, decay=0.015, seed=seed), 4000)


def chord_tones(root, quality):
    iv = {"maj": (0, 4, 7), "min": (0, 3, 7), "dim": (0, 3, 6), "sus": (0, 5, 7), "maj7": (0, 4, 7, 11),
          "min7": (0, 3, 7, 10), "dom7": (0, 4, 7, 10)}[quality]
    return [root + i for i in iv]


def melody(rng, scale, chords, bars, steps_per_bar, low, high, rhythm_bank, phrase):
    """Deterministic tune: chord tones on strong steps, scale steps between, phrase A A' B A.

    Returns a list of (step, length_in_steps, midi).
    """
    pitches = [p for p in range(low, high + 1) if p % 12 in scale]
    out = []
    motifs = {}
    cur = pitches[len(pitches) // 2]
    direction = 1
    for bar in range(bars):
        label = phrase[bar % len(phrase)]
        chord = chords[bar % len(chords)]
        ct = {p % 12 for p in chord}
        if label in motifs and label.isupper():
            # repeat the motif, transposed to fit the chord (same rhythm, nearest chord tones)
            for (st, ln, p) in motifs[label]:
                q = p
                if st % 4 == 0 and q % 12 not in ct:
                    q = min((x for x in pitches if x % 12 in ct), key=lambda x: abs(x - p))
                out.append((bar * steps_per_bar + st, ln, q))
            continue
        rhythm = rhythm_bank[rng.randrange(len(rhythm_bank))]
        notes = []
        st = 0
        for ln in rhythm:
            if ln < 0:  # rest
                st += -ln
                continue
            if st % 4 == 0:
                cands = [x for x in pitches if x % 12 in ct and abs(x - cur) <= 7]
            else:
                cands = [x for x in pitches if abs(x - cur) <= 4]
            if not cands:
                cands = pitches
            # a wandering contour: keep a direction, turn at the edges or now and then, avoid
            # repeating a note, prefer small leaps
            if cur >= high - 2 or (cur > low + 3 and rng.random() < 0.25):
                direction = -1
            elif cur <= low + 2 or rng.random() < 0.25:
                direction = 1
            want = rng.choice((1, 2, 2, 3, 4))

            def score(x):
                d = x - cur
                sc = abs(abs(d) - want)
                if d == 0:
                    sc += 3.0
                elif (d > 0) != (direction > 0):
                    sc += 2.0
                return sc + rng.random() * 1.5

            cands.sort(key=score)
            cur = cands[0]
            notes.append((st, ln, cur))
            st += ln
        motifs[label.upper()] = notes
        for (s, ln, p) in notes:
            out.append((bar * steps_per_bar + s, ln, p))
    return out


SONGS = {
    # bpm, key root, scale degrees, chords (root offset, quality) one per bar, bars, drum style
    "forest": dict(bpm=140, root=nn("G3"), scale=(0, 2, 4, 5, 7, 9, 11), bars=6, seed=11,
                   chords=[(0, "maj"), (-5, "maj"), (-3, "min"), (-7, "maj"), (0, "maj"), (2, "maj")],
                   phrase="ABAC", lead_range=(nn("D5"), nn("D6")), duty=0.25, drums="bouncy", bell=False),
    "desert": dict(bpm=96, root=nn("D3"), scale=(0, 1, 4, 5, 7, 8, 10), bars=4, seed=23,
                   chords=[(0, "maj"), (1, "maj"), (-2, "min"), (1, "maj")],
                   phrase="ABAC", lead_range=(nn("A4"), nn("A5")), duty=0.5, drums="tribal", bell=False),
    "ice": dict(bpm=92, root=nn("E3"), scale=(0, 2, 3, 5, 7, 8, 10), bars=4, seed=37,
                chords=[(0, "min7"), (-4, "maj7"), (-7, "maj"), (-2, "dom7")],
                phrase="AB", lead_range=(nn("B4"), nn("B5")), duty=0.5, drums="soft", bell=True),
    "map": dict(bpm=112, root=nn("F3"), scale=(0, 2, 4, 5, 7, 9, 10), bars=4, seed=17,
                chords=[(0, "maj"), (5, "maj"), (-2, "maj"), (0, "maj")],
                phrase="ABAB", lead_range=(nn("C5"), nn("C6")), duty=0.25, drums="light", bell=False),
    "menu": dict(bpm=96, root=nn("C4"), scale=(0, 2, 4, 5, 7, 9, 11), bars=4, seed=5,
                 chords=[(0, "maj7"), (-3, "min7"), (5, "maj7"), (7, "dom7")],
                 phrase="ABAC", lead_range=(nn("E5"), nn("E6")), duty=0.25, drums="light", bell=True),
}

RHYTHMS = [
    [4, 2, 2, 4, 4, 2, 2],
    [2, 2, 2, 2, 4, -2, 2, 2, 2],
    [6, 2, 4, 4, 4, 4, 4, 4],  # spills into a longer phrase (trimmed by the bar)
    [4, 4, 2, 2, 4, 8],
    [3, 3, 2, 4, 4, 2, 2, 4, 4],
    [8, 4, 4, 8, 8],
]


def make_song(name):
    S = SONGS[name]
    rng = random.Random(S["seed"])
    step = 60.0 / S["bpm"] / 4  # a 16th note
    spb = 16
    bars = S["bars"]
    length = bars * spb * step
    chords = [chord_tones(S["root"] + r, q) for (r, q) in S["chords"]]
    rb = [[ln for ln in r] for r in RHYTHMS]
    # trim rhythms to one bar
    bank = []
    for r in rb:
        tot, t = 0, []
        for ln in r:
            a = abs(ln)
            if tot + a > spb:
                break
            t.append(ln)
            tot += a
        if tot < spb:
            t.append(spb - tot)
        bank.append(t)
    scale = {(S["root"] + d) % 12 for d in S["scale"]}
    mel = melody(rng, scale, chords, bars, spb, S["lead_range"][0], S["lead_range"][1], bank, S["phrase"])
    parts = []
    for (st, ln, p) in mel:
        dur = ln * step
        if S["bell"]:
            parts.append((v_bell(n2f(p), dur, 0.2), st * step))
            parts.append((v_lead(n2f(p + 12), dur * 0.9, 0.5, 0.05, vib=False), st * step + 0.002))
        else:
            parts.append((v_lead(n2f(p), dur * 0.92, S["duty"], 0.2), st * step))
            # a quiet echo an eighth later gives some space
            parts.append((v_lead(n2f(p), dur * 0.6, S["duty"], 0.06), st * step + 3 * step))
    for bar in range(bars):
        ch = chords[bar]
        t0 = bar * spb * step
        # arpeggio
        arp = [ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[1] + 12] if len(ch) == 3 else [c + 12 for c in ch]
        for k in range(spb):
            if name == "ice" and k % 2:
                continue
            parts.append((v_arp(n2f(arp[k % len(arp)] + (12 if name == "menu" else 0)), step * (2 if name == "ice" else 1),
                                0.05 if name in ("ice", "menu") else 0.06), t0 + k * step))
        # bass
        r = ch[0] - 12
        if name == "forest":
            pat = [(0, 2, r), (4, 2, r + 12), (8, 2, r), (10, 2, r + 7), (12, 2, r + 12), (14, 2, r + 7)]
        elif name == "desert":
            pat = [(0, 3, r), (3, 3, r), (6, 2, r + 7), (8, 3, r), (11, 3, r + 1), (14, 2, r + 7)]
        elif name == "ice":
            pat = [(0, 8, r), (8, 6, r + 7), (14, 2, r + 12)]
        else:
            pat = [(0, 4, r), (6, 2, r + 7), (8, 4, r + 12), (12, 4, r + 7)]
        for (st, ln, p) in pat:
            parts.append((v_bass(n2f(p), ln * step * 0.95), t0 + st * step))
        # drums
        for k in range(spb):
            t = t0 + k * step
            seed = bar * 16 + k
            d = S["drums"]
            if d == "bouncy":
                if k in (0, 8, 10):
                    parts.append((v_kick(), t))
                if k in (4, 12):
                    parts.append((v_snare(seed), t))
                if k % 2 == 0:
                    parts.append((v_hat(seed, k % 4 == 2), t))
            elif d == "tribal":
                if k in (0, 3, 6, 8, 11):
                    parts.append((scale_vol(v_kick(), 0.8), t))
                if k in (4, 12) or (k == 14 and bar % 2):
                    parts.append((v_snare(seed), t))
                parts.append((v_shaker(seed), t))
            elif d == "soft":
                if k == 0:
                    parts.append((scale_vol(v_kick(), 0.6), t))
                if k == 8:
                    parts.append((scale_vol(v_snare(seed), 0.5), t))
                if k % 4 == 2:
                    parts.append((v_hat(seed, True), t))
            else:
                if k in (0, 7, 10):
                    parts.append((scale_vol(v_kick(), 0.7), t))
                if k in (4, 12):
                    parts.append((scale_vol(v_snare(seed), 0.6), t))
                if k % 2 == 0:
                    parts.append((scale_vol(v_hat(seed), 0.8), t))
        # pad for the slow songs
        if S["bell"]:
            for p in ch:
                pad = tone(spb * step, n2f(p), kind="triangle", vol=0.045, attack=0.3, release=0.3)
                parts.append((pad, t0))
    out = loop_render(length, parts)
    out = lowpass(out, 7000)
    return normalise(out, 0.8), length


def main():
    what = sys.argv[1:] or ["sfx", "music"]
    if "sfx" in what:
        for name, fn in SFX.items():
            x = fn()
            if name not in LOOPS:
                x = fade(x, 0, 0.01)
            x = normalise(x, 0.8 if name not in ("click", "wall_slide", "god_loop", "siren", "engine_loop") else 0.6)
            if name not in LOOPS:
                x = fade(trim_tail(x), 0, 0.005)
            write_wav(os.path.join(SFX_DIR, name + ".wav"), x)
            print("sfx   %-14s %5.2f s" % (name, len(x) / SR))
    if "music" in what:
        for name in SONGS:
            x, length = make_song(name)
            write_wav(os.path.join(MUSIC_DIR, name + ".wav"), x)
            print("music %-14s %5.2f s" % (name, length))


if __name__ == "__main__":
    main()
