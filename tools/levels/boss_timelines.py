#!/usr/bin/env python3
"""Writes the finishing timeline of the desert's boss arena (assets/levels/replays/level_20.input.json)
from a short plan: walk in, then stand and fight. The ice giant comes down on the hero and flies
off again, so its fight is searched for instead, second by second:
    python3 tools/levels/find_boss_timeline.py 30 --flier --health-weight 3 --walk 600

A plan is a list of steps, each (frames, keys held, keys tapped every N frames): the timeline
holds the first set of keys for that many frames and taps the others (pressed for 4 frames)
at the given period. Check a plan with the replay test:
    SB_REPLAY_TRACE=1 build/release/test_integration --gtest_filter='*Level20*'

Run: python3 tools/levels/boss_timelines.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", "replays")
TAP = 4

PLANS = {
    # walk in through the look and on until the golem's stone body stops the hero, then keep
    # pushing against it and swing
    20: [(1100, ["RightArrow"], {}), (2400, ["RightArrow"], {"J": 12})],
}


def timeline(level, plan, seed=1):
    events = {}

    def at(frame, kind, key):
        events.setdefault(frame, {}).setdefault(kind, []).append(key)

    f = 0
    for frames, held, taps in plan:
        for k in held:
            at(f, "down", k)
            at(f + frames, "up", k)
        for k, period in taps.items():
            for t in range(f, f + frames - TAP, period):
                at(t, "down", k)
                at(t + TAP, "up", k)
        f += frames
    out = []
    for frame in sorted(events):
        # a key let go and pressed again on the same frame simply stays held
        ups = [k for k in events[frame].get("up", []) if k not in events[frame].get("down", [])]
        downs = [k for k in events[frame].get("down", []) if k not in events[frame].get("up", [])]
        e = {"frame": frame}
        if ups:
            e["up"] = ups
        if downs:
            e["down"] = downs
        if ups or downs:
            out.append(e)
    return {"seed": seed, "level": level, "frames": out}


def main():
    for level, plan in PLANS.items():
        path = os.path.join(ROOT, "level_%02d.input.json" % level)
        with open(path, "w") as f:
            json.dump(timeline(level, plan), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
