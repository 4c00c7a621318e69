"""Level55 to Level60 (see mechanism_designs.py for the piece format): wheels, then the finale."""

FIRST = 55
LAST = 60



def hook(name, x, y):
    """A hook on the world, for a chain to hang a wheel from."""
    return ("object", x, y, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]})


def chain(name, start, end, length=3):
    return ("object", 0, 0, {"name": name, "components": [
        {"type": "Chain", "startAnchor": {"ref": start}, "endAnchor": {"ref": end}, "length": length,
         "linkLength": 0.4, "linkWidth": 0.16, "linkMass": 0.6, "sortingOrder": 11}]})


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
    {"info": "Cut both chains", "budget": (1, 0, 0), "enemies": [(11, 0), (11, 6.8)],
     "pieces": [("wall6", 6, 3), ("platform14", 13, 6.4), ("wall6", 6, 9.8), ("platform14", 13, 13.2),
                ("platform6", 23.5, 2.8, {"rotation": [0, 0, 25]}),
                ("platform6", 23.5, 9.6, {"rotation": [0, 0, 25]}),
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
                ("rope", 1.6, 21.5, {"name": "WheelRope"}),
                ("wheel", 1.6, 21.5 - 3.6 - 1.45, {"name": "Wheel", "overrides": {"": {"components": {"RigidBody": {"mass": 3}}}}, "components": [
                    {"type": "HingeJoint", "connectedBody": {"ref": "WheelRope/rope 5"}, "anchor": [0, 1.45]}]})]},
]
