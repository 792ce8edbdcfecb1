"""Enemies, their projectiles and three bosses, in the same outlined pixel style as the hero.

Writes assets/sprites/enemies.png + enemies.atlas.json. Frames face right (mirror for left).
Pivot [0.5, 0.0] (feet) unless noted; clips "<kind>_<state>" over frames "<kind>_<state>_<n>":
  walker      (32x32)  walk 4, attack 3, hit 1, dead 1   a horned blob with a club
  shooter     (32x32)  walk 4, shoot 2, hit 1, dead 1    a hooded goblin with a blowpipe
  turret      (32x32)  idle 2, fire 2, hit 1, dead 1     a thorny pod that spits seeds
  bomber      (32x32)  walk 4, blink 2, hit 1            carries a lit bomb
  thrower     (32x32)  walk 4, throw 3, hit 1, dead 1    hooded, throws bombs
  bird        (32x32)  fly 4, spit 2, hit 1, dead 1      pivot centre
  snail       (32x32)  crawl 2, hide 1, hit 1, dead 1, shake 2 (the shell wobbling before it comes out)
  fish        (32x32)  swim 2                            pivot centre
  frog        (32x32)  idle 2, jump 2, dead 1            the jumping enemy
  hider       (32x32)  hidden 1, peek 1, throw 2         pops out of a pot to throw
  flame       (32x64)  fire 4, off 1                     a fire jet rising from a nozzle
  cannon      (32x32)  idle 1, fire 2                    artillery
  spider      (32x32)  hang 2, dead 1                    pivot centre; hangs on a drawn thread
  beetle      (32x32)  walk 2, hit 1, dead 1             the small patrolling walker
  wasp        (32x32)  fly 2, dead 1                     the sweeping flyer, pivot centre
  summoner    (32x32)  walk 4, call 3, hit 1, dead 1     a masked shaman that calls minions
  boss1, boss2, boss3 (96x96)  idle 2, walk 4, attack 3, hit 1, dead 1
warning_0 (12x16, the "!" over a noticing enemy), parachute_0 (32x24), pivot at the bottom.
thread_0 (2x8, a piece of spider silk for the thread line).
Projectiles (pivot centre, pointing +x): stone_0, arrow_0, bomb_0..1, fireball_0..1, spread_0.

Run: python3 tools/make_enemies.py
"""

import math

from make_pixels import (Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_ellipse, m_poly, m_polyline,
                         m_rect, m_ring)

O = hexc("15121e")
WHITE = hexc("ffffff")
EYE_RED = hexc("ff4a3a")


def shade(c):
    return c, lighter(c, 0.3), darker(c, 0.3)


def eye(c, x, y, r=2.2, angry=True):
    c.part(m_disc(x, y, r), WHITE, O)
    c.fill_mask(m_rect(int(x), int(y) - 1, int(x) + 1, int(y)), O)
    if angry:
        c.fill_mask(m_polyline([(x - r - 0.5, y + r + 0.5), (x + r, y + r - 1)], 0.6), O)


def blob(c, cx, base, w, h, col, squash=0.0):
    m = m_ellipse(cx, base + h / 2 - squash, w / 2 + squash, h / 2 - squash)
    m = {p for p in m if p[1] >= base}
    f, hi, lo = shade(col)
    c.part(m, f, O, hi, lo)
    return m


def feet(c, cx, base, phase, col):
    for s in (-1, 1):
        dx = s * 5 + 2.5 * math.sin(phase + (0 if s > 0 else math.pi))
        lift = max(0.0, 2.0 * math.sin(phase + (0 if s > 0 else math.pi)))
        c.part(m_ellipse(cx + dx, base + 1.5 + lift, 3.2, 1.8), darker(col, 0.45), O)


# ----------------------------------------------------------------------------------------------


