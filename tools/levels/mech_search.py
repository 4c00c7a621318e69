#!/usr/bin/env python3
"""Finds and measures the mechanism levels (Level21 on) with the puzzle levels' search tool.

    tools/levels/mech_search.py try Level23 "[('swipe', 13.3, 18.2, 14.8, 18.2)]"
    tools/levels/mech_search.py try Level21 "[('balloon', 48, 0.8)]"
    tools/levels/mech_search.py grid Level21 balloon [prefix actions]  # every angle and strength
    tools/levels/mech_search.py save Level21 "[...]"                    # writes the solution replay
    tools/levels/mech_search.py measure Level21 ...                     # random play, as level_search
                                  # plus random pauses, and random swipes where there is a cutter

An action is a throw (weapon, angle, strength) as in level_search.py, or a swipe
('swipe', x0, y0, x1, y1) in world units: a press, six held frames and a release. A swipe
shorter than two units throws nothing, so it only cuts. Until Level1 to Level20 are all in the
build list, the runs use a copy of the assets with stand-in levels in the gaps (DEV_ASSETS).
"""
import json
import math
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import level_search as ls  # noqa: E402

ROOT = ls.ROOT
# One scratch copy per checkout, so two worktrees searching at once do not share it.
# An empty DEV_ASSETS counts as unset: a relative "" would make the scratch copy the checkout's own
# assets folder, which dev_assets() deletes first.
DEV = os.path.abspath(os.environ.get("DEV_ASSETS") or "/tmp/mechdev-%08x" % (zlib.crc32(ROOT.encode())))
FIRST = 21


def dev_assets():
    """A copy of the assets whose build list and table reach the mechanism levels."""
    src = os.path.join(ROOT, "assets")
    dst = os.path.join(DEV, "assets")
    if os.path.realpath(dst) == os.path.realpath(src):
        raise SystemExit("DEV_ASSETS points at the checkout itself: " + DEV)
    if os.path.exists(dst):
        shutil.rmtree(dst)
    shutil.copytree(src, dst)
    env = dict(os.environ, STICKYARD_ASSETS=dst)
    build = json.load(open(os.path.join(dst, "data/build.json")))
    table = json.load(open(os.path.join(dst, "tables/levels.json")))
    rows = table["data"]["Levels"]
    scenes = build["scenes"]
    for n in range(1, FIRST):
        name = "Level%d" % n
        if name not in scenes:
            shutil.copy(os.path.join(dst, "scenes/Level1.json"), os.path.join(dst, "scenes", name + ".json"))
            scenes.insert(n, name)
        while len(rows) <= n:
            rows.append({"KnifeForLevel": 3, "BaloonForLevel": 0, "BombForLevel": 0, "Info": "stand-in"})
    json.dump(build, open(os.path.join(dst, "data/build.json"), "w"), indent=1)
    json.dump(table, open(os.path.join(dst, "tables/levels.json"), "w"), indent=1)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/levels/make_mechanism_levels.py"), "--stand-ins"],
                   env=env, check=True, capture_output=True)
    wrapper = os.path.join(DEV, "stickyard")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nexec "%s" --assets "%s" "$@"\n' % (os.path.abspath(ls.BINARY), dst))
    os.chmod(wrapper, 0o755)
    return dst, wrapper


ASSETS, ls.BINARY = dev_assets() if __name__ == "__main__" else (os.path.join(ROOT, "assets"), ls.BINARY)


def budget(level):
    row = json.load(open(os.path.join(ASSETS, "tables/levels.json")))["data"]["Levels"][int(level[5:])]
    return {"knife": row["KnifeForLevel"], "balloon": row["BaloonForLevel"], "bomb": row["BombForLevel"]}


ls.budget = budget


def enemies_of(level):
    """Every enemy's start position, also of one riding a piece (placed as its child)."""
    scene = json.load(open(os.path.join(ASSETS, "scenes", level + ".json")))
    found = []

    def walk(objects, ox, oy):
        for o in objects:
            x, y = o.get("position", [0, 0, 0])[:2]
            if o.get("template") == "levels/Enemy":
                found.append((ox + x, oy + y, 0))
            walk(o.get("children", []), ox + x, oy + y)
    walk(scene["objects"], 0, 0)
    return found


