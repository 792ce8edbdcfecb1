#!/usr/bin/env python3
"""Blocks out forest levels 2 to 5 as Tiled maps in assets/levels (level_02.tmj ... level_05.tmj).

Each level brings one idea, shows it where a mistake costs little, then tests it:
  2  moving platforms, and the first walkers in numbers
  3  crumbling platforms and springs
  4  wall jumps: a safe wall to learn on, then shafts
  5  switches and gates, with a key

Run it once to start a level again from its block-out; after that the maps are edited in Tiled.
    python3 tools/levels/forest_2_5.py [LEVEL ...] [--preview]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402
from build_levels import H, G, frame, pit, doorway, door_switch, save_map  # noqa: E402

MUSIC = "audio/music/forest.wav"


def forest(name, width, seed):
    L = Level(name, width, H, "forest", seed=seed)
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/Forest", "#6eaadc")
    L.map_prop("WorldMusic.music", MUSIC)
    L.put("player/Hero1", 3, G - 1, name="Hero")
    return L


def enemy(L, prefab, col, row, name):
    """Feet at the bottom of the cell (a flyer hovers above its row)."""
    L.put("enemies/" + prefab, col, row, anchor="bottom", name=name)


def platform(L, col, row, points, name, speed=2.5, wait=1.0, prefab="level/MovingPlatform", extra=None):
    """A moving platform two tiles wide over columns col and col + 1, its top flush with the floor
    of `row`, running along `points` (tile offsets, drow down) back and forth."""
    p = L.path(col, row, points, name=name + " Path", anchor="left", dx=1, dy=0.25)
    props = {"PlatformControllerNEW.Paths": Obj(p), "PlatformControllerNEW.speed": speed,
             "PlatformControllerNEW.waitTime": wait}
    props.update(extra or {})
    return L.put(prefab, col, row, anchor="left", dx=1, dy=0.25, name=name, props=props)


def spiked_drop(L, col, name="Spiked Drop"):
    """A spiked platform that falls on a hero walking under it: keep running and it misses."""
    L.put("traps/SpikedPlatform", col, G - 6, anchor="center", name=name)


def hanging_spider(L, c0, c1, col, name="Spider"):
    """A spider under a branch of stone, high enough over the path that its drop reaches a hero
    beneath it and its climb back lets him through."""
    L.stone(c0, c1, G - 6, G - 6)
    L.put("enemies/Spider", col, G - 5, anchor="center", name=name)


def frog_pond(L, c0, c1, col, name="Frog"):
    """A dry pond two deep: its walls keep the frog in, hopping to and fro."""
    trench(L, c0, c1)
    L.put("enemies/Frog", col, G + 1, anchor="bottom", name=name)


def scroll(L, col, row, n):
    L.put("level/Scroll", col, row, anchor="center", props={"ScrollItem.ID": n}, name="Scroll %d" % n)


def blocks(L, col, row):
    """Three blocks to knock from below; the middle one hides the third scroll."""
    L.put("level/TreasureBlock", col, row, anchor="bottom")
    L.put("level/ScrollBlock", col + 1, row, anchor="bottom", name="Hidden Scroll Block")
    L.put("level/RockyBlock", col + 2, row, anchor="bottom")


def trench(L, c0, c1, depth=2):
    """A shallow ditch with a floor: a fall into it costs a walk and a jump out, nothing more."""
    L.clear(c0, c1, G, G + depth - 1)


def level_02():
    """Moving platforms: one over a ditch to learn on, then ferries over pits, a lift up a cliff,
    two ferries in a row, and walkers on the ground between them; a spiked drop like the first
    forest's and a snail that hides in its shell."""
    L = forest("level_02", 232, seed=202)
    L.line("level/Coin", 7, G - 1, 4)

    # a ferry over a dry ditch: wait for it, step on, ride, step off
    trench(L, 14, 24)
    platform(L, 14, G - 1, [(9, 0)], "Ditch Ferry", speed=2.0)
    L.line("level/Coin", 16, G - 3, 6)
    enemy(L, "ShellSnail", 93, G - 1, "Shell Snail")

    # the same over a pit
    pit(L, 36, 46)
    platform(L, 36, G - 1, [(9, 0)], "Pit Ferry", speed=2.5)
    L.line("level/Coin", 38, G - 3, 6)
    L.put("levels/Checkpoint", 49, G - 1, name="Checkpoint 1")
    L.put("level/DartBundle", 52, G - 2, anchor="center")

    # a lift up a cliff too high to jump, a walker on top
    L.ground(58, 84, G - 6)
    L.stone(58, 58, G - 6, G - 1)
    L.clear(56, 57, G, G)  # the lift rests in a slot, flush with the ground
    platform(L, 56, G - 1, [(0, -6)], "Cliff Lift", speed=2.0)
    L.line("level/Coin", 57, G - 8, 1)
    enemy(L, "ForestWalker", 72, G - 7, "Cliff Walker")
    L.line("level/Coin", 62, G - 8, 5)
    L.put("level/Heart", 80, G - 8, anchor="center")
    L.slope_down(85, G - 6, 6)

    # the flat: a walker to stomp or strike, then a spiked drop to run under
    enemy(L, "ForestWalker", 100, G - 1, "Flat Walker 1")
    L.line("level/Coin", 96, G - 1, 4)
    spiked_drop(L, 107)
    L.put("levels/Checkpoint", 112, G - 1, name="Checkpoint 2")

    # two ferries in a row with a pillar between them; the first scroll over the pillar
    pit(L, 116, 135)
    L.ground(125, 126, G)
    platform(L, 116, G - 1, [(7, 0)], "Ferry A", speed=2.5, wait=0.8)
    platform(L, 127, G - 1, [(7, 0)], "Ferry B", speed=3.0, wait=0.8)
    scroll(L, 125, G - 3, 1)
    L.line("level/Coin", 118, G - 3, 5)
    L.line("level/Coin", 129, G - 3, 5)

    # the key and its gate
    L.put("level/Key", 141, G - 1, anchor="center")
    L.put("level/KeyGate", 152, G - 1, name="Gate")
    doorway(L, 152)

    # a lift to a high shelf: the hard scroll, off the way
    L.clear(157, 158, G, G)
    platform(L, 157, G - 1, [(0, -7)], "Shelf Lift", speed=2.0, wait=1.2)
    L.oneway(160, 166, G - 9)
    scroll(L, 165, G - 10, 2)
    L.line("level/Coin", 161, G - 10, 3)
    enemy(L, "ForestWalker", 167, G - 1, "Shelf Walker")
    L.put("levels/Checkpoint", 170, G - 1, name="Checkpoint 3")
    L.put("level/Heart", 172, G - 1, anchor="center")

    # blocks: one hides the third scroll
    blocks(L, 174, G - 4)
    L.put("level/TreasureBox", 180, G - 1)

    # a platform on a round over the last pit, walkers and the flag
    pit(L, 186, 201)
    platform(L, 186, G - 1, [(6, -3), (14, 0)], "Glider", speed=2.5, wait=0.6)
    L.line("level/Coin", 188, G - 5, 9)
    enemy(L, "Flyer", 194, G - 7, "Pit Flyer")
    L.put("level/Heart", 205, G - 2, anchor="center")
    enemy(L, "ForestWalker", 212, G - 1, "Flag Walker")
    L.line("level/Coin", 208, G - 1, 3)
    L.put("level/FinishFlag", 224, G - 1, name="Finish")
    L.decorate(1, 13)
    L.decorate(25, 35)
    L.decorate(88, 115)
    L.decorate(136, 185)
    L.decorate(202, 230)
    return L