def walker(state, k):
    c = Canvas(32, 32)
    col = hexc("8a4ac8")
    ph = k * math.pi / 2
    bob = abs(math.sin(ph)) * 1.0 if state == "walk" else 0
    lean = {"attack": [-2, 0, 3][k] if state == "attack" else 0}.get("attack", 0)
    if state == "dead":
        return dead_flat(c, col)
    feet(c, 16, 0, ph if state == "walk" else 0, col)
    # club behind / in front
    if state == "attack":
        ang = [120, 80, -10][k]
        a = math.radians(ang)
        hx, hy = 22, 12
        tip = (hx + 12 * math.cos(a), hy + 12 * math.sin(a))
        c.part(m_capsule(hx, hy, tip[0], tip[1], 1.4) | m_disc(tip[0], tip[1], 3.2), hexc("9a6a3a"), O, hexc("c08a52"), None)
    body = blob(c, 16 + lean, 2 + bob, 20, 20, col)
    for s in (-1, 1):  # horns
        c.part(m_poly([(16 + lean + s * 5, 19 + bob), (16 + lean + s * 8, 19 + bob), (16 + lean + s * 9, 26 + bob)]),
               hexc("f0e4c8"), O)
    eye(c, 19 + lean, 13 + bob)
    eye(c, 24 + lean, 13 + bob, 1.8)
    c.fill_mask(m_rect(19 + lean, 8 + bob, 24 + lean, 8 + bob), O)
    c.put(20 + int(lean), int(9 + bob), WHITE)
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def bomber(state, k):
    c = Canvas(32, 32)
    col = hexc("c8783a")
    ph = k * math.pi / 2
    bob = abs(math.sin(ph)) * 1.0 if state == "walk" else 0
    feet(c, 14, 0, ph if state == "walk" else 0, col)
    body = blob(c, 14, 2 + bob, 18, 17, col)
    eye(c, 17, 12 + bob)
    eye(c, 21, 12 + bob, 1.8)
    # bomb held over the head
    bc = hexc("3a3a4a") if not (state == "blink" and k == 1) else hexc("ff6a3a")
    c.part(m_disc(20, 24 + bob, 5), bc, O, lighter(bc, 0.3), None)
    c.part(m_capsule(22, 28 + bob, 24, 30 + bob, 0.8), hexc("c8a070"), O)
    c.fill_mask(m_disc(25, 30.5 + bob, 1.3), hexc("ffd24a") if k % 2 == 0 else hexc("ff8a3a"))
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def thrower(state, k):
    c = Canvas(32, 32)
    col = hexc("3a8a6a")
    if state == "dead":
        return dead_flat(c, col)
    ph = k * math.pi / 2
    bob = abs(math.sin(ph)) * 1.0 if state == "walk" else 0
    feet(c, 16, 0, ph if state == "walk" else 0, col)
    body = m_poly([(8, 2 + bob), (24, 2 + bob), (22, 18 + bob), (16, 26 + bob), (10, 18 + bob)])
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    c.fill_mask(m_ellipse(18, 15 + bob, 4.5, 3.2) & body, hexc("1c1a26"))
    c.fill_mask({(17, 15 + int(bob)), (20, 15 + int(bob))}, EYE_RED)
    if state == "throw":
        ang = [200, 120, 20][k]
        a = math.radians(ang)
        sx, sy = 16, 12 + bob
        hand = (sx + 9 * math.cos(a), sy + 9 * math.sin(a))
        c.part(m_capsule(sx, sy, hand[0], hand[1], 1.6), darker(col, 0.2), O)
        if k < 2:
            c.part(m_disc(hand[0], hand[1] + 2, 2.5), hexc("9a9284"), O, hexc("c8c0b0"), None)
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def bird(state, k):
    c = Canvas(32, 32)
    col = hexc("e0503a")
    if state == "dead":
        body = m_ellipse(16, 5, 8, 4)
        c.part(body, darker(col, 0.15), O)
        c.part(m_poly([(23, 5), (28, 4), (23, 2.5)]), hexc("f6c640"), O)
        c.fill_mask({(18, 6), (20, 4), (19, 5), (18, 4), (20, 6)}, O)
        return c
    wing = [10, 4, -4, 4][k] if state == "fly" else (-6 if state == "spit" else 8)
    c.part(m_poly([(12, 16), (4, 16 + wing), (10, 14 + wing * 0.6), (16, 16)]), darker(col, 0.2), O)
    body = m_ellipse(16, 15, 8, 6)
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    c.part(m_poly([(5, 15), (9, 17), (9, 12)]), darker(col, 0.3), O)  # tail
    if state == "spit":  # beak open, a spark between
        c.part(m_poly([(23, 16), (28, 17), (23, 14)]) | m_poly([(23, 14), (28, 11), (23, 12.5)]), hexc("f6c640"), O)
        if k == 1:
            c.fill_mask(m_disc(29, 14, 1.5), hexc("ffa030"))
    else:
        c.part(m_poly([(23, 16), (28, 14), (23, 12.5)]), hexc("f6c640"), O)
    eye(c, 20, 17, 1.8)
    c.part(m_poly([(14, 16), (20, 16 + wing * 1.1), (22, 14 + wing * 0.6), (18, 15)]), lighter(col, 0.15), O)
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def snail(state, k):
    c = Canvas(32, 32)
    body_col = hexc("c8b878")
    shell = hexc("4a7ae0")
    if state == "dead":  # an empty shell on its back
        m = m_disc(16, 3, 8) - m_rect(0, 4, 31, 31)
        c.part(m_disc(16, 8, 8), shell, O, lighter(shell, 0.3), darker(shell, 0.3))
        c.part(m_rect(9, 0, 23, 2), darker(body_col, 0.2), O)
        return c
    if state == "shake":  # the empty shell rocking, about to open
        tilt = [-1.5, 1.5][k]
        m = m_disc(13 + tilt, 11, 9) - m_rect(0, -5, 31, 1)
        c.part(m, shell, O, lighter(shell, 0.3), darker(shell, 0.3))
        c.fill_mask(m_ring(13 + tilt, 11, 5.5, 4.2) | m_ring(13 + tilt, 11, 2.2, 1.2), darker(shell, 0.35))
        c.fill_mask(m_disc(20 + tilt, 3, 1.2), body_col)  # the head peeping out
        return c
    if state != "hide":
        stretch = [0, 2][k % 2]
        c.part(m_rect(6, 1, 25 + stretch, 5) | m_ellipse(24 + stretch, 6, 4, 5), body_col, O, lighter(body_col, 0.3), None)
        for s in (0, 3):
            c.part(m_capsule(24 + stretch + s * 0.5, 9, 24 + stretch + s, 14, 0.7), body_col, O)
            c.fill_mask(m_disc(24 + stretch + s, 14.5, 1.0), O)
    m = m_disc(13, 11, 9) - m_rect(0, -5, 31, 1)
    c.part(m, shell, O, lighter(shell, 0.3), darker(shell, 0.3))
    c.fill_mask(m_ring(13, 11, 5.5, 4.2) | m_ring(13, 11, 2.2, 1.2), darker(shell, 0.35))
    if state == "hit":
        for p in m:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def fish(state, k):
    c = Canvas(32, 32)
    col = hexc("3ab8c8")
    tail = [3, -3][k]
    body = m_ellipse(17, 16, 9, 6)
    c.part(m_poly([(9, 16), (3, 16 + 5 + tail), (3, 16 - 5 + tail)]), darker(col, 0.2), O)
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    c.part(m_poly([(14, 21), (19, 25), (21, 21)]), darker(col, 0.2), O)
    eye(c, 22, 17, 1.8)
    for i in range(3):
        c.fill_mask(m_poly([(24 + i * 0.0, 12.5), (25, 11), (26, 12.5)]), WHITE)
    c.fill_mask(m_rect(21, 13, 25, 13), O)
    return c


