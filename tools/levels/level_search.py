#!/usr/bin/env python3
"""Finds and measures the puzzle levels by playing them headless with the real game.

    tools/levels/level_search.py find Level4 [Level5 ...]     # writes tests/replays/LevelN.json (+ .expect.json)
    tools/levels/level_search.py measure [Level1 ...]         # writes assets/scenes/LevelRandomPlay.md
    tools/levels/level_search.py check Level4                 # plays the stored solution once
    tools/levels/level_search.py try Level4 "[('knife', 40, 0.8)]"   # plays these throws

A throw is a press, a three-frame drag and a release, as a player's finger makes it; a weapon
change is a tap on its HUD button first. Runs are seeded and the game is deterministic, so the
table the measure writes is exact for a given build of the levels. Set STICKYARD to the binary
(default build/ci/src/stickyard) and JOBS for the number of games run at once (default 4).
"""
import json
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY = os.environ.get("STICKYARD", os.path.join(ROOT, "build/ci/src/stickyard"))
JOBS = int(os.environ.get("JOBS", "4"))
ASSETS = os.path.join(ROOT, "assets")
W, H = 1280, 720
VIEW = 55.0           # world units across the screen
CAMERA = (0.0, 12.0)  # the levels' camera position
PX = W / VIEW         # pixels per world unit
THROW_POINT = (-21.0 + 1.3, 3.4 + 2.55)  # where a right-facing thrower's weapons leave
BUTTONS = {"knife": (70, 70), "bomb": (190, 70), "balloon": (310, 70)}
PRESS = (640, 330)    # where every aim drag starts: the open middle of the screen
SPACING = 100         # frames between throws (1.67 s)
TAIL = 420            # frames after the last throw: a bomb's fuse, the 2 s rule and a margin
SUMMARY = os.path.join(ROOT, "assets/scenes/LevelRandomPlay.md")
HEADER = ("# Random play on the puzzle levels\n\n"
          "Written by tools/levels/level_search.py measure: 200 seeded random throw sequences per level\n"
          "within its budget (uniform angle, strength from the 0.2 threshold to full, a uniform weapon among\n"
          "those left), and one full-strength throw straight at each enemy in turn. From Level4 on at most\n"
          "20 % may win and the straight throws must fail. Rerun it when a level changes.\n\n")


def budget(level):
    table = json.load(open(os.path.join(ROOT, "assets/tables/levels.json")))
    row = table["data"]["Levels"][int(level[5:])]
    return {"knife": row["KnifeForLevel"], "balloon": row["BaloonForLevel"], "bomb": row["BombForLevel"]}


def first_weapon(b):
    for w in ("knife", "bomb", "balloon"):
        if b[w] > 0:
            return w
    return None


def events_for(throws, b):
    """throws: [(weapon, angle degrees, strength 0.2..1)] -> replay events."""
    events, frame, selected = [], 20, first_weapon(b)
    for weapon, angle, strength in throws:
        if weapon != selected:
            x, y = BUTTONS[weapon]
            events += [{"frame": frame, "pointer": "down", "x": x, "y": y},
                       {"frame": frame + 1, "pointer": "up", "x": x, "y": y}]
            frame += 4
            selected = weapon
        length = (1 + 5 * strength) * PX
        dx, dy = math.cos(math.radians(angle)) * length, math.sin(math.radians(angle)) * length
        events.append({"frame": frame, "pointer": "down", "x": PRESS[0], "y": PRESS[1]})
        for k in (1, 2, 3):
            events.append({"frame": frame + k, "pointer": "held", "x": round(PRESS[0] + dx * k / 3, 3),
                           "y": round(PRESS[1] + dy * k / 3, 3)})
        events.append({"frame": frame + 4, "pointer": "up", "x": round(PRESS[0] + dx, 3), "y": round(PRESS[1] + dy, 3)})
        frame += SPACING
    return events, frame + TAIL


