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