def frog(state, k):
    c = Canvas(32, 32)
    col = hexc("5ab84a")
    if state == "dead":  # flat on its back, legs up
        c.part(m_ellipse(16, 4, 10, 4), lighter(col, 0.25), O)
        for x in (9, 23):
            c.part(m_capsule(x, 6, x + (-2 if x < 16 else 2), 11, 1.5), darker(col, 0.2), O)
        for x in (13, 19):
            c.fill_mask({(x, 5), (x + 2, 3), (x + 1, 4), (x, 3), (x + 2, 5)}, O)
        return c
    if state == "jump":
        lift = [2, 6][k]
        c.part(m_capsule(10, lift + 2, 5, lift - 3 + 1, 2) | m_capsule(22, lift + 2, 27, lift - 2, 2), darker(col, 0.2), O)
        body = m_ellipse(16, 8 + lift, 9, 6)
    else:
        sq = k * 0.8
        c.part(m_ellipse(8, 2, 4, 2) | m_ellipse(24, 2, 4, 2), darker(col, 0.2), O)
        body = m_ellipse(16, 6 - sq * 0.3, 10 + sq, 6 - sq)
        lift = 0
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    base = 12 + lift - (0 if state == "jump" else k * 0.8)
    for x in (12, 20):
        c.part(m_disc(x, base, 3), col, O)
        c.fill_mask(m_rect(x, int(base) - 1, x + 1, int(base)), O)
    c.fill_mask(m_rect(11, int(base) - 6, 21, int(base) - 6), darker(col, 0.45))
    return c


