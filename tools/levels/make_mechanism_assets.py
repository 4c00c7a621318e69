#!/usr/bin/env python3
"""Writes the level mechanisms' sprites and templates (assets/{sprites,templates}/levels/mech*).

    tools/levels/make_mechanism_assets.py

Spikes (solid and trigger), the spiked ball, a spiked ball hanging on a chain, the border round
the 55-unit view, a trapdoor with its panels and markers, the pressure button, a segmented rope
whose segments are named "rope" under the whole rope, the swipe cutter, portals and their
switch, a path with a moving platform, the oscillators, the rolling wheel and the hint hand.
Sizes follow the levels' scale: a figure stands 3.2 units tall on a view 55 units across.
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUTLINE = {"color": "#1b1b1f", "width": 0.06}
S = "sprites/levels/mech/"
T = "templates/levels/mechanisms/"


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def ref(p):
    return {"ref": p}


def spr(s):
    return {"sprite": s}


def tpl(t):
    return {"template": t}


def look(sprite, order=12, name=None, position=None, extra=()):
    o = {"name": name or "Look", "components": [{"type": "SpriteRenderer", "sprite": spr(sprite), "sortingOrder": order}]}
    o["components"] += list(extra)
    if position:
        o["position"] = position
    return o


def sprites():
    teeth = []
    for k in range(5):
        x0 = -2 + k * 0.8
        teeth.append({"shape": "polygon", "fill": "#c9ced6", "outline": OUTLINE,
                      "points": [[x0, -0.15], [x0 + 0.8, -0.15], [x0 + 0.4, 0.4]]})
    write(S + "spikes.json", {"size": [4.1, 0.9], "shapes": teeth + [
        {"shape": "roundedBox", "size": [4.0, 0.3], "center": [0, -0.28], "radius": 0.06, "fill": "#495057",
         "outline": OUTLINE}]})
    points = []
    import math
    for k in range(16):
        r = 0.95 if k % 2 == 0 else 0.62
        a = math.radians(k * 22.5)
        points.append([round(r * math.cos(a), 3), round(r * math.sin(a), 3)])
    write(S + "spikeball.json", {"size": [2, 2], "shapes": [
        {"shape": "polygon", "fill": "#adb5bd", "outline": OUTLINE, "points": points},
        {"shape": "circle", "size": [1.15, 1.15], "fill": "#6c757d", "outline": OUTLINE},
        {"shape": "circle", "size": [0.35, 0.35], "center": [-0.18, 0.18], "fill": "#ced4da"}]})
    saw = []
    for k in range(24):
        r = 1.5 if k % 2 == 0 else 1.25
        a = math.radians(k * 15)
        saw.append([round(r * math.cos(a), 3), round(r * math.sin(a), 3)])
    write(S + "wheel.json", {"size": [3.1, 3.1], "shapes": [
        {"shape": "polygon", "fill": "#f77f00", "outline": OUTLINE, "points": saw},
        {"shape": "circle", "size": [1.9, 1.9], "fill": "#ffb703", "outline": OUTLINE},
        {"shape": "circle", "size": [0.5, 0.5], "fill": "#495057", "outline": OUTLINE}]})
    write(S + "hub.json", {"size": [1.2, 1.2], "shapes": [
        {"shape": "roundedBox", "size": [1.1, 0.22], "radius": 0.08, "fill": "#495057", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.22, 1.1], "radius": 0.08, "fill": "#495057", "outline": OUTLINE}]})
    write(S + "door_panel.json", {"size": [2, 0.6], "shapes": [
        {"shape": "roundedBox", "size": [2, 0.6], "radius": 0.08, "fill": "#457b9d", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [1.7, 0.12], "center": [0, 0.1], "radius": 0.04, "fill": "#a8dadc"}]})
    write(S + "door_frame.json", {"size": [0.5, 0.5], "shapes": [
        {"shape": "roundedBox", "size": [0.5, 0.5], "radius": 0.08, "fill": "#1d3557", "outline": OUTLINE}]})
    for name, fill, h in (("button_up", "#e63946", 0.45), ("button_down", "#2a9d8f", 0.18)):
        write(S + name + ".json", {"size": [1.8, 0.75], "shapes": [
            {"shape": "roundedBox", "size": [1.8, 0.25], "center": [0, -0.25], "radius": 0.06, "fill": "#495057",
             "outline": OUTLINE},
            {"shape": "roundedBox", "size": [1.2, h], "center": [0, -0.13 + h / 2], "radius": 0.1, "fill": fill,
             "outline": OUTLINE}]})
    for name, ring in (("portal_in", "#4361ee"), ("portal_out", "#f77f00")):
        write(S + name + ".json", {"size": [1.6, 3.4], "shapes": [
            {"shape": "circle", "size": [1.5, 3.3], "fill": ring, "outline": OUTLINE},
            {"shape": "circle", "size": [1.0, 2.7], "fill": "#10002b"},
            {"shape": "circle", "size": [0.5, 1.6], "fill": ring + "66"}]})
    write(S + "switch.json", {"size": [1.3, 1.3], "shapes": [
        {"shape": "circle", "size": [1.2, 1.2], "fill": "#ffffff", "outline": OUTLINE},
        {"shape": "circle", "size": [0.85, 0.85], "fill": "#e63946"},
        {"shape": "circle", "size": [0.5, 0.5], "fill": "#ffffff"},
        {"shape": "circle", "size": [0.2, 0.2], "fill": "#e63946"}]})
    write(S + "hook.json", {"size": [0.9, 0.9], "shapes": [
        {"shape": "roundedBox", "size": [0.9, 0.3], "center": [0, 0.2], "radius": 0.08, "fill": "#495057",
         "outline": OUTLINE},
        {"shape": "circle", "size": [0.4, 0.4], "center": [0, -0.1], "fill": "#adb5bd", "outline": OUTLINE}]})
    write(S + "rope.json", {"size": [0.2, 0.6], "shapes": [
        {"shape": "roundedBox", "size": [0.16, 0.6], "radius": 0.07, "fill": "#b08968", "outline": OUTLINE}]})
    write(S + "hand.json", {"size": [2.2, 2.6], "shapes": [
        {"shape": "roundedBox", "size": [0.5, 1.5], "center": [-0.15, 0.45], "radius": 0.25, "fill": "#ffffff",
         "outline": OUTLINE},
        {"shape": "roundedBox", "size": [1.5, 1.3], "center": [0.25, -0.55], "radius": 0.45, "fill": "#ffffff",
         "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.45, 0.8], "center": [0.95, -0.35], "radius": 0.22, "fill": "#ffffff",
         "outline": OUTLINE},
        {"shape": "circle", "size": [0.9, 0.9], "center": [-0.15, 1.3], "fill": "#f77f0055",
         "outline": {"color": "#f77f00", "width": 0.08}}]})
    write(S + "blade.json", {"size": [5, 0.5], "shapes": [
        {"shape": "polygon", "fill": "#ced4da", "outline": OUTLINE,
         "points": [[-2.5, 0], [-2.1, -0.22], [2.1, -0.22], [2.5, 0], [2.1, 0.22], [-2.1, 0.22]]},
        {"shape": "circle", "size": [0.45, 0.45], "fill": "#495057", "outline": OUTLINE}]})


def kinematic():
    return {"type": "RigidBody", "bodyType": "Kinematic"}


def templates():
    write(T + "Spike.json", {"name": "Spike", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/spikes"), "sortingOrder": 12},
        {"type": "BoxCollider", "size": [4, 0.7], "offset": [0, -0.05], "friction": 0.6},
        {"type": "SpikeBall"}]})
    write(T + "SpikeTrap.json", {"name": "SpikeTrap", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/spikes"), "sortingOrder": 12},
        {"type": "BoxCollider", "size": [4, 0.7], "offset": [0, -0.05], "isTrigger": True},
        {"type": "SpikeBall"}]})
    ball = [{"type": "SpriteRenderer", "sprite": spr("levels/mech/spikeball"), "sortingOrder": 13},
            {"type": "RigidBody", "mass": 6, "angularDrag": 0.5},
            {"type": "CircleCollider", "radius": 0.8, "friction": 0.5},
            {"type": "SpikeBall"}]
    write(T + "SpikeBall.json", {"name": "SpikeBall", "components": ball})
    # A spiked ball on a chain under a hook; the swipe cutter parts the chain and the ball drops.
    write(T + "HangingSpikeBall.json", {"name": "HangingSpikeBall", "children": [
        look("levels/mech/hook", 14, "Hook"),
        {"name": "Chain", "components": [
            {"type": "Chain", "startAnchor": ref("Hook"), "endAnchor": ref("SpikeBall"), "length": 4,
             "linkLength": 0.4, "linkWidth": 0.16, "linkMass": 0.15, "sortingOrder": 11}]},
        {"name": "SpikeBall", "position": [0, -4.8, 0], "components": ball}]})
    # Around the 55 x 31 view with the ground's top at y = 0 (seen from a level's camera at
    # (0, 12)): whatever falls off the ground, flies off a side or floats up out of the view.
    sides = {"Bottom": ([0, -14], [140, 8]), "Left": ([-44, 20], [8, 80]), "Right": ([44, 20], [8, 80]),
             "Top": ([0, 56], [140, 8])}
    write(T + "Border.json", {"name": "Border", "components": [
        {"type": "RigidBody", "bodyType": "Kinematic"}, {"type": "BorderScript"}],
        "children": [{"name": n, "position": [p[0], p[1], 0],
                      "components": [{"type": "BoxCollider", "size": s, "isTrigger": True}]}
                     for n, (p, s) in sides.items()]})
    # A trapdoor: two panels side by side that close over a gap and open by sliding apart. The
    # markers share the panels' parent; the panels are named as walls, so knives stick in them.
    panel = lambda n, x: {"name": n, "position": [x, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/door_panel"), "sortingOrder": 12},
        kinematic(), {"type": "BoxCollider", "size": [2, 0.6], "friction": 0.8}]}
    marker = lambda n, x: {"name": n, "position": [x, 0, 0]}
    write(T + "Door.json", {"name": "Door", "components": [
        {"type": "Door", "DoorLeft": ref("DoorLeftWall"), "DoorRight": ref("DoorRightWall"), "doorState": "Close",
         "leftpos": [ref("LeftClosed"), ref("LeftOpen")], "rightpos": [ref("RightClosed"), ref("RightOpen")]}],
        "children": [panel("DoorLeftWall", -1), panel("DoorRightWall", 1),
                     marker("LeftClosed", -1), marker("LeftOpen", -3.1), marker("RightClosed", 1),
                     marker("RightOpen", 3.1),
                     look("levels/mech/door_frame", 13, "FrameLeft", [-2.25, 0, 0]),
                     look("levels/mech/door_frame", 13, "FrameRight", [2.25, 0, 0])]})
    write(T + "Button.json", {"name": "Button", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/button_up"), "sortingOrder": 12},
        {"type": "BoxCollider", "size": [1.6, 0.6], "offset": [0, 0.05], "isTrigger": True},
        {"type": "buttonScript", "image2": spr("levels/mech/button_down")}]})
    # A rope of segments named "rope" under the whole rope: a knife or arrow that strikes one
    # segment removes them all. The first segment hangs on the world at the rope's own position.
    segs = []
    n = 6
    for k in range(n):
        c = [{"type": "SpriteRenderer", "sprite": spr("levels/mech/rope"), "sortingOrder": 11},
             {"type": "RigidBody", "mass": 0.1, "angularDrag": 1, "linearDrag": 0.2},
             {"type": "BoxCollider", "size": [0.16, 0.6], "friction": 0.2}]
        hinge = {"type": "HingeJoint", "anchor": [0, 0.3]}
        if k > 0:
            hinge["connectedBody"] = ref("rope %d" % (k - 1))
        c.append(hinge)
        segs.append({"name": "rope %d" % k, "position": [0, -0.3 - 0.6 * k, 0], "components": c})
    write(T + "Rope.json", {"name": "Rope", "children": segs})
    write(T + "Cutter.json", {"name": "Cutter", "components": [
        {"type": "LineRenderer", "width": 0.12, "color": "#ffffffcc", "useWorldSpace": True},
        {"type": "CutMouse"}]})
    portal = lambda name, kind, field, other, sprite: {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/" + sprite), "sortingOrder": 12},
        {"type": "BoxCollider", "size": [1.0, 3.0], "isTrigger": True},
        dict({"type": kind, "NewPos": ref("Exit")}, **{field: tpl("levels/LaunchedArrow")})],
        "children": [{"name": "Exit", "position": [1.6, 0, 0]}]}
    write(T + "InPortal.json", portal("InPortal", "InPortal", "Arrowprefab", "OutPortalObj", "portal_in"))
    write(T + "OutPortal.json", portal("OutPortal", "OutPortal", "ArrowPrefab", "InPortalObj", "portal_out"))
    write(T + "PortalSwitch.json", {"name": "PortalSwitch", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/switch"), "sortingOrder": 12},
        {"type": "CircleCollider", "radius": 0.6, "isTrigger": True},
        {"type": "TurnOnPortal"}]})
    write(T + "Path.json", {"name": "Path", "components": [{"type": "WayPoints"}],
                            "children": [{"name": "P%d" % k, "position": p} for k, p in
                                         enumerate([[-4, 0, 0], [4, 0, 0]])]})
    write(T + "MovingPlatform.json", {"name": "MovingPlatform", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/platform6"), "sortingOrder": 8},
        kinematic(), {"type": "BoxCollider", "size": [6, 0.8], "friction": 0.9},
        {"type": "WayMovement", "speed": 3}]})
    write(T + "Swinger.json", {"name": "SwingingPlatform", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/platform6"), "sortingOrder": 8},
        kinematic(), {"type": "BoxCollider", "size": [6, 0.8], "friction": 0.9},
        {"type": "TrignometricMovement", "Distance": [4, 0, 0], "MovementFrequency": [1.2, 0, 0]}]})
    write(T + "Blade.json", {"name": "SpikeBlade", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/blade"), "sortingOrder": 13},
        kinematic(), {"type": "BoxCollider", "size": [5, 0.4]}, {"type": "SpikeBall"},
        {"type": "AutoMoveAndRotate", "Speed": [0, 0, 90]}]})
    write(T + "Pendulum.json", {"name": "SpikePendulum", "components": [
        {"type": "TrignometricRotation", "AngleLimit": [0, 0, 50], "RotationFrequency": [0, 0, 1.6]}],
        "children": [
            look("levels/mech/hook", 14, "Hook"),
            # The rope sprite is 0.6 long: stretched to reach from the hook down to the ball.
            {"name": "Arm", "position": [0, -2.1, 0], "scale": [1, 7, 1], "components": [
                {"type": "SpriteRenderer", "sprite": spr("levels/mech/rope"), "sortingOrder": 11}]},
            {"name": "SpikeBall", "position": [0, -4.2, 0], "components": [
                {"type": "SpriteRenderer", "sprite": spr("levels/mech/spikeball"), "sortingOrder": 13},
                kinematic(), {"type": "CircleCollider", "radius": 0.8, "isTrigger": True}, {"type": "SpikeBall"},
                {"type": "TrignometricScale", "ScaleLimit": [0.12, 0.12, 0], "ScaleFrequency": [4, 4, 0]}]}]})
    # Movement's centre is scene data in local space: the ball sits at its holder's origin, so a
    # holder placed anywhere bobs around where it was put and nothing jumps at the first frame.
    write(T + "Bobber.json", {"name": "SpikeBobber", "children": [{"name": "SpikeBall", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/spikeball"), "sortingOrder": 13},
        kinematic(), {"type": "CircleCollider", "radius": 0.8, "isTrigger": True}, {"type": "SpikeBall"},
        {"type": "Movement", "xtrans": "simple", "ytrans": "Sin", "YMove": 3, "YFreq": 1.5, "ztrans": "simple",
         "Moveposition": [0, 0, 0], "startPosition": [0, 0, 0]}]}]})
    write(T + "Wheel.json", {"name": "Wheel", "components": [
        {"type": "SpriteRenderer", "sprite": spr("levels/mech/wheel"), "sortingOrder": 13},
        {"type": "RigidBody", "mass": 20, "angularDrag": 0.05},
        {"type": "CircleCollider", "radius": 1.45, "friction": 0.9},
        {"type": "Wheel"}],
        "children": [look("levels/mech/hub", 14, "Hub", None, [{"type": "WheelRot"}])]})
    write(T + "IntroHand.json", {"name": "IntroHand", "components": [
        {"type": "BoxCollider", "size": [3, 3], "isTrigger": True},
        {"type": "Intro31", "FadeImage": ref("Canvas/Hand")}],
        "children": [{"name": "Canvas", "scale": 0.01, "components": [
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 70}, {"type": "UiRect", "size": [300, 300]}],
            "children": [{"name": "Hand", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                {"type": "Image", "sprite": spr("levels/mech/hand"), "preserveAspect": True,
                 "raycastTarget": False}]}]}]})


# Portals and moving platforms (Level48 to Level54): a chevron that shows which way a turning
# portal sends its arrows, and a second pair of portals in colours of their own, so two pairs in
# one level read apart.
def portal_chapter_sprites():
    write(S + "portal_pointer.json", {"size": [1.2, 1.4], "shapes": [
        {"shape": "polygon", "fill": "#ffd166", "outline": OUTLINE,
         "points": [[-0.55, -0.65], [0.55, 0], [-0.55, 0.65], [-0.2, 0]]}]})
    for name, ring in (("portal_in2", "#2a9d8f"), ("portal_out2", "#c9184a")):
        write(S + name + ".json", {"size": [1.6, 3.4], "shapes": [
            {"shape": "circle", "size": [1.5, 3.3], "fill": ring, "outline": OUTLINE},
            {"shape": "circle", "size": [1.0, 2.7], "fill": "#10002b"},
            {"shape": "circle", "size": [0.5, 1.6], "fill": ring + "66"}]})


# ---------------------------------------------------------------- chapter ch35 (Level35-41)
# An iron ball for the buttons: "Ball" in its name presses them and a thrown balloon ties to it.
# The fortress of Level40 is dressing only (no colliders): the stone behind its keep and hall, so
# the walls read as a building, battlements along the roofs and banners on poles.
def chapter35_sprites():
    write(S + "ironball.json", {"size": [1.6, 1.6], "shapes": [
        {"shape": "circle", "size": [1.5, 1.5], "fill": "#343a40", "outline": OUTLINE},
        {"shape": "circle", "size": [0.5, 0.5], "center": [-0.3, 0.3], "fill": "#6c757d"}]})

    def stone_back(name, w, h, windows):
        shapes = [{"shape": "roundedBox", "size": [w, h], "radius": 0.1, "fill": "#6d6875"}]
        for row in range(int(h / 1.2)):
            y = -h / 2 + 0.6 + row * 1.2
            shift = 0.9 if row % 2 else 0
            x = -w / 2 + 0.1 + shift
            while x + 1.6 < w / 2:
                shapes.append({"shape": "roundedBox", "size": [1.7, 1.05], "center": [round(x + 0.85, 2), round(y, 2)],
                               "radius": 0.12, "fill": "#7a7482"})
                x += 1.8
        for cx, cy in windows:  # arrow slits
            shapes.append({"shape": "roundedBox", "size": [0.45, 1.8], "center": [cx, cy], "radius": 0.2,
                           "fill": "#2b2d42"})
        write(S + name + ".json", {"size": [w, h], "shapes": shapes})
    stone_back("keep_back", 7, 18.6, [(-2.2, 6.5), (2.2, 6.5)])
    stone_back("hall_back", 12.6, 12.2, [(-4, 2), (0, 2), (4, 2)])
    teeth = [{"shape": "roundedBox", "size": [0.9, 0.8], "center": [round(-3.55 + k * 1.8, 2), 0], "radius": 0.06,
              "fill": "#b5838d", "outline": OUTLINE} for k in range(5)]
    write(S + "merlons.json", {"size": [8, 0.8], "shapes": teeth})
    write(S + "banner.json", {"size": [2.2, 4], "shapes": [
        {"shape": "roundedBox", "size": [0.16, 4], "center": [-0.9, 0], "radius": 0.06, "fill": "#495057",
         "outline": OUTLINE},
        {"shape": "polygon", "fill": "#c1121f", "outline": OUTLINE,
         "points": [[-0.82, 1.9], [1.05, 1.35], [-0.82, 0.7]]},
        {"shape": "circle", "size": [0.3, 0.3], "center": [-0.3, 1.3], "fill": "#ffd166"}]})


# Level55-60 (wheels, then the finale): the finale's own look, a dusk over the sky, the dark keep
# behind the fortress's floors and its flags. Pictures only: the levels place them as plain objects.
def finale_sprites():
    bands = ["#3a0ca366", "#560bad55", "#7209b744", "#b5179e3a", "#f7258530", "#f77f0038", "#fcbf4930"]
    h = 44.0 / len(bands)
    # The first stars over the top bands, spread by a fixed rule so the picture never changes.
    stars = [{"shape": "circle", "size": [0.22 + 0.1 * (k % 3)] * 2,
              "center": [round(-33 + (k * 37) % 66, 2), round(10 + (k * 13) % 11, 2)], "fill": "#fff8dccc"}
             for k in range(26)]
    write(S + "finale_dusk.json", {"size": [70, 44], "pixelsPerUnit": 8, "shapes": [
        {"shape": "roundedBox", "size": [70, h], "center": [0, 22 - h / 2 - k * h], "fill": c}
        for k, c in enumerate(bands)] + stars})
    # The keep: a wall face with battlements on top, a darker tower rising on its left.
    top, merlons = 10.0, []
    for k in range(9):
        x0 = -9 + k * 2.1
        merlons.append({"shape": "roundedBox", "size": [1.1, 1.0], "center": [x0 + 0.55, top + 0.5],
                        "fill": "#2b2d42", "outline": OUTLINE})
    windows = [{"shape": "roundedBox", "size": [0.6, 1.2], "center": [x, y], "radius": 0.3, "fill": "#ffb70388"}
               for x, y in ((-6.5, -6.5), (2.5, -6.5), (-2, 1), (5.5, 1), (-4.5, 7), (1.5, 7))]
    write(S + "finale_keep.json", {"size": [19, 22], "pixelsPerUnit": 20, "shapes": merlons + [
        {"shape": "roundedBox", "size": [18.8, 21], "center": [0, -0.5], "radius": 0.2, "fill": "#3d405b",
         "outline": OUTLINE}] + windows})
    write(S + "finale_flag.json", {"size": [2.4, 3.4], "shapes": [
        {"shape": "roundedBox", "size": [0.14, 3.3], "center": [-1.0, 0], "radius": 0.05, "fill": "#495057",
         "outline": OUTLINE},
        {"shape": "polygon", "fill": "#5a189a", "outline": OUTLINE,
         "points": [[-0.95, 1.6], [1.15, 1.0], [-0.95, 0.35]]},
        {"shape": "circle", "size": [0.36, 0.36], "center": [-0.45, 0.98], "fill": "#fcbf49"}]})


# ---------------------------------------------------------------- chapter looks (Level21 on)
# Each chapter's backdrop over the skin's sky: a far and a mid silhouette layer and its own
# ground and bedrock, drawn in the colours of the chapter's THEME (mechanism_designs.themes()).
# Pictures only; the layers reach below the ground's top, which hides their foot, and stay low
# enough (the far one under y 12) that the sky's sun, moon or gears still show above them.
LOOK = "sprites/levels/mech/look/"
LAYER_W = 64  # a little wider than the 55-unit view, so a camera shake shows no edge
LAYER_FOOT = -3.0


def layer_sprite(sid, shapes, top, ppu):
    """Writes one layer; `shapes` are drawn in the level's own coordinates (y 0 = the ground's
    top, x 0 = the view's centre) and moved here into the sprite's frame. Returns the layer's
    centre height, where the level places it."""
    mid = (top + LAYER_FOOT) / 2
    out = []
    for sh in shapes:
        sh = dict(sh)
        if "points" in sh:
            sh["points"] = [[round(x, 2), round(y - mid, 2)] for x, y in sh["points"]]
        else:
            c = sh.get("center", [0, 0])
            sh["center"] = [round(c[0], 2), round(c[1] - mid, 2)]
        out.append(sh)
    write(LOOK + sid + ".json", {"size": [LAYER_W, round(top - LAYER_FOOT, 2)], "pixelsPerUnit": ppu, "shapes": out})
    return round(mid, 2)


def ridge(base, amp, steps, phase, waves=(1, 3, 7)):
    """A rolling outline across the layer, (x, height) points from the left edge to the right."""
    pts = []
    for k in range(steps + 1):
        t = k / steps
        h = base + amp * (0.55 * math.sin(2 * math.pi * waves[0] * t + phase) +
                          0.3 * math.sin(2 * math.pi * waves[1] * t + 2 * phase) +
                          0.15 * math.sin(2 * math.pi * waves[2] * t + 3 * phase))
        pts.append([-LAYER_W / 2 + LAYER_W * t, h])
    return pts


def filled(outline, fill):
    """The outline closed down to the layer's foot."""
    return {"shape": "polygon", "fill": fill,
            "points": [[-LAYER_W / 2, LAYER_FOOT]] + outline + [[LAYER_W / 2, LAYER_FOOT]]}


