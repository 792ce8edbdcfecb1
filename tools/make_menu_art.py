"""The main menu's and level map's art, in the interface skin of make_ui.py.

Writes assets/sprites/menu.png + menu.atlas.json (drawn at half size, shown at 2x like ui.png):
  btn_<icon>, btn_<icon>_pressed (40x40) for icon in settings, share, rate, bell, exit, info,
    mail, practice, enemy
  map_button (48x48, the level tile), map_current (56x56, the glow round the current level),
  map_pass (18x18, the finished-level badge), map_soon (40x16, "coming soon" ribbon),
  dot (10x10), promo_frame (48x48, nine-slice 10), badge (28x28, the offer's red badge),
  focus (32x32, nine-slice 8, the frame round the button keys and pad would press)
and the two pictures:
  assets/sprites/menu_bg.png + .atlas.json  the menu backdrop (640x360, frame "bg")
  assets/sprites/share.png                  the picture attached when sharing (the backdrop with the logo)

Run: python3 tools/make_menu_art.py
"""

import math
import os

from make_pixels import (SPRITES, Atlas, Canvas, darker, hash01, hexc, lighter, m_capsule, m_disc, m_ellipse,
                         m_poly, m_rect, m_ring, m_star)
from make_ui import (GOLD, GOLD_HI, GOLD_LO, GREEN, GREEN_HI, GREEN_LO, GREY, NAVY, NAVY_HI, NAVY_LO, O, ORANGE,
                     ORANGE_HI, ORANGE_LO, PAPER, PAPER_HI, PAPER_LO, RED, RED_HI, RED_LO, STEEL, WHITE, WOOD,
                     WOOD_HI, WOOD_LO, logo, rounded)

BLUE, BLUE_HI, BLUE_LO = hexc("3a8ae0"), hexc("8ac4ff"), hexc("1f5aa8")
PURPLE, PURPLE_HI, PURPLE_LO = hexc("8a5ad0"), hexc("c09aff"), hexc("5a3490")


def m_shift(m, dx, dy):
    return {(x + dx, y + dy) for (x, y) in m}


def icon_mask(name, cx, cy):
    if name == "settings":
        m = m_disc(cx, cy, 7.5)
        for i in range(8):
            a = math.radians(i * 45)
            m |= m_disc(cx + 8.5 * math.cos(a), cy + 8.5 * math.sin(a), 2.4)
        return m - m_disc(cx, cy, 3)
    if name == "share":
        pts = [(cx + 7, cy + 7), (cx - 7, cy), (cx + 7, cy - 7)]
        m = m_capsule(pts[0][0], pts[0][1], pts[1][0], pts[1][1], 1.2) | m_capsule(pts[1][0], pts[1][1], pts[2][0],
                                                                                   pts[2][1], 1.2)
        for (x, y) in pts:
            m |= m_disc(x, y, 3.6)
        return m
    if name == "rate":
        return m_star(cx, cy, 10, 4.2, 5)
    if name == "bell":
        body = m_poly([(cx - 8, cy - 5), (cx + 8, cy - 5), (cx + 6, cy - 1), (cx + 5, cy + 6), (cx, cy + 9),
                       (cx - 5, cy + 6), (cx - 6, cy - 1)])
        return body | m_rect(cx - 10, cy - 7, cx + 10, cy - 5) | m_disc(cx, cy - 9, 2.4) | m_disc(cx, cy + 10, 1.6)
    if name == "exit":
        door = m_rect(cx - 9, cy - 9, cx + 1, cy + 9) - m_rect(cx - 7, cy - 7, cx - 1, cy + 7)
        arrow = m_capsule(cx - 3, cy, cx + 7, cy, 1.4) | m_poly([(cx + 4, cy - 5), (cx + 10, cy), (cx + 4, cy + 5)])
        return door | arrow
    if name == "info":
        return m_disc(cx, cy + 7, 2.4) | m_rect(cx - 2, cy - 8, cx + 2, cy + 3) | m_rect(cx - 4, cy - 8, cx + 4, cy - 6)
    if name == "mail":
        box = m_rect(cx - 10, cy - 7, cx + 10, cy + 7) - m_rect(cx - 8, cy - 5, cx + 8, cy + 5)
        return box | m_capsule(cx - 9, cy + 6, cx, cy - 1, 1.0) | m_capsule(cx + 9, cy + 6, cx, cy - 1, 1.0)
    if name == "practice":  # a target
        return m_ring(cx, cy, 10, 7.5) | m_ring(cx, cy, 5.5, 3) | m_disc(cx, cy, 1.5)
    if name == "enemy":  # a horned mask
        face = m_ellipse(cx, cy - 1, 8, 7)
        horns = m_poly([(cx - 8, cy + 2), (cx - 11, cy + 11), (cx - 4, cy + 5)]) | \
            m_poly([(cx + 8, cy + 2), (cx + 11, cy + 11), (cx + 4, cy + 5)])
        eyes = m_rect(cx - 5, cy, cx - 2, cy + 2) | m_rect(cx + 2, cy, cx + 5, cy + 2)
        return (face | horns) - eyes - m_rect(cx - 3, cy - 5, cx + 3, cy - 4)
    raise KeyError(name)


