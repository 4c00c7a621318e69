"""Level28 to Level34 (see mechanism_designs.py for the piece format)."""

FIRST = 28
LAST = 34

LEVELS = [
]
