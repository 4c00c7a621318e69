"""The mechanism levels, Level21 on, as pieces on the 55-unit view (see make_mechanism_levels.py).

A piece is (kind, x, y[, extra]): extra may give the object a name, a rotation, overrides of the
template's fields (a button's linked object, a portal's partner) and so on. Chapter three (21 on):
the workshop, one mechanism at a time with the hint hand on its first level.

The later chapters live in tools/levels/chapters/chNN.py, one module per chapter, each with
FIRST (its first level number), LAST (the last number it holds room for) and LEVELS, so chapters
can be designed side by side. designs() gathers them all by level number.
"""
import glob
import importlib.util
import os

ROOF = {"rotation": [0, 0, 180]}

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "works", "far": "#d6dce4", "mid": "#b7c0cc", "accent": "#e9c46a",
         "ground": "#7d7f86", "top": "#b0a58f", "bedrock": "#5f6168"}

LEVELS = [
    # 21: spikes. A wall keeps knives off; a balloon floats the enemy up into the spikes.
    {"info": "Float it into the spikes", "budget": (0, 1, 0), "enemies": [(12, 0)],
     "pieces": [("wall8", 4, 4), ("spike", 12, 9.6, dict(ROOF, name="CeilingSpike")),
                ("platform8", 12, 10.4), ("hand", 12, 14)]},
    # 22: doors and buttons. A balloon lifts the crate into the button on the ceiling, which
    # slides the bunker's trapdoor roof away; then a knife drops in.
    {"info": "Open the roof", "budget": (1, 1, 0), "enemies": [(16, 0)],
     "pieces": [("crate", 2, 0.75), ("platform6", 2, 13.4),
                ("button", 2, 12.7, {"name": "CeilingButton", "rotation": [0, 0, 180],
                                     "overrides": {"": {"components": {"buttonScript": {
                                         "Door": {"ref": "BunkerDoor"}, "movePos": [16, 16, 0]}}}}}),
                ("wall4", 12.5, 2), ("wall4", 19.5, 2), ("door", 16, 4.3, {"name": "BunkerDoor", "scale": [1.5, 1, 1]}),
                ("hand", 2, 4)]},
    # 23: ropes to cut. A spiked ball hangs over a pit; swipe across the chain.
    {"info": "Cut the chain", "budget": (1, 0, 0), "enemies": [(14, 0)],
     "pieces": [("wall8", 11, 4), ("wall8", 17, 4), ("hanging", 14, 21.5), ("cutter", 0, 0),
                ("hand", 10, 17.5)]},
    # 24: portals. The bunker is shut; its portal shoots down into it.
    {"info": "Through the portal", "budget": (1, 0, 0), "enemies": [(16, 0)],
     "pieces": [("wall8", 12.5, 4), ("wall8", 19.5, 4), ("platform8", 16, 8.4),
                ("inportal", -4, 12, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
                    "OutPortalObj": {"ref": "OutPortal"}}}}}}),
                ("outportal", 16, 6.6, {"name": "OutPortal", "rotation": [0, 0, -90], "overrides": {"": {
                    "components": {"OutPortal": {"InPortalObj": {"ref": "InPortal"}}}}}}),
                ("hand", -4, 16.5)]},
    # 25: wheels. The wheel waits on a ramp on its chain; cut it and it rolls under the roof,
    # where no knife reaches past the wall.
    {"info": "Let it roll", "budget": (1, 0, 0), "enemies": [(12, 0)],
     "pieces": [("wall16", 5, 8), ("platform6", 12, 4.4), ("platform6", 20, 2.5, {"rotation": [0, 0, 25]}),
                ("object", 22.82, 5.91, {"name": "WheelHook", "components": [
                    {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]}),
                ("wheel", 20.1, 4.64, {"name": "Wheel", "overrides": {"": {"components": {"RigidBody": {"mass": 4}}}}}),
                ("object", 0, 0, {"name": "WheelChain", "components": [
                    {"type": "Chain", "startAnchor": {"ref": "WheelHook"}, "endAnchor": {"ref": "Wheel"},
                     "length": 3, "linkLength": 0.4, "linkWidth": 0.16, "linkMass": 0.6, "sortingOrder": 11}]}),
                ("cutter", 0, 0), ("hand", 17, 10)]},
    # 26: moving platforms. The enemy rides a lift in a closed shaft and passes its window now
    # and then: time the knife.
    {"info": "Mind the lift", "budget": (1, 0, 0), "enemies": [],
     "pieces": [("wall8", 12.5, 4), ("wall4", 12.5, 14), ("wall16", 19.5, 8), ("platform8", 16, 16.4),
                ("path", 16, 1, {"name": "LiftPath", "overrides": {"P0": {"position": [0, 0, 0]},
                                                                   "P1": {"position": [0, 12, 0]}}}),
                ("mover", 16, 1, {"name": "LiftPlatform", "children": [
                    {"template": "levels/Enemy", "name": "Enemy1", "position": [0, 0.4, 0]}]}),
                ("hand", 6, 14)]},
    # 27: portals and their switch. The exit portal is off, so the entry sends arrows back out
    # of itself; a knife through the switch turns the exit on, then a second one goes through.
    {"info": "Switch it on", "budget": (2, 0, 0), "enemies": [(16, 0)],
     "pieces": [("wall8", 12.5, 4), ("wall8", 19.5, 4), ("platform8", 16, 8.4),
                ("inportal", -4, 12, {"name": "InPortal", "overrides": {"": {"components": {"InPortal": {
                    "OutPortalObj": {"ref": "OutPortal"}}}}}}),
                ("outportal", 16, 6.6, {"name": "OutPortal", "active": False, "rotation": [0, 0, -90],
                                        "overrides": {"": {"components": {"OutPortal": {
                                            "InPortalObj": {"ref": "InPortal"}}}}}}),
                ("switch", 4, 19, {"name": "PortalSwitch", "overrides": {"": {"components": {"TurnOnPortal": {
                    "portalobj": {"ref": "OutPortal"}}}}}})]},
]


