#!/usr/bin/env python3
"""Searches for an input timeline that runs a level from its start to its finish flag.

The hero holds Right; where a run dies or stops short, the search tries jumps (single and
double) and short waits just before that place, keeps the change that gets furthest, and goes
on from there. Every try replays the level headless through the level replay test, many at
once. The result is written where the replay test reads it (assets/levels/replays).

    python3 tools/levels/find_timeline.py LEVEL [--build DIR] [--jobs N]

DIR holds a built test_integration (a Release build with tests on is quickest).
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

FRAME = re.compile(r"frame\s+(\d+)\s+hero at \(([-\d.]+), ([-\d.]+)\), health (\d+), state (\w+)")
DEATH = re.compile(r"frame\s+(\d+)\s+death: .*the frame before: hero at \(([-\d.]+), ([-\d.]+)\)")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class Plan:
    def __init__(self, end, jumps=(), pauses=()):
        self.end = end
        self.jumps = sorted(jumps)    # (frame, frames held)
        self.pauses = sorted(pauses)  # (frame, frames with Right released)

    def with_jump(self, f, n):
        return Plan(self.end, self.jumps + [(f, n)], self.pauses)

    def with_pause(self, f, n):
        return Plan(self.end, self.jumps, self.pauses + [(f, n)])

    def valid(self):
        last = -1
        for f, n in self.jumps:
            if f <= last + 1:
                return False
            last = f + n
        last = -1
        for f, n in self.pauses:
            if f <= last + 1:
                return False
            last = f + n
        return True

    def timeline(self, level, seed):
        ev = {}

        def add(f, kind, key):
            ev.setdefault(f, {"down": [], "up": []})[kind].append(key)

        add(0, "down", "RightArrow")
        for f, n in self.pauses:
            add(f, "up", "RightArrow")
            add(f + n, "down", "RightArrow")
        for f, n in self.jumps:
            add(f, "down", "Space")
            add(f + n, "up", "Space")
        add(self.end, "up", "RightArrow")
        frames = []
        for f in sorted(ev):
            e = {"frame": f}
            for k in ("down", "up"):
                if ev[f][k]:
                    e[k] = ev[f][k]
            frames.append(e)
        return {"seed": seed, "level": level, "frames": frames}


def run(build, level, plan, seed):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(plan.timeline(level, seed), f)
        path = f.name
    env = dict(os.environ, SB_REPLAY_TRACE="1", SB_REPLAY_TIMELINE=path)
    out = subprocess.run([os.path.join(build, "test_integration"),
                          "--gtest_filter=*LevelReplay*Level%02d" % level],
                         capture_output=True, text=True, env=env).stdout
    os.unlink(path)
    return Outcome(out)


class Outcome:
    def __init__(self, text):
        self.finished = "[  PASSED  ] 1 test" in text
        self.trail = [(int(m[0]), float(m[1]), float(m[2]), m[4]) for m in FRAME.findall(text)]
        self.deaths = [(int(m[0]), float(m[1]), float(m[2])) for m in DEATH.findall(text)]
        alive = [t for t in self.trail if not self.deaths or t[0] < self.deaths[0][0]]
        self.best_x = max([t[1] for t in alive] + [d[1] for d in self.deaths[:1]] + [0.0])
        self.fail_frame = self.deaths[0][0] if self.deaths else self.stuck_frame(alive)

    def stuck_frame(self, alive):
        # where the run stopped getting further for good
        best, at = -1e9, 0
        for f, x, _, _ in alive:
            if x > best + 0.3:
                best, at = x, f
        return at + 60

    def score(self):
        return 1e9 if self.finished else self.best_x


def candidates(plan, fail):
    out = []
    lo = max(0, fail - 100)
    for f in range(lo, fail, 4):
        for n in (8, 16, 24):
            out.append(plan.with_jump(f, n))
            for gap in (4, 12):
                out.append(plan.with_jump(f, n).with_jump(f + n + gap, 16))
    for f in range(max(0, fail - 120), fail, 10):
        for n in (20, 40, 60, 90, 120, 180, 240, 300):
            out.append(plan.with_pause(f, n))
    # an earlier change may be what goes wrong here (a jump over a switch that should be stood on)
    for i, (f, n) in enumerate(plan.jumps):
        if fail - 300 <= f < fail:
            out.append(Plan(plan.end, plan.jumps[:i] + plan.jumps[i + 1:], plan.pauses))
    return [p for p in out if p.valid()]


def rides(plan, fail):
    """Two changes at once, for what one cannot show: wait for a platform and then ride it
    standing still, or jump onto a moving one and ride it."""
    out = []
    for f in range(max(0, fail - 150), fail, 30):
        # a platform on its rounds may be a whole cycle away
        for n in range(20, 721, 25):
            for k in (10, 30):
                for m in (150, 270, 390):
                    out.append(plan.with_pause(f, n).with_pause(f + n + k, m))
    for f in range(max(0, fail - 150), fail, 10):
        for k in (6, 14, 24):
            for m in (90, 150, 210, 270):
                out.append(plan.with_jump(f, 16).with_pause(f + k, m))
    return [p for p in out if p.valid()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "reltest"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--end", type=int, default=12000)
    ap.add_argument("--rounds", type=int, default=40)
    a = ap.parse_args()
    out_path = os.path.join(ROOT, "assets", "levels", "replays", "level_%02d.input.json" % a.level)
    plan = Plan(a.end)
    if os.path.exists(out_path):
        plan = from_file(out_path, a.end)
    now = run(a.build, a.level, plan, a.seed)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for round_ in range(a.rounds):
            print("round %d: best x %.2f, fails at frame %d, finished %s" %
                  (round_, now.best_x, now.fail_frame, now.finished), flush=True)
            if now.finished:
                break
            # A try only has to show it gets past this place: its run stops a while after it.
            plan.end = min(a.end, now.fail_frame + 900)
            tries = candidates(plan, now.fail_frame)
            results = list(pool.map(lambda p: (run(a.build, a.level, p, a.seed), p), tries))
            best = max(results, key=lambda r: (r[0].score(), -len(r[1].jumps) - len(r[1].pauses)))
            if best[0].score() <= now.score() + 0.05:
                print("  single changes do not help; trying rides", flush=True)
                results = list(pool.map(lambda p: (run(a.build, a.level, p, a.seed), p),
                                        rides(plan, now.fail_frame)))
                best = max(results, key=lambda r: (r[0].score(), -len(r[1].jumps) - len(r[1].pauses)))
            if best[0].score() <= now.score() + 0.05:
                print("no try gets further than x %.2f" % now.best_x)
                break
            now, plan = best
            plan.end = a.end
            now = run(a.build, a.level, plan, a.seed)
            save(out_path, plan, now, a)
    save(out_path, plan, now, a)


def save(out_path, plan, now, a):
    if now.finished:
        last = max([t[0] for t in now.trail] + [0])
        plan = Plan(min(plan.end, last + 60), plan.jumps, plan.pauses)
    with open(out_path, "w") as f:
        json.dump(plan.timeline(a.level, a.seed), f, indent=1)
        f.write("\n")
    print("wrote %s (finished: %s)" % (out_path, now.finished), flush=True)


def from_file(path, end):
    """Reads back a timeline this tool wrote, to go on searching from it."""
    with open(path) as f:
        data = json.load(f)
    jumps, pauses, down = [], [], {}
    for e in data.get("frames", []):
        for k in e.get("down", []):
            down[k] = e["frame"]
        for k in e.get("up", []):
            if k == "Space" and k in down:
                start = down.pop(k)
                jumps.append((start, e["frame"] - start))
            elif k == "RightArrow":
                down["_released"] = e["frame"]
        if "RightArrow" in e.get("down", []) and "_released" in down:
            r = down.pop("_released")
            pauses.append((r, e["frame"] - r))
    return Plan(end, jumps, pauses)


if __name__ == "__main__":
    main()
