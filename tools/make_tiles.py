"""Tiles of the three worlds, their sprite atlases and their Tiled tilesets.

Writes assets/sprites/tiles_<world>.png + .atlas.json (frames "<world>_<kind>_<n>") and
assets/levels/tilesets/<world>.tsj (Tiled 1.8 JSON tileset over the same picture).

Every world has the same 48 tiles in the same places (8 columns x 6 rows of 32 px), so a level
drawn with one world's tileset can be re-skinned by swapping the tileset:

  ground_0..8   3x3 block: top-left, top, top-right, left, centre, right, bottom-left, bottom,
                bottom-right
  ground_9      top, variant         ground_10, ground_11   centre, variants
  ground_12..14 one-tile-wide column: top, middle, bottom    ground_15   single block
  wall_0..5     wall material: top, body, body variant, base, single block, body variant 2
  slope_0       45 degree slope rising to the right (low left, high right)
  slope_1       45 degree slope falling to the right (high left, low right)
  slope_2       the solid tile under a rising slope (carries the surface wedge), slope_3 the same
                under a falling slope
  oneway_0..3   one-way platform: left end, middle, right end, single
  deco_0..9     decoration (no collision)
  liquid_0, liquid_1   liquid surface, two frames of its ripple   liquid_2   liquid body
  backwall_0..2 wall material darkened, no collision (interiors, caves)
  deco_10, deco_11     more decoration (ground pebbles, a lantern)

Tile properties (exactly one of solid / slope / through is true on a tile that collides,
none on decoration): "solid" full square; "slope" with "slopeAngle" 45 and "slopeRising";
"through" one-way from above. Every tile carries all five properties.

Run: python3 tools/make_tiles.py
"""

import json
import math
import os

from make_pixels import (Atlas, Canvas, ROOT, darker, hash01, hexc, lighter, m_capsule, m_disc, m_ellipse,
                         m_poly, m_polyline, m_rect, m_star, mix, alpha)

T = 32
TILESETS = os.path.join(ROOT, "assets", "levels", "tilesets")

WORLDS = {
    "forest": {
        "outline": hexc("1b2416"),
        "cap": hexc("5cb84a"), "cap_hi": hexc("9be05e"), "cap_lo": hexc("3b8a3a"),
        "fill": hexc("8b5a3c"), "fill_hi": hexc("a8734a"), "fill_lo": hexc("6a4230"), "speck": hexc("5a3626"),
        "stone": hexc("9a9284"),
        "wall": hexc("6f7f74"), "wall_hi": hexc("92a396"), "wall_lo": hexc("4f5d55"), "mortar": hexc("36403a"),
        "wall_accent": hexc("5cb84a"),
        "plat": hexc("b57b46"), "plat_hi": hexc("d89a5c"), "plat_lo": hexc("86562f"),
    },
    "desert": {
        "outline": hexc("2e1a12"),
        "cap": hexc("ecc46e"), "cap_hi": hexc("fbe3a0"), "cap_lo": hexc("c99a4e"),
        "fill": hexc("c8763e"), "fill_hi": hexc("dc8e52"), "fill_lo": hexc("a65a2e"), "speck": hexc("8c4724"),
        "stone": hexc("e0b27a"),
        "wall": hexc("d6a062"), "wall_hi": hexc("eec18a"), "wall_lo": hexc("ae7842"), "mortar": hexc("7a4a26"),
        "wall_accent": hexc("3c8fa8"),
        "plat": hexc("caa06a"), "plat_hi": hexc("e6c48e"), "plat_lo": hexc("9a7244"),
    },
    "ice": {
        "outline": hexc("161c38"),
        "cap": hexc("eef4ff"), "cap_hi": hexc("ffffff"), "cap_lo": hexc("b8cbee"),
        "fill": hexc("4f63a6"), "fill_hi": hexc("6a80c4"), "fill_lo": hexc("3a4a86"), "speck": hexc("2e3a6e"),
        "stone": hexc("9fd8f0"),
        "wall": hexc("8fd6ec"), "wall_hi": hexc("d2f4ff"), "wall_lo": hexc("5aa6cc"), "mortar": hexc("3c70a0"),
        "wall_accent": hexc("ffffff"),
        "plat": hexc("b8ecfa"), "plat_hi": hexc("f0fcff"), "plat_lo": hexc("72bcd8"),
    },
}


# ----------------------------------------------------------------------------------------------
# ground material


