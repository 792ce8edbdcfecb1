"""Contact sheets of the committed art, for review (docs/art/).

  docs/art/worlds.png   each world as a small level: parallax layers, tiles (ground, slopes both
                        ways, one-way platform, wall, decorations), the hero, pickups and the HUD
  docs/art/sprites.png  every hero state frame by frame (hero 1) with the other two characters
                        beside it, then darts, pickups, effects, level objects, enemies and the
                        interface

Everything is read back from assets/sprites (PNG + .atlas.json), so the sheets show what ships.
Sheets are drawn at 2x, the size the game shows them at 1280x720.

Run: python3 tools/make_contact_sheet.py
"""

import json
import os

from make_pixels import ROOT, SPRITES, Canvas, hexc, read_png

DOCS = os.path.join(ROOT, "docs", "art")


class Sheet:
    cache = {}

    def __init__(self, name):
        with open(os.path.join(SPRITES, name + ".atlas.json")) as f:
            self.doc = json.load(f)
        self.img = read_png(os.path.join(SPRITES, self.doc["image"]))
        self.frames = self.doc["frames"]

    @classmethod
    def get(cls, name):
        if name not in cls.cache:
            cls.cache[name] = Sheet(name)
        return cls.cache[name]

    def frame(self, fname):
        f = self.frames[fname]
        c = Canvas(f["w"], f["h"])
        for y in range(f["h"]):
            for x in range(f["w"]):
                c.put(x, f["h"] - 1 - y, self.img.get(f["x"] + x, self.img.h - 1 - (f["y"] + y)))
        return c, f["pivot"]


def draw(dst, atlas, fname, x, y):
    """Draws a frame with its pivot at (x, y) (y up)."""
    c, pv = Sheet.get(atlas).frame(fname)
    x, y = float(x), float(y)
    dst.blit(c, int(round(x - pv[0] * c.w)), int(round(y - pv[1] * c.h)))


# ----------------------------------------------------------------------------------------------
# a tiny 3x5 font for labels

FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "-": "000000111000000", " ": "000000000000000",
}


def text(dst, s, x, y, col, k=2):
    """Label with its top-left at (x, y) in y-up canvas coordinates."""
    x, y = int(x), int(y)
    for ch in s.upper():
        g = FONT.get(ch, FONT[" "])
        for i, bit in enumerate(g):
            if bit == "1":
                gx, gy = i % 3, i // 3
                for yy in range(k):
                    for xx in range(k):
                        dst.put(x + gx * k + xx, y - gy * k - yy, col)
        x += 4 * k


# ----------------------------------------------------------------------------------------------
# worlds

VW, VH = 640, 360  # the game's view: 1280x720 at 2x
HANG = {"forest": 9, "desert": 9, "ice": 3}


def level_cells():
    """(col, row) -> tile "kind_n" for the sample level (rows from the bottom)."""
    cells = {}
    heights = [2, 2, 2, 2, 2, 3, 4, 4, 4, 3, 2, 2, 2, 2, 0, 0, 3, 3, 3, 3]
    for x, h in enumerate(heights):
        for r in range(h):
            cells[(x, r)] = "ground_4"
        if h:
            cells[(x, h - 1)] = "ground_1"
    cells[(1, 1)] = "ground_9"
    cells[(2, 0)] = "ground_10"
    cells[(7, 1)] = "ground_11"
    # slopes: the tile under each slope carries the end of its surface
    cells[(4, 2)], cells[(4, 1)] = "slope_0", "slope_2"
    cells[(5, 3)], cells[(5, 2)] = "slope_0", "slope_2"
    cells[(9, 3)], cells[(9, 2)] = "slope_1", "slope_3"
    cells[(10, 2)], cells[(10, 1)] = "slope_1", "slope_3"
    # the pit between columns 13 and 16
    cells[(13, 1)], cells[(13, 0)] = "ground_2", "ground_5"
    cells[(16, 2)], cells[(16, 1)], cells[(16, 0)] = "ground_0", "ground_3", "ground_3"
    # a wall at the right edge, a one-way platform over the pit and one up on the left
    for r, k in ((3, "wall_3"), (4, "wall_1"), (5, "wall_2"), (6, "wall_5"), (7, "wall_1"), (8, "wall_0")):
        cells[(19, r)] = k
    cells[(14, 3)], cells[(15, 3)] = "oneway_0", "oneway_2"
    cells[(1, 5)], cells[(2, 5)], cells[(3, 5)] = "oneway_0", "oneway_1", "oneway_2"
    cells[(17, 6)] = "ground_15"
    return cells


