#!/usr/bin/env python3
"""Searches for an input timeline that wins a boss level the long way: the hero walks into the
arena, then fights second by second with the sword and darts while the boss goes through its
whole rotation of special attacks. For each second the search tries a handful of moves aimed at
the boss (it reads where the boss and the hero stand, and which attacks the boss has started,
from the replay's trail): sword swings, a step in with a swing, a jump with a swing, darts,
stepping or hopping back, a dodge away from the boss, jumps in place, waiting. It keeps the move
that leaves the hero healthiest while wearing the boss down, and goes on from there until the
level is finished; when every move of a second ends in the hero's death it steps back a second
or two and chooses differently there. A dodge never goes towards the boss: its sweep would hit the boss on every
frame it overlaps and end the fight before the rotation is seen. Until every special attack has
started, the boss is worn down only to a reserve of health, so it cannot fall too soon.

Every try replays the level headless through the level replay test, the tries of one second in
parallel, each stopped a little after its own end (SB_REPLAY_AFTER). The progress is written
after every second, so a search can go on from it (or from a recording made by hand):

    python3 tools/levels/find_boss_timeline.py LEVEL [--build DIR] [--jobs N]
        [--start FILE [--start-frame F]] [--seconds N] [--reserve HP]

DIR holds a built test_integration (default build/release). The result is written where the
replay test reads it once the level is finished; the progress goes to DIR/level_NN.input.partial.json.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STATE = re.compile(r"frame\s+(\d+)\s+(?:death: )?hero at \(([-\d.]+), ([-\d.]+)\), health (-?\d+), state (\w+)"
                   r"(?:; boss at \(([-\d.]+), ([-\d.]+)\), health (-?\d+))?")
ATTACK = re.compile(r"frame\s+(\d+)\s+boss attack: ([a-z ]+):")
DIED = re.compile(r"frame\s+(\d+)\s+boss died")
ALL_ATTACKS = 10  # the ogre's special attacks as the replay's trail names them
SEG = 60          # frames a move lasts
LOOK = 45         # frames a try runs on after its move, so that a hit on the way counts
TRIED_ENOUGH = 3  # moves banned at a second before the search steps back past it


def presses(key, start, count, hold=3, gap=9):
    return [(start + i * (hold + gap), key, hold) for i in range(count)]


def move(kind, side, f):
    """Key presses (frame, key, frames held) of one move, `side` the boss's side (+1 right)."""
    toward = "RightArrow" if side > 0 else "LeftArrow"
    away = "LeftArrow" if side > 0 else "RightArrow"
    if kind == "swing":
        return [(f, toward, 2)] + presses("J", f + 3, 4)
    if kind == "close":
        return [(f, toward, 18)] + presses("J", f + 20, 3)
    if kind == "jumpswing":
        return [(f, toward, 10), (f, "Space", 12)] + presses("J", f + 14, 3)
    if kind == "dart":
        return [(f, toward, 2)] + presses("K", f + 4, 2, gap=20)
    if kind == "back":
        return [(f, away, 34), (f + 40, toward, 2)] + presses("J", f + 44, 1)
    if kind == "hopback":
        return [(f, away, 30), (f + 2, "Space", 12), (f + 40, toward, 2)] + presses("K", f + 44, 1)
    if kind == "backdodge":
        return [(f, away, 14), (f + 2, "LeftShift", 3), (f + 30, toward, 2)] + presses("K", f + 34, 1)
    if kind == "jump":
        return [(f, "Space", 14), (f + 30, toward, 2)] + presses("J", f + 34, 2)
    if kind == "double":
        return [(f, "Space", 12), (f + 16, "Space", 10), (f + 44, toward, 2)]
    if kind == "toward":
        return [(f, toward, 40)] + presses("J", f + 42, 1)
    return []  # "wait"


KINDS = ["swing", "close", "jumpswing", "dart", "back", "hopback", "backdodge", "jump", "double", "toward",
         "wait"]


def timeline(level, seed, actions):
    ev = {}

    def add(f, kind, key):
        ev.setdefault(f, {"down": [], "up": []})[kind].append(key)

    for f, key, hold in actions:
        add(f, "down", key)
        add(f + hold, "up", key)
    frames = []
    held = {}
    for f in sorted(ev):
        e = {"frame": f}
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


