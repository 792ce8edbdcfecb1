"""The first boss fight's music and sounds, made with the building blocks of tools/make_audio.py.

Writes assets/audio/music/boss.wav and assets/audio/sfx/boss_*.wav.

Run: python3 tools/make_boss_audio.py
"""
import os

import make_audio as au
from make_audio import fade, highpass, lowpass, mix, normalise, seq, tone, trim_tail, write_wav

au.SONGS["boss"] = dict(bpm=164, root=au.nn("A2"), scale=(0, 2, 3, 5, 7, 8, 11), bars=4, seed=61,
                        chords=[(0, "min"), (-4, "maj"), (-2, "maj"), (-5, "maj")],
                        phrase="ABAC", lead_range=(au.nn("A4"), au.nn("A5")), duty=0.5, drums="tribal", bell=False)


def roar():
    growl = lowpass(tone(0.9, 1, kind="noise", vol=0.9, attack=0.08, decay=0.4, seed=71, hold_noise=6), 900)
    low = tone(0.9, 110, 70, "sawtooth", vol=0.5, attack=0.05, decay=0.4, vibrato=(18, 0.06))
    return mix(growl, low)


def punch():
    swish = highpass(tone(0.18, 1, kind="noise", vol=0.6, attack=0.04, decay=0.06, seed=72), 500)
    thud = tone(0.2, 120, 45, "sine", vol=1.0, decay=0.08)
    return mix(swish, (thud, 0.1))


def hurt():
    return mix(tone(0.25, 220, 120, "square", 0.5, 0.45, decay=0.1, vibrato=(25, 0.08)),
               lowpass(tone(0.12, 1, kind="noise", vol=0.5, decay=0.05, seed=73), 2500))


def die():
    return mix(tone(1.4, 160, 40, "sawtooth", vol=0.6, attack=0.05, decay=0.7, vibrato=(8, 0.05)),
               lowpass(tone(1.2, 1, kind="noise", vol=0.5, decay=0.5, seed=74), 700))


def vanish():
    return mix(tone(0.5, 1400, 300, "triangle", vol=0.45, decay=0.25, vibrato=(30, 0.05)),
               highpass(tone(0.4, 1, kind="noise", vol=0.3, decay=0.2, seed=75), 4000))


def throw():
    return highpass(lowpass(tone(0.25, 1, kind="noise", vol=0.8, attack=0.05, decay=0.1, seed=76),
                            lambda u: 2400 * (1 - u) + 500), 250)


def rush():
    return mix(tone(0.7, 200, 900, "square", 0.25, 0.35, attack=0.05, decay=0.3),
               highpass(tone(0.7, 1, kind="noise", vol=0.4, attack=0.1, decay=0.3, seed=77), 1500))


def slam():
    boom = tone(0.6, 80, 30, "sine", vol=1.0, decay=0.2)
    crack = lowpass(tone(0.5, 1, kind="noise", vol=0.8, decay=0.15, seed=78), lambda u: 3000 * (1 - u) + 200)
    return mix(boom, crack)


def flame():
    return lowpass(tone(0.8, 1, kind="noise", vol=0.9, attack=0.05, decay=0.5, seed=79, hold_noise=3),
                   lambda u: 1800 * (1 - u) + 400)


def windup():
    return tone(0.8, 180, 720, "triangle", vol=0.5, attack=0.1, decay=0.4, vibrato=(10, 0.04))


def dive():
    return highpass(tone(0.6, 1, kind="noise", vol=0.8, attack=0.15, decay=0.2, seed=80), lambda u: 600 + 2400 * u)


def spread():
    return seq([("A5", 0.04), ("E6", 0.04), ("A6", 0.12)], "square", 0.25, 0.4, decay=0.1)


def tornado():
    return mix(highpass(tone(1.2, 1, kind="noise", vol=0.7, attack=0.2, decay=0.6, seed=81), 900),
               tone(1.2, 300, 500, "triangle", vol=0.3, vibrato=(6, 0.2)))


def boomerang():
    return mix(*[(tone(0.07, 900, 500, "square", 0.5, 0.25, decay=0.03), i * 0.09) for i in range(6)])


def catch():
    return seq([("E5", 0.05), ("A5", 0.09)], "square", 0.5, 0.35, decay=0.05)


SFX = {"boss_roar": roar, "boss_punch": punch, "boss_hurt": hurt, "boss_die": die, "boss_vanish": vanish,
       "boss_throw": throw, "boss_rush": rush, "boss_slam": slam, "boss_flame": flame, "boss_windup": windup,
       "boss_dive": dive, "boss_spread": spread, "boss_tornado": tornado, "boss_boomerang": boomerang,
       "boss_catch": catch}


def main():
    for name, fn in SFX.items():
        x = normalise(fade(fn(), 0, 0.01), 0.8)
        write_wav(os.path.join(au.SFX_DIR, name + ".wav"), fade(trim_tail(x), 0, 0.005))
        print("sfx   %-14s %5.2f s" % (name, len(x) / au.SR))
    x, length = au.make_song("boss")
    write_wav(os.path.join(au.MUSIC_DIR, "boss.wav"), x)
    print("music %-14s %5.2f s" % ("boss", length))


if __name__ == "__main__":
    main()