def world_scene(w, var, hero_state, hero_frame, scroll_x):
    c = Canvas(VW, VH)
    # parallax: each layer is offset by a different fraction of the camera position
    for n, speed in ((0, 0.1), (1, 0.35), (2, 0.6)):
        bg, _ = Sheet.get("bg_%s_%d" % (w, n)).frame("bg_%s_%d" % (w, n))
        ox = -int(scroll_x * speed) % bg.w
        for tx in (ox - bg.w, ox):
            c.blit(bg, tx, 0)
    cells = level_cells()
    for (x, r), k in sorted(cells.items()):
        draw(c, "tiles_" + w, "%s_%s" % (w, k), x * 32 + 16, r * 32 + 16)
    decos = {(0, 2): 0, (2, 2): 3 if w != "ice" else 0, (3, 2): 4, (7, 4): 5, (8, 4): 8, (11, 2): 1, (6, 4): 6,
             (2, 4): HANG[w], (12, 2): 2, (17, 3): 7, (18, 3): 0, (16, 3): 1}
    for (x, r), i in decos.items():
        draw(c, "tiles_" + w, "%s_deco_%d" % (w, i), x * 32 + 16, r * 32 + 16)
    # pickups and the hero
    for i in range(3):
        draw(c, "items", "coin_%d" % (i % 6), 40 + i * 22, 92)
    for i, (x, y) in enumerate(((445, 150), (465, 162), (485, 166), (505, 162), (525, 150))):
        draw(c, "items", "coin_%d" % i, x, y)
    draw(c, "items", "heart_0", 80, 205)
    draw(c, "items", "dart_bundle_0", 48, 205)
    draw(c, "items", "scroll_1", 560, 232)
    draw(c, "items", "key_0", 592, 120)
    draw(c, "items", {"forest": "magnet_0", "desert": "speed_1", "ice": "god_1"}[w], 112, 205)
    draw(c, "objects", "checkpoint_2", 20, 64)
    draw(c, "objects", "spring_1", 370, 64)
    draw(c, "objects", "spikes_0", 456, 0)
    draw(c, "objects", "finish_1", 600, 96)
    draw(c, "objects", "platform_0", 210, 300)
    draw(c, "enemies", "walker_walk_1", 140, 64)
    draw(c, "enemies", "bird_fly_0", 330, 250)
    draw(c, "enemies", "snail_crawl_0", 548, 96)
    draw(c, "hero", "hero%d_%s_%d" % (var, hero_state, hero_frame), 236, 128)
    draw(c, "fx", "jump_dust_1", 236, 128)
    draw(c, "items", "dart_1", 310, 142)
    draw(c, "items", "power_dart_2", 360, 150)
    draw(c, "fx", "hit_2", 400, 150)
    # HUD (drawn at 1x here; the interface art is half size and shown at 2x, like the world)
    for i in range(3):
        draw(c, "ui", "life_full" if i < 2 else "life_empty", 14 + i * 18, VH - 14)
    for i in range(3):
        draw(c, "ui", "heart_full" if i < 2 else "heart_empty", 14 + i * 18, VH - 33)
    draw(c, "ui", "hud_coin", 76, VH - 14)
    text(c, "x 125", 86, VH - 10, hexc("ffffff"), 1)
    draw(c, "ui", "hud_dart", 76, VH - 33)
    text(c, "x 8", 86, VH - 30, hexc("ffffff"), 1)
    for i in range(3):
        draw(c, "ui", "scroll_full" if i == 0 else "scroll_empty", VW / 2 - 22 + i * 22, VH - 14)
    draw(c, "ui", "btn_pause", VW - 24, VH - 24)
    draw(c, "ui", "ctrl_left", 34, 34)
    draw(c, "ui", "ctrl_right", 94, 34)
    draw(c, "ui", "ctrl_jump", VW - 34, 34)
    draw(c, "ui", "ctrl_sword", VW - 94, 34)
    draw(c, "ui", "ctrl_dart", VW - 154, 34)
    draw(c, "ui", "ctrl_power_dart", VW - 64, 92)
    draw(c, "ui", "ctrl_dodge", VW - 124, 92)
    text(c, w, VW / 2 - len(w) * 4, 26, hexc("ffffff"), 2)
    return c


