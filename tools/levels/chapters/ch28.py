"""Level28 to Level34 (see mechanism_designs.py for the piece format): spikes and borders with the
weapons the player knows, then the moving hazards one at a time."""

FIRST = 28
LAST = 34

# The chapter's backdrop over the skin's sky (drawn by make_mechanism_assets.py, chapter looks):
# far and mid silhouettes, the ground's earth and top, the bedrock, and an accent for details.
THEME = {"look": "crags", "far": "#ebcab8", "mid": "#d4a892", "accent": "#c08d77",
         "ground": "#9a5f43", "top": "#c9874f", "bedrock": "#7b4a35"}

ROOF = {"rotation": [0, 0, 180]}


def hook(name, x, y):
    """A hook whose ring is at (x, y)."""
    return ("object", x, y + 0.1, {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": {"sprite": "levels/mech/hook"}, "sortingOrder": 14}]})


LEVELS = [
    # 28: a closed bunker with TNT on its roof; a spiked ball hangs over it: cut the chain and
    # the ball sets the TNT off.
    {"info": "Drop the ball on the TNT", "budget": (1, 0, 0), "enemies": [(14.5, 0), (17.5, 0)],
     "pieces": [("wall4", 12.5, 2), ("wall4", 19.5, 2), ("platform8", 16, 4.4), ("tnt", 16, 5.6),
                ("strut", 21, -0.5, {"name": "GantryPost", "to": (21, 19.8)}),
                ("strut", 15.4, 19.5, {"name": "GantryArm", "to": (21.3, 19.5)}),
                ("hanging", 16, 19), ("cutter", 0, 0)]},
    # 29: one stands under a spiked roof, the other in a pit behind a tall wall.
    {"info": "One up, one down", "budget": (1, 1, 0), "enemies": [(2, 0), (18, 0)],
     "pieces": [("wall8", -4, 4), ("platform8", 2, 10.4), ("spiketrap", 2, 9.6, ROOF),
                ("wall8", 13, 4), ("wall4", 23, 2), ("hand", 2, 14)]},
    # 30: TNT hangs on a rope over the spikes on a bunker's roof: a knife through the rope drops
    # it; a second knife lobs over the wall at the third.
    {"info": "Cut the rope", "budget": (2, 0, 0), "enemies": [(15.5, 0), (18.5, 0), (9, 0)],
     "pieces": [("wall4", 13.5, 2), ("wall4", 20.5, 2), ("platform8", 17, 4.4), ("spike", 17, 5.2),
                ("strut", 22.6, -0.5, {"name": "GantryPost", "to": (22.6, 13.3)}),
                ("strut", 16.3, 13.0, {"name": "GantryArm", "to": (22.9, 13.0)}),
                hook("RopeHook", 17, 12.4), ("rope", 17, 12.4, {"name": "TntRope"}),
                ("tnt", 17, 8, {"name": "HangingTNT", "components": [
                    {"type": "HingeJoint", "anchor": [0, 0.8], "connectedBody": {"ref": "TntRope/rope 5"}}]}),
                ("wall6", 5.5, 3), ("hand", 13, 11)]},
    # 31: the first piece that moves by itself: a spiked ball bobs up and down in front of the
    # window of a tower; a knife gets in while the ball is out of its way.
    {"info": "Wait for the ball", "budget": (1, 0, 0), "enemies": [(12.5, 6.4)],
     "pieces": [("wall6", 10, 3), ("wall4", 10, 10.8), ("platform4", 12.5, 6), ("wall16", 15, 8),
                ("platform6", 12.5, 13.2),
                ("bobber", 9, 7.4, {"name": "WindowBobber", "overrides": {"SpikeBall": {"components": {
                    "CircleCollider": {"isTrigger": False},
                    "Movement": {"YMove": -1.1, "YFreq": 2.0}}}}}),
                ("hand", 6, 8)]},
    # 32: the first pendulum: a spiked ball swings under a roof over a walled pit; a balloon
    # floats the enemy up into its swing.
    {"info": "Float it into the swing", "budget": (0, 1, 0), "enemies": [(14, 0)],
     "pieces": [("wall6", 10, 3), ("wall6", 18, 3), ("platform10", 14, 14.4),
                ("pendulum", 14, 14), ("hand", 8.5, 11)]},
    # 33: the first swinging blade: it turns and sweeps to and fro under a long roof; a knife
    # gets past it to the ledge beyond, a balloon floats the one in the pit up into it.
    {"info": "Mind the blade", "budget": (1, 1, 0), "enemies": [(14, 0), (22.5, 6.4)],
     "pieces": [("wall6", 9.5, 3), ("wall6", 18.5, 3), ("platform14", 17, 12.4), ("platform4", 22.5, 6),
                ("wall12", 25.5, 6),
                ("blade", 14, 9, {"name": "SwingingBlade", "overrides": {"": {"components": {
                    "AutoMoveAndRotate": {"Speed": [0, 0, 60]}}}}, "components": [
                    {"type": "TrignometricMovement", "Distance": [3.5, 0, 0], "MovementFrequency": [1.2, 0, 0]}]}),
                # what the blade turns on: a hanger that runs along under the roof with it
                ("strut", 14, 9, {"name": "BladeHanger", "to": (14, 12.1), "order": 12, "components": [
                    {"type": "TrignometricMovement", "Distance": [3.5, 0, 0], "MovementFrequency": [1.2, 0, 0]}]}),
                ("hand", 6, 9)]},
    # 34: all at once: a balloon floats the TNT up into the pendulum under the pair's floor, and
    # a knife waits for the bobbing ball at the tower's window.
    {"info": "Float the TNT", "budget": (1, 1, 0), "enemies": [(4.8, 16.8), (7.2, 16.8), (15.5, 6.4)],
     "pieces": [("platform8", 6, 16.4), ("wall4", 2.5, 18.8), ("wall4", 9.5, 18.8), ("platform8", 6, 21.2),
                ("pendulum", 6, 16), ("tnt", 6, 0.8),
                ("wall6", 13, 3), ("wall4", 13, 10.8), ("platform4", 15.5, 6), ("platform6", 15.5, 13.2),
                ("bobber", 12, 7.4, {"name": "WindowBobber", "overrides": {"SpikeBall": {"components": {
                    "CircleCollider": {"isTrigger": False},
                    "Movement": {"YMove": -1.1, "YFreq": 2.0}}}}})]},
]
