#!/usr/bin/env python3
"""Writes assets/levels/test_movement.tmj, the hero's practice ground: flat ground, a slope up
and down, a pit with a dead zone, a checkpoint, one-way platforms, a wall-jump shaft between two
tall walls, a spring up onto a high step and the step's edge to walk off. Tiled 1.8 JSON over the forest tileset."""
import json
import os

W, H = 80, 20
SOLID, TOP, WALL, WALL_TOP = 4, 1, 17, 16
SLOPE_UP, SLOPE_DOWN, UNDER_UP, UNDER_DOWN = 22, 23, 24, 25
ONEWAY_L, ONEWAY_M, ONEWAY_R = 26, 27, 28
DECO = 30

grid = [[-1] * W for _ in range(H)]  # grid[y][x], y up from the bottom row


def put(x, y, tile):
    if 0 <= x < W and 0 <= y < H:
        grid[y][x] = tile


def column(x, top, tile=SOLID, surface=TOP):
    """Ground from the bottom up to (not including) world y `top`."""
    for y in range(top):
        put(x, y, tile)
    put(x, top - 1, surface)


# Ground: surface at y = 3 except the slope hill and the pit.
for x in range(W):
    if 34 <= x <= 36:
        continue  # the pit
    column(x, 3)
# The hill: up from x 16 to 19, a plateau at y 7 from 20 to 27, down from 28 to 31.
for i, x in enumerate(range(16, 20)):
    column(x, 3 + i)
    put(x, 3 + i - 1, UNDER_UP if i else TOP)
    put(x, 3 + i, SLOPE_UP)
for x in range(20, 28):
    column(x, 7)
for i, x in enumerate(range(28, 32)):
    h = 6 - i
    column(x, h)
    put(x, h - 1, UNDER_DOWN if h > 3 else TOP)
    put(x, h, SLOPE_DOWN)
# Outer walls.
for y in range(H):
    put(0, y, WALL)
    put(W - 1, y, WALL)
# One-way platforms above the ground after the pit.
for y, (x0, x1) in ((4, (40, 44)), (7, (45, 49))):
    put(x0, y, ONEWAY_L)
    for x in range(x0 + 1, x1):
        put(x, y, ONEWAY_M)
    put(x1, y, ONEWAY_R)
# The wall-jump shaft: the hero walks in under the left wall (which starts 2 above the ground)
# and climbs between it and the right wall, three tiles apart, to the ledge on top of the right
# one.
for y in range(5, 16):
    put(56, y, WALL)
put(56, 16, WALL_TOP)
for y in range(3, 15):
    put(60, y, WALL)
for x in range(60, 66):
    put(x, 15, TOP)
# A high step at x 70..75 to walk off.
for x in range(70, 76):
    column(x, 6)
# Some decoration.
for x in (5, 11, 24, 42, 67):
    put(x, 7 if x == 24 else 3, DECO + (x % 10))

data = []
for r in range(H):
    y = H - 1 - r
    data.extend(0 if t < 0 else t + 1 for t in grid[y])


def point(oid, name, cls, x, y, props=None):
    o = {"id": oid, "name": name, "type": cls, "point": True, "x": x * 32, "y": (H - y) * 32,
         "width": 0, "height": 0, "rotation": 0, "visible": True}
    if props:
        o["properties"] = props
    return o


objects = [
    point(1, "Hero", "player/Hero1", 3.5, 3),
    point(2, "Checkpoint", "levels/Checkpoint", 39.5, 3),
    point(3, "Pit", "levels/DeadZone", 35.5, 0.5),
    point(4, "Spring", "level/Spring", 67.5, 3.5),
    point(5, "Shaft Checkpoint", "levels/Checkpoint", 58.5, 3),
]

level = {
    "compressionlevel": -1, "height": H, "width": W, "infinite": False,
    "nextlayerid": 3, "nextobjectid": len(objects) + 1,
    "orientation": "orthogonal", "renderorder": "right-down",
    "tiledversion": "1.8.2", "version": "1.8", "type": "map",
    "tileheight": 32, "tilewidth": 32,
    "backgroundcolor": "#6eaadc",
    "properties": [{"name": "LevelMapType.controllerType", "type": "string", "value": "PLATFORM"}],
    "tilesets": [{"firstgid": 1, "source": "tilesets/forest.tsj"}],
    "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": data,
         "properties": [{"name": "sortingLayer", "type": "string", "value": "Ground"}]},
        {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
         "visible": True, "x": 0, "y": 0, "objects": objects},
    ],
}

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "assets", "levels", "test_movement.tmj")
with open(out, "w") as f:
    json.dump(level, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
