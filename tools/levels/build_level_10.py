#!/usr/bin/env python3
"""Blocks out level 10, the forest's boss fight, as a Tiled map (assets/levels/level_10.tmj).

A short run-up with a few coins leads through a low door into the arena: 28 units of flat floor
between stone walls, a ceiling 9 units up that comes down to 5 over its right end. Just inside
the door the camera looks at the ogre and locks to the arena, the door shuts and the boss music
starts; the checkpoint stands inside, and a step further the fight begins. Killing the boss
finishes the level.

Run it once to start the level again from its block-out; after that it is edited in Tiled.
    python3 tools/levels/build_level_10.py [--preview]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402
from build_levels import H, G, frame, normalise  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
DOOR = 33           # the arena's left wall, with the door at its foot
ARENA = (34, 61)    # the floor's columns inside the arena
LOW = (57, 61)      # under the lower stretch of the ceiling
CEILING = G - 10    # the last ceiling row over the arena: 9 rows of room above the floor
BOSS_HEALTH = 1200


def level_10():
    L = Level("level_10", 72, H, "forest", seed=10)
    frame(L, "backgrounds/Forest", "#6eaadc")
    # A boss level: the camera keeps the floor at the foot of the view, so the whole arena up to
    # its ceiling is in sight.
    L.props = [q for q in L.props if q["name"] not in ("LevelMapType.levelType", "CameraLimits.down")]
    L.map_prop("LevelMapType.levelType", "BossFight")
    L.map_prop("CameraLimits.down", 3.0)
    L.map_prop("WorldMusic.music", "audio/music/forest.wav")
    L.ground(1, L.w - 2, G)
    L.put("player/Hero1", 3, G - 1, name="Hero")
    # the run-up
    L.arc("level/Coin", 9, G - 2, 5, height=2)
    L.line("level/Coin", 18, G - 2, 4)
    L.put("level/DartBundle", 23, G - 1, anchor="center")
    L.put("level/Heart", 27, G - 1, anchor="center")
    L.decorate(1, DOOR - 3)
    # the arena: the wall over the door, the ceiling, its lower stretch and the far wall
    L.stone(DOOR, DOOR, 0, G - 4)
    L.stone(DOOR, ARENA[1] + 1, 0, CEILING)
    L.stone(LOW[0], LOW[1], CEILING + 1, G - 6)
    L.stone(ARENA[1] + 1, L.w - 1, 0, G - 1)
    L.put("bosses/ArenaLook", 35, G - 1, name="Arena Look")
    L.put("levels/Checkpoint", 37, G - 1, name="Checkpoint 1")
    # More health than the ogre's own: a steady fight with the sword and darts then lasts through
    # its whole first round of special attacks.
    boss = L.put("bosses/Boss1", 47, G - 1, name="Boss", anchor="left", dx=1, props={"BOSS_1.health": BOSS_HEALTH})
    L.put("bosses/BossStart", 40, G - 1, name="Boss Start", props={"BossStartTrigger.boss": Obj(boss)})
    L.put("bosses/DartSpawner", 47, G - 1, name="Dart Spawner", anchor="left", dx=1)
    return L


def main():
    L = level_10()
    path = os.path.join(ROOT, L.name + ".tmj")
    L.save(path, background=L.sky)
    normalise(path)
    if "--preview" in sys.argv:
        print(L.preview())


if __name__ == "__main__":
    main()