def spider(state, k):
    """A round black spider hanging head down; its legs twitch between the two frames."""
    c = Canvas(32, 32)
    col = hexc("3a2a4a")
    if state == "dead":  # curled up, legs folded
        c.part(m_disc(16, 16, 6), darker(col, 0.1), O)
        for s_ in (-1, 1):
            c.part(m_capsule(16 + s_ * 4, 20, 16 + s_ * 7, 23, 1.0), col, O)
        c.fill_mask({(13, 15), (15, 13), (14, 14), (13, 13), (15, 15)}, hexc("ff4a3a"))
        c.fill_mask({(17, 15), (19, 13), (18, 14), (17, 13), (19, 15)}, hexc("ff4a3a"))
        return c
    wig = [0, 1.5][k]
    for s_ in (-1, 1):
        for i, (ax, ay) in enumerate(((9, 22), (11, 15), (10, 9), (8, 4))):
            dx = s_ * (ax + (wig if i % 2 == 0 else -wig))
            c.part(m_polyline([(16 + s_ * 4, 16 + (i - 1.5) * 2), (16 + dx * 0.8, ay + 3), (16 + dx, ay)], 0.9),
                   darker(col, 0.2), O)
    body = m_ellipse(16, 18, 6, 7)
    c.part(body, col, O, lighter(col, 0.35), darker(col, 0.3))
    c.fill_mask(m_rect(14, 19, 18, 21), hexc("c83a3a"))  # the red mark on its back
    head = m_disc(16, 10, 4)
    c.part(head, darker(col, 0.1), O, lighter(col, 0.3), None)
    for x in (14, 18):
        c.fill_mask(m_disc(x, 9, 1.1), hexc("ff4a3a"))
    return c


def beetle(state, k):
    """A round shelled bug on six short legs; hits flash it, dead it lies on its back."""
    c = Canvas(32, 32)
    col = hexc("c8a03a")
    if state == "dead":
        c.part(m_ellipse(16, 5, 10, 5), darker(col, 0.2), O, col, None)
        for x in (10, 16, 22):
            c.part(m_capsule(x, 9, x + 1, 12, 0.8), O, O)
        return c
    for i, x in enumerate((9, 15, 21)):
        lift = 1 if (i + k) % 2 == 0 else 0
        c.part(m_capsule(x, 4, x - 2, 0 + lift, 0.9), darker(col, 0.5), O)
    body = m_ellipse(15, 8, 10, 6) - m_rect(0, -4, 31, 2)
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    c.fill_mask(m_rect(15, 4, 15, 13), darker(col, 0.4))
    for (x, y) in ((10, 9), (19, 10), (12, 6)):
        c.fill_mask(m_disc(x, y, 1.3), darker(col, 0.45))
    c.part(m_disc(26, 6, 3.5), hexc("3a3a4a"), O)
    c.fill_mask(m_disc(27, 7, 1.0), WHITE)
    c.fill_mask(m_polyline([(27, 9), (30, 13)], 0.5) | m_polyline([(25, 9), (26, 13)], 0.5), O)
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def wasp(state, k):
    """A striped wasp with a sting, wings a blur above it."""
    c = Canvas(32, 32)
    yellow = hexc("f0c83a")
    if state == "dead":
        c.part(m_ellipse(16, 5, 9, 4), yellow, O)
        for x in (13, 17, 21):
            c.fill_mask(m_rect(x, 2, x + 1, 8), hexc("2a2a2a"))
        return c
    wing = [6, 2][k]
    c.part(m_ellipse(13, 20 + wing * 0.5, 5, 3 + wing * 0.3) | m_ellipse(18, 21 + wing * 0.5, 4, 3), hexc("d8f0ff"),
           hexc("6a8aa0"))
    body = m_ellipse(14, 15, 8, 5)
    c.part(body, yellow, O, lighter(yellow, 0.3), darker(yellow, 0.3))
    for x in (9, 13, 17):
        c.fill_mask(m_rect(x, 10, x + 1, 20) & body, hexc("2a2a2a"))
    c.part(m_poly([(5, 15), (1, 13), (6, 13)]), hexc("2a2a2a"), O)  # the sting, behind
    c.part(m_disc(24, 16, 4), hexc("2a2a2a"), O)
    c.fill_mask(m_disc(25, 17, 1.4), hexc("ff4a3a"))
    return c


