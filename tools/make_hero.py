"""The hero: a small hooded ninja with a long scarf, in three colour variants (the three playable
characters), with every animation state.

Writes assets/sprites/hero.png + hero.atlas.json. Frames are 64x64 px, pivot [0.5, 0.0] (the point
between the feet on the ground), facing right; the renderer mirrors them for facing left.
Frame names "hero<k>_<state>_<n>", clip names "hero<k>_<state>" with k = 1, 2, 3 and states:
  idle, run, jump, fall, double_jump, wall_slide, dodge, swing1, swing2, throw, hurt, dead,
  finish, sit_down
The hero stands about 37 px (1.15 units) tall. For wall_slide the wall is on the hero's front
(right) side.

Each frame is a pose of a small skeleton (hip, torso lean, head, two arms, two legs, scarf
phase, sword) drawn back to front as outlined parts, so all states stay consistent.

Run: python3 tools/make_hero.py
"""

import math

from make_pixels import (Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly,
                         m_polyline, m_rect, mix)

W = H = 64
CX = 32

OUTLINE = hexc("15121e")
SKIN = hexc("f4c69c")
EYE = hexc("ffffff")
PUPIL = hexc("15121e")
STEEL = hexc("dfe8f2")
STEEL_LO = hexc("9aa8bc")
HILT = hexc("6a4a2a")
TRAIL = hexc("e8f6ff")
TRAIL_LO = hexc("9fd8ff")

VARIANTS = {
    1: {"suit": hexc("3a509a"), "scarf": hexc("e8402e"), "belt": hexc("a82a22")},   # indigo, red scarf
    2: {"suit": hexc("347a4a"), "scarf": hexc("f4b430"), "belt": hexc("b07a18")},   # green, gold scarf
    3: {"suit": hexc("7a3a8e"), "scarf": hexc("3ed8e6"), "belt": hexc("1f9aa6")},   # plum, cyan scarf
}

THIGH = 6.0
SHIN = 6.0
UPPER = 5.0
FORE = 4.5
TORSO = 9.0
HEAD_R = 7.2


def vec(a_deg, length):
    """Direction measured from straight down, positive toward the hero's front (+x)."""
    a = math.radians(a_deg)
    return (length * math.sin(a), -length * math.cos(a))


def add(p, q, k=1.0):
    return (p[0] + q[0] * k, p[1] + q[1] * k)


def rot(p, c, deg):
    a = math.radians(deg)
    co, si = math.cos(a), math.sin(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * co - y * si, c[1] + x * si + y * co)


def pose(**kw):
    p = dict(hip=(CX, 12.0), lean=0.0, head=0.0, legF=(0, 0), legB=(0, 0), armF=(10, 20), armB=(-10, -5),
             sword=None, arc=None, scarf=0.0, scarf_lift=0.0, eyes="open", spin=0.0, ground=True,
             dart=False, sheath=True, lines=0, squash=0.0, dust=False, wall_dust=None)
    p.update(kw)
    return p


def joints(p):
    hip = p["hip"]
    lean = p["lean"]
    neck = add(hip, (math.sin(math.radians(lean)) * TORSO, math.cos(math.radians(lean)) * (TORSO - p["squash"])))
    head = add(neck, (math.sin(math.radians(lean + p["head"])) * 6.2, math.cos(math.radians(lean + p["head"])) * 6.2))
    sh = add(hip, (math.sin(math.radians(lean)) * (TORSO - 2), math.cos(math.radians(lean)) * (TORSO - 2)))
    j = {"hip": hip, "neck": neck, "head": head, "sh": sh}
    for side in ("F", "B"):
        a1, a2 = p["leg" + side]
        hp = add(hip, (1.2 if side == "F" else -1.2, 0))
        knee = add(hp, vec(a1, THIGH))
        ankle = add(knee, vec(a2, SHIN))
        j["hip" + side], j["knee" + side], j["ankle" + side] = hp, knee, ankle
        u1, u2 = p["arm" + side]
        elbow = add(sh, vec(u1, UPPER))
        hand = add(elbow, vec(u2, FORE))
        j["elbow" + side], j["hand" + side] = elbow, hand
    # whole-body spin (flips) about the body centre
    if p["spin"]:
        c = add(hip, (0, 5))
        for k in list(j):
            j[k] = rot(j[k], c, p["spin"])
    if p["ground"]:
        low = min(j["ankleF"][1], j["ankleB"][1])
        dy = 1.6 - low
        for k in j:
            j[k] = (j[k][0], j[k][1] + dy)
    return j


