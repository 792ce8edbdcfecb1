#!/usr/bin/env python3
"""Writes assets/levels/test_traps.tmj, the trap gallery of the "Test -Platform and Obstacles"
practice scene: every trap and hazard in a row along flat forest ground, each with room to try it
(falling spiked platforms, an icicle, straight and bouncing lasers with a mirror, a spear row, a
boulder set off by an obstacle trigger, pendulums, a cart on wheels over a pit, barrels, a gate
turned by hits, a dark room, a guarded crate and an ambush with its key and gate).
Tiled 1.8 JSON over the forest tileset."""
import json
import os

W, H = 150, 20
GROUND = 3
SOLID, TOP, WALL = 4, 1, 17

grid = [[-1] * W for _ in range(H)]  # grid[y][x], y up from the bottom row


def put(x, y, tile):
    if 0 <= x < W and 0 <= y < H:
        grid[y][x] = tile


def ground(x0, x1, top=GROUND):
    for x in range(x0, x1 + 1):
        for y in range(top):
            put(x, y, SOLID)
        put(x, top - 1, TOP)


def block(x0, y0, x1, y1, tile=SOLID):
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            put(x, y, tile)


ground(0, 79)
ground(89, W - 1)  # a pit from 80 to 88 that the cart crosses
for y in range(H):
    put(0, y, WALL)
    put(W - 1, y, WALL)
block(17, 10, 21, 11)     # the icicle's ceiling
block(30, 9, 46, 10)      # the bouncing laser's ceiling
block(62, 9, 76, 10)      # the pendulums' beam
block(97, 7, 97, H - 1)   # the turned gate hangs from this wall
block(103, 7, 110, 7)     # the dark room's roof
block(110, 3, 110, 5)     # and its far wall (the way out is over it)
block(64, 3, 64, 4)       # stops the boulder

data = []
for r in range(H):
    y = H - 1 - r
    data.extend(0 if t < 0 else t + 1 for t in grid[y])

objects = []


def prop(name, value, kind=None):
    if kind is None:
        kind = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
    return {"name": name, "type": kind, "value": value}


def point(name, cls, x, y, props=None, rotation=0):
    o = {"id": len(objects) + 1, "name": name, "type": cls, "point": True, "x": x * 32, "y": (H - y) * 32,
         "width": 0, "height": 0, "rotation": rotation, "visible": True}
    if props:
        o["properties"] = props
    objects.append(o)
    return o["id"]


point("Hero", "player/Hero1", 3.5, GROUND)
point("Start", "levels/Checkpoint", 2.5, GROUND)
point("Far Pit", "levels/DeadZone", 84.5, 0.5, [prop("BoxCollider.size.x", 10.0)])

# Falling spiked platforms: one drops on a hero walking under it, one drops with a hero on it.
point("Spiked Drop", "traps/SpikedPlatform", 9, 8.5)
point("Spiked Ride", "traps/SpikedPlatform", 14, 5.4,
      [prop("StandFallingSpikedObject.detectPlayerDistanceY", 1.0), prop("StandFallingSpikedObject.speed", 4.0)])
point("Icicle", "traps/Icicle", 19.5, 9.3)
# A straight laser across, above a standing hero's head: jumping into it hurts.
point("Laser", "traps/Laser", 24, 4.9, [prop("LaserObstacle.damage", 10)], rotation=90)
# A bouncing laser: up to the ceiling, off the mirror and down to the ground.
point("Bouncing Laser", "traps/BouncingLaser", 33, 3.4, [prop("LaserObstacle.damage", 10)])
point("Mirror", "traps/Mirror", 41.5, 6.2)
point("Spears", "traps/SpearTrap", 50, GROUND)  # spent spears stay up: jump them
boulder = point("[SOBSTACLE] Stone Rolling", "traps/Boulder", 58, 8)
point("Boulder Trigger", "level/ObstacleTrigger", 55, 5, [prop("TriggerObstacles.targets[0]", boulder, "object")])
point("Checkpoint 1", "levels/Checkpoint", 60.5, GROUND)
point("Log", "traps/PendulumLog", 67, 8.4)
point("Blade", "traps/PendulumBlade", 73, 8.0, [prop("SmartRotationObject.startDirection", "Left")])
point("Cart", "traps/WheelCart", 79, 2.75,
      [prop("PlatformControllerNEW.localWaypoints[0].x", 0.0), prop("PlatformControllerNEW.localWaypoints[1].x", 10.0)])
point("Barrel 1", "traps/Barrel", 91, GROUND)
point("Barrel 2", "traps/Barrel", 92.2, GROUND)
point("Gate", "traps/TurnGate", 97.5, 7)
point("Dark Room", "traps/DarkRoom", 106.5, 5)
point("Room Coin", "level/Coin", 106.5, 4)
point("Checkpoint 2", "levels/Checkpoint", 113.5, GROUND)
point("Guarded Crate", "traps/GuardedCrate", 116, GROUND)
# An ambush of two groups, woken one after the other; clearing it gives the key to the gate.
walkers = [point("Walker %d" % (i + 1), "enemies/ForestWalker", x, GROUND) for i, x in enumerate((126, 128, 131))]
point("Ambush", "enemies/AmbushZone", 122, GROUND,
      [prop("GroupEnemySystem.EnemyGroup[0].miniGroup[0]", walkers[0], "object"),
       prop("GroupEnemySystem.EnemyGroup[0].miniGroup[1]", walkers[1], "object"),
       prop("GroupEnemySystem.EnemyGroup[1].miniGroup[0]", walkers[2], "object"),
       prop("GroupEnemySystem.showOrderGroup[0]", 1), prop("GroupEnemySystem.showOrderGroup[1]", 2)])
point("Ambush Gate", "level/KeyGate", 138.5, GROUND)
point("Finish", "level/FinishFlag", 144.5, GROUND)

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
out = os.path.join(here, "..", "assets", "levels", "test_traps.tmj")
with open(out, "w") as f:
    json.dump(level, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