def box(x, y, w, h, fill, radius=0.0):
    """A box standing on (x, y): y is its foot."""
    o = {"shape": "roundedBox", "size": [w, h], "center": [x, y + h / 2], "fill": fill}
    if radius:
        o["radius"] = radius
    return o


def poly(points, fill):
    return {"shape": "polygon", "fill": fill, "points": points}


def look_works(t):
    """The workshop: a skyline of sawtooth-roofed halls and chimneys; in front, sheds, a water
    tower and a gantry crane."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    shapes, x = [box(0, LAYER_FOOT, LAYER_W, 5.5, far)], -32.0
    for k, (w, h) in enumerate([(9, 5), (7, 7.5), (11, 4.5), (8, 6.5), (10, 5.5), (9, 8), (12, 5)]):
        shapes.append(box(x + w / 2, LAYER_FOOT, w, h - LAYER_FOOT, far))
        for j in range(int(w // 2.2)):  # the sawtooth roof
            x0 = x + j * 2.2
            shapes.append(poly([[x0, h], [x0 + 2.2, h], [x0 + 2.2, h + 1.3]], far))
        if k % 2:
            shapes.append(box(x + w * 0.7, h, 0.9, 3.5, far))
        x += w + 0.4
    far_y = layer_sprite("works_far", shapes, 10.5, 12)
    shapes = [box(-25, LAYER_FOOT, 7, 6.5, mid), poly([[-28.5, 3.5], [-21.5, 3.5], [-25, 5.2]], mid),
              box(-8, LAYER_FOOT, 9, 5.5, mid), poly([[-12.5, 2.5], [-3.5, 2.5], [-8, 4.3]], mid),
              box(-8, LAYER_FOOT, 2.4, 4.4, acc),
              # the water tower
              box(3.0, LAYER_FOOT, 0.35, 9.5, mid), box(6.0, LAYER_FOOT, 0.35, 9.5, mid),
              box(4.5, 6.2, 4.2, 2.8, mid, 0.3), poly([[2.3, 9.0], [6.7, 9.0], [4.5, 10.2]], mid),
              # the gantry crane
              box(16, LAYER_FOOT, 0.5, 10.5, mid), box(26, LAYER_FOOT, 0.5, 10.5, mid),
              box(21, 7.2, 12, 0.7, mid), box(19.5, 5.6, 1.4, 1.0, mid), box(19.5, 4.0, 0.12, 1.7, acc)]
    for k in range(4):
        shapes.append(box(-27 + k * 1.4, 1.2, 0.7, 0.9, acc, 0.1))
    mid_y = layer_sprite("works_mid", shapes, 10.5, 16)
    return far_y, mid_y


def look_crags(t):
    """Spike country: a jagged range far off, sharp rock needles in front."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    pts, x, k = [], -LAYER_W / 2, 0
    while x < LAYER_W / 2:
        h = 3.5 + 4.5 * abs(math.sin(k * 1.7)) + 2.0 * abs(math.sin(k * 0.6))
        pts += [[x, 2.5 + abs(math.sin(k * 2.3))], [x + 1.6, h]]
        x += 3.2
        k += 1
    pts.append([LAYER_W / 2, 3.0])
    shapes = [filled(pts, far)]
    for px, ph in ((-20, 8.6), (-5, 10.2), (12, 9.4)):  # snow on the tallest
        shapes.append(poly([[px - 0.9, ph - 1.4], [px, ph], [px + 0.9, ph - 1.4], [px, ph - 1.0]], acc))
        shapes.insert(0, poly([[px - 3.5, 2], [px, ph], [px + 3.5, 2]], far))
    far_y = layer_sprite("crags_far", shapes, 11, 12)
    shapes = [filled(ridge(1.2, 0.8, 32, 0.7), mid)]
    for k in range(11):
        cx = -30 + k * 6 + 1.3 * math.sin(k * 2.1)
        h = 3.0 + 2.6 * abs(math.sin(k * 1.3))
        w = 1.4 + 0.5 * abs(math.cos(k))
        shapes.append(poly([[cx - w, 0.5], [cx - 0.2, h], [cx + 0.3, h - 0.4], [cx + w, 0.5]], mid))
        shapes.append(poly([[cx - 0.2, h], [cx + 0.3, h - 0.4], [cx + 0.5, 0.8], [cx - 0.1, 0.8]], acc))
    mid_y = layer_sprite("crags_mid", shapes, 6.5, 16)
    return far_y, mid_y