def replay(level, throws):
    events, frames = events_for(throws, budget(level))
    return {"scene": level, "window": [W, H], "dt": 1 / 60, "seed": 1, "frames": frames, "ads": "none", "settings": {},
            "events": events}


def play(args):
    """Runs one replay; returns (won, enemies left, report)."""
    level, throws = args
    with tempfile.TemporaryDirectory() as tmp:
        rp, dump = os.path.join(tmp, "r.json"), os.path.join(tmp, "d.json")
        json.dump(replay(level, throws), open(rp, "w"))
        out = subprocess.run([BINARY, "--headless", "--assets", ASSETS, "--replay", rp, "--dump-scene", dump, "--ads", "none"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(level + ": the game failed: " + out.stderr[-2000:])
        report = json.loads(out.stdout)
        left = None
        for o in json.load(open(dump))["objects"]:
            for c in o["components"]:
                if c["type"] == "GameManager":
                    left = c["BadPeopleInScene"]
        settings = report["settings"]
        won = settings.get(level, {}).get("value") == 1
        return won, left, report


def aim_at(x, y):
    return math.degrees(math.atan2(y + 1.6 - THROW_POINT[1], x - THROW_POINT[0]))


def enemies_of(level):
    scene = json.load(open(os.path.join(ROOT, "assets/scenes", level + ".json")))
    return [o["position"] for o in scene["objects"] if o.get("template") == "levels/Enemy"]


def straight_throws(level):
    """A full-strength throw straight at each enemy in turn, with the weapons in their order."""
    b = dict(budget(level))
    throws = []
    for (x, y, _z) in enemies_of(level):
        w = next((w for w in ("knife", "bomb", "balloon") if b[w] > 0), None)
        if not w:
            break
        b[w] -= 1
        throws.append((w, aim_at(x, y), 1.0))
    return throws


def random_throws(level, rng):
    b = dict(budget(level))
    throws = []
    while True:
        left = [w for w in ("knife", "balloon", "bomb") if b[w] > 0]
        if not left:
            return throws
        w = rng.choice(left)
        b[w] -= 1
        throws.append((w, rng.uniform(0, 360), rng.uniform(0.2, 1.0)))


def measure(levels):
    rows = []
    with multiprocessing.Pool(JOBS) as pool:
        for level in levels:
            seqs = [random_throws(level, random.Random(1000 * int(level[5:]) + i)) for i in range(200)]
            wins = sum(1 for won, _, _ in pool.map(play, [(level, s) for s in seqs]) if won)
            straight, _, _ = play((level, straight_throws(level)))
            b = budget(level)
            rows.append((level, b, wins, straight))
            print("%-8s budget %d/%d/%d  random wins %3d/200 (%4.1f %%)  straight throws %s" %
                  (level, b["knife"], b["balloon"], b["bomb"], wins, wins / 2, "WIN" if straight else "lose"), flush=True)
    return rows


def write_summary(rows):
    old = {}
    if os.path.exists(SUMMARY):
        for line in open(SUMMARY):
            key = line.split("|")[1].strip() if line.startswith("|") else ""
            if key.startswith("Level") and key[5:].isdigit():
                old[key] = line
    for level, b, wins, straight in rows:
        old[level] = "| %s | %d | %d | %d | %d / 200 | %.1f %% | %s |\n" % (
            level, b["knife"], b["balloon"], b["bomb"], wins, wins / 2, "wins" if straight else "fails")
    with open(SUMMARY, "w") as f:
        f.write(HEADER)
        f.write("| Level | knives | balloons | bombs | random wins | share | straight throws |\n"
                "|---|---|---|---|---|---|---|\n")
        for level in sorted(old, key=lambda s: int(s[5:])):
            f.write(old[level])


def find(level, tries=4000):
    """Greedy: adds the throw that kills the most enemies, one throw at a time."""
    sys.path.insert(0, os.path.dirname(__file__))
    from level_designs import LEVELS
    hint = LEVELS[int(level[5:]) - 1].get("hint")
    if hint:
        # A designer's throws (worked out by hand with `try`) are checked first.
        won, _, _ = play((level, [tuple(t) for t in hint]))
        if won:
            return [tuple(t) for t in hint]
        print("  %s: the hint does not win; searching" % level, flush=True)
    b = dict(budget(level))
    chosen, left = [], None
    rng = random.Random(int(level[5:]))
    enemies = enemies_of(level)
    with multiprocessing.Pool(JOBS) as pool:
        while True:
            weapons = [w for w in ("knife", "bomb", "balloon") if b[w] > 0]
            if not weapons:
                return None
            cands = []
            for _ in range(360):
                w = rng.choice(weapons)
                if rng.random() < 0.4 and enemies:
                    x, y, _ = rng.choice(enemies)
                    angle = aim_at(x, y) + rng.uniform(-8, 70)
                else:
                    angle = rng.uniform(-20, 90)
                cands.append((w, round(angle, 2), round(rng.uniform(0.2, 1.0), 3)))
            best = None
            for cand, (won, l, _) in zip(cands, pool.map(play, [(level, chosen + [c]) for c in cands])):
                if won:
                    return chosen + [cand]
                if l is not None and (best is None or l < best[1]):
                    best = (cand, l)
            if best is None or (left is not None and best[1] >= left):
                # no progress: spend the weapon in the best-looking way anyway
                pass
            chosen.append(best[0])
            b[best[0][0]] -= 1
            left = best[1]
            print("  %s: %s -> %s enemies left" % (level, best[0], left), flush=True)
            tries -= 360
            if tries <= 0:
                return None


def save_solution(level, throws):
    r = replay(level, throws)
    path = os.path.join(ROOT, "tests/replays", level + ".json")
    with open(path, "w") as f:
        json.dump(r, f, indent=1)
        f.write("\n")
    expect = {"scene": level, "settings": {level: 1, "Coins": 150}, "shown": ["HUD(Clone)/Won"],
              "hidden": ["HUD(Clone)/Lost"], "fields": [{"type": "GameManager", "field": "gamewin", "value": True}],
              "errors": 0}
    with open(os.path.join(ROOT, "tests/replays", level + ".expect.json"), "w") as f:
        json.dump(expect, f, indent=1)
        f.write("\n")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    cmd, levels = argv[1], argv[2:]
    if not levels and cmd != "try":
        build = json.load(open(os.path.join(ROOT, "assets/data/build.json")))["scenes"]
        levels = [s for s in build if s.startswith("Level") and s[5:].isdigit()]
    if cmd == "find":
        for level in levels:
            throws = find(level)
            if throws is None:
                print("%s: no solution found" % level)
                continue
            won, _, _ = play((level, throws))
            assert won, level + ": the found solution does not replay"
            save_solution(level, throws)
            print("%s: solved with %s" % (level, throws), flush=True)
    elif cmd == "measure":
        write_summary(measure(levels))
    elif cmd == "try":
        # try LevelN "[('knife', 40, 0.8), ...]": plays the throws and says what is left.
        won, left, _ = play((levels[0], [tuple(t) for t in eval(levels[1], {})]))
        print("won" if won else "lost, %s enemies left" % left)
    elif cmd == "check":
        for level in levels:
            r = json.load(open(os.path.join(ROOT, "tests/replays", level + ".json")))
            print(level, "replay wins" if play_file(level, r) else "replay LOSES")
    return 0


def play_file(level, r):
    with tempfile.TemporaryDirectory() as tmp:
        rp = os.path.join(tmp, "r.json")
        json.dump(r, open(rp, "w"))
        out = subprocess.run([BINARY, "--headless", "--assets", ASSETS, "--replay", rp, "--ads", "none"],
                             capture_output=True, text=True)
        return json.loads(out.stdout)["settings"].get(level, {}).get("value") == 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
