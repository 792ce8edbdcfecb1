"""Darts, pickups and effects.

Writes two atlases:
  assets/sprites/items.png + items.atlas.json
    dart_<n> (16x16, spinning throwing star), power_dart_<n> (24x24, glowing),
    coin_<n>, dart_bundle_<n>, heart_<n>, scroll_<n>, key_<n>, magnet_<n>, speed_<n>, god_<n>
    clips: dart, power_dart, coin, dart_bundle, heart, scroll, key, magnet, speed, god
    All pivots are the centre; darts point along +x.
  assets/sprites/fx.png + fx.atlas.json
    jump_dust_<n>, landing_<n> (pivot bottom centre), hit_<n>, explosion_<n>, smoke_<n>,
    sparkle_<n> (pivot centre); clips of the same names, none looping.

Run: python3 tools/make_items.py
"""

import math

from make_pixels import (Atlas, Canvas, alpha, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly,
                         m_polyline, m_rect, m_ring, m_star, mix, rot_pts)

O = hexc("15121e")
GOLD, GOLD_HI, GOLD_LO = hexc("f6c640"), hexc("fff0a0"), hexc("c88a1a")
STEEL, STEEL_HI, STEEL_LO = hexc("d8e2ee"), hexc("ffffff"), hexc("8a98b0")
RED, RED_HI, RED_LO = hexc("e8403a"), hexc("ff8a7a"), hexc("a82028")
WHITE = hexc("ffffff")


def star_pts(cx, cy, r_out, r_in, n, rot):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def dart(k):
    c = Canvas(16, 16)
    m = m_poly(star_pts(8, 8, 6.5, 2.2, 4, k * 22.5))
    c.part(m, STEEL, O, STEEL_HI, STEEL_LO)
    c.fill_mask(m_disc(8, 8, 1.1), O)
    return c


def power_dart(k):
    c = Canvas(24, 24)
    glow = hexc("ff9a2a", 150)
    c.fill_mask(m_disc(12, 12, 10.5), alpha(glow, 70 + 30 * (k % 2)))
    c.fill_mask(m_disc(12, 12, 8), alpha(glow, 120))
    m = m_poly(star_pts(12, 12, 9, 3, 4, k * 22.5))
    c.part(m, hexc("ffd24a"), O, hexc("fff6c0"), hexc("e07a1a"))
    c.fill_mask(m_disc(12, 12, 1.6), hexc("e8402e"))
    return c


def coin(k):
    c = Canvas(16, 16)
    wx = [6.5, 5.2, 2.8, 1.0, 2.8, 5.2][k]
    m = m_ellipse(8, 8, wx, 6.5)
    c.part(m, GOLD, O, GOLD_HI, GOLD_LO)
    if wx > 4:
        c.fill_mask(m_ellipse(8, 8, wx - 2.5, 4) - m_ellipse(8, 8, wx - 3.5, 3), GOLD_LO)
        c.fill_mask(m_rect(8, 6, 8, 10), GOLD_HI if k == 0 else GOLD_LO)
    if k == 0:
        c.put(5, 11, WHITE)
    return c


def dart_bundle(k):
    c = Canvas(24, 24)
    for (x, y, r) in ((8, 10, 0), (16, 10, 20), (12, 15, 40)):
        c.part(m_poly(star_pts(x, y, 5.5, 1.9, 4, r + k * 10)), STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_rect(6, 4, 18, 6), RED, O, RED_HI, RED_LO)
    if k == 1:
        c.fill_mask({(18, 19), (19, 20), (20, 19), (19, 18), (19, 19)}, WHITE)
    return c


def heart(k):
    c = Canvas(16, 16)
    s = [1.0, 1.08, 1.12, 1.04][k]
    pts = []
    for i in range(40):
        t = i / 40 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((8 + x * 0.4 * s, 7.6 + y * 0.4 * s))
    m = m_poly(pts)
    c.part(m, RED, O, RED_HI, RED_LO)
    c.fill_mask({(4, 10), (5, 11)}, WHITE)
    return c


def scroll(k):
    c = Canvas(24, 24)
    P, Ph, Pl = hexc("f4e4bc"), hexc("fff6e0"), hexc("c8b080")
    if k % 2:
        c.fill_mask(m_disc(12, 12, 11), hexc("fff2a0", 70))
    c.part(m_rect(5, 7, 18, 16), P, O, Ph, Pl)
    c.part(m_ellipse(4.5, 11.5, 2.2, 5.5), hexc("8a5a2e"), O, hexc("b07a44"), None)
    c.part(m_ellipse(19, 11.5, 2.2, 5.5), hexc("8a5a2e"), O, hexc("b07a44"), None)
    c.fill_mask(m_rect(8, 13, 15, 13) | m_rect(8, 10, 13, 10), Pl)
    c.part(m_disc(13, 7, 2.4), RED, O, RED_HI, None)
    sp = [(20, 20), (3, 19), (21, 4), (2, 3)][k]
    c.fill_mask({sp, (sp[0] + 1, sp[1]), (sp[0] - 1, sp[1]), (sp[0], sp[1] + 1), (sp[0], sp[1] - 1)}, GOLD_HI)
    return c


