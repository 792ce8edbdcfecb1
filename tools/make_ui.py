"""The interface skin: panels, buttons, round icon buttons, lives, bars, touch controls,
countdown ring, scroll marks, HUD icons and level-map buttons.

Writes assets/sprites/ui.png + ui.atlas.json. The art is drawn at half its on-screen size (the
1280x720 canvas shows it at 2x, the same pixel size as the world), so frames are small:
  panel, panel_dark (48x48, nine-slice "border" [left, bottom, right, top] = 12), banner (96x28)
  button_normal, button_pressed, button2_normal, button2_pressed (64x24, nine-slice 8)
  btn_<icon>, btn_<icon>_pressed (40x40) for icon in pause, sound, sound_off, music, music_off,
    home, restart, next, play, close, shop, back
  ctrl_<kind>, ctrl_<kind>_pressed (56x56) for kind in left, right, down, jump, sword, dart,
    power_dart, dodge
  life_full, life_empty, heart_full, heart_empty (16x16)
  bar_back, bar_frame, bar_fill_red, bar_fill_green, bar_fill_blue, bar_fill_gold (64x10)
  ring_back, ring_fill (48x48, the fill is for a radial fill), scroll_full, scroll_empty (20x20)
  hud_coin, hud_dart, hud_power_dart, hud_key (16x16), level_open, level_pass, level_lock (40x40)
  shop_<item> (32x32) for sword, dart, capacity, dodge, life, coins_1, coins_2, coins_3, offer, noads
  logo (the game's title on a scroll, 170x40)
All pivots are the centre.

Run: python3 tools/make_ui.py
"""

import math

from make_pixels import (Atlas, Canvas, alpha, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly,
                         m_polyline, m_rect, m_ring, m_star, mix)

O = hexc("15121e")
WHITE = hexc("ffffff")
PAPER, PAPER_HI, PAPER_LO = hexc("f4e6c4"), hexc("fff6e2"), hexc("d2bc8c")
WOOD, WOOD_HI, WOOD_LO = hexc("9a5e34"), hexc("c07e48"), hexc("6a3c20")
NAVY, NAVY_HI, NAVY_LO = hexc("2a3358"), hexc("44507e"), hexc("1c2240")
GREEN, GREEN_HI, GREEN_LO = hexc("4cb050"), hexc("8ae07a"), hexc("2e7a3a")
ORANGE, ORANGE_HI, ORANGE_LO = hexc("f09a30"), hexc("ffc870"), hexc("b0621a")
RED, RED_HI, RED_LO = hexc("e8403a"), hexc("ff8a7a"), hexc("a82028")
GOLD, GOLD_HI, GOLD_LO = hexc("f6c640"), hexc("fff0a0"), hexc("c88a1a")
STEEL, STEEL_LO = hexc("d8e2ee"), hexc("8a98b0")
GREY = hexc("8a8a9a")


def rounded(x0, y0, x1, y1, r):
    m = m_rect(x0 + r, y0, x1 - r, y1) | m_rect(x0, y0 + r, x1, y1 - r)
    for cx, cy in ((x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)):
        m |= m_disc(cx + 0.5, cy + 0.5, r + 0.5)
    return m


def panel(dark=False):
    c = Canvas(48, 48)
    frame = rounded(1, 1, 46, 46, 5)
    c.part(frame, WOOD if not dark else NAVY_LO, O, WOOD_HI if not dark else NAVY_HI, WOOD_LO if not dark else O)
    inner = rounded(5, 5, 42, 42, 3)
    fill = PAPER if not dark else alpha(NAVY, 230)
    c.fill_mask(inner, fill)
    c.fill_mask({p for p in inner if (p[0], p[1] + 1) not in inner}, PAPER_LO if not dark else NAVY_LO)
    c.fill_mask({p for p in inner if (p[0], p[1] - 1) not in inner}, PAPER_HI if not dark else NAVY_HI)
    for (x, y) in ((3, 3), (44, 3), (3, 44), (44, 44)):
        c.put(x, y, GOLD)
    return c