def summoner(state, k):
    """A masked shaman in a long robe with a staff that glows when it calls."""
    c = Canvas(32, 32)
    robe = hexc("8a3a8a")
    if state == "dead":
        return dead_flat(c, robe)
    ph = k * math.pi / 2
    bob = abs(math.sin(ph)) * 1.0 if state == "walk" else 0
    raise_ = [0, 5, 8][k] if state == "call" else 0
    staff_top = (24, 22 + bob + raise_)
    c.part(m_capsule(24, 1, staff_top[0], staff_top[1], 0.9), hexc("8a6a3a"), O)
    glow = state == "call" and k > 0
    c.part(m_disc(staff_top[0], staff_top[1] + 1, 2.6 if glow else 1.8), hexc("7af0c8") if glow else hexc("4a8a7a"), O,
           WHITE if glow else None, None)
    body = m_poly([(7, 1), (21, 1), (18, 17 + bob), (10, 17 + bob)])
    c.part(body, robe, O, lighter(robe, 0.3), darker(robe, 0.3))
    mask = m_ellipse(14, 21 + bob, 5, 5.5)
    c.part(mask, hexc("e8dcc0"), O, WHITE, hexc("b8a888"))
    c.fill_mask({(15, 22 + int(bob)), (18, 22 + int(bob))}, hexc("ff4a3a"))
    c.fill_mask(m_rect(14, 18 + int(bob), 18, 18 + int(bob)), O)
    c.part(m_poly([(9, 24 + bob), (14, 31 + bob), (19, 24 + bob)]), darker(robe, 0.2), O)  # hood point
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def thread(state, k):
    c = Canvas(2, 8)
    c.fill_mask(m_rect(0, 0, 1, 7), hexc("e8e8f0"))
    return c


def hider(state, k):
    c = Canvas(32, 32)
    pot = hexc("b0583a")
    col = hexc("6a5ac8")
    up = {"hidden": 0, "peek": 5, "throw": 9}[state]
    if up:
        m = m_disc(16, 12 + up, 6)
        c.part(m, col, O, lighter(col, 0.3), darker(col, 0.3))
        eye(c, 15, 13 + up, 1.8)
        eye(c, 19, 13 + up, 1.6)
        if state == "throw":
            ang = [150, 40][k]
            a = math.radians(ang)
            hand = (20 + 7 * math.cos(a), 14 + up + 7 * math.sin(a))
            c.part(m_capsule(20, 12 + up, hand[0], hand[1], 1.4), col, O)
            if k == 0:
                c.part(m_disc(hand[0], hand[1] + 2, 2.2), hexc("9a9284"), O, hexc("c8c0b0"), None)
    m = m_ellipse(16, 7, 10, 7) | m_rect(9, 12, 22, 15)
    c.part(m, pot, O, lighter(pot, 0.3), darker(pot, 0.3))
    c.fill_mask(m_rect(7, 14, 24, 16), darker(pot, 0.2))
    c.fill_mask(m_rect(8, 6, 23, 7), hexc("ecc46e"))
    return c


def flame(state, k):
    c = Canvas(32, 64)
    c.part(m_rect(9, 0, 22, 6), hexc("5a5464"), O, hexc("7a7488"), None)
    c.part(m_rect(11, 6, 20, 9), hexc("7a7488"), O)
    if state == "off":
        for (x, y) in ((14, 13), (17, 16)):
            c.fill_mask(m_disc(x, y, 1.5), hexc("8a8290"))
        return c
    h = [20, 44, 50, 46][k]
    wob = [0, 2, -2, 1][k]
    outer = m_poly([(10, 10), (21, 10), (20 + wob, 10 + h * 0.5), (16 + wob, 10 + h), (12 + wob, 10 + h * 0.55)])
    c.part(outer, hexc("e8402e"), hexc("5a1a1a"))
    c.fill_mask(m_poly([(12, 10), (19, 10), (18 + wob, 10 + h * 0.4), (15.5 + wob, 10 + h * 0.75), (13 + wob, 10 + h * 0.4)]),
                hexc("ffa030"))
    c.fill_mask(m_poly([(14, 10), (17, 10), (15.5 + wob, 10 + h * 0.45)]), hexc("fff2a0"))
    return c


def cannon(state, k):
    c = Canvas(32, 32)
    metal = hexc("4a4a5a")
    recoil = 2 if (state == "fire" and k == 0) else 0
    c.part(m_capsule(12 - recoil, 13, 26 - recoil, 17, 4.5), metal, O, lighter(metal, 0.3), darker(metal, 0.3))
    c.part(m_ellipse(27 - recoil, 17.4, 1.8, 4), darker(metal, 0.4), O)
    c.part(m_disc(11, 7, 6), hexc("9a6a3a"), O, hexc("c08a52"), hexc("6a4a2a"))
    c.fill_mask(m_ring(11, 7, 3, 1.5), hexc("6a4a2a"))
    c.part(m_rect(3, 0, 24, 2), hexc("6a4a2a"), O)
    if state == "fire":
        if k == 0:
            c.part(m_disc(30, 18, 4), hexc("ffd24a"), hexc("e8402e"), hexc("fff2a0"), None)
        else:
            for (x, y, r) in ((28, 20, 2.5), (30, 23, 2)):
                c.part(m_disc(x, y, r), hexc("c8c0cc"), hexc("6a6270"))
    return c