def ring_sector(cx, cy, r0, r1, a0, a1):
    out = set()
    lo, hi = min(a0, a1), max(a0, a1)
    for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
        for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(dx, dy)
            if r0 <= r <= r1:
                a = math.degrees(math.atan2(dy, dx))
                for aa in (a, a + 360, a - 360):
                    if lo <= aa <= hi:
                        out.add((x, y))
                        break
    return out


def draw(p, var):
    V = VARIANTS[var]
    suit = V["suit"]
    suit_hi, suit_lo = lighter(suit, 0.28), darker(suit, 0.3)
    back = darker(suit, 0.38)
    back_hi = darker(suit, 0.22)
    scarf = V["scarf"]
    scarf_hi, scarf_lo = lighter(scarf, 0.3), darker(scarf, 0.28)
    j = joints(p)
    c = Canvas(W, H)
    spin = p["spin"]
    up = rot((0, 1), (0, 0), spin)
    fwd = rot((1, 0), (0, 0), spin)

    # speed lines (dodge)
    for k in range(p["lines"]):
        y = j["hip"][1] + 2 + k * 5
        x0 = j["hip"][0] - 10 - (k % 2) * 4
        c.fill_mask(m_rect(x0 - 10 + k * 2, y, x0, y), mix(TRAIL_LO, (255, 255, 255, 255), 0.3))

    # sword trail behind everything
    if p["arc"]:
        a0, a1, r0, r1 = p["arc"]
        sc = j["sh"]
        c.fill_mask(ring_sector(sc[0], sc[1], r0, r1 + 1, a0, a1), TRAIL_LO)
        c.fill_mask(ring_sector(sc[0], sc[1], r0 + 2, r1, a0, a1), TRAIL)

    # scarf tails, flowing behind
    n = j["neck"]
    base = add(n, fwd, -2.5)
    base = add(base, up, -0.5)
    for t, (length, off) in enumerate(((6, 0.0), (5, 1.6))):
        pts = [base]
        for k in range(1, length + 1):
            wave = math.sin(p["scarf"] + k * 1.1 + t * 1.7) * (0.5 + 0.35 * k)
            dx = -2.8 * k
            dy = wave + p["scarf_lift"] * k * 0.9 - off * (k / length) - 0.35 * k
            pts.append(add(add(base, fwd, dx), up, dy))
        c.part(m_polyline(pts, 1.35 if t == 0 else 1.15), scarf if t == 0 else scarf_lo, OUTLINE, scarf_hi if t == 0 else None, None)

    # sheathed sword on the back
    if p["sheath"] and not p["sword"]:
        a = add(j["hip"], add(fwd, up), -1.5)
        b = add(j["neck"], add((-fwd[0] * 5, -fwd[1] * 5), up, 3))
        c.part(m_capsule(a[0], a[1], b[0], b[1], 1.1), darker(HILT, 0.3), OUTLINE)
        c.part(m_capsule(b[0], b[1], b[0] - fwd[0] * 1.2 + up[0] * 2, b[1] - fwd[1] * 1.2 + up[1] * 2, 1.0), HILT, OUTLINE)

    # back arm and back leg
    def limb(a, b, cc, r, fill, hi, lo):
        m = m_capsule(a[0], a[1], b[0], b[1], r) | m_capsule(b[0], b[1], cc[0], cc[1], r)
        c.part(m, fill, OUTLINE, hi, lo)
        return m

    limb(j["sh"], j["elbowB"], j["handB"], 1.6, back, back_hi, None)
    c.part(m_disc(j["handB"][0], j["handB"][1], 1.5), darker(SKIN, 0.25), OUTLINE)
    limb(j["hipB"], j["kneeB"], j["ankleB"], 2.0, back, back_hi, None)
    foot = add(j["ankleB"], fwd, 1.2)
    c.part(m_ellipse(foot[0], foot[1], 2.4, 1.6), darker(back, 0.2), OUTLINE)

    # torso
    torso = m_capsule(j["hip"][0], j["hip"][1], j["neck"][0], j["neck"][1], 3.9)
    c.part(torso, suit, OUTLINE, suit_hi, suit_lo)
    belt = add(j["hip"], up, 1.5)
    bm = m_capsule(belt[0] - fwd[0] * 3, belt[1] - fwd[1] * 3, belt[0] + fwd[0] * 3, belt[1] + fwd[1] * 3, 1.0) & torso
    c.fill_mask(bm, V["belt"])

    # front leg
    limb(j["hipF"], j["kneeF"], j["ankleF"], 2.0, suit, suit_hi, suit_lo)
    foot = add(j["ankleF"], fwd, 1.2)
    c.part(m_ellipse(foot[0], foot[1], 2.4, 1.6), darker(suit, 0.5), OUTLINE)

    # scarf wrap around the neck
    nb = add(n, up, -0.5)
    c.part(m_capsule(nb[0] - fwd[0] * 3.5, nb[1] - fwd[1] * 3.5, nb[0] + fwd[0] * 3, nb[1] + fwd[1] * 3, 1.8),
           scarf, OUTLINE, scarf_hi, scarf_lo)

    # head: hood, face slit, eyes, headband
    h = j["head"]
    ang = spin + p["lean"] * -1 + p["head"] * -1
    hu = rot((0, 1), (0, 0), -p["lean"] - p["head"] + spin) if False else up

    def L(dx, dy):
        return add(add(h, fwd, dx), hu, dy)

    head = m_disc(h[0], h[1], HEAD_R)
    c.part(head, suit, OUTLINE, suit_hi, suit_lo)
    slit = m_poly([L(-0.5, -2.2), L(7.5, -2.2), L(7.5, 2.0), L(-0.5, 2.0)]) & head
    c.fill_mask(slit, SKIN)
    c.fill_mask({q for q in slit if (q[0] - round(up[0]), q[1] - round(up[1])) not in slit}, darker(SKIN, 0.15))
    band = m_poly([L(-7.5, 2.0), L(7.5, 2.0), L(7.5, 3.6), L(-7.5, 3.6)]) & head
    c.fill_mask(band, scarf)
    # headband knot tails at the back of the head
    kt = L(-7.0, 2.6)
    tails = m_polyline([kt, add(kt, add(fwd, up, -0.3 - 0.25 * math.sin(p["scarf"])), -4.5)], 0.8)
    tails |= m_polyline([kt, add(kt, add(fwd, up, 0.5 - 0.3 * math.sin(p["scarf"] + 1)), -4)], 0.7)
    c.part(tails - head, scarf, OUTLINE)
    e1, e2 = L(2.2, -0.2), L(5.4, -0.2)
    for e in (e1, e2):
        ex, ey = int(math.floor(e[0])), int(math.floor(e[1]))
        if p["eyes"] == "open":
            c.fill_mask({(ex, ey), (ex, ey + 1)}, PUPIL)
            c.put(ex - 1, ey + 1, EYE) if False else None
        elif p["eyes"] == "closed":
            c.fill_mask({(ex - 1, ey), (ex, ey), (ex + 1, ey)}, PUPIL)
        elif p["eyes"] == "happy":
            c.fill_mask({(ex - 1, ey), (ex, ey + 1), (ex + 1, ey)}, PUPIL)
        elif p["eyes"] == "x":
            c.fill_mask({(ex - 1, ey - 1), (ex + 1, ey + 1), (ex, ey), (ex - 1, ey + 1), (ex + 1, ey - 1)}, PUPIL)
        elif p["eyes"] == "angry":
            c.fill_mask({(ex, ey), (ex, ey + 1), (ex - 1, ey + 1)}, PUPIL)

    # front arm, sword or dart in the front hand
    if p["sword"] is not None:
        hd = j["handF"]
        a = math.radians(p["sword"] + spin)
        d = (math.cos(a), math.sin(a))
        tip = add(hd, d, 17)
        base_ = add(hd, d, 2.2)
        c.part(m_capsule(base_[0], base_[1], tip[0], tip[1], 1.1), STEEL, OUTLINE, (255, 255, 255, 255), STEEL_LO)
        g0, g1 = add(base_, (-d[1], d[0]), 2.4), add(base_, (d[1], -d[0]), 2.4)
        c.part(m_capsule(g0[0], g0[1], g1[0], g1[1], 0.8), hexc("d8b040"), OUTLINE)
        pm = add(hd, d, -2.0)
        c.part(m_capsule(hd[0], hd[1], pm[0], pm[1], 1.0), HILT, OUTLINE)
    limb(j["sh"], j["elbowF"], j["handF"], 1.6, suit, suit_hi, suit_lo)
    c.part(m_disc(j["handF"][0], j["handF"][1], 1.6), SKIN, OUTLINE)
    if p["dart"]:
        hd = j["handF"]
        c.part(dart_mask(hd[0] + 1, hd[1] + 2.5), STEEL, OUTLINE, (255, 255, 255, 255), STEEL_LO)

    if p["wall_dust"] is not None:
        k = p["wall_dust"]
        for (dy, r) in ((3 + k * 2, 2.2), (8 + k * 2, 1.6), (12 - k, 1.2)):
            c.part(m_disc(CX + 9, dy, r), hexc("e8e0d0"), hexc("8a8478"), hexc("ffffff"), None)
    if p["dust"]:
        for (dx, r) in ((-9, 2.5), (-5, 3.2), (6, 3.2), (10, 2.5)):
            c.part(m_disc(CX + dx, 2.5, r), hexc("e8e0d0"), hexc("8a8478"), hexc("ffffff"), None)
    return c