def look_castles(t):
    """Doors and buttons: green hills with a castle far off; a hedge row and round trees in front."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    shapes = [filled(ridge(4.2, 1.4, 40, 1.1, (1, 2, 5)), far)]

    def tower(x, foot, w, h):
        out = [box(x, foot, w, h, far)]
        for j in range(3):
            out.append(box(x - w / 2 + w * (j + 0.5) / 3, foot + h, w / 5, 0.6, far))
        return out
    shapes += tower(-16, 3, 3.2, 5.5) + tower(-10, 3, 2.4, 7.5) + tower(-13, 3, 5, 3.8)
    shapes += [box(-10, 8.2, 0.1, 1.4, acc), poly([[-9.95, 9.6], [-8.9, 9.3], [-9.95, 9.0]], acc)]
    shapes += tower(19, 2.5, 2.2, 5)
    far_y = layer_sprite("castles_far", shapes, 11, 12)
    shapes = [filled(ridge(1.0, 0.5, 40, 2.0), mid)]
    for k in range(9):
        cx = -29 + k * 7.3 + 1.5 * math.sin(k * 1.9)
        r = 1.6 + 0.6 * abs(math.sin(k * 2.7))
        shapes.append(box(cx, 0.5, 0.45, 2.5, acc))
        shapes.append({"shape": "circle", "size": [r * 2, r * 1.8], "center": [cx, 2.2 + r * 0.8], "fill": mid})
    mid_y = layer_sprite("castles_mid", shapes, 6.5, 16)
    return far_y, mid_y


def pine(x, foot, h, fill):
    w = h * 0.42
    return [poly([[x - w, foot + h * 0.15], [x, foot + h * 0.55], [x + w, foot + h * 0.15]], fill),
            poly([[x - w * 0.8, foot + h * 0.4], [x, foot + h * 0.8], [x + w * 0.8, foot + h * 0.4]], fill),
            poly([[x - w * 0.55, foot + h * 0.65], [x, foot + h], [x + w * 0.55, foot + h * 0.65]], fill),
            box(x, foot, h * 0.07, h * 0.2, fill)]


def look_pines(t):
    """Ropes: a forested ridge far off, tall pines and a rope bridge between two posts in front."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    outline = ridge(4.0, 2.2, 40, 0.4, (1, 2, 4))
    shapes = [filled(outline, far)]
    for k in range(30):
        x = -31 + k * 2.15
        base = outline[min(40, int((x + 32) / 64 * 40))][1]
        shapes += pine(x, base - 1.2, 2.6 + 1.2 * abs(math.sin(k * 1.7)), far)
    far_y = layer_sprite("pines_far", shapes, 10.5, 12)
    shapes = [filled(ridge(0.8, 0.5, 40, 1.4), mid)]
    for k, x in enumerate((-30, -26.5, -14, -11, 2, 13, 16.5, 28.5)):
        shapes += pine(x, 0, 5.0 + 2.0 * abs(math.sin(k * 2.3)), mid)
    # the rope bridge: two posts and a sagging deck of planks
    shapes += [box(-6.5, 0, 0.35, 5.2, acc), box(8.5, 0, 0.35, 5.2, acc)]
    for k in range(16):
        u = (k + 0.5) / 16
        x = -6.5 + 15 * u
        shapes.append(box(x, 4.2 - 2.2 * math.sin(math.pi * u), 0.7, 0.22, acc))
    mid_y = layer_sprite("pines_mid", shapes, 10.5, 16)
    return far_y, mid_y


