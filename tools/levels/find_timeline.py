#!/usr/bin/env python3
"""Searches for an input timeline that plays a level from its start to its finish flag, or one
that collects the level's three scrolls on the way (--scrolls).

The route is a list of places to reach in turn: the scrolls (read from the map, in the order of
their x unless --route says otherwise), points the author gives, and the finish flag last. The
hero heads for the next place; where a run dies or stops getting closer, the search tries changes
just before that place: jumps (single and double), wall jumps, waits, steps back the other way,
sword swings and darts when an enemy stands near, keeps the change that gets closest, and goes on
from there. A talk or a picture tutorial that opens on the way is answered with Return, line by
line, while the hero stands; the rest of the timeline comes that much later. A place once reached stays reached: later changes only touch later frames, and the
game runs the same for the same input. Every try replays the level headless through the level
replay test, many at once. The result is written where the replay test reads it
(assets/levels/replays/level_NN.input.json, or level_NN.scrolls.input.json).

    python3 tools/levels/find_timeline.py LEVEL [--scrolls] [--route STEP ...] [--build DIR]
                                          [--jobs N] [--fresh]

A route step is a scroll ("s2": the scroll with ID 2; the scroll in a block is "s3") or a point
in world units ("60.5:8"); the finish comes after the last step. DIR holds a built
test_integration (a Release build with tests on is quickest).
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys
import tempfile

FRAME = re.compile(r"frame\s+(\d+)\s+hero at \(([-\d.]+), ([-\d.]+)\), health (\d+), state (\w+)")
DEATH = re.compile(r"frame\s+(\d+)\s+death: .*the frame before: hero at \(([-\d.]+), ([-\d.]+)\)")
SCROLL = re.compile(r"frame\s+(\d+)\s+scroll (\d) collected: hero at \(([-\d.]+), ([-\d.]+)\)")
FINISHED = re.compile(r"frame\s+(\d+)\s+finished: hero at \(([-\d.]+), ([-\d.]+)\)")
PANEL = re.compile(r"frame\s+(\d+)\s+(talk|tutorial) (opened|closed):")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TILE = 32.0
KEYS = {-1: "LeftArrow", 1: "RightArrow"}
SAMPLE_EVERY = 10  # frames between two places of the hero's trail
NEAR = 1.2         # how close a route point counts as reached


# --- the map ---------------------------------------------------------------------------------
class MapInfo:
    """What the search needs to know of a level map: scrolls, finish, enemies, in world units."""

    def __init__(self, level):
        path = os.path.join(ROOT, "assets", "levels", "level_%02d.tmj" % level)
        with open(path) as f:
            doc = json.load(f)
        height = doc["height"] * doc.get("tileheight", 32)
        self.scrolls, self.enemies, self.finish = {}, [], None
        for layer in doc["layers"]:
            for o in layer.get("objects", []):
                at = (o["x"] / TILE, (height - o["y"]) / TILE)
                kind = o.get("type", "")
                props = {p["name"]: p["value"] for p in o.get("properties", [])}
                if kind == "level/Scroll":
                    self.scrolls[int(props.get("ScrollItem.ID", 1))] = at
                elif kind == "level/ScrollBlock":
                    # the scroll in a block drops out when the hero jumps into it from below
                    self.scrolls[3] = (at[0], at[1] - 2.0)
                elif kind == "level/FinishFlag":
                    self.finish = at
                elif kind.startswith("enemies/"):
                    self.enemies.append(at)
        if self.finish is None:
            sys.exit("%s has no finish flag" % path)


class Target:
    def __init__(self, kind, at, scroll=0):
        self.kind, self.at, self.scroll = kind, at, scroll  # kind: scroll, point or finish

    def __str__(self):
        name = {"scroll": "scroll %d" % self.scroll, "point": "point", "finish": "finish"}[self.kind]
        return "%s at (%.1f, %.1f)" % (name, self.at[0], self.at[1])


def route(info, steps, scrolls):
    out = []
    if not steps and scrolls:
        steps = ["s%d" % n for n, _ in sorted(info.scrolls.items(), key=lambda kv: kv[1][0])]
    for s in steps:
        if s.startswith("s"):
            n = int(s[1:])
            if n not in info.scrolls:
                sys.exit("the map has no scroll %d" % n)
            out.append(Target("scroll", info.scrolls[n], n))
        else:
            x, y = (float(v) for v in s.split(":"))
            out.append(Target("point", (x, y)))
    if scrolls and sorted(t.scroll for t in out if t.kind == "scroll") != [1, 2, 3]:
        sys.exit("the route must pass all three scrolls")
    out.append(Target("finish", info.finish))
    return out


# --- a timeline ------------------------------------------------------------------------------
class Plan:
    """Which way the hero is steered from which frame on (-1 left, 0 none, 1 right) and which
    keys are pressed when for how long (Space jumps, J swings, K throws a dart)."""

    def __init__(self, end, moves=((0, 1),), presses=()):
        self.end = end
        self.moves = sorted(moves)
        self.presses = sorted(presses)  # (frame, key, frames held)

    def copy(self, end=None):
        return Plan(self.end if end is None else end, self.moves, self.presses)

    def direction_at(self, f):
        d = 0
        for g, dd in self.moves:
            if g <= f:
                d = dd
        return d

    def press(self, f, key, n):
        return Plan(self.end, self.moves, self.presses + [(f, key, n)])

    def jump(self, f, n):
        return self.press(f, "Space", n)

    def steer(self, f, d, n):
        """Steers `d` for n frames from frame f, then as before."""
        after = self.direction_at(f + n)
        moves = [m for m in self.moves if not f <= m[0] <= f + n] + [(f, d), (f + n, after)]
        return Plan(self.end, moves, self.presses)

    def delay(self, f, n):
        """Stands still for n frames from frame f; everything the plan did from there happens n
        frames later (so a timeline made for the level keeps its shape after a detour)."""
        after = self.direction_at(f)
        moves = [m for m in self.moves if m[0] < f] + [(f, 0), (f + n, after)] + \
                [(g + n, d) for g, d in self.moves if g > f]
        presses = [p for p in self.presses if p[0] < f] + [(g + n, k, h) for g, k, h in self.presses if g >= f]
        return Plan(self.end + n, moves, presses)

    def steer_from(self, f, d):
        """Steers `d` from frame f on; what the plan did from there goes."""
        moves = [m for m in self.moves if m[0] < f] + [(f, d)]
        return Plan(self.end, moves, [p for p in self.presses if p[0] < f])

    def without(self, press):
        return Plan(self.end, self.moves, [p for p in self.presses if p != press])

    def changes(self):
        return len(self.moves) + len(self.presses)

    def valid(self):
        last = {}
        for f, key, n in self.presses:
            if f <= last.get(key, -2) + 1 or n < 1:
                return False
            last[key] = f + n
        return True

    def timeline(self, level, seed):
        ev = {}

        def add(f, kind, key):
            ev.setdefault(f, {"down": [], "up": []})[kind].append(key)

        held = 0
        for f, d in self.moves:
            if f >= self.end or d == held:
                continue
            if held:
                add(f, "up", KEYS[held])
            if d:
                add(f, "down", KEYS[d])
            held = d
        if held:
            add(self.end, "up", KEYS[held])
        for f, key, n in self.presses:
            if f < self.end:
                add(f, "down", key)
                add(min(f + n, self.end), "up", key)
        frames = []
        for f in sorted(ev):
            e = {"frame": f}
            for k in ("down", "up"):
                if ev[f][k]:
                    e[k] = ev[f][k]
            frames.append(e)
        return {"seed": seed, "level": level, "frames": frames}


def from_file(path, end):
    """Reads back a timeline (this tool's or a recorded one) to go on searching from it."""
    with open(path) as f:
        data = json.load(f)
    moves, presses, down = [(0, 0)], [], {}
    steer = {"LeftArrow": 0, "RightArrow": 0}
    for e in data.get("frames", []):
        f = e["frame"]
        for k in e.get("up", []):
            if k in steer:
                steer[k] = 0
            elif k in down:
                start = down.pop(k)
                presses.append((start, k, max(1, f - start)))
        for k in e.get("down", []):
            if k in steer:
                steer[k] = 1
            else:
                down[k] = f
        moves.append((f, steer["RightArrow"] - steer["LeftArrow"]))
    for k, start in down.items():
        presses.append((start, k, max(1, end - start)))
    return Plan(end, moves, presses)


# --- one try ---------------------------------------------------------------------------------
class Outcome:
    """What a replay's trail says: where the hero was, when it died, which scrolls it took and
    whether it finished."""

    def __init__(self, text, targets):
        self.trail = [(int(m[0]), float(m[1]), float(m[2]), int(m[3])) for m in FRAME.findall(text)]
        self.deaths = [(int(m[0]), float(m[1]), float(m[2])) for m in DEATH.findall(text)]
        self.taken = {int(m[1]): (int(m[0]), float(m[2]), float(m[3])) for m in SCROLL.findall(text)}
        fin = FINISHED.findall(text)
        self.finish = (int(fin[0][0]), float(fin[0][1]), float(fin[0][2])) if fin else None
        self.passed = "[  PASSED  ] 1 test" in text
        # Each panel: [frame it opened, "talk" or "tutorial", frame it closed or None].
        self.panels = []
        for m in PANEL.findall(text):
            if m[2] == "opened":
                self.panels.append([int(m[0]), m[1], None])
            elif self.panels and self.panels[-1][1] == m[1] and self.panels[-1][2] is None:
                self.panels[-1][2] = int(m[0])
        self.evaluate(targets)

    def slow_panel(self):
        """The first panel still open, or open longer than answering it takes (keys of the
        timeline that happened to close it): (frame it opened, kind), else None."""
        for opened, kind, closed in self.panels:
            if closed is None or closed - opened > answer_frames(kind) + 8:
                return (opened, kind)
        return None

    def evaluate(self, targets):
        """How far along the route the run got: the places reached in turn (and when), then how
        close it came to the next one before its first death after that."""
        self.reached, self.lock, self.at = 0, 0, None
        for t in targets:
            hit = self.hit(t, self.lock)
            if hit is None:
                break
            self.reached += 1
            self.lock, self.at = hit[0], (hit[1], hit[2])
        self.done = self.reached == len(targets)
        self.next = None if self.done else targets[self.reached]
        later = [d for d in self.deaths if d[0] > self.lock]
        self.death = later[0] if later else None
        alive = [s for s in self.trail if s[0] > self.lock and (not later or s[0] < later[0][0])]
        self.best, best_at, self.fail = 1e9, self.lock, self.lock + 60
        if self.next:
            places = [(s[0], s[1], s[2]) for s in alive] + ([later[0]] if later else [])
            for f, x, y in places:
                d = dist((x, y), self.next.at)
                if d < self.best - 0.3:
                    self.best, best_at = d, f
            self.best = min([self.best] + [dist((x, y), self.next.at) for _, x, y in places])
            # Where it went wrong: where it stopped getting closer, or the death before that.
            self.fail = min(later[0][0], best_at + 30) if later else best_at + 30
        self.place = self.where(self.fail)

    def hit(self, t, after):
        if t.kind == "scroll":
            h = self.taken.get(t.scroll)
            return h if h and h[0] >= after else None
        if t.kind == "finish":
            return self.finish
        for f, x, y, _ in self.trail:
            if f >= after and dist((x, y), t.at) < NEAR:
                return (f, x, y)
        return None

    def where(self, frame):
        best = None
        for f, x, y, _ in self.trail:
            if f <= frame:
                best = (x, y)
        return best or (0.0, 0.0)

    def score(self):
        return (self.reached, -self.best)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def run(args, plan):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(plan.timeline(args.level, args.seed), f)
        path = f.name
    env = dict(os.environ, SB_REPLAY_TRACE="1", SB_REPLAY_TIMELINE=path, SB_REPLAY_EVERY=str(SAMPLE_EVERY))
    name = "*LevelReplay*Level%02d%s" % (args.level, "Scrolls" if args.scrolls else "")
    try:
        out = subprocess.run([os.path.join(args.build, "test_integration"), "--gtest_filter=" + name],
                             capture_output=True, text=True, env=env, timeout=600).stdout
    except subprocess.TimeoutExpired:
        out = ""
    os.unlink(path)
    return Outcome(out, args.targets)


# --- panels on the way ---------------------------------------------------------------------
ANSWER_EVERY = 12  # frames between two presses of Return on a panel
ANSWERS = {"talk": 8, "tutorial": 2}  # presses: a line each (and a few spare), or one to close


def answer_frames(kind):
    return ANSWERS[kind] * ANSWER_EVERY + 4


def answer_panel(plan, opened, kind):
    """Stands still while a panel that opened at frame `opened` is answered with Return, line by
    line; what the plan did from there happens that much later. Spare presses fall in play,
    where Return does nothing."""
    start = opened + 1
    out = plan.delay(start, answer_frames(kind))
    for i in range(ANSWERS[kind]):
        out = out.press(start + 4 + i * ANSWER_EVERY, "Return", 4)
    return out


# --- changes to try --------------------------------------------------------------------------
def window(now, span, step):
    lo = max(now.lock + 1, now.fail - span)
    return range(lo, max(lo + 1, now.fail), step)


def towards(now, plan):
    """The way to the next place from where the run stopped; 0 right under or over it."""
    if not now.next:
        return plan.direction_at(now.fail)
    dx = now.next.at[0] - now.place[0]
    return 0 if abs(dx) < 0.5 else (1 if dx > 0 else -1)


def near_enemy(info, now):
    return any(dist(e, now.place) < 10.0 for e in info.enemies) or (now.death is not None)


def first_changes(plan, now):
    """Jumps and waits: what most places need."""
    out = []
    for f in window(now, 100, 4):
        for n in (8, 16, 24):
            out.append(plan.jump(f, n))
            for gap in (4, 12):
                out.append(plan.jump(f, n).jump(f + n + gap, 16))  # a double jump
    for f in window(now, 120, 10):
        for n in (20, 40, 60, 90, 120, 180, 240, 300):
            out.append(plan.steer(f, 0, n))
            out.append(plan.delay(f, n))
    # an earlier press may be what goes wrong here (a jump over a switch that should be stood on)
    for p in plan.presses:
        if now.lock < p[0] < now.fail and p[0] >= now.fail - 300:
            out.append(plan.without(p))
    return out


def more_changes(plan, now, info):
    """Wall jumps, steps the other way, turning towards the place, fights, and rides."""
    out = []
    d = plan.direction_at(now.fail) or towards(now, plan) or 1
    for f in window(now, 120, 8):
        for k in (8, 16, 28):  # jump to a wall, then off it the other way, then back
            for m in (12, 24, 40):
                out.append(plan.jump(f, 16).jump(f + 16 + k, 16).steer(f + 16 + k, -d, m))
        for n in (10, 25, 50, 90):
            out.append(plan.steer(f, -d, n))
            out.append(plan.steer(f, -d, n).jump(f + n, 16))
    for f in window(now, 120, 20):
        want = towards(now, plan)
        out.append(plan.steer_from(f, want))
        out.append(plan.steer_from(f, want).jump(f + 4, 16))
    if near_enemy(info, now):
        for f in window(now, 120, 10):
            for taps in (2, 4, 8):
                swings = plan
                for i in range(taps):
                    swings = swings.press(f + i * 14, "J", 4)
                out.append(swings)
                out.append(swings.steer(f, 0, taps * 14))
            for taps in (1, 3):
                darts = plan
                for i in range(taps):
                    darts = darts.press(f + i * 20, "K", 4)
                out.append(darts.steer(f, 0, taps * 20))
    # wait for a platform and ride it standing, or jump onto a moving one and ride it
    for f in window(now, 150, 30):
        for n in range(20, 721, 50):
            for m in (150, 330):
                out.append(plan.steer(f, 0, n).steer(f + n + 10, 0, m))
    for f in window(now, 150, 10):
        for k in (6, 14, 24):
            for m in (90, 180, 270):
                out.append(plan.jump(f, 16).steer(f + k, 0, m))
    return out


def best_of(pool, args, tries):
    tries = [p for p in tries if p.valid()]
    results = list(pool.map(lambda p: (run(args, p), p), tries))
    return max(results, key=lambda r: (r[0].score(), -r[1].changes())) if results else None


def report(round_, now):
    goal = str(now.next) if now.next else "done"
    print("round %d: %d place(s) reached, next %s, closest %.2f, stuck at frame %d near (%.1f, %.1f)" %
          (round_, now.reached, goal, now.best if now.next else 0.0, now.fail, now.place[0], now.place[1]),
          flush=True)


def default_build():
    """A Release build with tests: build/release when it has them (configured with
    -DSB_TESTS=ON), else build/reltest."""
    for name in ("release", "reltest"):
        if os.path.exists(os.path.join(ROOT, "build", name, "test_integration")):
            return os.path.join(ROOT, "build", name)
    return os.path.join(ROOT, "build", "reltest")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("level", type=int)
    ap.add_argument("--scrolls", action="store_true", help="collect the three scrolls, then finish")
    ap.add_argument("--route", nargs="*", default=[], help="places to reach in turn: s1, s2, s3 or X:Y")
    ap.add_argument("--build", default=default_build(), help="folder of a built test_integration")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--end", type=int, default=15000)
    ap.add_argument("--rounds", type=int, default=80)
    ap.add_argument("--fresh", action="store_true", help="start from nothing, not from the shipped timeline")
    args = ap.parse_args()
    info = MapInfo(args.level)
    args.targets = route(info, args.route, args.scrolls)
    print("route: " + ", ".join(str(t) for t in args.targets), flush=True)
    name = "level_%02d%s.input.json" % (args.level, ".scrolls" if args.scrolls else "")
    out_path = os.path.join(ROOT, "assets", "levels", "replays", name)
    plan = Plan(args.end)
    finish_path = out_path.replace(".scrolls.input.json", ".input.json")
    if os.path.exists(out_path) and not args.fresh:
        plan = from_file(out_path, args.end)
    elif args.scrolls and os.path.exists(finish_path) and not args.fresh:
        plan = from_file(finish_path, args.end)  # the way through, to turn aside from
    now = run(args, plan)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for round_ in range(args.rounds):
            report(round_, now)
            if now.done:
                break
            # A talk or a tutorial left open (or closed by chance) stops the hero: answer it first.
            slow = now.slow_panel()
            if slow:
                answered = answer_panel(plan, *slow)
                t = run(args, answered)
                if not t.slow_panel() or t.slow_panel() > slow:
                    print("  answered the %s that opened at frame %d" % (slow[1], slow[0]), flush=True)
                    now, plan = t, answered
                    save(out_path, plan, now, args)
                    continue
            # Heading for a new place: turn towards it where the last one was reached.
            want = towards(now, plan)
            if now.reached and want and plan.direction_at(now.lock + 1) != want:
                turned = plan.steer_from(now.lock + 1, want)
                t = run(args, turned)
                if t.score() > now.score():
                    now, plan = t, turned
                    continue
            # A try only has to show it gets closer: its run stops a while after this place.
            trial = plan.copy(min(args.end, now.fail + 900))
            best = best_of(pool, args, first_changes(trial, now))
            if not best or best[0].score() <= (now.reached, -now.best + 0.05):
                print("  jumps and waits do not help; trying more", flush=True)
                best = best_of(pool, args, more_changes(trial, now, info))
            if not best or best[0].score() <= (now.reached, -now.best + 0.05):
                print("no try gets closer than %.2f to the %s" % (now.best, now.next))
                break
            plan = best[1].copy(args.end)
            now = run(args, plan)
            save(out_path, plan, now, args)
    save(out_path, plan, now, args)
    return 0 if now.done and now.passed else 1


def save(out_path, plan, now, args):
    if now.done:
        last = max([s[0] for s in now.trail] + [now.finish[0] if now.finish else 0])
        plan = plan.copy(min(plan.end, last + 60))
    with open(out_path, "w") as f:
        json.dump(plan.timeline(args.level, args.seed), f, indent=1)
        f.write("\n")
    print("wrote %s (%s)" % (os.path.relpath(out_path), "done" if now.done else "not there yet"), flush=True)


if __name__ == "__main__":
    sys.exit(main())
