"""The small enemy kinds and their props, in the same outlined pixel style as the other enemies.

Writes assets/sprites/creatures.png + creatures.atlas.json. Frames face right (mirror for left);
y grows upwards. Clips "<kind>_<state>" over frames "<kind>_<state>_<n>":
  worm     (32x48)  wiggle 2, dead 1      a sand worm standing out of its hole, pivot bottom
  hole     (40x10)  idle 1                 the sand hole the worm lives in, pivot bottom
  hanger   (32x32)  idle 2, drop 1, dead 1 a hairy monster hanging on a rope, pivot centre
  hook     (16x12)  idle 1                 the ceiling hook its rope hangs from, pivot top
  spirit   (32x32)  float 4                a fire spirit drifting along, pivot centre
  chaser   (64x64)  roll 4                 a spiked roller pushed by a grinning engine, pivot bottom
  lava     (20x28)  idle 2                 a lava ball pointing up (flipped while it falls), pivot centre
  mine     (24x14)  on 1, off 1            a buried mine with its lamp lit or dark, pivot bottom
  fish     (32x32)  dead 1                 the leaping fish belly up, pivot centre
  splash   (32x24)  burst 3                water thrown up, pivot bottom
  water    (32x32)  tile 1                 a see-through water tile (drawn tiled), pivot centre
  lavapool (32x32)  tile 1                 a glowing lava surface tile (drawn tiled), pivot centre

Run: python3 tools/make_creatures.py
"""

import math

from make_pixels import (Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly, m_polyline,
                         m_rect, m_ring)

O = hexc("15121e")
WHITE = hexc("ffffff")


def eye(c, x, y, r=2.0):
    c.part(m_disc(x, y, r), WHITE, O)
    c.fill_mask(m_rect(int(x), int(y) - 1, int(x) + 1, int(y)), O)


def worm(state, k):
    c = Canvas(32, 48)
    col = hexc("d89a5a")
    if state == "dead":  # slumped over the hole
        body = m_capsule(6, 4, 26, 5, 4)
        c.part(body, darker(col, 0.15), O, col, darker(col, 0.35))
        for x in (20, 23):
            c.fill_mask({(x, 5), (x + 1, 6), (x + 1, 4), (x + 2, 5), (x, 6), (x, 4), (x + 2, 6), (x + 2, 4)}, O)
        return c
    sway = [-2, 2][k]
    pts = [(16, 1), (16 + sway * 0.4, 12), (16 + sway, 24), (16 + sway * 0.6, 34)]
    body = set()
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        body |= m_capsule(ax, ay, bx, by, 5.5)
    c.part(body, col, O, lighter(col, 0.25), darker(col, 0.3))
    for y in (8, 15, 22, 29):  # rings
        c.fill_mask({(x, y) for x in range(8, 25) if (x, y) in body and (x, y + 1) in body}, darker(col, 0.25))
    hx, hy = 16 + sway * 0.6, 36
    head = m_disc(hx, hy, 7)
    c.part(head, lighter(col, 0.1), O, lighter(col, 0.35), darker(col, 0.25))
    mouth = m_ellipse(hx + 3, hy - 1, 3, 2.5)
    c.fill_mask(mouth & head, hexc("5a1a2a"))
    for tx in (1, 3, 5):
        c.put(int(hx + tx), int(hy + 1), WHITE)
    eye(c, hx - 1, hy + 4, 1.8)
    return c


def hole(state, k):
    c = Canvas(40, 10)
    c.part(m_ellipse(20, 3, 18, 3), hexc("c8a060"), O, hexc("e8c890"), None)
    c.fill_mask(m_ellipse(20, 3, 11, 1.6), hexc("4a3420"))
    for x in (4, 12, 29, 36):
        c.part(m_disc(x, 5, 1.6), hexc("d8b070"), O)
    return c


