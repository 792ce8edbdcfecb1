#!/usr/bin/env python3
"""Blocks out the desert's and the ice's boss fights as Tiled maps (assets/levels/level_20.tmj and
level_30.tmj).

Both are laid out alike: a short run-up with coins and a heart, then a doorway in the arena's
left wall. The arena is 28 units of flat floor between stone walls under a ceiling 9 units up.
Just inside the door the camera looks over the arena, locks to it and the boss music starts; a
step further the portcullis drops into the doorway behind the hero, the checkpoint stands past
it, and the fight begins as the hero walks on. Killing the boss finishes the level.
  level 20  the sand golem stands in the middle of the arena and throws boulders at the hero
  level 30  the ice giant drifts between four points under the ceiling and dives at the hero

Run it once to start the levels again from their block-outs; after that they are edited in Tiled.
    python3 tools/levels/build_boss_arenas.py [--preview]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from maplib import Level, Obj  # noqa: E402
from build_levels import H, G, frame, save_map  # noqa: E402

DOOR = 33         # the arena's left wall, with the doorway at its foot
FAR = 62          # the arena's right wall
CEILING = G - 10  # the last ceiling row: 9 rows of room over the floor


def arena(L, world, music):
    """The run-up and the walled arena with its look, gate, checkpoint and start trigger; returns
    the column where the fight starts."""
    L.ground(1, L.w - 2, G)
    frame(L, "backgrounds/" + world.capitalize(), {"desert": "#e8c48a", "ice": "#a9d4f0"}[world])
    # A boss level: the camera keeps the floor at the foot of the view, so the whole arena up to
    # its ceiling is in sight.
    L.props = [q for q in L.props if q["name"] not in ("LevelMapType.levelType", "CameraLimits.down")]
    L.map_prop("LevelMapType.levelType", "BossFight")
    L.map_prop("CameraLimits.down", 3.0)
    L.map_prop("WorldMusic.music", "audio/music/%s.wav" % world)
    L.put("player/Hero1", 3, G - 1, name="Hero")
    L.arc("level/Coin", 8, G - 2, 5, height=2)
    L.put("levels/Checkpoint", 16, G - 1, name="Checkpoint 1")
    L.line("level/Coin", 19, G - 2, 5)
    L.put("level/Heart", 27, G - 2, anchor="center")
    L.put("level/DartBundle", 29, G - 2, anchor="center")
    L.decorate(1, DOOR - 3)
    # the wall over the doorway (three rows high), the ceiling and the far wall
    L.stone(DOOR, DOOR, 0, G - 4)
    L.stone(DOOR, FAR, 0, CEILING)
    L.stone(FAR, L.w - 1, 0, G - 1)
    L.decorate(DOOR + 1, FAR - 1, chance=0.12)
    L.put("bosses/ArenaLook", DOOR + 2, G - 1, name="Arena Look",
          props={"CameraLookPoint.activeGate": False, "CameraLookPoint.newMusic": music})
    # the gate's trigger 3 columns in: its portcullis hangs over the doorway
    L.put("bosses/ArenaGate" + world.capitalize(), DOOR + 3, G - 1, name="Arena Gate")
    L.put("levels/Checkpoint", DOOR + 5, G - 1, name="Checkpoint 2")
    return DOOR + 7


def level_20():
    L = Level("level_20", 72, H, "desert", seed=20)
    start = arena(L, "desert", "audio/music/boss_desert.wav")
    golem = L.put("bosses/Golem", 50, G - 1, name="Golem")
    L.put("bosses/BossStart", start, G - 1, name="Boss Start", props={"BossStartTrigger.boss": Obj(golem)})
    return L


def level_30():
    L = Level("level_30", 72, H, "ice", seed=30)
    start = arena(L, "ice", "audio/music/boss_ice.wav")
    # the giant's points, all right of where the hero comes in, 4 and 6 units over the floor
    points = [L.put("bosses/FlightPoint", c, G - 1, dy=-dy, name="Flight Point %d" % (i + 1))
              for i, (c, dy) in enumerate(((46, 6), (51, 4), (55, 6), (59, 4)))]
    props = {"BOSS_3.PointBackUps[%d]" % i: Obj(p) for i, p in enumerate(points)}
    giant = L.put("bosses/Giant", 53, G - 1, dy=-5, name="Giant", props=props)
    L.put("bosses/BossStart", start, G - 1, name="Boss Start", props={"BossStartTrigger.boss": Obj(giant)})
    return L


def main():
    for make in (level_20, level_30):
        L = make()
        save_map(L)
        if "--preview" in sys.argv:
            print(L.name)
            print(L.preview())


if __name__ == "__main__":
    main()
