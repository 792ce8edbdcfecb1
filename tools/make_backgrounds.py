"""Parallax backgrounds: three layers per world, each 640x360 px and seamless left to right.

Writes assets/sprites/bg_<world>_<n>.png + bg_<world>_<n>.atlas.json (one frame named
"bg_<world>_<n>", pivot [0.5, 0.5]) for world in forest, desert, ice and n:
  0  sky (opaque), scrolls slowest or not at all
  1  far silhouettes (transparent above the skyline)
  2  near silhouettes (transparent above, opaque at the bottom), scrolls fastest
Repeat each layer horizontally; the right edge continues into the left edge.

Run: python3 tools/make_backgrounds.py
"""

import math

from make_pixels import Atlas, Canvas, alpha, darker, hash01, hexc, lighter, m_disc, m_ellipse, m_poly, m_rect, mix

BW, BH = 640, 360
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def sky(c, stops):
    """Vertical banded gradient (top colour first) with ordered dithering between bands."""
    n = len(stops) - 1
    for y in range(BH):
        t = (BH - 1 - y) / (BH - 1) * n  # 0 at the top
        i = min(int(t), n - 1)
        f = t - i
        for x in range(BW):
            th = (BAYER[y % 4][x % 4] + 0.5) / 16
            col = stops[i + 1] if f > th else stops[i]
            c.put(x, y, col)


def wrap_fill(c, mask, col):
    for (x, y) in mask:
        c.set(x % BW, y, col)


def wrap_part(c, mask, fill, outline=None, hi=None, lo=None):
    """An outlined part drawn with horizontal wrap-around."""
    m = {(x % BW, y) for (x, y) in mask}
    if outline is not None:
        ring = {((x + dx) % BW, y + dy) for (x, y) in m for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))} - m
        for (x, y) in ring:
            c.set(x, y, outline)
    for (x, y) in m:
        c.set(x, y, fill)
    if hi is not None:
        for (x, y) in m:
            if (x, y + 1) not in m:
                c.set(x, y, hi)


def skyline(c, height_fn, fill, outline, hi=None, base=0):
    top = {}
    for x in range(BW):
        h = int(round(height_fn(x)))
        top[x] = h
        for y in range(base, h + 1):
            c.put(x, y, fill)
    for x in range(BW):
        h = top[x]
        hl, hr = top[(x - 1) % BW], top[(x + 1) % BW]
        for y in range(min(h, hl, hr), h + 1):
            if y >= h or y > min(hl, hr):
                c.put(x, y, outline if y == h else c.get(x, y))
        c.put(x, h, outline)
        if hi is not None and h - 1 >= 0:
            c.put(x, h - 1, hi)


def wave(x, terms):
    return sum(a * math.sin(2 * math.pi * (k * x / BW) + p) for (a, k, p) in terms)


def cloud(c, x, y, s, col, lo, outline):
    m = set()
    for (dx, dy, r) in ((0, 0, 10), (12, 3, 12), (26, 0, 9), (8, 8, 8), (18, 9, 9)):
        m |= m_disc(x + dx * s, y + dy * s, r * s)
    m = {p for p in m if p[1] >= y - 4 * s}
    wrap_part(c, m, col, outline, None)
    for (px, py) in m:
        if py < y - 1 * s:
            c.set(px % BW, py, lo)


# ----------------------------------------------------------------------------------------------


