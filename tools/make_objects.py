"""Level objects shared by the three worlds.

Writes assets/sprites/objects.png + objects.atlas.json:
  spring_<0..2>      32x32  compressed, resting, extended            pivot [0.5, 0.0]
  checkpoint_<0..3>  32x64  0 = not reached (grey flag down), 1..3 = raised flag waving
  finish_<0..3>      32x64  the checkered finish flag waving
  gate_<0..4>        32x96  0 = closed ... 4 = open (bars slid up)
  door_locked, door_open 32x64 the key door
  spikes_0           32x16  floor spikes
  platform_0         96x16  moving platform (3 units wide), pivot [0.5, 1.0] (its top)
  bridge_0, bridge_1 32x16  falling bridge plank, resting and cracked, pivot [0.5, 1.0]
  crate_0, crate_1   32x32  breakable crate, whole and cracked
  switch_off, switch_on 32x16 floor button
  saw_<0..3>         48x48  spinning saw blade, pivot centre
Clips: spring (not looping), checkpoint_wave, finish, gate_open (not looping), saw.

Run: python3 tools/make_objects.py
"""

import math

from make_pixels import (Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_poly, m_rect, m_ring, mix)

O = hexc("15121e")
STEEL, STEEL_HI, STEEL_LO = hexc("b8c4d4"), hexc("eef4fa"), hexc("7a869c")
WOOD, WOOD_HI, WOOD_LO = hexc("b57b46"), hexc("d89a5c"), hexc("86562f")
RED, RED_HI, RED_LO = hexc("e8403a"), hexc("ff8a7a"), hexc("a82028")
GOLD, GOLD_HI, GOLD_LO = hexc("f6c640"), hexc("fff0a0"), hexc("c88a1a")
GREEN = hexc("4cb050")
GREY = hexc("8a8a9a")


def spring(k):
    c = Canvas(32, 32)
    h = [6, 12, 20][k]
    c.part(m_rect(5, 0, 26, 3), STEEL_LO, O, STEEL, None)
    coil = set()
    turns = 3
    for i in range(turns * 2):
        y0 = 4 + i * (h - 4) / (turns * 2)
        y1 = 4 + (i + 1) * (h - 4) / (turns * 2)
        x0, x1 = (9, 22) if i % 2 == 0 else (22, 9)
        coil |= m_capsule(x0, y0, x1, y1, 1.1)
    c.part(coil, STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_rect(4, h, 27, h + 4), RED, O, RED_HI, RED_LO)
    return c


