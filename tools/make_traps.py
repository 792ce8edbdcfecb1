"""Traps and hazards of the three worlds.

Writes assets/sprites/traps.png + traps.atlas.json:
  spiked_platform   64x24  a stone slab with spikes under it; pivot at the slab's centre
  icicle            32x48  an icicle hanging point down; pivot centre
  laser_emitter     32x32  the box the beam leaves from (upwards); pivot centre
  laser_beam        32x8   one length of beam, tiled along the line
  laser_spark_<0,1> 16x16  where the beam meets something
  mirror            16x64  a mirror plate, upright; pivot centre
  spear             16x64  a spear pointing up; pivot [0.5, 0.0]
  spear_base        48x16  the slot the spears come out of; pivot [0.5, 0.0]
  boulder           48x48  a round stone; pivot centre
  log               96x24  a swinging log; pivot centre
  blade             48x48  a swinging half-moon blade; pivot centre
  rope              8x32   rope texture, tiled along a line
  wheel             48x48  a spoked wheel; pivot centre
  barrel_0, barrel_1 32x32 a breakable barrel, whole and cracked; pivot [0.5, 0.0]
  debris_<0..2>     8x8    pieces of a broken barrel
  turn_gate         96x16  a bar gate turned by hits; pivot centre
  dark_cover        32x32  the cover of a dark room (drawn sliced over the room)
Clips: laser_spark.

Run: python3 tools/make_traps.py
"""

import math

from make_pixels import (Atlas, Canvas, darker, hexc, lighter, m_capsule, m_disc, m_poly, m_rect, m_ring)

O = hexc("15121e")
STONE, STONE_HI, STONE_LO = hexc("8c8a9a"), hexc("b8b6c6"), hexc("5c5a6c")
STEEL, STEEL_HI, STEEL_LO = hexc("b8c4d4"), hexc("eef4fa"), hexc("7a869c")
WOOD, WOOD_HI, WOOD_LO = hexc("a86e3a"), hexc("d0924e"), hexc("74461f")
ICE, ICE_HI, ICE_LO = hexc("a8e0f4"), hexc("eafaff"), hexc("5aa8cc")
LASER, LASER_HI = hexc("ff3050"), hexc("ffc0c8")
DARK = hexc("120e1c")


def spiked_platform():
    c = Canvas(64, 24)
    c.part(m_rect(1, 9, 62, 22), STONE, O, STONE_HI, STONE_LO)
    for x in range(4, 61, 8):
        c.part(m_poly([(x - 3, 9), (x + 3, 9), (x, 1)]), STEEL, O, STEEL_HI, STEEL_LO)
    for x in (10, 30, 50):
        c.put(x, 16, STONE_LO)
        c.put(x + 1, 15, STONE_LO)
    return c


def icicle():
    c = Canvas(32, 48)
    c.part(m_poly([(4, 46), (27, 46), (16, 2)]), ICE, O, ICE_HI, ICE_LO)
    c.part(m_poly([(20, 46), (27, 46), (24, 28)]), ICE_HI, None)
    return c


def laser_emitter():
    c = Canvas(32, 32)
    c.part(m_rect(4, 1, 27, 20), hexc("4a4658"), O, hexc("6e6a80"), hexc("2e2a3a"))
    c.part(m_rect(10, 20, 21, 27), STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_disc(15.5, 27.5, 3.2), LASER, O, LASER_HI, None)
    for x in (8, 23):
        c.put(x, 10, LASER)
    return c


def laser_beam():
    c = Canvas(32, 8)
    c.rect(0, 1, 31, 6, hexc("ff3050", 150))
    c.rect(0, 2, 31, 5, LASER)
    c.rect(0, 3, 31, 4, LASER_HI)
    return c


def spark(k):
    c = Canvas(16, 16)
    r = 5 + k
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 + k * 11)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((7.5 + rr * math.cos(a), 7.5 + rr * math.sin(a)))
    c.part(m_poly(pts), LASER_HI, None)
    c.fill_mask(m_disc(7.5, 7.5, 2.2), hexc("ffffff"))
    return c


def mirror():
    c = Canvas(16, 64)
    c.part(m_rect(3, 1, 12, 62), hexc("6a7a96"), O, None, None)
    c.part(m_rect(5, 3, 10, 60), hexc("cfe8ff"), None, hexc("ffffff"), hexc("8ab0d8"))
    for y in range(8, 60, 12):
        c.put(7, y, hexc("ffffff"))
        c.put(8, y + 1, hexc("ffffff"))
    return c


def spear():
    c = Canvas(16, 64)
    c.part(m_rect(7, 0, 8, 50), WOOD, O, WOOD_HI, WOOD_LO)
    c.part(m_poly([(3, 50), (12, 50), (7.5, 62)]), STEEL, O, STEEL_HI, STEEL_LO)
    return c


def spear_base():
    c = Canvas(48, 16)
    c.part(m_rect(1, 0, 46, 9), STONE, O, STONE_HI, STONE_LO)
    for x in range(5, 44, 10):
        c.rect(x, 8, x + 3, 9, DARK)
    return c


