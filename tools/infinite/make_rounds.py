#!/usr/bin/env python3
"""Builds the infinite mode's pool of rounds: generates seeded rounds, proves and measures each
by playing it headless in the real InfiniteMode scene, and keeps only the proved ones.

    tools/infinite/make_rounds.py pool [COUNT]   # generate COUNT candidates (default 60), keep the good ones
    tools/infinite/make_rounds.py check          # replays every stored solution

A candidate is kept when the search (the levels' throw model, tools/levels/level_search.py)
finds throws that win it, when the share of seeded random throw sequences that win it lies in
its tier's band (BANDS), and, past tier 0, when a full-strength throw straight at each enemy
does not win it. The pool goes to assets/tables/infinite_rounds.json, each round's
solution to tests/replays/infinite/<name>.json, and the first round of each tier also to the
replay table (tests/replays/Infinite_<name>.json with its expectations). A replay proves one
round: it sets "inf_Round", which makes a new run start at that pool round. Set STICKYARD to the
binary (default build/ci/src/stickyard) and JOBS for the games run at once (default 4).
"""
import json
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools/levels"))
import level_search as ls  # noqa: E402

TABLE = os.path.join(ROOT, "assets/tables/infinite_rounds.json")
SOLUTIONS = os.path.join(ROOT, "tests/replays/infinite")
SAMPLES = os.path.join(ROOT, "tests/replays")
RANDOM_TRIES = 40
# The share of random throw sequences that may win a round of each tier: an opening round is
# forgiving, later ones ask for aimed throws.
BANDS = {0: (0.0, 0.40), 1: (0.0, 0.20), 2: (0.0, 0.08)}

E = "levels/Enemy"


def piece(tid, x, y, rot=0.0):
    return {"piece": tid, "x": round(x, 2), "y": round(y, 2), "rotation": rot}


def generate(rng, tier):
    """One candidate round of a tier: enemies on the ground or on ledges, walls and crates that
    shield them, TNT beside a huddle; the budget a little above the enemy count, tighter as the
    tier rises."""
    pieces, enemies = [], []
    n = rng.choice({0: [1, 2], 1: [2, 3], 2: [3, 4]}[tier])
    xs = sorted(rng.sample(range(2, 25, 3), n))
    for x in xs:
        x += rng.uniform(-0.6, 0.6)
        if rng.random() < 0.25 + 0.15 * tier:
            h = rng.choice([6, 8, 10, 12])
            pieces.append(piece("levels/Platform4", x, h))
            enemies.append(piece(E, x, h + 0.4))
        else:
            enemies.append(piece(E, x, 0))
    front = min(e["x"] for e in enemies)
    if tier >= 1 or rng.random() < 0.5:
        wall = rng.choice({0: [4, 6], 1: [4, 6, 8], 2: [6, 8, 12]}[tier])
        pieces.append(piece("levels/Wall%d" % wall, rng.uniform(-8, front - 2.5), wall / 2))
    if tier >= 1 and rng.random() < 0.5:
        x = front - 1.5
        for k in range(rng.choice([2, 3])):
            pieces.append(piece("levels/Crate", x, 0.75 + 1.5 * k))
    ground = [e for e in enemies if e["y"] == 0]
    bombs = 0
    if len(ground) >= 2 and rng.random() < 0.5:
        a, b = ground[0], ground[1]
        if b["x"] - a["x"] > 2.2:
            pieces.append(piece("levels/TNT", (a["x"] + b["x"]) / 2, 0.8))
        bombs = 1 if tier >= 1 else 0
    knives = n + {0: 2, 1: 1, 2: 1}[tier] - bombs
    return {"tier": tier, "knives": max(1, knives), "balloons": 0, "bombs": bombs, "randomWins": 0,
            "pieces": pieces + enemies}


def budget(r):
    return {"knife": r["knives"], "balloon": r["balloons"], "bomb": r["bombs"]}


def replay(index, r, throws):
    events, frames = ls.events_for(throws, budget(r))
    return {"scene": "InfiniteMode", "window": [ls.W, ls.H], "dt": 1 / 60, "seed": 1, "frames": frames,
            "ads": "none", "settings": {"inf_Round": {"type": "int", "value": index}}, "events": events}


