#!/usr/bin/env python3
"""The traps and enemy waves of the world openers (and traps added to later levels), in one table: which prefab hangs or stands
where (column; the height in world units: tiles up from the bottom of the map), the stone it hangs
from, and the ambush zones with their groups and the gate their key opens.

Like enemies.py, this adds to a map what it does not hold yet, by name, and leaves the rest of
the map as it is:
    python3 tools/levels/hazards.py [LEVEL ...]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

TILE = 32
STONE_TOP, STONE = 17, 18  # map gids of the worlds' wall tiles (the same in every tileset)


class Ref(str):
    """The name of another object of the map, written as that object's id."""


# Each world its own: the forest swings logs and drops spiked platforms, the desert pushes spears
# out of the sand and hides an ambush before a gate, the ice hangs icicles and a blade.
# (prefab, x, y, name, properties); a property whose value is a Ref names an object put before it
TRAPS = {
    1: [("traps/SpikedPlatform", 14.5, 9.5, "Spiked Drop", {}),
        ("traps/PendulumLog", 192.0, 11.4, "Log", {})],
    # past the tower the hero comes down into an open field; a spiked drop hangs over the way
    # to the stone room and falls behind a hero who keeps running
    7: [("traps/SpikedPlatform", 160.5, 9.5, "Spiked Drop", {})],
    # the crumbling run after the wave rooms: a spiked drop over a gap, jump through under it
    8: [("traps/SpikedPlatform", 174.0, 9.5, "Spiked Drop", {})],
    # a boulder drops by the cliff and rolls back down the dune at the hero: jump it, then the
    # spears; the last spears guard the flag
    11: [("traps/Boulder", 43.0, 16.0, "[SOBSTACLE] Stone Rolling", {"SmartFallingStone.torgeForce": -150.0}),
         ("level/ObstacleTrigger", 33.5, 8.0, "Boulder Trigger",
          {"TriggerObstacles.targets[0]": Ref("[SOBSTACLE] Stone Rolling")}),
         ("traps/SpearTrap", 38.0, 8.0, "Spears", {}),
         ("traps/SpearTrap", 250.0, 7.0, "Flag Spears", {})],
    21: [("traps/Icicle", 16.5, 9.3, "Icicle 1", {}),
         ("traps/Icicle", 20.5, 9.3, "Icicle 2", {}),
         ("traps/PendulumBlade", 203.0, 9.0, "Blade", {"SmartRotationObject.startDirection": "Left"})],
}

# Stone the hanging traps hang from: (first column, last column, lowest y, highest y), tiles.
STONES = {
    1: [(189, 195, 12, 13)],
    21: [(13, 23, 10, 11), (200, 206, 10, 11)],
}

# Ambushes: the zone where the hero walks in, its groups of walkers woken one after the other,
# and the gate under its lintel that the zone's key opens.
AMBUSHES = {
    # past the last checkpoint, between the two spike beds
    11: [{"name": "Ambush", "x": 204.5, "y": 4.0,
          "groups": [[("enemies/ForestWalker", 207.5, "Ambush Walker 1")],
                     [("enemies/ForestWalker", 212.5, "Ambush Walker 2")]],
          "gate": ("level/KeyGate", 214.5, "Ambush Gate"), "lintel": (213, 215, 7, 19)}],
}

# Water at the bottom of a chasm, drawn over what swims in it: (first column, last column, how
# high it stands in world units, name). The chasm's dead zones still catch a hero who falls in.
WATER = {
    21: [(26, 41, 2.2, "Pulley Water"),
         (108, 121, 2.2, "Glider Water"),
         (130, 138, 2.2, "Bridge Water"),
         (166, 177, 2.2, "Crumbling Water")],
}

# Enemies that wait switched off until the hero walks into a trigger (a parachutist who only
# jumps once the hero is near enough to watch him float down): the trigger and what it wakes.
#   {"name": "Drop Trigger", "x": 179.5, "y": 6.0, "wakes": [("enemies/Parachutist", 187.5, 14.0, "Parachutist")]}
DROP_INS = {
    21: [{"name": "Parachute Trigger", "x": 180.5, "y": 6.0,
          "wakes": [("enemies/Parachutist", 187.5, 14.0, "Parachutist")]}],
}