def ring(cx, cy, w, h, color, width):
    return {"shape": "circle", "size": [w, h], "center": [cx, cy], "fill": "#00000000",
            "outline": {"color": color, "width": width}}


def look_arches(t):
    """Portals and movers: stone rings and floating islands far off, crystal spires in front."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    shapes = [filled(ridge(4.8, 1.0, 40, 2.6), far)]
    for cx, cy, s in ((-18, 6.5, 1.0), (14, 7.5, 0.8), (-2, 9.2, 0.55)):  # floating islands
        shapes.append(poly([[cx - 3 * s, cy], [cx + 3 * s, cy], [cx + 1.2 * s, cy - 2.2 * s], [cx - 0.6 * s, cy - 2.8 * s]], far))
        shapes.append({"shape": "circle", "size": [6 * s, 1.2 * s], "center": [cx, cy], "fill": far})
    shapes += [ring(-9, 5.6, 5, 6.2, far, 0.9), ring(22, 4.6, 4, 4.8, far, 0.7)]
    far_y = layer_sprite("arches_far", shapes, 11, 12)
    shapes = [filled(ridge(0.9, 0.5, 40, 0.3), mid)]
    for k in range(12):
        cx = -30 + k * 5.4 + 1.2 * math.sin(k * 2.9)
        h = 2.2 + 3.4 * abs(math.sin(k * 1.1))
        w = 0.7 + 0.3 * abs(math.cos(k * 1.7))
        shapes.append(poly([[cx - w, 0.4], [cx - w, h - w], [cx, h], [cx + w, h - w], [cx + w, 0.4]], mid))
        shapes.append(poly([[cx, h], [cx + w, h - w], [cx + w, 0.6], [cx + 0.15, 0.6]], acc))
    mid_y = layer_sprite("arches_mid", shapes, 6.5, 16)
    return far_y, mid_y


def windmill(x, foot, h, fill, blade):
    shapes = [poly([[x - h * 0.16, foot], [x - h * 0.09, foot + h], [x + h * 0.09, foot + h], [x + h * 0.16, foot]], fill),
              poly([[x - h * 0.13, foot + h], [x, foot + h * 1.12], [x + h * 0.13, foot + h]], fill)]
    hub = (x, foot + h * 0.95)
    for k in range(4):
        a = math.radians(25 + 90 * k)
        ux, uy = math.cos(a), math.sin(a)
        nx, ny = -uy, ux
        r0, r1, wd = 0.25, h * 0.6, h * 0.17
        shapes.append(poly([[hub[0] + ux * r0, hub[1] + uy * r0], [hub[0] + ux * r1, hub[1] + uy * r1],
                            [hub[0] + ux * r1 + nx * wd, hub[1] + uy * r1 + ny * wd],
                            [hub[0] + ux * r0 * 3 + nx * wd, hub[1] + uy * r0 * 3 + ny * wd]], blade))
    shapes.append({"shape": "circle", "size": [h * 0.1] * 2, "center": list(hub), "fill": blade})
    return shapes


def look_mills(t):
    """Wheels: windmills on the far hills; a mill with its water wheel, a fence and haystacks in front."""
    far, mid, acc = t["far"], t["mid"], t["accent"]
    outline = ridge(4.3, 1.2, 40, 0.9, (1, 2, 5))
    shapes = [filled(outline, far)]
    for x, h in ((-23, 4.8), (-6, 3.6), (9, 4.2), (24, 3.4)):
        base = outline[min(40, int((x + 32) / 64 * 40))][1] - 0.4
        shapes += windmill(x, base, h, far, far)
    far_y = layer_sprite("mills_far", shapes, 11, 12)
    shapes = [filled(ridge(0.8, 0.4, 40, 2.2), mid)]
    shapes += [box(-14, 0, 6, 4.2, mid), poly([[-17.5, 4.2], [-10.5, 4.2], [-14, 6.6]], mid),
               ring(-9.6, 2.8, 4.6, 4.6, acc, 0.45), {"shape": "circle", "size": [0.8, 0.8], "center": [-9.6, 2.8], "fill": acc}]
    for k in range(8):  # the water wheel's paddles
        a = math.radians(k * 45)
        shapes.append({"shape": "roundedBox", "size": [0.55, 0.55], "center": [-9.6 + 2.3 * math.cos(a), 2.8 + 2.3 * math.sin(a)],
                       "fill": acc})
    for x in (4, 19):
        shapes += [{"shape": "circle", "size": [3.4, 3.0], "center": [x, 1.5], "fill": mid},
                   poly([[x - 1.7, 1.5], [x + 1.7, 1.5], [x + 1.7, 0], [x - 1.7, 0]], mid)]
    for k in range(14):  # a fence across the right
        shapes.append(box(6.5 + k * 0.9, 0, 0.22, 1.5, acc))
    shapes += [box(12.35, 0.5, 12, 0.18, acc), box(12.35, 1.1, 12, 0.18, acc)]
    mid_y = layer_sprite("mills_mid", shapes, 7, 16)
    return far_y, mid_y


LOOKS = {"works": look_works, "crags": look_crags, "castles": look_castles, "pines": look_pines,
         "arches": look_arches, "mills": look_mills}


def chapter_looks():
    """Writes every chapter's layers and ground. A layer's foot is at LAYER_FOOT, so the level
    writer places it from its sprite's height alone."""
    import sys
    sys.path.insert(0, os.path.dirname(__file__))
    from mechanism_designs import themes
    # A steel strut one unit long, for the gantries and hangers pieces hang from: a level stretches
    # it along its length (scale y) and turns it; it has no body, so it only shows what holds what.
    # The outline runs along its sides only, so stretching never thickens its ends.
    # An upright one and a lying one, so that a level stretches a strut along its own length
    # without turning a long picture a quarter round (which shows as a seam across it).
    for name, size, inner, edge in (("strut", [0.4, 1.0], [0.28, 1.0], [0.08, 1.0]),
                                    ("strut_h", [1.0, 0.4], [1.0, 0.28], [1.0, 0.08])):
        write(S + name + ".json", {"size": size, "pixelsPerUnit": 64, "shapes": [
            {"shape": "roundedBox", "size": size, "fill": OUTLINE["color"]},
            {"shape": "roundedBox", "size": inner, "fill": "#5c677d"},
            {"shape": "roundedBox", "size": edge, "center": [-0.06, 0] if name == "strut" else [0, 0.06],
             "fill": "#7d8799"}]})
    for chapter, t in sorted(themes().items()):
        name = t["look"]
        LOOKS[name](t)
        write(LOOK + name + "_ground.json", {"size": [72, 8], "pixelsPerUnit": 40, "shapes": [
            {"shape": "roundedBox", "size": [72, 8], "fill": t["ground"]}] + [
            {"shape": "roundedBox", "size": [0.9 + 0.5 * (k % 3), 0.35], "radius": 0.15, "fill": t["bedrock"],
             "center": [round(-34 + k * 4.3, 2), round(1.6 - 1.3 * (k % 4), 2)]} for k in range(16)] + [
            {"shape": "roundedBox", "size": [72, 0.9], "center": [0, 3.55], "fill": t["top"], "outline": OUTLINE}]})
        write(LOOK + name + "_bedrock.json", {"size": [72, 8], "pixelsPerUnit": 20, "shapes": [
            {"shape": "roundedBox", "size": [72, 8], "fill": t["bedrock"]}]})


if __name__ == "__main__":
    sprites()
    templates()
    finale_sprites()
    portal_chapter_sprites()
    chapter35_sprites()
    chapter_looks()
