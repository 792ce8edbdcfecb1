#!/usr/bin/env python3
"""Blocks out the forest's levels 6 to 9 as Tiled maps in assets/levels (level_06.tmj ...).

    6  the forest's traps: spikes, falling spiked platforms, saws, spears, swinging logs and
       blades, a boulder, then all of them together
    7  a teleporter, and secrets: a pad that only shows from a shelf, blocks that hide things
    8  the wave room: an ambush that wakes walkers group by group and opens the gate when cleared
    9  the run to the boss: every idea of the forest mixed, the most enemies, the forest's small
       kinds (beetle, shell snail, frog, wasp, bird, spiders) among the walkers and shooters

Run it once to start a level again from its block-out; after that the maps are edited in Tiled.
    python3 tools/levels/forest_6_9.py [LEVEL ...] [--preview]   (no LEVEL: all four)
The spiked drops of 7 and 8 come from the trap table afterwards: python3 tools/levels/hazards.py 7 8
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402
from build_levels import H, G, frame, pit, doorway, door_switch, save_map  # noqa: E402

FOREST_SKY = "#6eaadc"
MUSIC = "audio/music/forest.wav"


def forest(name, width, seed):
    L = Level(name, width, H, "forest", seed=seed)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Forest", FOREST_SKY)
    L.map_prop("WorldMusic.music", MUSIC)
    L.put("player/Hero1", 3, G - 1, name="Hero")
    return L


def spikes(L, c0, c1, row=G - 1, name="Spikes"):
    for c in range(c0, c1 + 1):
        L.put("level/KillZone", c, row, anchor="bottom", name=name)


def spike_pit(L, c0, c1, depth=2):
    """A shallow pit with a spike bed: no fall to death, but the spikes are."""
    L.clear(c0, c1, G, G + depth - 1)
    spikes(L, c0, c1, row=G + depth - 1)


def teleporter(L, a, b, name="Teleporter"):
    """Two pads, a at (col, row) and b at (col, row), each sending the hero to the other."""
    tp = L.put("level/Teleporter", a[0], a[1], name=name)
    pa = L.put("level/TeleportPoint", a[0], a[1], name=name + " In",
               props={"TeleportPoint.Teleport": Obj(tp)})
    pb = L.put("level/TeleportPoint", b[0], b[1], name=name + " Out",
               props={"TeleportPoint.Teleport": Obj(tp)})
    for o in L.objects:
        if o["id"] == tp:
            o["properties"] = [{"name": "Teleport.position1", "type": "object", "value": pa},
                               {"name": "Teleport.position2", "type": "object", "value": pb}]
    return tp


def saw(L, col, row, points, speed, name):
    p = L.path(col, row, points, name=name + " Path", anchor="center")
    return L.put("level/Saw", col, row, anchor="center", name=name,
                 props={"SimplePathedMoving.Paths": Obj(p), "SimplePathedMoving.speed": speed})


def beam(L, c0, c1, row=G - 6):
    """A stone beam for pendulums to hang from: clear of a single jump, not of a double one."""
    L.stone(c0, c1, row, row)


def pendulum(L, kind, col, name, start_left=False):
    """A log or blade hung under a beam so that at the bottom of its swing it meets a hero
    walking under it; at the ends of the swing he passes below."""
    drop = {"Log": 0.2, "Blade": 0.6}[kind]  # the blade hangs on a shorter rope
    props = {"SmartRotationObject.startDirection": "Left"} if start_left else None
    return L.put("traps/Pendulum" + kind, col, G - 5, anchor="center", dy=drop, name=name, props=props)


def scroll(L, n, col, row, name=None):
    L.put("level/Scroll", col, row, anchor="center", props={"ScrollItem.ID": n}, name=name or "Scroll %d" % n)


def hidden_scroll_blocks(L, col, row):
    """Three blocks to knock from below; the middle one holds the level's hidden scroll."""
    L.put("level/TreasureBlock", col, row, anchor="bottom")
    L.put("level/ScrollBlock", col + 1, row, anchor="bottom", name="Hidden Scroll Block")
    L.put("level/RockyBlock", col + 2, row, anchor="bottom")


def enemies(L, table):
    for prefab, col, row, name in table:
        L.put("enemies/" + prefab, col, row, anchor="bottom", name=name)


