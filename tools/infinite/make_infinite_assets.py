#!/usr/bin/env python3
"""Writes the infinite mode's HUD template and its scene.

    tools/infinite/make_infinite_assets.py

The HUD is the puzzle levels' HUD (assets/templates/levels/HUD.json, written by
tools/levels/make_level_assets.py) with the mode's changes: a round counter and the best score
at the top, the win panel turned into the short "round cleared" card (no level key, no 150 $
reward: the director pays a round), the loss panel ending the run with a new run or home, and no
level number or first-level hint. Rerun it after the levels' HUD changes. The scene is a level
scene with no pieces: the director builds each round from the pool (see make_rounds.py).
"""
import copy
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    os.replace(path + ".tmp", path)


def child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def text_of(o):
    return next(c for c in o["components"] if c["type"] == "Text")


def hud():
    h = json.load(open(os.path.join(ASSETS, "templates/levels/HUD.json")))
    ui = next(c for c in h["components"] if c["type"] == "InGameUI")
    ui.pop("LevelNO", None)  # it would write the build position over the round
    play = child(h, "Play")
    play["children"] = [c for c in play["children"] if c["name"] not in ("LevelNumber", "Hint")]
    # The round counter under the enemies, the best score mirrored on the right under the coins
    # and the pause button: side by side in the middle of the top bar they met the enemies and
    # the coins at 4:3 and 120 %, and everywhere upright.
    box = child(play, "EnemiesBox")
    for name, caption, side in (("RoundBox", "ROUND", 0), ("BestBox", "BEST", 1)):
        b = copy.deepcopy(box)
        b["name"] = name
        rect = b["components"][0]
        rect["anchorMin"], rect["anchorMax"] = [side, 1], [side, 1]
        for placement in (rect, rect.get("landscape", {})):
            if "offset" in placement:
                x, y = placement["offset"]
                placement["offset"] = [-x if side else x, y - 76]
        text_of(child(b, "Caption"))["text"] = caption
        play["children"].append(b)

    won = child(h, "Won")
    won["components"] = [c for c in won["components"] if c["type"] != "LevelComplete"]
    card = child(won, "Card")
    card["children"] = [c for c in card["children"] if c["name"] in ("Title", "Subtitle")]
    text_of(child(card, "Title"))["text"] = "ROUND CLEARED"
    text_of(child(card, "Subtitle"))["text"] = "+25 $"

    lost = child(h, "Lost")
    card = child(lost, "Card")
    card["children"] = [c for c in card["children"] if c["name"] != "Skip"]
    text_of(child(card, "Title"))["text"] = "RUN OVER"
    text_of(child(card, "Subtitle"))["text"] = "Rounds won: 0"
    text_of(child(child(card, "Retry"), "Label"))["text"] = "NEW RUN"
    home = child(card, "Home")
    home["components"][0]["offset"] = [0, -140]
    write("templates/levels/infinite/HUD.json", h)


def scene():
    level = json.load(open(os.path.join(ASSETS, "scenes/Level1.json")))
    keep = ("shell/Carriers",)
    objects = []
    for o in level["objects"]:
        if o.get("template") in ("levels/Enemy",) or (o.get("template", "").startswith("levels/")
                                                     and o.get("name") not in ("PedestalStonePlatform", "Thrower")):
            continue
        if o.get("name") == "GameManager":
            gm = o["components"][0]
            gm["InGameUiPrefab"] = {"template": "levels/infinite/HUD"}
            gm.pop("levelData", None)
            gm["budgetFromTable"] = False
        objects.append(o)
    assert any(o.get("template") in keep for o in objects)
    objects.append({"name": "InfiniteDirector", "components": [
        {"type": "InfiniteDirector", "pool": {"table": "infinite_rounds"},
         "backgrounds": [{"sprite": "skins/%s/background" % s} for s in ("classic", "ninja", "robot")]}]})
    write("scenes/InfiniteMode.json", {"objects": objects})


def build_list():
    path = os.path.join(ASSETS, "data/build.json")
    build = json.load(open(path))
    scenes = [s for s in build["scenes"] if s != "InfiniteMode"]
    at = scenes.index("Crush Mod") + 1
    build["scenes"] = scenes[:at] + ["InfiniteMode"] + scenes[at:]
    with open(path, "w") as f:
        json.dump(build, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    hud()
    scene()
    build_list()
