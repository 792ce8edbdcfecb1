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
    if "is_" in op:  # a bool's test
        op["is"] = op.pop("is_")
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


def smart(animations, kind, walk, attack=None, attack_trigger=None, attack_events=None, idle_walks=False,
          dead=None, extra_parameters=()):
    """A smart walker: idle (the walk's first frame, or the walk itself for flyers), walk, an
    attack, hit and dead."""
    clips = [clip(animations, "idle", "%s_%s" % (kind, walk), first_frame_only=not idle_walks),
             clip(animations, "walk", "%s_%s" % (kind, walk)),
             clip(animations, "hit", "%s_hit" % kind),
             clip(animations, "dead", dead or "%s_dead" % kind)]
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
    return {"atlas": "sprites/enemies", "parameters": SMART_PARAMETERS + list(extra_parameters), "clips": clips,
            "defaultState": "Idle", "states": states, "transitions": transitions, "anyState": any_states}


def bomber(animations):
    """The bomber walks like a smart walker; "bomberBlinking" sets it blinking until it blows."""
    doc = smart(animations, "bomber", "walk", dead="bomber_hit",
                extra_parameters=[{"name": "bomberBlinking", "type": "trigger"}])
    doc["clips"].append(clip(animations, "blink", "bomber_blink"))
    doc["states"].append({"name": "Blink", "clip": "blink", "loop": True})
    doc["anyState"].insert(0, {"to": "Blink", "conditions": [cond("bomberBlinking")]})
    return doc


def simple(animations, kind, walk, hit=True, dead=True):
    """The small patrolling kinds: walk (or fly) in a loop, the triggers "hit" and "die"."""
    clips = [clip(animations, "walk", "%s_%s" % (kind, walk))]
    states = [{"name": "Walk", "clip": "walk", "loop": True}]
    transitions, any_states = [], []
    if hit:
        clips.append(clip(animations, "hit", "%s_hit" % kind))
        states.append({"name": "Hit", "clip": "hit", "loop": False})
        transitions.append({"from": "Hit", "to": "Walk", "exitTime": 1})
        any_states.append({"to": "Hit", "conditions": [cond("hit")], "toSelf": True})
    if dead:
        clips.append(clip(animations, "dead", "%s_dead" % kind))
        states.append({"name": "Dead", "clip": "dead", "loop": False})
        any_states.insert(0, {"to": "Dead", "conditions": [cond("die")]})
    params = [{"name": n, "type": "trigger"} for n in ("hit", "die")]
    return {"atlas": "sprites/enemies", "parameters": params, "clips": clips, "defaultState": "Walk",
            "states": states, "transitions": transitions, "anyState": any_states}


def shell_snail(animations):
    """The snail that hides: "hit" (a bool) holds it in its shell, "shake" rocks the shell before
    it comes out."""
    clips = [clip(animations, "crawl", "snail_crawl"), clip(animations, "hide", "snail_hide"),
             clip(animations, "shake", "snail_shake"), clip(animations, "dead", "snail_dead")]
    states = [{"name": "Crawl", "clip": "crawl", "loop": True}, {"name": "Hide", "clip": "hide", "loop": True},
              {"name": "Shake", "clip": "shake", "loop": True}, {"name": "Dead", "clip": "dead", "loop": False}]
    transitions = [{"from": "Crawl", "to": "Hide", "conditions": [cond("hit", is_=True)]},
                   {"from": "Hide", "to": "Shake", "conditions": [cond("shake")]},
                   {"from": "Hide", "to": "Crawl", "conditions": [cond("hit", is_=False)]},
                   {"from": "Shake", "to": "Crawl", "conditions": [cond("hit", is_=False)]}]
    params = [{"name": "hit", "type": "bool"}, {"name": "shake", "type": "trigger"}, {"name": "die", "type": "trigger"}]
    return {"atlas": "sprites/enemies", "parameters": params, "clips": clips, "defaultState": "Crawl",
            "states": states, "transitions": transitions,
            "anyState": [{"to": "Dead", "conditions": [cond("die")]}]}


def frog(animations):
    """The frog sits, then on "jump" plays its jump; the take-off frame calls AnimJump. It lands
    back to sitting once "isGrounded" says so."""
    clips = [clip(animations, "idle", "frog_idle"), clip(animations, "jump", "frog_jump", [(0.5, "AnimJump")]),
             clip(animations, "dead", "frog_dead")]
    states = [{"name": "Idle", "clip": "idle", "loop": True}, {"name": "Jump", "clip": "jump", "loop": False},
              {"name": "Dead", "clip": "dead", "loop": False}]
    transitions = [{"from": "Idle", "to": "Jump", "conditions": [cond("jump")]},
                   {"from": "Jump", "to": "Idle", "exitTime": 1, "conditions": [cond("isGrounded", is_=True)]}]
    params = [{"name": "jump", "type": "trigger"}, {"name": "isGrounded", "type": "bool"},
              {"name": "die", "type": "trigger"}]
    return {"atlas": "sprites/enemies", "parameters": params, "clips": clips, "defaultState": "Idle",
            "states": states, "transitions": transitions,
            "anyState": [{"to": "Dead", "conditions": [cond("die")]}]}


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
        # the thrower lobs a bomb at the last frame of its swing; the summoner raises its staff
        "enemy_thrower": smart(animations, "thrower", "walk", "throw", "throw", [(0.7, "AnimThrow")]),
        "enemy_summoner": smart(animations, "summoner", "walk", "call", "callMinion", [(0.8, "AnimCallMinion")]),
        "enemy_bomber": bomber(animations),
        "enemy_beetle": simple(animations, "beetle", "walk"),
        "enemy_bird": simple(animations, "bird", "fly"),
        "enemy_wasp": simple(animations, "wasp", "fly", hit=False, dead=False),
        "enemy_spider": simple(animations, "spider", "hang", hit=False, dead=False),
        "enemy_shell_snail": shell_snail(animations),
        "enemy_frog": frog(animations),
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