def level_03():
    """Crumbling platforms and springs: a spring up a wall, stones that fall over a ditch, then
    over pits, a spring onto falling stones, the key on a spring island, and a climb of springs
    to the hard scroll; a spiked drop past the pit, a beetle and a frog in a dry pond."""
    L = forest("level_03", 236, seed=303)
    L.line("level/Coin", 7, G - 1, 4)

    # a spring up a wall too high to jump; coins show the way up
    L.put("level/Spring", 16, G - 1, anchor="bottom")
    L.arc("level/Coin", 15, G - 7, 5, height=2)
    L.ground(20, 34, G - 5)
    L.stone(20, 20, G - 5, G - 1)
    enemy(L, "Snail", 29, G - 6, "Plateau Snail")
    L.put("level/DartBundle", 24, G - 7, anchor="center")
    L.slope_down(35, G - 5, 5)

    # stones that crumble under the hero, over a dry ditch
    trench(L, 44, 54)
    for c in (44, 47, 50):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=0.25, name="Ditch Stone")
    L.line("level/Coin", 45, G - 2, 9)
    L.put("levels/Checkpoint", 58, G - 1, name="Checkpoint 1")

    # the same over a pit
    pit(L, 62, 74)
    for c in (62, 66, 70):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=0.25, name="Pit Stone")
    L.line("level/Coin", 63, G - 3, 11)
    spiked_drop(L, 78)
    enemy(L, "ForestWalker", 82, G - 1, "Walker 1")
    L.put("level/Heart", 86, G - 2, anchor="center")

    # a spring at the edge of a pit onto stones hanging over it
    L.put("level/Spring", 89, G - 1, anchor="bottom")
    pit(L, 91, 100)
    L.put("level/CrumblingPlatform", 92, G - 1, anchor="left", dx=1, dy=-2.75, name="High Stone 1")
    L.put("level/CrumblingPlatform", 96, G - 1, anchor="left", dx=1, dy=-3.75, name="High Stone 2")
    L.line("level/Coin", 93, G - 6, 7)
    L.put("levels/Checkpoint", 104, G - 1, name="Checkpoint 2")

    # the key waits on an island only a spring reaches
    L.put("level/Spring", 110, G - 1, anchor="bottom")
    L.fill(112, 118, G - 5, G - 4)
    L.put("level/Key", 116, G - 6, anchor="center")
    L.line("level/Coin", 113, G - 6, 2)
    enemy(L, "ForestWalker", 121, G - 1, "Island Walker")
    L.put("level/KeyGate", 127, G - 1, name="Gate")
    doorway(L, 127)

    # springs up to a stone high over the way: the hard scroll
    L.put("level/Spring", 132, G - 1, anchor="bottom")
    L.oneway(134, 137, G - 5)
    L.put("level/Spring", 137, G - 6, anchor="bottom")
    L.put("level/CrumblingPlatform", 139, G - 1, anchor="left", dx=1, dy=-9.75, name="Scroll Stone")
    scroll(L, 141, G - 12, 2)
    L.put("levels/Checkpoint", 146, G - 1, name="Checkpoint 3")

    # blocks: one hides the third scroll
    blocks(L, 150, G - 4)
    L.put("level/TreasureBox", 155, G - 1)

    # the long pit: stones, a spring on a pillar, stones stepping down
    pit(L, 158, 183)
    L.put("level/CrumblingPlatform", 158, G - 1, anchor="left", dx=1, dy=0.25, name="Long Stone 1")
    L.put("level/CrumblingPlatform", 162, G - 1, anchor="left", dx=1, dy=0.25, name="Long Stone 2")
    L.ground(166, 167, G)
    L.put("level/Spring", 167, G - 1, anchor="bottom")
    scroll(L, 167, G - 6, 1)
    L.put("level/CrumblingPlatform", 170, G - 1, anchor="left", dx=1, dy=-3.75, name="Long Stone 3")
    L.put("level/CrumblingPlatform", 174, G - 1, anchor="left", dx=1, dy=-2.75, name="Long Stone 4")
    L.put("level/CrumblingPlatform", 178, G - 1, anchor="left", dx=1, dy=-0.75, name="Long Stone 5")
    enemy(L, "Flyer", 176, G - 9, "Pit Flyer")
    L.line("level/Coin", 171, G - 6, 9)
    L.put("levels/Checkpoint", 187, G - 1, name="Checkpoint 4")

    # a beetle, a walker, a frog's pond, a shooter on a stone and the flag
    enemy(L, "Beetle", 193, G - 1, "Beetle")
    enemy(L, "ForestWalker", 197, G - 1, "Walker 2")
    frog_pond(L, 201, 206, 203, name="Pond Frog")
    L.stone(210, 212, G - 3, G - 1)
    enemy(L, "ShooterLeft", 212, G - 4, "Stone Shooter")
    L.put("level/Heart", 191, G - 1, anchor="center")
    L.line("level/Coin", 214, G - 1, 6)
    L.put("level/FinishFlag", 228, G - 1, name="Finish")
    L.decorate(1, 14)
    L.decorate(36, 43)
    L.decorate(75, 88)
    L.decorate(101, 157)
    L.decorate(184, 234)
    return L


