#!/usr/bin/env python3
"""The story's objects in the levels, in one table: the signs that teach a control, the talk zones
and the tutorial flags (column, the row their feet stand in, and a name for each).

A level teaches before it tests: the jump sign stands before the first gap, the weapons sign before
the first enemy, the dodge sign before the first crumbling floor, the wall-jump picture before the
first wall. Master Oak waits before the gate with its key; the loose key he replaces goes.

Adds the ones a map does not hold yet, by name, and leaves the rest of the map as it is:
    python3 tools/levels/story_objects.py [LEVEL ...]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

TILE = 32
G = 16  # the usual ground row, as in build_levels.py

STORY = {
    1: [("level/SignJump", 5, G - 1, "Jump Sign"),
        ("level/SignWeapons", 17, G - 1, "Weapons Sign"),
        ("level/SignDodge", 57, G - 1, "Dodge Sign"),
        ("level/TalkZoneOak", 84, G - 1, "Master Oak"),
        ("level/TutorialFlag", 221, G - 1, "Wall Jump Tutorial")],
}

# What a story object takes the place of: the talk zone hands over the key that lay here.
REPLACES = {1: ["Key"]}


def add_to_map(level):
    from build_levels import ROOT, normalise
    path = os.path.join(ROOT, "level_%02d.tmj" % level)
    with open(path) as f:
        doc = json.load(f)
    layer = next(l for l in doc["layers"] if l.get("type") == "objectgroup" and l.get("name") == "Objects")
    gone = set(REPLACES.get(level, []))
    before = len(layer["objects"])
    layer["objects"] = [o for o in layer["objects"] if o.get("name") not in gone]
    removed = before - len(layer["objects"])
    have = {o.get("name") for o in layer["objects"]}
    added = 0
    for prefab, col, row, name in STORY.get(level, []):
        if name in have:
            continue
        layer["objects"].append({"height": 0, "id": doc["nextobjectid"], "name": name, "point": True, "rotation": 0,
                                 "type": prefab, "visible": True, "width": 0,
                                 "x": (col + 0.5) * TILE, "y": (row + 1) * TILE})
        doc["nextobjectid"] += 1
        added += 1
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
    normalise(path)
    print("%s: %d story objects added, %d replaced" % (os.path.relpath(path), added, removed))


if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or sorted(STORY):
        add_to_map(n)
