#!/usr/bin/env python3
"""The shop's own pictures, beside the interface skin: upgrade dots, the video, power-dart, god
and hero-card icons, and a card backing.

Writes assets/sprites/shop.png + shop.atlas.json, drawn at half their on-screen size like the skin:
  dot_on, dot_off (12x12), shop_video, shop_power_dart, shop_god, shop_lock (32x32),
  card (40x40, nine-slice 10), tab, tab_on (48x20, nine-slice 6)

Run: python3 tools/make_shop_art.py
"""
import math

from make_pixels import Atlas, Canvas, hexc, m_capsule, m_disc, m_ellipse, m_poly, m_rect, m_ring, m_star

O = hexc("15121e")
WHITE = hexc("ffffff")
GOLD, GOLD_HI, GOLD_LO = hexc("f6c640"), hexc("fff0a0"), hexc("c88a1a")
NAVY, NAVY_HI, NAVY_LO = hexc("2a3358"), hexc("44507e"), hexc("1c2240")
RED, RED_HI, RED_LO = hexc("e8403a"), hexc("ff8a7a"), hexc("a82028")
GREEN, GREEN_HI, GREEN_LO = hexc("4cb050"), hexc("8ae07a"), hexc("2e7a3a")
BLUE, BLUE_HI, BLUE_LO = hexc("3a8ae0"), hexc("8ac4ff"), hexc("1f5aa8")
PURPLE, PURPLE_HI, PURPLE_LO = hexc("9a5ae0"), hexc("c8a0ff"), hexc("5a2aa0")
GREY, GREY_LO = hexc("8a8a9a"), hexc("4a4a5a")


def rounded(x0, y0, x1, y1, r):
    m = m_rect(x0 + r, y0, x1 - r, y1) | m_rect(x0, y0 + r, x1, y1 - r)
    for cx, cy in ((x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)):
        m |= m_disc(cx + 0.5, cy + 0.5, r + 0.5)
    return m


def dot(on):
    c = Canvas(12, 12)
    if on:
        c.part(m_disc(6, 6, 5.2), GOLD, O, GOLD_HI, GOLD_LO)
    else:
        c.part(m_disc(6, 6, 5.2), NAVY_LO, O, NAVY_HI, None)
    return c


def icon(kind):
    c = Canvas(32, 32)
    if kind == "video":
        c.part(rounded(3, 6, 28, 25, 4), RED, O, RED_HI, RED_LO)
        c.fill_mask(m_poly([(13, 10), (13, 21), (22, 15.5)]), WHITE)
    elif kind == "power_dart":
        pts = []
        for i in range(8):
            r = 12 if i % 2 == 0 else 4.2
            a = math.radians(i * 45 + 22)
            pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
        c.part(m_poly(pts), PURPLE, O, PURPLE_HI, PURPLE_LO)
        c.fill_mask(m_disc(16, 16, 2.0), GOLD)
    elif kind == "god":
        c.part(m_poly([(16, 2), (28, 7), (26, 20), (16, 29), (6, 20), (4, 7)]), GOLD, O, GOLD_HI, GOLD_LO)
        c.part(m_poly([(16, 7), (23, 10), (22, 19), (16, 24), (10, 19), (9, 10)]), BLUE, None, BLUE_HI, BLUE_LO)
        c.fill_mask(m_rect(15, 10, 17, 21) | m_rect(11, 14, 21, 16), WHITE)
    elif kind == "lock":
        c.part(m_ring(16, 12, 7.5, 5.0) - m_rect(0, 13, 31, 31), GREY, O)
        c.part(rounded(7, 13, 25, 28, 3), GOLD, O, GOLD_HI, GOLD_LO)
        c.fill_mask(m_disc(16, 19, 2.2) | m_rect(15, 19, 17, 24), O)
    return c


def card():
    c = Canvas(40, 40)
    c.part(rounded(1, 1, 38, 38, 5), NAVY, O, NAVY_HI, NAVY_LO)
    c.fill_mask(rounded(4, 4, 35, 35, 3), hexc("323c68"))
    return c


def tab(on):
    c = Canvas(48, 20)
    col, hi, lo = (GOLD, GOLD_HI, GOLD_LO) if on else (NAVY_HI, hexc("5a68a0"), NAVY_LO)
    c.part(rounded(1, 1, 46, 18, 4), col, O, hi, lo)
    return c


def main():
    a = Atlas("shop", width=256, pad=1)
    a.add("dot_on", dot(True))
    a.add("dot_off", dot(False))
    for k in ("video", "power_dart", "god", "lock"):
        a.add("shop_" + k, icon(k))
    a.add("card", card(), border=[10, 10, 10, 10])
    a.add("tab", tab(False), border=[6, 6, 6, 6])
    a.add("tab_on", tab(True), border=[6, 6, 6, 6])
    print("wrote", a.write())


if __name__ == "__main__":
    main()
