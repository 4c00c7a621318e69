"""Level42 to Level47 (see mechanism_designs.py for the piece format): ropes to cut, combined.

A drawn rope (the Rope template) parts when a knife or an arrow strikes it; a chain parts under
the swipe cutter. A load hangs on a rope by a hinge to the rope's last segment.
"""

FIRST = 42
LAST = 47

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "pines", "far": "#b4cfc4", "mid": "#86ad9c", "accent": "#a3977f",
         "ground": "#6f5a45", "top": "#4f8a5b", "bedrock": "#564536"}

HOOK = [{"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]
BALL = [{"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/spikeball"}, "sortingOrder": 13},
        {"type": "RigidBody", "mass": 6, "angularDrag": 0.5},
        {"type": "CircleCollider", "radius": 0.8, "friction": 0.5},
        {"type": "SpikeBall"}]


def hook(name, x, y):
    return ("object", x, y + 0.1, {"name": name, "components": HOOK})


def chain(name, start, end, order=11):
    return ("object", 0, 0, {"name": name, "components": [
        {"type": "Chain", "startAnchor": {"ref": start}, "endAnchor": {"ref": end}, "length": 4,
         "linkLength": 0.4, "linkWidth": 0.16, "linkMass": 0.4, "sortingOrder": order}]})


def ball(name, x, y, mass=6, drag=0):
    comps = [dict(c) for c in BALL]
    comps[1]["mass"] = mass
    if drag:
        comps[1]["linearDrag"] = drag
    # The chains end on the ball's top, not at its centre: links reaching into the ball would
    # push against it for good.
    return ("object", x, y, {"name": name, "components": comps,
                             "children": [{"name": "Top", "position": [0, 0.8, 0]}]})


def roped_ball(rope, ball, x, y):
    """A rope of six segments from (x, y) down, and a spiked ball on its end."""
    return [("rope", x, y, {"name": rope}),
            ("object", x, y - 4.4, {"name": ball, "components": BALL + [
                {"type": "HingeJoint", "anchor": [0, 0.8], "connectedBody": {"ref": rope + "/rope 5"}}]})]


def roped_tnt(rope, name, x, y, holder=None, mass=None):
    """A TNT crate on a drawn rope from (x, y): the crate's own template with a hinge to the rope.
    With a holder, the rope's top segment hangs on the holder's body instead of the world."""
    top = {}
    if holder:
        top = {"overrides": {"rope 0": {"components": {"HingeJoint": {"connectedBody": {"ref": holder}}}}}}
    crate = {"overrides": {"": {"components": {"RigidBody": {"mass": mass}}}}} if mass else {}
    return [("rope", x, y, dict({"name": rope}, **top)),
            ("tnt", x, y - 4.4, dict(crate, name=name, components=[
                {"type": "HingeJoint", "anchor": [0, 0.8], "connectedBody": {"ref": rope + "/rope 5"}}]))]


LEVELS = [
    # 42: the two kinds side by side. A spiked ball hangs on a drawn rope over one chimney and
    # another on a chain over the next; a knife parts only the rope and a swipe only the chain,
    # and there is one knife.
    {"info": "Knife the rope, swipe the chain", "budget": (1, 0, 0), "enemies": [(8, 0), (16, 0)],
     "pieces": [("wall8", 6.5, 4), ("wall8", 9.5, 4), hook("RopeHook", 8, 16.6),
                ("wall8", 14.5, 4), ("wall8", 17.5, 4), hook("ChainHook", 16, 21), ball("ChainBall", 16, 16.2, 2),
                chain("BallChain", "ChainHook", "ChainBall/Top"), ("cutter", 0, 0)]
     + roped_ball("Rope", "SpikeBall", 8, 16.6)},
    # 43: a spiked ball held between two chains over the bunker's trapdoor side; cut one chain and
    # the ball swings on the other. Only the swing to the right sweeps the button, which lifts
    # the trapdoor away for a knife.
    {"info": "Swing it into the button", "budget": (1, 0, 0), "enemies": [(2, 0)],
     "pieces": [("wall4", -1.5, 2), ("wall4", 5.5, 2), ("door", 2, 4.3, {"name": "BunkerDoor", "scale": [1.5, 1, 1]}),
                hook("LeftHook", 11, 21), hook("RightHook", 21, 21), ball("SwingBall", 16, 15, 2),
                chain("LeftChain", "LeftHook", "SwingBall/Top"), chain("RightChain", "RightHook", "SwingBall/Top"),
                ("wall4", 24.5, 13.5), ("cutter", 0, 0),
                ("button", 23.7, 13.5, {"name": "LedgeButton", "rotation": [0, 0, 90], "overrides": {"": {"components": {"buttonScript": {
                    "Door": {"ref": "BunkerDoor"}, "movePos": [2, 10, 0]}}}}})]},
    # 44: a TNT crate on a rope over the spiked roof of a shut bunker, the rope boxed in where no
    # knife reaches; the portal's exit inside the box shoots at it.
    {"info": "Cut it through the portal", "budget": (1, 0, 0), "enemies": [(14, 0), (18, 0)],
     "pieces": [("wall4", 11.5, 2), ("wall4", 20.5, 2), ("platform10", 16, 4.4), ("spike", 16, 5.15, {"name": "RoofSpike"}),
                ("wall8", 11.5, 9.0), ("platform10", 16, 13.4)]
     + roped_tnt("Rope", "TNT", 16, 13.0) + [
                ("inportal", -4, 14, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
                    "OutPortalObj": {"ref": "OutPortal"}}}}}}),
                ("outportal", 12.8, 10.5, {"name": "OutPortal", "overrides": {"": {
                    "components": {"OutPortal": {"InPortalObj": {"ref": "InPortal"}}}}}})]},
    # 45: timing. A trolley runs to and fro under the sky with a spiked ball on its chain; the
    # chimney stands under the right end of its run: cut as the ball swings over it.
    {"info": "Time the cut", "budget": (1, 0, 0), "enemies": [(14, 0)],
     "pieces": [("wall8", 12.5, 4), ("wall8", 15.5, 4),
                ("swinger", 8, 22.5, {"name": "Trolley", "overrides": {"": {"components": {"TrignometricMovement": {
                    "Distance": [6, 0, 0], "MovementFrequency": [0.5, 0, 0]}}}},
                    "children": [{"name": "TrolleyHook", "position": [0, -0.5, 0], "components": HOOK}]}),
                ball("TrolleyBall", 8, 16.8, 2), chain("TrolleyChain", "Trolley/TrolleyHook", "TrolleyBall/Top"),
                ("strut", -1.5, -0.5, {"name": "RailPostLeft", "to": (-1.5, 23.6)}),
                ("strut", 17.5, -0.5, {"name": "RailPostRight", "to": (17.5, 23.6)}),
                ("strut", -1.9, 23.2, {"name": "Rail", "to": (17.9, 23.2)}),
                ("cutter", 0, 0), ("hand", 8, 12)]},
    # 46: order. The ball hangs between two chains again; the swing to the right sweeps the
    # button that slides the chimney's lid aside, and then the ball must be dropped from under
    # the right hook, straight down the chimney.
    {"info": "Swing it, then drop it", "budget": (1, 0, 0), "enemies": [(18, 0)],
     "pieces": [("wall8", 16.3, 4), ("wall8", 19.7, 4), ("door", 18, 8.3, {"name": "ChimneyDoor", "scale": [0.7, 1, 1]}),
                hook("LeftHook", 8, 21), hook("RightHook", 18, 21), ball("SwingBall", 13, 15, 2, 0.8),
                chain("LeftChain", "LeftHook", "SwingBall/Top"), chain("RightChain", "RightHook", "SwingBall/Top"),
                ("wall4", 21.5, 13.5), ("cutter", 0, 0),
                ("button", 20.7, 13.5, {"name": "WallButton", "rotation": [0, 0, 90], "overrides": {"": {"components": {
                    "buttonScript": {"Door": {"ref": "ChimneyDoor"}, "movePos": [24, 8.3, 0]}}}}})]},
    # 47: all of it, two timings. A spiked ball swings on its chain over a chimney, falling
    # straight only when cut at the end of a swing; a trolley carries a TNT crate on a rope over
    # a bunker's spiked roof, where a knife has to meet the moving rope.
    {"info": "Cut each at the right moment", "budget": (2, 0, 0), "enemies": [(-4, 0), (14, 0), (18, 0)],
     "pieces": [("wall8", -6, 4), ("wall8", -2, 4), hook("SwingHook", -8, 22), ball("SwingBall", -12, 18, 2),
                chain("SwingChain", "SwingHook", "SwingBall/Top"),
                ("wall4", 11.5, 2), ("wall4", 20.5, 2), ("platform10", 16, 4.4),
                ("spike", 14, 5.15, {"name": "RoofSpike1"}), ("spike", 18, 5.15, {"name": "RoofSpike2"}),
                ("swinger", 16, 15.5, {"name": "Trolley", "overrides": {"": {"components": {"TrignometricMovement": {
                    "Distance": [6, 0, 0], "MovementFrequency": [0.35, 0, 0]}}}}}), ("cutter", 0, 0)]
     + roped_tnt("Rope", "TNT", 16, 15.05, "Trolley", 0.5)},
]