def hanger(state, k):
    c = Canvas(32, 32)
    col = hexc("6a3a8a")
    if state == "dead":
        body = m_ellipse(16, 12, 10, 7)
        c.part(body, darker(col, 0.2), O)
        for x in (12, 19):
            c.fill_mask({(x, 13), (x + 2, 11), (x + 1, 12), (x, 11), (x + 2, 13)}, O)
        return c
    c.fill_mask(m_rect(15, 26, 16, 31), O)  # where the rope ties on
    fur = set()
    for i in range(10):  # a ragged outline of tufts
        a = math.radians(i * 36 + (k * 12))
        fur |= m_disc(16 + 11 * math.cos(a), 16 + 10 * math.sin(a), 3)
    body = m_disc(16, 16, 11) | fur
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    big = state == "drop"
    eye(c, 12, 19, 2.6 if big else 2.2)
    eye(c, 20, 19, 2.6 if big else 2.2)
    mouth = m_ellipse(16, 10, 6 if big else 5, 4 if big else 2)
    c.fill_mask(mouth, hexc("2a0a1a"))
    for x in range(11, 22, 3):
        c.fill_mask(m_poly([(x, 12 if big else 11), (x + 2, 12 if big else 11), (x + 1, 9 if big else 10)]), WHITE)
    return c


def hook(state, k):
    c = Canvas(16, 12)
    c.part(m_rect(2, 8, 13, 11), hexc("6a6474"), O, hexc("8a8494"), None)
    c.part(m_ring(8, 4, 4, 2) - m_rect(0, 4, 7, 8), hexc("a8a4b0"), O)
    return c


def spirit(state, k):
    c = Canvas(32, 32)
    flick = [0, 2, -1, 1][k]
    outer = m_poly([(6, 16), (10, 6), (18, 4), (26, 10), (27, 17), (22, 24 + flick), (16, 30 + flick),
                    (12, 22), (8, 26 - flick), (6, 20)])
    c.part(outer, hexc("e8402e"), hexc("5a1a1a"), hexc("ff7a3a"), None)
    inner = m_ellipse(17, 13, 7, 6)
    c.fill_mask(inner, hexc("ffa030"))
    c.fill_mask(m_ellipse(18, 12, 4, 3.5), hexc("fff2a0"))
    eye(c, 17, 14, 1.7)
    eye(c, 22, 14, 1.5)
    c.fill_mask(m_rect(17, 9, 22, 9), hexc("5a1a1a"))
    return c


def chaser(state, k):
    c = Canvas(64, 64)
    # the engine behind, a boxy cart with a chimney puffing
    cart = m_rect(2, 8, 26, 30)
    c.part(cart, hexc("6a6474"), O, hexc("8a8494"), hexc("4a4454"))
    c.part(m_rect(8, 30, 13, 40 + (k % 2)), hexc("4a4454"), O)
    c.part(m_disc(11 - k, 44 + k * 1.5, 3 + (k % 2)), hexc("c8c0cc"), hexc("6a6270"))
    eye(c, 19, 23, 2.4)
    c.fill_mask(m_rect(15, 14, 24, 15), O)
    for x in range(15, 25, 3):
        c.put(x, 16, WHITE)
    for x in (8, 20):  # wheels
        c.part(m_disc(x, 6, 5), hexc("3a3440"), O, hexc("5a5460"), None)
        a = math.radians(k * 45)
        c.fill_mask(m_polyline([(x - 3 * math.cos(a), 6 - 3 * math.sin(a)), (x + 3 * math.cos(a), 6 + 3 * math.sin(a))], 0.6), O)
    # the spiked roller in front
    cx, cy, r = 44, 18, 16
    roller = m_disc(cx, cy, r)
    c.part(roller, hexc("9a6a3a"), O, hexc("c08a52"), hexc("6a4a2a"))
    c.fill_mask(m_ring(cx, cy, 9, 7.5), hexc("6a4a2a"))
    for i in range(8):
        a = math.radians(i * 45 - k * 11.25)
        bx, by = cx + (r - 1) * math.cos(a), cy + (r - 1) * math.sin(a)
        tip = (cx + (r + 5) * math.cos(a), cy + (r + 5) * math.sin(a))
        side = (-math.sin(a) * 2.5, math.cos(a) * 2.5)
        c.part(m_poly([(bx + side[0], by + side[1]), tip, (bx - side[0], by - side[1])]), hexc("d8d4e0"), O)
    c.part(m_rect(24, 16, 30, 20), hexc("4a4454"), O)  # the axle arm
    return c


def lava(state, k):
    c = Canvas(20, 28)
    tail = [0, 2][k]
    outer = m_disc(10, 17, 7) | m_poly([(4, 16), (10, 1 + tail), (16, 16)])
    c.part(outer, hexc("e8402e"), hexc("5a1a1a"))
    c.fill_mask(m_disc(10, 17, 4.5) | m_poly([(7, 15), (10, 6 + tail), (13, 15)]), hexc("ffa030"))
    c.fill_mask(m_disc(10, 18, 2.2), hexc("fff2a0"))
    return c