def modules():
    """[(module name, path, module)] for every chapters/chNN.py."""
    found = []
    for path in sorted(glob.glob(os.path.join(os.path.dirname(__file__), "chapters", "ch*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        spec = importlib.util.spec_from_file_location("chapter_" + name, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        found.append((name, path, module))
    return found


def chapters():
    """[(module name, first, last, levels)] for this file's chapter and every chapters/chNN.py."""
    found = [("workshop", 21, 21 + len(LEVELS) - 1, LEVELS)]
    for name, path, module in modules():
        if len(module.LEVELS) > module.LAST - module.FIRST + 1:
            raise SystemExit("%s: %d levels do not fit in %d..%d" % (path, len(module.LEVELS), module.FIRST, module.LAST))
        found.append((name, module.FIRST, module.LAST, module.LEVELS))
    return found


def designs():
    """{level number: design} over every chapter; two chapters claiming one number is an error."""
    out = {}
    for name, first, _last, levels in chapters():
        for i, level in enumerate(levels):
            if first + i in out:
                raise SystemExit("Level%d is designed twice (chapter %s)" % (first + i, name))
            out[first + i] = level
    return out


def chapter_of(number):
    """The chapter module name that holds a level number (workshop for this file's)."""
    for name, first, last, _levels in chapters():
        if first <= number <= last:
            return name
    return None


def themes():
    """{chapter name: THEME} for the chapters that have a look of their own."""
    out = {"workshop": THEME}
    for name, _path, module in modules():
        if getattr(module, "THEME", None):
            out[name] = module.THEME
    return out


def theme_of(number):
    """The THEME of the chapter that holds a level number, or None."""
    return themes().get(chapter_of(number))