def forest(n):
    c = Canvas(BW, BH)
    O = hexc("1b2416")
    if n == 0:
        sky(c, [hexc("4a98d8"), hexc("62b0e6"), hexc("86c8ee"), hexc("aedcf0"), hexc("d4f0ee")])
        c.fill_mask(m_disc(500, 290, 24), hexc("fff6c8"))
        c.fill_mask(m_disc(500, 290, 20), hexc("ffffff"))
        for (x, y, s) in ((60, 250, 1.2), (250, 300, 0.9), (420, 220, 1.0), (590, 270, 0.7)):
            cloud(c, x, y, s, hexc("ffffff"), hexc("d8ecf6"), hexc("9ac8e0"))
        return c
    if n == 1:
        # far hills with rounded tree canopies, hazy blue-green
        col, hi, ol = hexc("7fb8a4"), hexc("a0d0b8"), hexc("5e9a8a")
        skyline(c, lambda x: 150 + wave(x, [(24, 2, 0.3), (10, 5, 1.1), (4, 11, 2.0)]), col, ol, hi)
        for i in range(28):
            x = i * BW / 28 + hash01(i, 1) * 12
            y = 150 + wave(x, [(24, 2, 0.3), (10, 5, 1.1), (4, 11, 2.0)]) - 2
            r = 9 + hash01(i, 2) * 6
            wrap_part(c, m_disc(x, y + r * 0.5, r), col, ol, hi)
        return c
    # near tree line: pines and round trees, dark green, with trunks at the bottom
    col, hi, ol, trunk = hexc("2f6a48"), hexc("3f8458"), hexc("1b3a2a"), hexc("3a2a22")
    skyline(c, lambda x: 70 + wave(x, [(8, 3, 0.7), (5, 7, 1.9)]), col, ol, hi)
    for i in range(14):
        x = i * BW / 14 + hash01(i, 5) * 16
        base = 60
        if i % 2 == 0:  # pine
            h = 80 + hash01(i, 6) * 50
            for k in range(4):
                y0 = base + 30 + k * (h - 30) / 4
                w = 26 - k * 5
                wrap_part(c, m_poly([(x - w, y0), (x + w, y0), (x, y0 + (h - 30) / 4 + 18)]), col, ol, hi)
            wrap_fill(c, m_rect(x - 3, base, x + 3, base + 32), trunk)
        else:  # round tree
            h = 70 + hash01(i, 7) * 30
            wrap_fill(c, m_rect(x - 3, base, x + 3, base + h - 20), trunk)
            for (dx, dy, r) in ((0, 0, 22), (-14, -10, 15), (14, -8, 16), (0, 14, 15)):
                wrap_part(c, m_disc(x + dx, base + h - 20 + dy, r), col, ol, hi)
    for x in range(BW):
        for y in range(0, 60):
            c.put(x, y, darker(col, 0.25) if y > 4 else ol)
    return c


def desert(n):
    c = Canvas(BW, BH)
    O = hexc("2e1a12")
    if n == 0:
        sky(c, [hexc("d8604a"), hexc("ec7a4c"), hexc("f49a58"), hexc("fab86a"), hexc("ffd890")])
        c.fill_mask(m_disc(200, 150, 46), hexc("ffe6a0"))
        c.fill_mask(m_disc(200, 150, 40), hexc("fff4c8"))
        for (y, w) in ((140, 2), (128, 1), (160, 1)):  # heat bands across the sun
            c.fill_mask(m_rect(150, y, 250, y + w) & m_disc(200, 150, 46), hexc("ffd890"))
        for (x, y, s) in ((420, 280, 0.8), (40, 300, 0.6)):
            cloud(c, x, y, s, hexc("ffcaa0"), hexc("f4a07a"), hexc("e08a6a"))
        return c
    if n == 1:
        col, hi, ol = hexc("e8a468"), hexc("f4c088"), hexc("c8844e")
        skyline(c, lambda x: 110 + wave(x, [(18, 2, 0.9), (8, 4, 2.1)]), col, ol, hi)
        for (x, w, h) in ((120, 60, 70), (200, 34, 40), (470, 80, 92)):
            base = 108
            wrap_part(c, m_poly([(x - w, base), (x + w, base), (x, base + h)]), hexc("dc9458"), ol, None)
            # lit face of the pyramid
            wrap_fill(c, m_poly([(x, base), (x + w, base), (x, base + h)]), hexc("c87c44"))
        return c
    col, hi, ol, dark = hexc("a8563a"), hexc("c46a44"), hexc("5a2a1a"), hexc("8a4430")
    skyline(c, lambda x: 60 + wave(x, [(6, 3, 0.2), (3, 9, 1.4)]), col, ol, hi)
    # mesas with flat tops
    for (x, w, h) in ((80, 56, 125), (330, 40, 95), (540, 70, 150)):
        m = m_poly([(x - w - 14, 55), (x - w, h - 8), (x - w + 6, h), (x + w - 6, h), (x + w, h - 8), (x + w + 14, 55)])
        wrap_part(c, m, col, ol, hi)
        for k in range(2, 5):
            wrap_fill(c, m_rect(x - w + 4, h - k * 30, x + w - 4, h - k * 30 + 2) & m, dark)
    # cacti
    for (x, h) in ((200, 50), (250, 34), (440, 44), (620, 30)):
        cc = hexc("5a3a2a")
        wrap_part(c, m_rect(x - 4, 55, x + 4, 55 + h) | m_rect(x - 14, 55 + h * 0.45, x - 4, 55 + h * 0.45 + 5) |
                  m_rect(x - 14, 55 + h * 0.45, x - 9, 55 + h * 0.8), cc, ol)
    for x in range(BW):
        for y in range(0, 56):
            c.put(x, y, dark if y > 3 else ol)
    return c


