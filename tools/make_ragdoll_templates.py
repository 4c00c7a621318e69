#!/usr/bin/env python3
"""Writes the stick-figure ragdoll templates (assets/templates/ragdoll/*.json).

One body plan, three templates: the sandbox figure (free parts, toughness, balance, skins,
clothing) and the level figure facing right (PlayerLeft) and facing left (PlayerRight) (frozen by PlayerHandler, parts named
"Char..."). Edit the plan here and run this script rather than editing the JSON by hand, so the
three stay in step. Positions are world units from the figure's feet, facing +x.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "templates", "ragdoll")

# name, sprite, collider, centre, parent part, joint anchor, limits (degrees: parent relative to
# this part), mass (kg), sorting order of the outer layer (the inner layer draws one below).
# Root children in this order: the second (Chest) is what a camera follows.
PLAN = [
    ("Hips",   "hips",   ("box", 0.55, 0.34), (0.0, 1.65),  None,     None,          None,        1.5, 19),
    ("Chest",  "chest",  ("box", 0.55, 0.50), (0.0, 2.42),  "Stomch", (0.0, 2.19),   (-25, 25),   2.0, 23),
    ("Stomch", "stomch", ("box", 0.50, 0.38), (0.0, 2.00),  "Hips",   (0.0, 1.81),   (-25, 25),   1.5, 21),
    ("Head",   "head",   ("circle", 0.33),    (0.0, 2.87),  "Chest",  (0.0, 2.62),   (-35, 35),   1.0, 25),
    ("Leg",    "leg",    ("box", 0.20, 0.83), (0.1, 1.17),  "Hips",   (0.1, 1.56),   (-100, 30),  1.2, 30),
    ("Foot",   "foot",   ("box", 0.18, 0.78), (0.1, 0.42),  "Leg",    (0.1, 0.79),   (-5, 130),   1.0, 28),
    ("Leg1",   "leg",    ("box", 0.20, 0.83), (-0.1, 1.17), "Hips",   (-0.1, 1.56),  (-100, 30),  1.2, 17),
    ("Foot1",  "foot",   ("box", 0.18, 0.78), (-0.1, 0.42), "Leg1",   (-0.1, 0.79),  (-5, 130),   1.0, 15),
    ("Elbow",  "elbow",  ("box", 0.18, 0.73), (0.32, 2.30), "Chest",  (0.32, 2.60),  (-160, 160), 0.6, 34),
    ("Hand",   "hand",   ("box", 0.16, 0.70), (0.32, 1.60), "Elbow",  (0.32, 1.93),  (-140, 5),   0.5, 32),
    ("Elbow1", "elbow",  ("box", 0.18, 0.73), (-0.32, 2.30), "Chest", (-0.32, 2.60), (-160, 160), 0.6, 13),
    ("Hand1",  "hand",   ("box", 0.16, 0.70), (-0.32, 1.60), "Elbow1", (-0.32, 1.93), (-140, 5),  0.5, 11),
]

# Parts that keep the sandbox figure upright, with their pull per second. force x frame time
# stays well below 1 at any frame rate the game runs at, so the figure sways back, and falls
# when something knocks it hard enough, instead of snapping upright. Stomach and head balance
# too, so a standing figure does not kink at the waist and neck.
BALANCE = {"Chest": 10.0, "Stomch": 10.0, "Head": 10.0, "Hips": 10.0, "Leg": 8.0, "Leg1": 8.0, "Foot": 8.0, "Foot1": 8.0}
# Parts whose starting wear comes from the sandbox figure's HealthValue.
EXTRA_HEALTH = {"Head", "Chest"}
SANDBOX_HEALTH_VALUE = 200   # whole hundreds: head and chest start at 2 instead of 1
HATS = ["parts/hat_cap", "parts/hat_top", "parts/hat_band"]


def collider(shape):
    if shape[0] == "circle":
        return {"type": "CircleCollider", "radius": shape[1], "friction": 0.6}
    return {"type": "BoxCollider", "size": [shape[1], shape[2]], "friction": 0.6}


def part(spec, variant, mirror):
    name, sprite, shape, (x, y), parent, anchor, limits, mass, order = spec
    sx = -1 if mirror else 1
    prefix = "Char" if variant == "level" else ""
    flip = mirror and name == "Head"   # only the face shows which way the figure looks
    comps = [
        {"type": "SpriteRenderer", "sprite": {"sprite": "parts/" + sprite}, "sortingOrder": order,
         "flipX": flip},
        {"type": "RigidBody", "mass": mass, "angularDrag": 2.0, "linearDrag": 0.05},
        collider(shape),
    ]
    if parent:
        lo, hi = limits
        if mirror:
            lo, hi = -hi, -lo
        ax, ay = anchor
        comps.append({"type": "HingeJoint", "connectedBody": {"ref": prefix + parent},
                      "anchor": [round(sx * (ax - x), 4), round(ay - y, 4)],
                      "useLimits": True, "lowerAngle": lo, "upperAngle": hi})
    if variant == "free":
        if name == "Chest":
            comps.append({"type": "FreeChestPart", "Chest": [{"ref": "Chest"}],
                          "InerBody": [{"ref": "Chest/Inner"}], "ExtraHealth": True})
        else:
            comps.append({"type": "FreeBodyParts", "ExtraHealth": name in EXTRA_HEALTH})
        if name in BALANCE:
            comps.append({"type": "Balance", "targetRotation": 0, "force": BALANCE[name]})
    else:
        if name == "Chest":
            comps.append({"type": "ChestPart", "Chest": [{"ref": "CharChest"}],
                          "InerBody": [{"ref": "CharChest/Inner"}]})
        else:
            comps.append({"type": "BodyParts"})
    children = [{"name": "Inner", "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "parts/" + sprite + "_inner"},
         "sortingOrder": order - 1, "flipX": flip}]}]
    if variant == "free" and name == "Head":
        children.append({"name": "Hat", "position": [sx * -0.02, 0.3, 0], "components": [
            {"type": "SpriteRenderer", "sprite": {"sprite": HATS[0]}, "sortingOrder": order + 1,
             "flipX": mirror},
            {"type": "Cloths", "ClothsSprites": [{"sprite": h} for h in HATS]}]})
    return {"name": prefix + name, "position": [round(sx * x, 4), y, 0], "components": comps,
            "children": children}


def sprite_refs(prefix):
    names = ["Head", "Chest", "Stomch", "Hips", "Leg", "Foot", "Hand", "Elbow", "Hand1", "Elbow1", "Leg1", "Foot1"]
    return {n: {"ref": prefix + n} for n in names}


def figure(variant, mirror=False):
    parts = [part(p, variant, mirror) for p in PLAN]
    if variant == "free":
        root_comps = [
            {"type": "Damage", "DamgeValue": 0, "HealthValue": SANDBOX_HEALTH_VALUE},
            dict({"type": "ReggdolFreetoPlay"}, **sprite_refs("")),
            {"type": "IgnoreCollision"},
        ]
        name = "Ragdoll"
    else:
        root_comps = [dict({"type": "PlayerHandler", "RBisOff": False}, **sprite_refs("Char")),
                      {"type": "IgnoreCollision"}]
        name = "EnemyBody"
    return {"name": name, "components": root_comps, "children": parts}


def write(file, data):
    text = json.dumps(data, indent=1)
    # Keep number lists and one-key objects ({"ref": ...}) on one line.
    text = re.sub(r"\[\s*([-0-9.e, \n]+?)\s*\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    text = re.sub(r'\{\s*("(?:ref|sprite)": "[^"]*")\s*\}', r"{\1}", text)
    with open(os.path.join(OUT, file), "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("stickman_free.json", figure("free"))
    # The carrier's PlayerLeft serves an enemy whose thrower stands to its right, so it faces +x;
    # PlayerRight faces -x.
    write("PlayerLeft.json", figure("level"))
    write("PlayerRight.json", figure("level", True))
