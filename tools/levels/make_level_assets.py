#!/usr/bin/env python3
"""Writes the puzzle levels' sprites, templates and scenes from the short descriptions below.

    tools/levels/make_level_assets.py          # rewrites assets/{sprites,templates}/levels, Level*.json

Every level is a list of pieces on a 55-unit-wide view (x -27.5..27.5, ground top at y = 0, sky
to about y = 27). The thrower stands at the left; the HUD takes the top 5 units and the weapon
bar the bottom-left corner, so nothing that matters is placed there. Edit a level here, run this,
then re-find and re-measure it with tools/levels/level_search.py.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUTLINE = {"color": "#1b1b1f", "width": 0.06}
ORANGE = [0.969, 0.498, 0.0, 1.0]


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1) + "\n"
    if os.path.exists(path) and open(path).read() == text:
        return
    # Written aside and moved in, so a game reading the folder never sees half a file.
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def ref(path):
    return {"ref": path}


def tpl(tid):
    return {"template": tid}


def spr(sid):
    return {"sprite": sid}


# ---------------------------------------------------------------- sprites

def sprites():
    S = "sprites/levels/"
    write(S + "knife.json", {"size": [1.0, 0.24], "shapes": [
        {"shape": "polygon", "fill": "#d9dde3", "outline": OUTLINE,
         "points": [[-0.05, -0.08], [0.36, -0.08], [0.5, 0.0], [0.36, 0.08], [-0.05, 0.08]]},
        {"shape": "roundedBox", "size": [0.42, 0.15], "center": [-0.26, 0], "radius": 0.04, "fill": "#6b3e26",
         "outline": OUTLINE}]})
    write(S + "arrow.json", {"size": [1.4, 0.3], "shapes": [
        {"shape": "roundedBox", "size": [1.1, 0.07], "center": [-0.05, 0], "radius": 0.03, "fill": "#8c5a33",
         "outline": OUTLINE},
        {"shape": "polygon", "fill": "#9aa0a8", "outline": OUTLINE,
         "points": [[0.45, -0.12], [0.68, 0.0], [0.45, 0.12]]},
        {"shape": "polygon", "fill": "#e63946", "outline": OUTLINE,
         "points": [[-0.66, -0.13], [-0.42, -0.02], [-0.42, 0.02], [-0.66, 0.13], [-0.56, 0.0]]}]})
    write(S + "arrow_green.json", {"size": [1.4, 0.3], "shapes": [
        {"shape": "roundedBox", "size": [1.1, 0.07], "center": [-0.05, 0], "radius": 0.03, "fill": "#8c5a33",
         "outline": OUTLINE},
        {"shape": "polygon", "fill": "#9aa0a8", "outline": OUTLINE,
         "points": [[0.45, -0.12], [0.68, 0.0], [0.45, 0.12]]},
        {"shape": "polygon", "fill": "#2a9d8f", "outline": OUTLINE,
         "points": [[-0.66, -0.13], [-0.42, -0.02], [-0.42, 0.02], [-0.66, 0.13], [-0.56, 0.0]]}]})
    write(S + "ball.json", {"shape": "circle", "size": [1, 1], "fill": "#e63946", "outline": OUTLINE})
    write(S + "balloon.json", {"size": [1.2, 1.5], "shapes": [
        {"shape": "circle", "size": [1.1, 1.3], "center": [0, 0.1], "fill": "#e63946", "outline": OUTLINE},
        {"shape": "polygon", "fill": "#c1121f", "outline": OUTLINE,
         "points": [[-0.1, -0.62], [0.1, -0.62], [0.0, -0.5]]},
        {"shape": "circle", "size": [0.25, 0.35], "center": [-0.22, 0.35], "fill": "#ffffffaa"}]})
    write(S + "bomb.json", {"size": [1.2, 1.2], "shapes": [
        {"shape": "circle", "size": [1.0, 1.0], "center": [0, -0.05], "fill": "#2b2d42", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.3, 0.2], "center": [0.05, 0.48], "radius": 0.03, "fill": "#6c757d",
         "outline": OUTLINE},
        {"shape": "circle", "size": [0.16, 0.16], "center": [0.18, 0.58], "fill": "#ffd166"}]})
    write(S + "tnt.json", {"size": [1.6, 1.6], "shapes": [
        {"shape": "roundedBox", "size": [1.6, 1.6], "radius": 0.08, "fill": "#d62828", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [1.6, 0.5], "fill": "#f8f0e3", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.14, 0.3], "center": [-0.45, 0], "fill": "#d62828"},
        {"shape": "roundedBox", "size": [0.14, 0.3], "center": [0.0, 0], "fill": "#d62828"},
        {"shape": "roundedBox", "size": [0.14, 0.3], "center": [0.45, 0], "fill": "#d62828"}]})
    write(S + "crate.json", {"size": [1.5, 1.5], "shapes": [
        {"shape": "roundedBox", "size": [1.5, 1.5], "radius": 0.08, "fill": "#c08552", "outline": OUTLINE},
        {"shape": "polygon", "fill": "#8c5a33", "points": [[-0.58, -0.46], [-0.46, -0.58], [0.58, 0.46], [0.46, 0.58]]},
        {"shape": "roundedBox", "size": [1.16, 1.16], "radius": 0.04, "fill": "#00000000",
         "outline": {"color": "#8c5a33", "width": 0.08}}]})
    for name, (w, h) in {"stone": (2.4, 1.8), "stone_big": (4, 3)}.items():
        write(S + name + ".json", {"size": [w, h], "shapes": [
            {"shape": "roundedBox", "size": [w, h], "radius": min(w, h) * 0.3, "fill": "#7d7f86", "outline": OUTLINE},
            {"shape": "circle", "size": [w * 0.22, h * 0.2], "center": [-w * 0.2, h * 0.15], "fill": "#9a9ca3"},
            {"shape": "circle", "size": [w * 0.15, h * 0.14], "center": [w * 0.22, -h * 0.2], "fill": "#6a6c73"}]})
    for length in (4, 6, 8, 10, 14):
        write(S + "platform%d.json" % length, {"size": [length, 0.8], "shapes": [
            {"shape": "roundedBox", "size": [length, 0.8], "radius": 0.12, "fill": "#8a8d93", "outline": OUTLINE},
            {"shape": "roundedBox", "size": [length - 0.3, 0.18], "center": [0, 0.22], "radius": 0.06,
             "fill": "#a7aab0"}]})
    for height in (4, 6, 8, 12, 16):
        write(S + "wall%d.json" % height, {"size": [1, height], "shapes": [
            {"shape": "roundedBox", "size": [1, height], "radius": 0.1, "fill": "#b5838d", "outline": OUTLINE}] +
            [{"shape": "roundedBox", "size": [0.9, 0.06], "center": [0, -height / 2 + k], "fill": "#8d5f69"}
             for k in range(1, height)]})
    write(S + "plank.json", {"size": [6, 0.4], "shapes": [
        {"shape": "roundedBox", "size": [6, 0.4], "radius": 0.08, "fill": "#dda15e", "outline": OUTLINE}]})
    write(S + "ground.json", {"size": [72, 8], "pixelsPerUnit": 40, "shapes": [
        {"shape": "roundedBox", "size": [72, 8], "fill": "#8d6e53"},
        {"shape": "roundedBox", "size": [72, 0.9], "center": [0, 3.55], "fill": "#6a994e", "outline": OUTLINE}]})
    write(S + "bedrock.json", {"size": [72, 8], "pixelsPerUnit": 20, "shapes": [
        {"shape": "roundedBox", "size": [72, 8], "fill": "#7a5c44"}]})
    write(S + "launcher.json", {"size": [1.8, 1.2], "shapes": [
        {"shape": "roundedBox", "size": [1.6, 0.9], "radius": 0.15, "fill": "#495057", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.5, 0.5], "center": [0.75, 0], "radius": 0.08, "fill": "#ffd166",
         "outline": OUTLINE},
        {"shape": "circle", "size": [0.4, 0.4], "center": [-0.3, 0], "fill": "#f77f00"}]})
    write(S + "pickup.json", {"size": [1.2, 1.2], "shapes": [
        {"shape": "circle", "size": [1.1, 1.1], "fill": "#2a9d8f88", "outline": {"color": "#2a9d8f", "width": 0.08}},
        {"shape": "polygon", "fill": "#ffffff", "points": [[-0.3, -0.1], [0.15, -0.1], [0.15, -0.25], [0.4, 0.0],
                                                           [0.15, 0.25], [0.15, 0.1], [-0.3, 0.1]]}]})
    write(S + "marker.json", {"shape": "circle", "size": [0.7, 0.7], "fill": "#ffffff55",
                              "outline": {"color": "#f77f00", "width": 0.08}})
    write(S + "aim.json", {"size": [3.2, 0.5], "shapes": [
        {"shape": "polygon", "fill": "#ffffffcc", "outline": {"color": "#f77f00", "width": 0.06},
         "points": [[0.0, -0.06], [2.7, -0.06], [2.7, -0.2], [3.15, 0.0], [2.7, 0.2], [2.7, 0.06], [0.0, 0.06]]}]})
    write(S + "bar.json", {"size": [1, 0.18], "shapes": [
        {"shape": "roundedBox", "size": [1, 0.18], "radius": 0.06, "fill": "#f77f00", "outline": OUTLINE}]})
    write(S + "pop.json", {"shape": "circle", "size": [0.3, 0.3], "fill": "#ffffff"})
    write(S + "shadow.json", {"shape": "circle", "size": [1.6, 0.35], "fill": "#00000033"})


# ---------------------------------------------------------------- templates

T = "templates/levels/"


def effects():
    write(T + "effects/Explosion.json", {"name": "Explosion", "components": [
        {"type": "AudioSource", "volume": 0.9},
        {"type": "SondFX", "audioClips": [{"clip": "ragdoll/blast1"}, {"clip": "ragdoll/blast2"}]},
        {"type": "ParticleEffect"}], "children": [
        {"name": "Flash", "components": [
            {"type": "ParticleSystem", "count": 12, "speed": [0.2, 1], "lifetime": [0.05, 0.09],
             "size": [1.6, 2.6], "colorA": "#ffffff", "colorB": "#fff3b0", "gravity": 0,
             "direction": 90, "spread": 360, "sortingOrder": 43}, {"type": "ParticleEffect"}]},
        {"name": "Fire", "components": [
            {"type": "ParticleSystem", "count": 60, "speed": [4, 11], "lifetime": [0.25, 0.6],
             "size": [0.25, 0.6], "colorA": "#fff3b0", "colorB": "#f77f00", "gravity": 0,
             "direction": 90, "spread": 360, "sortingOrder": 41}, {"type": "ParticleEffect"}]},
        {"name": "Smoke", "components": [
            {"type": "ParticleSystem", "count": 26, "speed": [1, 3.5], "lifetime": [0.5, 0.95],
             "size": [0.5, 1.1], "colorA": "#8d8d8d", "colorB": "#4a4a4a", "gravity": -1.5,
             "direction": 90, "spread": 360, "sortingOrder": 40}, {"type": "ParticleEffect"}]}]})
    write(T + "effects/Pop.json", {"name": "Pop", "components": [
        {"type": "ParticleSystem", "count": 16, "speed": [2, 5], "lifetime": [0.15, 0.35],
         "size": [0.08, 0.18], "colorA": "#e63946", "colorB": "#ffffff", "gravity": 3,
         "direction": 90, "spread": 360, "sortingOrder": 40},
        {"type": "AudioSource", "volume": 0.8},
        {"type": "SondFX", "audioClips": [{"clip": "balloon_pop"}]},
        {"type": "ParticleEffect"}]})


def weapons():
    # The thrown knife is the arrow template's clone: "Arrow" in its name lets a launcher take
    # it, "Knife" lets a launched arrow stop at one stuck in a wall.
    write(T + "KnifeArrow.json", {"name": "KnifeArrow", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/knife"), "sortingOrder": 35},
        {"type": "RigidBody", "mass": 0.1, "angularDrag": 0.5, "collisionDetection": "Continuous"},
        {"type": "BoxCollider", "size": [0.95, 0.14], "friction": 0.3},
        {"type": "KNIFE", "BloodEffect": tpl("effects/blood")}]})
    write(T + "Balloon.json", {"name": "Balloon", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/ball"), "sortingOrder": 36},
        {"type": "LineRenderer", "width": 0.05, "color": "#1b1b1f", "useWorldSpace": True},
        {"type": "RigidBody", "mass": 2, "angularDrag": 2, "linearDrag": 0.4, "collisionDetection": "Continuous"},
        {"type": "CircleCollider", "radius": 0.5, "friction": 0.5},
        {"type": "PolygonCollider", "enabled": False,
         "points": [[-0.5, -0.2], [-0.35, -0.55], [0, -0.65], [0.35, -0.55], [0.5, -0.2], [0.5, 0.35],
                    [0.3, 0.7], [0, 0.78], [-0.3, 0.7], [-0.5, 0.35]]},
        {"type": "Baloon2", "baloonSprite": spr("levels/balloon"), "BulletCollider": ref(""),
         "BaloonCollider": ref(""), "Emptyobj": tpl("levels/Anchor")}]})
    write(T + "HingeBalloon.json", {"name": "HingeBalloon", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/ball"), "sortingOrder": 36},
        {"type": "LineRenderer", "width": 0.05, "color": "#1b1b1f", "useWorldSpace": True},
        {"type": "RigidBody", "mass": 2, "angularDrag": 2, "linearDrag": 0.4, "collisionDetection": "Continuous"},
        {"type": "CircleCollider", "radius": 0.5, "friction": 0.5},
        {"type": "PolygonCollider", "enabled": False,
         "points": [[-0.5, -0.2], [-0.35, -0.55], [0, -0.65], [0.35, -0.55], [0.5, -0.2], [0.5, 0.35],
                    [0.3, 0.7], [0, 0.78], [-0.3, 0.7], [-0.5, 0.35]]},
        {"type": "HingeJoint", "enabled": False},
        {"type": "Baloon", "thisLinerenderer": ref(""), "ThisSpriterend": ref(""),
         "baloonSprite": spr("levels/balloon"), "thisCollider": ref(""), "thisCircleCollider": ref(""),
         "ChildObj": tpl("levels/Anchor")}]})
    write(T + "Anchor.json", {"name": "Anchor"})
    write(T + "Bomb.json", {"name": "Bomb", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/bomb"), "sortingOrder": 36},
        {"type": "RigidBody", "mass": 2, "angularDrag": 1, "collisionDetection": "Continuous"},
        {"type": "CircleCollider", "radius": 0.5, "friction": 0.6, "bounciness": 0.2},
        {"type": "CircleCollider", "radius": 6, "isTrigger": True, "enabled": False},
        {"type": "BombScript", "DelayTime": 5, "ExplosionEffect": tpl("levels/effects/Explosion"),
         "tntCollider": ref(""), "explosionRadiusCollider": ref("Blast"), "thisPointEffecter": ref("Blast"),
         "TimeText": ref("Timer")}], "children": [
        {"name": "Blast", "components": [
            {"type": "CircleCollider", "radius": 6, "isTrigger": True, "enabled": False},
            {"type": "PointEffector", "forceMagnitude": 900, "forceMode": "Constant", "enabled": False}]},
        {"name": "Timer", "position": [0, 0.95, 0], "components": [
            {"type": "TextMesh", "text": "3", "characterSize": 0.9, "bold": True, "color": "#ffd166"}]}]})
    write(T + "TNT.json", {"name": "TNT", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/tnt"), "sortingOrder": 12},
        {"type": "RigidBody", "mass": 3, "angularDrag": 1},
        {"type": "PolygonCollider", "friction": 0.7, "points": [[-0.8, -0.8], [0.8, -0.8], [0.8, 0.8], [-0.8, 0.8]]},
        {"type": "CircleCollider", "radius": 6, "isTrigger": True, "enabled": False},
        {"type": "TNTScript", "ExplosionEffect": tpl("levels/effects/Explosion"), "tntCollider": ref(""),
         "detectother": ref(""), "explosionRadiusCollider": ref("Blast"), "thisPointEffecter": ref("Blast")}],
        "children": [{"name": "Blast", "components": [
            {"type": "CircleCollider", "radius": 6, "isTrigger": True, "enabled": False},
            {"type": "PointEffector", "forceMagnitude": 1100, "forceMode": "Constant", "enabled": False}]}]})
    write(T + "LaunchedArrow.json", {"name": "LaunchedArrow", "components": [
        {"type": "RigidBody", "mass": 2, "gravityScale": 0.35, "collisionDetection": "Continuous"},
        {"type": "BoxCollider", "size": [1.3, 0.16], "friction": 0.3},
        {"type": "ArrowScript", "BloodEffect": tpl("effects/blood"), "BaloonPopEffect": tpl("levels/effects/Pop"),
         "Enjections": [spr("levels/arrow"), spr("levels/arrow_green")]}], "children": [
        {"name": "Look", "components": [{"type": "SpriteRenderer", "sprite": spr("levels/arrow"), "sortingOrder": 35}]}]})
    write(T + "ArrowLauncher.json", {"name": "Launcher", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/launcher"), "sortingOrder": 11},
        {"type": "BoxCollider", "size": [1.8, 1.4], "isTrigger": True},
        {"type": "ArrowShoot", "Arrowprefab": tpl("levels/LaunchedArrow")}]})
    write(T + "ExtraArrows.json", {"name": "ExtraArrows", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/pickup"), "sortingOrder": 11},
        {"type": "CircleCollider", "radius": 0.7, "isTrigger": True},
        {"type": "Extraarrows", "ArrowPrefab": tpl("levels/LaunchedArrow")}]})


def pieces():
    write(T + "Crate.json", {"name": "Crate", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/crate"), "sortingOrder": 10},
        {"type": "RigidBody", "mass": 3, "angularDrag": 1},
        {"type": "BoxCollider", "size": [1.5, 1.5], "friction": 0.7}]})
    write(T + "Stone.json", {"name": "Stone", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/stone"), "sortingOrder": 9},
        {"type": "BoxCollider", "size": [2.3, 1.7], "friction": 0.8}]})
    write(T + "BigStone.json", {"name": "BigStone", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/stone_big"), "sortingOrder": 9},
        {"type": "BoxCollider", "size": [3.9, 2.9], "friction": 0.8}]})
    write(T + "Plank.json", {"name": "PlankCrate", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/plank"), "sortingOrder": 10},
        {"type": "RigidBody", "mass": 2, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": [6, 0.4], "friction": 0.7}]})
    for length in (4, 6, 8, 10, 14):
        write(T + "Platform%d.json" % length, {"name": "StonePlatform", "components": [
            {"type": "SpriteRenderer", "sprite": spr("levels/platform%d" % length), "sortingOrder": 8},
            {"type": "BoxCollider", "size": [length, 0.8], "friction": 0.8}]})
    for height in (4, 6, 8, 12, 16):
        write(T + "Wall%d.json" % height, {"name": "Wall", "components": [
            {"type": "SpriteRenderer", "sprite": spr("levels/wall%d" % height), "sortingOrder": 8},
            {"type": "BoxCollider", "size": [1, height], "friction": 0.6}]})
    write(T + "Enemy.json", {"name": "Enemy", "components": [{"type": "EnemyScript"}], "children": [
        {"name": "Shadow", "position": [0, 0.05, 0],
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/shadow"), "sortingOrder": 7}]}]})


def sounds():
    def source(name, clip, volume=0.8):
        return {"name": name, "components": [{"type": "AudioSource", "clip": {"clip": clip}, "volume": volume}]}
    write(T + "Sounds.json", {"name": "SoundHolder", "components": [
        {"type": "SoundControl", "FruitSound": ref("Fruit"), "RagdollHitSound": ref("RagdollHit"),
         "ShootSound": ref("Shoot"), "ObjectHitSound": ref("ObjectHit"), "ExplosionSound": ref("Explosion")}],
        "children": [source("Fruit", "fruit_squish"), source("RagdollHit", "hit_thud"),
                     source("Shoot", "throw_whoosh", 0.6), source("ObjectHit", "metal_clank", 0.6),
                     source("Explosion", "explosion", 0.9)]})


def thrower():
    body = json.load(open(os.path.join(ASSETS, "templates/ragdoll/PlayerLeft.json")))
    parts = []
    for c in body["children"]:
        name = c["name"].replace("Char", "Thrower")
        sr = next(x for x in c["components"] if x["type"] == "SpriteRenderer")
        part = {"name": name, "position": c["position"],
                "components": [{"type": "SpriteRenderer", "sprite": sr["sprite"], "sortingOrder": sr["sortingOrder"]}]}
        if c.get("rotation"):
            part["rotation"] = c["rotation"]
        parts.append(part)
    names = {p["name"]: p for p in parts}
    # The throwing arm reaches forward along the aim.
    names["ThrowerElbow"]["position"] = [0.42, 2.45, 0]
    names["ThrowerElbow"]["rotation"] = [0, 0, 60]
    names["ThrowerHand"]["position"] = [0.85, 2.6, 0]
    names["ThrowerHand"]["rotation"] = [0, 0, 80]
    fields = {k: ref("Thrower" + k) for k in
              ["Head", "Chest", "Stomch", "Hips", "Leg", "Foot", "Hand", "Elbow", "Hand1", "Elbow1", "Leg1", "Foot1"]}
    pc = {"type": "PlayerController", "ArrowPrefab": tpl("levels/KnifeArrow"), "BaloonPrefab": tpl("levels/Balloon"),
          "Granade": tpl("levels/Bomb"), "touchCircleBegin": ref("TouchBegin"), "touchCircleEnd": ref("TouchEnd"),
          "aimObject": ref("Aim"), "transformForArrow": ref("Aim/ThrowPoint"), "bowBody": ref("Bow"),
          "Aiming": ref("Aim/Aiming"), "ForceShow": ref("Aim/Aiming/Force"), "head": ref("ThrowerHead")}
    pc.update(fields)
    children = parts + [
        {"name": "Aim", "position": [0, 2.55, 0], "children": [
            {"name": "ThrowPoint", "position": [1.3, 0, 0]},
            {"name": "Aiming", "active": False, "children": [
                {"name": "Pointer", "position": [0.4, 0, 0],
                 "components": [{"type": "SpriteRenderer", "sprite": spr("levels/aim"), "sortingOrder": 45}]},
                {"name": "Force", "position": [0.6, -0.45, 0], "children": [
                    {"name": "Fill", "position": [1.4, 0, 0], "scale": [2.8, 1, 1],
                     "components": [{"type": "SpriteRenderer", "sprite": spr("levels/bar"), "sortingOrder": 46}]}]}]}]},
        {"name": "Bow", "position": [0.95, 2.65, 0],
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/knife"), "sortingOrder": 31}]},
        {"name": "TouchBegin", "active": False,
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/marker"), "sortingOrder": 60}]},
        {"name": "TouchEnd", "active": False,
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/marker"), "sortingOrder": 60},
                        {"type": "LineRenderer", "width": 0.05, "color": "#f77f00"}]},
    ]
    write(T + "Thrower.json", {"name": "Thrower", "components": [pc], "children": children})


# ---------------------------------------------------------------- HUD

def rect(amin, amax, size, offset=(0, 0), pivot=(0.5, 0.5), landscape=None):
    r = {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
         "size": list(size), "offset": list(offset)}
    if landscape:  # the values that differ on a canvas wider than tall
        r["landscape"] = {k: list(v) for k, v in landscape.items()}
    return r


def text(t, size, bold=True, align="MiddleCenter", color=(1, 1, 1, 1)):
    return {"type": "Text", "text": t, "fontSize": size, "font": "SansBold" if bold else "Sans",
            "alignment": align, "color": list(color)}


def image(color=None, sprite=None, radius=0, raycast=True, aspect=False):
    c = {"type": "Image", "color": list(color or (1, 1, 1, 1)), "cornerRadius": radius, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = spr(sprite)
        c["preserveAspect"] = aspect
    return c


def click(op):
    return {"type": "Button", "onClick": [{"target": ref(""), "type": "InGameUI", "op": op}]}


def button(name, label, op, offset, size=(220, 72), color=ORANGE, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"name": name, "components": [rect(amin, amax, size, offset), image(color, radius=16), click(op)],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)), text(label, 30)]}]}


def panel(name, title, subtitle, buttons, extra_components=()):
    return {"name": name, "active": False, "components": [rect((0, 0), (1, 1), (0, 0))] + list(extra_components),
            "children": [
                {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0)), image((0.05, 0.05, 0.08, 0.55))]},
                # A window narrower than the card at a large UI scale (upright, at 120 %) shrinks
                # it, buttons and all, rather than cutting its sides off.
                {"name": "Card", "components": [dict(rect((0.5, 0.5), (0.5, 0.5), (620, 400), (0, -10)), fitInParent=True),
                                                image((0.16, 0.17, 0.22, 0.94), radius=28, raycast=False)],
                 "children": [
                     {"name": "Title", "components": [rect((0.5, 1), (0.5, 1), (580, 80), (0, -62)), text(title, 54)]},
                     {"name": "Subtitle", "components": [rect((0.5, 1), (0.5, 1), (580, 50), (0, -130)),
                                                         text(subtitle, 30, bold=False)]}] + buttons}]}


def weapon_button(name, icon, op, count_field_name, x):
    return {"name": name, "components": [rect((0, 0), (0, 0), (104, 104), (70 + x, 70)),
                                         image((0.16, 0.17, 0.22, 0.85), radius=22), click(op)],
            "children": [
                {"name": "Selected", "active": False, "components": [rect((0, 0), (1, 1), (10, 10)),
                                                                      image(ORANGE, radius=26, raycast=False)]},
                {"name": "Back", "components": [rect((0, 0), (1, 1), (-8, -8)),
                                                image((0.16, 0.17, 0.22, 1), radius=18, raycast=False)]},
                {"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (64, 64), (0, 8)),
                                                image(sprite=icon, raycast=False, aspect=True)]},
                {"name": count_field_name, "components": [rect((0.5, 0), (0.5, 0), (90, 34), (0, 18)), text("0", 28)]}]}


def hud():
    # Held upright the two counters are a little narrower: on a tall phone at 120 % the canvas is
    # only about 540 units wide, and at full width they met.
    play = {"name": "Play", "components": [rect((0, 0), (1, 1), (0, 0))], "children": [
        {"name": "EnemiesBox", "components": [rect((0, 1), (0, 1), (210, 64), (125, -52),
                                                   landscape={"size": (230, 64), "offset": (135, -52)}),
                                              image((0.16, 0.17, 0.22, 0.8), radius=18, raycast=False)],
         "children": [
             {"name": "Caption", "components": [rect((0, 0), (0, 1), (140, 0), (78, 0)), text("ENEMIES", 26)]},
             {"name": "Count", "components": [rect((1, 0), (1, 1), (70, 0), (-42, 0)),
                                              text("0", 38, color=(1.0, 0.82, 0.4, 1))]}]},
        {"name": "CoinsBox", "components": [rect((1, 1), (1, 1), (180, 64), (-200, -52),
                                                 landscape={"size": (200, 64), "offset": (-210, -52)}),
                                            image((0.16, 0.17, 0.22, 0.8), radius=18, raycast=False)],
         "children": [
             {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (44, 44), (34, 0)),
                                             image(sprite="menu/coin", raycast=False, aspect=True)]},
             {"name": "Amount", "components": [rect((0, 0), (1, 1), (-70, 0), (30, 0)), text("0 $", 30)]}]},
        {"name": "Pause", "components": [rect((1, 1), (1, 1), (72, 72), (-56, -52)), image(ORANGE, radius=18),
                                         click("PauseButton")],
         "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)), text("II", 34)]}]},
        # In the top bar between the counters, where level pieces never stand: a big number in
        # the middle of the screen covered the top of the field while it faded. Upright there is
        # no room between the counters, so it stands under the bar, over the sky.
        {"name": "LevelNumber", "components": [rect((0.5, 1), (0.5, 1), (300, 90), (0, -136),
                                                    landscape={"offset": (0, -52)}), text("1", 72)]},
        # Upright the hint spans the screen less a margin, its one line shrinking to the width.
        {"name": "Hint", "components": [rect((0, 0.5), (1, 0.5), (-40, 70), (0, -20),
                                             landscape={"anchorMin": (0.5, 0.5), "anchorMax": (0.5, 0.5),
                                                        "size": (760, 70)}),
                                        image((0.16, 0.17, 0.22, 0.7), radius=20, raycast=False),
                                        {"type": "Help", "levelname": "Level1"}],
         "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (-24, 0), landscape={"size": (0, 0)}),
                                                       dict(text("Drag anywhere, then let go to throw", 30),
                                                            shrinkToFit=True, wrap=False),
                                                       {"type": "ControlHint", "pointerText": "Drag anywhere, then let go to throw",
                                                        "padText": "Hold A, aim with the left stick, let go to throw"}]}]},
        weapon_button("KnifeButton", "levels/knife", "ArrowButton", "Count", 0),
        weapon_button("BombButton", "levels/bomb", "BombButton", "Count", 120),
        weapon_button("BalloonButton", "levels/balloon", "BaloonButton", "Count", 240),
    ]}
    won = panel("Won", "LEVEL COMPLETE", "+150 $", [
        button("Next", "NEXT", "NextLevel", (0, -40), (300, 80)),
        button("Restart", "REPLAY", "Restart", (-150, -140), (260, 72), (0.2, 0.6, 0.35, 1)),
        button("Home", "HOME", "HomeButton", (150, -140), (260, 72), (0.35, 0.37, 0.45, 1))],
        [{"type": "LevelComplete"}])
    lost = panel("Lost", "LEVEL FAILED", "Out of weapons", [
        button("Retry", "RETRY", "Restart", (0, -40), (300, 80)),
        button("Skip", "SKIP (VIDEO)", "PlayRewardVideo", (-150, -140), (260, 72), (0.45, 0.3, 0.7, 1)),
        button("Home", "HOME", "HomeButton", (150, -140), (260, 72), (0.35, 0.37, 0.45, 1))],
        [{"type": "GameOver"}])
    paused = panel("Paused", "PAUSED", "", [
        button("Resume", "RESUME", "Resume", (0, -40), (300, 80)),
        button("Restart", "RESTART", "Restart", (-150, -140), (260, 72), (0.2, 0.6, 0.35, 1)),
        button("Home", "HOME", "HomeButton", (150, -140), (260, 72), (0.35, 0.37, 0.45, 1))])
    hudc = {"type": "InGameUI", "LevelNO": ref("Play/LevelNumber"), "LevelModeHUD": ref("Play"),
            "GameOverUi": ref("Lost"), "GameWonUi": ref("Won"), "PauseUi": ref("Paused"),
            "ScoreText": ref("Play/EnemiesBox/Count"), "Coins": ref("Play/CoinsBox/Amount"),
            "KnifeCount": ref("Play/KnifeButton/Count"), "BaloonCount": ref("Play/BalloonButton/Count"),
            "BombCount": ref("Play/BombButton/Count"), "selectedknife": ref("Play/KnifeButton/Selected"),
            "selectedbaloon": ref("Play/BalloonButton/Selected"), "selectedbomb": ref("Play/BombButton/Selected")}
    write(T + "HUD.json", {"name": "HUD", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 10}, hudc],
        "children": [play, won, lost, paused]})


# ---------------------------------------------------------------- levels
#
# budget: (knives, balloons, bombs). Pieces: (template, x, y[, rotation]). Enemies stand on y.
# The thrower stands on its pedestal at x = -21, y = 3.

PIECE = {"crate": "levels/Crate", "stone": "levels/Stone", "bigstone": "levels/BigStone", "plank": "levels/Plank",
         "tnt": "levels/TNT", "launcher": "levels/ArrowLauncher", "extra": "levels/ExtraArrows"}
for n in (4, 6, 8, 10, 14):
    PIECE["platform%d" % n] = "levels/Platform%d" % n
for n in (4, 6, 8, 12, 16):
    PIECE["wall%d" % n] = "levels/Wall%d" % n

sys.path.insert(0, os.path.dirname(__file__))
from level_designs import LEVELS  # noqa: E402

THROWER_X, THROWER_Y = -21.0, 3.4


def level_scene(n, level):
    objects = [
        {"template": "shell/Carriers"},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -10],
         "components": [{"type": "Camera", "orthographicSize": 15.47, "backgroundColor": "#bfe3f5"}]},
        {"name": "Background", "position": [0, 12, 0],
         "components": [{"type": "SpriteRenderer", "sprite": spr("skins/classic/background"), "sortingOrder": -100},
                        # The skin's sky is drawn for 16:9: stretched to cover a taller 4:3 view too,
                        # so no band of the camera's own colour shows over it.
                        {"type": "Parallax", "factor": [0, 0], "fillView": True, "margin": 1.0}]},
        {"name": "GroundStone", "position": [0, -4, 0],
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/ground"), "sortingOrder": 5},
                        {"type": "BoxCollider", "size": [72, 8], "friction": 0.9}]},
        # Below the ground, so it reaches the bottom of a 4:3 screen too (the view is taller there).
        {"name": "Bedrock", "position": [0, -11.9, 0],
         "components": [{"type": "SpriteRenderer", "sprite": spr("levels/bedrock"), "sortingOrder": 4}]},
        {"template": "levels/Platform4", "name": "PedestalStonePlatform", "position": [THROWER_X, THROWER_Y - 0.4, 0]},
        {"template": "levels/Thrower", "name": "Thrower", "position": [THROWER_X, THROWER_Y, 0]},
    ]
    counts = {}
    for piece in level.get("pieces", []):
        kind, x, y = piece[0], piece[1], piece[2]
        o = {"template": PIECE[kind], "position": [x, y, 0]}
        counts[kind] = counts.get(kind, 0) + 1
        base = json.load(open(os.path.join(ASSETS, "templates", PIECE[kind] + ".json")))["name"]
        o["name"] = "%s%d" % (base, counts[kind])
        if len(piece) > 3:
            o["rotation"] = [0, 0, piece[3]]
        objects.append(o)
    for i, (x, y) in enumerate(level["enemies"]):
        objects.append({"template": "levels/Enemy", "name": "Enemy%d" % (i + 1), "position": [x, y, 0]})
    objects.append({"name": "GameManager", "components": [
        {"type": "GameManager", "InGameUiPrefab": tpl("levels/HUD"), "SoundControllerPrefab": tpl("levels/Sounds"),
         "levelData": {"table": "levels"}, "BgImages": ref("Background")}]})
    write("scenes/Level%d.json" % n, {"objects": objects})


def levels():
    table = [{"KnifeForLevel": 0, "BaloonForLevel": 0, "BombForLevel": 0, "Info": "MainMenu"}]
    for n, level in enumerate(LEVELS, start=1):
        k, b, bomb = level["budget"]
        table.append({"KnifeForLevel": k, "BaloonForLevel": b, "BombForLevel": bomb, "Info": level["info"]})
        level_scene(n, level)
    # Rows and scenes after these levels (the mechanism levels' own generator adds them) stay.
    path = os.path.join(ASSETS, "tables/levels.json")
    if os.path.exists(path):
        table += json.load(open(path))["data"]["Levels"][len(table):]
    write("tables/levels.json", {"type": "MyScriptableObjectClass", "data": {"objectName": "GameData", "Levels": table}})
    build = json.load(open(os.path.join(ASSETS, "data/build.json")))
    later = [s for s in build["scenes"] if s.startswith("Level") and s[5:].isdigit() and int(s[5:]) > len(LEVELS)]
    others = [s for s in build["scenes"] if s != "MainMenu" and not (s.startswith("Level") and s[5:].isdigit())]
    build["scenes"] = ["MainMenu"] + ["Level%d" % n for n in range(1, len(LEVELS) + 1)] + later + others
    write("data/build.json", build)


if __name__ == "__main__":
    sprites()
    effects()
    weapons()
    pieces()
    sounds()
    thrower()
    hud()
    levels()