def actions_of(doc, before):
    """The presses (frame, key, frames held) of a timeline that start before frame `before`; a key
    still held there is let go there."""
    out, down = [], {}
    for e in doc["frames"]:
        f = e["frame"]
        if f >= before:
            break
        for k in e.get("up", []):
            if k in down:
                out.append((down[k], k, f - down[k]))
                del down[k]
        for k in e.get("down", []):
            if k in down:  # pressed again
                out.append((down[k], k, f - down[k]))
            down[k] = f
    for k, f0 in down.items():
        out.append((f0, k, max(1, before - f0)))
    return sorted(out)


def fix_overlaps(actions):
    """Drops presses of a key that start while the same key is still held."""
    out, until = [], {}
    for f, key, hold in sorted(actions):
        if f <= until.get(key, -1):
            continue
        out.append((f, key, hold))
        until[key] = f + hold
    return out


def last_frame(doc):
    return max([e["frame"] for e in doc["frames"]] + [0])


def run(build, level, doc, end):
    """Replays `doc` up to frame `end`; the trail as text."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as t:
        json.dump(doc, t)
        path = t.name
    env = dict(os.environ, SB_REPLAY_TIMELINE=path, SB_REPLAY_TRACE="1", SB_REPLAY_EVERY="15",
               SB_REPLAY_AFTER=str(max(0, end - last_frame(doc))))
    name = "Shipped/LevelReplay.ItsTimelineFinishesTheLevelAndUnlocksTheNext/Level%02d" % level
    p = subprocess.run([os.path.join(build, "test_integration"), "--gtest_filter=" + name], env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, cwd=build)
    os.unlink(path)
    return p.stdout


def state(out):
    """The last state of a trail, the attacks started and whether the boss died and the level ended."""
    last = None
    boss_max = None
    for m in STATE.finditer(out):
        last = m
        if m.group(8) is not None and boss_max is None:
            boss_max = int(m.group(8))
    attacks = {m.group(2) for m in ATTACK.finditer(out)}
    died = DIED.search(out)
    s = {"finished": "finished:" in out, "deaths": len(re.findall(r"frame\s+\d+\s+death:", out)),
         "attacks": attacks, "boss_died_early": bool(died) and len(attacks) < ALL_ATTACKS,
         "swept": "boss swept by the hero's dodge" in out,
         "boss_max": boss_max}
    if last:
        g = last.groups()
        s.update(frame=int(g[0]), hx=float(g[1]), hy=float(g[2]), hh=int(g[3]), state=g[4],
                 bx=float(g[5]) if g[5] else None, bh=int(g[7]) if g[7] else None)
    return s


def score(s, reserve, care):
    if "hh" not in s or s["boss_died_early"] or s["swept"]:
        return -1e9
    if s["finished"]:
        return 1e9 - s["deaths"] * 1e6 - s["frame"]
    bmax = s["boss_max"] or 500
    bh = s["bh"] if s["bh"] is not None else bmax
    seen = len(s["attacks"])
    damage = bmax - bh
    if seen < ALL_ATTACKS:
        # Until the whole rotation has been seen the boss is worn down in step with it: damage
        # beyond the step counts for nothing, and going below the reserve is a loss.
        allowed = (bmax - reserve) * (seen + 1) / (ALL_ATTACKS + 1)
        value = seen * 1000 + min(damage, allowed) * 2 - max(0, damage - (bmax - reserve)) * 20
    else:
        value = seen * 1000 + damage * 6
    value += s["hh"] * care - s["deaths"] * 1000 * care
    if s["state"] != "Playing":
        value -= 5000
    if s.get("bx") is not None:
        # At dart's length the boss cannot punch, and its rotation goes on.
        value -= abs(abs(s["bx"] - s["hx"]) - 4.0) * 4
    return value


def walk_in(build, level, seed, x):
    """Presses (frame, key, held) that walk the hero right until it passes x."""
    doc = timeline(level, seed, [(0, "RightArrow", 1500)])
    out = run(build, level, doc, 1500)
    for m in STATE.finditer(out):
        if float(m.group(2)) >= x:
            return [(0, "RightArrow", int(m.group(1)))], int(m.group(1)) + 1
    raise SystemExit("the hero never got past x = %s walking right" % x)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--walk-to", type=float, default=41.0, help="x the hero walks to before the fight")
    ap.add_argument("--start", help="a timeline (a recording, or an earlier search's .partial) to go on from")
    ap.add_argument("--start-frame", type=int, help="where to go on from in --start (default: its end)")
    ap.add_argument("--seconds", type=int, default=400, help="seconds of fight to try at most")
    ap.add_argument("--backtracks", type=int, default=60,
                    help="times the search may step back from a death to choose again")
    ap.add_argument("--out", help="where the finished timeline goes (default: the level's shipped timeline)")
    ap.add_argument("--look", type=int, default=LOOK, help="frames a try runs on after its move")
    ap.add_argument("--care", type=float, default=3.0, help="weight of the hero's health against the boss's")
    ap.add_argument("--reserve", type=int, default=150,
                    help="health the boss keeps until every special attack has started")
    a = ap.parse_args()
    replays = os.path.join(ROOT, "assets", "levels", "replays")
    final = a.out or os.path.join(replays, "level_%02d.input.json" % a.level)
    partial = os.path.join(a.build, os.path.basename(final).replace(".json", ".partial.json"))

    seed = a.seed
    if a.start:
        with open(a.start) as fh:
            doc = json.load(fh)
        seed = doc.get("seed", seed)
        f = a.start_frame if a.start_frame is not None else last_frame(doc) + 1
        actions = actions_of(doc, f)
    else:
        actions, f = walk_in(a.build, a.level, seed, a.walk_to)
    s = state(run(a.build, a.level, timeline(a.level, seed, actions), f))
    print("starting at frame %d: %s" % (f, s), flush=True)

    ex = concurrent.futures.ThreadPoolExecutor(a.jobs)
    # What was chosen at each second so far: (frame, presses and state before it, the move).
    history = []
    banned = {}  # frame -> moves that led into a death from there
    backtracks = 0
    for sec in range(a.seconds):
        side = 1 if s.get("bx") is None or s["bx"] >= s.get("hx", 0) else -1
        kinds = [k for k in KINDS if k not in banned.get(f, ())] or KINDS
        tries = {k: fix_overlaps(actions + move(k, side, f)) for k in kinds}
        outs = dict(zip(tries, ex.map(
            lambda k: run(a.build, a.level, timeline(a.level, seed, tries[k]), f + SEG + a.look), tries)))
        states = {k: state(outs[k]) for k in tries}
        k = max(tries, key=lambda k: score(states[k], a.reserve, a.care))
        if states[k]["deaths"] > s["deaths"] and history and backtracks < a.backtracks:
            # Every move of this second ends in a death: a second or two earlier the hero should
            # have done something else.
            # A second where several moves already led into a death is itself a poor place: go
            # back past it, so that the search does not circle around one hopeless spot.
            i = len(history) - 2 if len(history) >= 2 else len(history) - 1
            while i > 0 and len(banned.get(history[i][0], ())) >= TRIED_ENOUGH:
                i -= 1
            back = history[i]
            del history[history.index(back):]
            banned.setdefault(back[0], set()).add(back[3])
            f, actions, s = back[0], back[1], back[2]
            backtracks += 1
            print("second %3d  frame %5d  a death ahead: back to frame %d without %s" % (sec, f, f, back[3]),
                  flush=True)
            continue
        history.append((f, actions, s, k))
        actions, s = tries[k], states[k]
        print("second %3d  frame %5d  %-9s hero %s/%s boss %s attacks %d deaths %d%s" % (
            sec, f, k, s.get("hh"), s.get("state"), s.get("bh"), len(s["attacks"]), s["deaths"],
            "  FINISHED" if s["finished"] else ""), flush=True)
        f += SEG
        with open(partial, "w") as fh:
            json.dump(timeline(a.level, seed, actions), fh, indent=1)
            fh.write("\n")
        if s["finished"]:
            break
    doc = timeline(a.level, seed, actions)
    if s["finished"]:
        with open(final, "w") as fh:
            json.dump(doc, fh, indent=1)
            fh.write("\n")
        os.unlink(partial)
        print("wrote", final)
    else:
        print("NOT finished; go on with --start", partial)


if __name__ == "__main__":
    main()
