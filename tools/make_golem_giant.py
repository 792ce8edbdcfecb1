"""The desert golem and the ice giant as bosses, their portraits, the golem's boulder and the
arena gates, in the outlined pixel style of the enemies.

Writes assets/sprites/golem_giant.png + golem_giant.atlas.json. Boss frames face LEFT (the bosses
turn by the sign of their horizontal scale, positive looking left); pivot at the feet for the
standing golem, at its tucked-up feet for the flying giant (its dive brings them to the hero's feet).
  golem  (96x96)   idle 2, throw 4 (wind-up, boulder overhead, release, follow-through), hit 1, dead 1
  giant  (112x96)  fly 4 (crystal wings beating), dive 2 (wings folded, fists ahead), hit 1, dead 1
  golem_portrait_0, giant_portrait_0 (40x40)   heads for the boss health bar
  boulder_0..1 (20x20)   the golem's thrown sandstone, pivot centre
  gate_desert_0, gate_ice_0 (32x192)   the arena gates (one unit wide, six high), pivot centre

Run: python3 tools/make_golem_giant.py
"""

import math

from make_pixels import Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly, m_polyline, m_rect

O = hexc("15121e")
WHITE = hexc("ffffff")
SAND = hexc("c89a3a")
CREST = hexc("3c8fa8")
FROST = hexc("4a7ac8")
ICE = hexc("bff0ff")


def shade(c):
    return c, lighter(c, 0.3), darker(c, 0.3)


def eye(c, x, y, r):
    c.part(m_disc(x, y, r), WHITE, O)
    c.fill_mask(m_rect(int(x), int(y) - 1, int(x) + 1, int(y)), O)
    c.fill_mask(m_polyline([(x - r - 0.5, y + r + 0.5), (x + r, y + r - 1)], 0.6), O)


def head(c, col, hx, hy, crown):
    f, hi, lo = shade(col)
    if crown == "crest":
        c.part(m_poly([(hx - 10, hy + 8), (hx, hy + 22), (hx + 10, hy + 8)]), CREST, O, lighter(CREST, 0.3), None)
    else:
        for i in range(5):
            c.part(m_poly([(hx - 12 + i * 6, hy + 8), (hx - 9 + i * 6, hy + 18 + (i % 2) * 4), (hx - 6 + i * 6, hy + 8)]),
                   ICE, O, WHITE, None)
    m = m_disc(hx, hy, 12)
    c.part(m, f, O, hi, lo)
    eye(c, hx + 2, hy + 2, 3)
    eye(c, hx + 9, hy + 2, 2.6)
    c.fill_mask(m_rect(hx + 1, hy - 6, hx + 10, hy - 5), O)
    for x in (hx + 2, hx + 8):
        c.fill_mask(m_poly([(x, hy - 5), (x + 2, hy - 5), (x + 1, hy - 2)]), WHITE)
    return m


def sparkle_hit(c, masks):
    for m in masks:
        for p in m:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)


def boulder_mask(cx, cy, r):
    pts = [(cx + r * math.cos(math.radians(a)) * (0.85 + 0.15 * ((i * 7) % 3) / 2),
            cy + r * math.sin(math.radians(a)) * (0.85 + 0.15 * ((i * 5) % 3) / 2)) for i, a in enumerate(range(0, 360, 45))]
    return m_poly(pts)


def draw_boulder(c, cx, cy, r):
    m = boulder_mask(cx, cy, r)
    c.part(m, hexc("b0884a"), O, hexc("d8b070"), hexc("7a5a2a"))
    c.fill_mask(m_polyline([(cx - r * 0.4, cy + r * 0.1), (cx + r * 0.1, cy - r * 0.3)], 0.5) & m, hexc("7a5a2a"))


# ---- the golem (drawn facing right, mirrored at the end) --------------------------------------


