#!/usr/bin/env python3
"""Writes the first boss's animator controller (assets/anim/boss1.controller.json) from the clips
of its atlas (assets/sprites/boss1.atlas.json, made by tools/make_boss_art.py).

The boss drives "speed", the bools "isDead", "isFlying", "isFlyingAttack", "boomerangAttack" and
the triggers "showup", "meleeAttack", "hit", "die", "disappear", "Throw", "SuperAttack",
"fallingAttack", "fallingAttackB", "SkillSpread", "tornadoAttack". The release frames call the
boss back: the punch lands (AnimMeleeAttack), the stones leave (AnimThrowAttack), the fan fires
(AnimSpreadAttack), the tornado goes (AnimTornatoAttack), the boomerang flies (AnimBoomerang).
Throwing and spreading are reachable from any state, so they also play while the boss hovers.

Run from anywhere:  python3 tools/gen_boss_controllers.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

BOOLS = ("isDead", "isFlying", "isFlyingAttack", "boomerangAttack")
TRIGGERS = ("showup", "meleeAttack", "hit", "die", "disappear", "Throw", "SuperAttack", "fallingAttack",
            "fallingAttackB", "SkillSpread", "tornadoAttack")


def cond(parameter, **op):
    c = {"parameter": parameter}
    c.update(op)
    return c


def clip(animations, name, anim, events=None, first_frame_only=False):
    a = animations[anim]
    frames = a["frames"][:1] if first_frame_only else a["frames"]
    out = {"name": name, "fps": a["fps"], "frames": frames}
    if events:
        length = len(frames) / a["fps"]
        out["events"] = [{"time": round(length * at, 4), "method": m} for at, m in events]
    return out


def boss1(animations):
    clips = [
        clip(animations, "idle", "boss1_idle"),
        clip(animations, "walk", "boss1_walk"),
        clip(animations, "punch", "boss1_attack", [(0.7, "AnimMeleeAttack")]),
        clip(animations, "hit", "boss1_hit"),
        clip(animations, "dead", "boss1_dead"),
        clip(animations, "showup", "boss1_showup"),
        clip(animations, "vanish", "boss1_vanish"),
        clip(animations, "throw", "boss1_throw", [(0.7, "AnimThrowAttack")]),
        clip(animations, "slam", "boss1_slam"),
        clip(animations, "hover", "boss1_hover"),
        clip(animations, "dive", "boss1_dive"),
        clip(animations, "spread", "boss1_spread", [(0.5, "AnimSpreadAttack")]),
        clip(animations, "tornado", "boss1_tornado", [(0.6, "AnimTornatoAttack")]),
        clip(animations, "boomerang", "boss1_boomerang", [(0.5, "AnimBoomerang")]),
    ]
    states = [{"name": n, "clip": c, "loop": loop} for n, c, loop in (
        ("Idle", "idle", True), ("Walk", "walk", True), ("Punch", "punch", False), ("Hit", "hit", False),
        ("Dead", "dead", False), ("Showup", "showup", False), ("Vanish", "vanish", False), ("Throw", "throw", False),
        ("Slam", "slam", False), ("Hover", "hover", True), ("Dive", "dive", True), ("Spread", "spread", False),
        ("Tornado", "tornado", False), ("Boomerang", "boomerang", False))]
    back = lambda s: {"from": s, "to": "Idle", "exitTime": 1}
    transitions = [
        {"from": "Idle", "to": "Walk", "conditions": [cond("speed", greater=0.1)]},
        {"from": "Walk", "to": "Idle", "conditions": [cond("speed", less=0.1)]},
        back("Punch"), back("Hit"), back("Showup"), back("Slam"), back("Tornado"),
        # a throw or a fan from the air goes back to hovering
        {"from": "Throw", "to": "Hover", "exitTime": 1, "conditions": [cond("isFlying", **{"is": True})]},
        {"from": "Spread", "to": "Hover", "exitTime": 1, "conditions": [cond("isFlying", **{"is": True})]},
        back("Throw"), back("Spread"),
        # lifting off (never from the middle of a throw: its release frame must come)
        {"from": "Idle", "to": "Hover", "conditions": [cond("isFlying", **{"is": True})]},
        {"from": "Walk", "to": "Hover", "conditions": [cond("isFlying", **{"is": True})]},
        {"from": "Hover", "to": "Dive", "conditions": [cond("isFlyingAttack", **{"is": True})]},
        {"from": "Hover", "to": "Idle", "conditions": [cond("isFlying", **{"is": False})]},
        {"from": "Dive", "to": "Idle", "conditions": [cond("isFlyingAttack", **{"is": False})]},
        {"from": "Boomerang", "to": "Idle", "exitTime": 1, "conditions": [cond("boomerangAttack", **{"is": False})]},
    ]
    # A hit flinches the boss, but never out of a wind-up whose release frame its attack waits for
    # (throw, fan, tornado, boomerang): cut off there, the attack would wait for good. Such a hit
    # shows its flinch once the wind-up is over.
    transitions += [{"from": s, "to": "Hit", "conditions": [cond("hit")]}
                    for s in ("Idle", "Walk", "Hit", "Showup", "Vanish", "Slam", "Hover")]
    any_states = [
        {"to": "Dead", "conditions": [cond("isDead", **{"is": True})]},
        {"to": "Dead", "conditions": [cond("die")]},
        {"to": "Showup", "conditions": [cond("showup")], "toSelf": True},
        {"to": "Vanish", "conditions": [cond("disappear")]},
        {"to": "Throw", "conditions": [cond("Throw")], "toSelf": True},
        {"to": "Spread", "conditions": [cond("SkillSpread")], "toSelf": True},
        {"to": "Slam", "conditions": [cond("SuperAttack")], "toSelf": True},
        {"to": "Slam", "conditions": [cond("fallingAttack")], "toSelf": True},
        {"to": "Slam", "conditions": [cond("fallingAttackB")], "toSelf": True},
        {"to": "Tornado", "conditions": [cond("tornadoAttack")]},
        {"to": "Boomerang", "conditions": [cond("boomerangAttack", **{"is": True})]},
        {"to": "Punch", "conditions": [cond("meleeAttack")], "toSelf": True},
    ]
    parameters = ([{"name": "speed", "type": "float"}] + [{"name": n, "type": "bool"} for n in BOOLS] +
                  [{"name": n, "type": "trigger"} for n in TRIGGERS])
    return {"atlas": "sprites/boss1", "parameters": parameters, "clips": clips, "defaultState": "Idle",
            "states": states, "transitions": transitions, "anyState": any_states}


def main():
    with open(os.path.join(ROOT, "assets", "sprites", "boss1.atlas.json")) as f:
        animations = json.load(f)["animations"]
    path = os.path.join(ROOT, "assets", "anim", "boss1.controller.json")
    with open(path, "w") as f:
        json.dump(boss1(animations), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
