#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into assets/audio (mono, 16-bit, 22050 Hz).

Run from anywhere:  python3 tools/gen_sounds.py [--out DIR]
Only the standard library is used; the output is the same on every run (fixed noise seed).
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def envelope(n, attack, release, i):
    """Linear attack, exponential-ish release, in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    left = n - i
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r * r


def square(phase, duty=0.5):
    return 1.0 if (phase % 1.0) < duty else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


class Noise:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.low = 0.0

    def white(self):
        return self.rng.uniform(-1.0, 1.0)

    def lowpass(self, amount):
        """One-pole low-pass: amount near 0 is dark, near 1 bright."""
        self.low += amount * (self.white() - self.low)
        return self.low


def sweep(seconds, f0, f1, shape, volume=0.5, attack=0.005, release=0.05):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t  # exponential glide
        phase += f / RATE
        out.append(volume * shape(phase) * envelope(n, attack * RATE, release * RATE, i))
    return out


def jump():
    return sweep(0.18, 220.0, 660.0, lambda p: square(p, 0.35), volume=0.35, release=0.08)


def land():
    n = int(0.14 * RATE)
    noise = Noise(2)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += (120.0 - 60.0 * t) / RATE
        s = 0.6 * math.sin(TAU * phase) + 0.5 * noise.lowpass(0.08)
        out.append(0.7 * s * envelope(n, 0.002 * RATE, 0.12 * RATE, i))
    return out


def coin():
    out = []
    for f, secs in ((988.0, 0.07), (1319.0, 0.22)):
        n = int(secs * RATE)
        for i in range(n):
            p = f * i / RATE
            out.append(0.3 * (0.7 * square(p, 0.5) + 0.3 * math.sin(TAU * p)) * envelope(n, 20, 0.6 * n, i))
    return out


def hit():
    n = int(0.16 * RATE)
    noise = Noise(4)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += (300.0 * (1.0 - 0.7 * t)) / RATE
        s = 0.55 * noise.lowpass(0.5) + 0.45 * square(phase, 0.5)
        out.append(0.6 * s * envelope(n, 0.001 * RATE, 0.14 * RATE, i))
    return out


def whoosh(seconds, seed, bright0, bright1, volume):
    n = int(seconds * RATE)
    noise = Noise(seed)
    out = []
    for i in range(n):
        t = i / n
        bright = bright0 + (bright1 - bright0) * t
        swell = math.sin(math.pi * t) ** 1.5  # rises and falls
        out.append(volume * noise.lowpass(bright) * swell * 2.5)
    return out


def sword_swing():
    return whoosh(0.26, 5, 0.05, 0.45, 0.5)


def dart_throw():
    # A short bright whoosh with a thin whistle on top.
    base = whoosh(0.15, 6, 0.3, 0.7, 0.35)
    n = len(base)
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += (1800.0 + 900.0 * t) / RATE
        base[i] += 0.08 * math.sin(TAU * phase) * math.sin(math.pi * t)
    return base


def button_click():
    n = int(0.05 * RATE)
    out = []
    for i in range(n):
        p = 1500.0 * i / RATE
        click = 0.8 if i < 12 else 0.0
        out.append(0.35 * (click + 0.6 * square(p, 0.5)) * envelope(n, 1, 0.04 * RATE, i))
    return out


def music_loop():
    """Eight seconds at 120 beats a minute: bass, arpeggio and a soft hat, looping cleanly."""
    bpm = 120.0
    beat = 60.0 / bpm
    bars = 4
    n = int(bars * 4 * beat * RATE)
    out = [0.0] * n
    # A minor - F major - C major - G major, one chord a bar.
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]

    def hz(note):
        return 440.0 * 2.0 ** ((note - 69) / 12.0)

    def add(start, seconds, freq, shape, volume, release):
        s0 = int(start * RATE)
        m = int(seconds * RATE)
        for i in range(m):
            j = s0 + i
            if j >= n:
                break
            out[j] += volume * shape(freq * i / RATE) * envelope(m, 30, release * m, i)

    noise = Noise(7)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        root = chord[0] - 12
        for b in range(4):  # bass on every beat, octave jump on the off beats
            add(t0 + b * beat, beat * 0.9, hz(root if b % 2 == 0 else root + 12), triangle, 0.28, 0.5)
        for k in range(16):  # sixteenth-note arpeggio
            note = chord[k % 3] + (12 if (k // 3) % 2 else 0)
            add(t0 + k * beat / 4, beat / 4 * 0.8, hz(note), lambda p: square(p, 0.25), 0.07, 0.7)
        for k in range(8):  # hats on the eighths
            s0 = int((t0 + k * beat / 2) * RATE)
            m = int(0.03 * RATE)
            for i in range(m):
                if s0 + i < n:
                    out[s0 + i] += 0.05 * noise.white() * (1.0 - i / m)
    return out


SOUNDS = {
    "jump": jump,
    "land": land,
    "coin": coin,
    "hit": hit,
    "sword_swing": sword_swing,
    "dart_throw": dart_throw,
    "button_click": button_click,
    "music_loop": music_loop,
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "audio"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(args.out, name + ".wav")
        write(path, make())
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