def key(k):
    c = Canvas(24, 24)
    m = m_ring(7, 15, 5, 2.2) | m_rect(10, 13, 21, 16) | m_rect(17, 9, 18, 13) | m_rect(20, 10, 21, 13)
    c.part(m, GOLD, O, GOLD_HI, GOLD_LO)
    sx = 4 + k * 5
    for y in range(8, 20):
        x = sx + (y - 8) // 2
        if (x, y) in m:
            c.put(x, y, WHITE)
    return c


def magnet(k):
    c = Canvas(24, 24)
    arc = m_ring(12, 12, 8, 4) - m_rect(0, 0, 23, 11)
    legs = m_rect(4, 4, 7, 12) | m_rect(16, 4, 19, 12)
    c.part(arc | legs, RED, O, RED_HI, RED_LO)
    c.fill_mask(m_rect(4, 4, 7, 6) | m_rect(16, 4, 19, 6), STEEL)
    for i, (x, y) in enumerate(((5, 1), (18, 1), (11, 3))):
        if (i + k) % 2 == 0:
            c.fill_mask({(x, y), (x + 1, y)}, hexc("7ae8ff"))
    return c


def speed(k):
    c = Canvas(24, 24)
    B, Bh, Bl = hexc("3a8ae0"), hexc("8ac4ff"), hexc("1f5aa8")
    boot = m_poly([(7, 18), (13, 18), (13, 9), (19, 7), (20, 3), (6, 3)])
    wing_up = [0, 2, 3, 1][k]
    wing = m_poly([(7, 14), (1, 16 + wing_up), (3, 13 + wing_up), (0, 11 + wing_up), (4, 10), (7, 10)])
    c.part(wing, WHITE, O, None, hexc("c8d8f0"))
    c.part(boot, B, O, Bh, Bl)
    c.fill_mask(m_rect(6, 3, 20, 4), hexc("f4f0e0"))
    c.fill_mask(m_rect(7, 16, 13, 17), GOLD)
    for i in range(3):
        y = 6 + i * 4
        if (i + k) % 2 == 0:
            c.fill_mask(m_rect(20, y, 23, y), Bh)
    return c


def god(k):
    c = Canvas(24, 24)
    S, Sh, Sl = hexc("7a5ae8"), hexc("b8a4ff"), hexc("4a32a8")
    c.fill_mask(m_disc(12, 12, 11.5), hexc("c8b8ff", 60 + 40 * (k % 2)))
    shield = m_poly([(4, 19), (12, 21), (20, 19), (19, 10), (12, 2), (5, 10)])
    c.part(shield, S, O, Sh, Sl)
    c.part(m_star(12, 12, 5, 2.2, 5), GOLD, O, GOLD_HI, None)
    sp = [(21, 21), (2, 17), (20, 4), (3, 4)][k]
    c.fill_mask({sp, (sp[0] + 1, sp[1]), (sp[0] - 1, sp[1]), (sp[0], sp[1] + 1), (sp[0], sp[1] - 1)}, WHITE)
    return c


# ----------------------------------------------------------------------------------------------
# effects

DUST, DUST_HI, DUST_LO = hexc("efe6d4"), hexc("ffffff"), hexc("b8ad98")
DUST_O = hexc("7a7266")


def jump_dust(k):
    c = Canvas(32, 16)
    t = k / 4
    for side in (-1, 1):
        for j, (dx, r) in enumerate(((4, 3.2), (8, 2.6), (11, 1.8))):
            rr = r * (1.0 - 0.55 * t) + 0.3
            x = 16 + side * (dx * (0.6 + t))
            y = 2 + rr + j * t * 2
            if rr > 0.8:
                c.part(m_disc(x, y, rr), DUST, DUST_O, DUST_HI, DUST_LO)
    return c


def landing(k):
    c = Canvas(48, 16)
    t = k / 4
    for side in (-1, 1):
        for j, (dx, r) in enumerate(((5, 4.0), (10, 3.4), (15, 2.6), (19, 1.8))):
            rr = r * (1.0 - 0.6 * t)
            x = 24 + side * dx * (0.5 + 0.9 * t)
            if rr > 0.8:
                c.part(m_disc(x, 1 + rr, rr), DUST, DUST_O, DUST_HI, DUST_LO)
    return c


def hit(k):
    c = Canvas(32, 32)
    r_out = [7, 12, 14, 11][k]
    r_in = [2.5, 3.5, 4, 5][k]
    col = [WHITE, hexc("fff4a0"), hexc("ffd24a"), hexc("ff9a2a")][k]
    m = m_poly(star_pts(16, 16, r_out, r_in, 6, 15 * k))
    if k < 3:
        c.part(m, col, hexc("e8402e"), WHITE if k else None, None)
    else:
        c.fill_mask(m - m_disc(16, 16, 6), col)
    for i in range(6):
        a = math.radians(i * 60 + 30 + k * 10)
        d = 8 + k * 3
        p = (16 + d * math.cos(a), 16 + d * math.sin(a))
        if k > 0:
            c.fill_mask(m_disc(p[0], p[1], 1.0), WHITE)
    return c