def mine(state, k):
    c = Canvas(24, 14)
    c.part(m_ellipse(12, 4, 10, 4) - m_rect(0, -4, 23, 0), hexc("4a4a5a"), O, hexc("6a6a7a"), hexc("2a2a3a"))
    c.part(m_rect(10, 7, 13, 9), hexc("3a3a4a"), O)
    lamp = hexc("ff3a2a") if state == "on" else hexc("5a2a2a")
    c.part(m_disc(11.5, 11, 2.2), lamp, O, WHITE if state == "on" else None, None)
    for x in (3, 20):
        c.fill_mask(m_rect(x, 1, x + 1, 2), hexc("8a8a9a"))
    return c


def fish(state, k):
    c = Canvas(32, 32)
    col = hexc("3ab8c8")
    body = m_ellipse(16, 16, 9, 6)
    c.part(m_poly([(8, 16), (2, 21), (2, 11)]), darker(col, 0.3), O)
    c.part(body, darker(col, 0.15), O, lighter(col, 0.15), darker(col, 0.35))
    c.part(m_poly([(13, 10), (18, 6), (20, 10)]), darker(col, 0.3), O)  # fin, now below
    x, y = 21, 15
    c.fill_mask({(x, y), (x + 2, y + 2), (x + 1, y + 1), (x + 2, y), (x, y + 2)}, O)
    return c


def splash(state, k):
    c = Canvas(32, 24)
    h = [8, 18, 12][k]
    water = hexc("7ad8f0")
    for (x, dx, hh) in ((10, -4, 0.7), (16, 0, 1.0), (22, 4, 0.8)):
        top = (x + dx * (k + 1) * 0.5, h * hh)
        c.part(m_capsule(x, 1, top[0], top[1], 2.2 - k * 0.4), water, hexc("2a6a8a"), hexc("d0f4ff"), None)
    if k > 0:
        for (x, y) in ((6, h * 0.9), (26, h * 0.8), (16, h + 3)):
            c.part(m_disc(x, y, 1.5), water, hexc("2a6a8a"))
    return c


def water(state, k):
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            top = y >= 29
            col = hexc("bff0ff", 200) if top else hexc("3a9ad8", 120 + (y * 2))
            if not top and (x + 2 * y) % 23 == 0:
                col = hexc("9ad8f8", 160)
            c.put(x, y, col)
    return c


def lavapool(state, k):
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            wave = 29 + int(1.5 * math.sin(x / 32 * 2 * math.pi * 2))
            if y > wave:
                continue
            col = hexc("fff2a0") if y >= wave - 1 else (hexc("ffa030") if y >= wave - 4 else hexc("e8402e"))
            if y < wave - 4 and (x * 7 + y * 3) % 11 == 0:
                col = hexc("ffa030")
            c.put(x, y, col)
    return c


KINDS = [
    ("worm", worm, [("wiggle", 2, 4, True), ("dead", 1, 4, False)], (0.5, 0.0)),
    ("hole", hole, [("idle", 1, 4, False)], (0.5, 0.0)),
    ("hanger", hanger, [("idle", 2, 4, True), ("drop", 1, 4, False), ("dead", 1, 4, False)], (0.5, 0.5)),
    ("hook", hook, [("idle", 1, 4, False)], (0.5, 1.0)),
    ("spirit", spirit, [("float", 4, 10, True)], (0.5, 0.5)),
    ("chaser", chaser, [("roll", 4, 12, True)], (0.5, 0.0)),
    ("lava", lava, [("idle", 2, 10, True)], (0.5, 0.5)),
    ("mine", mine, [("on", 1, 4, False), ("off", 1, 4, False)], (0.5, 0.0)),
    ("fish", fish, [("dead", 1, 4, False)], (0.5, 0.5)),
    ("splash", splash, [("burst", 3, 10, False)], (0.5, 0.0)),
    ("water", water, [("tile", 1, 4, False)], (0.5, 0.5)),
    ("lavapool", lavapool, [("tile", 1, 4, False)], (0.5, 0.5)),
]


def main():
    a = Atlas("creatures", width=512, pad=1)
    for kind, fn, states, pivot in KINDS:
        for st, n, fps, loop in states:
            a.anim("%s_%s" % (kind, st), [a.add("%s_%s_%d" % (kind, st, k), fn(st, k), pivot) for k in range(n)], fps, loop)
    print("wrote", a.write())


if __name__ == "__main__":
    main()
