"""Level48 to Level54: portals and moving platforms (see mechanism_designs.py for the piece format).

Paths of several waypoints, pieces turning on the spot, enemies riding movers, exits that point
the right way only now and then, and a second pair of portals told apart by its colour.
"""

FIRST = 48
LAST = 54

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "arches", "far": "#c7bde0", "mid": "#9f93c6", "accent": "#a9d9d0",
         "ground": "#5e5a78", "top": "#54b6a8", "bedrock": "#474461"}


def path(x, y, points, name="Path"):
    """A path at (x, y) through points given relative to it; the first is the path's own spot,
    where its mover should start so nothing jumps."""
    over = {"P0": {"position": [points[0][0], points[0][1], 0]}, "P1": {"position": [points[1][0], points[1][1], 0]}}
    extra = {"name": name, "overrides": over}
    if len(points) > 2:
        extra["children"] = [{"name": "P%d" % k, "position": [p[0], p[1], 0]} for k, p in enumerate(points) if k > 1]
    return ("path", x, y, extra)


def rider(x, y, name, children, speed=None, short=False):
    """A moving platform with the given children (an enemy standing on it: y 0.4); a short one
    is four units long instead of six."""
    extra = {"name": name, "children": children}
    comps = {}
    if speed is not None:
        comps["WayMovement"] = {"speed": speed}
    if short:
        comps["SpriteRenderer"] = {"sprite": {"sprite": "levels/platform4"}}
        comps["BoxCollider"] = {"size": [4, 0.8]}
    if comps:
        extra["overrides"] = {"": {"components": comps}}
    return ("mover", x, y, extra)


def portal_pair(entry, exit_, exit_extra=None):
    """An entry portal (InPortal) at entry (x, y[, rotation]) wired to its exit (OutPortal)."""
    def rot(p):
        return {"rotation": [0, 0, p[2]]} if len(p) > 2 else {}
    inp = ("inportal", entry[0], entry[1], dict(rot(entry), name="InPortal", overrides={"": {"components": {
        "InPortal": {"OutPortalObj": {"ref": "OutPortal"}}}}}))
    out = dict(rot(exit_), name="OutPortal", overrides={"": {"components": {"OutPortal": {
        "InPortalObj": {"ref": "InPortal"}}}}})
    out.update(exit_extra or {})
    return [inp, ("outportal", exit_[0], exit_[1], out)]