def explosion(k):
    c = Canvas(64, 64)
    Y, Or, R, Sm, Sd = hexc("fff2a0"), hexc("ffa030"), hexc("e8402e"), hexc("8a8290"), hexc("5a5260")
    # a lumpy ring of blobs around a core; radii vary per blob so the shape is irregular
    rad = [1.0, 0.7, 0.85, 0.6, 0.9, 0.65, 0.8, 0.72]
    if k <= 3:
        rr = [8, 15, 21, 24][k]
        outer = m_disc(32, 32, rr * 0.8)
        for i, s in enumerate(rad):
            a = math.radians(i * 45 + 10)
            outer |= m_disc(32 + math.cos(a) * rr * 0.55, 32 + math.sin(a) * rr * 0.55, rr * 0.45 * s)
        c.part(outer, R, hexc("5a1a1a"))
        core = m_disc(32, 33, rr * 0.62)
        for i, s in enumerate(rad[::2]):
            a = math.radians(i * 90 + 40)
            core |= m_disc(32 + math.cos(a) * rr * 0.35, 33 + math.sin(a) * rr * 0.35, rr * 0.3 * s)
        c.fill_mask(core, Or)
        c.fill_mask(m_disc(31, 34, rr * 0.38), Y)
        if k == 0:
            c.fill_mask(m_disc(32, 32, rr * 0.4), WHITE)
        if k >= 2:
            for i in range(6):
                a = math.radians(i * 60 + k * 17)
                d = rr + 3 + (i % 2) * 3
                c.part(m_disc(32 + math.cos(a) * d, 32 + math.sin(a) * d, 1.4), Y, R)
    else:
        t = (k - 4) / 2
        rr = 22 - t * 5
        for i, s in enumerate(rad):
            a = math.radians(i * 45 + 25)
            m = m_disc(32 + math.cos(a) * rr * 0.5, 32 + math.sin(a) * rr * 0.45 + t * 7, rr * 0.42 * s)
            c.part(m, Sm, Sd, lighter(Sm, 0.3), None)
        c.part(m_disc(32, 33 + t * 7, rr * 0.5), Sm, Sd, lighter(Sm, 0.3), None)
        if k == 4:
            c.fill_mask(m_disc(32, 31, 6), Or)
            c.fill_mask(m_disc(32, 31, 3), Y)
    return c


def smoke(k):
    c = Canvas(32, 32)
    t = k / 5
    Sm, Sd = hexc("c8c0cc"), hexc("6a6270")
    for (bx, by, r) in ((0, 0, 6), (4, 3, 4.5), (-4, 2, 4.5)):
        rr = r * (0.7 + 0.5 * t) * (1 - 0.5 * max(0, t - 0.6) / 0.4)
        m = m_disc(16 + bx * (1 + t), 9 + by + t * 12, rr)
        col = mix(Sm, hexc("ffffff"), 0.2) if k < 3 else Sm
        c.part(m, col, Sd if k < 4 else alpha(Sd, 160), lighter(col, 0.3), None)
    return c


def sparkle(k):
    c = Canvas(24, 24)
    r = [4, 8, 10, 6][k]
    c.fill_mask(m_poly(star_pts(12, 12, r, 1.2, 4, 0)), GOLD_HI)
    if k in (1, 2):
        c.fill_mask(m_poly(star_pts(12, 12, r * 0.5, 0.8, 4, 45)), WHITE)
    c.fill_mask(m_disc(12, 12, 1.5), WHITE)
    return c


def main():
    a = Atlas("items", width=256)
    for name, fn, n, fps, loop in (("dart", dart, 4, 20, True), ("power_dart", power_dart, 4, 20, True),
                                   ("coin", coin, 6, 10, True), ("dart_bundle", dart_bundle, 2, 3, True),
                                   ("heart", heart, 4, 8, True), ("scroll", scroll, 4, 6, True),
                                   ("key", key, 4, 8, True), ("magnet", magnet, 4, 6, True),
                                   ("speed", speed, 4, 10, True), ("god", god, 4, 8, True)):
        a.anim(name, [a.add("%s_%d" % (name, k), fn(k), (0.5, 0.5)) for k in range(n)], fps, loop)
    print("wrote", a.write())
    f = Atlas("fx", width=512)
    for name, fn, n, fps, pivot in (("jump_dust", jump_dust, 5, 16, (0.5, 0.0)), ("landing", landing, 5, 16, (0.5, 0.0)),
                                    ("hit", hit, 4, 20, (0.5, 0.5)), ("explosion", explosion, 7, 14, (0.5, 0.5)),
                                    ("smoke", smoke, 6, 12, (0.5, 0.5)), ("sparkle", sparkle, 4, 16, (0.5, 0.5))):
        f.anim(name, [f.add("%s_%d" % (name, k), fn(k), pivot) for k in range(n)], fps, False)
    print("wrote", f.write())


if __name__ == "__main__":
    main()