def worlds_sheet():
    out = Canvas(VW, VH * 3 + 8, hexc("101018"))
    for i, (w, var, st, fr, sx) in enumerate((("forest", 1, "idle", 0, 0), ("desert", 2, "run", 2, 200),
                                              ("ice", 3, "swing1", 2, 400))):
        out.copy_region(world_scene(w, var, st, fr, sx), 0, 0, VW, VH, 0, (2 - i) * (VH + 4))
    return out.scaled(2)


# ----------------------------------------------------------------------------------------------
# sprites

STATES = ["idle", "run", "jump", "fall", "double_jump", "wall_slide", "dodge", "swing1", "swing2", "throw", "hurt",
          "dead", "finish", "sit_down"]


def sprites_sheet():
    hero = Sheet.get("hero")
    anims = hero.doc["animations"]
    label_w = 92
    cols = 8 + 3
    ui = Sheet.get("ui").img
    items = Sheet.get("items").img
    fx = Sheet.get("fx").img
    objects = Sheet.get("objects").img
    enemies = Sheet.get("enemies").img
    rows_h = len(STATES) * 64
    W = max(label_w + cols * 64, ui.w + 8, enemies.w + 8)
    H = rows_h + 20 + items.h + 12 + fx.h + 12 + objects.h + 12 + enemies.h + 12 + ui.h + 12
    out = Canvas(W, H, hexc("c8d0e0"))
    # checker behind the frames so transparency and outlines both show
    for y in range(H):
        for x in range(W):
            if ((x // 8) + (y // 8)) % 2:
                out.put(x, y, hexc("bcc4d6"))
    y_top = H
    for i, st in enumerate(STATES):
        y0 = y_top - (i + 1) * 64
        text(out, st, 4, y0 + 40, hexc("15121e"), 2)
        frames = anims["hero1_" + st]["frames"]
        for k, fn in enumerate(frames):
            draw(out, "hero", fn, label_w + k * 64 + 32, y0 + 2)
        for v in (2, 3):
            draw(out, "hero", "hero%d_%s_%d" % (v, st, min(1, len(frames) - 1)), label_w + (8 + v - 2) * 64 + 32 + 20,
                 y0 + 2)
        out.rect(0, y0, W - 1, y0, hexc("98a0b4"))
    y = y_top - rows_h - 16
    for img in (items, fx, objects, enemies, ui):
        out.blit(img, 4, y - img.h)
        y -= img.h + 12
    return out.scaled(2)


def main():
    os.makedirs(DOCS, exist_ok=True)
    p = os.path.join(DOCS, "worlds.png")
    worlds_sheet().save(p)
    print("wrote", p)
    p = os.path.join(DOCS, "sprites.png")
    sprites_sheet().save(p)
    print("wrote", p)


if __name__ == "__main__":
    main()
