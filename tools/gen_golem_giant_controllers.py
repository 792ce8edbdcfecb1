#!/usr/bin/env python3
"""Writes the animator controllers of the desert golem and the ice giant
(assets/anim/boss_golem.controller.json, boss_giant.controller.json) from the clips of
assets/sprites/golem_giant.atlas.json (made by tools/make_golem_giant.py).

The golem stands idle until the trigger "Attack" plays its throw once; the throw's third frame,
where the boulder leaves the fist, calls ThrowStone. The giant flies, shows its dive while the
bool "dive" is set, and both fall to their "Dead" pose on the trigger of that name.

Run from anywhere:  python3 tools/gen_golem_giant_controllers.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
ATLAS = "sprites/golem_giant"


def clip(animations, name, anim, events=None):
    a = animations[anim]
    out = {"name": name, "fps": a["fps"], "frames": a["frames"]}
    if events:
        out["events"] = [{"time": round(frame / a["fps"], 4), "method": m} for frame, m in events]
    return out


def golem(animations):
    return {
        "atlas": ATLAS,
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Dead", "type": "trigger"}],
        "clips": [clip(animations, "idle", "golem_idle"),
                  clip(animations, "throw", "golem_throw", [(2, "ThrowStone")]),
                  clip(animations, "dead", "golem_dead")],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "idle", "loop": True}, {"name": "Throw", "clip": "throw", "loop": False},
                   {"name": "Dead", "clip": "dead", "loop": False}],
        "transitions": [{"from": "Throw", "to": "Idle", "exitTime": 1},
                        {"from": "Idle", "to": "Throw", "conditions": [{"parameter": "Attack"}]}],
        "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead"}]}],
    }


def giant(animations):
    return {
        "atlas": ATLAS,
        "parameters": [{"name": "dive", "type": "bool"}, {"name": "Dead", "type": "trigger"}],
        "clips": [clip(animations, "fly", "giant_fly"), clip(animations, "dive", "giant_dive"),
                  clip(animations, "dead", "giant_dead")],
        "defaultState": "Fly",
        "states": [{"name": "Fly", "clip": "fly", "loop": True}, {"name": "Dive", "clip": "dive", "loop": True},
                   {"name": "Dead", "clip": "dead", "loop": False}],
        "transitions": [{"from": "Fly", "to": "Dive", "conditions": [{"parameter": "dive", "is": True}]},
                        {"from": "Dive", "to": "Fly", "conditions": [{"parameter": "dive", "is": False}]}],
        "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead"}]}],
    }


def main():
    with open(os.path.join(ROOT, "assets", "sprites", "golem_giant.atlas.json")) as f:
        animations = json.load(f)["animations"]
    out_dir = os.path.join(ROOT, "assets", "anim")
    for name, doc in (("boss_golem", golem(animations)), ("boss_giant", giant(animations))):
        path = os.path.join(out_dir, name + ".controller.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
