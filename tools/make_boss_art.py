"""The forest ogre, the first boss, with every pose its fight needs, and what it throws.

Writes assets/sprites/boss1.png + boss1.atlas.json. Frames face right (mirror for left), 96x96 with
the pivot at the feet. The base poses (idle, walk, attack, hit, dead) are the ones of
tools/make_enemies.py; the fight adds:
  showup 3 (rising from a crouch, roaring)   throw 3 (arm back, overhead, release)
  slam 3 (both fists up, down, on the ground) hover 2 (lifted on a whirl of leaves)
  dive 1 (head first, fists ahead)           spread 2 (arms wide round a glowing orb)
  tornado 3 (spinning with wind)             boomerang 3 (wind-up, throw, follow-through)
  vanish 3 (dissolving into leaves)
and, pivot centre: boomerang_0..3 (a spinning bone club, 32x32), portrait_0 (the ogre's head,
48x48), flame_0..3 (a ground flame 32x48, pivot bottom) and flame_warn_0..1 (the glow that comes
before it, 32x12, pivot bottom), boss_stone_0 (a thrown rock, 20x20).

Run: python3 tools/make_boss_art.py
"""

import math

from make_enemies import O, WHITE, boss, eye, shade
from make_pixels import Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly, m_polyline, m_rect

COL = hexc("a84a3a")
HORN = hexc("f0e4c8")
LEAF = hexc("5aa04a")
GLOW = hexc("c85ae8")


def ogre(lean=0.0, rise=0.0, crouch=0.0, front=(70, 30), back=(24, 34), mouth=False, fist_glow=False,
         legs_up=False):
    """The ogre in one pose: `front`/`back` are the fists' positions, `crouch` pushes the body down,
    `rise` lifts the whole body (hovering), `lean` tips the head forward."""
    c = Canvas(96, 96)
    f, hi, lo = shade(COL)
    base = rise
    by = 46 - crouch + base
    # legs
    for s in (-1, 1):
        if legs_up:
            c.part(m_capsule(48 + s * 10, by - 18, 48 + s * 14 - 6, by - 30, 6), lo, O, f, None)
        else:
            c.part(m_capsule(48 + s * 12, by - 20, 48 + s * 12, 6 + base, 6), lo, O, f, None)
            c.part(m_ellipse(48 + s * 12 + 3, 4 + base, 9, 4), darker(COL, 0.5), O)
    # back arm
    c.part(m_capsule(34, by + 6, back[0], back[1] + base, 6), lo, O)
    c.part(m_disc(back[0], back[1] + base, 6), lo, O)
    body = m_ellipse(48 + lean * 0.4, by, 26, 26 - crouch * 0.3)
    c.part(body, f, O, hi, lo)
    c.fill_mask(m_ellipse(50 + lean * 0.4, by - 6, 15, 14) & body, lighter(COL, 0.45))
    hx, hy = 56 + lean, by + 24 - lean * 0.5
    for s in (-1, 1):
        c.part(m_poly([(hx + s * 8, hy + 8), (hx + s * 14, hy + 6), (hx + s * 16, hy + 20)]), HORN, O)
    c.part(m_disc(hx, hy, 12), f, O, hi, lo)
    eye(c, hx + 2, hy + 2, 3)
    eye(c, hx + 9, hy + 2, 2.6)
    if mouth:
        c.part(m_ellipse(hx + 6, hy - 6, 5, 3), hexc("2a1010"), O)
        for x in (hx + 3, hx + 8):
            c.fill_mask(m_poly([(x, hy - 3), (x + 2, hy - 3), (x + 1, hy - 6)]), WHITE)
    else:
        c.fill_mask(m_rect(hx + 1, hy - 6, hx + 10, hy - 5), O)
    # front arm
    c.part(m_capsule(62, by + 6, front[0], front[1] + base, 6), f, O, hi, lo)
    c.part(m_disc(front[0], front[1] + base, 7), lighter(COL, 0.2), O, hi, lo)
    if fist_glow:
        c.part(m_disc(front[0], front[1] + base, 4), hexc("ffd24a"), None)
    return c