def boss(n, state, k):
    c = Canvas(96, 96)
    col = {1: hexc("a84a3a"), 2: hexc("c89a3a"), 3: hexc("4a7ac8")}[n]
    f, hi, lo = shade(col)
    ph = k * math.pi / 2
    if state == "dead":
        c.part(m_ellipse(48, 10, 34, 10), f, O, hi, lo)
        for x in (38, 58):
            c.fill_mask(m_polyline([(x - 3, 13), (x + 3, 7)], 0.8) | m_polyline([(x - 3, 7), (x + 3, 13)], 0.8), O)
        return c
    bob = abs(math.sin(ph)) * 2 if state == "walk" else (math.sin(ph) * 1 if state == "idle" else 0)
    lunge = [0, -4, 8][k] if state == "attack" else 0
    # legs
    for s in (-1, 1):
        sw = 6 * math.sin(ph + (0 if s > 0 else math.pi)) if state == "walk" else 0
        c.part(m_capsule(48 + s * 12, 26 + bob, 48 + s * 12 + sw, 6, 6), lo, O, f, None)
        c.part(m_ellipse(48 + s * 12 + sw + 3, 4, 9, 4), darker(col, 0.5), O)
    # back arm
    c.part(m_capsule(30 + lunge * 0.3, 52 + bob, 24 + lunge * 0.3, 34 + bob, 6), lo, O)
    body = m_ellipse(48 + lunge * 0.5, 46 + bob, 26, 26)
    c.part(body, f, O, hi, lo)
    belly = m_ellipse(50 + lunge * 0.5, 40 + bob, 15, 14) & body
    c.fill_mask(belly, lighter(col, 0.45))
    hx = 56 + lunge * 0.7
    hy = 70 + bob
    if n == 1:  # ogre with horns
        for s in (-1, 1):
            c.part(m_poly([(hx + s * 8, hy + 8), (hx + s * 14, hy + 6), (hx + s * 16, hy + 20)]), hexc("f0e4c8"), O)
    elif n == 2:  # sand golem with a crest
        c.part(m_poly([(hx - 10, hy + 8), (hx, hy + 22), (hx + 10, hy + 8)]), hexc("3c8fa8"), O, hexc("6ab8d0"), None)
    else:  # frost giant with an ice crown
        for i in range(5):
            c.part(m_poly([(hx - 12 + i * 6, hy + 8), (hx - 9 + i * 6, hy + 18 + (i % 2) * 4), (hx - 6 + i * 6, hy + 8)]),
                   hexc("bff0ff"), O, WHITE, None)
    head = m_disc(hx, hy, 12)
    c.part(head, f, O, hi, lo)
    eye(c, hx + 2, hy + 2, 3)
    eye(c, hx + 9, hy + 2, 2.6)
    c.fill_mask(m_rect(hx + 1, hy - 6, hx + 10, hy - 5), O)
    for x in (hx + 2, hx + 8):
        c.fill_mask(m_poly([(x, hy - 5), (x + 2, hy - 5), (x + 1, hy - 2)]), WHITE)
    # front arm: punch on attack frame 2
    ax = 66 + lunge
    if state == "attack":
        end = [(70, 70), (60, 64), (90, 48)][k]
    else:
        end = (70, 30 + bob)
    c.part(m_capsule(ax - 4, 52 + bob, end[0], end[1], 6), f, O, hi, lo)
    c.part(m_disc(end[0], end[1], 7), lighter(col, 0.2), O, hi, lo)
    if state == "hit":
        for p in body | head:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def dead_flat(c, col):
    """A knocked-out body lying flat, crossed eyes up."""
    c.part(m_ellipse(16, 4, 12, 4), col, O, lighter(col, 0.3), darker(col, 0.3))
    for x in (12, 19):
        c.fill_mask({(x, 5), (x + 2, 3), (x + 1, 4), (x, 3), (x + 2, 5)}, O)
    return c


