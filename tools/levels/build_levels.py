#!/usr/bin/env python3
"""Blocks out the world's levels as Tiled maps in assets/levels (level_01.tmj ...).

Run it once to start a level again from its block-out; after that the maps are edited in Tiled.
    python3 tools/levels/build_levels.py [--preview]
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402
import enemies  # noqa: E402
import hazards  # noqa: E402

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


def doorway(L, col):
    """A low stone lintel over a door, so the door cannot be jumped: the way is through it."""
    L.stone(col - 1, col + 1, 0, G - 4)


def door_switch(L, col, door):
    """A pressure plate set into the ground, flush with it, that lifts `door` while pressed."""
    L.fill(col, col, G, G, "b")  # an earth-coloured hollow, not solid
    L.put("level/DoorSwitch", col, G - 1, anchor="bottom", dy=0.25, name="Door Switch",
          props={"PressureSwitchEvent.target": Obj(door), "PressureSwitchEvent.targetObject": Obj(door)})


def level_01():
    """Forest, the first steps: a hill, small gaps, a key and its gate, a falling bridge, a
    ride on a moving platform and a switch door."""
    L = Level("level_01", 250, H, "forest", seed=11)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Forest", "#6eaadc")
    L.put("player/Hero1", 3, G - 1, name="Hero")
    L.line("level/Coin", 8, G - 1, 5)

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
    L.put("level/TreasureBlock", 54, G - 4, anchor="bottom")
    L.put("level/ScrollBlock", 55, G - 4, anchor="bottom", name="Hidden Scroll Block")
    L.put("level/RockyBlock", 56, G - 4, anchor="bottom")

    # crumbling stepping stones
    pit(L, 59, 66)
    L.put("level/CrumblingPlatform", 61, G - 1, anchor="left", dy=0.25)
    L.put("level/CrumblingPlatform", 64, G - 1, anchor="left", dy=0.25)
    L.line("level/Coin", 60, G - 1, 6)

    # a spring up to a high island: the hard scroll
    L.put("level/Spring", 71, G - 1, anchor="bottom")
    L.ground(73, 79, G - 6)
    L.clear(73, 79, G - 4, G - 1)
    L.fill(73, 79, G - 5, G - 5)
    L.put("level/Scroll", 77, G - 7, anchor="center", props={"ScrollItem.ID": 2}, name="Scroll 2")
    L.line("level/Coin", 74, G - 7, 3)

    # key and gate
    L.put("level/Key", 84, G - 1, anchor="center")
    L.put("level/KeyGate", 92, G - 1, name="Gate")
    doorway(L, 92)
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
    doorway(L, 140)
    door_switch(L, 136, door)
    L.put("level/Heart", 134, G - 2, anchor="center")

    # the magnet and a field of coins
    L.put("level/MagnetItem", 146, G - 2, anchor="center")
    for c in range(150, 166, 2):
        L.put("level/Coin", c, G - 2 - (c // 2) % 2, anchor="center")
    L.put("level/Crate", 158, G - 1, anchor="bottom")
    L.slope_up(168, G - 2, 2)
    L.ground(170, 200, G - 2)
    L.put("levels/Checkpoint", 172, G - 3, name="Checkpoint 3")
    L.line("level/Coin", 176, G - 3, 8)
    L.slope_down(201, G - 2, 2)

    # shelves over the last gap, then a spring over a stone wall to the flag
    pit(L, 206, 215)
    L.oneway(208, 210, G - 3)
    L.oneway(212, 214, G - 3)
    L.line("level/Coin", 208, G - 4, 7)
    L.put("level/DartBundle", 213, G - 4, anchor="center")
    L.put("levels/Checkpoint", 219, G - 1, name="Checkpoint 4")
    L.put("level/Spring", 224, G - 1, anchor="bottom")
    L.stone(227, 228, G - 5, G - 1)
    L.arc("level/Coin", 225, G - 7, 6, height=2)
    L.put("level/TreasureBox", 234, G - 1)
    L.put("level/FinishFlag", 243, G - 1, name="Finish")
    L.decorate(126, 248)
    enemies.place(L, 1)
    return L


def level_11():
    """Desert, a step harder: spikes, a teleporter across a cliff, a ferry, platforms that blink
    in turn, a lever-driven lift, and a saw that wakes up behind a trigger."""
    L = Level("level_11", 262, H, "desert", seed=22)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Desert", "#e8c27a")
    L.put("player/Hero1", 3, G - 1, name="Hero")
    L.line("level/Coin", 7, G - 1, 4)

    # spikes to hop
    for c in (14, 15, 22, 23, 24):
        L.put("level/KillZone", c, G - 1, anchor="bottom", name="Spikes")
    L.line("level/Coin", 21, G - 4, 5)
    L.put("level/DartBundle", 18, G - 2, anchor="center")

    # a slope up to a cliff top, and the teleporter that carries the hero over the cliff face
    L.slope_up(28, G - 4, 4)
    L.ground(32, 44, G - 4)
    L.put("level/TreasureBox", 35, G - 5)
    L.stone(45, 47, 0, G - 1)  # the cliff face, too high to climb
    tp = L.put("level/Teleporter", 42, G - 5, name="Teleporter")
    a = L.put("level/TeleportPoint", 43, G - 5, name="Teleport In", props={})
    b = L.put("level/TeleportPoint", 50, G - 1, name="Teleport Out", props={})
    for o in L.objects:
        if o["id"] in (a, b):
            o["properties"] = [{"name": "TeleportPoint.Teleport", "type": "object", "value": tp}]
        if o["id"] == tp:
            o["properties"] = [{"name": "Teleport.position1", "type": "object", "value": a},
                               {"name": "Teleport.position2", "type": "object", "value": b}]
    L.put("levels/Checkpoint", 53, G - 1, name="Checkpoint 1")

    # a ferry over a wide pit: wait for it, ride it
    pit(L, 60, 70)
    L.put("level/FerryPlatform", 60, G - 1, anchor="left", dx=1, dy=0.25, name="Ferry")
    L.line("level/Coin", 62, G - 3, 7)

    # platforms that show one after another over a spike bed
    pit(L, 78, 87)
    L.ground(78, 87, G + 2)
    for c in range(78, 88):
        L.put("level/KillZone", c, G + 1, anchor="bottom", name="Spikes")
    L.put("level/ShowHidePlatforms", 79, G - 1, anchor="left", dx=1, dy=0.25, name="Blinking Platforms")
    L.put("levels/Checkpoint", 91, G - 1, name="Checkpoint 2")
    L.put("level/Heart", 93, G - 2, anchor="center")

    # a lift to a high shelf, the hard scroll: strike the lever to set the lift going
    lp = L.path(97, G - 1, [(0, -4)], name="Lift Path", anchor="left", dy=0.25)
    lift = L.put("level/MovingPlatform", 97, G - 1, anchor="left", dy=0.25, name="Lift",
                 props={"PlatformControllerNEW.Paths": Obj(lp), "PlatformControllerNEW.speed": 2.0,
                        "PlatformControllerNEW.waitTime": 1.0})
    L.put("level/PlatformLever", 95, G - 1, anchor="center", name="Lift Lever",
          props={"PlatformControllerSwitcher.targetControl": Obj(lift)})
    L.ground(99, 106, G - 6)
    L.clear(99, 106, G - 4, G - 1)
    L.put("level/Scroll", 104, G - 7, anchor="center", props={"ScrollItem.ID": 2}, name="Scroll 2")
    L.put("level/SpeedItem", 101, G - 7, anchor="center")

    # key first, then springs over a wall to the gate
    L.put("level/Key", 110, G - 1, anchor="center")
    L.put("level/Spring", 116, G - 1, anchor="bottom")
    L.stone(118, 119, G - 5, G - 1)
    L.put("level/KeyGate", 126, G - 1, name="Gate")
    doorway(L, 126)
    L.put("level/Scroll", 122, G - 2, anchor="center", props={"ScrollItem.ID": 1}, name="Scroll 1")

    # crumbling platforms and a bridge
    pit(L, 132, 147)
    for c in (133, 137):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=-0.75)
    for c in range(141, 148):
        L.put("level/FallingBridge", c, G, anchor="center", name="Bridge %d" % (c - 140))
    L.line("level/Coin", 133, G - 4, 8)
    L.put("levels/Checkpoint", 151, G - 1, name="Checkpoint 3")

    # blocks: one hides the third scroll
    L.put("level/TreasureBlock", 155, G - 4, anchor="bottom")
    L.put("level/ScrollBlock", 156, G - 4, anchor="bottom", name="Hidden Scroll Block")
    L.put("level/RockyBlock", 157, G - 4, anchor="bottom")

    # a saw that only starts when the hero walks past the trigger
    saw_path = L.path(168, G - 2, [(6, 0)], name="Saw Path", anchor="center")
    saw = L.put("level/Saw", 168, G - 2, anchor="center", name="Saw",
                props={"SimplePathedMoving.Paths": Obj(saw_path), "SimplePathedMoving.speed": 3.0})
    L.put("level/ObstacleTrigger", 162, G - 3, anchor="bottom", dy=-1, name="Saw Trigger",
          props={"TriggerObstacles.targets[0]": Obj(saw)})
    L.oneway(166, 176, G - 5)
    L.line("level/Coin", 167, G - 6, 9)
    L.put("level/Crate", 180, G - 1, anchor="bottom")

    # crumbling stones over a long pit, a last spike run and the climb to the flag
    pit(L, 186, 198)
    for c in (187, 191, 195):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1.5, dy=0.25)
    L.line("level/Coin", 187, G - 3, 11)
    L.put("levels/Checkpoint", 202, G - 1, name="Checkpoint 4")
    L.put("level/Heart", 205, G - 2, anchor="center")
    for c in (210, 211, 217, 218, 219):
        L.put("level/KillZone", c, G - 1, anchor="bottom", name="Spikes")
    L.line("level/Coin", 216, G - 4, 5)
    L.slope_up(226, G - 3, 3)
    L.ground(229, L.w - 2, G - 3)
    L.oneway(234, 238, G - 7)
    L.put("level/TripleDart", 236, G - 8, anchor="center")
    L.put("level/FinishFlag", 252, G - 4, name="Finish")
    L.decorate(1, 12)
    L.decorate(48, 56)
    L.decorate(150, 260)
    enemies.place(L, 11)
    return L


def level_21():
    """Ice, the hardest of the three: a pulley over a chasm, saws on their rounds, chains of
    springs, a god charm through a spike run and a switch door under a falling shelf."""
    L = Level("level_21", 220, H, "ice", seed=33)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Ice", "#a9d4f0")
    L.put("player/Hero1", 3, G - 1, name="Hero")
    L.put("level/TripleDart", 8, G - 2, anchor="center")

    # a saw running back and forth over the path
    sp = L.path(14, G - 3, [(6, 0)], name="Saw Path", anchor="center")
    L.put("level/Saw", 14, G - 3, anchor="center", name="Saw 1",
          props={"SimplePathedMoving.Paths": Obj(sp), "SimplePathedMoving.speed": 2.0})

    # the pulley over a chasm: stand on one side and the other rises
    pit(L, 26, 41)
    L.put("level/Pulley", 27, G - 1, anchor="left", dx=1, dy=0.25, name="Pulley")
    L.put("level/Pulley", 34, G - 1, anchor="left", dx=1, dy=0.25, name="Pulley 2")
    L.line("level/Coin", 27, G - 4, 14)
    L.put("levels/Checkpoint", 44, G - 1, name="Checkpoint 1")

    # springs up a staircase of one-way shelves
    L.put("level/Spring", 46, G - 1, anchor="bottom")
    L.oneway(48, 53, G - 5)
    L.put("level/Spring", 52, G - 6, anchor="bottom")
    L.oneway(55, 60, G - 9)
    L.put("level/Scroll", 59, G - 10, anchor="center", props={"ScrollItem.ID": 2}, name="Scroll 2")
    L.put("level/DartBundle", 50, G - 6, anchor="center")

    # a spike run with a god charm to cross it unhurt
    L.put("level/GodItem", 64, G - 2, anchor="center")
    for c in range(68, 80, 2):
        L.put("level/KillZone", c, G - 1, anchor="bottom", name="Spikes")
    L.line("level/Coin", 68, G - 3, 12)
    L.put("level/Heart", 83, G - 2, anchor="center")

    # a slope down into a valley with blocks
    L.slope_up(86, G - 3, 3)
    L.ground(89, 96, G - 3)
    L.slope_down(97, G - 3, 3)
    L.put("level/TreasureBlock", 92, G - 7, anchor="bottom")
    L.put("level/ScrollBlock", 93, G - 7, anchor="bottom", name="Hidden Scroll Block")
    L.put("level/RockyBlock", 94, G - 7, anchor="bottom")
    L.put("levels/Checkpoint", 103, G - 1, name="Checkpoint 2")

    # a round trip platform over the second chasm, crumbling stones back
    pit(L, 108, 121)
    wp = L.path(108, G - 1, [(6, -3), (11, 0)], name="Platform Round", anchor="left", dx=1, dy=0.25)
    L.put("level/MovingPlatform", 108, G - 1, anchor="left", dx=1, dy=0.25, name="Glider",
          props={"PlatformControllerNEW.Paths": Obj(wp), "PlatformControllerNEW.speed": 2.5,
                 "PlatformControllerNEW.waitTime": 0.8})
    L.put("level/Key", 115, G - 4, anchor="center")

    # the gate, and the bridge behind it
    L.put("level/KeyGate", 126, G - 1, name="Gate")
    doorway(L, 126)
    pit(L, 130, 138)
    for c in range(130, 139):
        L.put("level/FallingBridge", c, G, anchor="center", name="Bridge %d" % (c - 129))
    L.put("level/Scroll", 134, G - 4, anchor="center", props={"ScrollItem.ID": 1}, name="Scroll 1")
    L.put("levels/Checkpoint", 142, G - 1, name="Checkpoint 3")

    # the switch door, then two saws and crumbling stones over the last pit
    door = L.put("level/SwitchDoor", 152, G - 1, name="Switch Door")
    doorway(L, 152)
    door_switch(L, 148, door)
    sp2 = L.path(158, G - 4, [(0, 3)], name="Saw Path 2", anchor="center")
    L.put("level/Saw", 158, G - 4, anchor="center", name="Saw 2",
          props={"SimplePathedMoving.Paths": Obj(sp2), "SimplePathedMoving.speed": 1.5})
    pit(L, 166, 177)
    for c in (167, 171, 175):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=0.5, dy=0.25)
    L.put("level/MagnetItem", 162, G - 2, anchor="center")
    L.line("level/Coin", 166, G - 3, 12)
    L.put("level/Crate", 184, G - 1, anchor="bottom")
    L.put("levels/Checkpoint", 188, G - 1, name="Checkpoint 4")
    L.put("level/SpeedItem", 192, G - 2, anchor="center")
    L.put("level/FinishFlag", 212, G - 1, name="Finish")
    L.decorate(1, 25)
    L.decorate(140, 218)
    enemies.place(L, 21)
    return L


LEVELS = [level_01, level_11, level_21]


def normalise(path):
    """Writes the map as the editor itself saves it, so opening and saving it there changes
    nothing (skipped when the editor is not installed)."""
    if shutil.which("tiled"):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run(["tiled", "--export-map", "json", path, path], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def save_map(L):
    """Writes a built level as its Tiled map in assets/levels."""
    path = os.path.join(ROOT, L.name + ".tmj")
    L.save(path, background=L.sky)
    normalise(path)
    return path


def main():
    for make in LEVELS:
        L = make()
        save_map(L)
        hazards.add_to_map(int(L.name.split("_")[1]))  # the traps, the stone they hang from, ambushes
        if "--preview" in sys.argv:
            print(L.name)
            print(L.preview())


if __name__ == "__main__":
    main()
