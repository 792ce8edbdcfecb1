"""Sounds and fight music of the desert golem and the ice giant, and the arena gate's slam, made
with the instruments of tools/make_audio.py.

Writes assets/audio/sfx/golem_throw, golem_hurt, golem_dead, giant_dive, giant_hurt, giant_dead,
arena_gate.wav and assets/audio/music/boss_desert.wav, boss_ice.wav (seamless loops).

Run: python3 tools/make_golem_giant_sounds.py
"""

import math
import os

import make_audio as A
from make_audio import TAU, SR, highpass, lowpass, mix, nn, tone


def golem_throw():
    heave = tone(0.3, 90, 60, "saw", vol=0.4, attack=0.05, decay=0.15)
    whoosh = lowpass(tone(0.35, 1, kind="noise", vol=0.7, attack=0.08, decay=0.1, seed=41), lambda u: 600 + 2400 * u)
    return mix(lowpass(heave, 700), (whoosh, 0.12))


def golem_hurt():
    crack = highpass(tone(0.08, 1, kind="noise", vol=0.8, decay=0.02, seed=42), 1800)
    groan = tone(0.35, 120, 80, "square", 0.4, 0.35, decay=0.15)
    return mix(crack, lowpass(groan, 900))


def golem_dead():
    rumble = lowpass(tone(1.4, 1, kind="noise", vol=0.9, attack=0.02, decay=0.5, seed=43), 400)
    falls = [(lowpass(tone(0.2, 1, kind="noise", vol=0.8, decay=0.06, seed=44 + i), 1200), 0.15 * i + 0.1)
             for i in range(5)]
    moan = tone(1.0, 140, 45, "saw", vol=0.35, attack=0.02, decay=0.4)
    return mix(rumble, lowpass(moan, 600), *falls)


def giant_dive():
    screech = tone(0.55, 300, 1100, "square", 0.3, 0.25, attack=0.02, decay=0.3, vibrato=(18, 0.03))
    wind = highpass(tone(0.6, 1, kind="noise", vol=0.5, attack=0.1, decay=0.2, seed=51), 2500)
    return mix(lowpass(screech, 3500), wind)


def giant_hurt():
    chime = tone(0.3, 1400, 900, "triangle", vol=0.5, decay=0.1)
    crack = highpass(tone(0.1, 1, kind="noise", vol=0.7, decay=0.03, seed=52), 3000)
    grunt = tone(0.25, 180, 110, "square", 0.3, 0.3, decay=0.1)
    return mix(chime, crack, lowpass(grunt, 1000))


def giant_dead():
    shatter = [(tone(0.4, 2000 + 300 * i, 1200 + 200 * i, "triangle", vol=0.3, decay=0.12), 0.07 * i) for i in range(6)]
    fall = tone(1.0, 500, 60, "square", 0.5, 0.3, decay=0.4)
    thud = (tone(0.4, 80, 35, "sine", vol=1.0, decay=0.15), 0.9)
    return mix(lowpass(fall, 1500), thud, *shatter)


def arena_gate():
    grind = lowpass(tone(0.6, 1, kind="noise", vol=0.6, attack=0.05, release=0.1, seed=61), 450)
    grind = [v * (0.6 + 0.4 * math.sin(TAU * 18 * i / SR)) for i, v in enumerate(grind)]
    slam = mix(tone(0.35, 95, 40, "sine", vol=1.0, decay=0.1),
               lowpass(tone(0.2, 1, kind="noise", vol=0.7, decay=0.05, seed=62), 1800))
    return mix(grind, (slam, 0.6))


SFX = {"golem_throw": golem_throw, "golem_hurt": golem_hurt, "golem_dead": golem_dead, "giant_dive": giant_dive,
       "giant_hurt": giant_hurt, "giant_dead": giant_dead, "arena_gate": arena_gate}

SONGS = {
    # driving minor loops over the worlds' drums
    "boss_desert": dict(bpm=132, root=nn("D3"), scale=(0, 1, 4, 5, 7, 8, 10), bars=4, seed=71,
                        chords=[(0, "min"), (1, "maj"), (0, "min"), (-2, "maj")],
                        phrase="AABC", lead_range=(nn("D5"), nn("D6")), duty=0.125, drums="tribal", bell=False),
    "boss_ice": dict(bpm=126, root=nn("E3"), scale=(0, 2, 3, 5, 7, 8, 11), bars=4, seed=73,
                     chords=[(0, "min"), (-4, "maj"), (-1, "dim"), (0, "min")],
                     phrase="AABC", lead_range=(nn("B4"), nn("B5")), duty=0.25, drums="bouncy", bell=True),
}


def main():
    for name, fn in SFX.items():
        x = A.normalise(A.fade(fn(), 0, 0.01), 0.8)
        A.write_wav(os.path.join(A.SFX_DIR, name + ".wav"), A.fade(A.trim_tail(x), 0, 0.005))
        print("wrote sfx", name)
    A.SONGS.update(SONGS)
    for name in SONGS:
        x, _ = A.make_song(name)
        A.write_wav(os.path.join(A.MUSIC_DIR, name + ".wav"), x)
        print("wrote music", name)


if __name__ == "__main__":
    main()