def golem(state, k):
    c = Canvas(96, 96)
    col = SAND
    f, hi, lo = shade(col)
    if state == "dead":
        # a heap of sandstone blocks with the crest on top
        for (x, y, w, h) in ((18, 0, 22, 12), (40, 0, 26, 16), (64, 0, 16, 10), (30, 12, 18, 10), (50, 16, 14, 8)):
            c.part(m_rect(x, y, x + w, y + h), f, O, hi, lo)
        c.part(m_poly([(56, 24), (62, 34), (68, 24)]), CREST, O)
        for x in (36, 44):
            c.fill_mask(m_polyline([(x - 2, 17), (x + 2, 13)], 0.7) | m_polyline([(x - 2, 13), (x + 2, 17)], 0.7), O)
        return c
    bob = math.sin(k * math.pi) * 1 if state == "idle" else 0
    lean = {"throw": [-4, -6, 6, 3]}.get(state, [0] * 4)[k] if state == "throw" else 0
    for s in (-1, 1):  # legs: stout pillars
        c.part(m_rect(48 + s * 12 - 6, 4, 48 + s * 12 + 6, 26 + bob), lo, O, f, None)
        c.part(m_ellipse(48 + s * 12 + 2, 4, 9, 4), darker(col, 0.5), O)
    # back arm
    c.part(m_capsule(30 + lean * 0.3, 54 + bob, 24 + lean * 0.3, 34 + bob, 6), lo, O)
    body = m_ellipse(48 + lean * 0.5, 46 + bob, 26, 26)
    c.part(body, f, O, hi, lo)
    # sandstone seams across the body
    for y0 in (36, 50):
        c.fill_mask(m_polyline([(28 + lean * 0.5, y0 + bob), (68 + lean * 0.5, y0 + 3 + bob)], 0.5) & body, lo)
    hx, hy = 56 + lean * 0.7, 70 + bob
    hm = head(c, col, hx, hy, "crest")
    # front arm and the boulder it holds
    sx, sy = 62 + lean, 56 + bob
    if state == "throw":
        end = [(50, 72), (44, 76), (84, 64), (86, 44)][k]
    else:
        end = (70, 30 + bob)
    c.part(m_capsule(sx, sy, end[0], end[1], 6), f, O, hi, lo)
    c.part(m_disc(end[0], end[1], 7), lighter(col, 0.2), O, hi, lo)
    if state == "throw" and k < 2:
        draw_boulder(c, end[0], end[1] + 9, 9)
    if state == "throw" and k == 2:  # the boulder just leaving the fist
        draw_boulder(c, end[0] + 6, end[1] + 2, 7)
    if state == "hit":
        sparkle_hit(c, [body, hm])
    return c


# ---- the ice giant (drawn facing right, mirrored at the end) ----------------------------------


def wings(c, cx, cy, lift, folded):
    """Two crystal wings from the shoulders; lift in -1..1 raises them."""
    for s, shade_k in ((-1, 0.25), (1, 0.0)):
        base = (cx + s * 4, cy + 10)
        if folded:
            tip = (cx - 26 + s * 3, cy + 18)
            mid = (cx - 18, cy + 4)
        else:
            tip = (cx + s * 34, cy + 18 + 26 * lift)
            mid = (cx + s * 26, cy - 2 + 18 * lift)
        m = m_poly([base, tip, mid, (cx + s * 8, cy + 2)])
        col = darker(ICE, shade_k)
        c.part(m, col, O, WHITE, darker(ICE, 0.35))
        c.fill_mask(m_polyline([base, ((tip[0] + mid[0]) / 2, (tip[1] + mid[1]) / 2)], 0.5) & m, darker(ICE, 0.4))


def giant(state, k):
    c = Canvas(112, 96)
    col = FROST
    f, hi, lo = shade(col)
    cx = 56
    if state == "dead":
        c.part(m_ellipse(cx, 12, 36, 11), f, O, hi, lo)
        c.part(m_poly([(cx - 44, 6), (cx - 20, 10), (cx - 30, 22)]), darker(ICE, 0.2), O, WHITE, None)
        c.part(m_poly([(cx + 44, 6), (cx + 20, 10), (cx + 30, 22)]), darker(ICE, 0.2), O, WHITE, None)
        for x in (cx - 8, cx + 10):
            c.fill_mask(m_polyline([(x - 3, 15), (x + 3, 9)], 0.8) | m_polyline([(x - 3, 9), (x + 3, 15)], 0.8), O)
        return c
    dive = state == "dive"
    lift = [1.0, 0.3, -0.6, 0.3][k] if state in ("fly", "hit") else 0
    bob = -lift * 2
    cy = 44 + bob
    wings(c, cx - 4, cy, lift, dive)
    # legs tucked up under the body, trailing behind in a dive
    for s in (-1, 1):
        if dive:
            c.part(m_capsule(cx - 10, cy - 14 + s * 4, cx - 28, cy - 22 + s * 3, 5), lo, O, f, None)
        else:
            c.part(m_capsule(cx + s * 10, cy - 16, cx + s * 12 + 2, cy - 30, 5), lo, O, f, None)
            c.part(m_ellipse(cx + s * 12 + 4, cy - 32, 7, 3), darker(col, 0.5), O)
    c.part(m_capsule(cx - 16, cy + 8, cx - 22, cy - 10, 5), lo, O)  # back arm
    body = m_ellipse(cx, cy, 22, 22)
    c.part(body, f, O, hi, lo)
    c.fill_mask(m_ellipse(cx + 2, cy - 5, 12, 11) & body, lighter(col, 0.45))
    hx, hy = (cx + 14, cy + 18) if dive else (cx + 8, cy + 24)
    hm = head(c, col, hx, hy, "crown")
    if dive:  # both fists thrust ahead and down
        for dy, shade_c in ((6, lo), (0, f)):
            c.part(m_capsule(cx + 12, cy + dy, cx + 38, cy - 14 + dy, 5.5), shade_c, O, hi, None)
            c.part(m_disc(cx + 40, cy - 16 + dy, 6.5), lighter(col, 0.2), O, hi, lo)
        # frost streaks behind
        for i, y in enumerate((cy + 26, cy + 10, cy - 6)):
            c.fill_mask(m_polyline([(cx - 40 - k * 4 + i * 3, y), (cx - 28 + i * 3, y - 4)], 0.6), WHITE)
    else:
        end = (cx + 20, cy - 16 - lift * 2)
        c.part(m_capsule(cx + 14, cy + 6, end[0], end[1], 5.5), f, O, hi, lo)
        c.part(m_disc(end[0], end[1], 6.5), lighter(col, 0.2), O, hi, lo)
    if state == "hit":
        sparkle_hit(c, [body, hm])
    return c


