#!/usr/bin/env python3
"""Writes the hero's animator controllers (assets/anim/hero<N>.controller.json) from the clips of
the hero atlas (assets/sprites/hero.atlas.json, made by tools/make_hero.py).

The parameters are the ones the hero's code drives: "speed", "height_speed", "isGrounded",
"isWall", "isDogging"/"isDoggingSkill", the swing counter "combo_" and the triggers
"doubleJump", "sitDown", "range_attack", "hurt", "dead", "finish" and "reset".

Run from anywhere:  python3 tools/gen_anim_controllers.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

# state name -> clip suffix in the atlas
STATES = [
    ("Idle", "idle"), ("Run", "run"), ("Jump", "jump"), ("Fall", "fall"), ("DoubleJump", "double_jump"),
    ("WallSlide", "wall_slide"), ("Dodge", "dodge"), ("Swing1", "swing1"), ("Swing2", "swing2"),
    ("Throw", "throw"), ("Hurt", "hurt"), ("Dead", "dead"), ("Finish", "finish"), ("SitDown", "sit_down"),
]

PARAMETERS = [
    {"name": "speed", "type": "float"},
    {"name": "height_speed", "type": "float"},
    {"name": "isGrounded", "type": "bool", "default": True},
    {"name": "isWall", "type": "bool"},
    {"name": "isDogging", "type": "bool"},
    {"name": "isDoggingSkill", "type": "bool"},
    {"name": "combo_", "type": "int"},
] + [{"name": t, "type": "trigger"} for t in
     ("doubleJump", "sitDown", "range_attack", "hurt", "dead", "finish", "reset")]


def cond(parameter, **op):
    c = {"parameter": parameter}
    c.update(op)
    return c


def t(frm, to, *conditions, exit_time=None):
    out = {"from": frm, "to": to}
    if conditions:
        out["conditions"] = list(conditions)
    if exit_time is not None:
        out["exitTime"] = exit_time
    return out


def any_state(to, *conditions, to_self=False):
    out = {"to": to, "conditions": list(conditions)}
    if to_self:
        out["toSelf"] = True
    return out


def controller(variant, animations):
    clips = []
    for _, suffix in STATES:
        a = animations["hero%d_%s" % (variant, suffix)]
        clip = {"name": suffix, "fps": a["fps"], "frames": a["frames"]}
        length = len(a["frames"]) / a["fps"]
        if suffix in ("swing1", "swing2"):
            combo = 1 if suffix == "swing1" else 2
            clip["events"] = [
                {"time": 0, "method": "PlaySoundAttack", "arg": combo},
                {"time": round(length * 0.4, 4), "method": "Check4Hit"},
                {"time": round(length, 4), "method": "ComboEnd"},
            ]
        clips.append(clip)

    loops = {"Jump": False, "DoubleJump": False, "Swing1": False, "Swing2": False, "Throw": False,
             "Hurt": False, "Dead": False, "SitDown": False}
    states = [{"name": s, "clip": c, "loop": loops.get(s, True)} for s, c in STATES]

    grounded, airborne = cond("isGrounded", **{"is": True}), cond("isGrounded", **{"is": False})
    transitions = [
        t("Idle", "Run", cond("speed", greater=0.1)),
        t("Run", "Idle", cond("speed", less=0.1)),
    ]
    for s in ("Idle", "Run"):
        transitions += [t(s, "Jump", airborne, cond("height_speed", greater=0)),
                        t(s, "Fall", airborne, cond("height_speed", less=0.01))]
    transitions += [
        t("Jump", "Fall", cond("height_speed", less=0)),
        t("Jump", "Idle", grounded),
        t("Fall", "Idle", grounded),
        t("DoubleJump", "Idle", grounded),
        t("DoubleJump", "Fall", exit_time=1),
    ]
    for s in ("Jump", "Fall", "DoubleJump"):
        transitions.append(t(s, "WallSlide", cond("isWall", **{"is": True})))
    transitions += [
        t("WallSlide", "Idle", grounded),
        t("WallSlide", "Fall", cond("isWall", **{"is": False})),
        t("Dodge", "Idle", cond("isDogging", **{"is": False}), cond("isDoggingSkill", **{"is": False})),
        t("Swing1", "Swing2", cond("combo_", equals=2)),
        t("Swing1", "Idle", exit_time=1),
        t("Swing2", "Idle", exit_time=1),
        t("Throw", "Idle", exit_time=1),
        t("Hurt", "Idle", exit_time=1),
        t("SitDown", "Idle", exit_time=1),
    ]
    any_states = [
        any_state("Idle", cond("reset"), to_self=True),
        any_state("Dead", cond("dead")),
        any_state("Finish", cond("finish")),
        any_state("Hurt", cond("hurt"), to_self=True),
        any_state("Dodge", cond("isDogging", **{"is": True})),
        any_state("Dodge", cond("isDoggingSkill", **{"is": True})),
        any_state("Swing1", cond("combo_", equals=1)),
        any_state("Throw", cond("range_attack"), to_self=True),
        any_state("DoubleJump", cond("doubleJump"), to_self=True),
        any_state("SitDown", cond("sitDown")),
    ]
    return {
        "atlas": "sprites/hero",
        "parameters": PARAMETERS,
        "clips": clips,
        "defaultState": "Idle",
        "states": states,
        "transitions": transitions,
        "anyState": any_states,
    }


def main():
    with open(os.path.join(ROOT, "assets", "sprites", "hero.atlas.json")) as f:
        animations = json.load(f)["animations"]
    out_dir = os.path.join(ROOT, "assets", "anim")
    os.makedirs(out_dir, exist_ok=True)
    variant = 1
    while "hero%d_idle" % variant in animations:
        path = os.path.join(out_dir, "hero%d.controller.json" % variant)
        with open(path, "w") as f:
            json.dump(controller(variant, animations), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))
        variant += 1


if __name__ == "__main__":
    main()
