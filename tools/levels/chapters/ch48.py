"""Level48 to Level54: portals and moving platforms (see mechanism_designs.py for the piece format).

Paths of several waypoints, pieces turning on the spot, enemies riding movers, exits that point
the right way only now and then, and a second pair of portals told apart by its colour.
"""

FIRST = 48
LAST = 54


def path(x, y, points, name="Path"):
    """A path at (x, y) through points given relative to it; the first is the path's own spot,
    where its mover should start so nothing jumps."""
    over = {"P0": {"position": [points[0][0], points[0][1], 0]}, "P1": {"position": [points[1][0], points[1][1], 0]}}
    extra = {"name": name, "overrides": over}
    if len(points) > 2:
        extra["children"] = [{"name": "P%d" % k, "position": [p[0], p[1], 0]} for k, p in enumerate(points) if k > 1]
    return ("path", x, y, extra)


def rider(x, y, name, children, speed=None):
    """A moving platform with the given children (an enemy standing on it: y 0.4)."""
    extra = {"name": name, "children": children}
    if speed is not None:
        extra["overrides"] = {"": {"components": {"WayMovement": {"speed": speed}}}}
    return ("mover", x, y, extra)


def enemy(name, x=0, y=0.4):
    return {"template": "levels/Enemy", "name": name, "position": [x, y, 0]}


LEVELS = [
    # 48: a path of four points. The enemy rides a loop inside a closed tower and passes its one
    # window on the way down: wait for it there.
    {"info": "Wait at the window", "budget": (1, 0, 0), "enemies": [],
     "pieces": [("wall8", 10.5, 4), ("wall4", 10.5, 14), ("wall16", 24.5, 8), ("platform14", 17.5, 16.4),
                path(14.2, 1, [(0, 0), (7, 0), (7, 10), (0, 10)], "LoopPath"),
                rider(14.2, 1, "LoopPlatform", [enemy("Enemy1")]),
                ("hand", 6, 15)]},
]