ls.enemies_of = enemies_of


def px(x, y):
    return (round(ls.W / 2 + (x - ls.CAMERA[0]) * ls.PX, 3), round(ls.H / 2 + (y - ls.CAMERA[1]) * ls.PX, 3))


def events_for(actions, b):
    events, frame, selected = [], 20, ls.first_weapon(b)
    for a in actions:
        if a[0] == "wait":  # ('wait', frames): the next action that much later
            frame += a[1]
            continue
        if a[0] == "swipe":
            x0, y0, x1, y1 = a[1:]
            sx, sy = px(x0, y0)
            events.append({"frame": frame, "pointer": "down", "x": sx, "y": sy})
            for k in range(1, 7):
                hx, hy = px(x0 + (x1 - x0) * k / 6, y0 + (y1 - y0) * k / 6)
                events.append({"frame": frame + k, "pointer": "held", "x": hx, "y": hy})
            ex, ey = px(x1, y1)
            events.append({"frame": frame + 7, "pointer": "up", "x": ex, "y": ey})
            frame += ls.SPACING
            continue
        if a[0] != selected:
            bx, by = ls.BUTTONS[a[0]]
            events += [{"frame": frame, "pointer": "down", "x": bx, "y": by},
                       {"frame": frame + 1, "pointer": "up", "x": bx, "y": by}]
            frame += 4
        e, _ = ls.events_for([a], {w: (1 if w == a[0] else 0) for w in b})
        for ev in e:
            ev["frame"] += frame - 20
        events += e
        selected = a[0]
        frame += ls.SPACING
    return events, frame + ls.TAIL


def replay(level, actions):
    events, frames = events_for(actions, budget(level))
    return {"scene": level, "window": [ls.W, ls.H], "dt": 1 / 60, "seed": 1, "frames": frames, "ads": "none",
            "settings": {}, "events": events}