def banner():
    c = Canvas(96, 28)
    tail = m_poly([(0, 4), (14, 4), (14, 18), (0, 18), (5, 11)]) | m_poly([(95, 4), (81, 4), (81, 18), (95, 18), (90, 11)])
    c.part(tail, RED_LO, O, RED, None)
    body = m_rect(8, 7, 87, 25)
    c.part(body, RED, O, RED_HI, RED_LO)
    c.fill_mask(m_rect(10, 9, 85, 9) | m_rect(10, 23, 85, 23), GOLD)
    return c


def button(col, hi, lo, pressed):
    c = Canvas(64, 24)
    off = 2 if pressed else 0
    base = rounded(1, 1, 62, 20 - off, 4)
    c.part(base, darker(lo, 0.35), O)
    top = rounded(1, 3, 62, 22 - off, 4)
    c.part(top, col if not pressed else darker(col, 0.1), O, hi, lo)
    for x in (6, 8):
        c.put(x, 18 - off, WHITE)
    return c


# ---------- icons (drawn into a 40x40 round button)


def icon_mask(name, cx, cy):
    if name == "pause":
        return m_rect(cx - 6, cy - 7, cx - 2, cy + 7) | m_rect(cx + 2, cy - 7, cx + 6, cy + 7)
    if name == "play":
        return m_poly([(cx - 5, cy - 8), (cx - 5, cy + 8), (cx + 8, cy)])
    if name == "next":
        return m_poly([(cx - 8, cy - 7), (cx - 8, cy + 7), (cx + 1, cy)]) | m_rect(cx + 2, cy - 7, cx + 5, cy + 7) | \
            m_poly([(cx - 3, cy - 7), (cx - 3, cy + 7), (cx + 4, cy)])
    if name == "back":
        return m_poly([(cx + 6, cy - 7), (cx + 6, cy + 7), (cx - 6, cy)])
    if name == "close":
        return m_capsule(cx - 6, cy - 6, cx + 6, cy + 6, 2.2) | m_capsule(cx - 6, cy + 6, cx + 6, cy - 6, 2.2)
    if name == "home":
        return m_poly([(cx - 10, cy + 1), (cx, cy + 10), (cx + 10, cy + 1)]) | (m_rect(cx - 7, cy - 8, cx + 7, cy + 1) - m_rect(cx - 2, cy - 8, cx + 2, cy - 2))
    if name == "restart":
        m = set()
        for a in range(40, 330, 4):
            r = math.radians(a)
            m |= m_disc(cx + 7 * math.cos(r), cy + 7 * math.sin(r), 2.0)
        r = math.radians(40)
        tip = (cx + 7 * math.cos(r), cy + 7 * math.sin(r))
        return m | m_poly([(tip[0] - 5, tip[1] + 2), (tip[0] + 4, tip[1] + 4), (tip[0] + 1, tip[1] - 5)])
    if name in ("sound", "sound_off"):
        m = m_rect(cx - 9, cy - 3, cx - 5, cy + 3) | m_poly([(cx - 6, cy - 3), (cx - 6, cy + 3), (cx + 1, cy + 8), (cx + 1, cy - 8)])
        if name == "sound":
            for rr in (5, 9):
                for a in range(-45, 46, 6):
                    r = math.radians(a)
                    m |= m_disc(cx + 1 + rr * math.cos(r), cy + rr * math.sin(r), 1.0)
        return m
    if name in ("music", "music_off"):
        return (m_ellipse(cx - 5, cy - 6, 3.5, 2.8) | m_ellipse(cx + 5, cy - 4, 3.5, 2.8) | m_rect(cx - 2, cy - 6, cx - 1, cy + 8) |
                m_rect(cx + 8, cy - 4, cx + 8, cy + 10) | m_poly([(cx - 2, cy + 6), (cx + 9, cy + 9), (cx + 9, cy + 12), (cx - 2, cy + 9)]))
    if name == "shop":
        return (m_poly([(cx - 9, cy + 5), (cx + 9, cy + 5), (cx + 7, cy - 4), (cx - 7, cy - 4)]) | m_disc(cx - 5, cy - 7, 2) |
                m_disc(cx + 5, cy - 7, 2) | m_capsule(cx - 12, cy + 8, cx - 9, cy + 5, 1.2))
    raise KeyError(name)