def whirl(c, k, y=2):
    """Leaves swirling under a hovering boss."""
    for i in range(6):
        a = k * 0.9 + i * math.pi / 3
        x, yy = 48 + 26 * math.cos(a), y + 6 + 5 * math.sin(a)
        c.part(m_ellipse(x, yy, 3, 1.6), LEAF if i % 2 else lighter(LEAF, 0.3), O)


def wind(c, k):
    for i in range(4):
        r = 30 + i * 4
        a0 = k * 1.2 + i
        pts = [(48 + r * math.cos(a0 + t * 0.25), 40 + 0.5 * r * math.sin(a0 + t * 0.25)) for t in range(7)]
        c.fill_mask(m_polyline(pts, 0.7), hexc("e8f4ff"))


def dissolve(c, k):
    """Every k-th pixel goes; leaves take its place."""
    out = Canvas(96, 96)
    for y in range(96):
        for x in range(96):
            p = c.get(x, y)
            if p[3] and (x * 7 + y * 13) % 4 >= k + 1:
                out.put(x, y, p)
    for i in range(4 + 3 * k):
        x, y = 20 + (i * 37) % 56, 10 + (i * 23) % 70
        out.part(m_ellipse(x, y, 2.5, 1.4), LEAF, O)
    return out


def frames():
    fr = {}
    fr["showup"] = [ogre(crouch=14, front=(66, 16), back=(30, 16)),
                    ogre(crouch=6, front=(74, 44), back=(22, 44), mouth=True),
                    ogre(front=(80, 64), back=(16, 64), mouth=True)]
    fr["throw"] = [ogre(lean=-4, front=(34, 70), back=(22, 30)),
                   ogre(front=(56, 86), back=(24, 32), mouth=True),
                   ogre(lean=6, front=(88, 56), back=(26, 30), mouth=True)]
    fr["slam"] = [ogre(front=(66, 84), back=(34, 84), mouth=True),
                  ogre(crouch=6, front=(76, 40), back=(22, 40)),
                  ogre(crouch=12, lean=4, front=(80, 8), back=(18, 8), mouth=True, fist_glow=True)]
    hover = []
    for k in range(2):
        h = ogre(rise=8 + 2 * k, front=(74, 44), back=(22, 44), legs_up=True)
        whirl(h, k)
        hover.append(h)
    fr["hover"] = hover
    dive = ogre(lean=10, rise=4, front=(90, 30), back=(80, 22), mouth=True, legs_up=True)
    dive.part(m_polyline([(4, 70), (20, 58)], 0.8), hexc("e8f4ff"), None)
    dive.part(m_polyline([(6, 50), (22, 44)], 0.8), hexc("e8f4ff"), None)
    fr["dive"] = [dive]
    spread = []
    for k in range(2):
        s = ogre(rise=8, front=(86, 62), back=(10, 62), mouth=True, legs_up=True)
        whirl(s, k)
        s.part(m_disc(48, 86, 5 + 2 * k), GLOW, O, hexc("f0b8ff"), hexc("7a2aa8"))
        spread.append(s)
    fr["spread"] = spread
    tornado = []
    for k in range(3):
        t = ogre(front=(80 - k * 12, 56), back=(16 + k * 12, 56), mouth=k == 2)
        wind(t, k)
        tornado.append(t)
    fr["tornado"] = tornado
    fr["boomerang"] = [ogre(lean=-4, front=(28, 62), back=(24, 30)),
                       ogre(lean=4, front=(86, 58), back=(26, 30), mouth=True),
                       ogre(lean=6, front=(82, 36), back=(26, 32))]
    base = boss(1, "idle", 0)
    fr["vanish"] = [dissolve(base, k) for k in range(3)]
    return fr


