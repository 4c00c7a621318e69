#!/usr/bin/env python3
"""Writes the mechanism levels (Level21 on) from the short descriptions in mechanism_designs.py.

    tools/levels/make_mechanism_levels.py

Each level is the puzzle levels' stage (camera on (0, 12) showing 55 units across, ground top at
y = 0, the thrower on its pedestal at x = -21), the border round it, and its pieces: the weapons'
templates by their short names (see make_level_assets.py) and the mechanisms' templates, with
the wiring a piece needs (a button's linked object, a portal's partner, a path's waypoints).
The level table rows and build list entries at 21 on are added once Level1 to Level20 are there,
for the unbroken run of designed levels from 21: a chapter designed ahead of a gap has its scenes
written, and its solutions wait in tools/levels/solutions until the gap is filled (a level's
number is its place in the build list, so none may join past a hole). --stand-ins fills the gaps
with copies of Level21 instead, for the search tools' scratch assets.
Then find and measure the levels with tools/levels/mech_search.py.
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.environ.get("STICKYARD_ASSETS", os.path.join(ROOT, "assets"))
FIRST = 21
THROWER_X, THROWER_Y = -21.0, 3.4

sys.path.insert(0, os.path.dirname(__file__))
from mechanism_designs import chapter_of, designs, themes  # noqa: E402

M = "levels/mechanisms/"
PIECE = {"crate": "levels/Crate", "stone": "levels/Stone", "bigstone": "levels/BigStone", "plank": "levels/Plank",
         "tnt": "levels/TNT", "launcher": "levels/ArrowLauncher", "extra": "levels/ExtraArrows",
         "spike": M + "Spike", "spiketrap": M + "SpikeTrap", "spikeball": M + "SpikeBall",
         "hanging": M + "HangingSpikeBall", "door": M + "Door", "button": M + "Button", "rope": M + "Rope",
         "inportal": M + "InPortal", "outportal": M + "OutPortal", "switch": M + "PortalSwitch",
         "mover": M + "MovingPlatform", "path": M + "Path", "swinger": M + "Swinger", "blade": M + "Blade", "pendulum": M + "Pendulum",
         "bobber": M + "Bobber", "wheel": M + "Wheel", "hand": M + "IntroHand", "cutter": M + "Cutter"}
for n in (4, 6, 8, 10, 14):
    PIECE["platform%d" % n] = "levels/Platform%d" % n
for n in (4, 6, 8, 12, 16):
    PIECE["wall%d" % n] = "levels/Wall%d" % n


def write(rel, data):
    with open(os.path.join(ASSETS, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def template_name(tid):
    return json.load(open(os.path.join(ASSETS, "templates", tid + ".json")))["name"]


LOOK = "levels/mech/look/"
LAYER_FOOT = -3.0  # where every chapter layer's picture ends below the ground (see make_mechanism_assets.py)
# (sorting order, share of the camera's motion it follows) of each layer: over the skin's sky
# (-100), under a level's own scenery (the finale's dusk is at -90) and under every piece.
LAYERS = {"far": (-96, 0.35), "mid": (-93, 0.2)}
CAMERA = (0.0, 12.0)


def backdrop(theme):
    """A chapter's two silhouette layers, pictures with no body. Each follows a share of the
    camera's motion (a shake moves them less than the pieces), from a resting place worked back
    from the level's camera so that they stand on the ground in the level's view."""
    out = []
    for layer, (order, share) in LAYERS.items():
        sid = LOOK + theme["look"] + "_" + layer
        height = json.load(open(os.path.join(ASSETS, "sprites", sid + ".json")))["size"][1]
        y = LAYER_FOOT + height / 2
        out.append({"name": layer.capitalize() + "Layer",
                    "position": [round(-share * CAMERA[0], 3), round(y - share * CAMERA[1], 3), 0],
                    "components": [{"type": "SpriteRenderer", "sprite": {"sprite": sid}, "sortingOrder": order},
                                   {"type": "Parallax", "factor": [share, share]}]})
    return out


def strut(name, a, b, order):
    """A strut sprite (one unit long, upright or lying) stretched and turned to run from a to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = round(math.hypot(dx, dy), 3)
    lying = abs(dx) > abs(dy)
    if lying:
        angle, scale, sprite = math.atan2(dy, dx) if dx > 0 else math.atan2(-dy, -dx), [length, 1, 1], "strut_h"
    else:
        angle, scale, sprite = math.atan2(-dx, dy) if dy > 0 else math.atan2(dx, -dy), [1, length, 1], "strut"
    o = {"name": name, "position": [round((a[0] + b[0]) / 2, 3), round((a[1] + b[1]) / 2, 3), 0], "scale": scale,
         "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/" + sprite}, "sortingOrder": order}]}
    if round(math.degrees(angle), 2):
        o["rotation"] = [0, 0, round(math.degrees(angle), 2)]
    return o


