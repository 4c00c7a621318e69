#!/usr/bin/env python3
"""Writes the finger modes' content: sprites, sounds, the ten enemy group templates, the hanging
ragdoll, and the two portrait scenes "FlyMod" and "Crush Mod".

The groups are laid out by numbers (gaps, amplitudes, timings) that the fairness test in
tests/finger checks frame by frame, so they are written from here rather than by hand:
change a number, run this script, run the tests.

    tools/make_finger_scenes.py        # from the repository root
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


OUTLINE = {"color": "#1b1b1f", "width": 0.06}

# --- sprites ---------------------------------------------------------------------------------
SPRITES = {
    "finger/block": {"shape": "roundedBox", "size": [1, 1], "radius": 0.12, "fill": "#ffffff",
                     "outline": OUTLINE, "pixelsPerUnit": 96},
    "finger/ball": {"shape": "circle", "size": [1, 1], "fill": "#ffffff", "outline": OUTLINE, "pixelsPerUnit": 96},
    "finger/shadow": {"shape": "circle", "size": [1, 1], "fill": "#00000066", "pixelsPerUnit": 64},
    "finger/shadow_box": {"shape": "roundedBox", "size": [1, 1], "radius": 0.12, "fill": "#00000066",
                          "pixelsPerUnit": 64},
    "finger/pivot": {"shape": "circle", "size": [1, 1], "fill": "#3a2f55", "outline": OUTLINE, "pixelsPerUnit": 64},
    "finger/star": {"shape": "polygon", "fill": "#ffd166", "outline": {"color": "#1b1b1f", "width": 0.04},
                    "points": [[0, 0.5], [0.12, 0.16], [0.48, 0.15], [0.19, -0.06], [0.29, -0.4],
                               [0, -0.19], [-0.29, -0.4], [-0.19, -0.06], [-0.48, 0.15], [-0.12, 0.16]],
                    "size": [1, 1], "pixelsPerUnit": 96},
    # The flyer: a bright stick figure seen from above, arms out.
    "finger/player": {"size": [1.0, 1.2], "pixelsPerUnit": 120, "shapes": [
        {"shape": "capsule", "size": [0.95, 0.16], "center": [0, 0.12], "fill": "#fff6d5", "outline": OUTLINE},
        {"shape": "capsule", "size": [0.16, 0.6], "center": [-0.12, -0.3], "fill": "#fff6d5", "outline": OUTLINE},
        {"shape": "capsule", "size": [0.16, 0.6], "center": [0.12, -0.3], "fill": "#fff6d5", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.34, 0.55], "center": [0, 0.05], "radius": 0.1, "fill": "#ffe066",
         "outline": OUTLINE},
        {"shape": "circle", "size": [0.42, 0.42], "center": [0, 0.42], "fill": "#ffffff", "outline": OUTLINE}]},
    # One unit tall; two tiles scaled to the screen height make the endless floor.
    "finger/floor": {"size": [0.7, 1], "pixelsPerUnit": 160, "shapes": [
        {"shape": "roundedBox", "size": [0.7, 1.0], "radius": 0, "fill": "#241c3a"},
        {"shape": "roundedBox", "size": [0.012, 1.0], "center": [-0.2, 0], "radius": 0, "fill": "#2f2550"},
        {"shape": "roundedBox", "size": [0.012, 1.0], "center": [0.2, 0], "radius": 0, "fill": "#2f2550"},
        {"shape": "circle", "size": [0.02, 0.02], "center": [-0.27, 0.31], "fill": "#4b3f73"},
        {"shape": "circle", "size": [0.015, 0.015], "center": [0.08, -0.12], "fill": "#4b3f73"},
        {"shape": "circle", "size": [0.018, 0.018], "center": [0.29, 0.42], "fill": "#4b3f73"},
        {"shape": "circle", "size": [0.014, 0.014], "center": [-0.1, -0.37], "fill": "#4b3f73"},
        {"shape": "circle", "size": [0.02, 0.02], "center": [0.25, -0.3], "fill": "#4b3f73"}]},
    "finger/finish": {"size": [10, 0.5], "pixelsPerUnit": 48, "shapes": [
        {"shape": "roundedBox", "size": [10, 0.5], "radius": 0, "fill": "#f1f1f1"}] + [
        {"shape": "roundedBox", "size": [0.25, 0.25], "radius": 0, "fill": "#1b1b1f",
         "center": [-5 + 0.125 + 0.25 * i, 0.125 if i % 2 else -0.125]} for i in range(40)]},
    "finger/hook": {"shape": "roundedBox", "size": [10, 0.3], "radius": 0.1, "fill": "#8d86a8",
                    "outline": OUTLINE, "pixelsPerUnit": 48},
    # The hint's fingertip pressing on a ring.
    "finger/touch": {"size": [1, 1.2], "pixelsPerUnit": 128, "shapes": [
        {"shape": "circle", "size": [0.9, 0.9], "center": [0, -0.15], "fill": "#e0aaff44",
         "outline": {"color": "#e0aaff", "width": 0.05}},
        {"shape": "capsule", "size": [0.34, 0.95], "center": [0, 0.1], "fill": "#ffd9b8", "outline": OUTLINE},
        {"shape": "roundedBox", "size": [0.2, 0.2], "center": [0, -0.2], "radius": 0.08, "fill": "#fff1e6"}]},
    "finger/face": {"shape": "circle", "size": [1, 1], "fill": "#fff6d5", "outline": OUTLINE, "pixelsPerUnit": 128},
    "finger/mouth": {"shape": "capsule", "size": [1, 0.3], "fill": "#1b1b1f", "pixelsPerUnit": 64},
    "finger/hurt": {"size": [1, 0.5], "pixelsPerUnit": 96, "shapes": [
        {"shape": "polygon", "fill": "#1b1b1f", "points": [[-0.45, 0.2], [-0.4, 0.25], [-0.1, -0.2], [-0.15, -0.25]]},
        {"shape": "polygon", "fill": "#1b1b1f", "points": [[-0.15, 0.25], [-0.1, 0.2], [-0.4, -0.25], [-0.45, -0.2]]},
        {"shape": "polygon", "fill": "#1b1b1f", "points": [[0.15, 0.2], [0.2, 0.25], [0.45, -0.2], [0.4, -0.25]]},
        {"shape": "polygon", "fill": "#1b1b1f", "points": [[0.4, 0.25], [0.45, 0.2], [0.2, -0.25], [0.15, -0.2]]}]},
    "finger/blood": {"size": [1, 1], "pixelsPerUnit": 96, "shapes": [
        {"shape": "circle", "size": [0.22, 0.22], "center": [-0.25, -0.1], "fill": "#c1121f"},
        {"shape": "circle", "size": [0.14, 0.14], "center": [0.3, 0.2], "fill": "#a3101b"},
        {"shape": "circle", "size": [0.1, 0.1], "center": [0.1, -0.3], "fill": "#7a0c12"}]},
}

# Enemy colours, one strong warning colour per group kind.
KIND_COLOURS = {1: "#ff3b5c", 2: "#ff7a1a", 3: "#ff2fd0", 4: "#ff4040", 5: "#19e3ff",
                6: "#ffb000", 7: "#ff5ad1", 8: "#8cff3a", 9: "#ff2f2f", 10: "#ffe14a"}

# The recycling table of RunDown: kind -> (park height, depth).
PARK = {1: 8.5, 2: 8.5, 3: 8.5, 4: 9, 5: 9, 7: 9, 8: 11.5, 6: 13, 9: 13, 10: 13}

HALF_WIDTH = 6.0  # walls reach past the widest portrait screen (9 to 10 units across)


def sprite(sid, colour="#ffffff", order=20):
    return {"type": "SpriteRenderer", "sprite": {"sprite": sid}, "color": colour, "sortingOrder": order}


def block(name, x, y, w, h, colour, rotation=0, extra=None, shadow=True):
    """An enemy block: sprite, box collider, tag Enemy, and a drop shadow that follows it."""
    o = {"name": name, "tag": "Enemy", "position": [x, y, 0], "scale": [w, h, 1],
         "components": [sprite("finger/block", colour, 20), {"type": "BoxCollider", "size": [1, 1]}]}
    if rotation:
        o["rotation"] = rotation
    if extra:
        o["components"].append(extra)
    return o


def ball(name, x, y, d, colour, extra=None):
    o = {"name": name, "tag": "Enemy", "position": [x, y, 0], "scale": d,
         "components": [sprite("finger/ball", colour, 20), {"type": "CircleCollider", "radius": 0.5}]}
    if extra:
        o["components"].append(extra)
    return o


def shadow_of(name, enemy, target_path, w, h, round_shape=False):
    """A shadow: no collider, no tag; it follows its enemy at the shadow offset and spins as it does."""
    spin = next((c for c in enemy["components"] if c.get("type") == "Enemy1" and not c.get("rotatingAroundAnObject")), None)
    follow = {"type": "Enemy1", "m_rotateSpeed": spin["m_rotateSpeed"] if spin else 0,
              "m_direction": spin.get("m_direction", -1) if spin else -1,
              "isShadow": True, "entity": {"ref": target_path}}
    o = {"name": name, "scale": [w, h, 1],
         "components": [sprite("finger/shadow" if round_shape else "finger/shadow_box", "#ffffff", 12), follow]}
    if "rotation" in enemy:
        o["rotation"] = enemy["rotation"]
    return o


def with_shadows(children, prefix=""):
    """Adds a following shadow for every enemy child (drawn under the enemies)."""
    out = []
    for c in children:
        if c.get("tag") == "Enemy" and "noShadow" not in c:
            s = c.get("scale", 1)
            w, h = (s, s) if not isinstance(s, list) else (s[0], s[1])
            round_shape = any(comp.get("type") == "CircleCollider" for comp in c["components"])
            out.append(shadow_of(c["name"] + "Shadow", c, prefix + c["name"], w, h, round_shape))
        c.pop("noShadow", None)
        out.append(c)
    return out


def row(prefix, y, gaps, h, colour, gap_width):
    """A wall across the screen at height y with holes of gap_width centred at `gaps`."""
    edges = [-HALF_WIDTH]
    for g in sorted(gaps):
        edges += [g - gap_width / 2, g + gap_width / 2]
    edges.append(HALF_WIDTH)
    out = []
    for i in range(0, len(edges), 2):
        a, b = edges[i], edges[i + 1]
        if b - a > 0.05:
            out.append(block("%s%d" % (prefix, i // 2), (a + b) / 2, y, b - a, h, colour))
    return out


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def animation(name, length, tracks, loop=True):
    return {"type": "Animation", "clip": name, "playAutomatically": True,
            "clips": [{"name": name, "speed": 1, "motion": {"length": length, "loop": loop, "tracks": tracks}}]}


def group(kind, children, anim=None):
    comps = [{"type": "RigidBody", "bodyType": "Kinematic"}, {"type": "RunDown"}]
    if anim:
        comps.append(anim)
    return {"name": "Group%d" % kind, "tag": "Group%d" % kind, "components": comps,
            "children": with_shadows(children)}


def groups(crush=False):
    """The ten kinds. In "Crush Mod" nothing dodges: the same kinds put their holes at the sides
    and their spinners, circlers and drops in the middle, where the ragdolls hang."""
    g = {}
    c = KIND_COLOURS

    def hole(x):
        return (3.6 if x >= 0 else -3.6) if crush else x
    # 1: a falling row, two holes.
    g[1] = group(1, row("Row", 0, [hole(-2.2), hole(2.0)], 0.6, c[1], 2.2))
    # 2: a sweeping gate: one hole that slides from side to side.
    gate = row("Gate", 0, [0], 0.6, c[2], 2.4)
    g[2] = group(2, [{"name": "Gate", "children": with_shadows(gate, "Gate/")}],
                 animation("sweep", 4, [track("Gate", "Position", [(0, [-2.2, 0]), (2, [2.2, 0]), (4, [-2.2, 0])])]))
    # 3: closing walls: two halves close in to a hole of 2.0 and open again; a second row above.
    closed = 2.5 if crush else 3.5  # where each half's centre stops: a hole of 0 or 2.0
    left = block("Left", -closed, 0, 5, 0.6, c[3])
    right = block("Right", closed, 0, 5, 0.6, c[3])
    upper = row("Upper", 4.5, [hole(1.8)], 0.6, c[3], 2.4)
    g[3] = group(3, [left, right] + upper,
                 animation("close", 3, [
                     track("Left", "Position", [(0, [-5.5, 0]), (1.5, [-closed, 0]), (3, [-5.5, 0])]),
                     track("Right", "Position", [(0, [5.5, 0]), (1.5, [closed, 0]), (3, [5.5, 0])])]))
    # 4: two spinners side by side.
    spin = {"type": "Enemy1", "m_rotateSpeed": 1.2, "m_direction": -1}
    spin2 = {"type": "Enemy1", "m_rotateSpeed": 1.2, "m_direction": 1}
    spread = 1.3 if crush else 2.6
    g[4] = group(4, [block("SpinnerL", -spread, 0.25, 2.0, 0.35, c[4], extra=spin),
                     block("SpinnerR", spread, 0.25, 2.0, 0.35, c[4], extra=spin2)])
    # 5: circlers: two balls orbit each of two pivots.
    kids = []
    for side, x in (("L", -1.2 if crush else -2.3), ("R", 1.2 if crush else 2.3)):
        kids.append({"name": "Pivot" + side, "position": [x, 0.25, 0], "scale": 0.25,
                     "components": [sprite("finger/pivot", "#ffffff", 14)]})
        for i, (dx, dy) in enumerate(((0.85, 0), (-0.85, 0))):
            kids.append(ball("Orbit%s%d" % (side, i), x + dx, 0.25 + dy, 0.55, c[5],
                             {"type": "Enemy1", "m_rotateSpeed": 0, "rotatingAroundAnObject": True,
                              "speedRotateAroundAnObject": 120 if side == "L" else -120,
                              "target": {"ref": "Pivot" + side}}))
    g[5] = group(5, kids)
    # 6: shadows that warn before a drop: a shadow grows on the ground, then the block lands.
    drops = []
    tracks = []
    spots = ((-0.4, 3.0, 1.2), (0.5, 0.0, 2.0), (-0.2, -3.0, 2.8)) if crush else \
        ((-2.4, 3.0, 1.2), (2.2, 0.0, 2.0), (-0.4, -3.0, 2.8))
    for i, (x, y, t) in enumerate(spots):
        warn = "Warn%d" % i
        drops.append({"name": warn, "position": [x, y, 0], "scale": [0.2, 0.2, 1],
                      "components": [sprite("finger/shadow_box", "#ffffff", 12)]})
        fall = "Fall%d" % i
        drops.append({"name": fall, "position": [x, y + 30, 0], "scale": [2.4, 2.4, 1],
                      "components": [sprite("finger/block", c[6] + "55", 30)]})
        hit = block("Drop%d" % i, x + 40, y, 1.8, 1.8, c[6])
        hit["noShadow"] = True
        drops.append(hit)
        tracks += [track(warn, "Scale", [(0, [0.2, 0.2]), (t, [1.9, 1.9])]),
                   track(fall, "Position", [(0, [x, y + 30]), (t - 0.6, [x, y + 30]), (t - 0.59, [x, y + 1.2]),
                                            (t, [x, y]), (t + 0.01, [x, y + 30])]),
                   track(fall, "Scale", [(t - 0.59, [2.6, 2.6]), (t, [1.8, 1.8])]),
                   track("Drop%d" % i, "Position", [(0, [x + 40, y]), (t, [x + 40, y]), (t + 0.01, [x, y])])]
    g[6] = group(6, drops, animation("drop", 3.2, tracks, loop=False))
    # 7: sweepers: two blocks cross the screen in opposite directions.
    g[7] = group(7, [block("SweepA", -3.5, 0.6, 1.4, 0.6, c[7]), block("SweepB", 3.5, -0.2, 1.4, 0.6, c[7])],
                 animation("sweep", 3, [
                     track("SweepA", "Position", [(0, [-3.6, 0.6]), (1.5, [3.6, 0.6]), (3, [-3.6, 0.6])]),
                     track("SweepB", "Position", [(0, [3.6, -0.2]), (1.5, [-3.6, -0.2]), (3, [3.6, -0.2])])]))
    # 8: a big spinning cross in the middle.
    cross_spin = {"type": "Enemy1", "m_rotateSpeed": 0.5, "m_direction": -1}
    g[8] = group(8, [{"name": "Cross", "position": [0, 0, 0],
                      "components": [cross_spin],
                      "children": with_shadows([block("ArmA", 0, 0, 4.2, 0.4, c[8]), block("ArmB", 0, 0, 0.4, 4.2, c[8])], "Cross/")}])
    # 9: closing walls in two rows, holes on opposite sides.
    rows = []
    tr = []
    for i, (y, hx) in enumerate(((-2.5, hole(-1.8)), (3.0, hole(1.8)))):
        hole_x = hx
        l = block("L%d" % i, hole_x - 1.1 - 3, y, 6, 0.6, c[9])
        r = block("R%d" % i, hole_x + 1.1 + 3, y, 6, 0.6, c[9])
        rows += [l, r]
        tr += [track("L%d" % i, "Position", [(0, [hole_x - 2.4 - 3, y]), (1.2, [hole_x - 1.1 - 3, y]), (2.4, [hole_x - 2.4 - 3, y])]),
               track("R%d" % i, "Position", [(0, [hole_x + 2.4 + 3, y]), (1.2, [hole_x + 1.1 + 3, y]), (2.4, [hole_x + 2.4 + 3, y])])]
    g[9] = group(9, rows, animation("close", 2.4, tr))
    # 10: a slalom of falling rows, the hole moving side to side.
    slalom = []
    for i, (y, hx) in enumerate(((-4.0, -2.0), (0.0, 2.0), (4.0, -1.0))):
        slalom += row("Row%d_" % i, y, [hole(hx)], 0.6, c[10], 2.4)
    g[10] = group(10, slalom)
    return g


# --- the hanging ragdoll of "Crush Mod" ---------------------------------------------------------
def hanging_ragdoll():
    with open(os.path.join(ROOT, "templates", "ragdoll", "PlayerLeft.json")) as f:
        r = json.load(f)
    r = copy.deepcopy(r)
    r["name"] = "HangingRagdoll"
    for comp in r["components"]:
        if comp["type"] == "PlayerHandler":
            comp["RBisOff"] = True  # hangs loose: a frozen ragdoll would never be hit
    r["components"].append({"type": "PlayerFall"})
    # A hook above the feet holds the ragdoll by both ankles; the root is turned upside down
    # where it is placed, so it hangs head down.
    r["children"].append({"name": "Hook", "position": [0, 0.3, 0], "components": [
        {"type": "RigidBody", "bodyType": "Kinematic"},
        {"type": "HingeJoint", "connectedBody": {"ref": "CharFoot"}, "anchor": [0.1, 0]},
        {"type": "HingeJoint", "connectedBody": {"ref": "CharFoot1"}, "anchor": [-0.1, 0]}]})
    return r


# --- sounds ------------------------------------------------------------------------------------
def music():
    notes = [220, 262, 330, 262, 247, 294, 370, 294, 196, 247, 294, 247, 220, 262, 330, 392]
    layers = []
    for i, n in enumerate(notes):
        t = i * 0.25
        layers.append({"wave": "triangle", "freq": n, "start": t, "duration": 0.22, "attack": 0.01, "decay": 0.2,
                       "gain": 0.45})
        if i % 4 == 0:
            layers.append({"wave": "sine", "freq": n / 2, "start": t, "duration": 0.9, "attack": 0.02, "decay": 0.8,
                           "gain": 0.35})
        layers.append({"wave": "noise", "start": t, "duration": 0.04, "attack": 0.001, "decay": 0.03,
                       "highpass": 5000, "gain": 0.12})
    return {"duration": 4.0, "gain": 0.6, "seed": 3, "layers": layers}


DIE_SOUND = {"duration": 0.9, "gain": 0.9, "seed": 7, "layers": [
    {"wave": "square", "freq": 440, "freqEnd": 90, "attack": 0.005, "decay": 0.8, "gain": 0.5},
    {"wave": "noise", "duration": 0.25, "attack": 0.001, "decay": 0.2, "lowpass": 1200, "lowpassEnd": 200, "gain": 0.7}]}
STAR_SOUND = {"duration": 0.5, "gain": 0.7, "seed": 5, "layers": [
    {"wave": "sine", "freq": 880, "start": 0, "duration": 0.12, "attack": 0.005, "decay": 0.1, "gain": 0.6},
    {"wave": "sine", "freq": 1320, "start": 0.1, "duration": 0.3, "attack": 0.005, "decay": 0.25, "gain": 0.6}]}


# --- UI helpers --------------------------------------------------------------------------------
def rect(amin, amax, size, offset=(0, 0), pivot=(0.5, 0.5), landscape=None):
    """A UiRect; `landscape` (from wide()) is where it sits instead on a canvas wider than tall."""
    r = {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
         "size": list(size), "offset": list(offset)}
    if landscape:
        r["landscape"] = landscape
    return r


def wide(amin=None, amax=None, size=None, offset=None, pivot=None):
    """The values of a landscape placement that differ from the upright one."""
    given = {"anchorMin": amin, "anchorMax": amax, "pivot": pivot, "size": size, "offset": offset}
    return {k: list(v) for k, v in given.items() if v is not None}


def text(t, size, bold=False, colour="#ffffff", align="MiddleCenter", shrink=False):
    c = {"type": "Text", "text": t, "fontSize": size, "font": "SansBold" if bold else "Sans",
         "alignment": align, "color": colour}
    if shrink:
        # Kept to its rectangle where a landscape column is narrower than the upright screen.
        c.update({"shrinkToFit": True, "minFontSize": 20})
    return c


def label(name, t, size, bold=True, shrink=False):
    return {"name": name, "components": [rect((0, 0), (1, 1), (0, 0)), text(t, size, bold, shrink=shrink)]}


def button(name, caption, r, calls, colour="#7b2cbf", font=30, shrink=False):
    return {"name": name, "components": [r, {"type": "Image", "color": colour, "cornerRadius": 18},
                                         {"type": "Button", "onClick": calls}],
            "children": [label("Label", caption, font, shrink=shrink)]}


# The landscape layout. Upright, everything stacks in one column over the field. A landscape
# canvas is as little as 573 units tall (1280 x 720 at a UI scale of 120 % under the banner) and
# 924 wide (4:3 at 120 %), too short for that stack, while the upright field in the middle leaves
# room at its sides: the face and the score take the top of a right-hand column (over the crush
# shop), the title and start button (later the game-over panel) a left-hand one, and the middle
# keeps only the finger hint over the flyer (and the low-coins notice), so nothing covers the
# field's top where the enemies come in, nor the crush mode's hanging ragdoll.
COLUMN = 270      # width of a side column
MARGIN = 16       # from the screen's edges, as the back button
MIDDLE = 330      # width kept for the hint between the columns
LEFT_COLUMN = wide((0, 0.5), (0, 0.5), pivot=(0, 0.5))
RIGHT_COLUMN_TOP = wide((1, 1), (1, 1), pivot=(0.5, 1))
RIGHT_COLUMN_X = -(MARGIN + COLUMN / 2)  # the right column's middle, from the right edge
BOTTOM_LEFT = wide((0, 0), (0, 0), offset=(MARGIN, MARGIN), pivot=(0, 0))
BOTTOM_RIGHT = wide((1, 0), (1, 0), offset=(-MARGIN, MARGIN), pivot=(1, 0))


def call(target, typ, op, arg=None):
    c = {"target": {"ref": target}, "type": typ, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def face():
    # The face: the mouth smiles before the run, the hurt eyes and blood show at death.
    return {"name": "Face", "components": [
        rect((0.5, 1), (0.5, 1), (110, 110), (0, -140), (0.5, 1), dict(RIGHT_COLUMN_TOP, offset=[RIGHT_COLUMN_X, -86])),
        {"type": "Image", "sprite": {"sprite": "finger/face"}, "raycastTarget": False}],
        "children": [
            {"name": "EyeL", "components": [rect((0.5, 0.5), (0.5, 0.5), (16, 16), (-18, 14)),
                                             {"type": "Image", "color": "#1b1b1f", "cornerRadius": 8, "raycastTarget": False}]},
            {"name": "EyeR", "components": [rect((0.5, 0.5), (0.5, 0.5), (16, 16), (18, 14)),
                                             {"type": "Image", "color": "#1b1b1f", "cornerRadius": 8, "raycastTarget": False}]},
            {"name": "Mouth", "components": [rect((0.5, 0.5), (0.5, 0.5), (46, 14), (0, -22)),
                                              {"type": "Image", "sprite": {"sprite": "finger/mouth"}, "raycastTarget": False}]},
            {"name": "Hurt", "active": False, "components": [rect((0.5, 0.5), (0.5, 0.5), (70, 36), (0, 12)),
                                                             {"type": "Image", "sprite": {"sprite": "finger/hurt"}, "raycastTarget": False}]},
            {"name": "Blood", "active": False, "components": [rect((0.5, 0.5), (0.5, 0.5), (100, 100), (0, 0)),
                                                              {"type": "Image", "sprite": {"sprite": "finger/blood"}, "raycastTarget": False}]}]}


def canvas(mode_title, extra_children, hint_text, hint_bottom=120):
    # Upright it sits below the score whatever the UI scale; in landscape it takes the left column
    # the title and start button leave, so the face and the score stay in view. Like the mode
    # title, the shop and its notice, it shrinks to a screen narrower than it is (a tall phone at
    # 120 % is about 540 units wide) rather than run off its sides.
    over_panel = {"name": "GameOver", "position": [0, -2200, 0], "components": [
        dict(rect((0.5, 0.5), (0.5, 0.5), (560, 420), (0, -100), landscape=dict(BOTTOM_LEFT, size=[COLUMN, 360])),
             fitInParent=True),
        {"type": "Image", "color": "#1b1430ee", "cornerRadius": 28, "raycastTarget": False}],
        "children": [
            {"name": "Title", "components": [rect((0, 1), (1, 1), (0, 90), (0, -20), (0.5, 1)),
                                             text("GAME OVER", 48, True, shrink=True)]},
            button("Restart", "PLAY AGAIN", rect((0.5, 0), (0.5, 0), (360, 96), (0, 170), (0.5, 0),
                                                 wide(size=(COLUMN - 32, 96), offset=(0, 130))),
                   [call("Events", "EventScript", "ResetGame")], "#9d4edd", 34, shrink=True),
            button("BackButton", "MENU", rect((0.5, 0), (0.5, 0), (360, 80), (0, 50), (0.5, 0),
                                              wide(size=(COLUMN - 32, 80), offset=(0, 30))),
                   [call("Events", "EventScript", "Back")], "#5a189a", 30)]}
    children = [
        {"name": "TopBar", "components": [rect((0, 1), (1, 1), (0, 70), (0, 0), (0.5, 1)),
                                           {"type": "Image", "color": "#00000055", "raycastTarget": False}],
         "children": [
             {"name": "Coins", "components": [rect((0, 0), (0.5, 1), (-20, 0), (10, 0), (0, 0.5)),
                                               text("0$", 30, True, "#ffd54a", "MiddleLeft")]},
             {"name": "Best", "components": [rect((0.5, 0), (1, 1), (-20, 0), (-10, 0), (1, 0.5)),
                                              text("Best: 0", 30, True, "#ffffff", "MiddleRight")]}]},
        {"name": "Score", "components": [rect((0.5, 1), (0.5, 1), (400, 100), (0, -260), (0.5, 1),
                                              dict(RIGHT_COLUMN_TOP, size=[COLUMN, 100], offset=[RIGHT_COLUMN_X, -206])),
                                         text("0", 80, True, shrink=True)]},
        face(),
        # The finger hint; a finger resting on it when the run is armed begins the run by pressing.
        {"name": "Hint", "components": [rect((0.5, 0), (0.5, 0), (520, 200), (0, hint_bottom), (0.5, 0),
                                              wide(size=(MIDDLE, 180), offset=(0, MARGIN))),
                                         {"type": "Image", "color": "#00000000"},
                                         {"type": "EventTrigger", "onDown": [call("Events", "EventScript", "CheckHold")]}],
         "children": [
             {"name": "Finger", "components": [rect((0.5, 1), (0.5, 1), (110, 110), (0, 0), (0.5, 1)),
                                                {"type": "Image", "sprite": {"sprite": "finger/touch"},
                                                 "preserveAspect": True, "raycastTarget": False},
                                                {"type": "Animation", "clip": "pulse",
                                                 "clips": [{"name": "pulse", "clip": {"animation": "ui/pulse"}, "speed": 1}]}]},
             {"name": "Text", "components": [rect((0, 0), (1, 0), (0, 70), (0, 0), (0.5, 0)), text(hint_text, 30, True)]}]},
        # Hung from the top like the face and the score above them, so no UI scale brings them
        # together; in landscape the left column holds them, the title over the button.
        {"name": "Mode", "components": [dict(rect((0.5, 1), (0.5, 1), (600, 80), (0, -440),
                                                  landscape=dict(LEFT_COLUMN, size=[COLUMN, 70], offset=[MARGIN, 60])),
                                             fitInParent=True),
                                        text(mode_title, 56, True, "#e0aaff", shrink=True)]},
        button("StartButton", "START", rect((0.5, 1), (0.5, 1), (360, 120), (0, -560),
                                            landscape=dict(LEFT_COLUMN, size=[COLUMN, 110], offset=[MARGIN, -40])),
               [call("Events", "EventScript", "StartGame"), call("UI", "UIManager", "StartGame"),
                call("Canvas/StartButton", "UiRect", "Hide"),
                call("Canvas/Mode", "UiRect", "Hide")], "#9d4edd", 46),
        button("Back", "<", rect((0, 1), (0, 1), (80, 80), (16, -86), (0, 1)),
               [call("Events", "EventScript", "Back")], "#5a189a", 40),
    ] + extra_children + [over_panel]
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortingOrder": 10},
        # The face's two clips; the game-over one also slides the game-over panel in.
        {"type": "Animation", "playAutomatically": False, "clip": "start_game_effect",
         # At its end the start face runs the hold check: a run armed with the finger on the UI
         # begins then.
         "clips": [{"name": "start_game_effect", "speed": 1, "motion": {"length": 0.5, "tracks": [
                        track("Face", "Scale", [(0, [1]), (0.2, [1.25]), (0.5, [1])])],
                        "events": [{"time": 0.5, "calls": [call("Events", "EventScript", "CheckHold")]}]}},
                   {"name": "game_over_effect", "speed": 1, "motion": {"length": 0.6, "tracks": [
                        track("Face", "Rotation", [(0, [0]), (0.15, [-12]), (0.3, [12]), (0.45, [-6]), (0.6, [0])]),
                        track("GameOver", "Position", [(0, [0, -2200]), (0.6, [0, 0])])]}}]}],
        "children": children}


def stars():
    kids = []
    for i in range(8):
        kids.append({"name": "Star%d" % i, "position": [(i - 3.5) * 0.35, 0, 0], "scale": 0.55,
                     "components": [sprite("finger/star", "#ffffff", 60),
                                    {"type": "RigidBody", "gravityScale": 0.6},
                                    {"type": "StarScript"}]})
    return {"name": "Effect", "active": False, "position": [0, 2, 0], "children": kids, "components": [
        {"type": "AudioSource", "clip": {"clip": "finger/star"}, "playOnAwake": True, "volume": 0.7}]}


def common(mode, hint, player_objects, extra_ui, run_objects, group_folder, hint_bottom=120):
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#1d1830"}]},
        # The carrier and the advert facade, so the scene runs when it is opened directly.
        {"template": "shell/Carriers"},
        {"name": "ScreenShot", "components": [{"type": "takeScreenShot", "key": "G"}]},
        {"name": "FloorA", "tag": "Floor", "position": [0, 0, 0], "scale": [17, 17, 1],
         "components": [sprite("finger/floor", "#ffffff", -10), {"type": "RunDown"}]},
        {"name": "FloorB", "tag": "Floor", "position": [0, 17, 0], "scale": [17, 17, 1],
         "components": [sprite("finger/floor", "#ffffff", -10), {"type": "RunDown"}]},
        {"name": "FinishLine", "tag": "FinishLine", "position": [0, -2.6, 0],
         "components": [sprite("finger/finish", "#ffffff", -5), {"type": "RunDown"}]},
        {"name": "GameController", "components": [
            {"type": "GameController", "effect": {"ref": "Effect"},
             "soundPlay": {"ref": "GameController/Music"}, "soundDie": {"ref": "GameController/Death"}}],
         "children": [
             {"name": "Music", "components": [{"type": "AudioSource", "clip": {"clip": "finger/music"}, "loop": True,
                                                "music": True, "volume": 0.6}]},
             {"name": "Death", "components": [{"type": "AudioSource", "clip": {"clip": "finger/die"}, "volume": 0.9}]}]},
        stars(),
        {"name": "Events", "components": [{"type": "EventScript"}]},
        {"name": "UI", "components": [{"type": "UIManager",
                                       "faceAnim": {"ref": "Canvas"}, "mouth": {"ref": "Canvas/Face/Mouth"},
                                       "hurt": {"ref": "Canvas/Face/Hurt"}, "blood": {"ref": "Canvas/Face/Blood"},
                                       "finger2nd": {"ref": "Canvas/Hint"},
                                       "scoreInGameText": {"ref": "Canvas/Score"},
                                       "currentScoreText": {"ref": "Canvas/TopBar/Coins"},
                                       "bestScoreText": {"ref": "Canvas/TopBar/Best"}}]},
    ]
    for kind in range(1, 11):
        for copy_ in range(2):
            objs.append({"template": "%s/Group%d" % (group_folder, kind), "name": "Group%d%s" % (kind, "AB"[copy_]),
                         "position": [0, PARK[kind], 0]})
    objs += player_objects + run_objects
    objs.append(canvas(mode, extra_ui, hint, hint_bottom))
    return {"objects": objs}


def fly_scene():
    player = {"name": "Player", "position": [0, -4.5, 0], "components": [
        sprite("finger/player", "#ffffff", 80), {"type": "PlayerControl", "m_fingerEffect": {"ref": "Player/Trail"}}],
        "children": [{"name": "Trail", "components": [
            {"type": "ParticleSystem", "count": 3, "speed": [0.2, 0.6], "lifetime": [0.3, 0.5], "size": [0.08, 0.16],
             "colorA": "#fff6d5", "colorB": "#ffd166", "gravity": 0, "direction": 270, "spread": 40,
             "loop": True, "interval": 0.05, "playOnEnable": True, "sortingOrder": 70}]}]}
    return common("FLY MODE", "HOLD AND DODGE", [player], [], [], "finger")


X_SPAWN = [0, 0.8, -0.8, 1.6, -1.6, 2.4, -2.4, 3.2, -3.2, 4.0, -4.0, 0.4]


def crush_scene():
    hanger = {"name": "Hanger", "tag": "Player", "position": [0, 2.2, 0], "components": [
        sprite("finger/hook", "#ffffff", 5)], "children": [
        {"template": "finger/HangingRagdoll", "name": "Ragdoll", "position": [0, -0.2, 0], "rotation": 180}]}
    playground = {"name": "Playground", "components": [{"type": "NewPlayground", "Blood": {"template": "effects/blood"}}]}
    # Upright the shop stands over the hint, both low enough to leave the start button clear at a
    # UI scale of 120 % under the banner; in landscape it takes the right column, its counts over
    # its two buttons.
    shop = {"name": "Shop", "components": [
        dict(rect((0.5, 0), (0.5, 0), (580, 150), (0, 230), (0.5, 0), dict(BOTTOM_RIGHT, size=[COLUMN, 220])),
             fitInParent=True),
        {"type": "Image", "color": "#1b1430dd", "cornerRadius": 22, "raycastTarget": False},
        {"type": "DeathLevel", "RegdollDeath": {"template": "finger/HangingRagdoll"},
         "LowCoinPannel": {"ref": "Canvas/LowCoins"}, "ADD": {"ref": "Canvas/Shop/Add"},
         "TottalRagdoll": {"ref": "Canvas/Shop/Count"}, "CoinText": {"ref": "Canvas/Shop/Coins"},
         "NowRegdoll": 0, "XSpawnPostion": X_SPAWN}],
        "children": [
            {"name": "Count", "components": [rect((0, 0.5), (0, 0.5), (140, 60), (20, 28), (0, 0.5),
                                                  wide((0, 1), (0, 1), (120, 50), (16, -12), (0, 1))),
                                              text("x 1", 40, True, "#ffffff", "MiddleLeft")]},
            {"name": "Coins", "components": [rect((0, 0.5), (0, 0.5), (200, 50), (20, -32), (0, 0.5),
                                                  wide((1, 1), (1, 1), (120, 50), (-16, -12), (1, 1))),
                                              text("0$", 28, True, "#ffd54a", "MiddleLeft")]},
            button("Add", "+1 RAGDOLL  100$", rect((1, 0.5), (1, 0.5), (250, 60), (-20, 34), (1, 0.5),
                                                   wide((0.5, 0), (0.5, 0), (COLUMN - 32, 60), (0, 84), (0.5, 0))),
                   [call("Canvas/Shop", "DeathLevel", "Next")], "#9d4edd", 22),
            button("Video", "VIDEO +200$", rect((1, 0.5), (1, 0.5), (250, 52), (-20, -34), (1, 0.5),
                                                wide((0.5, 0), (0.5, 0), (COLUMN - 32, 52), (0, MARGIN), (0.5, 0))),
                   [call("Canvas/Shop", "DeathLevel", "RewardedVideo")], "#3c096c", 22)]}
    # The shop's notice stands over the middle of the screen, in landscape between the columns
    # (over the hint), so the face and the score stay in view.
    low = {"name": "LowCoins", "active": False, "components": [
        dict(rect((0.5, 0.5), (0.5, 0.5), (560, 260), (0, -120), landscape=wide(size=(MIDDLE, 300), offset=(0, -20))),
             fitInParent=True),
        {"type": "Image", "color": "#240046f0", "cornerRadius": 24}],
        "children": [
            {"name": "Text", "components": [rect((0, 1), (1, 1), (-40, 120), (0, -20), (0.5, 1), wide(size=(-32, 170))),
                                             text("Not enough coins. Watch a video for 200$?", 30, True, shrink=True)]},
            button("Close", "OK", rect((0.5, 0), (0.5, 0), (200, 70), (0, 24), (0.5, 0)),
                   [call("Canvas/LowCoins", "UiRect", "Hide")], "#9d4edd", 30)]}
    return common("CRUSH MODE", "HOLD TO START", [hanger], [shop, low], [playground], "finger/crush", hint_bottom=20)


def main():
    for sid, data in SPRITES.items():
        write("sprites/%s.json" % sid, data)
    write("sounds/finger/music.json", music())
    write("sounds/finger/die.json", DIE_SOUND)
    write("sounds/finger/star.json", STAR_SOUND)
    for kind, data in groups().items():
        write("templates/finger/Group%d.json" % kind, data)
    for kind, data in groups(crush=True).items():
        write("templates/finger/crush/Group%d.json" % kind, data)
    write("templates/finger/HangingRagdoll.json", hanging_ragdoll())
    write("scenes/FlyMod.json", fly_scene())
    write("scenes/Crush Mod.json", crush_scene())


if __name__ == "__main__":
    main()