COLOURS = {"exit": (RED, RED_HI, RED_LO), "rate": (ORANGE, ORANGE_HI, ORANGE_LO), "bell": (ORANGE, ORANGE_HI, ORANGE_LO),
           "share": (BLUE, BLUE_HI, BLUE_LO), "info": (BLUE, BLUE_HI, BLUE_LO), "mail": (BLUE, BLUE_HI, BLUE_LO),
           "practice": (PURPLE, PURPLE_HI, PURPLE_LO), "enemy": (PURPLE, PURPLE_HI, PURPLE_LO)}


def round_button(name, pressed):
    c = Canvas(40, 40)
    off = 2 if pressed else 0
    col, hi, lo = COLOURS.get(name, (GREEN, GREEN_HI, GREEN_LO))
    c.part(m_disc(20, 18.5 - off, 18), darker(lo, 0.35), O)
    face = m_disc(20, 21 - off, 17.5)
    c.part(face, col if not pressed else darker(col, 0.12), O, hi, lo)
    c.fill_mask(m_ring(20, 21 - off, 15, 13.5) & m_rect(0, 24 - off, 16, 40), lighter(hi, 0.3))
    im = icon_mask(name, 20, 21 - off)
    c.fill_mask(m_shift(im, 1, -1), darker(lo, 0.3))
    c.fill_mask(im, WHITE)
    return c


def map_button():
    c = Canvas(48, 48)
    c.part(rounded(2, 1, 45, 42, 7), darker(WOOD_LO, 0.35), O)
    c.part(rounded(2, 4, 45, 45, 7), WOOD, O, WOOD_HI, WOOD_LO)
    inner = rounded(6, 9, 41, 41, 5)
    c.fill_mask(inner, PAPER)
    c.fill_mask({p for p in inner if (p[0], p[1] + 1) not in inner}, PAPER_HI)
    c.fill_mask({p for p in inner if (p[0], p[1] - 1) not in inner}, PAPER_LO)
    for (x, y) in ((5, 8), (42, 8), (5, 42), (42, 42)):
        c.put(x, y, GOLD)
    return c


def map_current():
    c = Canvas(56, 56)
    ring = rounded(1, 1, 54, 54, 10) - rounded(4, 4, 51, 51, 8)
    c.part(ring, GOLD, O, GOLD_HI, GOLD_LO)
    for (x, y) in ((28, 54), (28, 1), (1, 28), (54, 28)):
        c.part(m_star(x, y, 4, 1.8, 4), GOLD_HI, O)
    return c


def map_pass():
    c = Canvas(18, 18)
    c.part(m_disc(9, 9, 8), GREEN, O, GREEN_HI, GREEN_LO)
    c.fill_mask(m_capsule(5, 9, 8, 6, 1.1) | m_capsule(8, 6, 13, 12, 1.1), WHITE)
    return c


def map_soon():
    c = Canvas(40, 16)
    c.part(m_poly([(0, 2), (39, 2), (35, 8), (39, 14), (0, 14), (4, 8)]), NAVY, O, NAVY_HI, NAVY_LO)
    return c


def dot():
    c = Canvas(10, 10)
    c.part(m_disc(5, 5, 4), GOLD, O, GOLD_HI, GOLD_LO)
    return c


