"""The story's pictures: the comic panels of the opening and the closing story, the portraits of
the three heroes and of Master Oak (the old teacher the hero talks to in level 1), Master Oak in
the level, the signpost, the sign's hint mark and the tutorial pictures.

Writes assets/sprites/story.png + story.atlas.json. The panels are put together from the game's
own art (backgrounds, heroes, ogres, scrolls) so the story looks like the levels:
  story1_<n> (n = 0..4), end_<n> (n = 0..3)     comic panels, 320x180 (shown at 2x)
  portrait_hero1, portrait_hero2, portrait_hero3, portrait_oak   64x64
  oak_idle_0, oak_idle_1                        Master Oak standing, 32x48, pivot at the feet
  signpost (32x40, pivot at the foot), sign_hint (16x16)
  tut_wall_jump                                 the wall jump, 200x120
Run: python3 tools/make_story_art.py (after the hero, enemy, item and background art).
"""

import json
import math
import os

from make_pixels import (SPRITES, Atlas, Canvas, alpha, darker, hash01, hexc, lighter, m_capsule, m_disc,
                         m_ellipse, m_poly, m_rect, m_star, mix, read_png)

O = hexc("15121e")
WHITE = hexc("ffffff")
PW, PH = 320, 180
GOLD, GOLD_HI, GOLD_LO = hexc("f6c640"), hexc("fff0a0"), hexc("c88a1a")
STONE, STONE_HI, STONE_LO = hexc("9aa0b0"), hexc("c8ccd8"), hexc("666a7c")
WOOD, WOOD_HI, WOOD_LO = hexc("9a5e34"), hexc("c07e48"), hexc("6a3c20")
SKIN, SKIN_LO = hexc("f0c49a"), hexc("c8906a")
ROBE, ROBE_HI, ROBE_LO = hexc("3c7a5a"), hexc("5aa07a"), hexc("24503a")
BEARD, BEARD_LO = hexc("eeeeee"), hexc("b8b8c4")

_cache = {}


def atlas(name):
    if name not in _cache:
        with open(os.path.join(SPRITES, name + ".atlas.json")) as f:
            table = json.load(f)["frames"]
        _cache[name] = (table, read_png(os.path.join(SPRITES, name + ".png")))
    return _cache[name]


def frame(sheet, name):
    table, img = atlas(sheet)
    r = table[name]
    c = Canvas(r["w"], r["h"])
    c.copy_region(img, r["x"], img.h - r["y"] - r["h"], r["w"], r["h"], 0, 0)
    return c