def round_button(name, pressed):
    c = Canvas(40, 40)
    off = 2 if pressed else 0
    col, hi, lo = {"close": (RED, RED_HI, RED_LO), "home": (ORANGE, ORANGE_HI, ORANGE_LO),
                   "restart": (ORANGE, ORANGE_HI, ORANGE_LO)}.get(name, (GREEN, GREEN_HI, GREEN_LO))
    if name.endswith("_off"):
        col, hi, lo = GREY, lighter(GREY, 0.3), darker(GREY, 0.3)
    c.part(m_disc(20, 18.5 - off, 18), darker(lo, 0.35), O)
    face = m_disc(20, 21 - off, 17.5)
    c.part(face, col if not pressed else darker(col, 0.12), O, hi, lo)
    c.fill_mask(m_ring(20, 21 - off, 15, 13.5) & m_rect(0, 24 - off, 16, 40), lighter(hi, 0.3))
    im = icon_mask(name, 20, 21 - off)
    c.fill_mask(m_shift(im, 1, -1), darker(lo, 0.3))
    c.fill_mask(im, WHITE)
    if name.endswith("_off"):
        c.part(m_capsule(10, 11 - off, 30, 31 - off, 1.8), RED, O)
    return c


def m_shift(m, dx, dy):
    return {(x + dx, y + dy) for (x, y) in m}


# ---------- touch controls (56x56, translucent so the level shows through)


def ctrl_icon(kind, cx, cy):
    if kind == "left":
        return m_poly([(cx + 7, cy - 10), (cx + 7, cy + 10), (cx - 9, cy)])
    if kind == "right":
        return m_poly([(cx - 7, cy - 10), (cx - 7, cy + 10), (cx + 9, cy)])
    if kind == "down":
        return m_poly([(cx - 10, cy + 7), (cx + 10, cy + 7), (cx, cy - 9)])
    if kind == "jump":
        return m_poly([(cx - 10, cy - 1), (cx + 10, cy - 1), (cx, cy + 10)]) | m_rect(cx - 4, cy - 10, cx + 4, cy - 1)
    if kind == "sword":
        return (m_capsule(cx - 8, cy - 8, cx + 9, cy + 9, 1.8) | m_capsule(cx - 10, cy - 4, cx - 4, cy - 10, 1.4) |
                m_capsule(cx - 12, cy - 12, cx - 8, cy - 8, 1.6))
    if kind in ("dart", "power_dart"):
        pts = []
        r_out = 10 if kind == "dart" else 12
        for i in range(8):
            r = r_out if i % 2 == 0 else 3.5
            a = math.radians(i * 45 + 22)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return m_poly(pts) - m_disc(cx, cy, 1.8)
    if kind == "dodge":
        m = set()
        for k in range(3):
            x = cx - 9 + k * 7
            m |= m_poly([(x, cy - 8), (x + 4, cy - 8), (x + 10, cy), (x + 4, cy + 8), (x, cy + 8), (x + 6, cy)])
        return m
    raise KeyError(kind)


def ctrl_button(kind, pressed):
    c = Canvas(56, 56)
    ring_col = alpha(WHITE, 235 if pressed else 190)
    fill = alpha(hexc("ffffff"), 110) if pressed else alpha(hexc("1c2240"), 120)
    c.fill_mask(m_disc(28, 28, 26), fill)
    c.fill_mask(m_ring(28, 28, 27, 24.5), ring_col)
    c.fill_mask(m_ring(28, 28, 28, 27), alpha(O, 150))
    ic = ctrl_icon(kind, 28, 28)
    col = {"power_dart": hexc("ffc840"), "sword": hexc("e8f4ff"), "dodge": hexc("8ae0ff")}.get(kind, WHITE)
    c.part(ic, col if not pressed else lighter(col, 0.4), alpha(O, 220))
    if kind == "power_dart":
        c.fill_mask(m_disc(28, 28, 2), RED)
    return c


