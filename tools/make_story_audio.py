"""The story's sounds, made with the same instruments as the rest of the game's audio:
  assets/audio/sfx/talk.wav        a talk zone greets the hero
  assets/audio/sfx/dialog_line.wav a new line of a conversation
  assets/audio/sfx/dialog_skip.wav a conversation skipped
  assets/audio/sfx/tutorial.wav    a tutorial picture opens
  assets/audio/sfx/sign.wav        a sign lights up near the hero
  assets/audio/music/story.wav     the comic scenes' music (a slow loop)

Run: python3 tools/make_story_audio.py
"""

import os

import make_audio as au


def sfx_talk():
    return au.seq([("G5", 0.06), ("C6", 0.06), ("E6", 0.14)], "square", 0.25, 0.3, decay=0.1)


def sfx_dialog_line():
    a = au.tone(0.05, au.n2f(au.nn("A5")), kind="square", duty=0.25, vol=0.3, decay=0.04)
    b = au.tone(0.07, au.n2f(au.nn("E6")), kind="square", duty=0.25, vol=0.25, decay=0.05)
    return au.mix((a, 0.0), (b, 0.05))


def sfx_dialog_skip():
    return au.tone(0.18, au.n2f(au.nn("E6")), au.n2f(au.nn("E5")), "triangle", vol=0.4, decay=0.12)


def sfx_tutorial():
    bell = au.v_bell(au.n2f(au.nn("C6")), 0.3, 0.3)
    up = au.seq([("C5", 0.07), ("G5", 0.07), ("C6", 0.2)], "square", 0.125, 0.2, decay=0.15)
    return au.mix((up, 0.0), (bell, 0.14))


def sfx_sign():
    return au.v_bell(au.n2f(au.nn("A5")), 0.15, 0.3)


SFX = {"talk": sfx_talk, "dialog_line": sfx_dialog_line, "dialog_skip": sfx_dialog_skip,
       "tutorial": sfx_tutorial, "sign": sfx_sign}

au.SONGS["story"] = dict(bpm=80, root=au.nn("A3"), scale=(0, 2, 3, 5, 7, 8, 10), bars=4, seed=71,
                         chords=[(0, "min"), (-4, "maj"), (-2, "maj"), (-5, "min")],
                         phrase="ABAC", lead_range=(au.nn("C5"), au.nn("C6")), duty=0.5, drums="soft", bell=True)


def main():
    for name, fn in SFX.items():
        x = au.normalise(au.fade(fn(), 0, 0.01), 0.7)
        x = au.fade(au.trim_tail(x), 0, 0.005)
        au.write_wav(os.path.join(au.SFX_DIR, name + ".wav"), x)
        print("sfx   %-14s %5.2f s" % (name, len(x) / au.SR))
    x, length = au.make_song("story")
    au.write_wav(os.path.join(au.MUSIC_DIR, "story.wav"), x)
    print("music %-14s %5.2f s" % ("story", length))


if __name__ == "__main__":
    main()