def ice(n):
    c = Canvas(BW, BH)
    if n == 0:
        sky(c, [hexc("0e1234"), hexc("161c48"), hexc("22295a"), hexc("2e3a72"), hexc("44589a")])
        for i in range(110):
            x = int(hash01(i, 1) * BW)
            y = int(110 + hash01(i, 2) * 245)
            b = hash01(i, 3)
            c.put(x, y, hexc("ffffff") if b > 0.7 else hexc("a8b8f0"))
            if b > 0.93:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c.put((x + dx) % BW, y + dy, hexc("8898d8"))
        # aurora ribbons
        for (base, amp, colr, th) in ((270, 18, hexc("4ae8b0", 150), 7), (250, 14, hexc("4ab8f0", 120), 5)):
            for x in range(BW):
                y0 = base + wave(x, [(amp, 2, 0.4), (amp * 0.4, 5, 1.3)])
                for k in range(th + int(4 * (1 + math.sin(x * 2 * math.pi * 8 / BW)))):
                    c.set(x, int(y0) - k, alpha(colr, max(30, colr[3] - k * 14)))
        c.fill_mask(m_disc(120, 300, 18), hexc("f0f4ff"))
        c.fill_mask(m_disc(127, 305, 15), hexc("2e3a72") if False else hexc("d8e0f8"))
        c.fill_mask(m_disc(113, 296, 3), hexc("c8d0ec"))
        return c
    if n == 1:
        col, hi, ol, snow = hexc("4a5c9e"), hexc("5e72b4"), hexc("34447e"), hexc("dde8ff")
        peaks = [(40, 150), (150, 200), (260, 140), (380, 215), (500, 160), (600, 190)]

        def h(x):
            best = 60
            for (px, ph) in peaks:
                for off in (-BW, 0, BW):
                    d = abs(x - px - off)
                    best = max(best, ph - d * 1.1)
            return best + wave(x, [(3, 13, 0.5)])
        skyline(c, h, col, ol, hi)
        for (px, ph) in peaks:
            wrap_part(c, m_poly([(px - 26, ph - 28), (px, ph), (px + 26, ph - 28), (px + 12, ph - 22), (px, ph - 30),
                                 (px - 12, ph - 22)]), snow, None)
        return c
    # near: ice castle silhouette with lit windows and spires
    col, hi, ol, win = hexc("262e66"), hexc("323c7e"), hexc("141a40"), hexc("ffd870")
    skyline(c, lambda x: 50 + wave(x, [(4, 4, 0.3)]), col, ol, hi)
    towers = [(60, 22, 180), (150, 36, 120), (250, 18, 210), (330, 40, 140), (450, 24, 190), (560, 44, 110)]
    for (x, w, h) in towers:
        wrap_part(c, m_rect(x - w, 40, x + w, h), col, ol, hi)
        for k in range(-w + 4, w - 3, 8):  # battlements
            wrap_part(c, m_rect(x + k, h, x + k + 4, h + 6), col, ol, hi)
        wrap_part(c, m_poly([(x - w * 0.6, h + 6), (x + w * 0.6, h + 6), (x, h + 6 + w * 2.2)]), hexc("8fd6ec"), ol,
                  hexc("d2f4ff"))
        for row in range(60, h - 14, 26):
            for k in range(-w + 8, w - 7, 14):
                if hash01(x, row, k) > 0.35:
                    wrap_fill(c, m_rect(x + k, row, x + k + 3, row + 7), win)
                    wrap_fill(c, m_rect(x + k, row + 7, x + k + 3, row + 8), ol)
    # icicle-hung wall between the towers
    wrap_part(c, m_rect(0, 40, BW - 1, 92), col, ol, hi)
    for x in range(0, BW, 7):
        ln = 4 + int(hash01(x, 9) * 8)
        wrap_fill(c, m_poly([(x, 92), (x + 4, 92), (x + 2, 92 - ln)]), hexc("8fd6ec"))
    for x in range(BW):
        for y in range(0, 42):
            c.put(x, y, darker(col, 0.2) if y > 3 else ol)
    return c


def main():
    for wname, fn in (("forest", forest), ("desert", desert), ("ice", ice)):
        for n in range(3):
            a = Atlas("bg_%s_%d" % (wname, n), grid=(1, BW, BH))
            a.add("bg_%s_%d" % (wname, n), fn(n), (0.5, 0.5))
            print("wrote", a.write())


if __name__ == "__main__":
    main()