def play(args):
    """Plays throws on pool round `index`; returns (won, enemies left)."""
    index, r, throws = args
    with tempfile.TemporaryDirectory() as tmp:
        rp, dump = os.path.join(tmp, "r.json"), os.path.join(tmp, "d.json")
        data = replay(index, r, throws)
        # Stops before the next round is built, so the dump counts this round's enemies.
        data["frames"] = min(data["frames"], data["events"][-1]["frame"] + 300 if data["events"] else 300)
        json.dump(data, open(rp, "w"))
        out = subprocess.run([ls.BINARY, "--headless", "--replay", rp, "--dump-scene", dump, "--ads", "none"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit("the game failed: " + out.stderr[-2000:])
        report = json.loads(out.stdout)
        if report["errors"]:
            raise SystemExit("round %d logs errors: %s" % (index, out.stderr[-2000:]))
        left = None
        for o in json.load(open(dump))["objects"]:
            for c in o["components"]:
                if c["type"] == "GameManager":
                    left = c["BadPeopleInScene"]
        return report["settings"].get("inf_Score", {}).get("value", 0) >= 1, left


def random_throws(r, rng):
    b, throws = budget(r), []
    while True:
        left = [w for w in ("knife", "balloon", "bomb") if b[w] > 0]
        if not left:
            return throws
        w = rng.choice(left)
        b[w] -= 1
        throws.append((w, rng.uniform(0, 360), rng.uniform(0.2, 1.0)))


def straight_throws(r):
    """A full-strength throw straight at each enemy in turn, knives first."""
    b, throws = budget(r), []
    for p in r["pieces"]:
        if p["piece"] != E:
            continue
        w = next((w for w in ("knife", "bomb", "balloon") if b[w] > 0), None)
        if not w:
            break
        b[w] -= 1
        throws.append((w, ls.aim_at(p["x"], p["y"]), 1.0))
    return throws


def find(pool, index, r, rng, per_step=64):
    """Greedy, as the levels' search: adds the throw that leaves the fewest enemies."""
    b, chosen = budget(r), []
    enemies = [(p["x"], p["y"]) for p in r["pieces"] if p["piece"] == E]
    while True:
        weapons = [w for w in ("knife", "bomb", "balloon") if b[w] > 0]
        if not weapons:
            return None
        cands = []
        for _ in range(per_step):
            w = rng.choice(weapons)
            if rng.random() < 0.5:
                x, y = rng.choice(enemies)
                angle = ls.aim_at(x, y) + rng.uniform(-6, 60)
            else:
                angle = rng.uniform(-20, 90)
            cands.append((w, round(angle, 2), round(rng.uniform(0.3, 1.0), 3)))
        best = None
        for cand, (won, left) in zip(cands, pool.map(play, [(index, r, chosen + [c]) for c in cands])):
            if won:
                return chosen + [cand]
            if left is not None and (best is None or left < best[1]):
                best = (cand, left)
        chosen.append(best[0])
        b[best[0][0]] -= 1


def write_table(rounds):
    with open(TABLE, "w") as f:
        json.dump({"type": "InfiniteRounds", "data": {"rounds": rounds}}, f, indent=1)
        f.write("\n")


def save(index, r, throws, sample):
    os.makedirs(SOLUTIONS, exist_ok=True)
    data = replay(index, r, throws)
    with open(os.path.join(SOLUTIONS, r["name"] + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    if sample:
        name = "Infinite_" + r["name"]
        with open(os.path.join(SAMPLES, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        expect = {"scene": "InfiniteMode", "settings": {"inf_Score": 1, "Coins": 25}, "errors": 0}
        with open(os.path.join(SAMPLES, name + ".expect.json"), "w") as f:
            json.dump(expect, f, indent=1)
            f.write("\n")


def build_pool(count):
    rng = random.Random(18)
    cands = [generate(rng, t) for t in range(3) for _ in range(count // 3)]
    for i, c in enumerate(cands):
        c["name"] = "c%03d" % i
    write_table(cands)  # the game plays candidates by their index in this table
    kept = []
    with multiprocessing.Pool(ls.JOBS) as pool:
        for i, c in enumerate(cands):
            throws = find(pool, i, c, random.Random(1000 + i))
            if throws is None:
                print("%s tier %d: no solution found" % (c["name"], c["tier"]), flush=True)
                continue
            seqs = [random_throws(c, random.Random(7000 * (i + 1) + k)) for k in range(RANDOM_TRIES)]
            share = sum(1 for won, _ in pool.map(play, [(i, c, s) for s in seqs]) if won) / RANDOM_TRIES
            lo, hi = BANDS[c["tier"]]
            ok = lo <= share <= hi
            # Past the opening tier, throwing straight at each enemy is not enough.
            if ok and c["tier"] >= 1 and play((i, c, straight_throws(c)))[0]:
                print("%s tier %d: straight throws win it -> dropped" % (c["name"], c["tier"]), flush=True)
                continue
            print("%s tier %d: solved in %d throws, random wins %.0f %% -> %s" %
                  (c["name"], c["tier"], len(throws), 100 * share, "kept" if ok else "out of band"), flush=True)
            if ok:
                c["randomWins"] = share
                kept.append((c, throws))
    kept.sort(key=lambda k: k[0]["tier"])
    rounds = []
    for n, (c, throws) in enumerate(kept):
        c["name"] = "r%03d" % n
        rounds.append(c)
    write_table(rounds)
    for f in os.listdir(SOLUTIONS) if os.path.isdir(SOLUTIONS) else []:
        os.remove(os.path.join(SOLUTIONS, f))
    for f in os.listdir(SAMPLES):
        if f.startswith("Infinite_r"):
            os.remove(os.path.join(SAMPLES, f))
    seen = set()
    for n, (c, throws) in enumerate(kept):
        save(n, c, throws, c["tier"] not in seen)
        seen.add(c["tier"])
    # Proved again in their final places.
    assert check(), "a kept round's solution does not replay"
    print("%d of %d candidates kept" % (len(rounds), len(cands)))


def check():
    rounds = json.load(open(TABLE))["data"]["rounds"]
    ok = True
    for n, r in enumerate(rounds):
        data = json.load(open(os.path.join(SOLUTIONS, r["name"] + ".json")))
        with tempfile.TemporaryDirectory() as tmp:
            rp = os.path.join(tmp, "r.json")
            json.dump(data, open(rp, "w"))
            out = subprocess.run([ls.BINARY, "--headless", "--replay", rp, "--ads", "none"], capture_output=True, text=True)
            won = json.loads(out.stdout)["settings"].get("inf_Score", {}).get("value", 0) >= 1
        print(r["name"], "wins" if won else "LOSES")
        ok = ok and won
    return ok


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "pool":
        build_pool(int(sys.argv[2]) if len(sys.argv) > 2 else 60)
    elif len(sys.argv) >= 2 and sys.argv[1] == "check":
        sys.exit(0 if check() else 1)
    else:
        print(__doc__)
