"""Level55 to Level60 (see mechanism_designs.py for the piece format): wheels, then the finale."""

FIRST = 55
LAST = 60

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "mills", "far": "#e8d3a8", "mid": "#cdb07a", "accent": "#b59b72",
         "ground": "#a0784c", "top": "#c2a24a", "bedrock": "#7e5d3a"}



def hook(name, x, y):
    """A hook on the world, for a chain to hang a wheel from."""
    return ("object", x, y, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]})


def chain(name, start, end, length=3, link_mass=0.6):
    return ("object", 0, 0, {"name": name, "components": [
        {"type": "Chain", "startAnchor": {"ref": start}, "endAnchor": {"ref": end}, "length": length,
         "linkLength": 0.4, "linkWidth": 0.16, "linkMass": link_mass, "sortingOrder": 11}]})


def picture(name, sprite, x, y, order, scale=None):
    """A picture with no body: the finale's scenery."""
    o = {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/" + sprite}, "sortingOrder": order}]}
    if scale:
        o["scale"] = [scale, scale, 1]
    return ("object", x, y, o)


LEVELS = [
    # 55: a bomb knocks the wheel. The wheel rests on the bunker's roof; a bomb behind it blows
    # it off the far end, onto the ramp and in through the low door at the back.
    {"info": "Bomb the wheel", "budget": (1, 0, 1), "enemies": [(15.5, 0)],
     "pieces": [("wall12", 4, 6), ("platform14", 12, 9.1), ("platform4", 21, 9.1),
                ("wall4", 20, 8, {"scale": [1, 0.75, 1]}),
                ("platform6", 24.3, 3.9, {"rotation": [0, 0, 35]}),
                ("wheel", 20.5, 10.95, {"name": "Wheel", "overrides": {"": {"components": {"RigidBody": {"mass": 10}}}}}),
                ("hand", 20.5, 15)]},
    # 56: two wheels wait on their chains beside a two-storey tower; each floor opens on its own
    # ramp. Cut both, and each wheel rolls in at its floor.
    {"info": "Cut both chains", "budget": (1, 0, 0), "enemies": [(14, 0), (14, 6.8)],
     "pieces": [("wall6", 6, 3), ("platform14", 13, 6.4), ("wall6", 6, 9.8), ("platform14", 13, 13.2),
                ("platform6", 23.5, 2.8, {"rotation": [0, 0, 25]}),
                ("platform6", 23.5, 9.6, {"rotation": [0, 0, 25]}),
                ("strut", 27.1, -0.5, {"name": "HookPost", "to": (27.1, 14.6)}),
                hook("LowHook", 26.9, 6.9), ("wheel", 24.5, 5.3, {"name": "LowWheel"}), chain("LowChain", "LowHook", "LowWheel"),
                hook("HighHook", 26.9, 13.7), ("wheel", 24.5, 12.1, {"name": "HighWheel"}),
                chain("HighChain", "HighHook", "HighWheel"),
                ("cutter", 0, 0)]},
    # 57: the bunker is shut, but its roof is spiked. The wheel hangs on a rope over a ramp; a
    # knife through the rope drops it, and it rolls the TNT off the shelf onto the spikes.
    {"info": "Drop the wheel on the TNT", "budget": (2, 0, 0), "enemies": [(14, 0), (16.2, 0)],
     "pieces": [("wall6", 12, 3), ("wall6", 21, 3), ("platform10", 16.5, 6.4),
                ("spike", 14.5, 7.15), ("spike", 18.5, 7.15),
                ("platform6", 3.4, 12.0, {"rotation": [0, 0, -20]}), ("platform6", 9, 10.6),
                ("tnt", 11.5, 11.8),
                hook("RopeHook", 1.6, 21.75), ("rope", 1.6, 21.5, {"name": "WheelRope"}),
                ("wheel", 1.6, 21.5 - 3.6 - 1.45, {"name": "Wheel", "overrides": {"": {"components": {"RigidBody": {"mass": 3}}}}, "components": [
                    {"type": "HingeJoint", "connectedBody": {"ref": "WheelRope/rope 5"}, "anchor": [0, 1.45]}]})]},
    # 58: a gate holds the wheel on its ramp, and the gate's button is on the ceiling over the
    # guard. A balloon floats him up to it; the wheel rolls in under the roof; a knife for the guard.
    {"info": "Float him to the button", "budget": (1, 1, 0), "enemies": [(-8, 0), (14, 0)],
     "pieces": [("platform8", -8, 14.4),
                ("button", -8, 13.7, {"name": "GateButton", "rotation": [0, 0, 180], "overrides": {"": {"components": {
                    "buttonScript": {"Door": {"ref": "Gate"}, "movePos": [23.2, 33, 0]}}}}}),
                ("wall12", 9.5, 6), ("platform10", 15, 9.6),
                ("platform8", 23, 6.3, {"rotation": [0, 0, 35]}),
                ("wall4", 23.2, 8.93, {"name": "Gate"}),
                ("wheel", 25.2, 10.2, {"name": "Wheel"})]},
    # 59: the guard rides a trolley to and fro under a roof with one hole in it. The wheel hangs
    # on a rope over the hole, out of a knife's reach but in the portal's line: time the throw.
    {"info": "Time the portal", "budget": (2, 0, 0), "enemies": [],
     "pieces": [("wall6", 1, 3), ("wall6", 23, 3), ("platform8", 6, 6.4), ("platform8", 17.6, 6.4),
                ("path", 12, 1, {"name": "TrolleyPath", "overrides": {"P0": {"position": [-7, 0, 0]},
                                                                      "P1": {"position": [7, 0, 0]}}}),
                ("mover", 5, 1, {"name": "Trolley", "children": [
                    {"template": "levels/Enemy", "name": "Enemy1", "position": [0, 0.4, 0]}]}),
                ("wall12", 7.8, 15.4), ("platform8", 11.8, 21.8), ("wall8", 15.8, 17.4),
                ("rope", 11.8, 21.4, {"name": "WheelRope"}),
                ("wheel", 11.8, 21.4 - 3.6 - 1.45, {"name": "Wheel", "overrides": {"": {"components": {"RigidBody": {"mass": 3}}}},
                                                    "components": [{"type": "HingeJoint", "connectedBody": {"ref": "WheelRope/rope 5"},
                                                                    "anchor": [0, 1.45]}]}),
                ("inportal", -6, 13, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
                    "OutPortalObj": {"ref": "OutPortal"}}}}}}),
                ("outportal", 9.2, 19.2, {"name": "OutPortal", "overrides": {"": {
                    "components": {"OutPortal": {"InPortalObj": {"ref": "InPortal"}}}}}})]},
    # 60: the finale, the dark keep. Every floor has its wheel and its own way to let it go: the
    # guard's balloon presses the gate's button (the hall), a knife through the switch and one
    # through the portal cut the rope (the upper hall), a swipe cuts the chain (the tower); one
    # more knife for the guard.
    {"info": "Storm the dark keep", "budget": (3, 1, 0), "enemies": [(-6, 0), (12, 0), (10.5, 6.8), (10.8, 16.3)],
     "pieces": [
         # its own look: dusk over the sky, the keep behind the floors, flags on top
         picture("Dusk", "finale_dusk", 0, 12, -90), picture("Keep", "finale_keep", 12.5, 10.3, -80),
         picture("FlagWest", "finale_flag", 5.1, 22.3, -79, 0.62), picture("FlagEast", "finale_flag", 13.1, 22.3, -79, 0.62),
         # the guard under the gate's button
         ("platform8", -6, 14.4),
         ("button", -6, 13.7, {"name": "GateButton", "rotation": [0, 0, 180], "overrides": {"": {"components": {
             "buttonScript": {"Door": {"ref": "Gate"}, "movePos": [22.5, 33, 0]}}}}}),
         # the hall, and its wheel behind the gate on the ramp
         ("wall16", 5, 8), ("platform14", 12.5, 6.4),
         ("platform8", 23.3, 2.9, {"rotation": [0, 0, 30]}),
         ("wall4", 22.5, 4.9, {"name": "Gate"}),
         ("wheel", 24.6, 5.8, {"name": "GateWheel"}),
         # the upper hall: its wheel on a rope over a short ramp, the portal's exit beside it
         ("wall8", 20, 11.0), ("platform14", 12.5, 15.9),
         ("platform4", 16, 7.9, {"rotation": [0, 0, 20]}),
         ("rope", 17, 15.5, {"name": "HallRope"}),
         ("wheel", 17, 15.5 - 3.6 - 1.45, {"name": "HallWheel", "overrides": {"": {"components": {"RigidBody": {"mass": 3}}}},
                                           "components": [{"type": "HingeJoint", "connectedBody": {"ref": "HallRope/rope 5"},
                                                           "anchor": [0, 1.45]}]}),
         ("outportal", 7.2, 13.6, {"name": "OutPortal", "active": False, "overrides": {"": {
             "components": {"OutPortal": {"InPortalObj": {"ref": "InPortal"}}}}}}),
         ("inportal", -2, 19.5, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
             "OutPortalObj": {"ref": "OutPortal"}}}}}}),
         ("switch", 1.5, 23, {"name": "PortalSwitch", "overrides": {"": {"components": {"TurnOnPortal": {
             "portalobj": {"ref": "OutPortal"}}}}}}),
         # the tower: its wheel hangs on a short chain over a ramp down to the last of them, in a nook
         ("wall4", 6, 18.3), ("platform6", 9, 20.7),
         ("platform4", 16, 16.4, {"rotation": [0, 0, 15]}),
         hook("TowerHook", 16.8, 20.9),
         ("wheel", 16.8, 18.65, {"name": "TowerWheel", "overrides": {"": {"components": {"RigidBody": {"mass": 4}}}},
                                 "children": [{"name": "Top", "position": [0, 1.45, 0]}]}),
         chain("TowerChain", "TowerHook", "TowerWheel/Top", 0.8),
         ("cutter", 0, 0)]},
]