def level_04():
    """Wall jumps: a cliff to learn on over flat ground, a shaft up to a plateau, a tower past a
    pit, spikes at the foot of the key's wall, a chimney to the hard scroll and a hanging wall
    over the last pit; a wasp over the plateau, a spiked drop and a bird."""
    L = forest("level_04", 222, seed=404)
    L.line("level/Coin", 7, G - 1, 4)

    # the cliff: slide down its face, jump off it pushing into it to climb; a miss lands on grass
    L.ground(16, 34, G - 7)
    L.stone(16, 16, G - 7, G - 1)
    for r in (G - 3, G - 6, G - 9):
        L.put("level/Coin", 15, r, anchor="center")
    L.put("level/Heart", 20, G - 8, anchor="center")
    L.line("level/Coin", 24, G - 8, 4)
    enemy(L, "Snail", 39, G - 1, "Snail")

    # a shaft between a hanging wall and the plateau's face, over safe ground
    L.stone(45, 46, G - 11, G - 4)
    L.ground(50, 74, G - 11)
    L.stone(50, 50, G - 11, G - 1)
    L.line("level/Coin", 48, G - 4, 1)
    L.line("level/Coin", 48, G - 7, 1)
    L.line("level/Coin", 48, G - 10, 1)
    L.put("levels/Checkpoint", 53, G - 12, name="Checkpoint 1")
    enemy(L, "ForestWalker", 66, G - 12, "Plateau Walker")
    L.put("level/DartBundle", 58, G - 13, anchor="center")
    L.put("enemies/Wasp", 62, G - 14, anchor="center", name="Plateau Wasp")  # sweeps over the path
    L.slope_down(75, G - 11, 11)
    spiked_drop(L, 87)
    L.put("levels/Checkpoint", 89, G - 1, name="Checkpoint 2")

    # a tower past a pit: jump at its face and climb it
    pit(L, 92, 95)
    L.ground(96, 110, G - 6)
    L.stone(96, 96, G - 6, G - 1)
    enemy(L, "ForestWalker", 104, G - 7, "Tower Walker")

    # the key's tower: its foot is a bed of spikes
    L.stone(111, 113, G, G)
    for c in (111, 112, 113):
        L.put("level/KillZone", c, G - 1, anchor="bottom", name="Spikes")
    L.ground(114, 130, G - 11)
    L.stone(114, 114, G - 11, G - 1)
    L.put("level/Key", 118, G - 12, anchor="center")
    scroll(L, 126, G - 13, 1)
    L.slope_down(131, G - 11, 11)
    enemy(L, "Flyer", 146, G - 6, "Gate Flyer")
    L.put("level/KeyGate", 145, G - 1, name="Gate")
    doorway(L, 145)
    L.put("levels/Checkpoint", 148, G - 1, name="Checkpoint 3")

    # a chimney: in at its foot, up between its walls to the hard scroll at the top
    L.stone(152, 152, G - 13, G - 3)
    L.stone(155, 155, G - 13, G - 3)
    scroll(L, 154, G - 12, 2)
    L.line("level/Coin", 154, G - 5, 1)
    L.line("level/Coin", 154, G - 9, 1)

    # blocks: one hides the third scroll
    blocks(L, 160, G - 4)
    enemy(L, "Flyer", 163, G - 8, "Block Flyer")
    L.put("levels/Checkpoint", 166, G - 1, name="Checkpoint 4")
    L.put("level/Heart", 168, G - 2, anchor="center")

    # a wall hanging over the last pit: onto its face, up and over
    pit(L, 170, 176)
    L.stone(173, 174, G - 11, G - 2)
    L.line("level/Coin", 173, G - 12, 2)
    L.put("level/Heart", 181, G - 1, anchor="center")
    enemy(L, "ForestWalker", 192, G - 1, "Walker 2")
    enemy(L, "Bird", 197, G - 5, "Bird")  # waits over the way and dives at the hero
    L.stone(200, 202, G - 2, G - 1)
    enemy(L, "ShooterLeft", 202, G - 3, "Stone Shooter")
    L.line("level/Coin", 204, G - 1, 5)
    L.put("level/FinishFlag", 214, G - 1, name="Finish")
    L.decorate(1, 14)
    L.decorate(35, 44)
    L.decorate(140, 169)
    L.decorate(178, 220)
    return L


