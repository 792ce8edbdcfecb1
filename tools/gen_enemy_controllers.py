#!/usr/bin/env python3
"""Writes the animator controllers of the walking enemies (assets/anim/enemy_<kind>.controller.json)
from the clips of the enemy atlas (assets/sprites/enemies.atlas.json, made by tools/make_enemies.py).

The smart walkers are driven by "speed", "isRunning", "parachute", "eating" and the triggers
"shoot", "melee", "throw", "callMinion", "hit", "die", "spawn" and "rushIntoPlayer"; their attack
clips call the walker back at the frame where the shot leaves or the swing lands (AnimShoot,
AnimMeleeAttackStart / AnimMeleeAttackEnd). The simple walker and turret use "speed" and the
triggers "attack", "throw", "spawn", "hurt" and "die"; its firing clip calls AnimFire.

Run from anywhere:  python3 tools/gen_enemy_controllers.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

SMART_PARAMETERS = [
    {"name": "speed", "type": "float"},
    {"name": "isRunning", "type": "bool"},
    {"name": "parachute", "type": "bool"},
    {"name": "eating", "type": "bool"},
] + [{"name": n, "type": "trigger"} for n in
     ("shoot", "melee", "throw", "callMinion", "hit", "die", "spawn", "rushIntoPlayer")]

GROUNDED_PARAMETERS = [{"name": "speed", "type": "float"}] + [
    {"name": n, "type": "trigger"} for n in ("attack", "throw", "spawn", "hurt", "die")]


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


def smart(animations, kind, walk, attack=None, attack_trigger=None, attack_events=None, idle_walks=False):
    """A smart walker: idle (the walk's first frame, or the walk itself for flyers), walk, an
    attack, hit and dead."""
    clips = [clip(animations, "idle", "%s_%s" % (kind, walk), first_frame_only=not idle_walks),
             clip(animations, "walk", "%s_%s" % (kind, walk)),
             clip(animations, "hit", "%s_hit" % kind),
             clip(animations, "dead", "%s_dead" % kind)]
    states = [{"name": "Idle", "clip": "idle", "loop": True}, {"name": "Walk", "clip": "walk", "loop": True},
              {"name": "Hit", "clip": "hit", "loop": False}, {"name": "Dead", "clip": "dead", "loop": False}]
    transitions = [
        {"from": "Idle", "to": "Walk", "conditions": [cond("speed", greater=0.1)]},
        {"from": "Walk", "to": "Idle", "conditions": [cond("speed", less=0.1)]},
        {"from": "Hit", "to": "Idle", "exitTime": 1},
    ]
    any_states = [{"to": "Dead", "conditions": [cond("die")]},
                  {"to": "Hit", "conditions": [cond("hit")], "toSelf": True}]
    if attack:
        clips.append(clip(animations, "attack", "%s_%s" % (kind, attack), attack_events))
        states.append({"name": "Attack", "clip": "attack", "loop": False})
        transitions.append({"from": "Attack", "to": "Idle", "exitTime": 1})
        any_states.append({"to": "Attack", "conditions": [cond(attack_trigger)], "toSelf": True})
    return {"atlas": "sprites/enemies", "parameters": SMART_PARAMETERS, "clips": clips, "defaultState": "Idle",
            "states": states, "transitions": transitions, "anyState": any_states}


def grounded_turret(animations, kind):
    clips = [clip(animations, "idle", "%s_idle" % kind),
             clip(animations, "fire", "%s_fire" % kind, [(0.5, "AnimFire")]),
             clip(animations, "hit", "%s_hit" % kind),
             clip(animations, "dead", "%s_dead" % kind)]
    states = [{"name": "Idle", "clip": "idle", "loop": True}, {"name": "Fire", "clip": "fire", "loop": False},
              {"name": "Hurt", "clip": "hit", "loop": False}, {"name": "Dead", "clip": "dead", "loop": False}]
    transitions = [{"from": "Fire", "to": "Idle", "exitTime": 1}, {"from": "Hurt", "to": "Idle", "exitTime": 1}]
    any_states = [{"to": "Dead", "conditions": [cond("die")]},
                  {"to": "Hurt", "conditions": [cond("hurt")], "toSelf": True},
                  {"to": "Fire", "conditions": [cond("throw")], "toSelf": True}]
    return {"atlas": "sprites/enemies", "parameters": GROUNDED_PARAMETERS, "clips": clips, "defaultState": "Idle",
            "states": states, "transitions": transitions, "anyState": any_states}


def main():
    with open(os.path.join(ROOT, "assets", "sprites", "enemies.atlas.json")) as f:
        animations = json.load(f)["animations"]
    controllers = {
        # the forest walker swings its club: the hit lands mid-swing, the window closes at the end
        "enemy_walker": smart(animations, "walker", "walk", "attack", "melee",
                              [(0.5, "AnimMeleeAttackStart"), (0.95, "AnimMeleeAttackEnd")]),
        # the shooter puffs its blowpipe: the dart leaves on the second frame
        "enemy_shooter": smart(animations, "shooter", "walk", "shoot", "shoot", [(0.5, "AnimShoot")]),
        # the flyer spits sparks from the air
        "enemy_flyer": smart(animations, "bird", "fly", "spit", "shoot", [(0.5, "AnimShoot")], idle_walks=True),
        # the snail only crawls
        "enemy_snail": smart(animations, "snail", "crawl"),
        "enemy_turret": grounded_turret(animations, "turret"),
    }
    out_dir = os.path.join(ROOT, "assets", "anim")
    os.makedirs(out_dir, exist_ok=True)
    for name, doc in controllers.items():
        path = os.path.join(out_dir, name + ".controller.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