def play(args):
    level, actions = args
    with tempfile.TemporaryDirectory() as tmp:
        rp, dump = os.path.join(tmp, "r.json"), os.path.join(tmp, "d.json")
        json.dump(replay(level, actions), open(rp, "w"))
        out = subprocess.run([ls.BINARY, "--headless", "--replay", rp, "--dump-scene", dump, "--ads", "none"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(level + ": the game failed: " + out.stderr[-2000:])
        report = json.loads(out.stdout)
        left, pressed = None, False
        for o in json.load(open(dump))["objects"]:
            for c in o["components"]:
                if c["type"] == "GameManager":
                    left = c["BadPeopleInScene"]
                if c["type"] == "buttonScript" and c.get("MoveSpike"):
                    pressed = True
        won = report["settings"].get(level, {}).get("value") == 1
        return won, left, pressed, report


def play_for_measure(args):
    """level_search's form of a play: (won, enemies left, report)."""
    won, left, _, report = play(args)
    return won, left, report


def has_cutter(level):
    scene = json.load(open(os.path.join(ASSETS, "scenes", level + ".json")))
    return any(o.get("template") == "levels/mechanisms/Cutter" for o in scene["objects"])


throws_only = ls.random_throws


def random_actions(level, rng):
    """A random player: the puzzle levels' random throws, each after a random pause (the moving
    pieces make timing part of a solution), and where the level has a cutter, one to three random
    swipes among them."""
    actions = []
    for t in throws_only(level, rng):
        actions += [("wait", rng.randrange(0, 120)), t]
    if has_cutter(level):
        for _ in range(rng.randint(1, 3)):
            x0, y0 = rng.uniform(-27, 27), rng.uniform(0, 27)
            a, length = rng.uniform(0, 2 * math.pi), rng.uniform(2, 12)
            swipe = ("swipe", round(x0, 2), round(y0, 2), round(x0 + length * math.cos(a), 2),
                     round(y0 + length * math.sin(a), 2))
            actions.insert(rng.randrange(0, len(actions) + 1), swipe)
    return actions


def summary_file(level):
    """Each chapter keeps its own random-play table, so chapters measured side by side never touch
    one file."""
    import mechanism_designs
    chapter = mechanism_designs.chapter_of(int(level[5:]))
    if chapter in (None, "workshop"):
        return os.path.join(ROOT, "assets/scenes/MechanismRandomPlay.md")
    return os.path.join(ROOT, "assets/scenes/MechanismRandomPlay-%s.md" % chapter)


def grid(level, weapon, prefix):
    cands = [(weapon, a, s) for a in range(-10, 91, 2) for s in (0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0)]
    with multiprocessing.Pool(ls.JOBS) as pool:
        results = pool.map(play, [(level, prefix + [c]) for c in cands])
    wins = [c for c, r in zip(cands, results) if r[0]]
    presses = [c for c, r in zip(cands, results) if r[2]]
    print("%d of %d win" % (len(wins), len(cands)), wins[:20])
    if presses:
        print("pressing the button:", presses[:20])
    return wins


def solutions_folder(level):
    """tests/replays once the level is in the build list (the replay table plays it), before that
    tools/levels/solutions, from where make_mechanism_levels.py moves it when the level joins."""
    build = json.load(open(os.path.join(ROOT, "assets/data/build.json")))["scenes"]
    if level in build:
        return os.path.join(ROOT, "tests/replays")
    return os.path.join(ROOT, "tools/levels/solutions")


def save(level, actions):
    won, _, _, _ = play((level, actions))
    assert won, level + ": does not win"
    r = replay(level, actions)
    folder = solutions_folder(level)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, level + ".json"), "w") as f:
        json.dump(r, f, indent=1)
        f.write("\n")
    expect = {"scene": level, "settings": {level: 1, "Coins": 150}, "shown": ["HUD(Clone)/Won"],
              "hidden": ["HUD(Clone)/Lost"], "fields": [{"type": "GameManager", "field": "gamewin", "value": True}],
              "errors": 0}
    with open(os.path.join(folder, level + ".expect.json"), "w") as f:
        json.dump(expect, f, indent=1)
        f.write("\n")
    print(level, "saved")


def main(argv):
    cmd = argv[1]
    if cmd == "try":
        won, left, pressed, _ = play((argv[2], [tuple(a) for a in eval(argv[3], {})]))
        print("won" if won else "lost, %s enemies left" % left, "(button pressed)" if pressed else "")
    elif cmd == "grid":
        grid(argv[2], argv[3], [tuple(a) for a in eval(argv[4], {})] if len(argv) > 4 else [])
    elif cmd == "save":
        save(argv[2], [tuple(a) for a in eval(argv[3], {})])
    elif cmd == "measure":
        ls.play = play_for_measure
        ls.random_throws = random_actions
        ls.HEADER = ("# Random play on the mechanism levels\n\n"
                     "Written by tools/levels/mech_search.py measure: 200 seeded random sequences per level within\n"
                     "its budget (the puzzle levels' random throws, each after a random pause of up to 2 s, and one to\n"
                     "three random swipes where the level has a cutter), and one full-strength throw straight at\n"
                     "each enemy in turn. At most 20 % may win and the straight throws must fail.\n\n")
        by_file = {}
        for level in argv[2:]:
            by_file.setdefault(summary_file(level), []).append(level)
        for path, levels in by_file.items():
            ls.SUMMARY = path
            # level_search reads its old rows back by "| Level", which its header row matches too:
            # keep only the level rows of the old table.
            if os.path.exists(ls.SUMMARY):
                rows = [l for l in open(ls.SUMMARY) if l.startswith("| Level") and l.split("|")[1].strip()[5:].isdigit()]
                with open(ls.SUMMARY, "w") as f:
                    f.writelines(rows)
            ls.write_summary(ls.measure(levels))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
