#!/usr/bin/env python3
"""Searches for an input timeline that wins a boss level: the hero walks into the arena, then
fights second by second. For each second the search tries a handful of moves aimed at the boss
(it reads where the boss and the hero stand from the replay's trail): sword swings, a dodge
through the boss, a jump with a swing, darts, stepping back. It keeps the move after which the
boss has lost the most health for the least the hero lost, and goes on from there until the
level is finished. Every try replays the level headless through the level replay test.

    python3 tools/levels/find_boss_timeline.py LEVEL [--build DIR] [--jobs N] [--walk FRAMES]

DIR holds a built test_integration. The result is written where the replay test reads it.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LINE = re.compile(r"frame\s+(\d+)\s+(?:death: )?hero at \(([-\d.]+), ([-\d.]+)\), health (\d+), state (\w+)"
                  r"(?:; boss at \(([-\d.]+), ([-\d.]+)\), health (-?\d+))?")
SEG = 120  # frames a move lasts


def presses(key, start, count, hold=3, gap=9):
    return [(start + i * (hold + gap), key, hold) for i in range(count)]


def move(kind, side, f):
    """Key presses (frame, key, frames held) of a move, `side` the boss's side (+1 right)."""
    return one_second(kind, side, f) + one_second("swing" if kind in ("back", "backdodge") else kind, side, f + 60)


def one_second(kind, side, f):
    """Key presses (frame, key, frames held) of one second."""
    toward = "RightArrow" if side > 0 else "LeftArrow"
    away = "LeftArrow" if side > 0 else "RightArrow"
    if kind == "swing":
        return [(f, toward, 2)] + presses("J", f + 3, 4)
    if kind == "close":
        return [(f, toward, 20)] + presses("J", f + 22, 3)
    if kind == "dodge":
        return [(f, toward, 14), (f + 2, "LeftShift", 3)] + presses("J", f + 24, 3)
    if kind == "jump":
        return [(f, toward, 10), (f, "Space", 12)] + presses("J", f + 14, 3)
    if kind == "hop":
        return [(f, "Space", 14), (f + 20, "Space", 10)] + presses("J", f + 34, 2)
    if kind == "dart":
        return [(f, toward, 2)] + presses("K", f + 4, 3, gap=14)
    if kind == "back":
        return [(f, away, 30), (f + 10, "Space", 12), (f + 40, toward, 2)] + presses("J", f + 44, 1)
    if kind == "backdodge":
        return [(f, away, 14), (f + 2, "LeftShift", 3), (f + 30, toward, 2)] + presses("J", f + 33, 2)
    return []


KINDS = ["swing", "close", "dodge", "jump", "hop", "dart", "back", "backdodge", "wait"]
# Without --dodge-through the hero fights with sword and darts only (a dodge through the boss
# hits it on every frame of the sweep, which ends a fight before the boss has shown its attacks).
SWORD_KINDS = ["swing", "close", "jump", "dart", "back", "backdodge"]


def timeline(level, seed, walk, actions):
    ev = {}

    def add(f, kind, key):
        ev.setdefault(f, {"down": [], "up": []})[kind].append(key)

    add(0, "down", "RightArrow")
    add(walk, "up", "RightArrow")
    for f, key, hold in actions:
        add(f, "down", key)
        add(f + hold, "up", key)
    frames = []
    held = {}
    for f in sorted(ev):
        e = {"frame": f}
        # a key pressed while held is let go first (one frame earlier)
        ups = [k for k in ev[f]["up"] if held.get(k)]
        downs = list(ev[f]["down"])
        for k in ups:
            held[k] = False
        for k in downs:
            held[k] = True
        if downs:
            e["down"] = downs
        if ups:
            e["up"] = ups
        if downs or ups:
            frames.append(e)
    return {"seed": seed, "level": level, "frames": frames}


def fix_overlaps(actions):
    """Drops presses of a key that start while the same key is still held."""
    out, until = [], {}
    for f, key, hold in sorted(actions):
        if f <= until.get(key, -1):
            continue
        out.append((f, key, hold))
        until[key] = f + hold
    return out


def run(build, level, doc, end):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as t:
        json.dump(doc, t)
        path = t.name
    env = dict(os.environ, SB_REPLAY_TIMELINE=path, SB_REPLAY_TRACE="1", SB_REPLAY_EVERY="10",
               SB_REPLAY_AFTER=str(max(0, end - last_frame(doc))))
    name = "Shipped/LevelReplay.ItsTimelineFinishesTheLevelAndUnlocksTheNext/Level%02d" % level
    p = subprocess.run([os.path.join(build, "test_integration"), "--gtest_filter=" + name], env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, cwd=build)
    os.unlink(path)
    return p.stdout


def last_frame(doc):
    return max([e["frame"] for e in doc["frames"]] + [0])


def state_at(out, frame):
    best = None
    for m in LINE.finditer(out):
        f = int(m.group(1))
        if f <= frame:
            best = m
    finished = "finished:" in out
    deaths = len(re.findall(r"death:", out))
    if not best:
        return None
    g = best.groups()
    return {"frame": int(g[0]), "hx": float(g[1]), "hy": float(g[2]), "hh": int(g[3]), "state": g[4],
            "bx": float(g[5]) if g[5] else None, "bh": int(g[7]) if g[7] else None, "finished": finished,
            "deaths": deaths}


def score(s):
    if s is None:
        return -1e9
    if s["finished"]:
        return 1e9 - s["deaths"] * 1000
    bh = s["bh"] if s["bh"] is not None else 600
    return -bh * 3 + s["hh"] - s["deaths"] * 400 - (2000 if s["state"] == "Dead" else 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "asan"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--walk", type=int, default=900, help="frames the hero walks right at the start")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--segments", type=int, default=150)
    ap.add_argument("--dodge-through", action="store_true")
    a = ap.parse_args()
    actions = []
    f = a.walk
    out = run(a.build, a.level, timeline(a.level, a.seed, a.walk, actions), f)
    s = state_at(out, f)
    for seg in range(a.segments):
        side = 1 if s is None or s["bx"] is None or s["bx"] >= s["hx"] else -1
        tries = {k: fix_overlaps(actions + move(k, side, f)) for k in (KINDS if a.dodge_through else SWORD_KINDS)}
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
            res = dict(zip(tries, ex.map(lambda k: run(a.build, a.level, timeline(a.level, a.seed, a.walk, tries[k]),
                                                       f + SEG + 30), tries)))
        states = {k: state_at(res[k], f + SEG) for k in tries}
        for k in tries:
            if "finished:" in res[k]:
                states[k] = dict(states[k] or {}, finished=True, deaths=len(re.findall(r"death:", res[k])))
        k = max(tries, key=lambda k: score(states[k]))
        actions, s = tries[k], states[k]
        print("second %3d  frame %5d  %-9s %s" % (seg, f, k, s), flush=True)
        f += SEG
        if s and s.get("finished"):
            break
    doc = timeline(a.level, a.seed, a.walk, actions)
    path = os.path.join(ROOT, "assets", "levels", "replays", "level_%02d.input.json" % a.level)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=1)
        fh.write("\n")
    print("wrote", path, "finished" if s and s.get("finished") else "NOT finished")


if __name__ == "__main__":
    main()