def fill_colour(w, P, x, y, variant=0):
    """Ground body colour at global-in-tile coordinates; seamless across tiles."""
    x %= T
    y %= T
    if w == "desert":
        # wavy strata, periodic in x
        yy = y + 2.0 * math.sin(x * 2 * math.pi / T)
        band = int(yy // 5) % 4
        c = [P["fill"], P["fill_hi"], P["fill"], P["fill_lo"]][band]
        if hash01(x, y, 7) < 0.05:
            c = P["speck"]
        return c
    if w == "ice":
        # big stone blocks, 16 px courses, offset every other course
        course = y // 16
        bx = (x + (8 if course % 2 else 0)) % 16
        by = y % 16
        if by == 15 or bx == 15:
            return P["speck"]
        if by == 14 or bx == 14:
            return P["fill_lo"]
        if by == 0 or bx == 0:
            return P["fill_hi"]
        c = P["fill"]
        if hash01(x, y, 3) < 0.04:
            c = P["stone"]
        return c
    # forest dirt with specks and pebbles
    h = hash01(x, y, 1)
    if h < 0.07:
        return P["speck"]
    if h > 0.96:
        return P["fill_hi"]
    return P["fill"]


def paint_fill(c, w, P, variant=0):
    for y in range(T):
        for x in range(T):
            c.put(x, y, fill_colour(w, P, x, y))
    if variant == 1:
        # an embedded stone / fossil / frozen crystal
        if w == "forest":
            c.part(m_ellipse(15, 13, 6, 4), P["stone"], P["outline"], lighter(P["stone"], 0.3), darker(P["stone"], 0.25))
        elif w == "desert":
            # fossil shell
            c.part(m_disc(16, 14, 5), P["stone"], P["speck"], lighter(P["stone"], 0.3), None)
            for a in range(0, 360, 60):
                r = math.radians(a)
                c.put(16 + int(round(3 * math.cos(r))), 14 + int(round(3 * math.sin(r))), P["speck"])
        else:
            c.part(m_poly([(12, 8), (16, 20), (20, 8)]), P["stone"], P["speck"], lighter(P["stone"], 0.4), None)
    elif variant == 2:
        if w == "forest":
            # roots
            for pts in ([(4, 31), (8, 24), (7, 16), (11, 10)], [(22, 31), (20, 22), (25, 14)]):
                for p in m_polyline(pts, 0.8):
                    c.put(p[0], p[1], P["fill_lo"])
        elif w == "desert":
            for (sx, sy) in ((8, 10), (22, 20), (14, 26)):
                c.part(m_rect(sx, sy, sx + 2, sy + 1), P["stone"], P["speck"])
        else:
            for (sx, sy) in ((6, 24), (24, 6)):
                c.part(m_rect(sx, sy, sx + 1, sy + 1), P["stone"], P["fill_hi"])


def cap_colour(w, P, d, x):
    """Colour of the surface cap at depth d (pixels below the surface line) and column x, or None."""
    xm = x % T
    if w == "forest":
        drip = 6 + int(hash01(xm, 11) * 3) if (xm % 3) else 6
        if d == 0:
            return P["outline"]
        if d == 1:
            return P["cap_hi"]
        if d <= 4:
            return P["cap"]
        if d <= drip:
            return P["cap_lo"] if d < drip else P["outline"]
        return None
    if w == "desert":
        wave = 5 + int(round(1.5 + 1.5 * math.sin(xm * 2 * math.pi / 16)))
        if d == 0:
            return P["outline"]
        if d == 1:
            return P["cap_hi"]
        if d < wave:
            return P["cap"] if hash01(xm, d, 5) > 0.08 else P["cap_lo"]
        if d == wave:
            return P["cap_lo"]
        return None
    # ice: snow with rounded lumps
    lump = 5 + int(round(2 * abs(math.sin(xm * math.pi / 8))))
    if d == 0:
        return P["outline"]
    if d <= 2:
        return P["cap_hi"]
    if d < lump:
        return P["cap"]
    if d == lump:
        return P["cap_lo"]
    if d == lump + 1:
        return P["outline"]
    return None


def ground_tile(w, P, top=False, left=False, right=False, bottom=False, variant=0):
    c = Canvas(T, T)
    paint_fill(c, w, P, variant)
    if left:
        for y in range(T):
            c.put(0, y, P["outline"])
            c.put(1, y, P["fill_hi"])
    if right:
        for y in range(T):
            c.put(31, y, P["outline"])
            c.put(30, y, P["fill_lo"])
    if bottom:
        for x in range(T):
            c.put(x, 0, P["outline"])
            c.put(x, 1, P["fill_lo"])
        if left:
            c.put(1, 1, P["outline"])
            c.put(0, 0, (0, 0, 0, 0))
        if right:
            c.put(30, 1, P["outline"])
            c.put(31, 0, (0, 0, 0, 0))
    if top:
        for x in range(T):
            for d in range(0, 10):
                col = cap_colour(w, P, d, x)
                if col is not None:
                    c.put(x, 31 - d, col)
        if variant == 9:  # flowers / pebbles / frost on the top variant
            for fx in (6, 19, 26):
                col = {"forest": hexc("f2d04a"), "desert": hexc("b08a5a"), "ice": hexc("a8e8ff")}[w]
                c.put(fx, 30, col)
                c.put(fx + 1, 30, lighter(col, 0.3))
        if left:
            for d in range(0, 8):
                if c.get(0, 31 - d) != P["outline"]:
                    c.put(0, 31 - d, P["outline"])
            c.put(0, 31, (0, 0, 0, 0))
            c.put(1, 31, P["outline"])
            c.put(1, 30, P["outline"])
        if right:
            for d in range(0, 8):
                c.put(31, 31 - d, P["outline"])
            c.put(31, 31, (0, 0, 0, 0))
            c.put(30, 31, P["outline"])
            c.put(30, 30, P["outline"])
    return c


def slope_tile(w, P, rising, foot=False):
    """45 degree slopes; the surface line is y = x (rising) or y = 31 - x (falling)."""
    c = Canvas(T, T)
    for y in range(T):
        for x in range(T):
            sx = x if rising else 31 - x  # surface height at this column
            surf = sx + (32 if foot else 0)
            d = surf - y
            if d < 0:
                continue
            col = cap_colour(w, P, d, x)
            c.put(x, y, col if col is not None else fill_colour(w, P, x, y))
    return c


# ----------------------------------------------------------------------------------------------
# wall material


def wall_colour(w, P, x, y):
    x %= T
    y %= T
    if w == "ice":
        # ice blocks 16x16 with a diagonal shine
        bx, by = x % 16, y % 16
        if bx == 15 or by == 0:
            return P["mortar"]
        if bx == 0 or by == 15:
            return P["wall_hi"]
        if (bx + by) % 16 in (5, 6) and 3 < bx < 12:
            return P["wall_hi"]
        if bx >= 13 or by <= 2:
            return P["wall_lo"]
        return P["wall"]
    # bricks: forest 8 px courses of 16 px bricks, desert 16 px courses of 16 px blocks
    ch = 8 if w == "forest" else 16
    course = y // ch
    bx = (x + (8 if course % 2 else 0)) % 16
    by = y % ch
    if by == 0 or bx == 15:
        return P["mortar"]
    if by == ch - 1 or bx == 0:
        return P["wall_hi"]
    if by == 1 or bx == 14:
        return P["wall_lo"]
    if hash01(x, y, 9) < 0.05:
        return P["wall_lo"]
    return P["wall"]


def wall_tile(w, P, kind):
    c = Canvas(T, T)
    for y in range(T):
        for x in range(T):
            c.put(x, y, wall_colour(w, P, x, y))
    O = P["outline"]
    if kind in ("top", "block"):
        # cap: moss, sand lip, snow
        capc = {"forest": P["wall_accent"], "desert": P["wall_hi"], "ice": hexc("ffffff")}[w]
        for x in range(T):
            depth = 3 + (1 if (w != "desert" and hash01(x, 21) < 0.4) else 0)
            c.put(x, 31, O)
            for d in range(1, depth):
                c.put(x, 31 - d, capc if d > 1 else lighter(capc, 0.3))
            c.put(x, 31 - depth, darker(capc, 0.3))
    if kind in ("base", "block"):
        for x in range(T):
            c.put(x, 0, O)
            c.put(x, 1, darker(P["wall_lo"], 0.2))
    if kind == "block":
        for y in range(T):
            c.put(0, y, O)
            c.put(31, y, O)
        for p in ((0, 0), (31, 0), (0, 31), (31, 31)):
            c.put(p[0], p[1], (0, 0, 0, 0))
    if kind == "alt":
        if w == "forest":  # crack
            for p in m_polyline([(10, 28), (13, 20), (11, 14), (15, 6)], 0.5):
                c.put(p[0], p[1], P["mortar"])
        elif w == "desert":  # carved eye glyph
            c.fill_mask(m_ellipse(16, 16, 7, 3.5) - m_ellipse(16, 16, 5.5, 2.2), P["mortar"])
            c.fill_mask(m_disc(16, 16, 1.6), P["wall_accent"])
            c.put(16, 11, P["mortar"])
            c.put(16, 10, P["mortar"])
        else:  # frozen rune
            c.fill_mask(m_polyline([(16, 8), (16, 24)], 0.6) | m_polyline([(11, 13), (16, 18), (21, 13)], 0.6),
                        hexc("ffffff"))
    if kind == "alt2":
        if w == "forest":  # ivy
            for p in m_polyline([(6, 31), (7, 22), (5, 14), (8, 4)], 0.6):
                c.put(p[0], p[1], darker(P["wall_accent"], 0.3))
            for (lx, ly) in ((7, 26), (5, 18), (8, 10), (6, 6)):
                c.part(m_ellipse(lx + 2, ly, 2, 1.3), P["wall_accent"], O)
        elif w == "desert":  # turquoise tile inlay
            c.part(m_rect(11, 11, 20, 20), P["wall_accent"], P["mortar"], lighter(P["wall_accent"], 0.35), None)
        else:  # trapped bubble frost
            for (bx, by) in ((8, 22), (20, 10), (24, 24)):
                c.fill_mask(m_disc(bx, by, 1.5), hexc("ffffff"))
    return c


# ----------------------------------------------------------------------------------------------
# one-way platforms


def oneway_tile(w, P, left_end, right_end):
    c = Canvas(T, T)
    O = P["outline"]
    top, bot = 31, 22
    x0 = 1 if left_end else 0
    x1 = 30 if right_end else 31
    for y in range(bot, top + 1):
        for x in range(x0, x1 + 1):
            if y == top or y == bot:
                col = O
            elif y == top - 1:
                col = P["plat_hi"]
            elif y == bot + 1:
                col = P["plat_lo"]
            else:
                col = P["plat"]
            c.put(x, y, col)
    if left_end:
        for y in range(bot, top + 1):
            c.put(x0, y, O)
        c.put(x0, top, (0, 0, 0, 0))
        c.put(x0, bot, (0, 0, 0, 0))
    if right_end:
        for y in range(bot, top + 1):
            c.put(x1, y, O)
        c.put(x1, top, (0, 0, 0, 0))
        c.put(x1, bot, (0, 0, 0, 0))
    if w == "forest":
        # plank seams and nails, rope lashing at the ends
        for sx in (7, 23):
            for y in range(bot + 1, top):
                c.put(sx, y, P["plat_lo"])
        for sx in (3, 11, 19, 27):
            c.put(sx, 27, darker(P["plat_lo"], 0.3))
        for y in range(bot + 2, top - 1):
            c.put(15, y, P["plat_lo"])
        if left_end or right_end:
            for ex in ([4] if left_end else []) + ([27] if right_end else []):
                c.part(m_rect(ex, 20, ex + 1, 21), hexc("d8c28a"), O)
    elif w == "desert":
        for p in m_polyline([(9, 30), (11, 26), (10, 23)], 0.5):
            c.put(p[0], p[1], P["plat_lo"])
        for p in m_polyline([(24, 29), (22, 25)], 0.5):
            c.put(p[0], p[1], P["plat_lo"])
        for sx in range(3, 31, 6):
            c.put(sx, 24, P["plat_lo"])
    else:
        # icicles hanging under the slab
        for (ix, ln) in ((4, 6), (12, 4), (19, 7), (27, 5)):
            if (ix < 3 and left_end) or (ix > 28 and right_end):
                continue
            pts = [(ix - 1.5, bot), (ix + 1.5, bot), (ix, bot - ln)]
            c.part(m_poly(pts), P["plat"], O, P["plat_hi"], None)
        for sx in range(2, 30, 8):
            c.put(sx, top - 2, hexc("ffffff"))
            c.put(sx + 1, top - 2, hexc("ffffff"))
    return c


# ----------------------------------------------------------------------------------------------
# decorations (sit on the ground below their cell unless they hang from above)


def deco_tile(w, P, i):
    c = Canvas(T, T)
    O = P["outline"]
    if w == "forest":
        G, Gh, Gl = P["cap"], P["cap_hi"], P["cap_lo"]
        if i == 0:  # grass tuft
            for (bx, h, lean) in ((12, 8, -2), (15, 11, 0), (18, 9, 2), (21, 6, 3), (9, 5, -3)):
                c.part(m_poly([(bx - 1.5, 0), (bx + 1.5, 0), (bx + lean, h)]), G, O, Gh, None)
        elif i == 1:  # tall grass
            for (bx, h, lean) in ((8, 16, -3), (12, 22, -1), (16, 26, 1), (20, 19, 3), (24, 13, 4)):
                c.part(m_poly([(bx - 1.5, 0), (bx + 1.5, 0), (bx + lean, h)]), Gl if bx % 8 else G, O, Gh, None)
        elif i in (2, 3):  # flowers
            pc = hexc("e8483e") if i == 2 else hexc("f2d04a")
            for (fx, fh) in ((9, 12), (17, 17), (24, 10)):
                c.part(m_rect(fx, 0, fx, fh), Gl, O)
                c.part(m_disc(fx + 0.5, fh + 2.5, 2.6), pc, O, lighter(pc, 0.35), darker(pc, 0.25))
                c.put(fx, fh + 2, hexc("fff2b0"))
            c.part(m_ellipse(13, 3, 3, 2), G, O, Gh, None)
        elif i == 4:  # mushroom
            c.part(m_rect(13, 0, 18, 9), hexc("f2e4c8"), O, hexc("fffaf0"), hexc("d2c0a0"))
            c.part(m_ellipse(15.5, 11, 10, 6) - m_rect(0, 0, 31, 8), hexc("e8483e"), O, hexc("ff7a6a"), hexc("b8302a"))
            for (sx, sy) in ((11, 13), (18, 14), (15, 10), (21, 11)):
                c.fill_mask(m_disc(sx, sy, 1.2), hexc("fff2e0"))
        elif i == 5:  # bush
            for (bx, by, r) in ((9, 7, 7), (22, 7, 7), (15.5, 12, 9)):
                c.part(m_disc(bx, by, r) - m_rect(0, -10, 31, -1), G, O, Gh, Gl)
            c.fill_mask(m_disc(12, 13, 1.2) | m_disc(20, 10, 1.2), hexc("e8483e"))
        elif i == 6:  # rock
            c.part(m_poly([(4, 0), (6, 9), (13, 14), (23, 12), (28, 5), (28, 0)]), P["stone"], O,
                   lighter(P["stone"], 0.3), darker(P["stone"], 0.3))
            c.part(m_ellipse(10, 8, 3, 1.5), G, O)
        elif i == 7:  # stump
            c.part(m_rect(8, 0, 23, 12), P["plat_lo"], O, P["plat"], darker(P["plat_lo"], 0.3))
            c.part(m_ellipse(15.5, 13, 8, 2.5), hexc("d8b07a"), O)
            c.fill_mask(m_ellipse(15.5, 13, 4, 1.2) - m_ellipse(15.5, 13, 2.5, 0.6), P["plat_lo"])
        elif i == 8:  # signpost
            c.part(m_rect(14, 0, 17, 20), P["plat_lo"], O, P["plat"], None)
            c.part(m_poly([(5, 14), (24, 14), (29, 18.5), (24, 23), (5, 23)]), P["plat"], O, P["plat_hi"], P["plat_lo"])
            c.fill_mask(m_rect(9, 18, 20, 18), darker(P["plat_lo"], 0.3))
        else:  # hanging vine (from the tile above)
            for (vx, ln) in ((8, 22), (17, 28), (25, 16)):
                pts = [(vx + 1.5 * math.sin(k * 0.9), 31 - k * 2) for k in range(ln // 2)]
                for p in m_polyline(pts, 0.6):
                    c.put(p[0], p[1], Gl)
                for k in range(2, ln // 2, 3):
                    c.part(m_ellipse(pts[k][0] + 2, pts[k][1], 1.8, 1.2), G, O)
    elif w == "desert":
        CG, CGh, CGl = hexc("5e9a4a"), hexc("88c06a"), hexc("3e7038")
        if i in (0, 1):  # cacti
            h = 14 if i == 0 else 26
            c.part(m_capsule(16, 2, 16, h, 3.5) | m_rect(12.5, 0, 19.5, 3), CG, O, CGh, CGl)
            c.part(m_polyline([(12, h * 0.5), (8, h * 0.5), (8, h * 0.5 + 6)], 2), CG, O, CGh, CGl)
            if i == 1:
                c.part(m_polyline([(20, h * 0.65), (24, h * 0.65), (24, h * 0.65 + 5)], 2), CG, O, CGh, CGl)
                c.part(m_disc(16, h + 3.5, 2), hexc("f07aa0"), O)
            for k in range(3, h, 4):
                c.put(15, k, CGh)
                c.put(17, k + 2, CGl)
        elif i == 2:  # dry bush
            for a in range(-70, 80, 20):
                r = math.radians(a)
                for p in m_polyline([(16, 0), (16 + 10 * math.sin(r), 12 * math.cos(r) + 1)], 0.6):
                    c.put(p[0], p[1], hexc("8c6a3a"))
            c.outline_all(alpha(O, 160))
        elif i == 3:  # skull
            B = hexc("f0e6cc")
            c.part(m_ellipse(16, 8, 8, 7) | m_rect(11, 0, 21, 4), B, O, hexc("fffaf0"), hexc("c8b894"))
            c.fill_mask(m_disc(12.5, 8, 2) | m_disc(19.5, 8, 2), O)
            c.fill_mask(m_rect(14, 1, 14, 3) | m_rect(17, 1, 17, 3), O)
        elif i == 4:  # bones
            B = hexc("f0e6cc")
            for (ax, ay, bx, by) in ((5, 2, 26, 7), (8, 8, 22, 2)):
                c.part(m_capsule(ax, ay, bx, by, 1.4) | m_disc(ax, ay, 2) | m_disc(bx, by, 2), B, O, hexc("fffaf0"), None)
        elif i == 5:  # urn
            U = hexc("b0583a")
            c.part(m_ellipse(16, 9, 8, 9) | m_rect(12, 16, 19, 20), U, O, lighter(U, 0.3), darker(U, 0.3))
            c.fill_mask(m_rect(9, 8, 22, 9), hexc("ecc46e"))
        elif i == 6:  # rock
            c.part(m_poly([(3, 0), (5, 7), (11, 11), (18, 9), (24, 12), (29, 4), (29, 0)]), P["fill_hi"], O,
                   lighter(P["fill_hi"], 0.25), P["fill_lo"])
        elif i == 7:  # dead branch
            for p in m_polyline([(6, 0), (12, 10), (20, 14), (27, 22)], 1.2) | m_polyline([(14, 11), (13, 20)], 0.9):
                c.put(p[0], p[1], hexc("7a5432"))
            c.outline_all(O)
        elif i == 8:  # signpost (bleached wood)
            Wd = hexc("c8a878")
            c.part(m_rect(14, 0, 17, 20), darker(Wd, 0.2), O, Wd, None)
            c.part(m_poly([(5, 14), (24, 14), (29, 18.5), (24, 23), (5, 23)]), Wd, O, lighter(Wd, 0.3), darker(Wd, 0.2))
            c.fill_mask(m_rect(9, 18, 20, 18), darker(Wd, 0.45))
        else:  # cobweb in a cave corner (hangs from above)
            Wb = hexc("f4ecde", 200)
            for a in (0, 25, 50, 75):
                r = math.radians(a)
                for p in m_polyline([(0, 31), (22 * math.cos(r), 31 - 22 * math.sin(r))], 0.4):
                    c.set(p[0], p[1], Wb)
            for rr in (7, 13, 19):
                pts = [(rr * math.cos(math.radians(a)), 31 - rr * math.sin(math.radians(a))) for a in range(0, 80, 10)]
                for p in m_polyline(pts, 0.4):
                    c.set(p[0], p[1], Wb)
    else:  # ice castle
        S, Sh, Sl = P["cap"], P["cap_hi"], P["cap_lo"]
        I, Ih, Il = P["plat"], P["plat_hi"], P["plat_lo"]
        if i == 0:  # snow pile
            c.part(m_ellipse(16, 0, 13, 8) | m_ellipse(10, 2, 6, 6), S, O, Sh, Sl)
        elif i == 1:  # crystal cluster
            for (cx, h, lean) in ((10, 12, -3), (16, 20, 0), (22, 14, 3)):
                c.part(m_poly([(cx - 3, 0), (cx + 3, 0), (cx + 3 + lean, h - 4), (cx + lean, h), (cx - 3 + lean, h - 4)]),
                       I, O, Ih, Il)
        elif i == 2:  # snowy pine sapling
            Pn = hexc("2f6e6a")
            c.part(m_rect(14, 0, 17, 4), hexc("6a4a3a"), O)
            for (by, hw, h) in ((4, 11, 10), (11, 8, 9), (17, 5, 9)):
                c.part(m_poly([(16 - hw, by), (16 + hw, by), (16, by + h)]), Pn, O, lighter(Pn, 0.2), darker(Pn, 0.3))
                c.fill_mask(m_rect(16 - hw + 2, by + 1, 16 + hw - 2, by + 1), S)
        elif i == 3:  # icicles (hang from above)
            for (ix, ln) in ((5, 12), (11, 20), (17, 9), (23, 16), (28, 7)):
                c.part(m_poly([(ix - 2.5, 31), (ix + 2.5, 31), (ix, 31 - ln)]), I, O, Ih, Il)
        elif i == 4:  # frozen barrel
            Bw = hexc("7a5a44")
            c.part(m_rect(9, 0, 22, 15), Bw, O, lighter(Bw, 0.2), darker(Bw, 0.3))
            c.fill_mask(m_rect(9, 3, 22, 4) | m_rect(9, 11, 22, 12), hexc("9aa4b8"))
            c.part(m_ellipse(15.5, 16, 7, 2), S, O, Sh, None)
        elif i == 5:  # blue-flame torch
            c.part(m_rect(14, 0, 17, 14), hexc("5a6478"), O, hexc("7a86a0"), None)
            c.part(m_rect(11, 14, 20, 16), hexc("8a96b0"), O)
            c.part(m_poly([(11.5, 17), (20.5, 17), (19, 23), (16, 29), (13, 23)]), hexc("5ad0ff"), O, hexc("c8f4ff"), None)
            c.fill_mask(m_poly([(14, 17), (18, 17), (16, 23)]), hexc("ffffff"))
        elif i == 6:  # ice rock
            c.part(m_poly([(3, 0), (6, 8), (14, 13), (22, 10), (28, 3), (28, 0)]), Il, O, Ih, darker(Il, 0.2))
            c.part(m_ellipse(12, 11, 5, 2), S, O, Sh, None)
        elif i == 7:  # banner (hangs from above)
            Bn = hexc("6a3a9a")
            c.part(m_rect(6, 29, 25, 30), hexc("c8a040"), O)
            c.part(m_poly([(9, 29), (22, 29), (22, 6), (15.5, 10), (9, 6)]), Bn, O, lighter(Bn, 0.25), darker(Bn, 0.3))
            c.part(m_star(15.5, 19, 4.5, 2, 6), hexc("d2f4ff"), None)
        elif i == 8:  # snowy signpost
            Wd = hexc("8a6a52")
            c.part(m_rect(14, 0, 17, 20), darker(Wd, 0.2), O, Wd, None)
            c.part(m_poly([(5, 14), (24, 14), (29, 18.5), (24, 23), (5, 23)]), Wd, O, lighter(Wd, 0.25), darker(Wd, 0.2))
            c.fill_mask(m_rect(6, 22, 23, 23) | m_rect(5, 24, 16, 24), S)
        else:  # little snowman
            c.part(m_disc(16, 7, 7), S, O, Sh, Sl)
            c.part(m_disc(16, 17, 5), S, O, Sh, Sl)
            c.fill_mask({(14, 18), (18, 18)}, O)
            c.fill_mask({(16, 16), (17, 16), (18, 16)}, hexc("f08a30"))
            c.part(m_rect(11, 21, 21, 22) | m_rect(13, 22, 19, 27), hexc("2a2a3a"), O)
    return c


# ----------------------------------------------------------------------------------------------
# liquids (water / oasis water / icy water) and back walls (no collision, for interiors)

LIQUID = {"forest": (hexc("3a9ad8", 200), hexc("8ad4f4", 220), hexc("2a6ab0", 210)),
          "desert": (hexc("2ab8b0", 200), hexc("8af0e0", 220), hexc("1a8088", 210)),
          "ice": (hexc("4a7ad0", 210), hexc("c8ecff", 230), hexc("2a4a9a", 220))}


def liquid_tile(w, P, kind, phase=0):
    c = Canvas(T, T)
    body, foam, deep = LIQUID[w]
    top = 31 if kind == "body" else 26
    for y in range(top + 1):
        for x in range(T):
            col = body if y > 8 else mix(body, deep, (8 - y) / 8)
            if kind == "body" and hash01(x, y, 31) < 0.02:
                col = foam
            c.put(x, y, col)
    if kind == "surface":
        for x in range(T):
            h = top + int(round(1.5 * math.sin((x + phase * 8) * 2 * math.pi / 16)))
            for y in range(top - 2, h + 1):
                c.put(x, y, foam if y >= h - 1 else body)
            c.put(x, h + 1, alpha(P["outline"], 120)) if False else None
        for x in range(2 + phase * 5, T, 11):
            c.put(x, top - 5, foam)
            c.put(x + 1, top - 5, foam)
    return c


def backwall_tile(w, P, variant):
    c = wall_tile(w, P, "body" if variant != 2 else "alt")
    shade = {"forest": (0, 0, 0, 110), "desert": (40, 10, 0, 120), "ice": (0, 0, 30, 120)}[w]
    for y in range(T):
        for x in range(T):
            c.set(x, y, shade)
    if variant == 1:
        # a window / niche of darkness
        c.fill_mask(m_rect(10, 6, 21, 22) | m_ellipse(15.5, 22, 6, 5), (10, 8, 16, 200))
    return c


def extra_deco(w, P, i):
    c = Canvas(T, T)
    O = P["outline"]
    if i == 10:  # pebbles / sand ripples / ice shards on the ground
        col = {"forest": P["stone"], "desert": P["cap_lo"], "ice": P["plat"]}[w]
        for (x, y, r) in ((8, 2, 2.5), (15, 1.5, 1.8), (22, 2.2, 2.8)):
            c.part(m_ellipse(x, y, r + 1, r), col, O, lighter(col, 0.3), None)
    else:  # a lantern on a post
        light = {"forest": hexc("ffd870"), "desert": hexc("ffb050"), "ice": hexc("a8e8ff")}[w]
        c.part(m_rect(15, 0, 16, 18), hexc("4a4458"), O)
        c.fill_mask(m_disc(15.5, 22, 7), alpha(light, 70))
        c.part(m_rect(12, 18, 19, 26), light, O, lighter(light, 0.4), darker(light, 0.2))
        c.part(m_rect(11, 26, 20, 27), hexc("4a4458"), O)
    return c


# ----------------------------------------------------------------------------------------------


LAYOUT = (
    [("ground", dict(top=True, left=True)), ("ground", dict(top=True)), ("ground", dict(top=True, right=True)),
     ("ground", dict(left=True)), ("ground", dict()), ("ground", dict(right=True)),
     ("ground", dict(bottom=True, left=True)), ("ground", dict(bottom=True)), ("ground", dict(bottom=True, right=True)),
     ("ground", dict(top=True, variant=9)), ("ground", dict(variant=1)), ("ground", dict(variant=2)),
     ("ground", dict(top=True, left=True, right=True)), ("ground", dict(left=True, right=True)),
     ("ground", dict(bottom=True, left=True, right=True)),
     ("ground", dict(top=True, left=True, right=True, bottom=True))]
    + [("wall", k) for k in ("top", "body", "alt", "base", "block", "alt2")]
    + [("slope", (True, False)), ("slope", (False, False)), ("slope", (True, True)), ("slope", (False, True))]
    + [("oneway", (True, False)), ("oneway", (False, False)), ("oneway", (False, True)), ("oneway", (True, True))]
    + [("deco", i) for i in range(10)]
    + [("liquid", ("surface", 0)), ("liquid", ("surface", 1)), ("liquid", ("body", 0)),
       ("backwall", 0), ("backwall", 1), ("backwall", 2), ("deco", 10), ("deco", 11)]
)


def props(kind, arg):
    solid = slope = through = False
    rising = True
    if kind in ("ground", "wall"):
        solid = True
    elif kind == "slope":
        rising, foot = arg
        if foot:
            solid = True
        else:
            slope = True
    elif kind == "oneway":
        through = True
    return [
        {"name": "solid", "type": "bool", "value": solid},
        {"name": "slope", "type": "bool", "value": slope},
        {"name": "slopeAngle", "type": "float", "value": 45.0 if slope else 0.0},
        {"name": "slopeRising", "type": "bool", "value": rising if slope else False},
        {"name": "through", "type": "bool", "value": through},
    ]


def build_world(w):
    P = WORLDS[w]
    atlas = Atlas("tiles_" + w, grid=(8, T, T))
    counters = {}
    tiles = []
    for tid, (kind, arg) in enumerate(LAYOUT):
        n = counters.get(kind, 0)
        counters[kind] = n + 1
        if kind == "ground":
            c = ground_tile(w, P, **arg)
        elif kind == "wall":
            c = wall_tile(w, P, arg)
        elif kind == "slope":
            c = slope_tile(w, P, *arg)
        elif kind == "oneway":
            c = oneway_tile(w, P, *arg)
        elif kind == "liquid":
            c = liquid_tile(w, P, *arg)
        elif kind == "backwall":
            c = backwall_tile(w, P, arg)
        elif arg >= 10:
            c = extra_deco(w, P, arg)
        else:
            c = deco_tile(w, P, arg)
        name = "%s_%s_%d" % (w, kind, n)
        atlas.add(name, c, (0.5, 0.5))
        tiles.append({"id": tid, "type": kind, "properties": props(kind, arg)})
    png, iw, ih = atlas.write()
    ts = {
        "columns": 8,
        "image": "../../sprites/tiles_%s.png" % w,
        "imageheight": ih,
        "imagewidth": iw,
        "margin": 0,
        "name": w,
        "spacing": 0,
        "tilecount": len(LAYOUT),
        "tiledversion": "1.8.2",
        "tileheight": T,
        "tilewidth": T,
        "tiles": tiles,
        "type": "tileset",
        "version": "1.8",
    }
    os.makedirs(TILESETS, exist_ok=True)
    with open(os.path.join(TILESETS, w + ".tsj"), "w") as f:
        json.dump(ts, f, indent=1)
        f.write("\n")
    return png


def main():
    for w in WORLDS:
        print("wrote", build_world(w))


if __name__ == "__main__":
    main()
