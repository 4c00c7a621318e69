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


if __name__ == "__main__":
    sprites()
    templates()
    finale_sprites()
    portal_chapter_sprites()
    chapter35_sprites()
