#!/usr/bin/env python3
"""Blocks out the world's levels as Tiled maps in assets/levels (level_01.tmj ...).

Run it once to start a level again from its block-out; after that the maps are edited in Tiled.
    python3 tools/levels/build_levels.py [--preview]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
H = 20
G = 16  # the usual ground row: its top is 4 units above the bottom of the map


def frame(L, background, sky):
    """Walls at both ends, camera edges, the level's kind, background and a safety net."""
    L.stone(0, 0, 0, H - 1)
    L.stone(L.w - 1, L.w - 1, 0, H - 1)
    L.map_prop("LevelMapType.controllerType", "PLATFORM")
    L.map_prop("LevelMapType.levelType", "Normal")
    L.map_prop("CameraLimits.left", 0.0)
    L.map_prop("CameraLimits.right", float(L.w))
    L.map_prop("CameraLimits.down", 0.0)
    L.map_prop("CameraLimits.up", float(H))
    L.put(background, 10, 14, name="Background", anchor="center")
    L.sky = sky


def pit(L, c0, c1):
    """A gap in the ground with the dead zones that catch a fall."""
    L.clear(c0, c1, 0, H - 1)
    c = c0
    while c <= c1:
        L.put("levels/DeadZone", c, H - 1, anchor="left", dx=3, dy=-0.5, name="Dead Zone")
        c += 6


def level_01():
    """Forest, the first steps: a hill, small gaps, a key and its gate, a falling bridge, a
    ride on a moving platform and a switch door."""
    L = Level("level_01", 190, H, "forest", seed=11)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Forest", "#6eaadc")
    L.put("player/Hero1", 3, G - 1, name="Hero")
    L.line("level/Coin", 8, G - 2, 5)

    # the hill
    L.slope_up(18, G - 3, 3)
    L.ground(21, 30, G - 3)
    L.slope_down(31, G - 3, 3)
    L.put("level/DartBundle", 25, G - 4, anchor="center")
    L.line("level/Coin", 22, G - 5, 3)

    # a first gap
    pit(L, 38, 41)
    L.arc("level/Coin", 37, G - 3, 6, height=2)
    L.put("levels/Checkpoint", 44, G - 1, name="Checkpoint 1")

    # a one-way shelf with a box of goodies, and blocks to knock from below
    L.oneway(47, 51, G - 4)
    L.put("level/TreasureBox", 48, G - 5)
    L.put("level/Heart", 50, G - 5, anchor="center")
    L.put("level/TreasureBlock", 54, G - 4, anchor="center")
    L.put("level/ScrollBlock", 55, G - 4, anchor="center", name="Hidden Scroll Block")
    L.put("level/RockyBlock", 56, G - 4, anchor="center")

    # crumbling stepping stones
    pit(L, 59, 66)
    L.put("level/CrumblingPlatform", 61, G - 1, anchor="left", dy=0.25)
    L.put("level/CrumblingPlatform", 64, G - 1, anchor="left", dy=0.25)
    L.line("level/Coin", 60, G - 2, 6)

    # a spring up to a high island: the hard scroll
    L.put("level/Spring", 71, G - 1, anchor="center")
    L.ground(73, 79, G - 6)
    L.clear(73, 79, G - 4, G - 1)
    L.fill(73, 79, G - 5, G - 5)
    L.put("level/Scroll", 77, G - 7, anchor="center", props={"ScrollItem.ID": 2}, name="Scroll 2")
    L.line("level/Coin", 74, G - 7, 3)

    # key and gate
    L.put("level/Key", 84, G - 2, anchor="center")
    L.put("level/KeyGate", 92, G - 1, name="Gate")
    L.decorate(1, 36)

    # the falling bridge
    pit(L, 99, 106)
    for c in range(99, 107):
        L.put("level/FallingBridge", c, G, anchor="center", name="Bridge %d" % (c - 98))
    L.put("levels/Checkpoint", 110, G - 1, name="Checkpoint 2")
    L.put("level/Scroll", 112, G - 3, anchor="center", props={"ScrollItem.ID": 1}, name="Scroll 1")

    # a moving platform over a wide pit
    pit(L, 116, 125)
    p = L.path(116, G - 1, [(8, 0)], name="Platform Path", anchor="left", dx=1, dy=0.25)
    L.put("level/MovingPlatform", 116, G - 1, anchor="left", dx=1, dy=0.25, name="Ferry",
          props={"PlatformControllerNEW.Paths": Obj(p), "PlatformControllerNEW.speed": 2.5,
                 "PlatformControllerNEW.waitTime": 1.0})
    L.line("level/Coin", 118, G - 3, 6)

    # the switch door
    door = L.put("level/SwitchDoor", 140, G - 1, name="Switch Door")
    L.put("level/DoorSwitch", 136, G - 1, anchor="center", name="Door Switch",
          props={"PressureSwitchEvent.target": Obj(door), "PressureSwitchEvent.targetObject": Obj(door)})
    L.put("level/Heart", 134, G - 2, anchor="center")

    # the magnet and a field of coins
    L.put("level/MagnetItem", 146, G - 2, anchor="center")
    for c in range(150, 166, 2):
        L.put("level/Coin", c, G - 2 - (c // 2) % 2, anchor="center")
    L.put("level/Crate", 158, G - 1, anchor="center")
    L.slope_up(168, G - 2, 2)
    L.ground(170, L.w - 2, G - 2)
    L.put("levels/Checkpoint", 172, G - 3, name="Checkpoint 3")
    L.put("level/FinishFlag", 183, G - 3, name="Finish")
    L.decorate(126, 188)
    return L


LEVELS = [level_01]


def main():
    for make in LEVELS:
        L = make()
        L.save(os.path.join(ROOT, L.name + ".tmj"), background=L.sky)
        if "--preview" in sys.argv:
            print(L.name)
            print(L.preview())


if __name__ == "__main__":
    main()