def boulder():
    c = Canvas(48, 48)
    c.part(m_disc(23.5, 23.5, 21), STONE, O, STONE_HI, STONE_LO)
    for (x, y, r) in ((15, 28, 4), (30, 16, 5), (28, 32, 3)):
        c.fill_mask(m_ring(x, y, r, r - 1), STONE_LO)
    return c


def log():
    c = Canvas(96, 24)
    c.part(m_capsule(10, 12, 85, 12, 9.5), WOOD, O, WOOD_HI, WOOD_LO)
    for x in (20, 38, 56, 74):
        c.rect(x, 6, x + 6, 6, WOOD_LO)
        c.rect(x + 3, 16, x + 9, 16, WOOD_LO)
    c.fill_mask(m_ring(10, 12, 7, 6), WOOD_LO)
    c.fill_mask(m_ring(85, 12, 7, 6), WOOD_LO)
    return c


def blade():
    c = Canvas(48, 48)
    outer = m_disc(23.5, 23.5, 21)
    inner = m_disc(23.5, 36, 17)
    c.part(outer - inner, STEEL, O, STEEL_HI, STEEL_LO)
    c.part(m_rect(21, 30, 26, 46), hexc("4a4658"), O, None, None)
    return c


def rope():
    c = Canvas(8, 32)
    for y in range(32):
        x = 3 + (1 if (y // 4) % 2 else 0)
        c.put(x, y, hexc("c8a060"))
        c.put(x + 1, y, hexc("8a6a30"))
        c.put(x - 1, y, O)
    return c


def wheel():
    c = Canvas(48, 48)
    c.part(m_ring(23.5, 23.5, 21, 17), WOOD, O, WOOD_HI, WOOD_LO)
    for i in range(6):
        a = math.radians(i * 60)
        c.part(m_capsule(23.5, 23.5, 23.5 + 17 * math.cos(a), 23.5 + 17 * math.sin(a), 1.4), WOOD_LO, None)
    c.part(m_disc(23.5, 23.5, 4), STEEL, O, STEEL_HI, STEEL_LO)
    return c


def barrel(cracked):
    c = Canvas(32, 32)
    c.part(m_poly([(7, 1), (24, 1), (27, 8), (27, 23), (24, 30), (7, 30), (4, 23), (4, 8)]), WOOD, O, WOOD_HI, WOOD_LO)
    for y in (7, 24):
        c.rect(4, y, 27, y + 1, STEEL_LO)
    for x in (11, 16, 21):
        c.rect(x, 3, x, 28, WOOD_LO)
    if cracked:
        for p in ((13, 20), (14, 19), (14, 18), (15, 16), (16, 15), (16, 14), (17, 12), (18, 11), (19, 10)):
            c.put(p[0], p[1], O)
    return c


def debris(k):
    c = Canvas(8, 8)
    pts = [[(1, 1), (6, 2), (4, 6)], [(1, 3), (6, 1), (7, 5), (2, 6)], [(2, 1), (6, 3), (3, 7)]][k]
    c.part(m_poly(pts), WOOD if k != 1 else STEEL_LO, O, WOOD_HI, None)
    return c


def turn_gate():
    c = Canvas(96, 16)
    c.part(m_rect(1, 2, 94, 13), WOOD, O, WOOD_HI, WOOD_LO)
    for x in (16, 46, 76):
        c.part(m_rect(x, 4, x + 3, 11), STEEL, O, STEEL_HI, None)
    c.part(m_disc(47.5, 7.5, 3), hexc("f6c640"), O, None, None)
    return c


def dark_cover():
    c = Canvas(32, 32)
    c.rect(0, 0, 31, 31, DARK)
    for (x, y) in ((5, 9), (21, 4), (13, 24), (27, 18)):
        c.put(x, y, hexc("241e34"))
    return c


def main():
    a = Atlas("traps", width=256, pad=1)
    a.add("spiked_platform", spiked_platform(), (0.5, 16 / 24))
    a.add("icicle", icicle(), (0.5, 0.5))
    a.add("laser_emitter", laser_emitter(), (0.5, 0.5))
    a.add("laser_beam", laser_beam(), (0.5, 0.5))
    a.anim("laser_spark", [a.add("laser_spark_%d" % k, spark(k), (0.5, 0.5)) for k in (0, 1)], 12, True)
    a.add("mirror", mirror(), (0.5, 0.5))
    a.add("spear", spear(), (0.5, 0.0))
    a.add("spear_base", spear_base(), (0.5, 0.0))
    a.add("boulder", boulder(), (0.5, 0.5))
    a.add("log", log(), (0.5, 0.5))
    a.add("blade", blade(), (0.5, 0.5))
    a.add("rope", rope(), (0.5, 0.5))
    a.add("wheel", wheel(), (0.5, 0.5))
    a.add("barrel_0", barrel(False), (0.5, 0.0))
    a.add("barrel_1", barrel(True), (0.5, 0.0))
    for k in range(3):
        a.add("debris_%d" % k, debris(k), (0.5, 0.5))
    a.add("turn_gate", turn_gate(), (0.5, 0.5))
    a.add("dark_cover", dark_cover(), (0.5, 0.5), border=[4, 4, 4, 4])
    print("wrote", a.write())


if __name__ == "__main__":
    main()
