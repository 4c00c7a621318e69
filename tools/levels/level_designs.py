"""The twenty puzzle levels, as pieces on the 55-unit view (see make_level_assets.py).

Chapter one (1-10): the yard, knives, crates, stones and the first balloons and bombs.
Chapter two (11-20): the quarry, TNT, arrow launchers and the big finale.
"""

LEVELS = [
    # 1: one enemy in the open: drag and release.
    {"info": "Drag and let go to throw", "budget": (3, 0, 0), "enemies": [(2, 0)]},
    # 2: a low wall: throw higher.
    {"info": "Lob over the wall", "budget": (3, 0, 0), "enemies": [(10, 0)],
     "pieces": [("wall4", 0, 2)]},
    # 3: two enemies, one on a platform.
    {"info": "Two at once", "budget": (4, 0, 0), "enemies": [(4, 0), (14, 6.4)],
     "pieces": [("platform6", 14, 6)]},
]

LEVELS += [
    # 4: an open-topped pit: drop a knife in steeply, or float the enemy out with a balloon.
    {"info": "The pit", "budget": (2, 1, 0), "enemies": [(12, 0)],
     "pieces": [("wall8", 9, 4), ("wall8", 15, 4), ("wall6", -4, 3)]},
    # 5: two pits and a watchman on a ledge.
    {"info": "Two pits", "budget": (4, 1, 0), "enemies": [(6, 0), (19, 0), (12.5, 10.4)],
     "pieces": [("wall6", 2.5, 3), ("wall6", 9.5, 3), ("wall4", 15.5, 2), ("wall4", 22.5, 2),
                ("platform4", 12.5, 10)]},
    # 6: crates shield one, a stone roof shields the other.
    {"info": "Crate fort", "budget": (3, 1, 0), "enemies": [(10, 0), (20, 0)],
     "pieces": [("crate", 6.5, 0.75), ("crate", 6.5, 2.25), ("crate", 6.5, 3.75),
                ("platform6", 20, 6.2), ("stone", 16.5, 0.9), ("stone", 2, 0.9)]},
    # 7: a huddle behind a wall: one bomb does it, knives cannot.
    {"info": "The huddle", "budget": (1, 0, 1), "hint": [("bomb", 60, 0.8)], "enemies": [(10, 0), (11.5, 0), (13, 0)],
     "pieces": [("wall12", 7, 6), ("wall4", 16, 2)]},
    # 8: two huddles on two ledges.
    {"info": "Ledges", "budget": (1, 0, 2), "enemies": [(4, 8.4), (6, 8.4), (17, 14.4), (19, 14.4)],
     "pieces": [("platform6", 5, 8), ("platform6", 18, 14), ("wall8", 1.5, 4), ("wall6", 14.5, 11)]},
    # 9: TNT by the enemies; a knife only spends itself on it.
    {"info": "Handle with care", "budget": (2, 0, 1), "enemies": [(14, 0), (18, 0), (22, 0)],
     "pieces": [("tnt", 16, 0.8), ("tnt", 20, 0.8), ("wall16", 9, 8), ("wall4", 24.5, 2)]},
    # 10: the arrow launcher: throw a knife into it and it shoots for you.
    {"info": "Launcher", "budget": (2, 0, 0), "enemies": [(19, 0)],
     "pieces": [("launcher", 19, 21, -90), ("wall16", 17, 8), ("wall16", 21, 8), ("wall8", 6, 4)]},
]

LEVELS += [
    # 11: the launcher's arrow sets the TNT off under the ledge.
    {"info": "Fuse by arrow", "budget": (2, 0, 0), "enemies": [(14.5, 8.4), (22, 8.4)],
     "pieces": [("platform10", 18, 8), ("tnt", 18.5, 9.2), ("wall12", 10, 6), ("wall8", 24, 12.4),
                ("launcher", 6, 17, -31)]},
    # 12: a pickup doubles the launcher's arrow.
    {"info": "Double shot", "budget": (3, 0, 0), "enemies": [(12, 0), (22, 0)],
     "pieces": [("launcher", 12, 21, -90), ("extra", 12, 14, -45), ("wall16", 9, 8), ("wall8", 15, 4),
                ("wall4", 25.5, 2)]},
    # 13: float one up out of the bunker, blow up the other two.
    {"info": "Lift and blast", "budget": (2, 1, 1), "enemies": [(6, 0), (17, 0), (19, 0)],
     "pieces": [("wall6", 3, 3), ("wall6", 9, 3), ("wall12", 13, 6), ("wall4", 23, 2)]},
    # 14: a stone stair with one on every step.
    {"info": "The stair", "budget": (3, 0, 1), "enemies": [(4, 2.2), (11, 6.4), (18, 10.4), (24, 14.4)],
     "pieces": [("platform6", 4, 1.8), ("platform6", 11, 6), ("platform6", 18, 10), ("platform4", 24, 14),
                ("wall4", 0.5, 2), ("wall6", 7.5, 5), ("wall8", 14.5, 7)]},
    # 15: crates, a plank and TNT: a bomb at the right spot does it all.
    {"info": "Chain", "budget": (1, 0, 1), "enemies": [(8, 0), (15, 0), (22, 0)],
     "pieces": [("tnt", 11.5, 0.8), ("tnt", 18.5, 0.8), ("crate", 5, 0.75), ("crate", 5, 2.25),
                ("wall12", 2, 6), ("platform14", 15, 9)]},
    # 16: a pair on a tower, a pair behind a wall: two bombs, two huddles.
    {"info": "Towers", "budget": (1, 0, 2), "enemies": [(8, 8.4), (10, 8.4), (20, 0), (22, 0)],
     "pieces": [("platform6", 9, 8), ("wall8", 9, 3.6), ("wall8", 16, 4), ("wall4", 25.5, 2)]},
    # 17: one behind a big rock, one on a ledge behind a wall.
    {"info": "Behind the rock", "budget": (3, 1, 0), "enemies": [(9, 0), (19, 6.4)],
     "pieces": [("bigstone", 6, 1.5), ("platform6", 19, 6), ("wall6", 16, 3), ("crate", 22, 7.15)]},
    # 18: a fortress of crates with TNT inside.
    {"info": "Fortress", "budget": (2, 0, 1), "enemies": [(12.3, 0), (15.7, 0), (14, 5.8)],
     "pieces": [("crate", 10, 0.75), ("crate", 10, 2.25), ("crate", 18, 0.75), ("crate", 18, 2.25),
                ("tnt", 14, 0.8), ("platform6", 14, 5.4), ("wall16", 5, 8)]},
    # 19: the gauntlet: every weapon, every piece.
    {"info": "Gauntlet", "budget": (3, 1, 2), "enemies": [(3, 0), (10, 8.4), (17, 0), (23, 12.4)],
     "pieces": [("wall6", 0, 3), ("platform6", 10, 8), ("wall8", 13.5, 4), ("tnt", 19.5, 0.8),
                ("platform4", 23, 12), ("wall12", 25.5, 6), ("launcher", 6, 20, -45), ("crate", 6, 0.75)]},
    # 20: the finale: a quarry lined with TNT and six of them: one bomb in the right place sets it all off.
    {"info": "The quarry", "budget": (2, 0, 1), "enemies": [(0, 0), (4, 0), (12, 6.4), (16, 6.4), (21, 0), (25, 0)],
     "pieces": [("tnt", 2, 0.8), ("tnt", 7.5, 0.8), ("tnt", 13, 0.8), ("tnt", 18.5, 0.8), ("tnt", 23, 0.8),
                ("platform10", 14, 6), ("tnt", 14, 7.2), ("wall16", -5, 8)]},
]