def level_06():
    """The forest's traps, each met alone first where a mistake costs little, then together."""
    L = forest("level_06", 236, seed=66)
    L.line("level/Coin", 6, G - 1, 4)

    # spikes: hop two, then three
    spikes(L, 13, 14)
    L.arc("level/Coin", 12, G - 2, 4, height=2)
    spikes(L, 20, 21)
    L.arc("level/Coin", 19, G - 2, 4, height=2)
    L.put("level/DartBundle", 25, G - 2, anchor="center")

    # falling spiked platforms: keep running under them
    for i, c in enumerate((30, 35, 40)):
        L.put("traps/SpikedPlatform", c, G - 6, anchor="center", name="Spiked Drop %d" % (i + 1))
    L.line("level/Coin", 29, G - 1, 13)
    L.put("levels/Checkpoint", 46, G - 1, name="Checkpoint 1")

    # a saw that rises and sinks in a slot in the ground: pass while it is down
    L.clear(52, 52, G, G + 1)
    saw(L, 52, G + 1, [(0, -3)], 1.5, "Slot Saw")
    L.put("level/Heart", 56, G - 1, anchor="center")

    # a spear row wakes when stepped on: keep going, then jump the spears it left standing
    L.put("traps/SpearTrap", 61, G - 1, anchor="left", dy=0.0, name="Spears 1")
    L.line("level/Coin", 66, G - 3, 3)

    # swinging logs under a beam: wait for the swing, then run
    beam(L, 70, 84)
    pendulum(L, "Log", 74, "Log 1")
    pendulum(L, "Log", 80, "Log 2", start_left=True)
    L.line("level/Coin", 72, G - 2, 11)
    # the hard scroll: high between the two logs, a jump made again in the air between swings
    scroll(L, 2, 77, G - 4)
    L.put("level/Heart", 89, G - 1, anchor="center")
    L.put("levels/Checkpoint", 92, G - 1, name="Checkpoint 2")

    # a boulder drops ahead and rolls: jump it
    L.slope_up(96, G - 3, 3)
    L.ground(99, 116, G - 3)
    boulder = L.put("traps/Boulder", 109, G - 12, anchor="center", name="[SOBSTACLE] Stone Rolling")
    L.put("level/ObstacleTrigger", 101, G - 4, anchor="bottom", name="Boulder Trigger",
          props={"TriggerObstacles.targets[0]": Obj(boulder)})
    L.stone(117, 117, G - 4, G - 4)
    L.ground(117, 118, G - 3)
    L.slope_down(119, G - 3, 3)
    L.put("level/TreasureBox", 113, G - 4)

    # blocks: one holds the hidden scroll
    hidden_scroll_blocks(L, 124, G - 4)
    L.put("level/TripleDart", 130, G - 2, anchor="center")
    L.put("level/Heart", 127, G - 1, anchor="center")

    # all together: a blade over a spike pit, saws on a shelf, spiked drops over a crumbling run
    beam(L, 129, 135)
    pendulum(L, "Blade", 132, "Blade 1")
    spike_pit(L, 137, 139)
    L.arc("level/Coin", 136, G - 2, 5, height=2)
    L.put("levels/Checkpoint", 148, G - 1, name="Checkpoint 3")
    L.put("level/Heart", 150, G - 2, anchor="center")

    pit(L, 156, 167)
    for c in (157, 161, 165):  # two wide, their middles at c + 1
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=0.25)
    for i, c in enumerate((159, 163)):
        L.put("traps/SpikedPlatform", c, G - 6, anchor="center", dx=0.5, name="Spiked Drop %d" % (i + 4))
    L.line("level/Coin", 157, G - 3, 10)
    scroll(L, 1, 161, G - 4)

    L.put("traps/SpearTrap", 175, G - 1, anchor="left", name="Spears 2")
    saw(L, 182, G - 2, [(8, 0)], 2.5, "Ground Saw")
    L.line("level/Coin", 182, G - 5, 8)
    beam(L, 194, 206)
    pendulum(L, "Log", 197, "Log 3")
    pendulum(L, "Blade", 203, "Blade 2", start_left=True)
    L.put("levels/Checkpoint", 211, G - 1, name="Checkpoint 4")
    L.put("level/DartBundle", 214, G - 2, anchor="center")
    L.put("level/Key", 216, G - 1, anchor="center")
    spikes(L, 219, 220)
    L.put("level/KeyGate", 224, G - 1, name="Gate")
    doorway(L, 224)
    L.put("level/FinishFlag", 230, G - 1, name="Finish")
    L.decorate(1, 10)
    L.decorate(42, 50)
    L.decorate(208, 234)
    enemies(L, [("Snail", 24, G - 1, "Snail"),
                ("ForestWalker", 43, G - 1, "Drop Walker"),
                ("Flyer", 66, G - 7, "Flyer"),
                ("ForestWalker", 108, G - 4, "Hill Walker"),
                ("ShooterLeft", 152, G - 1, "Shooter"),
                ("ForestWalker", 190, G - 1, "Last Walker")])
    return L