def shooter(state, k):
    """A hooded goblin with a blowpipe: walk 4, shoot 2, hit 1, dead 1."""
    c = Canvas(32, 32)
    col = hexc("d0a030")
    if state == "dead":
        return dead_flat(c, col)
    ph = k * math.pi / 2
    bob = abs(math.sin(ph)) * 1.0 if state == "walk" else 0
    feet(c, 14, 0, ph if state == "walk" else 0, col)
    body = blob(c, 14, 2 + bob, 16, 16, col)
    hood = m_poly([(5, 12 + bob), (23, 12 + bob), (18, 26 + bob), (10, 24 + bob)])
    c.part(hood, hexc("5a3a8a"), O, hexc("7a5aaa"), hexc("3a2a5a"))
    eye(c, 16, 13 + bob, 1.8)
    eye(c, 20, 13 + bob, 1.6)
    # the blowpipe, raised and puffing when shooting
    kick = [0, -1][k] if state == "shoot" else 0
    y = 10 + bob
    c.part(m_capsule(15 + kick, y, 30 + kick, y + (1 if state == "shoot" else -2), 1.1), hexc("8a6a3a"), O, hexc("b08a52"), None)
    if state == "shoot" and k == 1:
        c.fill_mask(m_disc(31, y + 1, 1.5), hexc("fff2a0"))
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def turret(state, k):
    """A thorny pod rooted in the ground that spits seeds: idle 2, fire 2, hit 1, dead 1."""
    c = Canvas(32, 32)
    col = hexc("4aa04a")
    if state == "dead":
        c.part(m_ellipse(16, 3, 10, 3), darker(col, 0.3), O)
        return c
    breathe = [0, 1][k] if state == "idle" else 0
    c.part(m_rect(12, 0, 20, 3), hexc("6a4a2a"), O)  # roots
    body = m_ellipse(15, 11 + breathe * 0.5, 9 + breathe * 0.5, 9)
    c.part(body, col, O, lighter(col, 0.3), darker(col, 0.3))
    for a in (60, 110, 160, 200):
        r = math.radians(a)
        x, y = 15 + 9 * math.cos(r), 11 + 9 * math.sin(r)
        c.part(m_poly([(x - 1.5, y), (x + 1.5, y), (x + 3 * math.cos(r), y + 3 * math.sin(r))]), hexc("f0e4c8"), O)
    # the mouth, a snout pointing ahead
    open_ = state == "fire"
    c.part(m_capsule(20, 12, 28 + (1 if open_ and k == 1 else 0), 12, 3.2 if open_ else 2.6), darker(col, 0.15), O)
    c.fill_mask(m_disc(28 + (1 if open_ and k == 1 else 0), 12, 1.8 if open_ else 1.0), hexc("2a1a1a"))
    eye(c, 14, 15, 2.0)
    if state == "hit":
        for p in body:
            if (p[0] + p[1]) % 2 == 0:
                c.put(p[0], p[1], WHITE)
    return c


def warning(state, k):
    """The "!" an enemy shows when it notices the hero."""
    c = Canvas(12, 16)
    c.part(m_rect(4, 5, 7, 15), hexc("ffd24a"), O, hexc("fff2a0"), None)
    c.part(m_rect(4, 0, 7, 3), hexc("ffd24a"), O)
    return c


def parachute(state, k):
    c = Canvas(32, 24)
    canopy = m_ellipse(16, 16, 14, 7) - m_rect(0, 0, 31, 14)
    c.part(canopy, hexc("e8e0d0"), O, WHITE, hexc("b8b0a0"))
    for x0 in (3, 16, 29):
        c.fill_mask(m_polyline([(x0, 15), (16, 1)], 0.4), O)
    return c


def projectile(kind, k):
    if kind == "stone":
        c = Canvas(12, 12)
        c.part(m_poly([(2, 4), (4, 9), (8, 10), (10, 6), (8, 2), (4, 2)]), hexc("9a9284"), O, hexc("c8c0b0"), hexc("6a6458"))
    elif kind == "arrow":
        c = Canvas(24, 8)
        c.part(m_rect(3, 3, 18, 4), hexc("9a6a3a"), O)
        c.part(m_poly([(18, 1), (23, 3.5), (18, 6)]), hexc("b8c4d4"), O)
        c.part(m_poly([(1, 1), (5, 3), (1, 6)]), hexc("e8e0d0"), O)
    elif kind == "bomb":
        c = Canvas(16, 16)
        bc = hexc("3a3a4a") if k == 0 else hexc("ff6a3a")
        c.part(m_disc(8, 7, 5.5), bc, O, lighter(bc, 0.3), None)
        c.part(m_capsule(10, 12, 12, 14, 0.8), hexc("c8a070"), O)
        c.fill_mask(m_disc(13, 14.5, 1.2), hexc("ffd24a"))
    elif kind == "fireball":
        c = Canvas(20, 16)
        c.part(m_ellipse(12, 8, 6, 5) | m_poly([(2, 8 + k), (8, 12), (8, 4)]), hexc("e8402e"), hexc("5a1a1a"))
        c.fill_mask(m_ellipse(13, 8, 4, 3), hexc("ffa030"))
        c.fill_mask(m_disc(14, 8, 1.8), hexc("fff2a0"))
    else:  # spread shot: a glowing orb
        c = Canvas(16, 16)
        c.part(m_disc(8, 8, 5.5), hexc("c85ae8"), O, hexc("f0b8ff"), hexc("7a2aa8"))
        c.fill_mask(m_disc(7, 9, 2), WHITE)
    return c


