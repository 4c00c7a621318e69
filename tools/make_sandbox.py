#!/usr/bin/env python3
"""Writes the sandbox's content: the "Main" scene, its three maps, the spawnable bodies and props,
the 21 + 21 shop templates and the sprites they wear.

The walking stick figure is the sandbox figure of make_ragdoll_templates.py with the sandbox's
controls added (walking, tap selection, drag and throw on every part, an arrow marker), so edit
the body plan there and run both scripts. Everything here is data; run this script rather than
editing the JSON by hand. Order matters: the item, animal and shop buttons call the manager by
index, so SPAWN_ITEMS, BUY_ITEMS and EPIC are in button and code order.
"""
import copy
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_ragdoll_templates as body_plan  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")
OUTLINE = {"color": "#1b1b1f", "width": 0.06}


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s*([-0-9.e, \n]+?)\s*\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    text = re.sub(r'\{\s*("(?:ref|sprite|template|clip)": "[^"]*")\s*\}', r"{\1}", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def sprite(sid, data):
    write("sprites/sandbox/" + sid + ".json", data)
    return {"sprite": "sandbox/" + sid}


def shape(kind, size, fill, **kw):
    d = {"shape": kind, "size": list(size), "fill": fill, "outline": OUTLINE}
    d.update(kw)
    return d


def ref(path):
    return {"ref": path}


def tmpl(tid):
    return {"template": tid}


def renderer(spr, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    d.update(kw)
    return d


def obj(name, pos=(0, 0), comps=None, children=None, **kw):
    o = {"name": name, "position": [pos[0], pos[1], 0]}
    o.update(kw)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# --- the stick figure -------------------------------------------------------------------------

ARROW = sprite("arrow", shape("polygon", (0.6, 0.5), "#4cd964", points=[[-0.28, 0.22], [0.28, 0.22], [0, -0.23]]))
PART_SPRITES = ["head", "chest", "stomch", "hips", "leg", "foot", "hand", "elbow"]


def part_of(fig, name):
    for c in fig["children"]:
        if c["name"] == name:
            return c
    raise KeyError(name)


def comp_of(o, kind):
    for c in o.get("components", []):
        if c["type"] == kind:
            return c
    return None


def stickman(name="Ragdoll", walk=True, speed=2.0, jump=2.0, mass=1.0, health=200, tint=None, tint_inner=None,
             sprites=None, extra_root=None):
    """The sandbox figure with the sandbox's controls. `sprites` maps part kinds to sprite refs."""
    fig = body_plan.figure("free")
    fig["name"] = name
    comp_of(fig, "Damage")["HealthValue"] = health
    for p in fig["children"]:
        rb = comp_of(p, "RigidBody")
        rb["mass"] = round(rb["mass"] * mass, 3)
        # Every part drags the whole figure and spins while held.
        p["components"].append({"type": "DragThrow", "Parent": True, "speed": 5, "Force": 1})
        kind = comp_of(p, "SpriteRenderer")["sprite"]["sprite"].split("/")[-1]
        if sprites and kind in sprites:
            comp_of(p, "SpriteRenderer")["sprite"] = sprites[kind]
        if tint:
            comp_of(p, "SpriteRenderer")["color"] = tint
    chest = part_of(fig, "Chest")
    # The chest is the tap target: it draws over the arms so that a tap on the torso finds it.
    comp_of(chest, "SpriteRenderer")["sortingOrder"] = 36
    comp_of(chest["children"][0], "SpriteRenderer")["sortingOrder"] = 35
    chest["children"].append(obj("Arrow", (0, 1.55), [renderer(ARROW, 45)], active=False))
    if walk:
        chest["components"].append({"type": "PlayerSelect"})
        fig["components"].append({"type": "MovementStick", "leftLeg": ref("Leg1"), "rightLeg": ref("Leg"),
                                  "Arrow": ref("Chest/Arrow"), "speed": speed, "jumpHeight": jump, "legWait": 0.5})
    if extra_root:
        fig["components"].extend(extra_root)
    return fig


def part_set(prefix, body, inner="#b3202a", accent="#1b1b1f", hat=None):
    """Recoloured copies of the figure's part sprites: body colour, face/accent colour."""
    out = {}
    for kind in PART_SPRITES:
        with open(os.path.join(ASSETS, "sprites", "parts", kind + ".json")) as f:
            data = json.load(f)
        text = json.dumps(data).replace("#f7f7f2", body).replace("#ffffff", body)
        data = json.loads(text)
        if kind == "chest":
            data = {"size": data.get("size", [0.55, 0.5]), "shapes": [dict(data, center=[0, 0]),
                    {"shape": "circle", "size": [0.2, 0.2], "fill": accent, "center": [0, 0.02]}]}
            data["shapes"][0].pop("size", None)
            data["shapes"][0]["size"] = [0.55, 0.5]
        out[kind] = sprite(prefix + "/" + kind, data)
    return out


# --- props ------------------------------------------------------------------------------------

def prop(name, spr, collider, mass=1.0, tag=None, damage=None, order=8, extra=None, speed=5, bounce=None,
         children=None):
    comps = [renderer(spr, order), {"type": "RigidBody", "mass": mass, "angularDrag": 0.5}]
    col = dict(collider)
    col.setdefault("friction", 0.6)
    if bounce is not None:
        col["bounciness"] = bounce
    comps.append(col)
    comps.append({"type": "DragThrow", "speed": speed * mass, "Force": 2})
    if damage is not None:
        comps.append({"type": "Damage", "DamgeValue": damage})
    if extra:
        comps.extend(extra)
    o = {"name": name, "components": comps}
    if tag:
        o["tag"] = tag
    if children:
        o["children"] = children
    return o


def box(w, h):
    return {"type": "BoxCollider", "size": [w, h]}


def circle(r):
    return {"type": "CircleCollider", "radius": r}


def fuse(seconds):
    # A timed bomb: its timeline sets it off by the machine rule's Blast (the sandbox blast).
    return {"type": "Animation", "playAutomatically": True, "clip": "fuse",
            "clips": [{"name": "fuse", "motion": {"length": seconds, "loop": False,
                       "tracks": [{"path": "", "property": "Color", "keys": [
                           {"time": 0, "value": [1, 1, 1, 1]}, {"time": seconds * 0.5, "value": [1, 0.6, 0.6, 1]},
                           {"time": seconds, "value": [1, 0.2, 0.2, 1]}]}],
                       "events": [{"time": seconds, "type": "Health", "op": "Blast"}]}}]}


def explosive(hp=10):
    return {"type": "Health", "TotalHealth": hp, "isBlast": True}


CRATE = sprite("crate", {"size": [1.2, 1.2], "shapes": [
    shape("roundedBox", (1.2, 1.2), "#c08552", radius=0.08),
    {"shape": "polygon", "fill": "#8c5a33", "points": [[-0.45, -0.36], [-0.36, -0.45], [0.45, 0.36], [0.36, 0.45]]}]})
BARREL = sprite("barrel", {"size": [1.0, 1.3], "shapes": [
    shape("roundedBox", (1.0, 1.3), "#d62828", radius=0.18),
    {"shape": "roundedBox", "size": [1.0, 0.12], "fill": "#1b1b1f", "center": [0, 0.32]},
    {"shape": "roundedBox", "size": [1.0, 0.12], "fill": "#1b1b1f", "center": [0, -0.32]},
    {"shape": "polygon", "fill": "#ffd166", "points": [[-0.2, -0.2], [0.2, -0.2], [0, 0.18]]}]})
BALL = sprite("ball", {"size": [1.0, 1.0], "shapes": [
    shape("circle", (1.0, 1.0), "#3a86ff"), {"shape": "roundedBox", "size": [0.96, 0.14], "fill": "#ffffff"}]})
BOMB = sprite("bomb", {"size": [0.9, 1.1], "shapes": [
    dict(shape("circle", (0.9, 0.9), "#2b2d42"), center=[0, -0.1]),
    {"shape": "roundedBox", "size": [0.14, 0.3], "fill": "#ffd166", "center": [0.05, 0.42]}]})
SWORD = sprite("sword", {"size": [0.3, 2.0], "shapes": [
    dict(shape("polygon", (0.22, 1.5), "#dfe7ef", points=[[-0.09, -0.75], [0.09, -0.75], [0.09, 0.6], [0, 0.75], [-0.09, 0.6]]), center=[0, 0.2]),
    {"shape": "roundedBox", "size": [0.3, 0.08], "fill": "#8d6e63", "center": [0, -0.55]},
    {"shape": "roundedBox", "size": [0.1, 0.42], "fill": "#5d4037", "center": [0, -0.79]}]})
HAMMER = sprite("hammer", {"size": [0.9, 1.8], "shapes": [
    {"shape": "roundedBox", "size": [0.14, 1.4], "fill": "#8d6e63", "center": [0, -0.2], "outline": OUTLINE},
    dict(shape("roundedBox", (0.9, 0.45), "#6c757d", radius=0.06), center=[0, 0.66])]})
SPEAR = sprite("spear", {"size": [0.3, 2.6], "shapes": [
    {"shape": "roundedBox", "size": [0.1, 2.1], "fill": "#a1887f", "center": [0, -0.2], "outline": OUTLINE},
    dict(shape("polygon", (0.3, 0.5), "#cfd8dc", points=[[-0.15, -0.25], [0.15, -0.25], [0, 0.25]]), center=[0, 1.05])]})
SAW = sprite("saw", {"size": [1.4, 1.4], "shapes": [
    shape("polygon", (1.4, 1.4), "#b0bec5", points=[[0.7 * __import__("math").cos(a * 0.3927) * (1 if a % 2 == 0 else 0.78),
                                                     0.7 * __import__("math").sin(a * 0.3927) * (1 if a % 2 == 0 else 0.78)]
                                                    for a in range(16)]),
    dict(shape("circle", (0.35, 0.35), "#455a64"))]})

SPAWN_ITEMS = []   # (id, label, template); index = button index


def item(tid, label, data):
    write("templates/sandbox/" + tid + ".json", data)
    SPAWN_ITEMS.append(("sandbox/" + tid, label))


# --- vehicles ---------------------------------------------------------------------------------

def wheel(name, x, y, r, spr, mass=1.0):
    return obj(name, (x, y), [renderer(spr, 13), {"type": "RigidBody", "mass": mass, "angularDrag": 0.2},
                              dict(circle(r), friction=1.2)])


def vehicle(name, body_fill, size=(3.2, 0.9), wheel_r=0.45, health=100, speed=700, torque=600, tilt=60,
            mass=6, tank=False, power=None, front=True, back=True, damage=None, exhaust=False):
    w, h = size
    ids = name.lower()
    frame = sprite(ids + "/frame", shape("roundedBox", (w, h), body_fill, radius=0.15))
    cabin = sprite(ids + "/cabin", shape("roundedBox", (w * 0.45, h * 0.9), "#9ad1ff" if not tank else body_fill, radius=0.12))
    pieces = [
        ("Door", sprite(ids + "/door", shape("roundedBox", (w * 0.22, h * 0.6), body_fill, radius=0.05)), (-0.05 * w, 0)),
        ("Hood", sprite(ids + "/hood", shape("roundedBox", (w * 0.25, h * 0.25), "#495057", radius=0.05)), (0.3 * w, h * 0.3)),
        ("Bumper", sprite(ids + "/bumper", shape("roundedBox", (0.22, h * 0.55), "#343a40", radius=0.05)), (0.52 * w, -0.1 * h)),
        ("Light", sprite(ids + "/light", shape("circle", (0.22, 0.22), "#ffd166")), (0.46 * w, 0.15 * h)),
        ("Spoiler", sprite(ids + "/spoiler", shape("roundedBox", (0.5, 0.14), "#343a40", radius=0.04)), (-0.46 * w, 0.62 * h)),
    ]
    wheel_spr = sprite(ids + "/wheel", {"size": [2 * wheel_r, 2 * wheel_r], "shapes": [
        shape("circle", (2 * wheel_r, 2 * wheel_r), "#212529"),
        dict(shape("circle", (wheel_r, wheel_r), "#adb5bd"))]})
    body_children = [obj("Frame", (0, 0), [renderer(frame, 10)]),
                     obj("Cabin", (-0.1 * w, h * 0.75), [renderer(cabin, 9)])]
    if tank:
        barrel_spr = sprite(ids + "/barrel", shape("roundedBox", (2.4, 0.3), "#495057", radius=0.08, pivot=[0.05, 0.5]))
        body_children.append(obj("Turret", (0.0, h * 0.9), [renderer(sprite(ids + "/turret", shape("roundedBox", (1.4, 0.7), body_fill, radius=0.3)), 11)],
                                 [obj("Barrel", (0.3, 0.1), [renderer(barrel_spr, 10)],
                                      [obj("Muzzle", (4.2, 0), [{"type": "TimedSpawner", "Template": tmpl("effects/blast"),
                                                                 "Delay": 1e9, "Interval": 1e9, "Count": 1}])])]))
    for n, spr, p in pieces:
        body_children.append(obj(n, p, [renderer(spr, 11)]))
    body_comps = [box(w, h), {"type": "CarDamge", "Health": health}]
    if damage is not None:
        body_comps.append({"type": "Damage", "DamgeValue": damage})
    wy = -h * 0.55
    root_comps = [
        # Draws nothing; it only makes the root's tap collider the one a tap on the car finds.
        {"type": "SpriteRenderer", "sortingOrder": 50},
        {"type": "RigidBody", "mass": mass, "angularDrag": 0.5},
        dict(box(w + 0.2, h * 2.2), isTrigger=True, offset=[0, h * 0.3]),
        {"type": "WheelJoint", "connectedBody": ref("BackWheel"), "anchor": [-0.34 * w, wy],
         "suspensionFrequency": 4, "suspensionDampingRatio": 0.7, "suspensionAngle": 90},
        {"type": "WheelJoint", "connectedBody": ref("FrontWheel"), "anchor": [0.34 * w, wy],
         "suspensionFrequency": 4, "suspensionDampingRatio": 0.7, "suspensionAngle": 90},
        {"type": "carController", "Arrow": ref("Arrow"), "frontwheel": ref(""), "backwheel": ref(""),
         "speedF": -speed, "speedB": speed * 0.6, "torqueF": torque, "torqueB": torque * 0.8,
         "TractionFront": front, "TractionBack": back, "carRotationSpeed": tilt},
        {"type": "CarSelect"},
        {"type": "DragThrow", "speed": 5 * mass, "Force": 3, "Car": True},
    ]
    if tank:
        root_comps.append({"type": "TankControl", "Barrel": ref("Body/Turret/Barrel")})
    if power:
        root_comps.append(power)
    children = [
        obj("Arrow", (0, h * 2.2), [renderer(ARROW, 45)], active=False),
        obj("Body", (0, 0), body_comps, body_children),
        wheel("BackWheel", -0.34 * w, wy, wheel_r, wheel_spr),
        wheel("FrontWheel", 0.34 * w, wy, wheel_r, wheel_spr)]
    if exhaust:
        # A rocket blast well behind the car: the shove sends the car forward (+x). The motors of
        # this platform roll a wheel toward +x for a positive speed, so speedF is negative.
        children.append(obj("Exhaust", (-w / 2 - 2.6, 0), [{"type": "TimedSpawner", "Template": tmpl("effects/blast"),
                                                            "Delay": 1e9, "Interval": 1e9, "Count": 1}]))
    return {"name": name, "components": root_comps, "children": children}


def tank_power(reload=4):
    return {"type": "SpecialPower", "IsEvent": True, "PowerReloadTime": reload,
            "powerEvent": [{"target": ref("Body/Turret/Barrel/Muzzle"), "type": "TimedSpawner", "op": "SpawnOne"}]}


# --- special powers ---------------------------------------------------------------------------

def airstrike(tid, count=7, spread=16, height=26, hp=5, seconds=2.6):
    bombs = []
    for k in range(count):
        x = -spread + 2 * spread * k / max(1, count - 1)
        bombs.append(dict(prop("Bomb", BOMB, circle(0.42), mass=2, tag="Enemy", damage=100,
                               extra=[explosive(hp), fuse(seconds + 0.15 * k)]), position=[round(x, 2), height + (k % 3), 0]))
    write("templates/sandbox/" + tid + ".json", {"name": "Airstrike", "children": bombs})
    return tmpl("sandbox/" + tid)


def rain_cloud():
    cloud = sprite("cloud", {"size": [3.0, 1.2], "shapes": [
        dict(shape("circle", (1.4, 1.0), "#6c757d"), center=[-0.7, 0]), dict(shape("circle", (1.6, 1.2), "#6c757d"), center=[0.4, 0.05])]})
    return obj("Storm", (0, 4.5), [renderer(cloud, 44), {"type": "TimedSpawner", "Template": tmpl("playground/rock"),
                                                         "Delay": 0.2, "Interval": 0.45, "Spread": 2.5, "Lifetime": 5}], active=False)


BLADE = sprite("blade", shape("roundedBox", (3.2, 0.2), "#e9ecef", radius=0.1))


def blade(with_power=True):
    spin = {"length": 1.2, "loop": False, "tracks": [
        {"path": "", "property": "Scale", "keys": [{"time": 0, "value": [0.05]}, {"time": 0.15, "value": [1]},
                                                   {"time": 1.05, "value": [1]}, {"time": 1.2, "value": [0.05]}]},
        {"path": "", "property": "Rotation", "keys": [{"time": 0, "value": [0]}, {"time": 1.2, "value": [1440]}]}]}
    idle = {"length": 1, "loop": True, "tracks": [{"path": "", "property": "Scale", "keys": [{"time": 0, "value": [0.05]}]}]}
    return obj("Blade", (0, 0), [renderer(BLADE, 37), box(3.2, 0.2), {"type": "Damage", "DamgeValue": 200},
                                 {"type": "Animator", "states": [{"name": "idle", "motion": idle}, {"name": "Attack", "motion": spin}]}] +
               ([{"type": "SpecialPower", "IsAnimate": True, "AttackAnimtion": "Attack", "PowerReloadTime": 3}] if with_power else []),
               tag="Enemy", scale=0.05)


def bomber_spawner():
    return obj("Detonator", (0, 0), [{"type": "TimedSpawner", "Template": tmpl("effects/blast"), "Delay": 1e9, "Interval": 1e9, "Count": 1}])


def powered(fig, kind, reload=5, big=False):
    chest = part_of(fig, "Chest")
    if kind == "clone":
        fig["components"].append({"type": "SpecialPower", "IsInstantiate": True, "Power": airstrike("powers/airstrike" + ("_big" if big else ""),
                                  count=11 if big else 7), "PowerReloadTime": reload})
    elif kind == "on":
        chest["children"].append(rain_cloud())
        fig["components"].append({"type": "SpecialPower", "IsOn": True, "Power": ref("Chest/Storm"), "PowerReloadTime": reload})
    elif kind == "anim":
        chest["children"].append(blade())
    elif kind == "event":
        chest["children"].append(bomber_spawner())
        fig["components"].append({"type": "SpecialPower", "IsEvent": True, "PowerReloadTime": reload,
                                  "powerEvent": [{"target": ref("Chest/Detonator"), "type": "TimedSpawner", "op": "SpawnOne"}]})
    return fig


# --- animals ----------------------------------------------------------------------------------

def quadruped(name, fill, scale=1.0):
    s = scale
    spr = {k: sprite(name.lower() + "/" + k, shape(*v)) for k, v in {
        "body": ("capsule", (1.6 * s, 0.6 * s), fill),
        "head": ("circle", (0.6 * s, 0.55 * s), fill),
        "leg": ("capsule", (0.18 * s, 0.7 * s), fill),
        "tail": ("capsule", (0.5 * s, 0.12 * s), fill)}.items()}
    parts = [("Leg", "leg", (0.55, 0.35)), ("Body", "body", (0, 0.9)), ("Head", "head", (1.0, 1.25)),
             ("Leg1", "leg", (-0.55, 0.35)), ("Tail", "tail", (-1.0, 1.05))]
    children = []
    for n, k, (x, y) in parts:
        comps = [renderer(spr[k], 20 if n != "Leg1" else 18), {"type": "RigidBody", "mass": 1.0 if n == "Body" else 0.4,
                                                                "angularDrag": 2}]
        if k == "head":
            comps.append(dict(circle(0.27 * s), friction=0.6))
        else:
            w, h = {"body": (1.6, 0.6), "leg": (0.18, 0.7), "tail": (0.5, 0.12)}[k]
            comps.append(dict(box(w * s, h * s), friction=0.6))
        if n != "Body":
            ax = {"Leg": (0.55, 0.65), "Leg1": (-0.55, 0.65), "Head": (0.75, 1.05), "Tail": (-0.78, 1.0)}[n]
            comps.append({"type": "HingeJoint", "connectedBody": ref("Body"), "anchor": [round((ax[0] - x) * s, 3), round((ax[1] - y) * s, 3)],
                          "useLimits": True, "lowerAngle": -40, "upperAngle": 40})
        comps.append({"type": "FreeBodyParts"})
        comps.append({"type": "DragThrow", "Parent": True, "speed": 3, "Force": 1})
        if n == "Body":
            comps.append({"type": "Balance", "targetRotation": 0, "force": 6})
        children.append(obj(n, (x * s, y * s), comps, [obj("Inner", (0, 0), [renderer(spr[k], 1, color=[0.7, 0.12, 0.16, 1])])]))
    return {"name": name, "components": [{"type": "IgnoreCollision"}, {"type": "Damage", "HealthValue": 100}], "children": children}


# --- maps -------------------------------------------------------------------------------------

def static_block(name, pos, size, spr, order=3, rot=0, bounce=None, tag=None):
    col = dict(box(*size), friction=0.8)
    if bounce:
        col["bounciness"] = bounce
    o = obj(name, pos, [renderer(spr, order), col], rotation=[0, 0, rot])
    if tag:
        o["tag"] = tag
    return o


def layer(name, pos, spr, order, scale=1):
    o = obj(name, pos, [renderer(spr, order)])
    if scale != 1:
        o["scale"] = scale
    return o


def ground(sid, fill, top, w=400, h=150):
    return sprite(sid, {"size": [w, h], "pixelsPerUnit": 4, "shapes": [
        {"shape": "roundedBox", "size": [w, h], "fill": fill, "outline": OUTLINE},
        {"shape": "roundedBox", "size": [w, 1.0], "fill": top, "center": [0, h / 2 - 0.5]}]})


# --- backdrops -------------------------------------------------------------------------------
# Each map's backdrop: a sky gradient that always fills the view, a sun and clouds, and three
# silhouette layers (far, mid, near) that follow a share of the camera's motion (Parallax), each
# lighter and hazier than the one in front of it, and all of them softer than the play pieces.
# A layer is one tile repeated side by side; its outline starts and ends at the same height so
# the tiles meet without a seam. The tiles reach well below the horizon (y 0, the ground's top):
# a layer rises with the camera by its share, and the ground must still hide its foot.

TILE = 48  # world units across one tile
TILES = 9  # tiles side by side, centred on x 0
# (x share, y share, sorting order, foot below the horizon, pixels per unit) of each layer.
DEPTH = {"far": (0.8, 0.35, -30, 22, 16), "mid": (0.55, 0.25, -25, 16, 20), "near": (0.3, 0.12, -20, 8, 24)}
OPENING_VIEW = (0.0, 8.0)  # where the sandbox camera looks when a map opens


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def sky_gradient(sid, stops, bands=24):
    """Horizontal bands from the top colour down to the horizon's, a pixel each: drawn scaled up
    with smooth filtering they read as one soft gradient."""
    shapes = []
    for k in range(bands):
        t = k / (bands - 1)
        seg = min(int(t * (len(stops) - 1)), len(stops) - 2)
        local = t * (len(stops) - 1) - seg
        shapes.append({"shape": "roundedBox", "size": [4, 1.02], "fill": mix(stops[seg], stops[seg + 1], local),
                       "center": [0, bands / 2 - 0.5 - k]})
    return sprite(sid, {"size": [4, bands], "pixelsPerUnit": 1, "shapes": shapes})


def parallax(name, pos, spr, order, factor, fill=False):
    """A layer seen at `pos` in the view a map opens with: its resting place is worked back from
    the share of that view's camera position it follows."""
    home = (round(pos[0] - factor[0] * OPENING_VIEW[0], 3), round(pos[1] - factor[1] * OPENING_VIEW[1], 3))
    comps = [renderer(spr, order), {"type": "Parallax", "factor": list(factor)}]
    if fill:
        comps[1]["fillView"] = True
    return obj(name, home, comps)


def silhouette(sid, depth, tops, fill, extra=()):
    """One tile of a layer: `tops` are (x, height) points across the tile (x from -TILE/2 to
    TILE/2, the first and last at the same height), filled down to the layer's foot."""
    _, _, _, foot, ppu = DEPTH[depth]
    top = max(h for _, h in tops) + 0.5
    height = top + foot
    mid_y = (top - foot) / 2  # the tile's centre above the horizon
    pts = [[-TILE / 2, -height / 2]] + [[round(x, 2), round(h - mid_y, 2)] for x, h in tops] + [[TILE / 2, -height / 2]]
    shapes = [{"shape": "polygon", "size": [TILE, height], "fill": fill, "points": pts}]
    for e in extra:
        e = dict(e)
        e["center"] = [round(e["center"][0], 2), round(e["center"][1] - mid_y, 2)]
        shapes.append(e)
    spr = sprite(sid, {"size": [TILE, height], "pixelsPerUnit": ppu, "shapes": shapes})
    return spr, mid_y


def layer_tiles(name, depth, spr, mid_y):
    """The tiles of one layer, placed so that in the view a map opens with its shapes stand on
    the horizon."""
    fx, fy, order, _, _ = DEPTH[depth]
    return [parallax("%s%d" % (name, k), ((k - (TILES - 1) / 2) * TILE, mid_y), spr, order, (fx, fy)) for k in range(TILES)]


def rolling(rng, base, amp, steps, x0=-TILE / 2, x1=TILE / 2):
    """A soft rolling ridge: heights around `base` varying by `amp`, ending where it began."""
    import math
    phase = [rng.uniform(0, 6.28) for _ in range(3)]
    pts = []
    for k in range(steps + 1):
        t = k / steps
        x = x0 + (x1 - x0) * t
        h = base + amp * (0.55 * math.sin(2 * math.pi * t + phase[0]) + 0.3 * math.sin(4 * math.pi * t + phase[1]) +
                          0.15 * math.sin(8 * math.pi * t + phase[2]))
        pts.append((x, round(h, 2)))
    return pts


def blocks(rng, widths, heights, gap=(0.0, 1.5)):
    """A skyline's outline: buildings of random widths and heights across the tile, with gaps;
    returns the outline and the buildings as (left, right, height)."""
    pts, bldg = [(-TILE / 2, 0.0)], []
    x = -TILE / 2 + rng.uniform(*gap)
    while x < TILE / 2 - widths[1] - 0.5:
        w = rng.uniform(*widths)
        h = rng.uniform(*heights)
        pts += [(x, 0.0), (x, h), (x + w, h), (x + w, 0.0)]
        bldg.append((x, x + w, h))
        x += w + rng.uniform(*gap)
    pts.append((TILE / 2, 0.0))
    return pts, bldg


def windows(rng, bldg, color, lit=0.5, size=(0.3, 0.4), step=(0.8, 1.0)):
    out = []
    for left, right, h in bldg:
        cols = max(1, int((right - left - 0.6) / step[0]))
        rows = max(1, int((h - 1.0) / step[1]))
        for r in range(rows):
            for c in range(cols):
                if rng.random() < lit:
                    cx = left + (right - left) * (c + 0.5) / cols
                    out.append({"shape": "roundedBox", "size": list(size), "fill": color, "center": [cx, 0.8 + r * step[1]]})
    return out


def sun(sid, core, glow, size=5.0):
    rings = [{"shape": "circle", "size": [size * f, size * f], "fill": glow + a} for f, a in ((2.2, "22"), (1.6, "44"))]
    return sprite(sid, {"size": [size * 2.2, size * 2.2], "pixelsPerUnit": 16,
                        "shapes": rings + [{"shape": "circle", "size": [size, size], "fill": core}]})


def cloud(sid, fill, w=9.0):
    puffs = [(-0.26, -0.02, 0.4), (-0.02, 0.08, 0.48), (0.25, 0.0, 0.38), (0.06, -0.08, 0.44)]
    return sprite(sid, {"size": [w, w * 0.5], "pixelsPerUnit": 12, "shapes": [
        {"shape": "circle", "size": [w * r, w * r * 0.6], "fill": fill, "center": [w * x, w * y]} for x, y, r in puffs]})


def backdrop(key, stops, sun_spec, clouds, far, mid, near):
    """The backdrop's objects. `far`, `mid` and `near` are (tops, fill, extra shapes)."""
    out = [parallax("Sky", (0, 8), sky_gradient(key + "/sky", stops), -40, (1, 1), fill=True)]
    if sun_spec:
        (sx, sy), core, glow, size = sun_spec
        out.append(parallax("Sun", (sx, sy), sun(key + "/sun", core, glow, size), -39, (0.96, 0.9)))
    cl = cloud(key + "/cloud", clouds[0]) if clouds else None
    for k, (cx, cy, scale) in enumerate(clouds[1] if clouds else []):
        c = parallax("Cloud%d" % k, (cx, cy), cl, -38, (0.9, 0.8))
        c["scale"] = scale
        out.append(c)
    for depth, (tops, fill, extra) in (("far", far), ("mid", mid), ("near", near)):
        spr, mid_y = silhouette(key + "/" + depth, depth, tops, fill, extra)
        out += layer_tiles(depth.capitalize(), depth, spr, mid_y)
    return out


def yard_backdrop():
    import random
    rng = random.Random(11)
    far = (rolling(rng, 3.6, 1.6, 40), "#b7c5e3", [])
    tops, bldg = blocks(rng, (2, 4), (2.5, 6.5), gap=(0.3, 2.0))
    # Two tower cranes over the skyline: mast, jib and counter-jib.
    cranes = []
    for cx, h, jib in ((-11, 10, 8), (13, 8.5, 7)):
        cranes += [{"shape": "roundedBox", "size": [0.4, h], "fill": "#98a3b8", "center": [cx, h / 2]},
                   {"shape": "roundedBox", "size": [jib, 0.35], "fill": "#98a3b8", "center": [cx + jib * 0.3, h - 0.4]},
                   {"shape": "roundedBox", "size": [0.9, 0.7], "fill": "#98a3b8", "center": [cx - jib * 0.18, h - 0.8]},
                   {"shape": "roundedBox", "size": [0.08, 2.6], "fill": "#98a3b8", "center": [cx + jib * 0.65, h - 1.7]}]
    mid = (tops, "#a6b0c3", windows(rng, bldg, "#b8c1d1", lit=0.35) + cranes)
    near_tops = rolling(rng, 0.7, 0.4, 30)
    scaffold = []
    for sx in (-14, 9):
        for lvl in range(2):
            scaffold.append({"shape": "roundedBox", "size": [4, 0.2], "fill": "#a88e76", "center": [sx, 1.6 + 1.5 * lvl]})
        scaffold += [{"shape": "roundedBox", "size": [0.2, 3.4], "fill": "#a88e76", "center": [sx + dx, 1.7]} for dx in (-1.9, 0, 1.9)]
    near = (near_tops, "#b89b82", scaffold)
    return backdrop("yard", ["#4f9bd1", "#8ec5e6", "#cfe9f1", "#f6f3e4", "#f6f3e4"], ((-1, 12.2), "#fff6c9", "#fff3b0", 2.4),
                    ("#ffffffd0", [(-13, 11.5, 0.6), (9, 13.2, 0.45), (24, 10.5, 0.7)]), far, mid, near)


def canyon_backdrop():
    import random
    rng = random.Random(5)
    # Flat-topped mesas far off, buttes and spires nearer, cacti and boulders right behind.
    far_tops = [(-TILE / 2, 1.0)]
    x = -TILE / 2 + 3
    while x < TILE / 2 - 9:
        w, h = rng.uniform(5, 9), rng.uniform(3, 5)
        far_tops += [(x, 1.0), (x + 0.9, h), (x + w - 0.9, h), (x + w, 1.0)]
        x += w + rng.uniform(1.5, 4)
    far_tops.append((TILE / 2, 1.0))
    far = (far_tops, "#f0b48a", [])
    mid_tops = [(-TILE / 2, 0.5)]
    x = -TILE / 2 + 2
    while x < TILE / 2 - 6:
        w, h = rng.uniform(2, 4.5), rng.uniform(3, 7)
        mid_tops += [(x, 0.5), (x + 0.5, h * 0.9), (x + 0.8, h), (x + w - 0.8, h), (x + w - 0.4, h * 0.85), (x + w, 0.5)]
        x += w + rng.uniform(2, 6)
    mid_tops.append((TILE / 2, 0.5))
    mid = (mid_tops, "#b9553f", [])
    near_tops = rolling(rng, 0.5, 0.3, 24)
    cacti = []
    for cx in (-16, -3, 12):
        h = rng.uniform(2.2, 3.0)
        cacti += [{"shape": "capsule", "size": [0.5, h], "fill": "#9a5a44", "center": [cx, h / 2]},
                  {"shape": "capsule", "size": [0.34, 1.1], "fill": "#9a5a44", "center": [cx - 0.55, h * 0.58]},
                  {"shape": "capsule", "size": [0.8, 0.34], "fill": "#9a5a44", "center": [cx - 0.33, h * 0.42]},
                  {"shape": "capsule", "size": [0.34, 0.9], "fill": "#9a5a44", "center": [cx + 0.55, h * 0.68]},
                  {"shape": "capsule", "size": [0.8, 0.34], "fill": "#9a5a44", "center": [cx + 0.33, h * 0.55]}]
    near = (near_tops, "#a9684f", cacti)
    return backdrop("canyon", ["#4b2f6b", "#a4507c", "#e8775e", "#ffc98a", "#ffe2b0"], ((8, 5.5), "#ffe8a0", "#ffb703", 4.5),
                    ("#ffe5d0a0", [(-16, 13.5, 0.6), (20, 15.5, 0.45)]), far, mid, near)


def city_backdrop():
    import random
    rng = random.Random(7)
    tops, bldg = blocks(rng, (1.8, 3.5), (3, 9), gap=(0.0, 0.8))
    # A few towers with masts on the far skyline.
    masts = [{"shape": "roundedBox", "size": [0.12, 2], "fill": "#8390ab", "center": [(l + r) / 2, h + 1]} for l, r, h in bldg if h > 7.8]
    far = (tops, "#8390ab", windows(rng, bldg, "#a3aec5", lit=0.3, size=(0.2, 0.28), step=(0.6, 0.75)) + masts)
    tops, bldg = blocks(rng, (2.5, 4.5), (2.5, 6), gap=(0.4, 2.0))
    roofs = [{"shape": "roundedBox", "size": [0.8, 0.7], "fill": "#5d6985", "center": [(l + r) / 2 + 0.5, h + 0.35]} for l, r, h in bldg[::2]]
    mid = (tops, "#5d6985", windows(rng, bldg, "#d9b36a", lit=0.45) + roofs)
    near_tops = [(-TILE / 2, 0.3), (TILE / 2, 0.3)]
    street = []
    for k in range(6):
        x = -TILE / 2 + 4 + 8 * k
        if k % 2 == 0:  # a street tree
            street += [{"shape": "roundedBox", "size": [0.3, 1.8], "fill": "#4f5a72", "center": [x, 0.9]},
                       {"shape": "circle", "size": [2.2, 2.0], "fill": "#4f5a72", "center": [x, 2.5]}]
        else:  # a street lamp with its light
            street += [{"shape": "roundedBox", "size": [0.16, 3.4], "fill": "#4f5a72", "center": [x, 1.7]},
                       {"shape": "roundedBox", "size": [0.9, 0.18], "fill": "#4f5a72", "center": [x + 0.33, 3.35]},
                       {"shape": "circle", "size": [0.4, 0.26], "fill": "#ffe8a3", "center": [x + 0.65, 3.2]}]
    near = (near_tops, "#4f5a72", street)
    return backdrop("city", ["#14213d", "#2a4470", "#6f7fb0", "#d99aa0", "#f6c9a0", "#f6c9a0"], ((-3, 12.6), "#f4f1de", "#dfe7fd", 1.8),
                    ("#c9d3ec80", [(-20, 11.5, 0.55), (6, 13.5, 0.45), (26, 12, 0.5)]), far, mid, near)


def breakable(name, pos, size, spr, health=100, pieces=10):
    """A building that hits wear down and then breaks into debris that tumbles, settles and
    fades (BuldingDamage with the destructible-sprite package's impact and fracture parts). It
    stands on the ground with a collider of its own and no body, so only moving things hurt it
    (a thrown weapon, a car, the wrecking ball) and blasts, which look for it in their reach."""
    return obj(name, pos, [renderer(spr, 3), box(*size),
                           {"type": "SpriteImpact", "minimumSpeed": 3,
                            "onImpact": [{"target": ref(name), "type": "BuldingDamage", "op": "GetDamge"}]},
                           {"type": "SpriteFracturer", "pieceCount": pieces, "explosionForce": 3, "restTime": 8},
                           {"type": "BuldingDamage", "Health": health}])


def map_yard():
    g = ground("yard/ground", "#8d6e4a", "#a1887f")
    girder = sprite("yard/girder", {"size": [8, 0.6], "shapes": [shape("roundedBox", (8, 0.6), "#e85d04", radius=0.05)] +
                    [{"shape": "polygon", "fill": "#9d0208", "points": [[-3.8 + 0.8 * k, -0.25], [-3.6 + 0.8 * k, -0.25], [-3.2 + 0.8 * k, 0.25], [-3.4 + 0.8 * k, 0.25]]} for k in range(10)]})
    tower = sprite("yard/tower", shape("roundedBox", (1.2, 22), "#f4a261", radius=0.1))
    arm = sprite("yard/arm", shape("roundedBox", (18, 0.8), "#f4a261", radius=0.1))
    ball = sprite("yard/ball", {"size": [2.4, 2.4], "shapes": [shape("circle", (2.4, 2.4), "#343a40"), dict(shape("circle", (0.6, 0.6), "#6c757d"), center=[-0.4, 0.4])]})
    hut = sprite("yard/hut", {"size": [5, 3.2], "pixelsPerUnit": 40, "shapes": [
        shape("roundedBox", (5, 3.2), "#ffb703", radius=0.12),
        {"shape": "roundedBox", "size": [5, 0.35], "fill": "#e85d04", "center": [0, 1.42]},
        dict(shape("roundedBox", (1.0, 2.1), "#6c757d", radius=0.06), center=[-1.6, -0.5]),
        dict(shape("roundedBox", (1.4, 0.9), "#8ecae6", radius=0.06), center=[0.3, 0.3]),
        dict(shape("roundedBox", (1.4, 0.9), "#8ecae6", radius=0.06), center=[1.8, 0.3])]})
    crate_stack = [dict(prop("Crate", CRATE, box(1.2, 1.2), mass=2, speed=5), position=[-14 + 1.25 * (k % 3), 0.6 + 1.2 * (k // 3), 0]) for k in range(6)]
    children = yard_backdrop() + [
        static_block("Ground", (0, -75), (400, 150), g, 2),
        static_block("GirderLow", (16, 4), (8, 0.6), girder, 4),
        static_block("GirderHigh", (24, 9), (8, 0.6), girder, 4),
        static_block("Ramp", (-26, 1.4), (10, 0.6), girder, 4, rot=16),
        layer("CraneTower", (36, 11), tower, -5),
        static_block("CraneArm", (29, 21.6), (18, 0.8), arm, -4),
        {"name": "WreckingBall", "tag": "Enemy", "position": [22, 12, 0], "components": [
            renderer(ball, 9), {"type": "RigidBody", "mass": 40, "angularDrag": 0.2}, dict(circle(1.15), friction=0.5),
            {"type": "Damage", "DamgeValue": 200}, {"type": "DragThrow", "speed": 60, "Force": 3},
            {"type": "DistanceJoint", "connectedBody": None, "connectedAnchor": [22, 21.2], "autoConfigureConnectedAnchor": False,
             "distance": 9, "autoConfigureDistance": False}]},
        # The site hut: throw something at it, swing the wrecking ball into it or set a bomb off beside it.
        breakable("SiteHut", (8, 1.6), (5, 3.2), hut),
    ] + crate_stack
    return {"name": "Yard", "children": children}


def map_canyon():
    rock = "#b5651d"
    g = ground("canyon/ground", "#9c4f1f", "#d08c45", w=120, h=150)
    floor = sprite("canyon/pit", shape("roundedBox", (16, 1.0), "#2a9d8f", radius=0.3))
    ramp = sprite("canyon/ramp", shape("roundedBox", (9, 0.8), "#7f4f24", radius=0.1))
    # The pit's own rock face behind what falls in, so the far desert does not show below the rim.
    pit_face = sprite("canyon/pitface", {"size": [16, 20], "pixelsPerUnit": 4, "shapes": [
        {"shape": "roundedBox", "size": [16, 20], "fill": "#7a4020"},
        {"shape": "roundedBox", "size": [16, 12], "fill": "#6a361b", "center": [0, -4]},
        {"shape": "roundedBox", "size": [16, 5], "fill": "#5c2e17", "center": [0, -7.5]}]})
    children = canyon_backdrop() + [
        layer("PitFace", (0, -10), pit_face, 0),
        static_block("LeftMesa", (-68, -75), (120, 150), g, 2),
        static_block("RightMesa", (68, -75), (120, 150), g, 2),
        static_block("PitWall", (0, -40), (16, 40), ground("canyon/wall", "#6f3a16", "#6f3a16", w=16, h=40), 1),
        # The pit's floor is a trampoline: what falls in comes bouncing out.
        static_block("Trampoline", (0, -19.5), (16, 1.0), floor, 3, bounce=0.9),
        static_block("Ramp", (-14, 1.2), (9, 0.8), ramp, 4, rot=14),
        static_block("Ledge", (22, 7), (10, 0.8), ramp, 4),
        static_block("LedgeStep", (15, 3.2), (4, 0.8), ramp, 4),
    ]
    return {"name": "Canyon", "children": children}


def map_city():
    g = ground("city/ground", "#495057", "#adb5bd")
    tall = sprite("city/tower", {"size": [10, 16], "pixelsPerUnit": 10, "shapes": [shape("roundedBox", (10, 16), "#577590", radius=0.1)] +
                  [{"shape": "roundedBox", "size": [1.2, 1.4], "fill": "#f9c74f", "center": [-3.3 + 2.2 * (k % 4), -5.8 + 2.6 * (k // 4)]} for k in range(20)]})
    roof = sprite("city/roof", shape("roundedBox", (12, 0.8), "#264653", radius=0.1))
    vent = sprite("city/vent", {"size": [4, 1.0], "shapes": [shape("roundedBox", (4, 1.0), "#6c757d", radius=0.1)] +
                  [{"shape": "roundedBox", "size": [0.2, 0.7], "fill": "#343a40", "center": [-1.5 + 0.5 * k, 0]} for k in range(7)]})
    kiosk = sprite("city/kiosk", {"size": [4, 4.4], "pixelsPerUnit": 40, "shapes": [
        dict(shape("roundedBox", (3.6, 3.6), "#2a9d8f", radius=0.08), center=[0, -0.4]),
        dict(shape("roundedBox", (4, 0.9), "#e63946", radius=0.1), center=[0, 1.75]),
        {"shape": "polygon", "fill": "#ffffff", "points": [[-1.6, 1.3], [-1.1, 1.3], [-1.35, 1.0]]},
        {"shape": "polygon", "fill": "#ffffff", "points": [[-0.3, 1.3], [0.2, 1.3], [-0.05, 1.0]]},
        {"shape": "polygon", "fill": "#ffffff", "points": [[1.0, 1.3], [1.5, 1.3], [1.25, 1.0]]},
        dict(shape("roundedBox", (2.6, 1.3), "#f1faee", radius=0.06), center=[0, 0.1]),
        dict(shape("roundedBox", (1.0, 1.4), "#264653", radius=0.05), center=[0.9, -1.5])]})
    children = city_backdrop() + [
        static_block("Street", (0, -75), (400, 150), g, 2),
        # A street kiosk that comes apart under a thrown weapon, a car or a blast beside it.
        breakable("Kiosk", (-5, 2.2), (4, 4.4), kiosk),
        static_block("Tower", (14, 8), (10, 16), tall, 3),
        static_block("Roof", (14, 16.4), (12, 0.8), roof, 4),
        static_block("Awning", (-22, 6), (6, 0.5), roof, 4, rot=-8),
        # A street vent that throws whatever stands on it into the air.
        obj("Vent", (-12, 0.5), [renderer(vent, 3), dict(box(4, 4), isTrigger=True, offset=[0, 2]),
                                {"type": "PointEffector", "forceMagnitude": 90, "forceMode": "Constant"}]),
    ]
    return {"name": "City", "children": children}


# --- the shops --------------------------------------------------------------------------------

BUY_PRICES = [500, 700, 600, 600, 800, 800, 1300, 1300, 2000, 2000, 2000, 2500, 3000, 3000, 3000, 5000, 0, 500, 800, 800, 1000]
EPIC_PRICES = [1000, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 2500, 3000, 3000, 3000, 5000, 0, 500, 800, 800, 1000]


def buy_items():
    out = []
    s = lambda sid, d: sprite("shop/" + sid, d)  # noqa: E731
    out.append(("Spiked ball", prop("SpikedBall", s("spiked", {"size": [1.2, 1.2], "shapes": [shape("polygon", (1.2, 1.2), "#6c757d", points=[[0.6 * __import__("math").cos(a * 0.5236) * (1 if a % 2 == 0 else 0.7), 0.6 * __import__("math").sin(a * 0.5236) * (1 if a % 2 == 0 else 0.7)] for a in range(12)])]}), circle(0.5), mass=3, tag="Enemy", damage=100)))
    out.append(("Bat", prop("Bat", s("bat", shape("capsule", (0.3, 2.0), "#bc6c25")), box(0.3, 2.0), mass=1, tag="Enemy", damage=100, speed=8)))
    out.append(("Bowling ball", prop("BowlingBall", s("bowling", {"size": [1.0, 1.0], "shapes": [shape("circle", (1.0, 1.0), "#7209b7")] + [dict(shape("circle", (0.12, 0.12), "#1b1b1f"), center=[c, 0.2]) for c in (-0.15, 0.05)]}), circle(0.5), mass=7, tag="Enemy", damage=40)))
    out.append(("Anvil", prop("Anvil", s("anvil", shape("polygon", (1.6, 1.0), "#495057", points=[[-0.8, 0.5], [0.8, 0.5], [0.4, 0.1], [0.35, -0.5], [-0.35, -0.5], [-0.4, 0.1]])), box(1.4, 1.0), mass=20, tag="Enemy", damage=150)))
    out.append(("Katana", prop("Katana", s("katana", shape("capsule", (0.16, 2.4), "#f8f9fa")), box(0.16, 2.4), mass=0.8, tag="Enemy", damage=300, speed=10)))
    out.append(("Spear", prop("Spear", s("spear", shape("polygon", (0.3, 2.8), "#adb5bd", points=[[-0.05, -1.4], [0.05, -1.4], [0.05, 1.0], [0.15, 1.0], [0, 1.4], [-0.15, 1.0], [-0.05, 1.0]])), box(0.2, 2.8), mass=0.8, tag="Enemy", damage=200, speed=12)))
    out.append(("Buzz saw", prop("BuzzSaw", s("buzzsaw", {"size": [1.8, 1.8], "shapes": [shape("polygon", (1.8, 1.8), "#ced4da", points=[[0.9 * __import__("math").cos(a * 0.2618) * (1 if a % 2 == 0 else 0.8), 0.9 * __import__("math").sin(a * 0.2618) * (1 if a % 2 == 0 else 0.8)] for a in range(24)]), shape("circle", (0.4, 0.4), "#d00000")]}), circle(0.85), mass=4, tag="Enemy", damage=400, extra=[{"type": "tanmove", "Distance": [0, 0, 0.2], "MovementFrequency": [0, 0, 9]}])))
    out.append(("Explosive barrel", prop("ExplosiveBarrel", s("tnt", {"size": [1.1, 1.4], "shapes": [shape("roundedBox", (1.1, 1.4), "#e63946", radius=0.15), {"shape": "roundedBox", "size": [1.1, 0.3], "fill": "#ffd166", "center": [0, 0]}]}), box(1.1, 1.4), mass=3, extra=[explosive(20)])))
    out.append(("Time bomb", prop("TimeBomb", s("timebomb", {"size": [1.2, 1.4], "shapes": [dict(shape("circle", (1.2, 1.2), "#212529"), center=[0, -0.1]), {"shape": "roundedBox", "size": [0.6, 0.3], "fill": "#38b000", "center": [0, 0.0]}]}), circle(0.55), mass=3, extra=[explosive(5), fuse(4)])))
    out.append(("Cluster bomb", {"name": "ClusterBomb", "children": [dict(prop("Bomblet", s("bomblet", shape("circle", (0.7, 0.7), "#ff006e")), circle(0.33), mass=1, extra=[explosive(5), fuse(2.5 + 0.4 * k)]), position=[0.8 * k - 1.2, 0.8 * (k % 2), 0]) for k in range(4)]}))
    chain_ball = prop("MorningStar", s("morningstar", shape("circle", (1.4, 1.4), "#5a189a")), circle(0.68), mass=12, tag="Enemy", damage=200, speed=8)
    chain_ball["components"].append({"type": "DistanceJoint", "connectedBody": ref("Handle"), "distance": 3, "autoConfigureDistance": False, "maxDistanceOnly": True})
    handle = dict(prop("Handle", s("handle", shape("capsule", (0.3, 1.2), "#8d6e63")), box(0.3, 1.2), mass=1, speed=8), position=[0, 3, 0])
    out.append(("Flail", {"name": "Flail", "children": [handle, chain_ball]}))
    out.append(("Monster truck", vehicle("MonsterTruck", "#2ec4b6", size=(3.6, 1.1), wheel_r=0.9, health=140, speed=900, torque=1500, mass=8)))
    out.append(("Tank", vehicle("ShopTank", "#606c38", size=(4.2, 1.1), wheel_r=0.55, health=300, speed=350, torque=3000, mass=20, tank=True, power=tank_power(3), damage=60)))
    out.append(("Rocket car", vehicle("RocketCar", "#ef233c", size=(3.4, 0.8), wheel_r=0.45, health=100, speed=1600, torque=900, mass=5,
                                      power={"type": "SpecialPower", "IsEvent": True, "PowerReloadTime": 2,
                                             "powerEvent": [{"target": ref("Exhaust"), "type": "TimedSpawner", "op": "SpawnOne"}]}, exhaust=True)))
    out.append(("Bulldozer", vehicle("Bulldozer", "#ffb703", size=(4.0, 1.3), wheel_r=0.6, health=260, speed=300, torque=5000, mass=25, damage=120)))
    out.append(("Mega tank", vehicle("MegaTank", "#283618", size=(5.6, 1.5), wheel_r=0.75, health=500, speed=300, torque=6000, mass=40, tank=True, damage=150,
                                     power={"type": "SpecialPower", "IsEvent": True, "IsInstantiate": True, "Power": airstrike("powers/megastrike", count=9, spread=20),
                                            "PowerReloadTime": 6, "powerEvent": [{"target": ref("Body/Turret/Barrel/Muzzle"), "type": "TimedSpawner", "op": "SpawnOne"}]})))
    out.append(("Rubber duck", prop("RubberDuck", s("duck", {"size": [1.2, 1.0], "shapes": [dict(shape("circle", (1.0, 0.7), "#ffd60a"), center=[-0.1, -0.15]), dict(shape("circle", (0.55, 0.55), "#ffd60a"), center=[0.3, 0.2]), {"shape": "polygon", "fill": "#fb8500", "points": [[0.5, 0.25], [0.6, 0.18], [0.5, 0.12]]}]}), circle(0.45), mass=0.5, bounce=0.9)))
    out.append(("Crate tower", {"name": "CrateTower", "children": [dict(prop("Crate", s("redcrate", shape("roundedBox", (1.2, 1.2), "#9d0208", radius=0.08)), box(1.2, 1.2), mass=2), position=[0, 1.25 * k, 0]) for k in range(5)]}))
    out.append(("Trampoline", prop("Trampoline", s("trampoline", {"size": [3.0, 0.6], "shapes": [shape("roundedBox", (3.0, 0.3), "#3a86ff", radius=0.1)]}), box(3.0, 0.3), mass=6, bounce=1.0)))
    fan = prop("Fan", s("fan", {"size": [1.6, 1.2], "shapes": [shape("roundedBox", (1.6, 1.2), "#8ecae6", radius=0.2), shape("circle", (0.9, 0.9), "#219ebc")]}), box(1.6, 1.2), mass=3)
    fan["children"] = [obj("Wind", (0, 3), [dict(box(2, 5), isTrigger=True), {"type": "PointEffector", "forceMagnitude": 60}])]
    out.append(("Updraft fan", fan))
    hole = prop("BlackHole", s("blackhole", {"size": [1.6, 1.6], "shapes": [shape("circle", (1.6, 1.6), "#10002b"), dict(shape("circle", (0.8, 0.8), "#7b2cbf"))]}), circle(0.7), mass=50)
    hole["children"] = [obj("Pull", (0, 0), [dict(circle(7), isTrigger=True), {"type": "PointEffector", "forceMagnitude": -80, "forceMode": "InverseLinear"}])]
    out.append(("Black hole", hole))
    return out


def epic_characters():
    palettes = [
        ("Giant", "#ffadad"), ("Boxer", "#ffd6a5"), ("Knight", "#ced4da"), ("Ninja", "#343a40"), ("Zombie", "#95d5b2"),
        ("Sprinter", "#90e0ef"), ("Jumper", "#caffbf"), ("Brute", "#bc4749"), ("Tiny", "#ffc6ff"), ("Spiky", "#f77f00"),
        ("Ghost", "#e0e1dd"), ("Storm caller", "#5e60ce"), ("Bomber", "#d00000"), ("Summoner", "#7209b7"),
        ("Blade master", "#48cae4"), ("Titan", "#ffba08"), ("Classic", "#f7f7f2"), ("Pirate", "#6f1d1b"),
        ("Robot", "#8d99ae"), ("Alien", "#70e000"), ("Samurai", "#9d0208")]
    out = []
    for code, (label, colour) in enumerate(palettes):
        parts = part_set("epic/%02d" % code, colour, accent="#1b1b1f" if colour != "#343a40" else "#d00000")
        kw = {}
        if label == "Giant":
            kw = dict(health=400, mass=2.0)
        elif label == "Knight":
            kw = dict(health=800)
        elif label == "Ninja":
            kw = dict(jump=3.5, mass=0.8, speed=1.4)
        elif label == "Zombie":
            kw = dict(speed=0.5, health=600)
        elif label == "Sprinter":
            kw = dict(speed=2.2)
        elif label == "Jumper":
            kw = dict(jump=5)
        elif label == "Brute":
            kw = dict(mass=2.5, health=500)
        elif label == "Robot":
            kw = dict(health=900, mass=1.6)
        elif label == "Alien":
            kw = dict(jump=3, speed=1.3)
        fig = stickman(label.replace(" ", ""), sprites=parts, **kw)
        if label in ("Giant", "Titan"):
            fig["scale"] = 1.6 if label == "Giant" else 2.2
        if label == "Tiny":
            fig["scale"] = 0.55
        if label == "Ghost":
            for p in fig["children"]:
                comp_of(p, "RigidBody")["gravityScale"] = 0.25
                comp_of(p, "SpriteRenderer")["color"] = [1, 1, 1, 0.6]
        if label in ("Boxer", "Spiky", "Samurai"):
            armed = {"Boxer": ("Hand", "Hand1"), "Spiky": tuple(p["name"] for p in fig["children"]), "Samurai": ("Hand",)}[label]
            for p in fig["children"]:
                if p["name"] in armed:
                    p["tag"] = "Enemy"
                    p["components"].append({"type": "Damage", "DamgeValue": {"Boxer": 100, "Spiky": 100, "Samurai": 300}[label]})
        if label == "Pirate":
            fig["components"].append({"type": "SpecialPower", "IsEvent": True, "PowerReloadTime": 4,
                                      "powerEvent": [{"target": ref("Chest/Detonator"), "type": "TimedSpawner", "op": "SpawnOne"}]})
            part_of(fig, "Chest")["children"].append(bomber_spawner())
        if label == "Storm caller":
            powered(fig, "on", reload=1)
        if label == "Bomber":
            powered(fig, "event", reload=3)
        if label == "Summoner":
            powered(fig, "clone", reload=8)
        if label == "Blade master":
            powered(fig, "anim", reload=2)
        if label == "Titan":
            # Every way at once: its storm switched on and a second one cloned over the map, a
            # blast at its chest and its blades spinning.
            chest = part_of(fig, "Chest")
            chest["children"] += [rain_cloud(), bomber_spawner(), blade(with_power=False)]
            fig["components"].append({"type": "SpecialPower", "IsOn": True, "IsInstantiate": True, "IsEvent": True,
                                      "Power": ref("Chest/Storm"), "PowerReloadTime": 6, "powerEvent": [
                                          {"target": ref("Chest/Detonator"), "type": "TimedSpawner", "op": "SpawnOne"},
                                          {"target": ref("Chest/Blade"), "type": "Animator", "op": "Play", "arg": "Attack"}]})
        out.append((label, fig))
    return out


# --- the scene --------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
GREEN = [0.16, 0.62, 0.31, 1]
DARK = [0.08, 0.09, 0.14, 0.78]


def rect(amin, amax, size, offset, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "size": list(size), "offset": list(offset)}


def label(text, size=26, bold=True, name="Label", align="MiddleCenter", fit=None):
    """fit: the smallest size the caption may shrink to so it stays on one line inside its button
    (a little in from the edges) on a narrow screen or at a large UI scale; None keeps its size."""
    text_c = {"type": "Text", "text": text, "fontSize": size, "font": "SansBold" if bold else "Sans",
              "alignment": align, "color": WHITE}
    pad = (0, 0)
    if fit is not None:
        text_c.update({"shrinkToFit": True, "minFontSize": fit, "wrap": False})
        pad = (-8, -4)
    return {"name": name, "components": [rect((0, 0), (1, 1), pad, (0, 0)), text_c]}


def call(target, kind, op, arg=None):
    c = {"target": ref(target), "type": kind, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, text, r, clicks, color=GREEN, size=26, extra=None, children=None, active=True, fit=None):
    comps = [r, {"type": "Image", "color": color, "cornerRadius": 14}, {"type": "Button", "onClick": clicks}]
    if extra:
        comps.extend(extra)
    o = {"name": name, "components": comps, "children": [label(text, size, fit=fit)] + (children or [])}
    if not active:
        o["active"] = False
    return o


def hold_button(name, text, r, down, up, color=GREEN):
    return {"name": name, "components": [r, {"type": "Image", "color": color, "cornerRadius": 14},
                                         {"type": "EventTrigger", "onDown": down, "onUp": up, "onExit": up}],
            "children": [label(text, 34)]}


def panel(name, title, children, size=(1000, 560), active=False, close=None):
    kids = [{"name": "Title", "components": [rect((0, 1), (1, 1), (0, 60), (0, -40)),
                                             {"type": "Text", "text": title, "fontSize": 36, "font": "SansBold", "color": WHITE}]}]
    if close:
        kids.append(button("Close", "X", rect((1, 1), (1, 1), (64, 64), (-44, -44)), close, color=[0.75, 0.2, 0.2, 1]))
    # Laid out for 1280 units wide; on a narrower screen (4:3 at a large UI scale) the panel is
    # scaled down as a whole to stay on it, close button included.
    box = rect((0.5, 0.5), (0.5, 0.5), size, (0, -20))
    box["fitInParent"] = True
    return {"name": name, "active": active, "components": [box,
                                                             {"type": "Image", "color": DARK, "cornerRadius": 24}],
            "children": kids + children}


def settings_panel(path):
    """The same settings screen as the menu's, as a sandbox panel with a close button. Sized so it
    fits a wide screen at the largest UI scale (1067 x 600 canvas units)."""
    def caption(name, text, y):
        return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (200, 50), (-275, y)),
                                             {"type": "Text", "text": text, "fontSize": 26, "font": "SansBold", "alignment": "MiddleLeft", "color": WHITE}]}

    def slider(name, y, op):
        return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (520, 36), (125, y)),
                                             {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                                              "onValueChanged": [call(path, "SettingsPanel", op)]}]}

    def switch(name, text, x, y, op, steps=None):
        extra = None
        if steps:  # a choice: the pad's left and right step it
            extra = [{"type": "ChoiceStepper", "onPrevious": [call(path, "SettingsPanel", steps[0])],
                      "onNext": [call(path, "SettingsPanel", steps[1])]}]
        return button(name, text, rect((0.5, 0.5), (0.5, 0.5), (380, 64), (x, y)), [call(path, "SettingsPanel", op)],
                      color=[0.17, 0.6, 0.55, 1], size=22, extra=extra)

    hint = {"name": "Hint", "components": [rect((0.5, 0), (0.5, 0), (780, 40), (0, 30)),
                                           {"type": "Text", "text": "Tap a switch to change it, drag a slider.", "fontSize": 18,
                                            "font": "Sans", "color": [1, 1, 1, 0.85]},
                                           {"type": "ControlHint", "pointerText": "Tap a switch to change it, drag a slider.",
                                            "padText": "D-pad: choose    left/right: change    A: switch    B: close"}]}
    p = panel("Settings", "SETTINGS", [
        caption("EffectsCaption", "EFFECTS", 160), slider("EffectsSlider", 160, "EffectsVolumeChanged"),
        caption("MusicCaption", "MUSIC", 108), slider("MusicSlider", 108, "MusicVolumeChanged"),
        switch("Mute", "MUTE", -195, 36, "ToggleMute"), switch("Shake", "CAMERA SHAKE", 195, 36, "ToggleShake"),
        switch("Gore", "GORE", -195, -36, "CycleGore", steps=("LessGore", "MoreGore")),
        switch("UiScale", "UI SCALE", 195, -36, "CycleUiScale", steps=("UiScaleDown", "UiScaleUp")),
        switch("Fullscreen", "FULLSCREEN", -195, -108, "ToggleFullscreen"),
        switch("FocusPause", "PAUSE IN BACKGROUND", 195, -108, "ToggleFocusPause"),
        switch("LeftHanded", "LEFT-HANDED", -195, -180, "ToggleLeftHanded"), hint],
        size=(860, 540), close=[call(path, "UiRect", "Hide")])
    p["components"].append({"type": "SettingsPanel", "EffectsSlider": ref(path + "/EffectsSlider"), "MusicSlider": ref(path + "/MusicSlider"),
                            "MuteLabel": ref(path + "/Mute/Label"), "ShakeLabel": ref(path + "/Shake/Label"),
                            "GoreLabel": ref(path + "/Gore/Label"), "FullscreenLabel": ref(path + "/Fullscreen/Label"),
                            "FocusPauseLabel": ref(path + "/FocusPause/Label"), "LeftHandedLabel": ref(path + "/LeftHanded/Label"),
                            "UiScaleLabel": ref(path + "/UiScale/Label")})
    return p


def grid_pos(k, cols, w, h, gap, top):
    col, row = k % cols, k // cols
    x = (col - (cols - 1) / 2) * (w + gap)
    y = top - row * (h + gap)
    return x, y


TIP_POINTER = ("Spawn people and props from the top bar, drag anything with your finger and fling it. "
               "Tap a figure or a car to take control. Here are 1000 coins for the shops!")
TIP_PAD = ("The d-pad picks a button and A presses it. The left stick walks the figure you control and A jumps; "
           "X fires its power, the shoulders turn a tank's barrel. Here are 1000 coins for the shops!")


def main_scene(spawn_labels, animal_start, buy, epic, normal_skins):
    UI = "UIForFreeToPlay"
    P = "Canvas/Panel"
    hide = lambda path: [call(path, "UiRect", "Hide")]  # noqa: E731
    show = lambda path: [{"target": ref("Canvas"), "type": UI, "op": "OpenPanel", "arg": ref(path)}]  # noqa: E731

    # Item picker: everything but the figure (index 0, the people picker's) and the animals.
    items = []
    for k, (tid, text) in enumerate(spawn_labels[1:animal_start]):
        x, y = grid_pos(k, 5, 170, 70, 14, 140)
        items.append(button("Item%d" % (k + 1), text, rect((0.5, 0.5), (0.5, 0.5), (170, 70), (x, y)),
                            [call("Canvas", UI, "SpawnButton", k + 1)], size=20))
    animals = []
    for k, (tid, text) in enumerate(spawn_labels[animal_start:]):
        x, y = grid_pos(k, 4, 200, 80, 16, 60)
        animals.append(button("Animal%d" % k, text, rect((0.5, 0.5), (0.5, 0.5), (200, 80), (x, y)),
                              [call("Canvas", UI, "SpawnButton", animal_start + k)]))
    chars = []
    previews = []
    for k in range(5):
        x, y = grid_pos(k, 5, 170, 150, 14, 110)
        path = "Canvas/People/Skin%d" % k
        chars.append({"name": "Skin%d" % k, "components": [rect((0.5, 0.5), (0.5, 0.5), (170, 150), (x, y)),
                                                           {"type": "Image", "color": GREEN, "cornerRadius": 14},
                                                           {"type": "Button", "onClick": [call("Canvas", UI, "SpawnCharactor", k)]}],
                      "children": [
                          {"name": "Head", "components": [rect((0.5, 1), (0.5, 1), (40, 40), (0, -28)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                          {"name": "Chest", "components": [rect((0.5, 1), (0.5, 1), (44, 40), (0, -68)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                          {"name": "Hand", "components": [rect((0.5, 1), (0.5, 1), (16, 36), (30, -70)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                          {"name": "Text", "components": [rect((0, 0), (1, 0), (0, 36), (0, 22)), {"type": "Text", "text": "", "fontSize": 20, "font": "SansBold", "color": WHITE}]}]})
        previews.append({"Head": ref(path + "/Head"), "Chest": ref(path + "/Chest"), "Hand": ref(path + "/Hand"), "text": ref(path + "/Text")})
    for k, text in enumerate(normal_skins):
        x, y = grid_pos(k, 6, 140, 64, 12, -110)
        chars.append(button("Normal%d" % k, text, rect((0.5, 0.5), (0.5, 0.5), (140, 64), (x, y)),
                            [call("Canvas", UI, "SpawnNormal", k)], color=[0.2, 0.45, 0.7, 1], size=20))
    grounds = []
    for k, (sid, scale) in enumerate([("sandbox/grounds/slab", "1"), ("sandbox/grounds/slab", "2"), ("sandbox/grounds/hill", "1"),
                                      ("sandbox/grounds/hill", "2.5"), ("sandbox/grounds/rock", "1.5"), ("sandbox/grounds/wedge", "1")]):
        x, y = grid_pos(k, 3, 240, 150, 20, 90)
        grounds.append({"name": scale, "components": [rect((0.5, 0.5), (0.5, 0.5), (240, 150), (x, y)),
                                                      {"type": "Image", "sprite": {"sprite": sid}, "preserveAspect": True},
                                                      {"type": "Button", "onClick": [call("Canvas/Grounds/" + scale if False else "Canvas", UI, "SpawnGround", None)]}],
                        "children": [label("x" + scale, 22)]})
        grounds[-1]["components"][2]["onClick"] = [{"target": ref("Canvas"), "type": UI, "op": "SpawnGround", "arg": ref("Canvas/Grounds/G%d" % k)}]
        grounds[-1]["name"] = "G%d" % k
    shops = []
    for shop, kind, table, title in (("ShopItems", "ShopSystem", buy, "ITEM SHOP"), ("ShopHeroes", "ShopCharactor", epic, "HERO SHOP")):
        cards = []
        for code, (text, price) in enumerate(table):
            x, y = grid_pos(code, 7, 150, 96, 10, 150)
            cards.append(button("Code%d" % code, "", rect((0.5, 0.5), (0.5, 0.5), (150, 96), (x, y)),
                                [call("Canvas/" + shop, kind, "Buy", code)], color=[0.85, 0.5, 0.1, 1],
                                children=[{"name": "Name", "components": [rect((0, 0.5), (1, 1), (-8, 0), (0, 0)), {"type": "Text", "text": text, "fontSize": 18, "font": "SansBold", "color": WHITE}]},
                                          {"name": "Price", "components": [rect((0, 0), (1, 0.5), (0, 0), (0, 0)), {"type": "Text", "text": ("FREE" if price == 0 else "%d$" % price), "fontSize": 22, "font": "SansBold", "color": [1, 0.9, 0.4, 1]}]}]))
        reward = {"name": "RewadPanel", "components": [rect((0.5, 0.5), (0.5, 0.5), (560, 260), (0, 0)), {"type": "Image", "color": [0.1, 0.1, 0.16, 0.96], "cornerRadius": 20}],
                  "children": [{"name": "Text", "components": [rect((0, 1), (1, 1), (-40, 110), (0, -70)), {"type": "Text", "text": "Not enough coins. Watch a video for 200 coins?", "fontSize": 26, "font": "SansBold", "color": WHITE}]},
                               button("Watch", "WATCH +200$", rect((0.5, 0), (0.5, 0), (260, 70), (-140, 60)), [call("Canvas", UI, "RewardedVideo")]),
                               button("NoThanks", "LATER", rect((0.5, 0), (0.5, 0), (200, 70), (150, 60)), hide("Canvas/%s/RewadPanel" % shop), color=[0.45, 0.45, 0.5, 1])]}
        coins = {"name": "Coins", "components": [rect((0, 1), (0, 1), (220, 54), (130, -40)), {"type": "Text", "text": "0$", "fontSize": 32, "font": "SansBold", "color": [1, 0.9, 0.4, 1]}]}
        p = panel(shop, title, cards + [coins, reward], size=(1160, 620), close=hide("Canvas/" + shop))
        p["components"].append({"type": kind, "CoinText": ref("Canvas/%s/Coins" % shop), "RewadPanel": ref("Canvas/%s/RewadPanel" % shop)})
        shops.append(p)

    top = [("ItemsBtn", "ITEMS", show("Canvas/Items")), ("AnimalsBtn", "ANIMALS", show("Canvas/Animals")),
           ("PeopleBtn", "PEOPLE", show("Canvas/People")), ("GroundBtn", "GROUND", show("Canvas/Grounds")),
           ("ShopBtn", "SHOP", show("Canvas/ShopItems")), ("HeroesBtn", "HEROES", show("Canvas/ShopHeroes")),
           ("CameraBtn", "CAMERA", [call("Canvas", UI, "MoveCamera")]), ("ClearBtn", "CLEAR", [call("Canvas", UI, "ClearAll")])]
    # The top bar shares the width between the MENU button (a left margin) and the right edge, so
    # it fits every aspect and UI scale; at 1280 units wide each button is 132 wide, 137 apart.
    left, right = 157.5, 26.5

    def top_rect(k):
        f = (k + 0.5) / len(top)
        return rect((k / len(top), 1), ((k + 1) / len(top), 1), (-(left + right) / len(top) - 5, 64),
                    (left * (1 - f) - right * f, -44))
    top_buttons = [button(n, t, top_rect(k), c, size=20, fit=12) for k, (n, t, c) in enumerate(top)]
    side = [("ZoomIn", "+", "ZommIn"), ("ZoomOut", "-", "ZoomOut")]
    # The right-hand column starts below the top bar, so the two never meet at any aspect.
    side_buttons = [button(n, t, rect((1, 1), (1, 1), (72, 72), (-52, -150 - 84 * k)), [call("Canvas", UI, op)], size=40)
                    for k, (n, t, op) in enumerate(side)]
    speed = [("PauseBtn", "II", "Pause"), ("QuarterBtn", "1/4", "QuarterSpeed"), ("HalfBtn", "1/2", "HalfSpeed"), ("NormalBtn", "1x", "NormalSpeed")]
    speed_buttons = [button(n, t, rect((1, 1), (1, 1), (72, 60), (-52, -320 - 66 * k)), [call("Canvas", UI, op)], size=24, color=[0.3, 0.35, 0.45, 1])
                     for k, (n, t, op) in enumerate(speed)]
    exit_btn = button("ExitBtn", "MENU", rect((0, 1), (0, 1), (120, 64), (72, -44)), [call("Canvas", UI, "Exit")], color=[0.75, 0.2, 0.2, 1], size=22, fit=14)
    settings_btn = button("SettingsBtn", "SETTINGS", rect((0, 1), (0, 1), (120, 56), (72, -118)), [call("Canvas/Settings", "UiRect", "Show")],
                          color=[0.36, 0.39, 0.44, 1], size=17, fit=12)
    all_buttons = [ref("Canvas/" + b["name"]) for b in top_buttons + side_buttons + speed_buttons + [exit_btn, settings_btn]]

    walk = {"name": "Walk", "components": [rect((0, 0), (0, 0), (420, 110), (230, 80))], "children": [
        hold_button("Left", "<", rect((0, 0.5), (0, 0.5), (110, 100), (60, 0)), [call("Canvas", UI, "Left")], [call("Canvas", UI, "Stop")]),
        hold_button("Right", ">", rect((0, 0.5), (0, 0.5), (110, 100), (185, 0)), [call("Canvas", UI, "Right")], [call("Canvas", UI, "Stop")]),
        button("Jump", "JUMP", rect((0, 0.5), (0, 0.5), (120, 100), (320, 0)), [call("Canvas", UI, "Jump")])]}
    car = {"name": "Car", "components": [rect((0, 0), (0, 0), (300, 110), (170, 80))], "children": [
        hold_button("Back", "REV", rect((0, 0.5), (0, 0.5), (120, 100), (65, 0)), [call("Canvas", UI, "LeftCar")], [call("Canvas", UI, "StopCar")]),
        hold_button("Drive", "GO", rect((0, 0.5), (0, 0.5), (120, 100), (200, 0)), [call("Canvas", UI, "RightCar")], [call("Canvas", UI, "StopCar")])]}
    # Far enough in that, mirrored for a left hand, it clears the speed buttons' column.
    car["components"][0]["offset"] = [200, 200]
    power = {"name": "Power", "active": False, "components": [rect((1, 0), (1, 0), (130, 130), (-90, 90)),
                                             {"type": "Image", "color": [0.9, 0.3, 0.1, 1], "cornerRadius": 65, "fillMethod": "Radial"},
                                             {"type": "Button", "onClick": [call("Canvas", UI, "SpicalPowerButton")]}],
             "children": [label("POWER", 24)]}
    barrel = {"name": "Barrel", "active": False, "components": [rect((1, 0), (1, 0), (360, 80), (-360, 60))], "children": [
        label("BARREL", 20, name="Caption"),
        {"name": "Slider", "components": [rect((0, 0), (1, 0.5), (-20, 0), (0, 0)),
                                          {"type": "Slider", "minValue": -10, "maxValue": 10, "value": 0,
                                           "onValueChanged": [call("Canvas", UI, "BarrelMoveChange")]}]}]}
    tip = panel("Tip", "WELCOME TO THE SANDBOX", [
        {"name": "Text", "components": [rect((0, 0), (1, 1), (-80, -200), (0, 10)),
                                        {"type": "Text", "text": TIP_POINTER, "fontSize": 28, "color": WHITE},
                                        {"type": "ControlHint", "pointerText": TIP_POINTER, "padText": TIP_PAD}]},
        # Named as a way out, so a pad's focus stays on the tip while it is up and B closes it too.
        button("CloseTip", "LET'S GO", rect((0.5, 0), (0.5, 0), (240, 72), (0, 60)), hide("Canvas/Tip"))], size=(860, 420))
    settings = settings_panel("Canvas/Settings")
    exit_cam = button("ExitCamera", "DONE", rect((0.5, 1), (0.5, 1), (200, 70), (0, -50)), [call("Canvas", UI, "ExitMoveCamer")], active=False)

    canvas_children = top_buttons + side_buttons + speed_buttons + [exit_btn, walk, car, power, barrel,
        panel("Items", "ITEMS", items, close=hide("Canvas/Items")),
        panel("Animals", "ANIMALS", animals, size=(920, 360), close=hide("Canvas/Animals")),
        panel("People", "PEOPLE", chars, close=hide("Canvas/People")),
        panel("Grounds", "GROUNDS", grounds, close=hide("Canvas/Grounds"))] + shops + [settings_btn, tip, settings, exit_cam]
    # SETTINGS sits under the open panels, as the top bar does: on a narrow screen a panel may
    # reach over it, and the panel is what the player is using then.
    canvas_children.remove(settings_btn)
    canvas_children.insert(canvas_children.index(exit_btn) + 1, settings_btn)
    ui = {"type": UI, "CarControll": ref(P.replace("Panel", "Car")), "RegdollControll": ref("Canvas/Walk"),
          "ItemSelction": ref("Canvas/Items"), "GroundSelection": ref("Canvas/Grounds"), "CharactorSelection": ref("Canvas/People"),
          "ExitCameraBtn": ref("Canvas/ExitCamera"), "Tip": ref("Canvas/Tip"), "AnimalSelection": ref("Canvas/Animals"),
          "SpicalPower": ref("Canvas/Power"), "BarrelMove": ref("Canvas/Barrel"), "AllButtons": all_buttons,
          "shopSystem": ref("Canvas/ShopItems"), "PauseButton": ref("Canvas/PauseBtn"), "HalfButton": ref("Canvas/HalfBtn"),
          "QuarterButton": ref("Canvas/QuarterBtn"), "NormalButton": ref("Canvas/NormalBtn"),
          "Panels": [ref("Canvas/" + n) for n in ("Items", "Animals", "People", "Grounds", "ShopItems", "ShopHeroes")]}
    picker = {"type": "CharactorSelection", "charactorSprites": previews, "CharactorBtn": [ref("Canvas/People/Skin%d" % k) for k in range(5)]}
    handed = {"type": "HandedLayout", "Controls": [ref("Canvas/" + n) for n in ("Walk", "Car", "Power", "Barrel")]}
    # A pad takes control of bodies with Y, where the mouse or a finger taps them.
    pad_picker = {"type": "PadBodyPicker"}
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}, ui, picker, handed, pad_picker],
              "children": canvas_children}

    # PlayerTemplate: the starting figure comes back from it when nothing is left to control.
    manger = {"type": "Manger", "MainPlayer": ref("Player"), "PlayerTemplate": tmpl("sandbox/stickman"), "Blood": tmpl("effects/blood"), "Sparks": tmpl("effects/sparks"),
              "BlastFX": tmpl("effects/blast"), "SpawnPostion": ref("SpawnPoint"), "Cam": ref("CM vcam"),
              "SpawnItems": [tmpl(t) for t, _ in spawn_labels],
              "BuyItems": [tmpl("sandbox/shop/item_%02d" % k) for k in range(21)],
              "EpicCharactor": [tmpl("sandbox/shop/hero_%02d" % k) for k in range(21)],
              "Maps": [{"Map": tmpl("sandbox/maps/yard"), "PlayerPostion": [-6, 0.05, 0]},
                       {"Map": tmpl("sandbox/maps/canyon"), "PlayerPostion": [-10, 0.05, 0]},
                       # On the rooftop: a ledge to fall from, or to be thrown off.
                       {"Map": tmpl("sandbox/maps/city"), "PlayerPostion": [12, 16.85, 0]}]}
    normal = {"type": "NormalCharactor", "NormalRegdool": [
        {k: {"sprite": "skins/%s/%s" % (folder, k.lower())} for k in ["Head", "Chest", "Stomch", "Hips", "Leg", "Foot", "Hand", "Elbow"]} | {"Text": text}
        for folder, text in NORMAL_SKINS]}
    objects = [
        {"template": "shell/Carriers"} if os.path.exists(os.path.join(ASSETS, "templates", "shell", "Carriers.json")) else
        {"name": "EasyAds", "components": [{"type": "EasyAds"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -10],
         "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#bfe3f2"}]},
        {"name": "CM vcam", "position": [0, 8, -10], "components": [{"type": "VirtualCamera", "orthographicSize": 10, "damping": 0.2, "offset": [0, 2]}]},
        {"name": "Gestures", "components": [{"type": "ViewGestures", "rig": ref("CM vcam")}]},
        {"name": "CameraPin", "components": [{"type": "CameraPin"}]},
        {"name": "Manger", "components": [manger]},
        {"name": "NormalSkins", "components": [normal]},
        {"name": "Sound", "components": [{"type": "AudioSource", "volume": 0.8}, {"type": "SoundControol", "CarCrash": {"clip": "ragdoll/crash"}}]},
        {"name": "SpawnPoint", "position": [0, 10, -10]},
        {"template": "sandbox/stickman", "name": "Player", "position": [-6, 0.05, 0]},
        canvas]
    return {"objects": objects}


NORMAL_SKINS = [("classic/cap", "Cap"), ("classic/office", "Office"), ("classic/sporty", "Sporty"),
                ("ninja/gold", "Gold"), ("robot/chrome", "Chrome"), ("robot/rust", "Rust")]


def grounds():
    sprite("grounds/slab", {"size": [8, 1], "pixelsPerUnit": 32, "shapes": [shape("roundedBox", (8, 1), "#6a994e", radius=0.2)]})
    sprite("grounds/hill", {"shape": "polygon", "size": [10, 3], "fill": "#a7c957", "outline": OUTLINE, "pixelsPerUnit": 24,
                            "points": [[-5, -1.5], [-3, 0.2], [-1, 1.3], [1, 1.5], [3, 0.4], [5, -1.5]]})
    sprite("grounds/rock", {"shape": "polygon", "size": [5, 3], "fill": "#8d99ae", "outline": OUTLINE, "pixelsPerUnit": 32,
                            "points": [[-2.5, -1.5], [-2.2, 0.4], [-0.8, 1.5], [1.2, 1.1], [2.5, -0.2], [2.0, -1.5]]})
    sprite("grounds/wedge", {"shape": "polygon", "size": [8, 3], "fill": "#bc6c25", "outline": OUTLINE, "pixelsPerUnit": 24,
                             "points": [[-4, -1.5], [4, -1.5], [4, 1.5]]})


if __name__ == "__main__":
    grounds()
    item("stickman", "Stickman", stickman())
    item("props/crate", "Crate", prop("Crate", CRATE, box(1.2, 1.2), mass=2))
    item("props/barrel", "Explosive", prop("Barrel", BARREL, box(1.0, 1.3), mass=2, extra=[explosive(15)]))
    item("props/ball", "Ball", prop("Ball", BALL, circle(0.5), mass=1, bounce=0.7))
    item("props/bomb", "Bomb", prop("Bomb", BOMB, circle(0.42), mass=2, extra=[explosive(5), fuse(3)]))
    item("props/sword", "Sword", prop("Sword", SWORD, box(0.22, 2.0), mass=1, tag="Enemy", damage=200, speed=10))
    item("props/hammer", "Hammer", prop("Hammer", HAMMER, box(0.9, 1.8), mass=4, tag="Enemy", damage=100))
    item("props/spear", "Spear", prop("Spear", SPEAR, box(0.2, 2.6), mass=1, tag="Enemy", damage=300, speed=12))
    item("props/saw", "Saw", prop("Saw", SAW, circle(0.66), mass=3, tag="Enemy", damage=400))
    item("car", "Car", vehicle("Car", "#e63946"))
    item("tank", "Tank", vehicle("Tank", "#6b705c", size=(4.0, 1.0), wheel_r=0.5, health=240, speed=350, torque=2500, mass=16,
                                 tank=True, power=tank_power(4), damage=60))
    item("powers/airstriker", "Air strike", powered(stickman("AirStriker", tint=[0.85, 0.95, 1, 1]), "clone", reload=8))
    item("powers/stormer", "Storm", powered(stickman("Stormer", tint=[0.8, 0.8, 1, 1]), "on", reload=2))
    item("powers/blader", "Blades", powered(stickman("Blader", tint=[1, 0.95, 0.8, 1]), "anim", reload=2))
    item("powers/bomber", "Bomber", powered(stickman("Bomber", tint=[1, 0.8, 0.8, 1]), "event", reload=3))
    animal_start = len(SPAWN_ITEMS)
    item("animals/dog", "Dog", quadruped("Dog", "#c58c5c"))
    item("animals/cat", "Cat", quadruped("Cat", "#495057", 0.7))
    item("animals/horse", "Horse", quadruped("Horse", "#7f5539", 1.6))
    buy = buy_items()
    for k, (_, data) in enumerate(buy):
        write("templates/sandbox/shop/item_%02d.json" % k, data)
    epic = epic_characters()
    for k, (_, data) in enumerate(epic):
        write("templates/sandbox/shop/hero_%02d.json" % k, data)
    write("templates/sandbox/maps/yard.json", map_yard())
    write("templates/sandbox/maps/canyon.json", map_canyon())
    write("templates/sandbox/maps/city.json", map_city())
    write("scenes/Main.json", main_scene(SPAWN_ITEMS, animal_start, [(n, p) for (n, _), p in zip(buy, BUY_PRICES)],
                                         [(n, p) for (n, _), p in zip(epic, EPIC_PRICES)], [t for _, t in NORMAL_SKINS]))