def level_05():
    """Switches and gates: a plate holds its door open only while the hero keeps to the ground, so
    the way from plate to door is walked, ridden or fought through, never jumped; the key waits
    behind such a door, and a last gate opens as the hero comes; a beetle, a spider hanging
    over the way and a row of spears before the flag."""
    L = forest("level_05", 240, seed=505)
    L.line("level/Coin", 7, G - 1, 4)

    # a plate and its door, as in the first forest
    door = L.put("level/SwitchDoor", 19, G - 1, name="Switch Door 1")
    doorway(L, 19)
    door_switch(L, 15, door)

    # a lift up a cliff, a walker on top
    L.clear(28, 29, G, G)
    platform(L, 28, G - 1, [(0, -6)], "Cliff Lift", speed=2.0)
    L.ground(30, 50, G - 6)
    L.stone(30, 30, G - 6, G - 1)
    L.put("levels/Checkpoint", 34, G - 7, name="Checkpoint 1")
    enemy(L, "ForestWalker", 44, G - 7, "Cliff Walker")
    L.line("level/Coin", 37, G - 8, 4)
    L.slope_down(51, G - 6, 6)

    # a long way from plate to door: coins hang high to tempt a jump, which lets the door fall
    door2 = L.put("level/SwitchDoor", 76, G - 1, name="Switch Door 2")
    doorway(L, 76)
    door_switch(L, 61, door2)
    L.line("level/Coin", 64, G - 5, 8)
    enemy(L, "Snail", 70, G - 1, "Snail")
    L.put("level/DartBundle", 73, G - 2, anchor="center")
    L.put("levels/Checkpoint", 80, G - 1, name="Checkpoint 2")

    # a plate, a ferry over a pit (the hero on it stands, so the door stays up), the door, the key
    door3 = L.put("level/SwitchDoor", 101, G - 1, name="Switch Door 3")
    doorway(L, 101)
    door_switch(L, 84, door3)
    pit(L, 87, 97)
    platform(L, 87, G - 1, [(9, 0)], "Door Ferry", speed=3.0, wait=0.5)
    L.put("level/Key", 104, G - 1, anchor="center")
    enemy(L, "Flyer", 104, G - 7, "Key Flyer")
    L.put("level/KeyGate", 109, G - 1, name="Gate")
    doorway(L, 109)
    L.put("level/Heart", 112, G - 2, anchor="center")

    # the hard scroll: a lift to a high shelf, and a jump from its top
    L.clear(115, 116, G, G)
    platform(L, 115, G - 1, [(0, -7)], "Shelf Lift", speed=2.0, wait=1.0)
    L.oneway(119, 124, G - 10)
    scroll(L, 123, G - 11, 2)
    L.line("level/Coin", 120, G - 11, 3)
    enemy(L, "Beetle", 125, G - 1, "Shelf Beetle")
    L.put("levels/Checkpoint", 128, G - 1, name="Checkpoint 3")

    # blocks: one hides the third scroll
    blocks(L, 132, G - 4)

    # a plate and a walker before its door: strike him, a stomp is a jump
    door4 = L.put("level/SwitchDoor", 150, G - 1, name="Switch Door 4")
    doorway(L, 150)
    door_switch(L, 139, door4)
    enemy(L, "ForestWalker", 146, G - 1, "Door Walker")

    # a ferry over a pit, the first scroll over it
    pit(L, 155, 166)
    platform(L, 155, G - 1, [(10, 0)], "Ferry", speed=2.5)
    scroll(L, 161, G - 4, 1)
    L.line("level/Coin", 157, G - 3, 3)
    L.put("levels/Checkpoint", 170, G - 1, name="Checkpoint 4")

    # a plate on a step and its door past two stones that crumble: they are stood on, not jumped
    door5 = L.put("level/SwitchDoor", 190, G - 1, name="Switch Door 5")
    doorway(L, 190)
    door_switch(L, 174, door5)
    trench(L, 178, 185)
    for c in (178, 180, 182, 184):
        L.put("level/CrumblingPlatform", c, G - 1, anchor="left", dx=1, dy=0.25, name="Door Stone")
    enemy(L, "Flyer", 183, G - 8, "Door Flyer")
    enemy(L, "ForestWalker", 194, G - 1, "Walker 2")
    hanging_spider(L, 197, 201, 199)

    # a last gate that opens as the hero comes, a row of spears, a shooter on a stone and the flag
    L.put("level/Gate", 204, G - 1, name="Last Gate")
    doorway(L, 204)
    L.put("traps/SpearTrap", 209, G - 1, anchor="left", name="Spears")
    L.stone(212, 214, G - 2, G - 1)
    enemy(L, "ShooterLeft", 214, G - 3, "Stone Shooter")
    L.put("level/Heart", 208, G - 2, anchor="center")
    L.put("level/TreasureBox", 218, G - 1)
    L.line("level/Coin", 220, G - 1, 5)
    L.put("level/FinishFlag", 232, G - 1, name="Finish")
    L.decorate(1, 12)
    L.decorate(52, 60)
    L.decorate(125, 138)
    L.decorate(191, 238)
    return L


LEVELS = {2: level_02, 3: level_03, 4: level_04, 5: level_05}


def main():
    wanted = [int(a) for a in sys.argv[1:] if a.isdigit()] or sorted(LEVELS)
    for n in wanted:
        L = LEVELS[n]()
        save_map(L)
        if "--preview" in sys.argv:
            print(L.name)
            print(L.preview())


if __name__ == "__main__":
    main()