def flag(kind, k):
    c = Canvas(32, 64)
    c.part(m_rect(6, 0, 8, 60), STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_disc(7.5, 61, 2.2), GOLD, O, GOLD_HI, None)
    c.part(m_rect(2, 0, 13, 3), STEEL_LO, O, STEEL, None)
    if kind == "checkpoint" and k == 0:
        pts = [(9, 30), (9, 16), (20, 18), (18, 24), (21, 30)]
        c.part(m_poly(pts), GREY, O, lighter(GREY, 0.3), darker(GREY, 0.3))
        return c
    col, hi, lo = (GREEN, hexc("8ae07a"), hexc("2e7a3a")) if kind == "checkpoint" else (GREY, GREY, GREY)
    pts_top, pts_bot = [], []
    for i in range(9):
        x = 9 + i * 2.5
        wv = 2.0 * math.sin(i * 0.8 - k * 1.6) * (i / 8)
        pts_top.append((x, 58 + wv))
        pts_bot.append((x, 44 + wv))
    m = m_poly(pts_top + pts_bot[::-1])
    c.part(m, col, O, hi, lo)
    if kind == "finish":
        # checkered banner: squares follow the wave so the cloth reads as moving
        for (x, y) in m:
            i = (x - 9) / 2.5
            wv = 2.0 * math.sin(i * 0.8 - k * 1.6) * (i / 8)
            sq = (int((x - 9) // 4) + int((y - wv - 44) // 4)) % 2
            c.put(x, y, hexc("f4f4f8") if sq else hexc("2a2838"))
        c.fill_mask({p for p in m if (p[0], p[1] + 1) not in m}, GOLD)
    return c


def gate(k):
    c = Canvas(32, 96)
    lift = k * 18
    c.part(m_rect(0, 0, 3, 95) | m_rect(28, 0, 31, 95), hexc("5a5464"), O, hexc("7a7488"), None)
    bars = set()
    for x in (7, 13, 18, 24):
        bars |= m_rect(x, lift + 2, x + 1, 95)
    bars |= m_rect(5, lift + 2, 26, lift + 5) | m_rect(5, min(94, lift + 46), 26, min(95, lift + 48))
    c.part({p for p in bars if p[1] <= 95}, STEEL, O, STEEL_HI, STEEL_LO)
    for x in (7, 13, 18, 24):
        c.part(m_poly([(x - 1, lift + 2), (x + 2, lift + 2), (x + 0.5, lift - 2)]), STEEL, O)
    c.part(m_rect(0, 90, 31, 95), hexc("5a5464"), O, hexc("7a7488"), None)
    return c


def door(open_):
    c = Canvas(32, 64)
    frame = m_rect(1, 0, 30, 50) | m_disc(15.5, 50, 14.5)
    c.part(frame, hexc("5a5464"), O, hexc("7a7488"), None)
    inner = m_rect(5, 0, 26, 48) | m_disc(15.5, 48, 10.5)
    if open_:
        c.fill_mask(inner, hexc("1c1a26"))
        c.part(m_rect(23, 0, 26, 48), WOOD_LO, O)
    else:
        c.part(inner, WOOD, O, WOOD_HI, WOOD_LO)
        for x in (11, 16, 21):
            c.fill_mask(m_rect(x, 1, x, 55), WOOD_LO)
        c.part(m_rect(11, 22, 20, 30), GOLD, O, GOLD_HI, GOLD_LO)
        c.fill_mask(m_disc(15.5, 27, 1.3) | m_rect(15, 23, 16, 26), O)
    return c


def spikes():
    c = Canvas(32, 16)
    m = set()
    for i in range(4):
        x = 4 + i * 8
        m |= m_poly([(x - 4, 2), (x + 4, 2), (x, 14)])
    c.part(m, STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_rect(0, 0, 31, 2), STEEL_LO, O)
    return c


def platform():
    c = Canvas(96, 16)
    c.part(m_rect(1, 2, 94, 14), STEEL_LO, O, STEEL, darker(STEEL_LO, 0.2))
    for x in range(6, 92, 12):
        c.put(x, 8, O)
    c.fill_mask(m_rect(1, 12, 94, 13), GOLD)
    for x in range(4, 92, 8):
        c.fill_mask(m_rect(x, 12, x + 3, 13), O)
    return c


def bridge(cracked):
    c = Canvas(32, 16)
    c.part(m_rect(1, 4, 30, 14), WOOD, O, WOOD_HI, WOOD_LO)
    c.fill_mask(m_rect(15, 5, 15, 13), WOOD_LO)
    c.part(m_rect(3, 0, 5, 4) | m_rect(26, 0, 28, 4), hexc("d8c28a"), O)
    if cracked:
        for p in ((8, 12), (9, 11), (9, 10), (10, 9), (22, 6), (23, 7), (23, 8)):
            c.put(p[0], p[1], O)
    return c


def crate(cracked):
    c = Canvas(32, 32)
    c.part(m_rect(2, 0, 29, 27), WOOD, O, WOOD_HI, WOOD_LO)
    c.fill_mask(m_rect(4, 2, 27, 3) | m_rect(4, 24, 27, 25) | m_rect(4, 2, 5, 25) | m_rect(26, 2, 27, 25), WOOD_LO)
    for i in range(20):
        c.put(6 + i, 4 + i, WOOD_LO)
        c.put(7 + i, 4 + i, WOOD_LO)
    if cracked:
        for p in ((14, 27), (15, 25), (15, 24), (16, 22), (17, 21), (17, 20), (9, 10), (10, 11), (11, 11)):
            c.put(p[0], p[1], O)
    return c


def switch(on):
    c = Canvas(32, 16)
    c.part(m_rect(3, 0, 28, 4), hexc("5a5464"), O, hexc("7a7488"), None)
    top = 6 if on else 10
    col = GREEN if on else RED
    c.part(m_rect(8, 5, 23, top), col, O, lighter(col, 0.35), darker(col, 0.3))
    return c


def saw(k):
    c = Canvas(48, 48)
    pts = []
    teeth = 12
    for i in range(teeth * 2):
        r = 22 if i % 2 == 0 else 17
        a = math.radians(i * 180 / teeth + k * 7.5)
        pts.append((24 + r * math.cos(a), 24 + r * math.sin(a)))
    c.part(m_poly(pts), STEEL, O, STEEL_HI, STEEL_LO)
    c.fill_mask(m_ring(24, 24, 12, 11), STEEL_LO)
    c.part(m_disc(24, 24, 4), hexc("5a5464"), O, hexc("7a7488"), None)
    for j in range(3):
        a = math.radians(j * 120 + k * 7.5)
        c.put(int(24 + 8 * math.cos(a)), int(24 + 8 * math.sin(a)), STEEL_HI)
    return c


def main():
    a = Atlas("objects", width=512, pad=1)
    a.anim("spring", [a.add("spring_%d" % k, spring(k), (0.5, 0.0)) for k in (0, 1, 2)], 16, False)
    a.add("checkpoint_0", flag("checkpoint", 0), (0.5, 0.0))
    a.anim("checkpoint_wave", [a.add("checkpoint_%d" % k, flag("checkpoint", k), (0.5, 0.0)) for k in (1, 2, 3)], 6, True)
    a.anim("finish", [a.add("finish_%d" % k, flag("finish", k), (0.5, 0.0)) for k in range(4)], 6, True)
    a.anim("gate_open", [a.add("gate_%d" % k, gate(k), (0.5, 0.0)) for k in range(5)], 8, False)
    a.add("door_locked", door(False), (0.5, 0.0))
    a.add("door_open", door(True), (0.5, 0.0))
    a.add("spikes_0", spikes(), (0.5, 0.0))
    a.add("platform_0", platform(), (0.5, 1.0))
    a.add("bridge_0", bridge(False), (0.5, 1.0))
    a.add("bridge_1", bridge(True), (0.5, 1.0))
    a.add("crate_0", crate(False), (0.5, 0.0))
    a.add("crate_1", crate(True), (0.5, 0.0))
    a.add("switch_off", switch(False), (0.5, 0.0))
    a.add("switch_on", switch(True), (0.5, 0.0))
    a.anim("saw", [a.add("saw_%d" % k, saw(k), (0.5, 0.5)) for k in range(4)], 20, True)
    print("wrote", a.write())


if __name__ == "__main__":
    main()
