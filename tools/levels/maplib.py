"""Blocks out a level as a Tiled map (orthogonal, 32 px tiles, JSON) from a few drawing calls.

The maps it writes are ordinary editor files: open them in Tiled to polish them by hand. The
drawing works in tiles: column 0 is the left edge, row 0 the top row.
"""
import json
import random

# Tile ids of the world tilesets (forest, desert and ice share one layout); map gid = id + 1.
GRASS, DIRT, WALL_TOP, WALL = 1, 4, 16, 17
SLOPE_UP, SLOPE_DOWN, SLOPE_UP_FILL, SLOPE_DOWN_FILL = 22, 23, 24, 25
ONEWAY_LEFT, ONEWAY_MID, ONEWAY_RIGHT = 26, 27, 28
DECO = [31, 32, 34, 35, 36, 38]
BACKWALL = 43

EMPTY, GROUND, UP, DOWN, ONEWAY, STONE, BACK = ".", "#", "/", "\\", "=", "W", "b"


class Level:
    def __init__(self, name, width, height, tileset, seed=1):
        self.name, self.w, self.h, self.tileset = name, width, height, tileset
        self.cells = [[EMPTY] * width for _ in range(height)]
        self.deco = {}
        self.objects = []
        self.next_id = 1
        self.props = []
        self.rng = random.Random(seed)

    # --- terrain -------------------------------------------------------------------------
    def fill(self, c0, c1, r0, r1, kind=GROUND):
        for r in range(max(0, r0), min(self.h, r1 + 1)):
            for c in range(max(0, c0), min(self.w, c1 + 1)):
                self.cells[r][c] = kind

    def ground(self, c0, c1, top):
        """Solid ground from row `top` down to the bottom, columns c0..c1."""
        self.fill(c0, c1, top, self.h - 1)

    def clear(self, c0, c1, r0, r1):
        self.fill(c0, c1, r0, r1, EMPTY)

    def slope_up(self, c0, top, steps):
        """A 45 degree rise from row `top` + steps (at column c0) up to row `top`."""
        for i in range(steps):
            c, r = c0 + i, top + steps - 1 - i
            self.cells[r][c] = UP
            self.fill(c, c, r + 1, self.h - 1)

    def slope_down(self, c0, top, steps):
        for i in range(steps):
            c, r = c0 + i, top + i
            self.cells[r][c] = DOWN
            self.fill(c, c, r + 1, self.h - 1)

    def oneway(self, c0, c1, row):
        self.fill(c0, c1, row, row, ONEWAY)

    def stone(self, c0, c1, r0, r1):
        self.fill(c0, c1, r0, r1, STONE)

    def decorate(self, c0, c1, chance=0.25):
        for c in range(c0, c1 + 1):
            for r in range(1, self.h):
                if self.cells[r][c] == GROUND and self.cells[r - 1][c] == EMPTY:
                    if self.rng.random() < chance:
                        self.deco[(r - 1, c)] = self.rng.choice(DECO)
                    break

    def surface(self, c):
        for r in range(self.h):
            if self.cells[r][c] != EMPTY:
                return r
        return self.h

    def gids(self):
        out = []
        for r in range(self.h):
            for c in range(self.w):
                k = self.cells[r][c]
                above = self.cells[r - 1][c] if r > 0 else EMPTY
                t = None
                if k == GROUND:
                    if above == UP:
                        t = SLOPE_UP_FILL
                    elif above == DOWN:
                        t = SLOPE_DOWN_FILL
                    elif above in (EMPTY, ONEWAY):
                        t = GRASS
                    else:
                        t = DIRT
                elif k == UP:
                    t = SLOPE_UP
                elif k == DOWN:
                    t = SLOPE_DOWN
                elif k == STONE:
                    t = WALL_TOP if above in (EMPTY, ONEWAY) else WALL
                elif k == ONEWAY:
                    left = c > 0 and self.cells[r][c - 1] == ONEWAY
                    right = c + 1 < self.w and self.cells[r][c + 1] == ONEWAY
                    t = ONEWAY_MID if left and right else ONEWAY_RIGHT if left else ONEWAY_LEFT if right else ONEWAY_MID
                elif k == BACK:
                    t = BACKWALL
                elif (r, c) in self.deco:
                    t = self.deco[(r, c)]
                out.append(0 if t is None else t + 1)
        return out

    # --- objects -------------------------------------------------------------------------
    def put(self, cls, col, row, name=None, anchor="bottom", props=None, dx=0.0, dy=0.0):
        """An object at a tile: "bottom" stands on the tile's floor, "center" floats in it,
        "left" stands on the floor at the tile's left edge. dx/dy move it by tiles (dy down)."""
        x = col * 32 + (0 if anchor == "left" else 16) + dx * 32
        y = (row + 1) * 32 if anchor in ("bottom", "left") else row * 32 + 16
        y += dy * 32
        o = {"id": self.next_id, "name": name or cls.split("/")[-1], "type": cls, "point": True,
             "x": x, "y": y, "width": 0, "height": 0, "rotation": 0, "visible": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.next_id += 1
        self.objects.append(o)
        return o["id"]

    def path(self, col, row, points, name="Path", anchor="bottom", dx=0.0, dy=0.0):
        """A polyline starting at a tile anchor; `points` are (dcol, drow) offsets in tiles."""
        x = col * 32 + (0 if anchor == "left" else 16) + dx * 32
        y = ((row + 1) * 32 if anchor in ("bottom", "left") else row * 32 + 16) + dy * 32
        o = {"id": self.next_id, "name": name, "type": "", "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True,
             "polyline": [{"x": px * 32, "y": py * 32} for px, py in [(0, 0)] + list(points)]}
        self.next_id += 1
        self.objects.append(o)
        return o["id"]

    def line(self, cls, col, row, count, step=1, anchor="center", drow=0):
        for i in range(count):
            self.put(cls, col + i * step, row + (drow * i), anchor=anchor)

    def arc(self, cls, col, row, count, height=2):
        for i in range(count):
            t = i / max(1, count - 1)
            lift = round(4 * height * t * (1 - t))
            self.put(cls, col + i, row - lift, anchor="center")

    def map_prop(self, name, value):
        self.props.append(prop(name, value))

    # --- output --------------------------------------------------------------------------
    def save(self, path, background="#6eaadc"):
        data = {
            "compressionlevel": -1, "height": self.h, "width": self.w, "infinite": False,
            "nextlayerid": 3, "nextobjectid": self.next_id, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
            "tileheight": 32, "tilewidth": 32, "backgroundcolor": background,
            "properties": sorted(self.props, key=lambda p: p["name"]),
            "tilesets": [{"firstgid": 1, "source": "tilesets/%s.tsj" % self.tileset}],
            "layers": [
                {"id": 1, "name": "Ground", "type": "tilelayer", "width": self.w, "height": self.h,
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "data": self.gids()},
                {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                 "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": self.objects},
            ],
        }
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

    def preview(self):
        marks = {}
        for o in self.objects:
            c, r = int(o["x"] // 32), int((o["y"] - 1) // 32)
            marks[(r, c)] = (o["type"].split("/")[-1] or "~")[0]
        rows = []
        for r in range(self.h):
            rows.append("".join(marks.get((r, c), self.cells[r][c]) for c in range(self.w)))
        return "\n".join(rows)


def prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, Obj):
        return {"name": name, "type": "object", "value": value.id}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    raise ValueError("property %s: the editor has no property type for %r" % (name, value))


class Obj:
    """A reference to another map object by id, for object properties."""

    def __init__(self, id_):
        self.id = id_
