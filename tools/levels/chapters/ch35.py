"""Level35 to Level41 (see mechanism_designs.py for the piece format): doors and buttons,
combined. The buttons are pressed by a falling figure ("Char"), a ball ("Ball") and a tied
balloon ("Baloon"); they slide doors, single door panels, gates and spikes along their travel.
"""

FIRST = 35
LAST = 41

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "castles", "far": "#b9d3b0", "mid": "#8fb889", "accent": "#7a6a5c",
         "ground": "#8a6f55", "top": "#5f9a46", "bedrock": "#6b5440"}

ROOF = {"rotation": [0, 0, 180]}


def button(name, target, to, **extra):
    """A button that slides `target` (a scene object's name) to the world point `to`."""
    o = {"name": name, "overrides": {"": {"components": {"buttonScript": {
        "Door": {"ref": target}, "movePos": [to[0], to[1], 0]}}}}}
    o.update(extra)
    return o


def iron_ball(name, x, y, mass=5):
    """A loose iron ball: "Ball" in its name presses buttons and lets a thrown balloon tie to it."""
    return ("object", x, y, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/ironball"}, "sortingOrder": 13},
        {"type": "RigidBody", "mass": mass, "angularDrag": 0.2},
        {"type": "CircleCollider", "radius": 0.75, "friction": 0.6}]})


def hook(name, x, y):
    return ("object", x, y, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]})


def chain(name, start, end, length):
    return ("object", 0, 0, {"name": name, "components": [
        {"type": "Chain", "startAnchor": {"ref": start}, "endAnchor": {"ref": end}, "length": length,
         "linkLength": 0.4, "linkWidth": 0.16, "linkMass": 0.3, "sortingOrder": 11}]})