def dart_mask(cx, cy):
    """A small four-pointed throwing star."""
    pts = []
    for i in range(8):
        r = 3.2 if i % 2 == 0 else 1.1
        a = math.radians(i * 45 + 22)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return m_poly(pts)


# ----------------------------------------------------------------------------------------------
# the states


def states():
    S = {}
    S["idle"] = ([pose(hip=(CX, 12 - (k in (1, 2)) * 0.6), squash=(0.6 if k in (1, 2) else 0),
                       legF=(8, 2), legB=(-8, -2), armF=(18 - k % 2 * 4, 40), armB=(-15, 5), scarf=k * 1.5,
                       eyes="closed" if k == 3 else "open") for k in range(4)], 6, True)
    run = []
    for k in range(8):
        t = k / 8 * 2 * math.pi
        s = math.sin(t)
        run.append(pose(hip=(CX, 12 + abs(math.cos(t)) * 1.2), lean=12,
                        legF=(35 * s, 35 * s - 30 - 25 * max(0, -s)),
                        legB=(-35 * s, -35 * s - 30 - 25 * max(0, s)),
                        armF=(-40 * s + 10, -40 * s + 70), armB=(40 * s - 10, 40 * s + 40),
                        scarf=k * 0.9, scarf_lift=0.5))
    S["run"] = (run, 14, True)
    S["jump"] = ([pose(hip=(CX, 12), lean=10, legF=(35, 15), legB=(-35, -45), armF=(95, 115), armB=(-120, -100),
                       scarf=0.2, scarf_lift=-0.8, ground=False),
                  pose(hip=(CX, 13), lean=8, legF=(50, 10), legB=(-25, -60), armF=(105, 125), armB=(-140, -120),
                       scarf=0.9, scarf_lift=-1.0, ground=False),
                  pose(hip=(CX, 14), lean=6, legF=(65, 5), legB=(0, -70), armF=(110, 135), armB=(-150, -130),
                       scarf=1.6, scarf_lift=-1.2, ground=False)], 10, False)
    S["fall"] = ([pose(hip=(CX, 13), legF=(15 + 4 * (k == 1), -5), legB=(-25, -15 - 5 * (k == 2)),
                       armF=(140 - 6 * (k == 1), 120), armB=(-140 + 6 * (k == 2), -120), scarf=k * 2.0,
                       scarf_lift=1.6 + 0.25 * k, lean=-2, head=5, ground=False) for k in range(3)], 10, True)
    dj = []
    for k in range(6):
        dj.append(pose(legF=(80, -20), legB=(70, -30), armF=(60, 120), armB=(40, 100), spin=-60 * k - 30, ground=False,
                       hip=(CX, 16), scarf=k, scarf_lift=0.4, eyes="closed"))
    S["double_jump"] = (dj, 18, False)
    # the wall is on the front side: front hand and foot press on it, the scarf streams upward
    S["wall_slide"] = ([pose(hip=(CX - 1, 15), ground=False, lean=-12, head=8, legF=(95, 30), legB=(20, -5),
                             armF=(120, 95), armB=(-30, 10), scarf=k * 2.1, scarf_lift=2.2, wall_dust=k)
                        for k in range(3)], 10, True)
    S["dodge"] = ([pose(hip=(CX, 8), lean=55, squash=1.0, head=-25, legF=(70, 10), legB=(-60, -95), armF=(-120, -120),
                        armB=(-130, -140), scarf=k * 1.3, scarf_lift=-0.1, lines=3, eyes="angry") for k in range(4)], 16, True)
    # swing 1: overhead cut, down and forward
    sw1 = [
        pose(lean=-8, legF=(20, 0), legB=(-20, -5), armF=(170, 200), armB=(-20, 10), sword=120, eyes="angry"),
        pose(lean=-4, legF=(22, 0), legB=(-22, -5), armF=(160, 180), armB=(-25, 10), sword=95, eyes="angry",
             arc=(95, 140, 9, 21)),
        pose(lean=12, legF=(30, 0), legB=(-25, -10), armF=(100, 100), armB=(-35, 0), sword=20, eyes="angry",
             arc=(10, 120, 9, 22)),
        pose(lean=18, legF=(32, 0), legB=(-28, -10), armF=(60, 70), armB=(-40, 0), sword=-35, eyes="angry",
             arc=(-40, 30, 9, 21)),
        pose(lean=10, legF=(25, 0), legB=(-20, -5), armF=(40, 60), armB=(-25, 10), sword=-50),
    ]
    S["swing1"] = (sw1, 16, False)
    # swing 2: rising cut from low behind to high in front
    sw2 = [
        pose(lean=15, legF=(35, 5), legB=(-25, -15), armF=(20, 10), armB=(-20, 10), sword=-150, eyes="angry",
             hip=(CX, 11)),
        pose(lean=10, legF=(35, 5), legB=(-25, -15), armF=(60, 60), armB=(-30, 10), sword=-60, eyes="angry",
             arc=(-150, -60, 9, 21)),
        pose(lean=-5, legF=(25, 0), legB=(-20, -5), armF=(130, 130), armB=(-40, 0), sword=40, eyes="angry",
             arc=(-70, 50, 9, 22)),
        pose(lean=-10, legF=(20, 0), legB=(-15, -5), armF=(165, 170), armB=(-45, -10), sword=95, eyes="angry",
             arc=(40, 110, 9, 21)),
        pose(lean=-5, legF=(15, 0), legB=(-15, 0), armF=(140, 150), armB=(-30, 0), sword=110),
    ]
    S["swing2"] = (sw2, 16, False)
    S["throw"] = ([
        pose(lean=-8, legF=(22, 0), legB=(-22, -5), armF=(-120, -160), armB=(30, 40), dart=True),
        pose(lean=0, legF=(25, 0), legB=(-25, -5), armF=(150, 150), armB=(-10, 10), dart=True),
        pose(lean=12, legF=(28, 0), legB=(-25, -8), armF=(95, 90), armB=(-40, -20)),
        pose(lean=6, legF=(22, 0), legB=(-20, -5), armF=(60, 60), armB=(-25, 0)),
    ], 16, False)
    S["hurt"] = ([pose(lean=-20, head=-10, legF=(30, 10), legB=(-5, -20), armF=(130, 160), armB=(-140, -170), eyes="x",
                       scarf=1, scarf_lift=0.8),
                  pose(lean=-14, head=-6, legF=(25, 5), legB=(-8, -15), armF=(100, 130), armB=(-110, -140), eyes="x",
                       scarf=2.5, scarf_lift=0.6),
                  pose(lean=-6, head=-2, legF=(15, 0), legB=(-10, -5), armF=(40, 70), armB=(-40, -20), eyes="closed",
                       scarf=3.5, scarf_lift=0.3)], 10, False)
    dead = []
    for k in range(6):
        t = min(1.0, k / 4)
        dead.append(pose(hip=(CX + 2 * t, 12 - 8 * t), spin=85 * t, lean=0, legF=(20 + 20 * t, 10), legB=(-10, -10),
                         armF=(120, 150), armB=(-80, -60), eyes="x", scarf=k * 0.8, scarf_lift=-0.5 * t,
                         ground=False if t > 0 else True))
    # lying pose: keep body on the ground line
    for d in dead[1:]:
        jj = joints(d)
        low = min(v[1] for v in jj.values())
        d["hip"] = (d["hip"][0], d["hip"][1] + (3.0 - low))
    S["dead"] = (dead, 10, False)
    fin = []
    for k in range(6):
        hop = [0, 2, 4, 4, 2, 0][k]
        fin.append(pose(hip=(CX, 12 + hop), ground=(hop == 0), legF=(15 + hop * 4, -10 * (hop > 0)),
                        legB=(-15 - hop * 3, -20 * (hop > 0)), armF=(175, 180), armB=(-40, -60 + hop * 5), sword=88,
                        eyes="happy", scarf=k * 1.1, scarf_lift=0.3))
    S["finish"] = (fin, 8, True)
    S["sit_down"] = ([
        pose(hip=(CX, 7), lean=25, squash=1.0, legF=(75, -20), legB=(-40, -150), armF=(60, 10), armB=(-70, -40),
             dust=True, eyes="closed"),
        pose(hip=(CX, 6), lean=30, squash=1.5, legF=(80, -25), legB=(-45, -155), armF=(45, 0), armB=(-75, -45),
             eyes="angry"),
        pose(hip=(CX, 9), lean=15, squash=0.5, legF=(50, -10), legB=(-30, -110), armF=(30, 20), armB=(-50, -20)),
    ], 10, False)
    return S


ORDER = ["idle", "run", "jump", "fall", "double_jump", "wall_slide", "dodge", "swing1", "swing2", "throw", "hurt",
         "dead", "finish", "sit_down"]


def main():
    atlas = Atlas("hero", width=1024)
    S = states()
    for var in VARIANTS:
        for st in ORDER:
            frames, fps, loop = S[st]
            names = []
            for k, p in enumerate(frames):
                names.append(atlas.add("hero%d_%s_%d" % (var, st, k), draw(p, var), (0.5, 0.0)))
            atlas.anim("hero%d_%s" % (var, st), names, fps, loop)
    print("wrote", atlas.write())


if __name__ == "__main__":
    main()