def portrait(fn, state, box):
    src = fn(state, 0)
    x0, y0 = box
    out = Canvas(40, 40, hexc("2a2438"))
    for y in range(40):
        for x in range(40):
            p = src.get(x0 + x, y0 + y)
            if p[3]:
                out.put(x, y, p)
    # a frame
    for i in range(40):
        for p in ((i, 0), (i, 39), (0, i), (39, i)):
            out.put(p[0], p[1], hexc("f0d070"))
    return out


def boulder(k):
    c = Canvas(20, 20)
    draw_boulder(c, 10, 10, 8)
    if k == 1:  # tumbling: the seam turned
        c = Canvas(20, 20)
        m = boulder_mask(10, 10, 8)
        c.part(m, hexc("b0884a"), O, hexc("d8b070"), hexc("7a5a2a"))
        c.fill_mask(m_polyline([(7, 6), (11, 12)], 0.5) & m, hexc("7a5a2a"))
    return c


def gate(kind):
    c = Canvas(32, 192)
    frame = hexc("c8a060") if kind == "desert" else hexc("9ad8f0")
    bar = hexc("4a4a5a")
    for x in (5, 13, 21):
        c.part(m_rect(x, 0, x + 5, 191), bar, O, lighter(bar, 0.3), darker(bar, 0.3))
    for y in (20, 70, 120, 170):
        c.part(m_rect(1, y, 30, y + 6), frame, O, lighter(frame, 0.3), darker(frame, 0.3))
    for x in (7, 15, 23):  # spikes at the foot
        c.part(m_poly([(x - 3, 8), (x + 3, 8), (x, 0)]), hexc("c8c0cc"), O)
    if kind == "ice":
        for (x, y) in ((4, 150), (24, 96), (10, 44)):
            c.part(m_poly([(x, y), (x + 6, y), (x + 3, y - 10)]), ICE, O, WHITE, None)
    return c


def main():
    a = Atlas("golem_giant", width=1024, pad=1)
    for st, n, fps, loop in (("idle", 2, 3, True), ("throw", 4, 8, False), ("hit", 1, 8, False), ("dead", 1, 8, False)):
        a.anim("golem_" + st, [a.add("golem_%s_%d" % (st, k), golem(st, k).flipped_x(), (0.5, 0.0)) for k in range(n)],
               fps, loop)
    for st, n, fps, loop in (("fly", 4, 8, True), ("dive", 2, 8, True), ("hit", 1, 8, False), ("dead", 1, 8, False)):
        pivot = (0.5, 0.0) if st == "dead" else (0.5, 0.09)
        a.anim("giant_" + st, [a.add("giant_%s_%d" % (st, k), giant(st, k).flipped_x(), pivot) for k in range(n)],
               fps, loop)
    a.add("golem_portrait_0", portrait(golem, "idle", (36, 52)).flipped_x(), (0.5, 0.5))
    a.add("giant_portrait_0", portrait(giant, "fly", (44, 50)).flipped_x(), (0.5, 0.5))
    a.anim("boulder", [a.add("boulder_%d" % k, boulder(k), (0.5, 0.5)) for k in range(2)], 8, True)
    a.add("gate_desert_0", gate("desert"), (0.5, 0.5))
    a.add("gate_ice_0", gate("ice"), (0.5, 0.5))
    print("wrote", a.write())


if __name__ == "__main__":
    main()
