#!/usr/bin/env python3
"""The enemies of the world's levels, in one table: which prefab stands where (column, and the
row its feet stand in; a flyer hovers above its row), and a name for each. A fifth value lifts
the enemy that many tiles above the floor of its row (a fish swimming in the water of a chasm).

build_levels.py places them when it blocks a level out. For levels that have been edited since
(in Tiled or by hand), this adds the ones a map does not hold yet, by name, and leaves the rest
of the map as it is:
    python3 tools/levels/enemies.py [LEVEL ...]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

TILE = 32
G = 16  # the usual ground row, as in build_levels.py
H = 20  # the map's height: row H - 1 is the bottom of a chasm

# A level teaches before it tests: a slow snail to learn on first, walkers once the hero has his
# sword in hand, shooters later, more of them as the world goes on.
ENEMIES = {
    1: [("Snail", 27, G - 4, "Hill Snail"),
        ("ForestWalker", 130, G - 1, "Door Walker"),
        ("Flyer", 154, G - 6, "Flyer"),
        ("ForestWalker", 186, G - 3, "Field Walker")],
    11: [("Snail", 113, G - 1, "Snail"),
        ("ForestWalker", 153, G - 1, "Block Walker"),
        ("Flyer", 173, G - 9, "Flyer"),
        ("ForestWalker", 242, G - 4, "Flag Walker"),
        ("ShooterLeft", 223, G - 1, "Shooter"),
        # the desert's own kinds, each met alone on open ground first: a worm out of the sand by
        # the first checkpoint, a buried mine to hop, a fire jet to time, a hider in its pot
        # behind the crate, and a bomber on the last rise before the flag
        ("SandWorm", 56, G - 1, "Sand Worm"),
        ("Mine", 74, G - 1, "Mine"),
        ("FireJet", 108, G - 1, "Fire Jet"),
        ("Hider", 183, G - 1, "Hider"),
        ("BomberLeft", 231, G - 4, "Bomber")],
    # the ice: a snail on the flat, a turret on the hill looking back down the way, walkers on
    # either side of the flyer's chasm; fish swim in the icy water under the pulleys and the
    # glider, and leap out of it under the falling bridge and between the crumbling stones
    21: [("Snail", 64, G - 1, "Snail"),
         ("TurretLeft", 95, G - 4, "Hill Turret"),
         ("ForestWalker", 145, G - 1, "Ledge Walker"),
         ("Flyer", 160, G - 7, "Flyer"),
         ("ForestWalker", 194, G - 1, "Blade Walker"),
         ("SwimmingFish", 29, H - 1, "Pulley Fish", 1.2),
         ("SwimmingFish", 36, H - 1, "Pulley Fish 2", 0.9),
         ("SwimmingFish", 114, H - 1, "Glider Fish", 1.2),
         ("LeapingFish", 133, H - 1, "Bridge Fish", 0.5),
         ("LeapingFish", 173, H - 1, "Crumbling Fish", 0.5)],
}


def place(L, level):
    """Puts a level's enemies into a level being blocked out: feet at the bottom of the cell."""
    for prefab, col, row, name, *lift in ENEMIES.get(level, []):
        L.put("enemies/" + prefab, col, row, anchor="bottom", name=name, dy=-sum(lift))


def add_to_map(level):
    from build_levels import ROOT, normalise
    path = os.path.join(ROOT, "level_%02d.tmj" % level)
    with open(path) as f:
        doc = json.load(f)
    layer = next(l for l in doc["layers"] if l.get("type") == "objectgroup" and l.get("name") == "Objects")
    have = {o.get("name") for o in layer["objects"]}
    added = 0
    for prefab, col, row, name, *lift in ENEMIES.get(level, []):
        if name in have:
            continue
        layer["objects"].append({"height": 0, "id": doc["nextobjectid"], "name": name, "point": True, "rotation": 0,
                                 "type": "enemies/" + prefab, "visible": True, "width": 0,
                                 "x": (col + 0.5) * TILE, "y": (row + 1 - sum(lift)) * TILE})
        doc["nextobjectid"] += 1
        added += 1
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
    normalise(path)
    print("%s: %d enemies added" % (os.path.relpath(path), added))


if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or sorted(ENEMIES):
        add_to_map(n)