KINDS = [
    ("walker", walker, [("walk", 4, 8, True), ("attack", 3, 10, False), ("hit", 1, 8, False), ("dead", 1, 8, False)], (0.5, 0.0)),
    ("shooter", shooter, [("walk", 4, 8, True), ("shoot", 2, 8, False), ("hit", 1, 8, False), ("dead", 1, 8, False)], (0.5, 0.0)),
    ("turret", turret, [("idle", 2, 3, True), ("fire", 2, 8, False), ("hit", 1, 8, False), ("dead", 1, 8, False)], (0.5, 0.0)),
    ("bomber", bomber, [("walk", 4, 8, True), ("blink", 2, 8, True), ("hit", 1, 8, False)], (0.5, 0.0)),
    ("thrower", thrower, [("walk", 4, 8, True), ("throw", 3, 10, False), ("hit", 1, 8, False), ("dead", 1, 8, False)],
     (0.5, 0.0)),
    ("bird", bird, [("fly", 4, 12, True), ("spit", 2, 8, False), ("hit", 1, 8, False), ("dead", 1, 8, False)], (0.5, 0.5)),
    ("snail", snail, [("crawl", 2, 4, True), ("hide", 1, 4, False), ("hit", 1, 8, False), ("dead", 1, 8, False),
                      ("shake", 2, 10, True)], (0.5, 0.0)),
    ("fish", fish, [("swim", 2, 6, True)], (0.5, 0.5)),
    ("frog", frog, [("idle", 2, 4, True), ("jump", 2, 8, False), ("dead", 1, 8, False)], (0.5, 0.0)),
    ("hider", hider, [("hidden", 1, 4, False), ("peek", 1, 4, False), ("throw", 2, 8, False)], (0.5, 0.0)),
    ("flame", flame, [("fire", 4, 12, True), ("off", 1, 4, False)], (0.5, 0.0)),
    ("cannon", cannon, [("idle", 1, 4, False), ("fire", 2, 10, False)], (0.5, 0.0)),
    ("spider", spider, [("hang", 2, 6, True), ("dead", 1, 8, False)], (0.5, 0.5)),
    ("beetle", beetle, [("walk", 2, 6, True), ("hit", 1, 8, False), ("dead", 1, 8, False)], (0.5, 0.0)),
    ("wasp", wasp, [("fly", 2, 16, True), ("dead", 1, 8, False)], (0.5, 0.5)),
    ("summoner", summoner, [("walk", 4, 8, True), ("call", 3, 6, False), ("hit", 1, 8, False), ("dead", 1, 8, False)],
     (0.5, 0.0)),
]


def main():
    a = Atlas("enemies", width=1024, pad=1)
    for kind, fn, states, pivot in KINDS:
        for st, n, fps, loop in states:
            a.anim("%s_%s" % (kind, st), [a.add("%s_%s_%d" % (kind, st, k), fn(st, k), pivot) for k in range(n)], fps, loop)
    for n in (1, 2, 3):
        for st, cnt, fps, loop in (("idle", 2, 4, True), ("walk", 4, 8, True), ("attack", 3, 8, False),
                                   ("hit", 1, 8, False), ("dead", 1, 8, False)):
            a.anim("boss%d_%s" % (n, st), [a.add("boss%d_%s_%d" % (n, st, k), boss(n, st, k), (0.5, 0.0))
                                           for k in range(cnt)], fps, loop)
    a.add("warning_0", warning("", 0), (0.5, 0.0))
    a.add("parachute_0", parachute("", 0), (0.5, 0.0))
    a.add("thread_0", thread("", 0), (0.5, 0.5))
    for kind, cnt in (("stone", 1), ("arrow", 1), ("bomb", 2), ("fireball", 2), ("spread", 1)):
        names = [a.add("%s_%d" % (kind, k), projectile(kind, k), (0.5, 0.5)) for k in range(cnt)]
        if cnt > 1:
            a.anim(kind, names, 10, True)
    print("wrote", a.write())


if __name__ == "__main__":
    main()
