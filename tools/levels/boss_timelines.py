#!/usr/bin/env python3
"""Writes the finishing timelines of the desert's and the ice's boss arenas
(assets/levels/replays/level_20.input.json, level_30.input.json).

The golem stands still, so its timeline comes from a short plan: walk in until its stone body
stops the hero, then keep swinging. A plan is a list of steps, each (frames, keys held, keys
tapped every N frames): the timeline holds the first set of keys for that many frames and taps
the others (pressed for 4 frames) at the given period.

The giant comes down on the hero and flies off again, so its fight is searched for: after the walk
in, two seconds at a time, every move of the boss search (tools/levels/find_boss_timeline.py) is
tried with a second of swings after it, and the one that leaves the giant weakest for what the hero
lost is kept (a point of the hero's health counts --health-weight times a third of the giant's).
Every try replays the level headless through the level replay test of a Release build with tests.

    python3 tools/levels/boss_timelines.py [20] [30] [--build DIR] [--jobs N] [--health-weight W]

Check a timeline with the replay test:
    SB_REPLAY_TRACE=1 build/release/test_integration --gtest_filter='*Level30*'
"""
import argparse
import concurrent.futures
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import find_boss_timeline as fb  # noqa: E402

REPLAYS = os.path.join(fb.ROOT, "assets", "levels", "replays")
TAP = 4

PLANS = {
    # walk in through the look and on until the golem's stone body stops the hero, then keep
    # pushing against it and swing
    20: [(1100, ["RightArrow"], {}), (2400, ["RightArrow"], {"J": 12})],
}

WALK = {30: 600}  # frames the hero walks right before the search starts: into the arena
STEP = 120        # frames one searched move lasts: the move, then a second of swings
FLIER_MOVES = ["swing", "close", "jumpswing", "dart", "back", "hopback", "backdodge", "jump", "double", "wait"]


def plan_timeline(level, plan, seed=1):
    """The timeline of a plan, through the boss search's writer; a key held on from one step into
    the next stays down."""
    actions, f = [], 0
    for frames, held, taps in plan:
        for k in held:
            last = next((i for i, a in enumerate(actions) if a[1] == k and a[0] + a[2] == f), None)
            if last is None:
                actions.append((f, k, frames))
            else:
                actions[last] = (actions[last][0], k, actions[last][2] + frames)
        for k, period in taps.items():
            actions += [(t, k, TAP) for t in range(f, f + frames - TAP, period)]
        f += frames
    return fb.timeline(level, seed, sorted(actions))


def score(s, health_weight):
    if "hh" not in s:
        return -1e9
    if s["finished"]:
        return 1e9 - s["deaths"] * 1000
    bh = s["bh"] if s["bh"] is not None else 1000
    return -bh * 3 + s["hh"] * health_weight - s["deaths"] * 400 - (2000 if s["state"] == "Dead" else 0)


def search(level, build, jobs, health_weight, seed=1, steps=150):
    """A timeline that beats a flying boss, or None."""
    actions = [(0, "RightArrow", WALK[level])]
    f = WALK[level]
    s = fb.state(fb.run(build, level, fb.timeline(level, seed, actions), f))
    for step in range(steps):
        side = 1 if s.get("bx") is None or s["bx"] >= s["hx"] else -1
        tries = {k: fb.fix_overlaps(actions + fb.move(k, side, f) + fb.move("swing", side, f + STEP // 2))
                 for k in FLIER_MOVES}
        with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
            outs = dict(zip(tries, ex.map(
                lambda k: fb.run(build, level, fb.timeline(level, seed, tries[k]), f + STEP + 30), tries)))
        states = {k: fb.state(outs[k]) for k in tries}
        k = max(tries, key=lambda k: score(states[k], health_weight))
        actions, s = tries[k], states[k]
        print("step %3d  frame %5d  %-9s hero %s, boss %s" % (step, f, k, s.get("hh"), s.get("bh")), flush=True)
        if s["finished"]:
            return fb.timeline(level, seed, actions)
        f += STEP
    return None


def write(level, doc):
    path = os.path.join(REPLAYS, "level_%02d.input.json" % level)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=1)
        fh.write("\n")
    print("wrote", os.path.relpath(path))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", type=int, nargs="*", default=[20])
    ap.add_argument("--build", default=os.path.join(fb.ROOT, "build", "release"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--health-weight", type=float, default=3.0)
    a = ap.parse_args()
    for level in a.levels:
        if level in PLANS:
            write(level, plan_timeline(level, PLANS[level]))
        elif level in WALK:
            doc = search(level, os.path.abspath(a.build), a.jobs, a.health_weight)
            if doc:
                write(level, doc)
            else:
                print("level %d: no timeline found" % level)
        else:
            print("level %d is not a boss arena of this script" % level)


if __name__ == "__main__":
    main()