def half(c):
    out = Canvas(c.w // 2, c.h // 2)
    for y in range(out.h):
        for x in range(out.w):
            out.put(x, y, c.get(x * 2, y * 2))
    return out


def tinted(c, col, t):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            p = c.get(x, y)
            if p[3]:
                out.put(x, y, mix(p, alpha(col, p[3]), t))
    return out


def world(name, dark=0.0):
    """A world's three background layers, halved to panel size."""
    c = Canvas(PW, PH)
    for n in range(3):
        c.blit(half(frame("bg_%s_%d" % (name, n), "bg_%s_%d" % (name, n))), 0, 0)
    if dark:
        c = tinted(c, hexc("1a1030"), dark)
    return c


def glow(c, cx, cy, r, col):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            d = math.hypot(x - cx, y - cy) / r
            if d < 1.0:
                a = int(150 * (1.0 - d) ** 2)
                if a:
                    c.set(x, y, alpha(col, a))


def scroll(c, x, y, lit=True):
    s = frame("items", "scroll_0")
    if lit:
        glow(c, x + s.w / 2, y + s.h / 2, 14, GOLD_HI)
    c.blit(s, x, y)


def shrine(c, cx, y0):
    """The stone altar the scrolls rest on."""
    c.part(m_rect(cx - 30, y0, cx + 30, y0 + 8), STONE, O, STONE_HI, STONE_LO)
    c.part(m_rect(cx - 20, y0 + 9, cx + 20, y0 + 30), STONE, O, STONE_HI, STONE_LO)
    c.part(m_rect(cx - 36, y0 + 31, cx + 36, y0 + 38), STONE, O, STONE_HI, STONE_LO)
    c.fill_mask(m_rect(cx - 12, y0 + 16, cx + 12, y0 + 18), STONE_LO)


def sparkles(c, n, seed, col=WHITE, area=(0, 60, PW, PH)):
    for i in range(n):
        x = int(area[0] + hash01(seed, i, 1) * (area[2] - area[0]))
        y = int(area[1] + hash01(seed, i, 2) * (area[3] - area[1]))
        c.fill_mask(m_star(x, y, 3.2, 1.2, 4), col)


def frame_border(c):
    for x in range(PW):
        c.put(x, 0, O)
        c.put(x, PH - 1, O)
    for y in range(PH):
        c.put(0, y, O)
        c.put(PW - 1, y, O)


def hero(n, pose="idle", k=0, flip=False):
    f = frame("hero", "hero%d_%s_%d" % (n, pose, k))
    return f.flipped_x() if flip else f


def ogre(n, pose="idle", k=0, flip=False):
    f = frame("enemies", "boss%d_%s_%d" % (n, pose, k))
    return f.flipped_x() if flip else f


# ---------- the opening story


def story1_0():
    c = world("forest")
    shrine(c, 160, 40)
    for i, x in enumerate((136, 152, 168)):
        scroll(c, x - 4, 86 + (4 if i == 1 else 0))
    sparkles(c, 10, 11, GOLD_HI, (90, 90, 230, 150))
    return c


def story1_1():
    c = world("forest", dark=0.55)
    shrine(c, 90, 40)
    big = ogre(1).scaled(1)
    c.blit(big, 170, 30)
    # the scrolls torn away on a dark wind
    for i, (x, y) in enumerate(((240, 130), (270, 110), (292, 142))):
        scroll(c, x, y)
    for i in range(14):
        x0 = 110 + i * 14
        c.fill_mask(m_capsule(x0, 120 + (i % 3) * 9, x0 + 10, 124 + (i % 3) * 9, 0.8), alpha(hexc("c8b8ff"), 140))
    return c


def story1_2():
    c = Canvas(PW, PH)
    for i, name in enumerate(("forest", "desert", "ice")):
        w = world(name)
        x0 = i * 107
        c.copy_region(w, min(x0 + 10, PW - 107), 0, 107, PH, x0, 0)
        scroll(c, x0 + 45, 70)
        o = ogre(i + 1)
        c.blit(half(o), x0 + 5, 28)
    for x in (106, 213):
        for y in range(PH):
            c.put(x, y, O)
    return c


def story1_3():
    c = world("forest")
    for i, n in enumerate((1, 2, 3)):
        c.blit(hero(n, "idle", 0), 70 + i * 64, 24)
    sparkles(c, 6, 23, WHITE, (40, 120, 280, 170))
    return c


def story1_4():
    c = world("forest")
    c.blit(hero(1, "run", 2), 40, 26)
    c.blit(hero(2, "run", 4), 100, 26)
    c.blit(hero(3, "run", 6), 160, 26)
    c.blit(oak_standing(0).scaled(1), 262, 30)
    return c


# ---------- the closing story


def end_0():
    c = world("ice")
    c.blit(ogre(3, "dead", 0), 170, 24)
    c.blit(hero(1, "finish", 0), 60, 26)
    scroll(c, 120, 110)
    sparkles(c, 8, 31, WHITE, (40, 100, 300, 170))
    return c


def end_1():
    c = world("desert")
    for i, n in enumerate((1, 2, 3)):
        c.blit(hero(n, "run", (i * 2) % 8), 50 + i * 70, 26)
        scroll(c, 76 + i * 70, 92)
    return c


def end_2():
    c = world("forest")
    shrine(c, 160, 40)
    for i, x in enumerate((136, 152, 168)):
        scroll(c, x - 4, 86 + (4 if i == 1 else 0))
    glow(c, 160, 100, 60, GOLD_HI)
    c.blit(oak_standing(1), 220, 30)
    sparkles(c, 16, 41, GOLD_HI, (40, 80, 300, 175))
    return c


def end_3():
    c = world("forest")
    c = tinted(c, hexc("ff9a50"), 0.25)
    for i, n in enumerate((1, 2, 3)):
        c.blit(hero(n, "finish", 0), 70 + i * 64, 24)
    c.blit(oak_standing(0), 30, 30)
    sparkles(c, 24, 53, GOLD_HI, (10, 100, 310, 178))
    return c


# ---------- Master Oak


def oak_standing(k):
    """Master Oak, 32x48, feet at the bottom: a green robe, white beard, a staff."""
    c = Canvas(32, 48)
    bob = k
    c.part(m_rect(26, 2, 27, 40), WOOD, O, WOOD_HI, WOOD_LO)
    c.part(m_disc(26.5, 41.5, 2.6), GOLD, O, GOLD_HI, GOLD_LO)
    robe = m_poly([(6, 2), (24, 2), (21, 28 - bob), (9, 28 - bob)])
    c.part(robe, ROBE, O, ROBE_HI, ROBE_LO)
    c.fill_mask(m_rect(14, 4, 15, 26 - bob), ROBE_LO)
    c.part(m_ellipse(15, 33 - bob, 6.5, 6.5), SKIN, O, None, SKIN_LO)
    c.part(m_poly([(9, 32 - bob), (21, 32 - bob), (15, 19 - bob)]), BEARD, O, None, BEARD_LO)
    c.part(m_ellipse(15, 39 - bob, 7, 3), ROBE, O, ROBE_HI, ROBE_LO)
    c.put(12, 34 - bob, O)
    c.put(18, 34 - bob, O)
    c.fill_mask(m_capsule(20, 22 - bob, 25, 24, 1.4), SKIN)
    return c


def portrait_oak():
    c = Canvas(64, 64)
    c.part(m_disc(32, 32, 30), hexc("7ab0d8"), O, hexc("a8d0f0"), hexc("5a88b0"))
    c.part(m_poly([(8, 2), (56, 2), (52, 20), (12, 20)]), ROBE, O, ROBE_HI, ROBE_LO)
    c.part(m_ellipse(32, 34, 15, 16), SKIN, O, None, SKIN_LO)
    c.part(m_poly([(17, 32), (47, 32), (41, 12), (32, 6), (23, 12)]), BEARD, O, None, BEARD_LO)
    c.fill_mask(m_capsule(24, 32, 40, 32, 1.5), BEARD_LO)
    c.part(m_ellipse(32, 49, 18, 6), ROBE, O, ROBE_HI, ROBE_LO)
    c.part(m_ellipse(32, 55, 10, 5), ROBE, O, ROBE_HI, ROBE_LO)
    for ex in (26, 38):
        c.fill_mask(m_rect(ex - 2, 39, ex + 2, 40), BEARD)
        c.fill_mask(m_rect(ex - 1, 36, ex + 1, 37), O)
    c.fill_mask(m_rect(30, 33, 34, 34), SKIN_LO)
    return c


def portrait_hero(n):
    """The hero's head from its idle frame, twice the size, on a round backdrop."""
    f = hero(n, "idle", 0)
    # the head sits in the upper middle of the 64x64 frame
    box = f.opaque_mask()
    top = max(y for _, y in box)
    xs = [x for x, y in box if y >= top - 14]
    cx = (min(xs) + max(xs)) // 2
    head = Canvas(30, 30)
    head.copy_region(f, cx - 15, top - 27, 30, 30, 0, 0)
    back = {1: hexc("e87a6a"), 2: hexc("f0d060"), 3: hexc("70d0d8")}[n]
    c = Canvas(64, 64)
    c.part(m_disc(32, 32, 30), back, O, lighter(back, 0.3), darker(back, 0.25))
    c.blit(head.scaled(2), 2, 0)
    # keep the picture inside the round frame
    ring = m_disc(32, 32, 31)
    for y in range(64):
        for x in range(64):
            if (x, y) not in ring:
                c.put(x, y, (0, 0, 0, 0))
    return c


# ---------- signs and tutorials


def signpost():
    c = Canvas(32, 40)
    c.part(m_rect(14, 0, 17, 26), WOOD, O, WOOD_HI, WOOD_LO)
    c.part(m_poly([(3, 22), (26, 22), (30, 29), (26, 36), (3, 36)]), WOOD_HI, O, lighter(WOOD_HI, 0.3), WOOD)
    for y in (26, 29, 32):
        c.fill_mask(m_rect(7, y, 22, y), WOOD_LO)
    return c


def sign_hint():
    c = Canvas(16, 16)
    c.part(m_disc(8, 8, 7), GOLD, O, GOLD_HI, GOLD_LO)
    c.fill_mask(m_rect(7, 7, 8, 12), O)
    c.fill_mask(m_rect(7, 3, 8, 4), O)
    return c


def tut_wall_jump():
    c = Canvas(200, 120, hexc("2a3358"))
    c.part(m_rect(0, 0, 199, 10), hexc("5a8a4a"), O, hexc("7ab060"), hexc("3a6030"))
    c.part(m_rect(120, 11, 150, 119), STONE, O, STONE_HI, STONE_LO)
    for y in range(20, 119, 14):
        c.fill_mask(m_rect(121, y, 149, y), STONE_LO)
    slide = hero(1, "wall_slide", 0)
    c.blit(slide, 78, 40)
    jump = hero(1, "jump", 0).flipped_x()
    c.blit(jump, 10, 58)
    # the path off the wall: down the wall, then up and away
    for i in range(10):
        t = i / 9.0
        x = 110 - 80 * t
        y = 70 + 36 * math.sin(t * math.pi * 0.8)
        c.fill_mask(m_disc(x, y, 1.8), GOLD_HI)
    c.fill_mask(m_poly([(30, 100), (42, 104), (38, 94)]), GOLD_HI)
    for i in range(4):
        c.fill_mask(m_rect(114, 96 - i * 8, 115, 100 - i * 8), WHITE)
    return c


def main():
    a = Atlas("story", width=1024)
    for i, make in enumerate((story1_0, story1_1, story1_2, story1_3, story1_4)):
        p = make()
        frame_border(p)
        a.add("story1_%d" % i, p)
    for i, make in enumerate((end_0, end_1, end_2, end_3)):
        p = make()
        frame_border(p)
        a.add("end_%d" % i, p)
    for n in (1, 2, 3):
        a.add("portrait_hero%d" % n, portrait_hero(n))
    a.add("portrait_oak", portrait_oak())
    a.add("oak_idle_0", oak_standing(0), pivot=(0.5, 0.0))
    a.add("oak_idle_1", oak_standing(1), pivot=(0.5, 0.0))
    a.anim("oak_idle", ["oak_idle_0", "oak_idle_1"], fps=2)
    a.add("signpost", signpost(), pivot=(0.5, 0.0))
    a.add("sign_hint", sign_hint())
    a.add("tut_wall_jump", tut_wall_jump())
    png, w, h = a.write()
    print("wrote", png, w, h)


if __name__ == "__main__":
    main()