def life_icon(full):
    """A little ninja head: one spare life."""
    c = Canvas(16, 16)
    col = hexc("3a509a") if full else hexc("4a4a5a")
    c.part(m_disc(8, 7.5, 6.5), col, O, lighter(col, 0.3), darker(col, 0.3))
    c.fill_mask(m_rect(5, 6, 13, 8) & m_disc(8, 7.5, 6.5), hexc("f4c69c") if full else hexc("7a7a8a"))
    c.fill_mask(m_rect(2, 9, 14, 10) & m_disc(8, 7.5, 6.5), RED if full else hexc("6a6a7a"))
    if full:
        c.fill_mask({(8, 7), (11, 7)}, O)
    return c


def heart_icon(full):
    c = Canvas(16, 16)
    pts = []
    for i in range(40):
        t = i / 40 * 2 * math.pi
        pts.append((8 + 16 * math.sin(t) ** 3 * 0.42,
                    7.6 + (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) * 0.42))
    m = m_poly(pts)
    if full:
        c.part(m, RED, O, RED_HI, RED_LO)
        c.fill_mask({(4, 10), (5, 11)}, WHITE)
    else:
        c.part(m, hexc("3a3444"), O, hexc("5a5464"), None)
    return c


def bar(kind):
    c = Canvas(64, 10)
    if kind == "back":
        c.fill_mask(m_rect(1, 1, 62, 8), hexc("1c1a26"))
    elif kind == "frame":
        m = rounded(0, 0, 63, 9, 2) - m_rect(2, 2, 61, 7)
        c.fill_mask(m, O)
        c.fill_mask(m_rect(1, 8, 62, 8) - m_rect(2, 2, 61, 7), hexc("5a5464"))
    else:
        col = {"red": RED, "green": GREEN, "blue": hexc("3a8ae0"), "gold": GOLD}[kind]
        c.fill_mask(m_rect(2, 2, 61, 7), col)
        c.fill_mask(m_rect(2, 6, 61, 6), lighter(col, 0.35))
        c.fill_mask(m_rect(2, 2, 61, 2), darker(col, 0.3))
    return c


def ring(kind):
    c = Canvas(48, 48)
    if kind == "back":
        c.fill_mask(m_disc(24, 24, 23), alpha(hexc("1c2240"), 170))
        c.fill_mask(m_ring(24, 24, 21, 16), hexc("3a3444"))
        c.fill_mask(m_ring(24, 24, 23, 21.5), O)
    else:
        c.fill_mask(m_ring(24, 24, 21, 16), GOLD)
        c.fill_mask(m_ring(24, 24, 21, 19.5), GOLD_HI)
        c.fill_mask(m_ring(24, 24, 17, 16), GOLD_LO)
    return c


def scroll_mark(full):
    c = Canvas(20, 20)
    if full:
        P, Ph, Pl, Rl = hexc("f4e4bc"), hexc("fff6e0"), hexc("c8b080"), hexc("8a5a2e")
    else:
        P, Ph, Pl, Rl = hexc("4a4658"), hexc("5a5668"), hexc("3a3648"), hexc("2e2a3a")
    c.part(m_rect(4, 6, 15, 13), P, O, Ph, Pl)
    c.part(m_ellipse(3.5, 9.5, 2, 4.5), Rl, O)
    c.part(m_ellipse(16, 9.5, 2, 4.5), Rl, O)
    if full:
        c.part(m_disc(10, 6, 2), RED, O, RED_HI, None)
    return c