def scene(level, theme=None):
    ground = LOOK + theme["look"] + "_ground" if theme else "levels/ground"
    bedrock = LOOK + theme["look"] + "_bedrock" if theme else "levels/bedrock"
    objects = [
        {"template": "shell/Carriers"},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -10],
         "components": [{"type": "Camera", "orthographicSize": 15.47, "backgroundColor": "#bfe3f5"}]},
        {"name": "Background", "position": [0, 12, 0],
         "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "skins/classic/background"},
                         "sortingOrder": -100},
                        # The skin's sky is drawn for 16:9: stretched to cover a taller 4:3 view too,
                        # so no band of the camera's own colour shows over it.
                        {"type": "Parallax", "factor": [0, 0], "fillView": True, "margin": 1.0}]},
        {"name": "GroundStone", "position": [0, -4, 0],
         "components": [{"type": "SpriteRenderer", "sprite": {"sprite": ground}, "sortingOrder": 5},
                        {"type": "BoxCollider", "size": [72, 8], "friction": 0.9}]},
        # Below the ground, so it reaches the bottom of a 4:3 screen too (the view is taller there).
        {"name": "Bedrock", "position": [0, -11.9, 0],
         "components": [{"type": "SpriteRenderer", "sprite": {"sprite": bedrock}, "sortingOrder": 4}]},
        {"template": "levels/Platform4", "name": "PedestalStonePlatform", "position": [THROWER_X, THROWER_Y - 0.4, 0]},
        {"template": "levels/Thrower", "name": "Thrower", "position": [THROWER_X, THROWER_Y, 0]},
        {"template": M + "Border", "name": "Border", "position": [0, 0, 0]},
    ]
    if theme:
        objects[3:3] = backdrop(theme)
    counts = {}
    for piece in level.get("pieces", []):
        kind, x, y = piece[0], piece[1], piece[2]
        extra = piece[3] if len(piece) > 3 else {}
        counts[kind] = counts.get(kind, 0) + 1
        if kind == "object":  # a plain object written out in the design (a chain between pieces)
            o = {"name": extra["name"], "position": [x, y, 0]}
        elif kind == "strut":  # a steel strut from (x, y) to extra["to"]: a picture, no body
            o = strut(extra.get("name", "Strut%d" % counts[kind]), (x, y), extra["to"], extra.get("order", 3))
        else:
            tid = PIECE[kind]
            o = {"template": tid, "position": [x, y, 0],
                 "name": extra.get("name", "%s%d" % (template_name(tid), counts[kind]))}
        for key in ("rotation", "scale", "overrides", "active", "children", "components"):
            if key in extra:
                o[key] = o.get(key, []) + extra[key] if key == "components" else extra[key]
        objects.append(o)
    for i, (x, y) in enumerate(level["enemies"]):
        objects.append({"template": "levels/Enemy", "name": "Enemy%d" % (i + 1), "position": [x, y, 0]})
    objects.append({"name": "GameManager", "components": [
        {"type": "GameManager", "InGameUiPrefab": {"template": "levels/HUD"},
         "SoundControllerPrefab": {"template": "levels/Sounds"}, "levelData": {"table": "levels"},
         "BgImages": {"ref": "Background"}}]})
    return {"objects": objects}


def joined_run(numbers):
    """The level numbers from FIRST on without a gap."""
    run = []
    while FIRST + len(run) in numbers:
        run.append(FIRST + len(run))
    return run


def main(argv):
    stand_ins = "--stand-ins" in argv
    levels = designs()
    looks = themes()
    for n, level in sorted(levels.items()):
        write("scenes/Level%d.json" % n, scene(level, looks.get(chapter_of(n))))
    numbers = joined_run(levels)
    if stand_ins and levels:
        numbers = list(range(FIRST, max(levels) + 1))
    table = json.load(open(os.path.join(ASSETS, "tables/levels.json")))
    rows = table["data"]["Levels"]
    build = json.load(open(os.path.join(ASSETS, "data/build.json")))
    scenes = build["scenes"]
    if len(rows) < FIRST or "Level%d" % (FIRST - 1) not in scenes:
        print("Level1 to Level%d are not all there yet: scenes written, table and build list left alone" % (FIRST - 1))
        return
    del rows[FIRST:]
    for n in numbers:
        level = levels.get(n)
        if level is None:  # a stand-in for a gap, only in scratch assets
            write("scenes/Level%d.json" % n, scene(levels[FIRST], looks.get(chapter_of(FIRST))))
            level = levels[FIRST]
        k, b, bomb = level["budget"]
        rows.append({"KnifeForLevel": k, "BaloonForLevel": b, "BombForLevel": bomb, "Info": level["info"]})
    write("tables/levels.json", table)
    earlier = [s for s in scenes if s.startswith("Level") and s[5:].isdigit() and int(s[5:]) < FIRST]
    others = [s for s in scenes if s != "MainMenu" and not (s.startswith("Level") and s[5:].isdigit())]
    build["scenes"] = ["MainMenu"] + earlier + ["Level%d" % n for n in numbers] + others
    write("data/build.json", build)
    waiting = sorted(n for n in levels if n not in numbers)
    if waiting:
        print("waiting for the gap at Level%d: Level%s written but not in the build list" %
              (numbers[-1] + 1 if numbers else FIRST, ", Level".join(str(n) for n in waiting)))
    # Solutions found before their level could join wait beside the tools; once it has joined,
    # the replay table plays them.
    pending = os.path.join(ROOT, "tools/levels/solutions")
    if ASSETS == os.path.join(ROOT, "assets") and os.path.isdir(pending):
        for f in sorted(os.listdir(pending)):
            name = f.split(".")[0]
            if name.startswith("Level") and name[5:].isdigit() and int(name[5:]) in numbers:
                os.replace(os.path.join(pending, f), os.path.join(ROOT, "tests/replays", f))


if __name__ == "__main__":
    main(sys.argv[1:])