def dressing(name, sprite, x, y, order=2):
    """A picture with no collider: the fortress's stone, battlements and banners."""
    return ("object", x, y, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/" + sprite}, "sortingOrder": order}]})


# A door stood on end: its two panels stack into a gate 6 units tall around its centre. Drawn
# under the walls and the ground, so a gate that slides into a wall or down into the earth is
# hidden there instead of floating in the open.
GATE = {"rotation": [0, 0, 90], "scale": [1.5, 1, 1], "overrides": {
    part: {"components": {"SpriteRenderer": {"sortingOrder": 4}}}
    for part in ("DoorLeftWall", "DoorRightWall", "FrameLeft", "FrameRight")}}


LEVELS = [
    # 35: a figure is the weight. The guard on the tower falls onto the button beside him when he
    # is hit, which slides the bunker's roof away; a second knife drops in.
    {"info": "Drop him on the button", "budget": (2, 0, 0), "enemies": [(1.2, 8.8), (16, 0)],
     "pieces": [("wall8", 2, 4), ("platform4", 2, 8.4),
                ("button", 3.1, 9.15, button("TowerButton", "BunkerDoor", (23.5, 4.3))),
                ("wall4", 12.5, 2), ("wall4", 19.5, 2), ("door", 16, 4.3, {"name": "BunkerDoor", "scale": [1.5, 1, 1]}),
                ("hand", 4.3, 6.2)]},
    # 36: a ball is the weight. Cut the chain: the iron ball drops onto the button, the gate of the
    # shed rises, and a flat knife goes in.
    {"info": "Drop the ball on the button", "budget": (1, 0, 0), "enemies": [(8, 0)],
     "pieces": [("strut", 20.5, -0.5, {"name": "GantryPost", "to": (20.5, 15.8)}),
                ("strut", 16.4, 15.5, {"name": "GantryArm", "to": (20.8, 15.5)}),
                hook("BallHook", 17, 15), iron_ball("IronBall", 17, 11.2), chain("BallChain", "BallHook", "IronBall", 3),
                ("button", 17, 0.35, button("GroundButton", "ShedGate", (4.5, -3.4))),
                ("platform8", 8, 6.4), ("wall6", 11.5, 3), ("door", 4.5, 3, dict(GATE, name="ShedGate")),
                ("cutter", 0, 0), ("hand", 17, 7.6)]},
    # 37: a balloon is the weight. Float the crate up until its balloon presses the button: the door
    # over the enemy slides aside, and a second balloon floats him up into the spikes.
    {"info": "Open the way, then float him", "budget": (0, 2, 0), "enemies": [(12, 0)],
     "pieces": [("crate", -2, 0.75), ("platform6", -2, 13.4),
                ("button", -2, 12.7, button("CeilingButton", "SkyDoor", (19.5, 7), rotation=[0, 0, 180])),
                ("wall6", 8.5, 3), ("wall6", 15.5, 3), ("door", 12, 6.3, {"name": "SkyDoor", "scale": [1.5, 1, 1]}),
                ("spike", 12, 11.6, dict(ROOF, name="CeilingSpike")), ("platform8", 12, 12.4)]},
    # 38: two buttons, two doors, one after the other. The balloon floats the crate into the first
    # button, which lifts the first bunker's roof; the guard in it falls onto the second button
    # when he is hit, and that slides the second bunker's roof away.
    {"info": "One opens the other", "budget": (2, 1, 0), "enemies": [(5.1, 0), (18, 0)],
     "pieces": [("crate", -6, 0.75), ("platform6", -6, 13.4),
                ("button", -6, 12.7, button("CeilingButton", "FirstDoor", (6, 9.5), rotation=[0, 0, 180])),
                ("wall4", 2.5, 2), ("wall4", 9.5, 2), ("door", 6, 4.3, {"name": "FirstDoor", "scale": [1.5, 1, 1]}),
                ("button", 6.9, 0.35, button("BunkerButton", "SecondDoor", (25.5, 4.3))),
                ("wall4", 14.5, 2), ("wall4", 21.5, 2), ("door", 18, 4.3, {"name": "SecondDoor", "scale": [1.5, 1, 1]})]},
    # 39: the ball rolls, the gate rises, the lift comes by. Cut the chain on the ramp: the ball
    # rolls onto the button and the shaft's gate goes up; then time the knife to the lift.
    {"info": "Open the shaft, then wait for the lift", "budget": (1, 0, 0), "enemies": [],
     "pieces": [("platform6", -1, 3.2, {"rotation": [0, 0, -18]}),
                ("strut", -4.3, -0.5, {"name": "HookPost", "to": (-4.3, 6.75)}), hook("BallHook", -4.3, 6.6),
                iron_ball("IronBall", -2.6, 4.6), chain("BallChain", "BallHook", "IronBall", 1.6),
                ("button", 7, 0.35, button("GroundButton", "ShaftGate", (12.5, 16.2))),
                ("wall8", 12.5, 4), ("door", 12.5, 11, dict(GATE, name="ShaftGate")), ("wall4", 12.5, 16.2),
                ("wall12", 19.5, 6), ("wall6", 19.5, 15.2), ("platform8", 16, 18.6),
                ("path", 16, 1, {"name": "LiftPath", "overrides": {"P0": {"position": [0, 0, 0]},
                                                                   "P1": {"position": [0, 14, 0]}}}),
                ("mover", 16, 1, {"name": "LiftPlatform", "children": [
                    {"template": "levels/Enemy", "name": "Enemy1", "position": [0, 0.4, 0]}]}),
                ("cutter", 0, 0)]},
    # 40: the fortress. A spiked moat in front; the keep's gate is worked by the button on its
    # roof, beside the sentry; the lord rides the lift inside; the gatekeeper sits in the closed
    # hall under a spiked ball. Cut the ball down, drop the sentry on his button, then catch the
    # lord at the gate.
    {"info": "Cut, drop the sentry, catch the lord", "budget": (2, 0, 0), "enemies": [(7.6, 19), (18.5, 0)],
     "pieces": [dressing("KeepStone", "keep_back", 8.5, 9.3), dressing("HallStone", "hall_back", 18.8, 6.1),
                ("spike", -4.6, 0.35, {"name": "MoatSpikes1"}), ("spike", -0.6, 0.35, {"name": "MoatSpikes2"}),
                # the keep: gate in its front wall, lift inside
                ("wall8", 5, 4), ("door", 5, 11, dict(GATE, name="KeepGate")), ("wall4", 5, 16.2),
                ("wall12", 12, 6), ("wall6", 12, 15.2), ("platform8", 8.5, 18.6),
                dressing("KeepMerlons", "merlons", 8.5, 19.4, 7),
                ("button", 9.5, 19.35, button("RoofButton", "KeepGate", (5, 16.2))),
                dressing("KeepBanner", "banner", 11.6, 21, 7),
                ("path", 8.5, 1, {"name": "LiftPath", "overrides": {"P0": {"position": [0, 0, 0]},
                                                                   "P1": {"position": [0, 14, 0]}}}),
                ("mover", 8.5, 1, {"name": "LiftPlatform", "children": [
                    {"template": "levels/Enemy", "name": "Lord", "position": [0, 0.4, 0]}]}),
                # the hall: closed on every side, a spiked ball over the gatekeeper
                ("wall12", 25, 6), ("platform14", 18.5, 12.6), dressing("HallMerlons", "merlons", 21.5, 13.4, 7),
                dressing("HallBanner", "banner", 24.2, 15, 7),
                hook("BallHook", 18.5, 11.85), ("object", 18.5, 8.6, {"name": "HallSpikeBall", "components": [
                    {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/spikeball"}, "sortingOrder": 13},
                    {"type": "RigidBody", "mass": 6, "angularDrag": 0.5},
                    {"type": "CircleCollider", "radius": 0.8, "friction": 0.5}, {"type": "SpikeBall"}]}),
                chain("BallChain", "BallHook", "HallSpikeBall", 2.4),
                ("cutter", 0, 0)]},
    # 41: all of it in a row. A balloon floats the iron ball into the ceiling button, which sinks
    # the gate in front of the portal; a knife into the portal comes down inside the vault, and the
    # guard there falls onto the button that slides the bunker's roof away; the last knife drops
    # into the bunker.
    {"info": "Lift the ball, then use the portal", "budget": (2, 1, 0), "enemies": [(6.1, 0), (16.5, 0)],
     "pieces": [iron_ball("IronBall", -10, 0.75), ("platform6", -10, 13.4),
                ("button", -10, 12.7, button("CeilingButton", "PortalGate", (-2.6, -2.6), rotation=[0, 0, 180])),
                # the portal's niche, shut by a short gate
                ("platform4", -1, 4.4), ("wall4", 0.6, 2),
                ("door", -2.6, 2.3, dict(GATE, name="PortalGate", scale=[1, 1, 1])),
                ("inportal", -1, 2, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
                    "OutPortalObj": {"ref": "OutPortal"}}}}}}),
                # the sealed vault: the portal's other end points across at the guard
                ("wall8", 4, 4), ("wall8", 11, 4), ("platform8", 7.5, 8.4),
                ("outportal", 9.7, 2.4, {"name": "OutPortal", "rotation": [0, 0, 180], "overrides": {"": {
                    "components": {"OutPortal": {"InPortalObj": {"ref": "InPortal"}}}}}}),
                ("button", 7.8, 0.35, button("VaultButton", "BunkerDoor", (24, 4.3))),
                # the bunker
                ("wall4", 13, 2), ("wall4", 20, 2), ("door", 16.5, 4.3, {"name": "BunkerDoor", "scale": [1.5, 1, 1]}),
                ("hand", -10, 4)]},
]