def level_07():
    """A teleporter carries the hero where no jump does, and the forest keeps secrets: a pad on
    a shelf off the path, a chest room in the canopy, blocks that hide things."""
    L = forest("level_07", 240, seed=77)
    L.line("level/Coin", 7, G - 1, 5)

    # the first pad, in front of a cliff no jump clears: step on it
    L.stone(22, 24, 0, G - 1)
    teleporter(L, (19, G - 1), (28, G - 1), name="Cliff Teleporter")
    L.line("level/Coin", 15, G - 2, 3)
    L.put("levels/Checkpoint", 31, G - 1, name="Checkpoint 1")
    L.put("level/DartBundle", 34, G - 2, anchor="center")

    # a secret: a pad on a shelf above the path leads up to a chest room in the canopy
    L.oneway(40, 43, G - 3)
    L.put("level/TreasureBlock", 46, G - 4, anchor="bottom")
    L.stone(52, 64, G - 13, G - 13)
    L.stone(52, 52, G - 12, G - 9)
    L.stone(64, 64, G - 12, G - 9)
    L.fill(52, 64, G - 8, G - 8, "W")
    teleporter(L, (42, G - 4), (54, G - 9), name="Canopy Teleporter")
    L.put("level/TreasureBox", 58, G - 9)
    L.line("level/Coin", 56, G - 10, 6)
    scroll(L, 1, 62, G - 10)
    L.put("level/Heart", 60, G - 10, anchor="center")

    # the wide chasm: a pad to an island in the middle, another pad on to the far side
    pit(L, 74, 101)
    L.fill(84, 90, G - 5, G - 4)
    teleporter(L, (72, G - 1), (85, G - 6), name="Island Teleporter")
    teleporter(L, (89, G - 6), (104, G - 1), name="Far Teleporter")
    L.line("level/Coin", 86, G - 7, 3)
    L.put("levels/Checkpoint", 107, G - 1, name="Checkpoint 2")

    # blocks: one of them hides a scroll
    hidden_scroll_blocks(L, 113, G - 4)
    L.put("level/Heart", 118, G - 2, anchor="center")

    # a stone tower too high for any jump: the pad at its foot sends the hero to its top
    L.stone(128, 131, G - 9, G - 1)
    teleporter(L, (125, G - 1), (129, G - 10), name="Tower Teleporter")
    L.line("level/Coin", 128, G - 11, 4)
    L.put("level/SpeedItem", 131, G - 11, anchor="center")
    # the hard scroll: on a high shelf beyond the tower, a long double jump from its top
    L.oneway(135, 137, G - 11)
    scroll(L, 2, 136, G - 12)

    # down the other side, over spikes
    spikes(L, 146, 149)
    L.put("levels/Checkpoint", 156, G - 1, name="Checkpoint 3")
    L.put("level/MagnetItem", 158, G - 2, anchor="center")
    for c in range(162, 178, 2):
        L.put("level/Coin", c, G - 2 - (c // 2) % 2, anchor="center")

    # the last test: a closed stone room whose only doors are pads, with a shooter inside
    L.stone(184, 185, 0, G - 1)
    L.stone(200, 201, 0, G - 1)
    L.stone(186, 199, G - 7, G - 7)
    teleporter(L, (181, G - 1), (187, G - 1), name="Room Teleporter")
    teleporter(L, (198, G - 1), (204, G - 1), name="Room Exit Teleporter")
    L.line("level/Coin", 189, G - 2, 8)
    L.put("level/TripleDart", 192, G - 3, anchor="center")
    L.put("levels/Checkpoint", 208, G - 1, name="Checkpoint 4")
    L.put("level/Crate", 214, G - 1, anchor="bottom")
    L.put("level/FinishFlag", 232, G - 1, name="Finish")
    L.decorate(1, 18)
    L.decorate(30, 70)
    L.decorate(104, 124)
    L.decorate(150, 180)
    L.decorate(205, 238)
    enemies(L, [("Snail", 12, G - 1, "Snail"),
                ("ForestWalker", 37, G - 1, "Shelf Walker"),
                ("Flyer", 80, G - 8, "Chasm Flyer"),
                ("ForestWalker", 121, G - 1, "Block Walker"),
                ("Flyer", 144, G - 8, "Tower Flyer"),
                ("ForestWalker", 168, G - 1, "Field Walker"),
                ("ShooterLeft", 196, G - 1, "Room Shooter")])
    return L


def ambush(L, col, groups, name="Ambush", row=G + 1):
    """An ambush zone standing on the floor of a hollow (row: the row its foot is in), waking
    groups (lists of enemy object ids) in turn."""
    props = {}
    for g, members in enumerate(groups):
        for i, e in enumerate(members):
            props["GroupEnemySystem.EnemyGroup[%d].miniGroup[%d]" % (g, i)] = Obj(e)
        props["GroupEnemySystem.showOrderGroup[%d]" % g] = g + 1
    return L.put("enemies/AmbushZone", col, row, anchor="bottom", name=name, props=props)


def enemy(L, prefab, col, row, name):
    return L.put("enemies/" + prefab, col, row, anchor="bottom", name=name)


def level_08():
    """The wave room: step in and the walkers wake group by group; the gate ahead opens only
    when the last of them is down. A small room first, then a big one with flyers and a shooter."""
    L = forest("level_08", 226, seed=88)
    L.line("level/Coin", 7, G - 1, 5)
    L.put("level/DartBundle", 14, G - 2, anchor="center")
    L.put("level/Key", 24, G - 1, anchor="center")
    L.put("level/KeyGate", 32, G - 1, name="Gate")
    doorway(L, 32)
    L.put("levels/Checkpoint", 36, G - 1, name="Checkpoint 1")

    # a spring to a high shelf for the hard scroll, with a snail patrolling it
    L.put("level/Spring", 42, G - 1, anchor="bottom")
    L.oneway(43, 49, G - 5)
    scroll(L, 2, 49, G - 6)
    L.line("level/Coin", 44, G - 6, 4)

    # the first room: a hollow with walls either side; the gate at its end opens when it is clear
    L.clear(58, 80, G, G + 1)
    L.fill(58, 80, G + 2, H - 1)
    L.put("level/Heart", 56, G - 1, anchor="center")
    w1 = enemy(L, "ForestWalker", 72, G + 1, "Room Walker 1")
    w2 = enemy(L, "ForestWalker", 76, G + 1, "Room Walker 2")
    w3 = enemy(L, "ForestWalker", 78, G + 1, "Room Walker 3")
    ambush(L, 61, [[w1], [w2, w3]], name="Small Ambush")
    L.put("level/KeyGate", 83, G - 1, name="Small Room Gate")
    doorway(L, 83)
    L.line("level/Coin", 63, G + 1, 6)
    L.put("levels/Checkpoint", 88, G - 1, name="Checkpoint 2")

    # blocks with the hidden scroll
    hidden_scroll_blocks(L, 94, G - 4)
    L.put("level/DartBundle", 100, G - 2, anchor="center")
    scroll(L, 1, 107, G - 4)
    L.oneway(105, 109, G - 3)

    # the big room: three waves, the last a walker with a snail behind it
    L.clear(118, 152, G, G + 1)
    L.fill(118, 152, G + 2, H - 1)
    L.oneway(126, 130, G)
    L.oneway(140, 144, G)
    L.put("level/Heart", 128, G - 1, anchor="center")
    L.put("level/Heart", 142, G - 1, anchor="center")
    # each wave comes out of the same thicket a few steps ahead, so the hero can hold his ground
    a = [enemy(L, "ForestWalker", c, G + 1, "Wave Walker %d" % i) for i, c in enumerate((131, 134), 1)]
    b = [enemy(L, "ForestWalker", c, G + 1, "Wave Walker %d" % i) for i, c in enumerate((132, 135), 3)]
    c3 = [enemy(L, "ForestWalker", 132, G + 1, "Wave Walker 5"), enemy(L, "Snail", 134, G + 1, "Wave Snail")]
    L.put("levels/Checkpoint", 116, G - 1, name="Checkpoint 3")
    ambush(L, 121, [a, b, c3], name="Big Ambush")
    L.put("level/KeyGate", 155, G - 1, name="Big Room Gate")
    doorway(L, 155)
    L.line("level/Coin", 122, G + 1, 8)

    # after the rooms: a crumbling run, spikes and the flag
    L.put("levels/Checkpoint", 160, G - 1, name="Checkpoint 4")
    pit(L, 166, 177)
    for c in (167, 171, 175):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=0.25)
    L.line("level/Coin", 167, G - 3, 10)
    L.put("level/TreasureBox", 184, G - 1)
    spikes(L, 190, 192)
    L.put("level/FinishFlag", 216, G - 1, name="Finish")
    L.decorate(1, 20)
    L.decorate(34, 56)
    L.decorate(84, 116)
    L.decorate(158, 224)
    enemies(L, [("Snail", 20, G - 1, "Key Snail"),
                ("Snail", 47, G - 6, "Shelf Snail"),
                ("Flyer", 102, G - 8, "Flyer"),
                ("ShooterLeft", 182, G - 1, "Shooter"),
                ("ForestWalker", 196, G - 1, "Last Walker")])
    return L


def level_09():
    """The run to the boss: every idea of the forest once more, with the forest's small kinds
    among the walkers and shooters, more enemies than anywhere, and a last straight stretch under
    the standing stones towards the arena."""
    L = forest("level_09", 274, seed=99)
    L.line("level/Coin", 6, G - 1, 4)
    spikes(L, 12, 13)
    L.arc("level/Coin", 11, G - 2, 4, height=2)
    L.put("level/DartBundle", 18, G - 2, anchor="center")

    # a ferry over the first pit
    pit(L, 26, 37)
    p = L.path(26, G - 1, [(9, 0)], name="Ferry Path", anchor="left", dx=1, dy=0.25)
    L.put("level/MovingPlatform", 26, G - 1, anchor="left", dx=1, dy=0.25, name="Ferry",
          props={"PlatformControllerNEW.Paths": Obj(p), "PlatformControllerNEW.speed": 3.0,
                 "PlatformControllerNEW.waitTime": 0.8})
    L.line("level/Coin", 28, G - 3, 8)
    L.put("levels/Checkpoint", 40, G - 1, name="Checkpoint 1")

    # a swinging log and spiked drops
    beam(L, 44, 50)
    pendulum(L, "Log", 47, "Log")
    for i, c in enumerate((54, 58)):
        L.put("traps/SpikedPlatform", c, G - 6, anchor="center", name="Spiked Drop %d" % (i + 1))
    L.line("level/Coin", 53, G - 1, 7)

    # a spring up to a plateau, crumbling stones down from it
    L.put("level/Spring", 62, G - 1, anchor="bottom")
    L.ground(64, 80, G - 4)
    L.line("level/Coin", 66, G - 5, 6)
    L.put("level/Heart", 78, G - 5, anchor="center")
    pit(L, 81, 93)
    for c in (82, 86, 90):
        L.put("level/CrumblingPlatform", c, G - 4, anchor="left", dx=1, dy=0.25)
    L.line("level/Coin", 82, G - 6, 11)
    L.put("levels/Checkpoint", 97, G - 1, name="Checkpoint 2")

    # a switch door
    door = L.put("level/SwitchDoor", 105, G - 1, name="Switch Door")
    doorway(L, 105)
    door_switch(L, 101, door)

    # a hollow with a walker, a beetle and a snail at its bottom: fight them or jump them
    L.clear(110, 128, G, G + 1)
    L.fill(110, 128, G + 2, H - 1)
    enemy(L, "ForestWalker", 119, G + 1, "Hollow Walker")
    enemy(L, "Beetle", 122, G + 1, "Hollow Beetle")
    enemy(L, "Snail", 126, G + 1, "Hollow Snail")
    L.line("level/Coin", 114, G + 1, 5)
    L.put("levels/Checkpoint", 135, G - 1, name="Checkpoint 3")

    # a cliff, and the pad that carries the hero past it
    L.stone(142, 144, 0, G - 1)
    teleporter(L, (139, G - 1), (148, G - 1), name="Cliff Teleporter")
    L.put("level/Heart", 150, G - 2, anchor="center")
    hidden_scroll_blocks(L, 152, G - 4)

    # a shaft to climb wall to wall, with the hard scroll at its top
    L.stone(158, 158, 0, G - 3)
    L.stone(162, 162, 0, G - 3)
    L.oneway(159, 161, G - 13)
    scroll(L, 2, 160, G - 14)
    L.put("level/Heart", 161, G - 14, anchor="center")  # the climb's reward besides the scroll
    L.line("level/Coin", 160, G - 4, 3, step=0, drow=-2)

    # a heart, then a saw on the path under a wasp's beat, the key to the gate under a bird
    L.put("level/Heart", 164, G - 2, anchor="center")
    saw(L, 167, G - 2, [(6, 0)], 2.5, "Saw")
    L.put("level/Key", 182, G - 1, anchor="center")
    L.put("level/KeyGate", 188, G - 1, name="Gate")
    doorway(L, 188)
    L.put("levels/Checkpoint", 192, G - 1, name="Checkpoint 4")
    L.put("level/Heart", 194, G - 2, anchor="center")

    # a blade over a spike pit, a falling bridge
    spike_pit(L, 200, 202)
    beam(L, 197, 206)
    pendulum(L, "Blade", 201, "Blade")
    L.arc("level/Coin", 198, G - 2, 8, height=2)
    pit(L, 210, 217)
    for c in range(210, 218):
        L.put("level/FallingBridge", c, G, anchor="center", name="Bridge %d" % (c - 209))
    scroll(L, 1, 214, G - 3)

    # a sunken pen with a frog in it: down, past it or onto its head, and up the far step
    L.clear(222, 230, G, G + 1)
    L.line("level/Coin", 223, G, 7)
    L.put("level/DartBundle", 232, G - 2, anchor="center")

    # the run-up: a straight way under standing stones with spiders on them, the arena's guards,
    # the flag
    for c in range(236, 264, 6):
        L.fill(c - 1, c - 1, G - 5, G - 1, "b")
        L.fill(c + 1, c + 1, G - 5, G - 1, "b")
        L.stone(c - 1, c + 1, G - 6, G - 6)
    L.line("level/Coin", 234, G - 2, 10, step=3)
    L.put("level/TreasureBox", 258, G - 1)
    L.put("level/FinishFlag", 266, G - 1, name="Finish")
    L.decorate(1, 24)
    L.decorate(38, 60)
    L.decorate(94, 108)
    L.decorate(133, 141)
    L.decorate(145, 157)
    L.decorate(163, 196)
    L.decorate(232, 234)
    enemies(L, [("Beetle", 16, G - 1, "Beetle"),
                ("ForestWalker", 22, G - 1, "First Walker"),
                ("ForestWalker", 51, G - 1, "Log Walker"),
                ("ShellSnail", 70, G - 5, "Plateau Snail"),
                ("ShooterLeft", 76, G - 5, "Plateau Shooter"),
                ("Flyer", 88, G - 10, "Pit Flyer"),
                ("ForestWalker", 155, G - 1, "Block Walker"),
                ("ForestWalker", 185, G - 1, "Key Walker"),
                ("Frog", 226, G + 1, "Pen Frog"),
                ("ForestWalker", 239, G - 1, "Guard Walker 1"),
                ("ShooterLeft", 250, G - 1, "Guard Shooter"),
                ("ForestWalker", 254, G - 1, "Guard Walker 2")])
    # the air: a wasp sweeping over the saw, a bird waiting above the key, spiders under the
    # stones (their feet where the thread starts: about 4.5 over the way)
    L.put("enemies/Wasp", 171, G - 5, anchor="center", name="Saw Wasp")
    L.put("enemies/Bird", 181, G - 6, anchor="center", name="Key Bird")
    for i, c in enumerate((242, 254), 1):
        L.put("enemies/Spider", c, G - 5, anchor="center", name="Stone Spider %d" % i)
    return L


LEVELS = {6: level_06, 7: level_07, 8: level_08, 9: level_09}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    for n in [int(a) for a in args] or sorted(LEVELS):
        L = LEVELS[n]()
        save_map(L)
        if "--preview" in sys.argv:
            print(L.name)
            print(L.preview())


if __name__ == "__main__":
    main()