def boomerang(k):
    c = Canvas(32, 32)
    a = k * math.pi / 4
    def p(r, t):
        return (16 + r * math.cos(a + t), 16 + r * math.sin(a + t))
    c.part(m_polyline([p(12, 0), p(0, 0), p(12, math.pi / 2)], 2.6), hexc("efe2c0"), O, WHITE, hexc("b8a880"))
    for t in (0, math.pi / 2):
        c.part(m_disc(*p(12, t), 3.4), hexc("efe2c0"), O, WHITE, None)
    return c


def portrait():
    c = Canvas(48, 48)
    f, hi, lo = shade(COL)
    for s in (-1, 1):
        c.part(m_poly([(24 + s * 10, 30), (24 + s * 18, 28), (24 + s * 20, 44)]), HORN, O)
    c.part(m_disc(24, 22, 17), f, O, hi, lo)
    eye(c, 18, 26, 4)
    eye(c, 30, 26, 4)
    c.part(m_ellipse(24, 12, 8, 4), hexc("2a1010"), O)
    for x in (19, 27):
        c.fill_mask(m_poly([(x, 16), (x + 3, 16), (x + 1.5, 11)]), WHITE)
    return c


def flame(k):
    c = Canvas(32, 48)
    h = 36 + [0, 6, 2, 8][k]
    sway = [0, 2, -2, 1][k]
    outer = m_poly([(4, 0), (28, 0), (24 + sway, h * 0.6), (16 + sway, h), (8 + sway, h * 0.55)])
    c.part(outer, hexc("e8402e"), hexc("5a1a1a"))
    c.fill_mask(m_poly([(8, 0), (24, 0), (20 + sway, h * 0.45), (15 + sway, h * 0.75), (11, h * 0.4)]), hexc("ffa030"))
    c.fill_mask(m_poly([(12, 0), (20, 0), (17 + sway, h * 0.35), (15, h * 0.45)]), hexc("fff2a0"))
    return c


def flame_warn(k):
    c = Canvas(32, 12)
    c.part(m_ellipse(16, 3, 14 - 2 * k, 3), hexc("ff6a3a", 200 if k else 140), None)
    c.fill_mask(m_ellipse(16, 3, 8 - k, 1.6), hexc("ffd24a"))
    return c


def stone():
    c = Canvas(20, 20)
    c.part(m_poly([(3, 6), (5, 15), (12, 17), (17, 11), (15, 4), (7, 2)]), hexc("8a8274"), O, hexc("c8c0b0"),
           hexc("5a5448"))
    c.fill_mask(m_polyline([(8, 8), (11, 11)], 0.5), hexc("5a5448"))
    return c


def main():
    a = Atlas("boss1", width=1024, pad=1)
    for st, cnt, fps, loop in (("idle", 2, 4, True), ("walk", 4, 8, True), ("attack", 3, 8, False),
                               ("hit", 1, 8, False), ("dead", 1, 8, False)):
        a.anim("boss1_" + st, [a.add("boss1_%s_%d" % (st, k), boss(1, st, k), (0.5, 0.0)) for k in range(cnt)], fps, loop)
    fps = {"showup": 3, "throw": 8, "slam": 8, "hover": 6, "dive": 8, "spread": 6, "tornado": 10, "boomerang": 8,
           "vanish": 6}
    for st, canv in frames().items():
        loop = st in ("hover", "spread", "tornado")
        a.anim("boss1_" + st, [a.add("boss1_%s_%d" % (st, k), cv, (0.5, 0.0)) for k, cv in enumerate(canv)],
               fps[st], loop)
    a.anim("boomerang", [a.add("boomerang_%d" % k, boomerang(k), (0.5, 0.5)) for k in range(4)], 16, True)
    a.add("portrait_0", portrait(), (0.5, 0.5))
    a.anim("flame", [a.add("flame_%d" % k, flame(k), (0.5, 0.0)) for k in range(4)], 12, True)
    a.anim("flame_warn", [a.add("flame_warn_%d" % k, flame_warn(k), (0.5, 0.0)) for k in range(2)], 6, True)
    a.add("boss_stone_0", stone(), (0.5, 0.5))
    print("wrote", a.write())


if __name__ == "__main__":
    main()
