#!/usr/bin/env python3
"""Writes the animator controllers of the small enemy kinds (assets/anim/creature_<kind>.controller.json)
from the clips of the enemy atlases (sprites/enemies and sprites/creatures).

- hider: "showUp" (bool) brings it out of its pot, the trigger "throw" plays the throw, whose
  release frame calls AnimThrow.
- flame: the trigger "fire" plays one burst; its last frame calls Stopped.
- worm, swimming fish and lava ball are moved by their clips: a track on their "Body" (or "Ball")
  child lifts, swims or throws them, and the frames go to that child's picture.
- the leaping fish, the hanging monster, the fire spirit and the chaser loop one clip.

Run from anywhere:  python3 tools/gen_creature_controllers.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")


def load(atlas):
    with open(os.path.join(ROOT, "assets", "sprites", atlas + ".atlas.json")) as f:
        return json.load(f)["animations"]


def cond(parameter, **op):
    c = {"parameter": parameter}
    c.update(op)
    return c


def clip(animations, name, anim, events=None, repeat=1, length=None, tracks=None):
    a = animations[anim]
    frames = a["frames"] * repeat
    out = {"name": name, "fps": a["fps"], "frames": frames}
    natural = len(frames) / a["fps"]
    if length is not None:
        out["length"] = length
    if events:
        total = length if length is not None else natural
        out["events"] = [{"time": round(total * at, 4), "method": m} for at, m in events]
    if tracks:
        out["tracks"] = tracks
    return out


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": list(v)} for t, v in keys]}


def looping(atlas, anim, name="idle"):
    animations = load(atlas)
    return {"atlas": "sprites/" + atlas, "parameters": [], "clips": [clip(animations, name, anim)],
            "defaultState": "Idle", "states": [{"name": "Idle", "clip": name, "loop": True}],
            "transitions": [], "anyState": []}


def hider():
    animations = load("enemies")
    return {
        "atlas": "sprites/enemies",
        "parameters": [{"name": "showUp", "type": "bool"}, {"name": "throw", "type": "trigger"}],
        "clips": [clip(animations, "hidden", "hider_hidden"), clip(animations, "peek", "hider_peek"),
                  # the stone leaves the hand on the second frame
                  clip(animations, "throw", "hider_throw", [(0.5, "AnimThrow")])],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "hidden", "loop": True}, {"name": "Peek", "clip": "peek", "loop": True},
                   {"name": "Throw", "clip": "throw", "loop": False}],
        "transitions": [{"from": "Hidden", "to": "Peek", "conditions": [cond("showUp", **{"is": True})]},
                        {"from": "Peek", "to": "Hidden", "conditions": [cond("showUp", **{"is": False})]},
                        {"from": "Throw", "to": "Peek", "exitTime": 1}],
        "anyState": [{"to": "Throw", "conditions": [cond("throw")], "toSelf": False}],
    }


def flame():
    animations = load("enemies")
    # one burst: the jet flickers three times over, then goes out on its last frame
    return {
        "atlas": "sprites/enemies",
        "parameters": [{"name": "fire", "type": "trigger"}],
        "clips": [clip(animations, "off", "flame_off"), clip(animations, "fire", "flame_fire", [(0.97, "Stopped")], repeat=3)],
        "defaultState": "Off",
        "states": [{"name": "Off", "clip": "off", "loop": True}, {"name": "Fire", "clip": "fire", "loop": False}],
        "transitions": [{"from": "Fire", "to": "Off", "exitTime": 1}],
        "anyState": [{"to": "Fire", "conditions": [cond("fire")], "toSelf": False}],
    }


def moved(atlas, anim, length, tracks):
    animations = load(atlas)
    a = animations[anim]
    repeat = max(1, int(round(length * a["fps"] / len(a["frames"]))))
    return {"atlas": "sprites/" + atlas, "parameters": [],
            "clips": [clip(animations, "cycle", anim, repeat=repeat, length=length, tracks=tracks)],
            "defaultState": "Cycle", "states": [{"name": "Cycle", "clip": "cycle", "loop": True}],
            "transitions": [], "anyState": []}


def worm():
    # hidden (flattened just under the sand), up for 1.5 s, down again, hidden for 1.2 s
    low, up = (1, 0.02), (1, 1)
    return moved("creatures", "worm_wiggle", 4.0, [
        track("Body", "scale", [(0, low), (0.3, low), (0.8, up), (2.3, up), (2.8, low), (4.0, low)]),
        track("Body", "position", [(0, (0, -0.1)), (0.3, (0, -0.1)), (0.5, (0, 0)), (2.6, (0, 0)), (2.8, (0, -0.1)),
                                   (4.0, (0, -0.1))]),
    ])


def swimmer():
    # swims 3 units right and back, turning at each end
    return moved("enemies", "fish_swim", 6.0, [
        track("Body", "position", [(0, (0, 0)), (1.5, (1.5, 0.2)), (2.9, (3, 0)), (4.5, (1.5, -0.2)), (5.9, (0, 0)),
                                   (6.0, (0, 0))]),
        track("Body", "scale", [(0, (1, 1)), (2.9, (1, 1)), (3.0, (-1, 1)), (5.9, (-1, 1)), (6.0, (1, 1))]),
    ])


def lava():
    # thrown up 4 units out of the lava and back, then a rest under the surface
    keys = [(0, (0, -0.7))]
    for i in range(1, 11):
        u = i / 10
        keys.append((round(0.1 + 1.6 * u, 3), (0, round(-0.7 + 4.7 * 4 * u * (1 - u), 3))))
    keys.append((1.7, (0, -0.7)))
    keys.append((2.8, (0, -0.7)))
    return moved("creatures", "lava_idle", 2.8, [track("Ball", "position", keys)])


def splash():
    animations = load("creatures")
    return {"atlas": "sprites/creatures", "parameters": [], "clips": [clip(animations, "burst", "splash_burst")],
            "defaultState": "Burst", "states": [{"name": "Burst", "clip": "burst", "loop": False}],
            "transitions": [], "anyState": []}


def main():
    controllers = {
        "creature_hider": hider(),
        "creature_flame": flame(),
        "creature_worm": worm(),
        "creature_swimmer": swimmer(),
        "creature_lava": lava(),
        "creature_leaper": looping("enemies", "fish_swim"),
        "creature_hanger": looping("creatures", "hanger_idle"),
        "creature_spirit": looping("creatures", "spirit_float"),
        "creature_chaser": looping("creatures", "chaser_roll"),
        "creature_splash": splash(),
    }
    out_dir = os.path.join(ROOT, "assets", "anim")
    for name, doc in controllers.items():
        path = os.path.join(out_dir, name + ".controller.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