def hud(kind):
    c = Canvas(16, 16)
    if kind == "coin":
        c.part(m_ellipse(8, 8, 6.5, 6.5), GOLD, O, GOLD_HI, GOLD_LO)
        c.fill_mask(m_rect(8, 5, 8, 11), GOLD_LO)
    elif kind == "key":
        m = m_ring(5, 9, 3.6, 1.6) | m_rect(7, 8, 14, 10) | m_rect(11, 5, 12, 8) | m_rect(13, 6, 14, 8)
        c.part(m, GOLD, O, GOLD_HI, GOLD_LO)
    else:
        pts = []
        r_out = 6.5 if kind == "dart" else 7
        for i in range(8):
            r = r_out if i % 2 == 0 else 2.2
            a = math.radians(i * 45 + 22)
            pts.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
        col = STEEL if kind == "dart" else hexc("ffd24a")
        c.part(m_poly(pts), col, O, WHITE, STEEL_LO if kind == "dart" else hexc("e07a1a"))
        c.fill_mask(m_disc(8, 8, 1), O if kind == "dart" else RED)
    return c


def level_button(kind):
    c = Canvas(40, 40)
    col, hi, lo = {"open": (ORANGE, ORANGE_HI, ORANGE_LO), "pass": (GREEN, GREEN_HI, GREEN_LO),
                   "lock": (GREY, lighter(GREY, 0.3), darker(GREY, 0.3))}[kind]
    c.part(rounded(2, 1, 37, 34, 6), darker(lo, 0.35), O)
    c.part(rounded(2, 4, 37, 37, 6), col, O, hi, lo)
    if kind == "lock":
        c.part(m_ring(20, 24, 6, 3.5) - m_rect(0, 0, 39, 22), STEEL, O)
        c.part(m_rect(12, 11, 27, 22), GOLD, O, GOLD_HI, GOLD_LO)
        c.fill_mask(m_rect(19, 14, 20, 18), O)
    elif kind == "pass":
        c.part(m_star(20, 8, 5, 2.3, 5), GOLD, O, GOLD_HI, GOLD_LO)
    return c


# ---------- shop icons (32x32) and the title logo

LOGO_FONT = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
}


def logo():
    word = "SCROLLBOUND"
    k = 2
    w = len(word) * 7 * k + 16
    c = Canvas(w, 40)
    # a parchment scroll behind the letters
    c.part(m_rect(6, 6, w - 7, 33), PAPER, O, PAPER_HI, PAPER_LO)
    for x in (4, w - 5):
        c.part(m_ellipse(x, 19.5, 4, 15), WOOD, O, WOOD_HI, WOOD_LO)
    letters = set()
    x0 = 9
    for ch in word:
        rows = LOGO_FONT[ch]
        for r, row in enumerate(rows):
            for cidx, bit in enumerate(row):
                if bit == "1":
                    for yy in range(k):
                        for xx in range(k):
                            letters.add((x0 + cidx * k + xx, 27 - r * k - yy))
        x0 += 7 * k
    ring = set()
    for (x, y) in letters:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                ring.add((x + dx, y + dy))
    c.fill_mask(ring - letters, O)
    for (x, y) in letters:
        c.put(x, y, RED if y > 19 else RED_LO)
    for (x, y) in letters:
        if (x, y + 1) not in letters:
            c.put(x, y, RED_HI)
    return c