def prop(name, value, kind=None):
    if kind is None:
        kind = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
    return {"name": name, "type": kind, "value": value}


class MapEdit:
    def __init__(self, level):
        from build_levels import ROOT
        self.path = os.path.join(ROOT, "level_%02d.tmj" % level)
        with open(self.path) as f:
            self.doc = json.load(f)
        self.h = self.doc["height"]
        self.w = self.doc["width"]
        self.layer = next(l for l in self.doc["layers"] if l.get("type") == "objectgroup" and l.get("name") == "Objects")
        self.ground = next(l for l in self.doc["layers"] if l.get("type") == "tilelayer")
        self.have = {o.get("name"): o for o in self.layer["objects"]}
        self.added = 0

    def put(self, prefab, x, y, name, props=None):
        if name in self.have:
            return self.have[name]["id"]
        o = {"height": 0, "id": self.doc["nextobjectid"], "name": name, "point": True, "rotation": 0,
             "type": prefab, "visible": True, "width": 0, "x": x * TILE, "y": (self.h - y) * TILE}
        if props:
            o["properties"] = [p if isinstance(p, dict) else prop(*p) for p in props]
        self.doc["nextobjectid"] += 1
        self.layer["objects"].append(o)
        self.have[name] = o
        self.added += 1
        return o["id"]

    def stone(self, c0, c1, y0, y1):
        data = self.ground["data"]
        for y in range(y0, y1 + 1):
            r = self.h - 1 - y
            for c in range(c0, c1 + 1):
                data[r * self.w + c] = STONE_TOP if y == y1 else STONE

    def save(self):
        from build_levels import normalise
        with open(self.path, "w") as f:
            json.dump(self.doc, f, indent=1)
        normalise(self.path)
        print("%s: %d objects added" % (os.path.relpath(self.path), self.added))


def add_to_map(level):
    m = MapEdit(level)
    for c0, c1, y0, y1 in STONES.get(level, []):
        m.stone(c0, c1, y0, y1)
    for prefab, x, y, name, props in TRAPS.get(level, []):
        m.put(prefab, x, y, name, [prop(k, m.have[v]["id"], "object") if isinstance(v, Ref) else prop(k, v)
                                   for k, v in props.items()])
    for c0, c1, top, name in WATER.get(level, []):
        m.put("level/Water", (c0 + c1 + 1) / 2.0, top / 2.0, name,
              [prop("SpriteRenderer.size.x", float(c1 + 1 - c0)), prop("SpriteRenderer.size.y", float(top))])
    for d in DROP_INS.get(level, []):
        ids = [m.put(p, x, y, n) for p, x, y, n in d["wakes"]]
        m.put("level/ObstacleTrigger", d["x"], d["y"], d["name"],
              [prop("TriggerObstacles.targets[%d]" % i, oid, "object") for i, oid in enumerate(ids)])
    for a in AMBUSHES.get(level, []):
        ids = [[m.put(p, x, a["y"], n) for p, x, n in group] for group in a["groups"]]
        props = []
        for g, group in enumerate(ids):
            for i, oid in enumerate(group):
                props.append(prop("GroupEnemySystem.EnemyGroup[%d].miniGroup[%d]" % (g, i), oid, "object"))
            props.append(prop("GroupEnemySystem.showOrderGroup[%d]" % g, g + 1))
        m.put("enemies/AmbushZone", a["x"], a["y"], a["name"], props)
        c0, c1, y0, y1 = a["lintel"]
        m.stone(c0, c1, y0, y1)
        prefab, x, name = a["gate"]
        m.put(prefab, x, a["y"], name)
    m.save()


if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or sorted(set(TRAPS) | set(AMBUSHES) | set(WATER) | set(DROP_INS)):
        add_to_map(n)