POINTER = {"name": "Pointer", "position": [1.35, 0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/portal_pointer"}, "sortingOrder": 13}]}


def two_pairs(first, second, first_exit_extra=None, second_exit_extra=None):
    """Two pairs of portals, each given as (entry, exit) spots; the second in colours of its own.
    A portal finds its partner as the first portal of the other kind in the scene, so the second
    pair's entry is an OutPortal dressed as an entry and its exit an InPortal dressed as an exit,
    and both exits come before both entries in the scene: then each entry leads to the exit of
    its colour (and each exit, entered from behind, to the other pair's exit)."""
    def rot(p):
        return {"rotation": [0, 0, p[2]]} if len(p) > 2 else {}
    look = lambda sprite: {"sprite": {"sprite": "levels/mech/" + sprite}}
    first_entry, first_exit = portal_pair(first[0], first[1], first_exit_extra)
    second_exit = dict(rot(second[1]), name="SecondExit", overrides={"": {"components": {
        "SpriteRenderer": look("portal_out2"), "InPortal": {"OutPortalObj": {"ref": "SecondEntry"}}}}})
    second_exit.update(second_exit_extra or {})
    second_entry = dict(rot(second[0]), name="SecondEntry", overrides={"": {"components": {
        "SpriteRenderer": look("portal_in2"), "OutPortal": {"InPortalObj": {"ref": "SecondExit"}}}}})
    return [first_exit, ("inportal", second[1][0], second[1][1], second_exit), first_entry,
            ("outportal", second[0][0], second[0][1], second_entry)]


POINTER = {"name": "Pointer", "position": [1.35, 0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/portal_pointer"}, "sortingOrder": 13}]}


def second_pair(entry, exit_):
    """The second pair of a level, in colours of its own. A portal finds its partner as the one
    portal of the other kind in the scene, so the second pair's entry is an OutPortal dressed as
    an entry and its exit an InPortal dressed as an exit, and the exit must come before the first
    pair's entry in the scene (put these pieces first): then each entry leads to its own exit."""
    def rot(p):
        return {"rotation": [0, 0, p[2]]} if len(p) > 2 else {}
    look = lambda sprite: {"sprite": {"sprite": "levels/mech/" + sprite}}
    out = ("inportal", exit_[0], exit_[1], dict(rot(exit_), name="SecondExit", overrides={"": {"components": {
        "SpriteRenderer": look("portal_out2"), "InPortal": {"OutPortalObj": {"ref": "SecondEntry"}}}}}))
    inp = ("outportal", entry[0], entry[1], dict(rot(entry), name="SecondEntry", overrides={"": {"components": {
        "SpriteRenderer": look("portal_in2"), "OutPortal": {"InPortalObj": {"ref": "SecondExit"}}}}}))
    return [out, inp]


def spin(degrees_per_second):
    """Turns a portal on the spot, with a chevron on the side its arrows leave from."""
    return {"components": [{"type": "AutoMoveAndRotate", "Speed": [0, 0, degrees_per_second]}], "children": [POINTER]}


def button(x, y, linked, to, ceiling=False):
    """A pressure button that slides the object named `linked` to the world spot `to`."""
    extra = {"overrides": {"": {"components": {"buttonScript": {"Door": {"ref": linked}, "movePos": [to[0], to[1], 0]}}}}}
    if ceiling:
        extra["rotation"] = [0, 0, 180]
    return ("button", x, y, extra)


def enemy(name, x=0, y=0.4):
    return {"template": "levels/Enemy", "name": name, "position": [x, y, 0]}


# A platform stood on its end: a side of a vault that arrows stick in.
UPRIGHT = {"rotation": [0, 0, 90]}

LEVELS = [
    # 48: a path of four points. The enemy rides a loop inside a closed tower and passes its one
    # window on the way down: wait for it there.
    {"info": "Wait at the window", "budget": (1, 0, 0), "enemies": [],
     "pieces": [("wall8", 10.5, 4), ("wall4", 10.5, 14), ("wall16", 24.5, 8), ("platform14", 17.5, 16.4),
                path(14.2, 1, [(0, 0), (7, 0), (7, 10), (0, 10)], "LoopPath"),
                rider(14.2, 1, "LoopPlatform", [enemy("Enemy1")]),
                ("hand", 6, 15)]},
    # 49: a piece turning on the spot. The exit portal spins in a sealed vault: a knife through
    # the entry leaves the exit the way it faces at that moment.
    {"info": "Wait till it faces them", "budget": (3, 0, 0), "enemies": [(11.5, 5), (22, 7.2)],
     "pieces": [("platform8", 8, 4, UPRIGHT), ("platform8", 8, 12, UPRIGHT), ("platform8", 25, 4, UPRIGHT),
                ("platform8", 25, 12, UPRIGHT), ("platform8", 12.5, 16.4), ("platform8", 20.5, 16.4),
                ("platform4", 11.5, 4.6), ("platform4", 22, 6.8)]
               + portal_pair((-4, 12), (16.5, 9, 90), spin(36)) + [("hand", 16.5, 3.5)]},
    # 50: a second pair of portals, in its own colours: each entry leads to the exit of its
    # colour, one into each room of a sealed house.
    {"info": "Each colour has its own exit", "budget": (2, 0, 0), "enemies": [(22, 0), (21, 8.8)],
     "pieces": [("wall8", 13, 4), ("wall8", 25, 4), ("platform14", 19, 8.4), ("wall6", 13, 11.8),
                ("wall6", 25, 11.8), ("platform14", 19, 15.2)]
               + two_pairs(((-6, 13), (14.6, 2)), ((5, 21), (14.6, 11))) + [("hand", 5, 16.9)]},
    # 51: the exit rides a shaft up and down the side of a sealed tower and shoots across its
    # floors: throw so that the knife reaches the entry while the exit is level with an enemy.
    {"info": "Shoot when it is level", "budget": (2, 0, 0), "enemies": [(20, 0), (20, 6)],
     "pieces": [("wall16", 10, 8), ("wall16", 24, 8), ("platform14", 17, 16.4), ("platform10", 18.5, 5.6),
                ("platform10", 18.5, 10.8), path(11.8, 14, [(0, 0), (0, -12.4)], "ShaftPath")]
               + portal_pair((-2, 8), (11.8, 14), {"components": [{"type": "WayMovement", "speed": 3}]})},
    # 52: a door and its buttons. The exit portal shoots across the lift shaft, but a door stands
    # in its way; the guard on the pillar falls on a button when he dies, and the door rises.
    # Then time the knife for the lift.
    {"info": "Drop the guard, then time the lift", "budget": (2, 0, 0), "enemies": [(2, 8.8)],
     "pieces": [("wall16", 12, 8), ("wall16", 24, 8), ("platform14", 18, 16.4), ("wall8", 2, 4), ("platform6", 2, 8.4),
                ("door", 16.5, 8, {"name": "ShaftDoor", "rotation": [0, 0, 90]}),
                button(0.2, 9.15, "ShaftDoor", (16.5, 13.6)), button(3.8, 9.15, "ShaftDoor", (16.5, 13.6)),
                path(20, 1, [(0, 0), (0, 12)], "LiftPath"), rider(20, 1, "LiftPlatform", [enemy("Enemy2")])]
               + portal_pair((-7, 15), (14, 8))},
    # 53: a rope, a switch and a ride. The exit portal is off until a knife goes through the
    # switch; its arrow then cuts the rope, and the spiked ball drops on whoever rides below.
    {"info": "Switch it on, then drop the ball on him", "budget": (2, 0, 0), "enemies": [],
     "pieces": [("wall12", 6, 6), ("wall12", 26, 6), ("platform10", 11, 12.4), ("platform10", 21, 12.4),
                ("rope", 16, 12, {"name": "HallRope"}),
                ("spikeball", 16, 7.6, {"name": "RopeBall", "components": [
                    {"type": "HingeJoint", "anchor": [0, 0.8], "connectedBody": {"ref": "HallRope/rope 5"}}]}),
                path(10, 1, [(0, 0), (12, 0)], "FloorPath"), rider(10, 1, "FloorPlatform", [enemy("Enemy1")], speed=3, short=True),
                ("switch", 0, 22, {"name": "PortalSwitch", "overrides": {"": {"components": {"TurnOnPortal": {
                    "portalobj": {"ref": "OutPortal"}}}}}})]
               + portal_pair((-6, 15), (8.2, 10), {"active": False})},
    # 54: everything at once. Upstairs the blue pair's exit turns between two enemies; downstairs
    # the second pair's exit shoots down across the floor where the third rides by.
    {"info": "Three throws, three moments", "budget": (3, 0, 0), "enemies": [(11.5, 8.8), (22, 12)],
     "pieces": [("platform8", 8.5, 4, UPRIGHT), ("platform8", 8.5, 12.6, UPRIGHT), ("platform8", 25.5, 4, UPRIGHT),
                ("platform8", 25.5, 12.6, UPRIGHT), ("platform8", 13, 8.4), ("platform8", 21, 8.4),
                ("platform8", 13, 16.4), ("platform8", 21, 16.4), ("platform4", 22, 11.6),
                path(13, 1, [(0, 0), (9, 0)], "FloorPath"), rider(13, 1, "FloorPlatform", [enemy("Enemy3")], short=True)]
               + two_pairs(((-6, 14), (17, 12.4)), ((0, 21), (10.6, 6.4, -45)), first_exit_extra=spin(36))},
]