def shop_icon(kind):
    c = Canvas(32, 32)
    if kind == "sword":
        c.part(m_capsule(8, 8, 24, 24, 1.8), STEEL, O, WHITE, STEEL_LO)
        c.part(m_capsule(5, 11, 11, 5, 1.4), GOLD, O)
        c.part(m_capsule(3, 3, 7, 7, 1.8), hexc("6a4a2a"), O)
    elif kind in ("dart", "capacity"):
        pts = []
        for i in range(8):
            r = 11 if i % 2 == 0 else 3.8
            a = math.radians(i * 45 + 22)
            pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
        c.part(m_poly(pts), STEEL, O, WHITE, STEEL_LO)
        c.fill_mask(m_disc(16, 16, 1.6), O)
        if kind == "capacity":
            c.part(m_rect(3, 2, 28, 7), WOOD, O, WOOD_HI, WOOD_LO)
    elif kind == "dodge":
        for kk in range(3):
            x = 6 + kk * 7
            c.part(m_poly([(x, 8), (x + 5, 8), (x + 12, 16), (x + 5, 24), (x, 24), (x + 7, 16)]), hexc("8ae0ff"), O,
                   WHITE, hexc("3a8ae0"))
    elif kind == "life":
        c.blit(life_icon(True).scaled(2), 0, 0)
    elif kind.startswith("coins"):
        n = int(kind[-1])
        spots = [(16, 12)] if n == 1 else ([(11, 10), (21, 10), (16, 18)] if n == 2 else
                                           [(8, 8), (16, 8), (24, 8), (12, 16), (20, 16), (16, 24)])
        for (x, y) in spots:
            c.part(m_ellipse(x, y, 6, 5), GOLD, O, GOLD_HI, GOLD_LO)
            c.fill_mask(m_rect(x, y - 2, x, y + 2), GOLD_LO)
    elif kind == "offer":
        c.part(m_rect(5, 3, 26, 20), RED, O, RED_HI, RED_LO)
        c.part(m_rect(3, 20, 28, 25), RED, O, RED_HI, RED_LO)
        c.fill_mask(m_rect(14, 3, 17, 25), GOLD)
        c.part(m_ellipse(11, 28, 5, 3) | m_ellipse(20, 28, 5, 3), GOLD, O, GOLD_HI, None)
    elif kind == "noads":
        c.part(m_rect(4, 7, 27, 24), hexc("3a8ae0"), O, hexc("8ac4ff"), hexc("1f5aa8"))
        c.fill_mask(m_rect(7, 10, 24, 21), hexc("1c2240"))
        c.fill_mask(m_poly([(13, 12), (13, 19), (19, 15.5)]), WHITE)
        c.part(m_capsule(5, 5, 26, 26, 1.8), RED, O)
    return c


ICONS = ["pause", "sound", "sound_off", "music", "music_off", "home", "restart", "next", "play", "close", "shop", "back"]
CTRLS = ["left", "right", "down", "jump", "sword", "dart", "power_dart", "dodge"]


def main():
    a = Atlas("ui", width=512, pad=1)
    a.add("panel", panel(False), border=[12, 12, 12, 12])
    a.add("panel_dark", panel(True), border=[12, 12, 12, 12])
    a.add("banner", banner(), border=[16, 6, 16, 6])
    for nm, (col, hi, lo) in (("button", (GREEN, GREEN_HI, GREEN_LO)), ("button2", (ORANGE, ORANGE_HI, ORANGE_LO))):
        a.add(nm + "_normal", button(col, hi, lo, False), border=[8, 8, 8, 8])
        a.add(nm + "_pressed", button(col, hi, lo, True), border=[8, 8, 8, 8])
    for ic in ICONS:
        a.add("btn_" + ic, round_button(ic, False))
        a.add("btn_" + ic + "_pressed", round_button(ic, True))
    for k in CTRLS:
        a.add("ctrl_" + k, ctrl_button(k, False))
        a.add("ctrl_" + k + "_pressed", ctrl_button(k, True))
    a.add("ring_back", ring("back"))
    a.add("ring_fill", ring("fill"))
    a.add("life_full", life_icon(True))
    a.add("life_empty", life_icon(False))
    a.add("heart_full", heart_icon(True))
    a.add("heart_empty", heart_icon(False))
    for k in ("coin", "dart", "power_dart", "key"):
        a.add("hud_" + k, hud(k))
    a.add("scroll_full", scroll_mark(True))
    a.add("scroll_empty", scroll_mark(False))
    for k in ("back", "frame"):
        a.add("bar_" + k, bar(k), border=[3, 3, 3, 3])
    for k in ("red", "green", "blue", "gold"):
        a.add("bar_fill_" + k, bar(k))
    for k in ("open", "pass", "lock"):
        a.add("level_" + k, level_button(k))
    for k in ("sword", "dart", "capacity", "dodge", "life", "coins_1", "coins_2", "coins_3", "offer", "noads"):
        a.add("shop_" + k, shop_icon(k))
    a.add("logo", logo())
    print("wrote", a.write())


if __name__ == "__main__":
    main()