def promo_frame():
    c = Canvas(48, 48)
    c.part(rounded(1, 1, 46, 46, 6), BLUE_LO, O, BLUE_HI, darker(BLUE_LO, 0.3))
    c.fill_mask(rounded(5, 5, 42, 42, 4), hexc("1c2240", 235))
    for (x, y) in ((3, 3), (44, 3), (3, 44), (44, 44)):
        c.put(x, y, GOLD)
    return c


def focus():
    """The frame round the button keys and pad would press: gold corners on a thin rim."""
    c = Canvas(32, 32)
    rim = rounded(0, 0, 31, 31, 6) - rounded(3, 3, 28, 28, 4)
    c.fill_mask(rim, GOLD)
    c.fill_mask(rounded(1, 1, 30, 30, 5) - rounded(2, 2, 29, 29, 4), GOLD_HI)
    return c


def badge():
    c = Canvas(28, 28)
    c.part(m_star(14, 14, 13, 10, 12), RED, O, RED_HI, RED_LO)
    return c


# ---------- the backdrop: a forest valley at dusk, hills, the three worlds' colours far off

def backdrop():
    W, H = 640, 360
    c = Canvas(W, H)
    top, low = hexc("2a3a78"), hexc("f0a868")
    for y in range(H):
        t = y / (H - 1)
        col = tuple(int(low[i] + (top[i] - low[i]) * t ** 0.8) for i in range(3)) + (255,)
        for x in range(W):
            c.put(x, y, col)
    for i in range(60):
        x, y = int(hash01(i, 1) * W), int(200 + hash01(i, 2) * 160)
        c.put(x, y, hexc("fff6e2", 150 + int(hash01(i, 3) * 100)))
    c.fill_mask(m_disc(470, 150, 34), hexc("ffe0a0", 230))
    c.fill_mask(m_disc(470, 150, 26), hexc("fff0c8"))

    def hills(base, amp, period, phase, col):
        for x in range(W):
            h = base + amp * math.sin(x / period + phase) + amp * 0.4 * math.sin(x / (period * 0.37) + phase * 2)
            for y in range(int(h)):
                c.put(x, y, col)

    hills(150, 18, 70, 0.3, hexc("c88a6a"))   # the desert far off
    hills(128, 14, 55, 2.1, hexc("8aa8c8"))   # the ice further along
    hills(100, 16, 48, 1.2, hexc("3a6a4a"))
    # a row of pines on the near hills
    for i in range(26):
        x = int(i * 25 + hash01(i, 7) * 14)
        h = 34 + int(hash01(i, 8) * 26)
        base = 70 + int(hash01(i, 9) * 16)
        col = hexc("1f4a34") if i % 2 else hexc("244f3a")
        for k in range(h):
            half = int((h - k) * 0.32) + 1
            for dx in range(-half, half + 1):
                c.put(x + dx, base + k, col)
        c.fill_mask(m_rect(x - 1, base - 6, x + 1, base), hexc("3a2a20"))
    hills(52, 8, 40, 0.7, hexc("2a5a38"))
    for x in range(W):
        for y in range(0, 30):
            c.put(x, y, hexc("6a4a30") if y < 24 else hexc("4c9a46"))
        if (x // 3) % 7 == 0:
            c.put(x, 30, hexc("6ac050"))
    return c


def main():
    a = Atlas("menu", width=512, pad=1)
    for ic in ("settings", "share", "rate", "bell", "exit", "info", "mail", "practice", "enemy"):
        a.add("btn_" + ic, round_button(ic, False))
        a.add("btn_" + ic + "_pressed", round_button(ic, True))
    a.add("map_button", map_button())
    a.add("map_current", map_current())
    a.add("map_pass", map_pass())
    a.add("map_soon", map_soon(), border=[6, 4, 6, 4])
    a.add("dot", dot())
    a.add("promo_frame", promo_frame(), border=[10, 10, 10, 10])
    a.add("badge", badge())
    a.add("focus", focus(), border=[8, 8, 8, 8])
    print("wrote", a.write())

    bg = backdrop()
    b = Atlas("menu_bg", width=640)
    b.add("bg", bg)
    print("wrote", b.write())

    share = backdrop()
    lg = logo().scaled(3)
    share.blit(lg, (share.w - lg.w) // 2, 210)
    path = os.path.join(SPRITES, "share.png")
    share.save(path)
    print("wrote", path)


if __name__ == "__main__":
    main()
